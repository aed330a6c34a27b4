// The user info's merge rule and the "gs://" service while there is no link to the game server.
#include "net/gs/gs.h"

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "core/logic/boot.h"
#include "core/logic/logic_exception.h"
#include "core/logic/pb/boot.h"
#include "core/logic/pb/route_context.h"
#include "core/logic/value.h"
#include "engine/engine.h"
#include "net/gs/gs_service.h"
#include "net/gs/gs_user_info.h"
#include "net/gs/gs_ws_client.h"
#include "net/ws/rn_log.h"
#include "net/ws/ruvel_net.h"
#include "testing/log_capture.h"
#include "testing/waiting.h"

namespace {

using Logic::Dictionary;
using Logic::Object;
using Logic::Gs::Gs;
using Logic::Gs::GsService;
using Logic::Gs::GsUserInfo;
using Logic::Gs::GsWsClient;

// A user as it stands after a check-in. Id, Config, Time, Region and EnFc are what Merge takes
// over from it; Name and MainLevel are profile fields, which Merge compares. Each call builds its
// own Config, so two results hold equal but separate dictionaries.
GsUserInfo Held() {
    GsUserInfo held;
    held.Id = "u-1";
    held.Config = Object(Dictionary{{"k", 1}});
    held.Time = 42;
    held.Region = "DE";
    held.EnFc = true;
    held.Name = "Ada";
    held.MainLevel = 12;
    return held;
}

// Merge does two things at once: it fills in the check-in fields from the held user, and its
// result tells whether the profile differs from the held one.
TEST(GsUserInfoMerge, TakesTheHeldCheckinAndReportsOnlyProfileChanges) {
    GsUserInfo none;
    none.Name = "Ada";
    // With no held user the profile counts as changed, and the call has to cope with the null
    // pointer.
    EXPECT_TRUE(none.Merge(nullptr));
    EXPECT_EQ(none.Id, "");  // nothing to take

    const GsUserInfo held = Held();
    GsUserInfo same;  // the profile as held, without check-in fields
    same.Name = "Ada";
    same.MainLevel = 12;
    // False means only that the profile is unchanged; the check-in fields were still filled in, as
    // the next lines show.
    EXPECT_FALSE(same.Merge(&held));
    EXPECT_EQ(same.Id, "u-1");
    // The config is shared, not copied. That matters because Equals compares it by reference, as
    // the end of this test shows.
    EXPECT_TRUE(Object::ReferenceEquals(same.Config, held.Config));
    EXPECT_EQ(same.Time, 42);
    EXPECT_EQ(same.Region, "DE");
    EXPECT_TRUE(same.EnFc);

    GsUserInfo levelled = same;
    levelled.MainLevel = 13;
    // Level 13 against the held 12 is enough for a change to be reported.
    EXPECT_TRUE(levelled.Merge(&held));
    EXPECT_EQ(levelled.Id, "u-1");

    // An equal but separate config dictionary is another config.
    GsUserInfo copy = Held();
    copy.Config = Object(Dictionary{{"k", 1}});
    EXPECT_FALSE(copy.Equals(&held));
}

// Looks for fragments of the JSON text, so the order of members is free. Note the mixed spelling:
// "mainLevel" stands beside "user_id" and "clan_id". The fields Held() leaves unset, clan_id and
// online_num, are written with their defaults and not left out.
TEST(GsUserInfoMerge, WritesUnderTheGameServersNames) {
    const GsUserInfo held = Held();
    const std::string json = Logic::Value::ToJson(Object::Make<GsUserInfo>(held));
    for (const char* key : {"\"user_id\":\"u-1\"", "\"time\":42", "\"en_fc\":true", "\"name\":\"Ada\"",
                            "\"mainLevel\":12", "\"clan_id\":\"\"", "\"online_num\":0"})
        EXPECT_NE(json.find(key), std::string::npos) << key << " in " << json;
}

// Runs the service on a real boot and engine but without a server. Gs and Boot keep static state,
// so it is reset both before and after a test.
class GsServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Gs::ResetForTests();
        Logic::Boot::ResetForTests();
        Logic::Boot::OnInit();
        boot = Logic::Pb::IBoot::GetInstance();
    }
    // The fixture gives up its own hold on the boot before the reset, and one more frame runs
    // before the Gs state is cleared. The logger is set through a static call and would otherwise
    // carry over to the next test.
    void TearDown() override {
        boot.reset();
        Logic::Boot::ResetForTests();
        engine.Tick(0.02);
        Gs::ResetForTests();
        RuvelNet::RnLog::SetLogger(nullptr);
    }

    // Declared first and therefore destroyed last, after the log, the engine and the boot.
    std::unique_ptr<RuvelNet::RuvelNet> net = std::make_unique<RuvelNet::RuvelNet>();
    corvane::testing::LogCapture log;
    engine::Engine engine;
    std::shared_ptr<Logic::Pb::IBoot> boot;
};

// Points the client at a local port where no server is expected, waits until the link has failed,
// then sends one request of each kind.
TEST_F(GsServiceTest, WithNoGameServerEveryRequestFailsWithNoLinkAndEventsAreNotAnswered) {
    std::vector<std::string> askedBy;
    auto client = std::make_shared<GsWsClient>("ws://127.0.0.1:1/", 0x1234, *net);
    auto service = std::make_shared<GsService>(client, [&](std::shared_ptr<Logic::Pb::IContext> ctx) {
        askedBy.push_back(ctx ? ctx->Name() : "none");
        return Dictionary{{"app_id", "a"}};
    });
    EXPECT_EQ(client->Url(), "ws://127.0.0.1:1/");
    EXPECT_EQ(client->Magic(), 0x1234);
    boot->Use(Gs::Pattern, service);
    // The wait for Error matters: a request sent while the link is still opening may wait for it
    // and not fail at once.
    ASSERT_TRUE(corvane::testing::Eventually([&] {
        engine.Tick(0.02);
        return client->GetState() == GsWsClient::State::Error;
    }));

    for (const char* uri : {"gs:///autologin", "gs:///game/clan/info", "gs:///event/level_end"}) {
        // Fresh for each URI, so one call means that this request was answered exactly once.
        int calls = 0;
        std::exception_ptr error;
        boot->Post(
            boot->NewContext("caller")->Send(uri, nullptr, [&](const Object& result, std::exception_ptr ex) {
                ++calls;
                EXPECT_TRUE(result.IsNull());
                error = ex;
            }));
        if (std::string(uri) == "gs:///event/level_end") {
            EXPECT_EQ(calls, 0);  // events end without an answer
            continue;
        }
        EXPECT_EQ(calls, 1) << uri;  // within the posting call, no frame needed
        EXPECT_EQ(Logic::LogicException::GetErrno(error, 0), GsWsClient::ErrnoNotConnected) << uri;
    }
    // The check-in task asks for the common data; plain dictionaries do not.
    EXPECT_EQ(askedBy, (std::vector<std::string>{"gs"}));
}

// Three calls raise one event: the state starts as none, so the first call changes nothing, the
// second moves it to open and the third repeats it.
TEST_F(GsServiceTest, NetworkStateChangesRaiseOneEventEach) {
    int events = 0;
    std::string seen;
    boot->On(Gs::EventNetwork,
             [&](const std::shared_ptr<Logic::Pb::IContext>&, const std::string&, const Object&) {
                 ++events;
                 // Reading the state inside the handler shows that the new value is in place
                 // before the event is raised.
                 seen = Gs::GetNetworkState();
             });
    Gs::SetNetworkState(Gs::NetworkStateNone);  // unchanged: no event
    Gs::SetNetworkState(Gs::NetworkStateOpen);
    Gs::SetNetworkState(Gs::NetworkStateOpen);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(seen, "open");
}

}  // namespace
