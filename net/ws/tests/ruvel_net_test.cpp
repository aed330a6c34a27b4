/*
 * Exercises the RuvelNet facade over a link to a WsTestServer: operators that turn typed values
 * into JSON and back, the node chains that requests and answers pass, subscriptions, modules and
 * link callbacks. Open starts server and connection, Recording builds an operator whose callbacks
 * write into an Outcome, and the test sends, ticks the engine through Until and compares whole
 * call lists. Probes and modules write to a shared trail, so the lists prove the order as well as
 * the number of calls. Barrier sends one more request to flush out anything still on its way.
 */
#include "net/ws/ruvel_net.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/platform/connectivity.h"
#include "net/ws/testing/ws_test_server.h"
#include "testing/waiting.h"

namespace RuvelNet {
namespace {

using nlohmann::json;
using testing::WsTestServer;

constexpr std::uint16_t kMagic = 0x2A17;
constexpr std::int32_t kEcho = 10;     // answered {"data": {"echo": request}, "request_id": "r-1"}
constexpr std::int32_t kRefused = 11;  // answered with result 20001 and a message
constexpr std::int32_t kBroken = 12;   // answered with a text that is not JSON
constexpr std::int32_t kSilent = 13;   // never answered

// Sends {"text": param} merged into whatever earlier nodes prepared; answers with the echoed text.
template <std::int32_t C>
class TextNet : public RnNetBase<TextNet<C>, std::string, std::string> {
public:
    std::int32_t Code() override { return C; }
    // preData is what the pre-send nodes prepared; anything but an object, such as null, is
    // replaced by an empty one. {"token":"t"} with the param hi gives {"text":"hi","token":"t"},
    // and a text already in preData would be overwritten.
    json RequestTypecasting(const std::string& param, const json& preData) override {
        json out = preData.is_object() ? preData : json::object();
        out["text"] = param;
        return out;
    }
    std::string ResponseTypecasting(const json& data) override {
        // {"echo":{"text":"hi"}} gives hi. Missing keys fall back to their defaults, and data that
        // is no object, such as the null after an unreadable answer, gives an empty string.
        return data.is_object() ? data.value("echo", json::object()).value("text", "") : "";
    }
};
using EchoNet = TextNet<kEcho>;

class Lines : public IRnLogger {
public:
    // High lets the detailed lines through as well. Log and LogError share one list, so Has finds
    // a text whichever way it was written.
    LogLevel GetLogLevel() override { return LogLevel::High; }
    void Log(const std::string&, const std::string& text) override { lines.push_back(text); }
    void LogError(const std::string&, const std::string& text) override { lines.push_back(text); }
    void DebugAssert(const std::string&, const std::string&, bool) override {}
    bool Has(const std::string& part) const {
        for (auto& line : lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

// Records what passes it; may add data to the request or answer in the link's place.
class Probe : public RnRequestNode {
public:
    Probe(std::vector<std::string>& trail, std::string name) : trail_(trail), name_(std::move(name)) {}
    RnResponsePtr Intercept(RnRequestPtr request) override {
        // Recorded before any decision, so a node that ends the chain is in the trail too. A
        // request that does not exist yet shows as none.
        trail_.push_back(name_ + (request ? " " + request->Json.dump() : " none"));
        // Returning without the base Intercept ends the chain here. The response is copied, so
        // whoever receives it cannot change answerWith.
        if (answerWith) {
            auto own = std::make_shared<RnResponse>(*answerWith);
            return own;
        }
        // Only a missing request is filled in, which keeps the data of an earlier node. The new
        // one is passed on, and its Json reaches RequestTypecasting as preData.
        if (!request && prepare) {
            request = std::make_shared<RnRequest>();
            request->Code = kEcho;
            request->Json = json{{"token", "t"}};
        }
        return RnRequestNode::Intercept(std::move(request));
    }
    bool prepare = false;
    std::optional<RnResponse> answerWith;

private:
    std::vector<std::string>& trail_;
    std::string name_;
};

class ReceiveProbe : public RnResponseNode {
public:
    explicit ReceiveProbe(std::vector<std::string>& trail) : trail_(trail) {}
    RnResponsePtr Intercept(RnResponsePtr response) override {
        // IsSend tells the answer to an operator's own request from a frame meant for subscribers.
        trail_.push_back("R " + std::to_string(response->Code) + (response->IsSend ? " send" : " frame"));
        return RnResponseNode::Intercept(std::move(response));
    }

private:
    std::vector<std::string>& trail_;
};

// Turns each hook into one entry that begins with the module's name, so several modules on one
// trail show who was told what, and when.
class CountingModule : public IRnModule {
public:
    explicit CountingModule(std::vector<std::string>& trail, std::string name)
        : trail_(trail), name_(std::move(name)) {}
    void OnInitialize() override { trail_.push_back(name_ + " init"); }
    void OnConnectionSuccess() override { trail_.push_back(name_ + " open"); }
    void OnConnectionFailure() override { trail_.push_back(name_ + " error"); }
    void OnReconnect() override { trail_.push_back(name_ + " reconnect"); }
    void OnTerminate() override { trail_.push_back(name_ + " close"); }

private:
    std::vector<std::string>& trail_;
    std::string name_;
};

struct Outcome {
    // Operators that record into the same Outcome share this list, each under its tag, so the
    // order between them can be compared too.
    std::vector<std::string> calls;
    std::vector<RnResponse> failures;
};

class RuvelNetTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Connectivity::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Network::Settings settings;
        settings.reopenDelaySeconds = 0;
        settings.reopenDelayLimitSeconds = 0;
        Network::SetSettings(settings);
        lines_ = std::make_shared<Lines>();
        RnLog::SetLogger(lines_);
    }

    void TearDown() override {
        engine::Connectivity::ClearOverride();
        Network::SetSettings({});
        RnLog::SetLogger(nullptr);
    }

    void StartServer(NetVersion version = NetVersion::V2) {
        server_ = std::make_unique<WsTestServer>(kMagic, version);
        server_->Answer(kEcho, [](const WsTestServer::Request& r) {
            // The request must itself be JSON, as it is parsed and sent back nested: {"text":"hi"}
            // returns under data as {"echo":{"text":"hi"}}.
            json reply{
                {"data", {{"echo", json::parse(r.content)}}}, {"request_id", "r-1"}, {"message", "ok"}};
            return WsTestServer::Reply{0, reply.dump()};
        });
        server_->Answer(kRefused, [](const WsTestServer::Request&) {
            // request_id is a number here, not a string; the failure cases expect it as the text
            // 7.
            return WsTestServer::Reply{20001, R"({"message":"invalid user id","request_id":7})"};
        });
        server_->Answer(kBroken, [](const WsTestServer::Request&) {
            return WsTestServer::Reply{0, "<html>"};
        });
    }

    bool Until(const std::function<bool()>& done) {
        return corvane::testing::Eventually(
            [&] {
                engine_.Tick(0);
                return done();
            },
            std::chrono::seconds(20));
    }

    // A started facade whose link is open.
    void Open(NetVersion version = NetVersion::V2) {
        StartServer(version);
        net_->StartConnection(server_->Url(), kMagic, version);
        ASSERT_TRUE(Until([&] { return net_->Net()->Connected() && server_->Handshakes() == 1; }));
    }

    template <class TNet>
    std::shared_ptr<RnOperator<TNet, std::string, std::string>> Recording(
        Outcome& out, const std::string& tag, engine::GameObject* owner = nullptr) {
        // The operator is returned unsent with all six callbacks set, so a call that should not
        // come is recorded as well. out is captured by reference and must live as long as
        // callbacks may arrive. On a V1 link the setters for send callbacks are refused with a log
        // line.
        auto op = net_->Create<TNet>(owner);
        op->SetOnSuccess([&out, tag](const json& j) { out.calls.push_back(tag + " success " + j.dump()); })
            .SetOnSuccessToTransform(
                [&out, tag](const std::string& s) { out.calls.push_back(tag + " typed " + s); })
            .SetOnFailure([&out, tag](const RnResponse& r) {
                out.calls.push_back(tag + " failure " + std::to_string(r.ErrorCode));
                out.failures.push_back(r);
            })
            .SetOnSubscribeSuccess(
                [&out, tag](const json& j) { out.calls.push_back(tag + " frame " + j.dump()); })
            .SetOnSubscribeSuccessToTransform(
                [&out, tag](const std::string& s) { out.calls.push_back(tag + " frame typed " + s); })
            .SetOnSubscribeFailure([&out, tag](const RnResponse& r) {
                out.calls.push_back(tag + " frame failure " + std::to_string(r.ErrorCode));
            });
        return op;
    }

    // An answered request: what the link received before it has been delivered.
    void Barrier() {
        // The request passes the same chains as any other and so leaves its own entries in a
        // trail. It needs a V2 link, as V1 refuses SetOnSuccess and the wait would run out.
        bool answered = false;
        auto op = net_->Create<EchoNet>();
        op->SetOnSuccess([&answered](const json&) { answered = true; });
        op->Send("barrier");
        ASSERT_TRUE(Until([&] { return answered; }));
    }

    engine::Engine engine_;
    std::shared_ptr<Lines> lines_;
    std::unique_ptr<WsTestServer> server_;
    std::unique_ptr<RuvelNet> net_ = std::make_unique<RuvelNet>();
};

TEST_F(RuvelNetTest, SendPassesTheChainsInOrderAndIsAnsweredOnce) {
    Open();
    std::vector<std::string> trail;
    auto pre = std::make_shared<Probe>(trail, "P");
    pre->prepare = true;
    net_->AddPreSendNode(pre)
        .AddPostSendNode(std::make_shared<Probe>(trail, "Q1"))
        .AddPostSendNode(std::make_shared<Probe>(trail, "Q2"))
        .AddPreReceiveNode(std::make_shared<ReceiveProbe>(trail));
    Outcome out;
    auto op = Recording<EchoNet>(out, "a");
    op->Send("hi");
    // An operator sends once: this second call leaves neither a trail entry nor a request on the
    // server.
    op->Send("again");
    ASSERT_TRUE(Until([&] { return !out.calls.empty(); }));
    Barrier();
    // Objects in nlohmann's json keep their keys sorted, so text comes before token and the dump
    // can be compared as a string.
    const std::string sent = R"({"text":"hi","token":"t"})";
    // The pre-send node runs before there is a request; the post-send nodes see the finished one
    // in the order they were added. Four entries for hi and four for the barrier make eight.
    EXPECT_EQ(trail, (std::vector<std::string>{"P none", "Q1 " + sent, "Q2 " + sent, "R 10 send", "P none",
                                               "Q1 " + std::string(R"({"text":"barrier","token":"t"})"),
                                               "Q2 " + std::string(R"({"text":"barrier","token":"t"})"),
                                               "R 10 send"}));
    EXPECT_EQ(out.calls, (std::vector<std::string>{"a success {\"echo\":" + sent + "}", "a typed hi"}));
    ASSERT_EQ(server_->Requests().size(), 2u);
    EXPECT_EQ(json::parse(server_->Requests()[0].content), json::parse(sent));
}

TEST_F(RuvelNetTest, APreSendNodeThatAnswersStopsTheSend) {
    Open();
    std::vector<std::string> trail;
    auto stop = std::make_shared<Probe>(trail, "P");
    RnResponse own;
    own.Code = kEcho;
    own.ErrorCode = 42;
    own.IsSend = true;
    stop->answerWith = own;
    net_->AddPreSendNode(stop);
    Outcome out;
    Recording<EchoNet>(out, "a")->Send("x");
    // No tick comes between Send and this check, so the node's answer must reach the failure
    // callback from within Send.
    EXPECT_EQ(out.calls, std::vector<std::string>{"a failure 42"});
    EXPECT_TRUE(server_->Requests().empty());
}

struct FailureCase {
    const char* name;
    std::int32_t code;
    // When true, the test does not wait for the link, so the request meets a connection that no
    // frame has opened yet.
    bool linkDown;
    std::vector<std::string> calls;
    std::string message;
    std::string requestId;
};

class RuvelNetFailureTest : public RuvelNetTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RuvelNetFailureTest, AnswersReachTheRightCallbacks) {
    const auto& c = GetParam();
    StartServer();
    net_->StartConnection(server_->Url(), kMagic, NetVersion::V2);
    if (!c.linkDown) {
        ASSERT_TRUE(Until([&] { return net_->Net()->Connected() && server_->Handshakes() == 1; }));
    }
    Outcome out;
    // The operator is a temporary and gone from the test after this statement, yet its callbacks
    // may come later, so the library has to keep what they need. SendAndSubscribe delivers one
    // answer twice, first to the send callbacks and then to the subscription.
    if (c.code == kRefused) Recording<TextNet<kRefused>>(out, "a")->SendAndSubscribe("x");
    if (c.code == kBroken) Recording<TextNet<kBroken>>(out, "a")->SendAndSubscribe("x");
    if (c.code == kEcho) Recording<EchoNet>(out, "a")->SendAndSubscribe("x");
    ASSERT_TRUE(Until([&] { return out.calls.size() >= c.calls.size(); }));
    EXPECT_EQ(out.calls, c.calls);
    if (!out.failures.empty()) {
        EXPECT_EQ(out.failures[0].ErrorMsg, c.message);
        EXPECT_EQ(out.failures[0].RequestId, c.requestId);
        EXPECT_TRUE(out.failures[0].IsSend);
        ASSERT_TRUE(out.failures[0].Request);
        EXPECT_EQ(out.failures[0].Request->Code, c.code);
    }
}

// The case name becomes the end of the test's name, which GoogleTest wants unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RuvelNetFailureTest,
    ::testing::Values(FailureCase{"ServerRefuses",
                                  kRefused,
                                  false,
                                  {"a failure 20001", "a frame failure 20001"},
                                  "invalid user id",
                                  "7"},
                      FailureCase{"LinkDown", kEcho, true, {"a failure -1", "a frame failure -1"}, "", ""},
                      // Not JSON: no data, yet a success, since only the result code decides.
                      FailureCase{"UnreadableAnswer",
                                  kBroken,
                                  false,
                                  {"a success null", "a typed ", "a frame null", "a frame typed "},
                                  "",
                                  ""}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(RuvelNetTest, SubscribersGetEveryFrameUntilDisposedOrTheirOwnerDies) {
    Open();
    Outcome out;
    auto* owner = engine::GameObject::Create("owner");
    auto a = Recording<EchoNet>(out, "a");
    auto b = Recording<EchoNet>(out, "b", owner);
    // The second Subscribe must not double the frames, and a setter called after subscribing has
    // no effect: the list below holds b's two entries once and no late setter.
    b->Subscribe();
    b->Subscribe();
    b->SetOnSubscribeSuccess([&out](const json&) { out.calls.push_back("late setter"); });
    a->SendAndSubscribe("own");
    // One answer makes six calls: two for a's send, two for b, which subscribed first, and two for
    // a's own subscription.
    ASSERT_TRUE(Until([&] { return out.calls.size() == 6; }));
    const std::string own = R"({"echo":{"text":"own"}})";
    EXPECT_EQ(out.calls,
              (std::vector<std::string>{"a success " + own, "a typed own", "b frame " + own,
                                        "b frame typed own", "a frame " + own, "a frame typed own"}));

    out.calls.clear();
    engine::Object::Destroy(owner);
    // The tick lets the destruction take effect. From here on b must be silent, so the pushed
    // frame brings the two calls of a alone.
    engine_.Tick(0);
    server_->SendRaw(server_->NextFrame(kEcho, 0, R"({"data":{"echo":{"text":"pushed"}}})"));
    ASSERT_TRUE(Until([&] { return out.calls.size() == 2; }));
    a->Dispose();
    server_->SendRaw(server_->NextFrame(kEcho, 0, R"({"data":{}})"));
    // With a disposed, no subscriber is left for the last frame, and the barrier proves that it
    // was handled. The barrier's own answer has the same code and must add nothing either.
    Barrier();
    EXPECT_EQ(out.calls,
              (std::vector<std::string>{R"(a frame {"echo":{"text":"pushed"}})", "a frame typed pushed"}));
}

TEST_F(RuvelNetTest, VersionOneSubscribesAtOnceAndRefusesSendCallbacks) {
    Open(NetVersion::V1);
    Outcome out;
    auto* owner = engine::GameObject::Create("owner");
    auto op = Recording<EchoNet>(out, "a", owner);
    EXPECT_TRUE(
        lines_->Has("RuvelNet.NetVersion is V1, can't use SetOnSuccess, please user SetOnSubscribeSuccess."));
    EXPECT_TRUE(
        lines_->Has("RuvelNet.NetVersion is V1, can't use SetOnFailure, please user SetOnSubscribeFailure."));
    op->SendAndSubscribe("v1");
    // Two calls, not four: a V1 answer reaches the subscription but not the send callbacks.
    ASSERT_TRUE(Until([&] { return out.calls.size() == 2; }));
    EXPECT_EQ(out.calls, (std::vector<std::string>{R"(a frame {"echo":{"text":"v1"}})", "a frame typed v1"}));
    // Dispose is refused, so the owner's end leaves the subscription in place.
    engine::Object::Destroy(owner);
    engine_.Tick(0);
    EXPECT_TRUE(lines_->Has("RuvelNet.NetVersion is V1, can't use Dispose"));
    server_->SendRaw(server_->NextFrame(kEcho, 0, R"({"data":{"echo":{"text":"more"}}})"));
    ASSERT_TRUE(Until([&] { return out.calls.size() == 4; }));
}

TEST_F(RuvelNetTest, NothingBeforeTheConnectionStarts) {
    std::vector<std::string> trail;
    // A node added before the connection starts is not kept: the barrier after Open does send a
    // request, yet the trail stays empty.
    net_->AddPreSendNode(std::make_shared<Probe>(trail, "P"));
    EXPECT_EQ(net_->Create<EchoNet>(), nullptr);
    EXPECT_TRUE(lines_->Has("RuvelNet not start connection"));
    Open();
    Barrier();
    EXPECT_TRUE(trail.empty());
}

TEST_F(RuvelNetTest, ModulesAndCallbacksAreToldOfTheLinkOnceEach) {
    std::vector<std::string> trail;
    CountingModule first(trail, "m1"), second(trail, "m2"), gone(trail, "gone");
    // first is registered twice and is told of everything twice, in the order of registration.
    // gone leaves before the start and shows no init, so OnInitialize does not run at
    // registration.
    net_->RegisterModule(&first).RegisterModule(&gone).RegisterModule(&second).RegisterModule(&first);
    net_->UnRegisterModule(&gone);
    // The chain ends by passing null for the open callback. That does not clear it, as cb open is
    // still expected in the trail.
    net_->SetOnConnectionOpen([&] { trail.push_back("cb open"); })
        .SetOnConnectionClose([&] { trail.push_back("cb close"); })
        .SetOnConnectionOpen(nullptr);
    Open();
    engine::Connectivity::SetOverride(engine::NetworkReachability::NotReachable);
    engine_.AdvanceRealtime(1.1);
    engine_.Tick(0);
    // The facade's callback comes before the modules, for opening and closing alike. Losing
    // reachability counts as a close and leaves no error entry.
    EXPECT_EQ(trail,
              (std::vector<std::string>{"m1 init", "m2 init", "m1 init", "cb open", "m1 open", "m2 open",
                                        "m1 open", "cb close", "m1 close", "m2 close", "m1 close"}));
}

TEST_F(RuvelNetTest, LinkErrorsReachCallbacksAndModules) {
    std::vector<std::string> trail;
    CountingModule module(trail, "m");
    net_->RegisterModule(&module).SetOnConnectionError([&] { trail.push_back("cb error"); });
    // Nothing listens on this port.
    net_->StartConnection("ws://127.0.0.1:1/", kMagic, NetVersion::V2);
    // With reopen delays of zero, further failed attempts can add entries, so just the first three
    // are compared.
    ASSERT_TRUE(Until([&] { return trail.size() >= 3; }));
    EXPECT_EQ(std::vector<std::string>(trail.begin(), trail.begin() + 3),
              (std::vector<std::string>{"m init", "cb error", "m error"}));
}

TEST_F(RuvelNetTest, RequestLinesNeverShowDeviceOrAdvertisingIds) {
    Open();
    class CheckinNet : public RnNetBase<CheckinNet, json, json> {
    public:
        std::int32_t Code() override { return kEcho; }
        json RequestTypecasting(const json& param, const json&) override { return param; }
        json ResponseTypecasting(const json& data) override { return data; }
    };
    bool answered = false;
    auto op = net_->Create<CheckinNet>();
    op->SetOnSuccess([&answered](const json&) { answered = true; });
    // Two of the ids lie inside device, so hiding keys at the top level would not be enough. model
    // is no id and has to stay readable in the log.
    op->Send(json{{"gaid", "G-123"},
                  {"idfa", "I-456"},
                  {"device", {{"uuid", "U-789"}, {"afid", "A-1"}}},
                  {"app_instance_id", "X-2"},
                  {"model", "m-9"}});
    ASSERT_TRUE(Until([&] { return answered; }));
    // Guards against an empty success: with no request line in the log, the search for ids would
    // find nothing and prove nothing.
    bool logged = false;
    for (auto& line : lines_->lines) {
        if (line.find("NetBaseRequestNode intercept request") != std::string::npos) logged = true;
        if (line.find("NetBaseRequestNode") == std::string::npos) continue;
        for (const char* id : {"G-123", "I-456", "U-789", "A-1", "X-2"})
            EXPECT_EQ(line.find(id), std::string::npos) << line;
    }
    EXPECT_TRUE(logged);
    EXPECT_TRUE(lines_->Has("m-9"));
    // The server receives the real value, so the hiding touches the log text and not the request
    // itself.
    EXPECT_EQ(json::parse(server_->Requests()[0].content).value("gaid", ""), "G-123");
}

}  // namespace
}  // namespace RuvelNet
