/*
 * Drives Network links against a WsTestServer and checks framing, the matching of answers,
 * heartbeats, timeouts and reopening. The fixture gives each test a V2 server and zero reopen
 * delays; the test opens a link, then compares what its callbacks collected with what the server
 * counted. Engine time moves through AdvanceRealtime, so a test chooses the second at which a
 * limit is crossed, and a tick lets the link act on it. Until waits for something to happen, Idle
 * gives something unwanted the chance to happen, and RoundTrip is a barrier between both sides.
 */
#include "net/ws/network.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/platform/connectivity.h"
#include "net/ws/rn_log.h"
#include "net/ws/testing/ws_test_server.h"
#include "testing/waiting.h"

namespace RuvelNet {
namespace {

using testing::WsTestServer;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint16_t kMagic = 0x2A17;
constexpr std::int32_t kEcho = 10;        // answered with {"echo": content}
constexpr std::int32_t kUnanswered = 12;  // recorded, never answered

// Keeps the link's error lines, at the level of detail it is given.
class ErrorLines : public IRnLogger {
public:
    explicit ErrorLines(LogLevel level) : level_(level) {}
    LogLevel GetLogLevel() override { return level_; }
    void Log(const std::string&, const std::string&) override {}
    // Stores whatever arrives without looking at level_. Holding lines back is the caller's part,
    // so an empty list means that the link did not call at all.
    void LogError(const std::string& tag, const std::string& text) override {
        lines.push_back(tag + ": " + text);
    }
    void DebugAssert(const std::string&, const std::string&, bool) override {}
    std::vector<std::string> lines;

private:
    LogLevel level_;
};

struct Answer {
    std::int32_t result;
    std::string text;
};

class NetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Connectivity::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Network::Settings settings;
        // With both delays at zero a lost link can reopen although the clock stands still; the
        // back-off tests put in values of their own.
        settings.reopenDelaySeconds = 0;
        settings.reopenDelayLimitSeconds = 0;
        Network::SetSettings(settings);
        StartServer(NetVersion::V2);
    }

    void TearDown() override {
        engine::Connectivity::ClearOverride();
        Network::SetSettings({});
        RnLog::SetLogger(nullptr);
    }

    void StartServer(NetVersion version) {
        server_ = std::make_unique<WsTestServer>(kMagic, version);
        server_->Answer(kEcho, [](const WsTestServer::Request& r) {
            // The content is pasted between quotes unescaped, so requests must not contain quotes
            // or backslashes: a comes back as {"echo":"a"}. The leading 0 is the result code of a
            // success.
            return WsTestServer::Reply{0, R"({"echo":")" + r.content + R"("})"};
        });
    }

    // Frames run with the clock standing still, so only the test moves time on.
    bool Until(const std::function<bool()>& done) {
        // Each round runs one frame and then asks done(), so the loop ends before another frame
        // can deliver more; tests that count frames rely on this. The 20 seconds are real time and
        // end a wait that would otherwise hang.
        return corvane::testing::Eventually(
            [&] {
                engine_.Tick(0);
                return done();
            },
            std::chrono::seconds(20));
    }

    void Idle(std::chrono::milliseconds span) {
        // Spends real time so that the sockets and the server can act while engine time stays put.
        // Without this wait, a check that something has not happened could pass merely because
        // nothing had had time to arrive.
        const auto end = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < end) {
            engine_.Tick(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    Network* Open(NetVersion version = NetVersion::V2) {
        Network* network = Network::GetConnection(server_->Url(), kMagic, version);
        const int before = server_->Handshakes();
        // Connected() alone is too early, since it already holds while the server withholds its
        // handshake. The count must pass the value read before, so an earlier handshake on the
        // same server is not taken for this one.
        EXPECT_TRUE(Until([&] { return network->Connected() && server_->Handshakes() > before; }));
        return network;
    }

    // A request that comes back: everything the link sent or received before it has been handled.
    void RoundTrip(Network* network) {
        bool answered = false;
        network->Send(kEcho, "barrier",
                      [&](std::int32_t result, const std::string&) { answered = result == 0; });
        ASSERT_TRUE(Until([&] { return answered; }));
    }

    engine::Engine engine_;
    std::unique_ptr<WsTestServer> server_;
};

TEST_F(NetworkTest, AnswersReachTheirOwnRequestFirstThenTheChain) {
    Network* network = Open();
    std::vector<std::string> seen;
    // Recv hears every answer with this code, while the callback given to Send belongs to one
    // request. Each answer thus adds two entries, the request's own before the chain's, which
    // makes four for two requests.
    network->Recv(kEcho, [&](std::int32_t, const std::string& text) { seen.push_back("chain " + text); });
    network->Send(kEcho, "a", [&](std::int32_t r, const std::string& text) {
        seen.push_back("a " + std::to_string(r) + " " + text);
    });
    network->Send(kEcho, "b", [&](std::int32_t, const std::string& text) { seen.push_back("b " + text); });
    ASSERT_TRUE(Until([&] { return seen.size() == 4; }));
    EXPECT_EQ(seen, (std::vector<std::string>{"a 0 {\"echo\":\"a\"}", "chain {\"echo\":\"a\"}",
                                              "b {\"echo\":\"b\"}", "chain {\"echo\":\"b\"}"}));

    // Answers are matched by their key, not by their order.
    std::string first, second;
    network->Send(kUnanswered, "1", [&](std::int32_t, const std::string& t) { first = t; });
    network->Send(kUnanswered, "2", [&](std::int32_t, const std::string& t) { second = t; });
    RoundTrip(network);
    const auto requests = server_->Requests();
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[0].serial, 1);
    EXPECT_EQ(requests[3].serial, 4);
    // The key is the serial times 256 plus the number of the socket: 4 * 256 + 1 = 1025 for the
    // fourth request on the first socket.
    EXPECT_EQ(requests[3].key, 4 * 256 + 1);
    server_->SendRaw(server_->NextFrame(kUnanswered, 0, "second", requests[3].key));
    ASSERT_TRUE(Until([&] { return !second.empty(); }));
    EXPECT_EQ(second, "second");
    // The first request still waits; matching by order of sending would have given it the answer
    // meant for the second.
    EXPECT_EQ(first, "");
}

TEST_F(NetworkTest, VersionOneAnswersOnlyTheChain) {
    StartServer(NetVersion::V1);
    Network* network = Open(NetVersion::V1);
    int own = 0;
    std::vector<std::string> chain;
    network->Recv(kEcho, [&](std::int32_t, const std::string& text) { chain.push_back(text); });
    network->Send(kEcho, "x", [&](std::int32_t, const std::string&) { ++own; });
    ASSERT_TRUE(Until([&] { return chain.size() == 1; }));
    EXPECT_EQ(chain[0], R"({"echo":"x"})");
    // Under V2 the request's own callback runs before the chain, so once the chain has the answer,
    // a call to own would already have been counted.
    EXPECT_EQ(own, 0);
}

TEST_F(NetworkTest, SendingWhileNotOpenFailsAtOnce) {
    Network* network = Network::GetConnection(server_->Url(), kMagic, NetVersion::V2);
    std::vector<Answer> own, chain;
    network->Recv(kEcho, [&](std::int32_t r, const std::string& t) { chain.push_back({r, t}); });
    network->Send(kEcho, "early", [&](std::int32_t r, const std::string& t) { own.push_back({r, t}); });
    // Both callbacks have run inside Send, once each, as no frame has been run since the link was
    // requested.
    ASSERT_EQ(own.size(), 1u);
    ASSERT_EQ(chain.size(), 1u);
    EXPECT_EQ(own[0].result, Network::kFailed);
    EXPECT_EQ(own[0].text, "");
    EXPECT_EQ(chain[0].result, Network::kFailed);
    ASSERT_TRUE(Until([&] { return network->Connected(); }));
    RoundTrip(network);
    // The server has seen the barrier alone: the early request was refused, not kept and sent
    // after opening.
    EXPECT_EQ(server_->Requests().size(), 1u);
}

TEST_F(NetworkTest, HeartbeatEveryThirtySecondsWhileOpen) {
    Network* network = Open();
    // 29.5 seconds stay below the interval and the further 0.5 reaches it at exactly 30. The tick
    // after each step lets the link see the new time.
    engine_.AdvanceRealtime(29.5);
    engine_.Tick(0);
    // A heartbeat sent before the barrier would have reached the server first, so the zero below
    // does not depend on timing.
    RoundTrip(network);
    EXPECT_EQ(server_->Heartbeats(), 0);
    engine_.AdvanceRealtime(0.5);
    engine_.Tick(0);
    ASSERT_TRUE(Until([&] { return server_->Heartbeats() == 1; }));
    engine_.AdvanceRealtime(30);
    engine_.Tick(0);
    ASSERT_TRUE(Until([&] { return server_->Heartbeats() == 2; }));
    RoundTrip(network);
    EXPECT_EQ(server_->Requests().size(), 2u);
}

TEST_F(NetworkTest, ReopensAfterADrop) {
    Network* network = Open();
    int closed = 0;
    // A drop may show as an error, a close or both, so both events feed one counter and the test
    // asks only that it is above zero.
    network->OnError.Add([&](Network&) { ++closed; });
    network->OnClose.Add([&](Network&) { ++closed; });
    server_->DropAll();
    ASSERT_TRUE(Until([&] { return closed > 0; }));
    ASSERT_TRUE(Until([&] { return network->Connected() && server_->Handshakes() == 2; }));
    RoundTrip(network);
    EXPECT_EQ(server_->Requests().back().key, 1 * 256 + 2);  // the first request of the second socket
}

TEST_F(NetworkTest, ReopensWhenTheInternetComesBack) {
    Network* network = Open();
    int closed = 0;
    network->OnClose.Add([&](Network&) { ++closed; });
    engine::Connectivity::SetOverride(engine::NetworkReachability::NotReachable);
    engine_.AdvanceRealtime(1.1);
    engine_.Tick(0);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(network->Status(), WSockStatus::Broken);
    // Reopen delays are zero, so a link that ignored reachability would have the chance to connect
    // again in these 100 milliseconds. The server must still count a single accepted connection.
    Idle(std::chrono::milliseconds(100));
    EXPECT_EQ(server_->Accepted(), 1);
    engine::Connectivity::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(Until([&] { return network->Connected() && server_->Handshakes() == 2; }));
}

TEST_F(NetworkTest, FramesAreCutFromTheStreamWhateverTheMessages) {
    Network* network = Open();
    constexpr std::int32_t kPush = 20;
    std::vector<std::string> got;
    network->Recv(kPush, [&](std::int32_t, const std::string& text) { got.push_back(text); });

    Bytes two = server_->NextFrame(kPush, 0, "a");
    const Bytes b = server_->NextFrame(kPush, 0, "b");
    two.insert(two.end(), b.begin(), b.end());
    server_->SendRaw(two);
    ASSERT_TRUE(Until([&] { return got.size() == 2; }));
    EXPECT_EQ(got, (std::vector<std::string>{"a", "b"}));

    const Bytes split = server_->NextFrame(kPush, 0, std::string(300, 'c'));
    // Six bytes are fewer than the ten of a bare frame, so this message ends before even the
    // smallest frame could be whole. The next one stops one byte short of the end, and nothing may
    // be delivered until that byte arrives.
    server_->SendRaw(Bytes(split.begin(), split.begin() + 6));
    server_->SendRaw(Bytes(split.begin() + 6, split.end() - 1));
    Idle(std::chrono::milliseconds(100));
    EXPECT_EQ(got.size(), 2u);
    server_->SendRaw(Bytes(split.end() - 1, split.end()));
    ASSERT_TRUE(Until([&] { return got.size() == 3; }));
    EXPECT_EQ(got[2], std::string(300, 'c'));
    // The serials went on in step: the link is still open for answers.
    RoundTrip(network);
    EXPECT_EQ(server_->Handshakes(), 1);
    EXPECT_EQ(got.size(), 3u);
}

TEST_F(NetworkTest, AMessageOfManyFramesIsReadAFewHundredFramesAFrame) {
    Network::Settings settings = Network::CurrentSettings();
    settings.framesPerUpdate = 100;
    Network::SetSettings(settings);
    Network* network = Open();
    constexpr std::int32_t kPush = 20;
    std::vector<std::string> got;
    network->Recv(kPush, [&](std::int32_t, const std::string& text) { got.push_back(text); });

    // 250 answers and 50 bare frames in one message.
    Bytes burst;
    for (int i = 0; i < 300; ++i) {
        Bytes frame = server_->NextFrame(kPush, 0, std::to_string(i));
        // Every sixth frame loses its content but keeps byte 1 of the frame it replaces, so the
        // sequence has no gap although NextFrame had already taken a serial. The list is built
        // before the assignment, so frame[1] is still the old byte.
        if (i % 6 == 5) frame = {2, frame[1], 0, 0, 0, 0, 0, 0, 0, 0};  // a bare header and trailer
        burst.insert(burst.end(), frame.begin(), frame.end());
    }
    server_->SendRaw(burst);
    ASSERT_TRUE(Until([&] { return !got.empty(); }));
    // Until stops after the first tick that delivers, so one update has been read. Bare frames use
    // up the limit without reaching the handler: 5, 11 and so on up to 95 are 16 of the first 100,
    // which leaves 84. After 200 frames it is 200 - 33 = 167, after 300 it is 300 - 50 = 250.
    EXPECT_EQ(got.size(), 84u);  // the first 100 frames
    engine_.Tick(0);
    EXPECT_EQ(got.size(), 167u);
    engine_.Tick(0);
    EXPECT_EQ(got.size(), 250u);
    EXPECT_EQ(got.front(), "0");
    EXPECT_EQ(got.back(), "298");
    // Every serial was in step.
    RoundTrip(network);
    EXPECT_EQ(server_->Handshakes(), 1);
}

TEST_F(NetworkTest, PayloadTooLargeIsRefusedBeforeItIsWritten) {
    Network* network = Open();
    std::vector<Answer> own;
    network->Send(kEcho, std::string(70000, 'x'), [&](std::int32_t r, const std::string& t) {
        own.push_back({r, t});
    });
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].result, Network::kFailed);
    EXPECT_NE(own[0].text.find("over 65535"), std::string::npos) << own[0].text;
    RoundTrip(network);
    EXPECT_EQ(server_->BadFrames(), 0);
    ASSERT_EQ(server_->Requests().size(), 1u);
    // The barrier carries serial 1, so the refused request did not use up a number in the
    // sequence.
    EXPECT_EQ(server_->Requests()[0].serial, 1);
}

TEST_F(NetworkTest, WrongHandshakeReplyClosesAndReopens) {
    auto quiet = std::make_shared<ErrorLines>(LogLevel::Medium);
    RnLog::SetLogger(quiet);
    // The XOR flips the lowest bit of both bytes: 0x2A17 becomes 0x2B16, which the log line
    // further down shows as 11030.
    server_->SetReplyMagic(kMagic ^ 0x0101);
    Network* network = Network::GetConnection(server_->Url(), kMagic, NetVersion::V2);
    int closed = 0;
    network->OnClose.Add([&](Network&) { ++closed; });
    ASSERT_TRUE(Until([&] { return server_->Accepted() >= 2; }));
    EXPECT_GE(closed, 1);
    EXPECT_TRUE(quiet->lines.empty());  // the link logs in full detail only

    auto errors = std::make_shared<ErrorLines>(LogLevel::High);
    RnLog::SetLogger(errors);
    const int attempts = server_->Accepted();
    ASSERT_TRUE(Until([&] { return server_->Accepted() > attempts && !errors->lines.empty(); }));
    EXPECT_EQ(errors->lines[0], "RuvelNet: Bad magic received: " + std::to_string(kMagic ^ 0x0101));
    server_->SetReplyMagic(kMagic);
    const int before = server_->Accepted();
    ASSERT_TRUE(Until([&] { return server_->Accepted() > before && network->Connected(); }));
    RoundTrip(network);
}

TEST_F(NetworkTest, UnansweredRequestTimesOut) {
    Network::Settings settings = Network::CurrentSettings();
    settings.requestTimeoutSeconds = 5;
    Network::SetSettings(settings);
    Network* network = Open();
    std::vector<Answer> own;
    network->Send(kUnanswered, "", [&](std::int32_t r, const std::string& t) { own.push_back({r, t}); });
    // Once the barrier is answered, the server has recorded the request, so Requests()[0] exists
    // for the late answer below. The clock has not moved, so the full 5 seconds are still to run.
    RoundTrip(network);
    engine_.AdvanceRealtime(4.9);
    engine_.Tick(0);
    EXPECT_TRUE(own.empty());
    engine_.AdvanceRealtime(0.2);
    engine_.Tick(0);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].result, Network::kFailed);
    EXPECT_EQ(own[0].text, R"({"message":"request timed out"})");
    // A late answer finds no one waiting.
    server_->SendRaw(server_->NextFrame(kUnanswered, 0, "late", server_->Requests()[0].key));
    RoundTrip(network);
    EXPECT_EQ(own.size(), 1u);
}

TEST_F(NetworkTest, UnreadableBytesReopenTheLink) {
    struct Case {
        const char* name;
        std::size_t at;
        std::uint8_t value;
    };
    const Case cases[] = {{"wrong version byte", 0, 9}, {"code that is no tagged integer", 8, 245}};
    Network* network = Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The frame takes the proper next serial and a single byte is changed, so the link has
        // nothing but that byte to fail on.
        Bytes frame = server_->NextFrame(kEcho, 0, "{}");
        frame[c.at] = c.value;
        const int before = server_->Handshakes();
        server_->SendRaw(frame);
        ASSERT_TRUE(Until([&] { return network->Connected() && server_->Handshakes() > before; }));
        RoundTrip(network);
    }
}

TEST_F(NetworkTest, ReopeningBacksOff) {
    Network::Settings settings;
    settings.reopenDelaySeconds = 1;
    settings.reopenDelayLimitSeconds = 4;
    Network::SetSettings(settings);
    server_->SetReplyMagic(kMagic ^ 0x0101);
    Network* network = Network::GetConnection(server_->Url(), kMagic, NetVersion::V2);
    // Accepted() alone would be too early, as the server can count a connection before the link
    // has read the wrong reply. Waiting for Broken too makes sure that the delay has begun before
    // the clock is moved.
    auto refused = [&](int attempts) {
        return Until(
            [&] { return server_->Accepted() == attempts && network->Status() == WSockStatus::Broken; });
    };
    ASSERT_TRUE(refused(1));
    int attempts = 1;
    // The delay doubles from 1 up to the limit of 4 and stays there. Each round stops a quarter
    // second short, at 0.75 in the first, expects no new connection, and then adds the missing
    // 0.25.
    for (double delay : {1.0, 2.0, 4.0, 4.0}) {
        SCOPED_TRACE(delay);
        engine_.AdvanceRealtime(delay - 0.25);
        Idle(std::chrono::milliseconds(50));
        EXPECT_EQ(network->Status(), WSockStatus::Broken);
        EXPECT_EQ(server_->Accepted(), attempts);
        engine_.AdvanceRealtime(0.25);
        ASSERT_TRUE(refused(++attempts));
    }
}

TEST_F(NetworkTest, AServerThatNeverSendsItsHandshakeIsLeftAfterTheTimeLimit) {
    Network::Settings settings = Network::CurrentSettings();
    settings.handshakeTimeoutSeconds = 10;
    Network::SetSettings(settings);
    server_->WithholdHandshake(true);
    Network* network = Network::GetConnection(server_->Url(), kMagic, NetVersion::V2);
    int closed = 0;
    network->OnClose.Add([&](Network&) { ++closed; });
    ASSERT_TRUE(Until([&] { return network->Connected() && server_->Accepted() == 1; }));
    engine_.AdvanceRealtime(9.9);
    Idle(std::chrono::milliseconds(50));
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(server_->Accepted(), 1);

    server_->WithholdHandshake(false);
    // 9.9 + 0.1 reaches the 10 seconds. The server has to greet again before that, since the link
    // reopens without delay and the new connection would otherwise be left waiting too.
    engine_.AdvanceRealtime(0.1);
    ASSERT_TRUE(Until([&] { return closed == 1 && network->Connected() && server_->Accepted() == 2; }));
    RoundTrip(network);
    EXPECT_EQ(closed, 1);
}

TEST_F(NetworkTest, AServerThatFailsAfterItsHandshakeIsReopenedWithTheBackOff) {
    Network::Settings settings;
    settings.reopenDelaySeconds = 1;
    settings.reopenDelayLimitSeconds = 4;
    settings.stableLinkSeconds = 30;
    Network::SetSettings(settings);
    server_->DropAfterHandshake(true);
    Network* network = Network::GetConnection(server_->Url(), kMagic, NetVersion::V2);
    auto dropped = [&](int attempts) {
        return Until([&] {
            return server_->Accepted() == attempts && server_->Handshakes() == attempts &&
                   network->Status() == WSockStatus::Broken;
        });
    };
    ASSERT_TRUE(dropped(1));
    int attempts = 1;
    // A completed handshake does not start the back-off over: the delays grow just as they do
    // after a refused one.
    for (double delay : {1.0, 2.0, 4.0}) {
        SCOPED_TRACE(delay);
        engine_.AdvanceRealtime(delay - 0.25);
        Idle(std::chrono::milliseconds(50));
        EXPECT_EQ(server_->Accepted(), attempts);
        engine_.AdvanceRealtime(0.25);
        ASSERT_TRUE(dropped(++attempts));
    }

    // A link that stays up long enough starts the back-off over.
    server_->DropAfterHandshake(false);
    engine_.AdvanceRealtime(4);
    ASSERT_TRUE(Until([&] { return network->Connected() && server_->Handshakes() == attempts + 1; }));
    RoundTrip(network);
    // This equals stableLinkSeconds, and the ticks of the next barrier let the link see it. After
    // the drop 1 second is enough again; with the delay still at 4 the last wait would fail.
    engine_.AdvanceRealtime(30);
    RoundTrip(network);
    server_->DropAll();
    ASSERT_TRUE(Until([&] { return network->Status() == WSockStatus::Broken; }));
    engine_.AdvanceRealtime(1);
    ASSERT_TRUE(Until([&] { return network->Connected() && server_->Handshakes() == attempts + 2; }));
}

TEST_F(NetworkTest, AFrameOutOfStepClosesTheLinkAndNothingOfItIsDelivered) {
    Network* network = Open();
    constexpr std::int32_t kPush = 20;
    std::vector<std::string> got;
    network->Recv(kPush, [&](std::int32_t, const std::string& text) { got.push_back(text); });
    int closed = 0;
    network->OnClose.Add([&](Network&) { ++closed; });

    Bytes message = server_->NextFrame(kPush, 0, "in step");
    server_->NextFrame(kPush, 0, "never sent");  // takes a serial: the next frame is out of step
    Bytes wrong = server_->NextFrame(kPush, 0, "out of step");
    // This frame follows the wrong one without a gap, yet it must be dropped too, and it must not
    // turn up after the link has reopened.
    const Bytes behind = server_->NextFrame(kPush, 0, "behind");
    message.insert(message.end(), wrong.begin(), wrong.end());
    message.insert(message.end(), behind.begin(), behind.end());
    server_->SendRaw(message);
    ASSERT_TRUE(Until([&] { return closed == 1; }));
    EXPECT_EQ(got, std::vector<std::string>{"in step"});
    ASSERT_TRUE(Until([&] { return network->Connected() && server_->Handshakes() == 2; }));
    RoundTrip(network);
    EXPECT_EQ(got, std::vector<std::string>{"in step"});
}

}  // namespace
}  // namespace RuvelNet
