/*
 * Drives LocalHttpServer with real httplib clients over loopback and checks both sides: what the
 * client receives and what the server has recorded. Each test makes its own server, registers
 * canned replies under paths, then sends requests through clients that know the server by its port
 * alone. The stall and shutdown tests send their requests from std::async threads and poll atomic
 * counters or the server's request counts before the next step, so their order does not rest on
 * sleeps.
 */
#include "engine/testing/local_http_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using corvane::testing::CannedReply;
using corvane::testing::LocalHttpServer;

// Reads the port once, so the server must already be running; the client keeps no reference to it.
// The read timeout is 10 seconds and 0 microseconds, which turns a reply that never comes into a
// failed result instead of a hung test.
std::unique_ptr<httplib::Client> ClientFor(const LocalHttpServer& server) {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
    client->set_read_timeout(10, 0);
    return client;
}

// Polls a condition set by another thread; no fixed sleeps, the test time-out bounds it.
template <class Pred>
void AwaitTrue(Pred pred) {
    while (!pred()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Sets the body and leaves the other fields at their defaults: status 200, ranges honoured, a
// Content-Length, pieces of 64 KiB, no pause, stall or close.
CannedReply Reply(std::string body) {
    CannedReply reply;
    reply.body = std::move(body);
    return reply;
}

TEST(LocalHttpServerTest, RepliesByPathForEveryMethodAndRecordsRequests) {
    LocalHttpServer server;
    CannedReply reply = Reply("hello");
    reply.contentType = "text/plain";
    reply.extraHeaders = {{"ETag", "\"v1\""}};
    server.Serve("/a", reply);
    CannedReply failing = Reply("broken");
    failing.status = 500;
    server.Serve("/fail", failing);
    auto client = ClientFor(server);

    auto get = client->Get("/a?x=1&y=2", {{"X-Probe", "one"}});
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 200);
    EXPECT_EQ(get->body, "hello");
    EXPECT_EQ(get->get_header_value("Content-Type"), "text/plain");
    EXPECT_EQ(get->get_header_value("ETag"), "\"v1\"");

    // One client sends these one after another, which fixes the arrival order that the indexes
    // into `seen` rely on. HEAD is kept out of the loop because its reply carries no body to
    // compare.
    std::vector<httplib::Result> others;
    others.push_back(client->Post("/a", "payload", "text/plain"));
    others.push_back(client->Put("/a", "payload", "text/plain"));
    others.push_back(client->Delete("/a"));
    for (auto& result : others) {
        ASSERT_TRUE(result);
        EXPECT_EQ(result->body, "hello");
    }
    auto head = client->Head("/a");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_TRUE(head->body.empty());

    auto failed = client->Get("/fail");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->status, 500);
    EXPECT_EQ(failed->body, "broken");

    auto missing = client->Get("/nowhere?q=1");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
    EXPECT_EQ(missing->body, "not found");

    auto seen = server.Requests("/a");
    // GET, POST, PUT, DELETE and HEAD make five; the requests to "/fail" and "/nowhere" are filed
    // under their own paths. This is an ASSERT because the indexing below would run past the end
    // of a shorter vector.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(server.RequestCount("/a"), 5);
    EXPECT_EQ(server.RequestCount("/nowhere"), 1);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].path, "/a");
    EXPECT_EQ(seen[0].query, "x=1&y=2");
    // Sent as "X-Probe" and looked up in lower case, so the lookup has to ignore case.
    EXPECT_EQ(seen[0].Header("x-probe"), "one");
    EXPECT_EQ(seen[0].Header("X-Absent"), "");
    EXPECT_EQ(seen[1].method, "POST");
    EXPECT_EQ(seen[1].body, "payload");
    EXPECT_EQ(seen[2].method, "PUT");
    EXPECT_EQ(seen[3].method, "DELETE");
    EXPECT_EQ(seen[4].method, "HEAD");

    server.ResetCounters();
    EXPECT_EQ(server.RequestCount("/a"), 0);
    EXPECT_TRUE(server.Requests("/a").empty());
}

TEST(LocalHttpServerTest, HeadersFollowTheReply) {
    LocalHttpServer server;
    CannedReply untyped = Reply("abc");
    untyped.contentType = "";
    server.Serve("/untyped", untyped);
    CannedReply chunked = Reply("abcdef");
    chunked.withLength = false;
    // Six bytes in pieces of two go out as "ab", "cd" and "ef"; the client takes off the chunk
    // framing and joins them again.
    chunked.chunkBytes = 2;
    server.Serve("/chunked", chunked);
    auto client = ClientFor(server);

    auto plain = client->Get("/untyped");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->body, "abc");
    EXPECT_FALSE(plain->has_header("Content-Type"));
    EXPECT_EQ(plain->get_header_value("Content-Length"), "3");

    auto pieces = client->Get("/chunked");
    ASSERT_TRUE(pieces);
    EXPECT_EQ(pieces->body, "abcdef");
    EXPECT_FALSE(pieces->has_header("Content-Length"));
    EXPECT_EQ(pieces->get_header_value("Transfer-Encoding"), "chunked");
}

TEST(LocalHttpServerTest, RangesAreHonouredOrIgnoredPerReply) {
    struct Case {
        bool honour;
        bool withLength;
        std::string range;
        int status;
        std::string body;
        std::string contentRange;
    };
    const std::vector<Case> cases = {
        {true, true, "bytes=4-", 206, "456789", "bytes 4-9/10"},
        {true, false, "bytes=9-", 206, "9", "bytes 9-9/10"},
        {true, true, "bytes=0-", 206, "0123456789", "bytes 0-9/10"},
        {true, true, "bytes=10-", 416, "", "bytes */10"},
        {false, true, "bytes=4-", 200, "0123456789", ""},
        {true, true, "bytes=2-5", 200, "0123456789", ""},  // only open ranges are served
    };
    LocalHttpServer server;
    auto client = ClientFor(server);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range + (c.honour ? " honoured" : " ignored"));
        CannedReply reply = Reply("0123456789");
        reply.honourRange = c.honour;
        reply.withLength = c.withLength;
        // The path is the same in each round, so the new reply has to take the place of the one
        // from the round before.
        server.Serve("/file", reply);
        auto res = client->Get("/file", {{"Range", c.range}});
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status);
        EXPECT_EQ(res->body, c.body);
        // get_header_value gives "" for a missing header, so the rows with an empty contentRange
        // expect no range to be announced.
        EXPECT_EQ(res->get_header_value("Content-Range"), c.contentRange);
    }
}

TEST(LocalHttpServerTest, SlowBodyArrivesWholeInPieces) {
    LocalHttpServer server;
    CannedReply reply = Reply("0123456789");
    // Ten bytes in threes make pieces of 3, 3, 3 and 1.
    reply.chunkBytes = 3;
    reply.pauseMsPerChunk = 1;
    server.Serve("/slow", reply);
    auto client = ClientFor(server);
    std::string received;
    // How the pieces are grouped on arrival depends on the machine's load; the body must not.
    auto res = client->Get("/slow", [&](const char* data, std::size_t size) {
        received.append(data, size);
        return true;
    });
    ASSERT_TRUE(res);
    EXPECT_EQ(received, "0123456789");
}

TEST(LocalHttpServerTest, CloseAfterBytesTruncatesTheBody) {
    LocalHttpServer server;
    CannedReply reply = Reply(std::string(1000, 'x'));
    // The cut at 300 falls inside the first piece, as the default piece size is larger than the
    // whole body. The header still promises 1000 bytes, so the client sees a short body and
    // reports an error.
    reply.closeAfterBytes = 300;
    server.Serve("/cut", reply);
    auto client = ClientFor(server);
    std::size_t received = 0;
    std::string length;
    auto res = client->Get(
        "/cut", {},
        [&](const httplib::Response& head) {
            // Copied while the headers arrive, because the failed result holds no response to read
            // them from later.
            length = head.get_header_value("Content-Length");
            return true;
        },
        [&](const char*, std::size_t size) {
            received += size;
            return true;
        });
    EXPECT_FALSE(res);
    EXPECT_EQ(length, "1000");
    EXPECT_EQ(received, 300u);
}

TEST(LocalHttpServerTest, StalledRepliesGoOnWhenReleasedAndCountConnections) {
    LocalHttpServer server;
    CannedReply reply = Reply(std::string(100, 's'));
    reply.stallAfterBytes = 40;
    server.Serve("/stall", reply);

    constexpr int kClients = 3;
    std::vector<std::unique_ptr<httplib::Client>> clients;
    // Atomics cannot be moved, so each sits behind a pointer to let the vector grow. Both vectors
    // are filled before the first thread starts, as the threads index them without a lock.
    std::vector<std::unique_ptr<std::atomic<std::size_t>>> received;
    std::vector<std::future<bool>> done;
    for (int i = 0; i < kClients; ++i) {
        clients.push_back(ClientFor(server));
        received.push_back(std::make_unique<std::atomic<std::size_t>>(0));
    }
    for (int i = 0; i < kClients; ++i) {
        // `i` is captured by value because the loop changes it while the thread runs.
        done.push_back(std::async(std::launch::async, [&, i] {
            auto res = clients[i]->Get("/stall", [&, i](const char*, std::size_t size) {
                *received[i] += size;
                return true;
            });
            return res && res->status == 200;
        }));
    }
    // With 40 of 100 bytes received, each client is held inside an unfinished reply. Once this
    // holds for all three, their connections are open together and the peak can be read; without
    // the wait it might be read before the last one connects.
    for (auto& r : received) AwaitTrue([&] { return r->load() == 40; });
    EXPECT_EQ(server.PeakConnections(), kClients);

    server.ReleaseStalls();
    for (auto& d : done) EXPECT_TRUE(d.get());
    for (auto& r : received) EXPECT_EQ(r->load(), 100u);
}

TEST(LocalHttpServerTest, StopsWhileRepliesStallOrCrawl) {
    // Held by pointer so that the test can destroy the server while requests are still running.
    auto server = std::make_unique<LocalHttpServer>();
    CannedReply stalled = Reply(std::string(100, 's'));
    stalled.stallAfterBytes = 10;
    server->Serve("/stall", stalled);
    CannedReply crawling = Reply(std::string(100, 'c'));
    crawling.chunkBytes = 1;
    // One byte a minute: the stop has to break into the pause, or joining the server's thread
    // would take far longer than a test may.
    crawling.pauseMsPerChunk = 60000;
    server->Serve("/crawl", crawling);
    server->Serve("/quick", Reply("q"));

    auto idle = ClientFor(*server);
    idle->set_keep_alive(true);
    ASSERT_TRUE(idle->Get("/quick"));  // leaves a kept-alive connection open

    std::atomic<int> started{0};
    // The thread uses `*server` just to read the port for its client. `path` is copied because the
    // caller's temporary string is gone once fetch returns.
    auto fetch = [&](const std::string& path) {
        return std::async(std::launch::async, [&, path] {
            auto client = ClientFor(*server);
            auto res = client->Get(path, [&](const char*, std::size_t) {
                ++started;
                return true;
            });
            return static_cast<bool>(res);
        });
    };
    auto stall = fetch("/stall");
    auto crawl = fetch("/crawl");
    // Both requests must have reached the server before reset() below, since by then each thread
    // has finished reading the port from it.
    AwaitTrue([&] { return server->RequestCount("/stall") == 1 && server->RequestCount("/crawl") == 1; });
    AwaitTrue([&] { return started.load() >= 2; });

    server.reset();
    // Both bodies were cut short of their 100 bytes, so neither request counts as successful.
    EXPECT_FALSE(stall.get());
    EXPECT_FALSE(crawl.get());
}

}  // namespace
