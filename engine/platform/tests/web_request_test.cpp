/*
 * Sends requests to a small HTTP server on the same machine and compares what the caller, the
 * optional receiver and the server each saw. SendBlocking returns the finished response, while
 * Send returns a request object that, with an engine running, becomes done on the main thread in a
 * frame. A receiver is told of the response first, then gets the body in blocks, then one closing
 * call. Tests that use Send wait for ActiveTransfers to reach zero when they need the network part
 * over without running a frame. The last group serves files from the content folder through the
 * same calls.
 */
#include "engine/platform/web_request.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/app_paths.h"
#include "engine/main_thread.h"
#include "engine/testing/local_http_server.h"
#include "engine/tests/test_support.h"
#include "testing/temp_dir.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;
using corvane::testing::CannedReply;
using corvane::testing::LocalHttpServer;

// The ten-second limit makes a stuck transfer end in an error rather than hang the run. Tests that
// need another limit overwrite it.
WebRequestSpec Spec(const std::string& url, const std::string& method = "GET") {
    WebRequestSpec spec;
    spec.method = method;
    spec.url = url;
    spec.timeoutSeconds = 10;
    return spec;
}

// Polls with a pause between looks; false after five seconds.
template <class F>
bool Eventually(F done) {
    for (int i = 0; i < 5000; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The condition may have come true during the last pause, so it gets one more look.
    return done();
}

// Unlike Eventually, this runs frames while it waits, so it suits conditions that depend on work
// posted to the main thread. The pause in each check gives the network real time, since frames
// alone can pass much faster than data arrives.
bool RunUntilDone(Engine& engine, const std::function<bool()>& done) {
    return engine.RunUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return done();
        },
        5000);
}

// Records what the worker hands it; read only once the transfer has ended.
struct Recorder : WebReceiver {
    long status = 0;
    // Starts at -2 because -1 is a real answer, meaning the reply gave no length. A value still at
    // -2 shows that OnResponse never ran.
    std::int64_t length = -2;
    std::string data;
    int blocks = 0;
    bool dataBeforeResponse = false;
    int finishedCalls = 0;
    // Starts as InProgress so that a missing closing call can't pass for a result.
    WebResult finishedWith = WebResult::InProgress;
    bool finishedAborted = false;
    int refuseAtBlock = 0;  // 1-based; 0: never
    bool throwAtFirstBlock = false;
    // Not owned: the test that sets it must keep the flag alive until the transfer has ended.
    std::atomic<bool>* raiseOnData = nullptr;

    void OnResponse(long s, const std::vector<WebHeader>&, std::int64_t contentLength) override {
        status = s;
        length = contentLength;
    }
    bool OnData(const char* d, std::size_t size) override {
        // OnResponse stores the status, so a status still at 0 means the block came too early.
        if (status == 0) dataBeforeResponse = true;
        // The block is counted before the receiver can throw or refuse, so a refused block shows
        // up in the count but not in the data. The throw comes first, so it wins when both are
        // set.
        ++blocks;
        if (raiseOnData) *raiseOnData = true;
        if (throwAtFirstBlock) throw std::runtime_error("receiver broke");
        if (blocks == refuseAtBlock) return false;
        data.append(d, size);
        return true;
    }
    // When OnData returns false, this text becomes the error of the response.
    std::string Error() const override { return "disk full"; }
    void OnFinished(WebResult result, bool aborted) override {
        // Counting the calls, and not just keeping the last result, is what exposes a second
        // closing call.
        ++finishedCalls;
        finishedWith = result;
        finishedAborted = aborted;
    }
};

class WebRequestTest : public ::testing::Test {
protected:
    // Declared before the server and therefore destroyed after it, so it still captures log lines
    // written while the server shuts down.
    corvane::testing::LogCapture log;
    LocalHttpServer server;
};

TEST_F(WebRequestTest, MethodsSendHeadersAndBodiesAndReadTheReply) {
    CannedReply reply;
    reply.contentType = "text/plain";
    reply.body = "hello";
    reply.extraHeaders = {{"X-Reply", "yes"}};
    // The route is registered without the query; a request for "/echo?q=1" still finds it and the
    // server reports "q=1" separately.
    server.Serve("/echo", reply);
    struct Case {
        std::string method, body, seenMethod;
        bool bodyBack;
    };
    // The lower-case "post" must reach the server as "POST", and the body given to a GET must not
    // be sent. HEAD gets the headers alone, so its body is empty.
    for (const Case& c : {Case{"GET", "ignored", "GET", true}, Case{"post", "form=1", "POST", true},
                          Case{"POST", "", "POST", true}, Case{"PUT", "put body", "PUT", true},
                          Case{"DELETE", "", "DELETE", true}, Case{"HEAD", "", "HEAD", false}}) {
        SCOPED_TRACE(c.method + " " + c.body);
        // Forgets the requests of the previous round, which the check for exactly one request
        // relies on.
        server.ResetCounters();
        WebRequestSpec spec = Spec(server.Url("/echo?q=1"), c.method);
        spec.body = c.body;
        spec.headers = {{"X-Token", "abc"}, {"Content-Type", "text/plain"}};
        WebResponse r = WebRequests::SendBlocking(spec);
        EXPECT_EQ(r.result, WebResult::Success);
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(r.body, c.bodyBack ? "hello" : "");
        // The length comes from the reply's header, so it is 5 even for HEAD, where no body
        // follows.
        EXPECT_EQ(r.contentLength, 5);
        // The server sent "X-Reply"; looking it up in lower case shows that header names are
        // matched without regard to case.
        EXPECT_EQ(r.Header("x-reply"), "yes");
        EXPECT_EQ(r.Header("X-Missing"), std::nullopt);
        auto seen = server.Requests("/echo");
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].method, c.seenMethod);
        EXPECT_EQ(seen[0].query, "q=1");
        EXPECT_EQ(seen[0].Header("X-Token"), "abc");
        EXPECT_EQ(seen[0].body, c.method == "GET" ? "" : c.body);
        // libcurl can announce a body with "Expect: 100-continue" and wait for the go-ahead. The
        // server must see no such header.
        EXPECT_EQ(seen[0].Header("Expect"), "");
    }
    EXPECT_EQ(WebRequests::ActiveTransfers(), 0);
}

TEST_F(WebRequestTest, FailuresEndInTheirKindWithTheirText) {
    CannedReply broken;
    broken.status = 500;
    broken.contentType = "text/plain";
    broken.body = "broken";
    server.Serve("/broken", broken);
    CannedReply cut;
    cut.body = std::string(1000, 'c');
    // The reply promises 1000 bytes and the connection closes after 10. The status has arrived by
    // then, so the response keeps 200 and the ten bytes but ends as a connection error.
    cut.closeAfterBytes = 10;
    server.Serve("/cut", cut);
    struct Case {
        std::string path;
        WebResult result;
        long status;
        std::string error;  // empty: any curl text
        std::string body;
    };
    // An HTTP error status gives a protocol error whose text is the reply's status line, and the
    // body is kept. Nothing is served at "/missing", so that body is the server's own "not found".
    for (const Case& c :
         {Case{"/missing", WebResult::ProtocolError, 404, "HTTP/1.1 404 Not Found", "not found"},
          Case{"/broken", WebResult::ProtocolError, 500, "HTTP/1.1 500 Internal Server Error", "broken"},
          Case{"/cut", WebResult::ConnectionError, 200, "", std::string(10, 'c')}}) {
        SCOPED_TRACE(c.path);
        WebResponse r = WebRequests::SendBlocking(Spec(server.Url(c.path)));
        EXPECT_EQ(r.result, c.result);
        EXPECT_EQ(r.status, c.status);
        // The wording belongs to curl, so the test only requires some text that isn't one of the
        // two fixed ones for a timeout or an abort.
        if (c.error.empty()) {
            EXPECT_FALSE(r.error.empty());
            EXPECT_NE(r.error, kWebErrorTimeout);
            EXPECT_NE(r.error, kWebErrorAborted);
        } else {
            EXPECT_EQ(r.error, c.error);
        }
        EXPECT_EQ(r.body, c.body);
    }

    WebResponse refused = WebRequests::SendBlocking(Spec("http://127.0.0.1:1/"));
    EXPECT_EQ(refused.result, WebResult::ConnectionError);
    // No reply ever came, so the status stays 0, unlike the cut reply above with its 200.
    EXPECT_EQ(refused.status, 0);
    EXPECT_FALSE(refused.error.empty());
}

TEST_F(WebRequestTest, ReceiverGetsTheBodyInBlocksAfterTheResponse) {
    CannedReply big;
    // The letters repeat every 26 bytes, and 4096 leaves a remainder of 14, so neighbouring pieces
    // start at different letters. A lost or swapped piece therefore changes the text.
    for (int i = 0; i < 30000; ++i) big.body += static_cast<char>('a' + i % 26);
    big.chunkBytes = 4096;
    big.pauseMsPerChunk = 1;  // pieces go out one at a time
    server.Serve("/big", big);

    auto rec = std::make_shared<Recorder>();
    WebResponse r = WebRequests::SendBlocking(Spec(server.Url("/big")), rec);
    EXPECT_EQ(r.result, WebResult::Success);
    EXPECT_EQ(r.body, "");  // the receiver took it
    EXPECT_EQ(r.contentLength, 30000);
    EXPECT_EQ(rec->status, 200);
    EXPECT_EQ(rec->length, 30000);
    EXPECT_FALSE(rec->dataBeforeResponse);
    EXPECT_GT(rec->blocks, 1);
    EXPECT_EQ(rec->data, big.body);
    EXPECT_EQ(rec->finishedCalls, 1);
    EXPECT_EQ(rec->finishedWith, WebResult::Success);
    EXPECT_FALSE(rec->finishedAborted);

    CannedReply chunked = big;
    // Without a length in the reply, both the receiver and the response report -1, and the body
    // still arrives whole.
    chunked.withLength = false;
    server.Serve("/chunked", chunked);
    auto noLength = std::make_shared<Recorder>();
    WebResponse c = WebRequests::SendBlocking(Spec(server.Url("/chunked")), noLength);
    EXPECT_EQ(c.result, WebResult::Success);
    EXPECT_EQ(noLength->length, -1);
    EXPECT_EQ(c.contentLength, -1);
    EXPECT_EQ(noLength->data, big.body);
}

TEST_F(WebRequestTest, ReceiverThatRefusesOrThrowsStopsTheTransfer) {
    CannedReply big;
    // The reply goes out as 64 pieces with pauses between them, so plenty is still to come when
    // the first block is refused.
    big.body = std::string(64 * 1024, 'x');
    big.chunkBytes = 1024;
    big.pauseMsPerChunk = 1;
    server.Serve("/big", big);
    struct Case {
        bool throws;
        std::string error;
    };
    for (const Case& c : {Case{false, "disk full"}, Case{true, "receiver broke"}}) {
        SCOPED_TRACE(c.error);
        auto rec = std::make_shared<Recorder>();
        // Set in both rounds, but a throw comes before the refusal is looked at. The first round
        // therefore takes its error from Error() and the second from the exception's own text,
        // which ends the transfer and doesn't reach the caller.
        rec->refuseAtBlock = 1;
        rec->throwAtFirstBlock = c.throws;
        WebResponse r = WebRequests::SendBlocking(Spec(server.Url("/big")), rec);
        EXPECT_EQ(r.result, WebResult::DataProcessingError);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(rec->blocks, 1);  // nothing more after the refusal
        EXPECT_EQ(rec->finishedWith, WebResult::DataProcessingError);
        EXPECT_EQ(rec->finishedCalls, 1);
    }
}

// A receiver that writes a file must not end up with an error page in it. It still learns the
// status 404, but the body goes to the response instead.
TEST_F(WebRequestTest, ErrorReplyBodyStaysOutOfTheReceiver) {
    auto rec = std::make_shared<Recorder>();
    WebResponse r = WebRequests::SendBlocking(Spec(server.Url("/missing")), rec);
    EXPECT_EQ(r.result, WebResult::ProtocolError);
    EXPECT_EQ(rec->status, 404);
    EXPECT_EQ(rec->blocks, 0);
    EXPECT_EQ(r.body, "not found");
    EXPECT_EQ(rec->finishedWith, WebResult::ProtocolError);
}

TEST_F(WebRequestTest, RangeHeaderPassesThrough) {
    CannedReply file;
    file.body = "0123456789abcdef";
    server.Serve("/file", file);
    WebRequestSpec spec = Spec(server.Url("/file"));
    // The open range starts at byte 10 of 16, so bytes 10 to 15 come back: "abcdef", with a length
    // of 6 and not 16.
    spec.headers = {{"Range", "bytes=10-"}};
    WebResponse r = WebRequests::SendBlocking(spec);
    EXPECT_EQ(r.result, WebResult::Success);
    EXPECT_EQ(r.status, 206);
    EXPECT_EQ(r.body, "abcdef");
    EXPECT_EQ(r.contentLength, 6);
    EXPECT_EQ(r.Header("Content-Range"), "bytes 10-15/16");
    EXPECT_EQ(server.Requests("/file").at(0).Header("Range"), "bytes=10-");
}

TEST_F(WebRequestTest, FollowsRedirectsOverHttpOnlyAndKeepsTheFinalHeaders) {
    CannedReply moved;
    // Only the last reply counts: the receiver never sees the text "moved" or the status 302, and
    // the redirect's own headers are gone from the response.
    moved.status = 302;
    moved.body = "moved";
    moved.extraHeaders = {{"Location", "/new"}, {"X-Old", "1"}};
    server.Serve("/old", moved);
    CannedReply fresh;
    fresh.body = "fresh";
    fresh.extraHeaders = {{"X-New", "1"}};
    server.Serve("/new", fresh);
    auto rec = std::make_shared<Recorder>();
    WebResponse r = WebRequests::SendBlocking(Spec(server.Url("/old")), rec);
    EXPECT_EQ(r.result, WebResult::Success);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(rec->data, "fresh");
    EXPECT_EQ(rec->status, 200);
    EXPECT_EQ(rec->length, 5);
    EXPECT_EQ(r.Header("X-New"), "1");
    EXPECT_EQ(r.Header("X-Old"), std::nullopt);

    CannedReply toFile;
    toFile.status = 302;
    // A redirect may not switch to another kind of address. The transfer fails with an empty body,
    // so nothing of the local file comes back.
    toFile.extraHeaders = {{"Location", "file:///etc/hostname"}};
    server.Serve("/to-file", toFile);
    WebResponse local = WebRequests::SendBlocking(Spec(server.Url("/to-file")));
    EXPECT_EQ(local.result, WebResult::ConnectionError);
    EXPECT_EQ(local.body, "");
}

TEST_F(WebRequestTest, MalformedRequestsFailWithoutSendingAnything) {
    server.Serve("/echo", CannedReply{});
    struct Case {
        WebRequestSpec spec;
        std::string error;  // empty: any text
    };
    std::vector<Case> cases;
    // Spec has no parameter for headers, so the cases that need them are added first and then
    // completed through back().
    cases.push_back({Spec(server.Url("/echo"), "PATCH"), "unsupported request method: PATCH"});
    cases.push_back({Spec(server.Url("/echo")), "malformed value of request header X-A"});
    // The line break would end this header and start a second one on the wire. The error names the
    // header but leaves out its value.
    cases.back().spec.headers = {{"X-A", "1\r\nX-Injected: 1"}};
    cases.push_back({Spec(server.Url("/echo")), "malformed request header name: Bad Name"});
    cases.back().spec.headers = {{"Bad Name", "1"}};
    cases.push_back({Spec("file:///etc/hostname"), ""});
    cases.push_back({Spec(""), "empty request address"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spec.url + " " + c.spec.method);
        WebResponse r = WebRequests::SendBlocking(c.spec);
        EXPECT_EQ(r.result, WebResult::ConnectionError);
        if (c.error.empty())
            EXPECT_FALSE(r.error.empty());
        else
            EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.body, "");
    }
    // Three of the cases point at this server, so a count of zero shows that they were turned down
    // before anything was sent.
    EXPECT_EQ(server.RequestCount("/echo"), 0);
}

TEST_F(WebRequestTest, ProxyOnlyWhenGiven) {
    CannedReply direct;
    direct.body = "direct";
    server.Serve("/direct", direct);
    // An environment proxy that would swallow the request must not be used.
    ::setenv("http_proxy", "http://127.0.0.1:1", 1);
    ::setenv("all_proxy", "http://127.0.0.1:1", 1);
    // The proxy named in the environment points at port 1, so success here means that it was
    // ignored. The environment belongs to the whole process, so the variables are removed straight
    // after the call.
    WebResponse r = WebRequests::SendBlocking(Spec(server.Url("/direct")));
    ::unsetenv("http_proxy");
    ::unsetenv("all_proxy");
    EXPECT_EQ(r.result, WebResult::Success);
    EXPECT_EQ(r.body, "direct");

    // Through an explicit proxy the request goes to the proxy, with the full address.
    LocalHttpServer proxy;
    WebRequestSpec spec = Spec(server.Url("/direct"));
    // The proxy is a second server with no routes, so its 404 proves who answered. The first
    // server's count stays at 1, from the direct request.
    spec.proxy = "127.0.0.1:" + std::to_string(proxy.Port());
    WebResponse viaProxy = WebRequests::SendBlocking(spec);
    EXPECT_EQ(viaProxy.status, 404);  // the proxy knows no such path
    EXPECT_EQ(server.RequestCount("/direct"), 1);
}

TEST_F(WebRequestTest, TimeOutEndsAStalledReply) {
    CannedReply stalled;
    stalled.body = std::string(1000, 's');
    // Ten of 1000 bytes arrive and then nothing more, with the connection left open. Only the time
    // limit can end this transfer.
    stalled.stallAfterBytes = 10;
    server.Serve("/stall", stalled);
    WebRequestSpec spec = Spec(server.Url("/stall"));
    // The limit takes fractions of a second.
    spec.timeoutSeconds = 0.3;
    auto rec = std::make_shared<Recorder>();
    WebResponse r = WebRequests::SendBlocking(spec, rec);
    EXPECT_EQ(r.result, WebResult::ConnectionError);
    EXPECT_EQ(r.error, kWebErrorTimeout);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(rec->data, std::string(10, 's'));
    EXPECT_EQ(rec->finishedWith, WebResult::ConnectionError);
    // A timeout and an abort both end as a connection error. The error text and this flag tell
    // them apart.
    EXPECT_FALSE(rec->finishedAborted);
}

TEST_F(WebRequestTest, BlockingAbortFlagEndsTheTransfer) {
    CannedReply stalled;
    stalled.body = std::string(1000, 's');
    stalled.stallAfterBytes = 10;
    server.Serve("/stall", stalled);
    std::atomic<bool> abort{false};
    auto rec = std::make_shared<Recorder>();
    // Raising the flag from inside OnData makes sure that the transfer is running when the abort
    // comes, with no guess about timing.
    rec->raiseOnData = &abort;  // the flag goes up once data flows
    WebResponse r = WebRequests::SendBlocking(Spec(server.Url("/stall")), rec, &abort);
    EXPECT_EQ(r.result, WebResult::ConnectionError);
    EXPECT_EQ(r.error, kWebErrorAborted);
    EXPECT_TRUE(rec->finishedAborted);
    // A blocking call that was aborted leaves no transfer behind once it has returned.
    EXPECT_EQ(WebRequests::ActiveTransfers(), 0);
}

TEST_F(WebRequestTest, AtMostSixConnectionsPerServer) {
    CannedReply slow;
    slow.body = std::string(4096, 'w');
    slow.chunkBytes = 1024;
    // Each reply is sent in four pieces with 30 ms between them, which keeps its connection busy
    // long enough for the twelve callers to overlap.
    slow.pauseMsPerChunk = 30;
    std::vector<std::string> paths;
    for (int i = 0; i < 12; ++i) paths.push_back("/slow" + std::to_string(i));
    server.ServeMany(paths, slow);
    std::vector<std::thread> callers;
    std::atomic<int> succeeded{0};
    // Each thread gets its own copy of the path. The other variables are shared by reference,
    // which works because all threads are joined before they go out of scope.
    for (auto& path : paths)
        callers.emplace_back([&, path] {
            if (WebRequests::SendBlocking(Spec(server.Url(path))).body == slow.body) ++succeeded;
        });
    for (auto& t : callers) t.join();
    EXPECT_EQ(succeeded, 12);
    EXPECT_LE(server.PeakConnections(), WebRequests::kMaxConnectionsPerHost);
    // At least two connections must have been open together; if the transfers ran one by one, the
    // upper limit would hold without showing anything.
    EXPECT_GE(server.PeakConnections(), 2);
}

// With every connection to a server taken, a transfer waits for one to come free without being
// sent, an abort reaches it while it waits, and the rest go out as the connections free up.
TEST_F(WebRequestTest, TransfersPastTheConnectionsWaitTheirTurnAndCanBeAbortedThere) {
    CannedReply held;
    held.body = std::string(2048, 'h');
    // Each reply stops halfway, at 1024 of 2048 bytes, and keeps its connection taken until the
    // stalls are released.
    held.stallAfterBytes = 1024;
    std::vector<std::string> heldPaths;
    for (int i = 0; i < WebRequests::kMaxConnectionsPerHost; ++i)
        heldPaths.push_back("/held" + std::to_string(i));
    server.ServeMany(heldPaths, held);
    CannedReply quick;
    quick.body = "quick";
    server.Serve("/quick", quick);
    server.Serve("/dropped", quick);

    std::atomic<int> heldDone{0};
    std::vector<std::thread> callers;
    for (auto& path : heldPaths)
        callers.emplace_back([&, path] {
            if (WebRequests::SendBlocking(Spec(server.Url(path))).body == held.body) ++heldDone;
        });
    // All the held requests must have reached the server first; otherwise one of the next two
    // could still find a free connection.
    ASSERT_TRUE(Eventually([&] {
        int sent = 0;
        for (auto& path : heldPaths) sent += server.RequestCount(path);
        return sent == WebRequests::kMaxConnectionsPerHost;
    }));
    std::atomic<bool> abort{false};
    // Each of these two is written by its own thread and read only after that thread has been
    // joined.
    WebResponse dropped;
    WebResponse waited;
    std::thread dropper(
        [&] { dropped = WebRequests::SendBlocking(Spec(server.Url("/dropped")), nullptr, &abort); });
    std::thread waiter([&] { waited = WebRequests::SendBlocking(Spec(server.Url("/quick"))); });
    // Gives both extra transfers time to reach the server if nothing held them back.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(server.RequestCount("/dropped") + server.RequestCount("/quick"), 0);

    abort = true;
    // The join comes before the stalls are released, so it can return only if the abort ends the
    // waiting transfer without needing a connection.
    dropper.join();
    EXPECT_EQ(dropped.result, WebResult::ConnectionError);
    EXPECT_EQ(dropped.error, kWebErrorAborted);
    server.ReleaseStalls();
    waiter.join();
    for (auto& t : callers) t.join();
    EXPECT_EQ(waited.body, "quick");
    EXPECT_EQ(heldDone, WebRequests::kMaxConnectionsPerHost);
    EXPECT_EQ(server.RequestCount("/dropped"), 0);
    EXPECT_LE(server.PeakConnections(), WebRequests::kMaxConnectionsPerHost);
    ASSERT_TRUE(Eventually([] { return WebRequests::ActiveTransfers() == 0; }));
}

TEST_F(WebRequestTest, SendWithoutAnEngineStillEnds) {
    CannedReply stalled;
    stalled.body = "late";
    // The body is held back from its first byte, so the transfer can't end before the callback has
    // been registered.
    stalled.stallAfterBytes = 0;
    server.Serve("/late", stalled);
    auto request = WebRequests::Send(Spec(server.Url("/late")));
    bool called = false;
    request->OnCompleted([&](WebRequest&) { called = true; });
    ASSERT_TRUE(Eventually([&] { return server.RequestCount("/late") == 1; }));
    server.ReleaseStalls();
    ASSERT_TRUE(Eventually([] { return WebRequests::ActiveTransfers() == 0; }));
    // With no engine there is no frame to wait for: the request becomes done as the transfer ends,
    // its callback is dropped and a warning goes to the log.
    EXPECT_TRUE(request->Succeeded());
    EXPECT_EQ(request->Body(), "late");
    EXPECT_FALSE(called);  // there is no main thread to run it on
    bool warned = false;
    for (auto& e : log.Entries()) warned = warned || e.message.find("no engine running") != std::string::npos;
    EXPECT_TRUE(warned);
}

// --- through the frame loop ------------------------------------------------------------------

class WebRequestEngineTest : public EngineTest {
protected:
    // A member of the derived class is destroyed before its base, so the server is gone before the
    // engine ends.
    LocalHttpServer server;
};

TEST_F(WebRequestEngineTest, CompletionReachesTheMainThreadInTheNextFrame) {
    CannedReply hello;
    hello.body = "hi";
    server.Serve("/hello", hello);
    auto request = WebRequests::Send(Spec(server.Url("/hello")));
    std::vector<std::string> calls;
    std::int64_t frame = -1;
    request->OnCompleted([&](WebRequest& r) {
        // The thread is noted as text so that one list shows both where the first callback ran and
        // that the callbacks kept the order in which they were added.
        calls.push_back(MainThread::IsCurrent() ? "first on main" : "first elsewhere");
        frame = Time::FrameCount();
        EXPECT_TRUE(r.IsDone());
    });
    request->OnCompleted([&](WebRequest&) { calls.push_back("second"); });
    std::string seenByRoutine;
    // The routine takes the request and the output pointer as parameters, because a coroutine
    // keeps copies of its parameters while captures stay behind in the lambda object. Yielding the
    // request suspends the routine until it is done.
    auto wait = [](std::shared_ptr<WebRequest> r, std::string* out) -> Routine {
        co_yield r;
        *out = r->Body();
    };
    MakeHost()->StartRoutine(wait(request, &seenByRoutine));

    // Eventually runs no frames, so the network part can finish while the completion stays queued.
    // This is the only way to see the state between the two.
    ASSERT_TRUE(Eventually([] { return WebRequests::ActiveTransfers() == 0; }));
    EXPECT_FALSE(request->IsDone());  // ended on the worker, not yet on the main thread
    EXPECT_TRUE(calls.empty());
    // This single tick marks the request done, runs both callbacks and resumes the waiting
    // routine.
    engine.Tick(1 / 60.0);
    EXPECT_TRUE(request->Succeeded());
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->Body(), "hi");
    EXPECT_EQ(request->DownloadProgress(), 1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first on main", "second"}));
    EXPECT_EQ(frame, Time::FrameCount());
    EXPECT_EQ(seenByRoutine, "hi");
    int late = 0;
    // The request is already done, so the callback runs inside this call and no further frame is
    // needed.
    request->OnCompleted([&](WebRequest&) { ++late; });
    EXPECT_EQ(late, 1);
}

TEST_F(WebRequestEngineTest, AbortFromAnotherThreadAfterProgress) {
    CannedReply stalled;
    stalled.body = std::string(1000, 's');
    stalled.stallAfterBytes = 100;
    server.Serve("/stall", stalled);
    auto rec = std::make_shared<Recorder>();
    auto request = WebRequests::Send(Spec(server.Url("/stall")), rec);
    EXPECT_EQ(request->DownloadProgress(), 0.0f);
    // Progress can be read while the transfer is still running: 100 of 1000 bytes gives 0.1.
    ASSERT_TRUE(RunUntilDone(engine, [&] { return request->DownloadedBytes() >= 100; }));
    EXPECT_EQ(request->ContentLength(), 1000);
    EXPECT_FLOAT_EQ(request->DownloadProgress(), 0.1f);
    EXPECT_FALSE(request->IsDone());

    // The join only says that Abort has returned. The request becomes done later, on the main
    // thread, so frames have to run before the result is read.
    std::thread([&] { request->Abort(); }).join();
    ASSERT_TRUE(RunUntilDone(engine, [&] { return request->IsDone(); }));
    EXPECT_EQ(request->Result(), WebResult::ConnectionError);
    EXPECT_EQ(request->Error(), kWebErrorAborted);
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_TRUE(rec->finishedAborted);
    EXPECT_EQ(rec->finishedCalls, 1);
    request->Abort();  // done: nothing
    EXPECT_EQ(request->Error(), kWebErrorAborted);
    EXPECT_EQ(WebRequests::ActiveTransfers(), 0);
}

TEST(WebRequestEngineGoneTest, CompletionPendingWhenTheEngineEndsMarksTheRequestDone) {
    corvane::testing::LogCapture log;
    LocalHttpServer server;
    CannedReply hello;
    hello.body = "hi";
    server.Serve("/hello", hello);
    // Held by pointer so that the engine can be ended in the middle of the test, while the request
    // and its server live on.
    auto engine = std::make_unique<Engine>();
    auto request = WebRequests::Send(Spec(server.Url("/hello")));
    bool called = false;
    request->OnCompleted([&](WebRequest&) { called = true; });
    // No tick follows, so the completion is still queued when the engine goes away.
    ASSERT_TRUE(Eventually([] { return WebRequests::ActiveTransfers() == 0; }));
    engine.reset();  // the posted completion never runs
    // The request still becomes done and keeps its body, so code polling it doesn't wait forever,
    // but its callbacks are not run.
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Body(), "hi");
    EXPECT_FALSE(called);
}

// --- packaged files --------------------------------------------------------------------------

class PackagedFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        root.Write("content/Catalog/catalog.json", "{}");
        root.Write("outside/secret.txt", "secret");
        // 600 KiB is large enough to be delivered in more than one block. The values repeat every
        // 251 bytes, which doesn't divide a power of two, so blocks of such a size each start at a
        // different point and a mix-up would show.
        for (int i = 0; i < 600 * 1024; ++i) big += static_cast<char>(i % 251);
        root.Write("content/big.bin", big);
        // The link lies inside the content folder and leads to the folder next to it.
        fs::create_directory_symlink(root / "outside", root / "content" / "linked");
        AppPaths::SetContentPath(root / "content");
        // PackagedPath answers with the real path, so the expected paths are built from the
        // resolved folder in case the temporary one is reached through a link.
        content = fs::canonical(root / "content");
    }
    void TearDown() override { AppPaths::SetContentPath({}); }

    corvane::testing::TempDir root{"web-packaged"};
    fs::path content;
    std::string big;
};

TEST_F(PackagedFileTest, PathsStayInsideTheContentFolder) {
    struct Case {
        std::string url;
        std::string relative;  // empty: refused
    };
    // What precedes "!/" is dropped, along with an "assets/" folder after it, and the rest is
    // looked up in the content folder. A "." disappears, but ".." is refused even where the path
    // would stay inside. An address that leaves no file name, or has no slash after the "!", is
    // refused as well.
    for (const Case& c : {
             Case{"jar:file:///data/app/base.apk!/assets/Catalog/catalog.json", "Catalog/catalog.json"},
             Case{"jar:file:///data/app/base.apk!/Catalog/catalog.json", "Catalog/catalog.json"},
             Case{"jar:file:///Catalog/catalog.json", "Catalog/catalog.json"},
             Case{"jar:file://Catalog/./catalog.json", "Catalog/catalog.json"},
             Case{"jar:file:///Catalog/new.json", "Catalog/new.json"},  // need not exist yet
             Case{"jar:file:///base.apk!/assets/../outside/secret.txt", ""},
             Case{"jar:file:///../outside/secret.txt", ""},
             Case{"jar:file:///Catalog/../../outside/secret.txt", ""},
             Case{"jar:file:///Catalog/../Catalog/catalog.json", ""},
             Case{"jar:file:///linked/secret.txt", ""},  // a link that leads out
             Case{"jar:file:///base.apk!/assets/", ""},
             Case{"jar:file:///base.apk!assets/Catalog/catalog.json", ""},
             Case{"jar:file://", ""},
             Case{"http://host/Catalog/catalog.json", ""},
         }) {
        SCOPED_TRACE(c.url);
        // Gives a path or nothing. A file that doesn't exist still gets its path, so its absence
        // is reported only when it is requested.
        auto path = WebRequests::PackagedPath(c.url);
        if (c.relative.empty()) {
            EXPECT_EQ(path, std::nullopt);
        } else {
            EXPECT_EQ(path, (content / c.relative).string());
        }
    }
}

TEST_F(PackagedFileTest, PackagedFilesAreServedWithoutTheNetwork) {
    auto rec = std::make_shared<Recorder>();
    // A packaged file answers like a web reply, with status 200 and a length, so callers need no
    // separate handling for it.
    WebResponse r = WebRequests::SendBlocking(Spec("jar:file:///data/app/base.apk!/assets/big.bin"), rec);
    EXPECT_EQ(r.result, WebResult::Success);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.contentLength, static_cast<std::int64_t>(big.size()));
    EXPECT_EQ(rec->length, static_cast<std::int64_t>(big.size()));
    EXPECT_GT(rec->blocks, 1);
    // Compared as a plain condition so that a mismatch doesn't print both 600 KiB texts.
    EXPECT_TRUE(rec->data == big);
    EXPECT_EQ(rec->finishedWith, WebResult::Success);

    WebResponse plain = WebRequests::SendBlocking(Spec("jar:file:///Catalog/catalog.json"));
    EXPECT_EQ(plain.result, WebResult::Success);
    EXPECT_EQ(plain.body, "{}");

    auto refusing = std::make_shared<Recorder>();
    // Refusing a block works as it does over the network: the same result, the receiver's own text
    // as the error and no further block.
    refusing->refuseAtBlock = 1;
    WebResponse stopped = WebRequests::SendBlocking(Spec("jar:file:///big.bin"), refusing);
    EXPECT_EQ(stopped.result, WebResult::DataProcessingError);
    EXPECT_EQ(stopped.error, "disk full");
    EXPECT_EQ(refusing->blocks, 1);

    struct Case {
        std::string url, errorStart;
    };
    // A folder counts as not found, just like a missing file. Addresses that lead out of the
    // content folder get a different text, so the two kinds of failure can be told apart.
    for (const Case& c : {Case{"jar:file:///Catalog/none.json", "packaged file not found: "},
                          Case{"jar:file:///Catalog", "packaged file not found: "},
                          Case{"jar:file:///../outside/secret.txt", "packaged file address refused: "},
                          Case{"jar:file:///linked/secret.txt", "packaged file address refused: "}}) {
        SCOPED_TRACE(c.url);
        auto failing = std::make_shared<Recorder>();
        WebResponse f = WebRequests::SendBlocking(Spec(c.url), failing);
        EXPECT_EQ(f.result, WebResult::ConnectionError);
        EXPECT_EQ(f.error.substr(0, c.errorStart.size()), c.errorStart);
        EXPECT_EQ(failing->blocks, 0);
        // The closing call comes even when no block was ever delivered, so a receiver can rely on
        // it to clean up.
        EXPECT_EQ(failing->finishedWith, WebResult::ConnectionError);
    }
}

}  // namespace
}  // namespace engine::testing
