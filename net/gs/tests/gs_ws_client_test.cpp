// The game-server client against the local game server: check-in, the held and stored user info,
// drops and rejections, requests by path and the network state.
#include "net/gs/gs_ws_client.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/logic/logic_exception.h"
#include "net/gs/gs_rn_net_request.h"
#include "net/gs/gs_task.h"
#include "net/gs/tests/gs_fixture.h"

namespace gstest {
namespace {

using Logic::Dictionary;
using Logic::LogicException;
using Logic::Object;
using Logic::Gs::Gs;
using Logic::Gs::GsTask;
using Logic::Gs::GsWsClient;
using Checkin = Logic::Gs::testing::GsCheckinAnswers::Checkin;

// The code under which the server receives /game/clan/info.
constexpr std::int32_t kClanInfo = 10007;

// Adds a canned clan answer and a checked-in start to the common fixture. Tests that need
// something to happen before the first check-in call Start() themselves.
class GsWsClientTest : public GsFixture {
protected:
    // Echoes the request's members under "echo".
    void AnswerClanInfo() {
        // The payload sits under "data", and the tests read "n" directly from what the client
        // hands back, so they also cover the unwrapping. The leading 0 in the reply is the result
        // code of a success.
        server->Answer(kClanInfo, [](const RuvelNet::testing::WsTestServer::Request& r) {
            nlohmann::json reply{{"data", {{"echo", nlohmann::json::parse(r.content)}, {"n", 7}}},
                                 {"request_id", "r-1"}};
            return RuvelNet::testing::WsTestServer::Reply{0, reply.dump()};
        });
    }

    // A failed assertion in here ends this helper and not the test that called it.
    void StartCheckedIn() {
        Start();
        ASSERT_TRUE(Until([&] { return CheckedIn(); }));
    }
};

// Follows one user over two launches. The first check-in carries no id and gets u-1 with a secret;
// the second sends both back and is accepted, so the server still has one user.
TEST_F(GsWsClientTest, FirstCheckinMakesOneUserThatIsHeldStoredAndRecognisedNextLaunch) {
    StartCheckedIn();
    ASSERT_EQ(checkin->UsersMade(), 1);
    auto held = Gs::GetUserInfo();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->Id, "u-1");
    EXPECT_EQ(held->Region, "US");
    // Copied now, because the relaunch below replaces the held user and the secret has to be
    // compared across it.
    const std::string secret = held->SessionSecret;
    EXPECT_EQ(secret.size(), 32u);
    EXPECT_EQ(newUsers, 1);
    EXPECT_EQ(Gs::GetNetworkState(), Gs::NetworkStateOpen);
    // The stored copy has a wait of its own, since it may be written later than the check-in
    // completes.
    ASSERT_TRUE(Until([&] {
        auto stored = Stored();
        return stored && stored->Id == "u-1";
    }));
    EXPECT_EQ(Stored()->SessionSecret, secret);

    Relaunch();
    ASSERT_TRUE(Until([&] { return CheckedIn(); }));
    const auto checkins = checkin->Checkins();
    ASSERT_EQ(checkins.size(), 2u);
    EXPECT_EQ(checkins[1].userId, "u-1");
    EXPECT_TRUE(checkins[1].carriedSecret);
    EXPECT_EQ(checkins[1].result, 0);
    EXPECT_EQ(checkin->UsersMade(), 1);
    EXPECT_EQ(newUsers, 0);  // a known user only refreshes its check-in fields
    EXPECT_EQ(Gs::GetUserInfo()->SessionSecret, secret);

    // The secret is a credential: it reaches no log line.
    for (const auto& entry : log.Entries())
        EXPECT_EQ(entry.message.find(secret), std::string::npos) << entry.message;
}

// Two check-ins at first install could each register a user. Because they run one after the other,
// the second can carry the id the first one got: one user made and one new-user report.
TEST_F(GsWsClientTest, ACheckinAndAnAutologinAtFirstInstallMakeOneUser) {
    Start();
    // Asked before the link is open: both check-ins wait for it, and go out one after the other.
    auto login = Send("gs:///autologin");
    ASSERT_TRUE(Until([&] { return CheckedIn() && login->calls == 1; }));
    ASSERT_EQ(login->error, nullptr);
    EXPECT_EQ(checkin->UsersMade(), 1);
    auto info = Logic::Value::GetObject<Logic::Gs::GsUserInfo>(login->value);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Id, "u-1");
    EXPECT_EQ(Gs::GetUserInfo()->Id, "u-1");
    EXPECT_EQ(newUsers, 1);
}

// A lost answer is not a rejection. However many check-ins are lost, the client must keep sending
// u-1, or the player would end up with a new account.
TEST_F(GsWsClientTest, DropsDuringCheckinNeverDiscardTheHeldUserId) {
    StartCheckedIn();
    // Three check-ins in a row lost to drops: none of them says anything about the user.
    for (int drop = 1; drop <= 3; ++drop) {
        checkin->LeaveUnanswered(1);
        // Counted before the drop, so that one more means the check-in of the reconnected link has
        // reached the server.
        const std::size_t before = checkin->Checkins().size();
        server->DropAll();
        ASSERT_TRUE(Until([&] { return checkin->Checkins().size() == before + 1; })) << drop;
        // The link counts as connected although its check-in has no answer yet; the two are
        // separate states.
        EXPECT_EQ(client->GetState(), GsWsClient::State::Connected);
    }
    server->DropAll();
    ASSERT_TRUE(Until([&] { return CheckedIn(); }));
    // One at the start, three left unanswered and one answered after the fourth drop: 1 + 3 + 1 =
    // 5.
    EXPECT_EQ(checkin->Checkins().size(), 5u);
    EXPECT_EQ(Gs::GetUserInfo()->Id, "u-1");
    EXPECT_EQ(checkin->UsersMade(), 1);
    // The result test leaves out the very first check-in, which rightly had no id to send and
    // succeeded with 0.
    for (const Checkin& c : checkin->Checkins()) {
        // Never checked in without the id.
        if (c.result != 0) {
            EXPECT_EQ(c.userId, "u-1");
        }
    }
}

// The server no longer knows u-1. The client sends it three times, the first try and two retries,
// then checks in without an id and becomes u-2. With the original check-in that makes five.
TEST_F(GsWsClientTest, ARejectedIdIsRetriedTwiceThenANewUserIsMade) {
    StartCheckedIn();
    checkin->Forget("u-1");  // the server lost the user
    server->DropAll();
    // Waits for the second user too, since u-1 is still held while the retries run.
    ASSERT_TRUE(Until([&] { return checkin->UsersMade() == 2 && CheckedIn(); }));
    const auto checkins = checkin->Checkins();
    ASSERT_EQ(checkins.size(), 5u);
    // Index 0 is the check-in that made u-1, so the rejected ones are 1 to 3.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(checkins[i].userId, "u-1") << i;
        EXPECT_EQ(checkins[i].result, 20001) << i;
    }
    EXPECT_EQ(checkins[4].userId, "");
    EXPECT_TRUE(checkins[4].newUser);
    EXPECT_EQ(Gs::GetUserInfo()->Id, "u-2");
    ASSERT_TRUE(Until([&] {
        auto stored = Stored();
        return stored && stored->Id == "u-2";
    }));
}

// A wrong secret is treated like an unknown id: the same three rejections, then a new user.
TEST_F(GsWsClientTest, AKnownIdWithoutItsSecretIsRejected) {
    StartCheckedIn();
    // GetUserInfo() hands out the held object itself, so this write changes what the next check-in
    // sends. The drop below is what causes that check-in.
    Gs::GetUserInfo()->SessionSecret = "forged";
    server->DropAll();
    ASSERT_TRUE(Until([&] { return checkin->UsersMade() == 2 && CheckedIn(); }));
    const auto checkins = checkin->Checkins();
    ASSERT_EQ(checkins.size(), 5u);
    EXPECT_EQ(checkins[1].userId, "u-1");
    // Tells that a secret was sent, not that it was the right one.
    EXPECT_TRUE(checkins[1].carriedSecret);
    EXPECT_EQ(checkins[1].result, 20001);
    EXPECT_NE(Gs::GetUserInfo()->SessionSecret, "forged");  // the new user's own
}

TEST_F(GsWsClientTest, AnUnansweredCheckinIsTriedAgainOnTheSameLink) {
    // Starts from the current settings so that the timeout alone changes. It has to be in place
    // before Start(), because the very first check-in is the one left unanswered.
    RuvelNet::Network::Settings settings = RuvelNet::Network::CurrentSettings();
    settings.requestTimeoutSeconds = 0.2;
    RuvelNet::Network::SetSettings(settings);
    checkin->LeaveUnanswered(1);
    Start();
    ASSERT_TRUE(Until([&] { return CheckedIn(); }));
    // Still one connection: the second check-in came from the request timing out, not from a
    // reconnect.
    EXPECT_EQ(client->ConnectCount(), 1);
    ASSERT_EQ(checkin->Checkins().size(), 2u);
    // The test server records -1 for a check-in it left unanswered.
    EXPECT_EQ(checkin->Checkins()[0].result, -1);
    EXPECT_EQ(checkin->UsersMade(), 1);
}

// Checks that an answer nested too deeply changes nothing on the client, neither the held user nor
// the new-user report, and that a later, normal answer is still accepted.
TEST_F(GsWsClientTest, ACheckinAnswerNestedTooDeepIsRefusedAndTriedAgain) {
    // 12,000 levels in 24 KB: anything that walked it by recursion would run out of stack.
    checkin->AnswerConfigWith(std::string(12000, '[') + std::string(12000, ']'));
    Start();
    ASSERT_TRUE(Until([&] { return checkin->Checkins().size() == 1; }));
    // The wait above ends once the server has the request; this gives the answer time to arrive
    // and be refused.
    Run(0.5);
    EXPECT_EQ(Gs::GetUserInfo(), nullptr);
    EXPECT_EQ(newUsers, 0);
    EXPECT_EQ(client->GetState(), GsWsClient::State::Connected);
    bool refused = false;
    for (const auto& entry : log.Entries())
        refused = refused || entry.message.find("nested deeper than 64 levels") != std::string::npos;
    EXPECT_TRUE(refused);

    checkin->AnswerConfigWith("");
    ASSERT_TRUE(Until([&] { return CheckedIn(); }));
    EXPECT_EQ(checkin->Checkins().size(), 2u);
    // The server had already made u-1 for the refused answer, but the client never learned that
    // id. It checked in as a new user again and got u-2, which is the one new user it reports.
    EXPECT_EQ(Gs::GetUserInfo()->Id, "u-2");
    EXPECT_EQ(newUsers, 1);
}

// The counterpart of the rejected id: with no id to send, a refusal is final on this link, so
// there is one check-in and not three or more.
TEST_F(GsWsClientTest, AFirstTimeUserRejectedIsNotRetried) {
    checkin->RejectAll(true);
    Start();
    ASSERT_TRUE(Until([&] { return checkin->Checkins().size() == 1; }));
    // Long enough for a retry to show up, if there were one.
    Run(1.0);
    EXPECT_EQ(checkin->Checkins().size(), 1u);
    EXPECT_EQ(Gs::GetUserInfo(), nullptr);
    EXPECT_EQ(client->GetState(), GsWsClient::State::Connected);
}

// Sends the same path in two ways, as a plain dictionary and as a GsTask. The first is sent while
// the link is still opening, and the server must see the check-in before it.
TEST_F(GsWsClientTest, RequestsWaitForTheCheckinAndAreAnsweredByPath) {
    AnswerClanInfo();
    Start();
    // Sent before the link is open, with a plain dictionary: it goes out as it is plus the user id.
    auto early = Send("gs:///game/clan/info", Object(Dictionary{{"clan_id", "c-1"}, {"count", 3}}));
    ASSERT_TRUE(Until([&] { return early->calls == 1; }));
    ASSERT_EQ(early->error, nullptr);
    EXPECT_EQ(commonAsked, 1);  // by the check-in only: a dictionary asks for no common properties
    const auto requests = server->Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].code, 1000);
    EXPECT_EQ(requests[1].code, kClanInfo);
    // Compares the whole body, so an added member fails as surely as a missing one.
    EXPECT_EQ(Received(kClanInfo)[0], (nlohmann::json{{"clan_id", "c-1"}, {"count", 3}, {"user_id", "u-1"}}));
    const Dictionary* answer = early->value.As<Dictionary>();
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(Logic::Value::IntValue(answer->Get("n")), 7);
    // Whole numbers in an answer arrive as 64-bit values, whatever their size; code that expects
    // an int here has to convert.
    EXPECT_TRUE(answer->Get("n").Is<std::int64_t>());

    // A task of the caller's path: its data and the user id.
    std::shared_ptr<Dictionary> typed;
    std::exception_ptr error;
    bool done = false;
    Gs::Result<Dictionary> onResult = [&](std::shared_ptr<Dictionary> a, std::exception_ptr ex) {
        typed = a;
        error = ex;
        done = true;
    };
    boot->Post(Gs::SendTask<GsTask, Dictionary>(
        boot->NewContext("GsTest"), GsTask("/game/clan/info", Dictionary{{"clan_id", "c-2"}}), onResult));
    ASSERT_TRUE(Until([&] { return done; }));
    ASSERT_EQ(error, nullptr);
    EXPECT_EQ(Received(kClanInfo)[1], (nlohmann::json{{"clan_id", "c-2"}, {"user_id", "u-1"}}));
    // Up from 1 to 2: the task asks for the common data, although the body above holds only its
    // own data and the user id.
    EXPECT_EQ(commonAsked, 2);
}

// One failing request: the suffix of the test's name, the URI to call and the error number the
// caller must get.
struct FailureCase {
    const char* name;
    const char* uri;
    int errnoWanted;
};

class GsWsClientFailureTest : public GsWsClientTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(GsWsClientFailureTest, FailsWithItsErrorNumber) {
    // Result code 10 stands for a refusal by the server, and it has to reach the caller as the
    // error number.
    server->Answer(kClanInfo, [](const RuvelNet::testing::WsTestServer::Request&) {
        return RuvelNet::testing::WsTestServer::Reply{10, R"({"message":"clan is full","request_id":"r-9"})"};
    });
    StartCheckedIn();
    // Taken after the check-in, so that request is already counted.
    const std::size_t sent = server->Requests().size();
    Answer answer = Call(GetParam().uri, Object(Dictionary{{"clan_id", "c"}}));
    EXPECT_TRUE(answer.value.IsNull());
    EXPECT_EQ(LogicException::GetErrno(answer.error, 0), GetParam().errnoWanted);
    // 901 is raised when the path has no code, which is found out before sending; the request
    // count therefore stays the same.
    if (GetParam().errnoWanted == 901) {
        EXPECT_EQ(server->Requests().size(), sent);  // nothing sent
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, GsWsClientFailureTest,
                         ::testing::Values(FailureCase{"UnknownPath", "gs:///game/no/such/path", 901},
                                           FailureCase{"ServerResultCode", "gs:///game/clan/info", 10}),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                             // Becomes part of the test's name, where GoogleTest accepts letters,
                             // digits and underscores, so the URI itself would not do.
                             return std::string(info.param.name);
                         });

// Goes through three stages: a short drop that nobody hears of, a request caught by a closing
// link, and a request made with no link at all.
TEST_F(GsWsClientTest, WithoutALinkRequestsFailAtOnceWith900AndTheStateTurnsCloseAfterThreeSeconds) {
    StartCheckedIn();
    // Forgets the states reported while the link first opened, so the list holds later changes
    // alone.
    networkStates.clear();
    // The link drops and reopens within the 3 seconds: nothing is reported.
    const auto opened = client->ConnectCount();
    server->DropAll();
    ASSERT_TRUE(Until([&] { return client->ConnectCount() == opened + 1 && CheckedIn(); }));
    // Runs past the 3 seconds, so a close report still pending from the drop would show up here.
    Run(3.5);
    EXPECT_TRUE(networkStates.empty());

    // A request waiting on a link that closes fails without waiting for it to come back.
    server->Answer(kClanInfo, [](const RuvelNet::testing::WsTestServer::Request&) {
        // An empty reply leaves the request unanswered, which keeps it waiting until the link goes
        // away.
        return std::optional<RuvelNet::testing::WsTestServer::Reply>();
    });
    auto waiting = Send("gs:///game/clan/info");
    ASSERT_TRUE(Until([&] { return Received(kClanInfo).size() == 1; }));
    // Destroying the server closes the link for good, with the request still open.
    server.reset();
    ASSERT_TRUE(Until([&] { return waiting->calls == 1; }));
    EXPECT_EQ(LogicException::GetErrno(waiting->error, 0), GsWsClient::ErrnoNotConnected);

    // No link: at once, nothing queued.
    ASSERT_TRUE(Until([&] {
        return client->GetState() == GsWsClient::State::None ||
               client->GetState() == GsWsClient::State::Error;
    }));
    auto now = Send("gs:///game/clan/info");
    // Checked with no frames run since the send: the failure comes within the call.
    EXPECT_EQ(now->calls, 1);
    EXPECT_EQ(LogicException::GetErrno(now->error, 0), GsWsClient::ErrnoNotConnected);
    ASSERT_TRUE(Until([&] { return Gs::GetNetworkState() == Gs::NetworkStateClose; }));
    // One report, although the client may have tried to reconnect several times by now.
    EXPECT_EQ(networkStates, (std::vector<std::string>{"close"}));
}

// The override has to be set before Start(), which is when reachability is looked at.
TEST_F(GsWsClientTest, WithTheInternetUnreachableTheStateIsCloseBeforeTheLinkStarts) {
    engine::Connectivity::SetOverride(engine::NetworkReachability::NotReachable);
    Start();
    ASSERT_TRUE(Until([&] { return net->Net() != nullptr; }));  // the link is started after the check
    EXPECT_EQ(Gs::GetNetworkState(), Gs::NetworkStateClose);
    EXPECT_EQ(networkStates, (std::vector<std::string>{"close"}));
}

// Covers the path table and both conversions without a link: values to JSON on the way out, JSON
// to values on the way back.
TEST(GsRnNetRequest, MapsPathsToCodesAndConvertsDataBothWays) {
    using Logic::Gs::GsRnNetRequest;
    EXPECT_EQ(GsRnNetRequest::GetCode("/game/login/checkin"), 1000);
    EXPECT_EQ(GsRnNetRequest::GetCode("/game/iap/create_order"), 10096);
    EXPECT_EQ(GsRnNetRequest::CodeSet().size(), 70u);
    try {
        GsRnNetRequest::GetCode("/game/nope");
        // Reached only if GetCode returns; without it a missing exception would pass unnoticed.
        ADD_FAILURE() << "no throw";
    } catch (const LogicException& e) {
        EXPECT_EQ(e.Errno(), 901);
        EXPECT_STREQ(e.what(), "not support request path: /game/nope");
    }

    GsRnNetRequest net;
    Logic::Gs::GsNetRequest request;
    request.Code = 10007;
    // One member for each kind of value. The "l" entry, 1 << 40 = 1099511627776, does not fit in
    // 32 bits and so shows a conversion that narrows it.
    request.Data = Dictionary{{"none", Object()},
                              {"text", "t"},
                              {"i", 1},
                              {"l", std::int64_t{1} << 40},
                              {"u", std::uint32_t{7}},
                              {"f", 0.5f},
                              {"d", 2.25},
                              {"b", true},
                              {"list", Logic::List{1, "x"}},
                              {"dict", Dictionary{{"k", "v"}}}};
    // The JSON passed in already has a member, "pre", which must still be there: request data is
    // added to it and does not replace it.
    const nlohmann::json json = net.RequestTypecasting(request, nlohmann::json{{"pre", 1}});
    EXPECT_EQ(net.Code(), 10007);
    // 0.5 and 2.25 are exact in binary, so float and double can be compared with the parsed text
    // without a tolerance.
    EXPECT_EQ(json, nlohmann::json::parse(R"({"pre":1,"none":null,"text":"t","i":1,"l":1099511627776,"u":7,
        "f":0.5,"d":2.25,"b":true,"list":[1,"x"],"dict":{"k":"v"}})"));

    auto answer = net.ResponseTypecasting(nlohmann::json::parse(R"({"n":5,"x":1.5,"s":"a","b":false,"z":null,
        "a":[1,{"k":2}],"o":{"p":"q"}})"));
    ASSERT_NE(answer, nullptr);
    EXPECT_TRUE(answer->Get("n").Is<std::int64_t>());
    EXPECT_TRUE(answer->Get("x").Is<double>());
    // A null in the answer keeps its key; a caller can tell it from a member that was not sent.
    EXPECT_TRUE(answer->ContainsKey("z"));
    EXPECT_TRUE(answer->Get("z").IsNull());
    // The members come out in alphabetical order, not in the order of the answer above.
    EXPECT_EQ(Logic::Value::ToJson(Object(*answer)),
              R"({"a":[1,{"k":2}],"b":false,"n":5,"o":{"p":"q"},"s":"a","x":1.5,"z":null})");
    // An answer that is not a JSON object gives a null pointer and no exception.
    EXPECT_EQ(net.ResponseTypecasting(nlohmann::json::array()), nullptr);
}

}  // namespace
}  // namespace gstest

namespace gstest {
namespace {

// Does without the fixture's Start(): the test opens the link itself, and the client gets its user
// from a callback.
TEST_F(GsWsClientTest, TheNoLoginClientSendsWithTheUserItIsGivenAndNeverChecksIn) {
    AnswerClanInfo();
    net = std::make_unique<RuvelNet::RuvelNet>();
    std::shared_ptr<Logic::Gs::GsUserInfo> given;
    // The callback reads `given` by reference, so the user assigned further down is seen by the
    // next send without building a new client.
    auto noLogin = std::make_shared<Logic::Gs::GsWsNoLoginClient>([&] { return given; }, *net);
    net->StartConnection(server->Url(), kMagic, RuvelNet::NetVersion::V2);
    ASSERT_TRUE(Until([&] { return Gs::GetNetworkState() == Gs::NetworkStateOpen; }));

    // Sends one request and waits for its callback before returning, because the callback writes
    // to locals of this lambda.
    auto send = [&](std::shared_ptr<Dictionary>& answer) {
        std::exception_ptr error;
        bool done = false;
        boot->Post(noLogin->Send(boot->NewContext("GsTest"), "/game/clan/info", Dictionary{{"clan_id", "c"}},
                                 [&](std::shared_ptr<Dictionary> a, std::exception_ptr ex) {
                                     answer = a;
                                     error = ex;
                                     done = true;
                                 }));
        EXPECT_TRUE(Until([&] { return done; }));
        return error;
    };
    std::shared_ptr<Dictionary> answer;
    // The link is open at this point; having no user is reported with the same number as having no
    // link.
    EXPECT_EQ(LogicException::GetErrno(send(answer), 0), GsWsClient::ErrnoNotConnected);  // no user

    given = std::make_shared<Logic::Gs::GsUserInfo>();
    given->Id = "u-9";
    EXPECT_EQ(send(answer), nullptr);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(Logic::Value::IntValue(answer->Get("n")), 7);
    // The very object supplied by the callback becomes the held user, not a copy of it.
    EXPECT_EQ(Gs::GetUserInfo(), given);
    EXPECT_TRUE(Received(1000).empty());
    // Released while `given` and the fixture's net, which it was built with, still exist.
    noLogin.reset();
}

}  // namespace
}  // namespace gstest
