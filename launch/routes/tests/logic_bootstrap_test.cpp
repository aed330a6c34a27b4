// The route set-up: which service answers which scheme, the store's move into the internal
// folder, the common request data, the game-server user info and the purchase-event log.
#include "launch/routes/logic_bootstrap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/logic/logic_exception.h"
#include "core/logic/storage/storage.h"
#include "core/logic/storage/storage_service.h"
#include "core/logic/value.h"
#include "core/platform/qx_f_app_info.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/testing/local_http_server.h"
#include "home/popup_stack/popup/popup_base.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "launch/routes/logic_bootstrap_launch_module.h"
#include "launch/routes/tests/logic_bootstrap_fixture.h"
#include "net/gs/gs_event_table.h"
#include "net/gs/gs_ws_client.h"
#include "net/http/http.h"
#include "net/http/i_http_downloader.h"
#include "remote_config/analytics/attribution_sdk.h"
#include "teams/i_my_user_basic_info.h"
#include "ui_binding/app.h"
#include "ui_binding/logic/ui_logic.h"

namespace {

namespace fs = std::filesystem;
using Corvane::Launch::LogicBootstrap;
using Logic::Dictionary;
using Logic::Object;
using Logic::Value;
using Logic::Gs::Gs;
using Logic::Gs::GsUserInfo;
using Logic::Gs::GsWsClient;
using routestest::LogicBootstrapTest;
using Teams::MyTeamBasicInfo;
using Teams::MyUserBasicInfo;

// The default gives a team with complete data, which adoption requires; the user id, also
// required, is left to the caller.
std::shared_ptr<const MyUserBasicInfo> BasicInfo(std::string userId, std::int32_t level,
                                                 bool teamComplete = true) {
    MyTeamBasicInfo::Values team;
    team.ClanID = "c-9";
    team.IsDataComplete = teamComplete;
    MyUserBasicInfo::Values user;
    user.UserID = std::move(userId);
    user.Name = "Ada";
    user.MainLevel = level;
    user.Team = std::make_shared<MyTeamBasicInfo>(team);
    return std::make_shared<MyUserBasicInfo>(user);
}

// Keeps the dictionary's own order, so comparing the result with a list checks the order of the
// keys too.
std::vector<std::string> Keys(const Dictionary& d) {
    std::vector<std::string> keys;
    for (const auto& e : d) keys.push_back(e.key);
    return keys;
}

// A value without a string turns into "<null>", which keeps it apart from an empty string in an
// expectation.
std::string Text(const Object& value) {
    return Value::StringValue(value).value_or("<null>");
}

// Accepts every content type and declines to resume, so a download is not turned down for its
// type.
class AnyDownload final : public Logic::Http::IHttpDownloader {
public:
    void OnDownloadProgress(std::int64_t, std::int64_t) override {}
    bool IsValidContentType(const std::string&) override { return true; }
    bool AllowResumeBreakpoint() override { return false; }
};

// Tells the services apart by answers: a body, a file, a stored number, or an error code of the
// service's own. A failed request is proof enough where its code shows who answered.
TEST_F(LogicBootstrapTest, EachSchemeReachesItsService) {
    corvane::testing::LocalHttpServer server;
    corvane::testing::CannedReply pong;
    pong.contentType = "text/plain";
    pong.body = "pong";
    server.Serve("/ping", pong);
    // The jar URL below names assets/levels/a.txt; it is answered from levels/a.txt in the content
    // folder.
    corvane::testing::WriteFile(temp.Path() / "content" / "levels" / "a.txt", "packaged");
    Launch();

    Answer http = Call(server.Url("/ping"));
    EXPECT_EQ(http.error, nullptr);
    EXPECT_EQ(Text(http.value), "pong");
    EXPECT_EQ(server.RequestCount("/ping"), 1);

    // No TLS server here: the refused connection is the HTTP service's own answer.
    Answer https = Call("https://127.0.0.1:1/ping");
    ASSERT_NE(https.error, nullptr);
    // The not-connected code would mean that the request had gone to the game-server route
    // instead.
    EXPECT_NE(Logic::LogicException::GetErrno(https.error, 0), GsWsClient::ErrnoNotConnected);

    // Both locals are captured by reference, so the wait below has to end before they go out of
    // scope.
    bool fetched = false;
    std::string path;
    boot->Post(Logic::Http::Http::Download(
        boot->NewContext("jar"), "jar:file:///app/base.apk!/assets/levels/a.txt",
        std::make_shared<AnyDownload>(), [&](const std::string& p, std::exception_ptr ex) {
            fetched = true;
            path = p;
            EXPECT_EQ(ex, nullptr);
        }));
    ASSERT_TRUE(RunUntil([&] { return fetched; }));
    // The packaged file is not handed over in place: the caller gets the path of a copy in the
    // data folder's logic-http.
    EXPECT_EQ(fs::path(path).parent_path(), temp.Path() / "data" / "logic-http");
    EXPECT_EQ(corvane::testing::ReadFile(path), "packaged");

    // Call waits for the answer to the set, so the get that follows has to find the 5.
    EXPECT_EQ(Call("storage:///set/route.check", 5).error, nullptr);
    EXPECT_EQ(Value::IntValue(Call("storage:///get/route.check").value), 5);

    // The page service's own answer: no such scene.
    Answer app = Call("app:///open/NoSuchScene");
    ASSERT_NE(app.error, nullptr);
    EXPECT_EQ(Logic::LogicException::GetErrno(app.error, 0), 404);

    // No game server is connected in this test, so its not-connected code is itself the sign that
    // the route was reached.
    Answer gs = Call("gs:///game/clan/info");
    EXPECT_TRUE(gs.value.IsNull());
    EXPECT_EQ(Logic::LogicException::GetErrno(gs.error, 0), GsWsClient::ErrnoNotConnected);
}

TEST_F(LogicBootstrapTest, EventsSentToTheGameServerWaitInItsQueue) {
    Launch();
    // The route answers nothing: the event is queued once the queue's table exists.
    boot->Post(boot->Send(boot->NewContext("event"), "gs:///event/level_start",
                          Object(Dictionary{{"level", Object(3)}}), Logic::Pb::IRouter::Done));
    std::vector<Logic::Gs::GsEventTable> rows;
    // There is no answer to wait for, so the table is polled: one complete read per round, until a
    // row turns up or 50 reads have found none.
    for (int attempt = 0; attempt < 50 && rows.empty(); ++attempt) {
        bool read = false;
        auto found = [&](std::optional<std::vector<Logic::Gs::GsEventTable>> r, std::exception_ptr) {
            // A read without a result leaves rows empty and merely costs an attempt, as may happen
            // while the table does not exist yet.
            if (r) rows = std::move(*r);
            read = true;
        };
        boot->Post(Logic::Gs::GsEventTable::Oldest(boot->NewContext("rows"), 20, found));
        ASSERT_TRUE(RunUntil([&] { return read; }));
    }
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Type, "level_start");
    // Only a fragment is looked for, so other fields in the stored JSON do not matter.
    EXPECT_NE(rows[0].Data.find("\"level\":3"), std::string::npos) << rows[0].Data;
}

TEST_F(LogicBootstrapTest, AppDataFollowsTheGameServerNetworkStateFromTheLaunchOn) {
    Launch();
    const Logic::Data::KeyPath path{"gs", "network"};
    // The path has to hold the current state right after the launch, before any change has been
    // announced. Later changes show at once, with no frame run in between.
    EXPECT_EQ(Text(Logic::Ui::App::Data()->Get(path)), "none");
    Logic::Gs::Gs::SetNetworkState("open");
    EXPECT_EQ(Text(Logic::Ui::App::Data()->Get(path)), "open");
    Logic::Gs::Gs::SetNetworkState("close");
    EXPECT_EQ(Text(Logic::Ui::App::Data()->Get(path)), "close");
}

// An empty popup without parameters; having this component is what sets its view apart from the
// plain one.
class PopupView final : public Corvane::Home::Popup::PopupBaseV2<Corvane::Home::Popup::PopupNoneParam> {};

TEST_F(LogicBootstrapTest, PopupsOfLogicViewsAreShownAsTheyOpenAndPoppedAsTheyClose) {
    Launch();
    auto& popups = Corvane::Home::Popup::PopupManager::Instance();
    auto* opener = engine::GameObject::Create("screen")->AddComponent<Logic::Ui::UiLogic>();
    auto* view = engine::GameObject::Create("popup");
    auto* popup = view->AddComponent<PopupView>();
    // The popup view's own page logic: its closing, not the opener's, pops the popup.
    auto* child = view->AddComponent<Logic::Ui::UiLogic>();
    auto* plain = engine::GameObject::Create("plain");
    auto context = boot->NewContext("test");

    opener->OpenPrefab(context, *plain, Logic::Object());
    // A view without a popup component opens through the same hooks but must leave the stack
    // alone.
    EXPECT_TRUE(popups.Stack().empty());
    opener->OpenPrefab(context, *view, Logic::Object());
    ASSERT_EQ(popups.Stack().size(), 1u);
    EXPECT_EQ(popups.Stack()[0], popup);
    // The close itself stays with the view system.
    engine::Ref<engine::GameObject> closing(view);
    boot->Post(child->OnClosing(context));
    EXPECT_TRUE(popups.Stack().empty());
    // The popup has left the stack already; the object itself is given a frame to be destroyed.
    engine.RunFrames(1);
    EXPECT_FALSE(closing);
}

// Launches twice over a data folder that holds an old store. The first launch brings the store
// into the internal folder and leaves the old JSON file where it is; the second finds the internal
// store and copies nothing.
TEST_F(LogicBootstrapTest, StoreFilesMoveInOnceFromTheEngineFolder) {
    const fs::path data = temp.Path() / "data";
    const fs::path internal = temp.Path() / "internal";
    {
        // An older install's store, beside the engine's files.
        auto old = std::make_shared<Logic::Storage::StorageService>((data / "logic-storage").string());
        // With a save due after one row, the single set below is enough to get the JSON file
        // written.
        old->AutoSaveRowCount() = 1;
        int answered = 0;
        auto count = [&](const Object&, std::exception_ptr) { ++answered; };
        boot->Post(old->Send(old->NewContext("old"), "/set/player.level", 7, count));
        // Queued behind the set. Once both answers are in, the old service can be released at the
        // end of the block, before the launch opens a store of its own.
        boot->Post(old->Send(old->NewContext("old"), "/table/exec",
                             Object(Dictionary{{"sql", "SELECT 1"}, {"args", Logic::List{}}}), count));
        ASSERT_TRUE(RunUntil([&] { return answered == 2; }));
    }
    // Checks the starting point: without both files there would be nothing to move, and the later
    // expectations would prove little.
    ASSERT_TRUE(fs::exists(data / "logic-storage.json"));
    ASSERT_TRUE(fs::exists(data / "logic-storage.db"));
    // Set only now: the old store is already written beside the engine's files, and the launch has
    // yet to choose its folder.
    QxFramework::FileUtils::SetInternalPersistentDataPathForTests(internal.string());

    Launch();
    EXPECT_EQ(corvane::testing::ReadFile(internal / "logic-storage.json"),
              corvane::testing::ReadFile(data / "logic-storage.json"));
    EXPECT_TRUE(fs::exists(internal / "logic-storage.db"));
    EXPECT_EQ(Value::IntValue(Call("storage:///get/player.level").value), 7);

    // The internal copy is the store from now on: a later launch leaves it alone.
    const std::string moved = corvane::testing::ReadFile(internal / "logic-storage.json");
    // A marker in the old place: if the second launch copied again, "stale" would replace the
    // internal JSON and the comparison below would fail.
    corvane::testing::WriteFile(data / "logic-storage.json", "stale");
    Relaunch();
    EXPECT_EQ(corvane::testing::ReadFile(internal / "logic-storage.json"), moved);
    EXPECT_EQ(Value::IntValue(Call("storage:///get/player.level").value), 7);
    // The old file is left alone too: the relaunched store neither rewrites nor removes it.
    EXPECT_EQ(corvane::testing::ReadFile(data / "logic-storage.json"), "stale");
}

// Neither "fresh" nor "fresh/files" exists beforehand, so the launch has to make the whole path
// before the store can open there.
TEST_F(LogicBootstrapTest, AFirstInstallsStoreKeepsItsWritesInAFolderMadeForIt) {
    const fs::path internal = temp.Path() / "fresh" / "files";
    QxFramework::FileUtils::SetInternalPersistentDataPathForTests(internal.string());
    Launch();
    EXPECT_EQ(Call("storage:///set/player.level", 3).error, nullptr);
    // Flushes the store and drops the boot, so the 3 read next has to come from the files and not
    // from memory.
    Relaunch();
    EXPECT_EQ(Value::IntValue(Call("storage:///get/player.level").value), 3);
    EXPECT_TRUE(fs::exists(internal / "logic-storage.db"));
}

TEST_F(LogicBootstrapTest, CommonRequestDataHasTheNineKeysAndIsNeverLogged) {
    Launch();
    const Dictionary common = LogicBootstrap::GetCommonDataDict(boot->NewContext("gs"));
    EXPECT_EQ(Keys(common), (std::vector<std::string>{"region", "uuid", "afid", "v", "cuid", "gaid", "idfa",
                                                      "idfv", "app_id"}));
    // "app-77" is GameServerAppId from the fixture's build settings, and the uuid below is its
    // device override.
    EXPECT_EQ(Text(common.Get("app_id")), "app-77");
    EXPECT_EQ(Text(common.Get("uuid")), "device-secret-42");
    EXPECT_EQ(Text(common.Get("v")), QxFramework::QxFAppInfo::GetAppVersion());
    const std::string afid = Infrastructure::Analytics::AttributionSdk::Instance().GetAppsFlyerId();
    // Ruled out first, because two empty strings would let the next check pass without proving
    // anything.
    EXPECT_FALSE(afid.empty());
    EXPECT_EQ(Text(common.Get("afid")), afid);  // the attribution SDK's device id

    // Fails for want of a connection. The log is searched afterwards, so the messages of the
    // launch and of this failed request are both covered.
    EXPECT_NE(Call("gs:///game/user/basic_info").error, nullptr);
    for (const auto& entry : log.Entries())
        EXPECT_EQ(entry.message.find("device-secret-42"), std::string::npos) << entry.message;
}

TEST_F(LogicBootstrapTest, EventDataMapsGetTheCommonFieldsAndOtherDataStaysAsItIs) {
    Launch();
    auto setters = Gs::EventDataSetters();
    // One launch registers exactly one setter. It gets the event by reference and adds the fields
    // in place.
    ASSERT_EQ(setters.size(), 1u);
    // Set after the launch on purpose: the id is looked up when the setter runs, not when it is
    // registered.
    Gs::SetUserInfo(std::make_shared<GsUserInfo>());
    Gs::GetUserInfo()->Id = "u-5";

    Object event(Dictionary{{"type", "level_end"}});
    setters[0](event);
    // The event's own "type" stays in front and the five common fields follow it in this order.
    EXPECT_EQ(Keys(*event.As<Dictionary>()),
              (std::vector<std::string>{"type", "ab_case_id_list", "ua_media", "ua_campaign", "ua_adset",
                                        "qn_user_id"}));
    EXPECT_EQ(Text(event.As<Dictionary>()->Get("qn_user_id")), "u-5");
    // Text has no place for fields, so the setter has to pass over it without changing it or
    // failing.
    Object text("level_end");
    setters[0](text);
    EXPECT_EQ(Text(text), "level_end");
}

// The check-in's info holds Id "u-1" and Time 5 but no name or level. The first event builds new
// info from the basic info, "Ada" and 12, and takes Id and Time over; it differs from the held
// info, so it is written. After the second event the rebuilt info equals the held one, so the
// store is left alone.
TEST_F(LogicBootstrapTest, SecondNewUserWithUnchangedInfoWritesNothing) {
    users->basic = BasicInfo("u-1", 12);
    Launch();
    int writes = 0;
    boot->On(Logic::Storage::Storage::EventDataChanged,
             [&](const std::shared_ptr<Logic::Pb::IContext>&, const std::string&, const Object& data) {
                 // The store announces changes of other keys too, so only those at the user-info
                 // path are counted.
                 if (Text(Value::Get(data, "keyPath")) == LogicBootstrap::UserInfoKeyPath) ++writes;
             });

    // The game-server layer holds the check-in's user info, then tells.
    auto checkin = std::make_shared<GsUserInfo>();
    checkin->Id = "u-1";
    checkin->Time = 5;
    // Has to be held before the event goes out, as the update takes the check-in fields from the
    // held info.
    Gs::SetUserInfo(checkin);
    boot->Emit(boot->NewContext("gs"), Gs::EventNewUser, {});
    ASSERT_TRUE(RunUntil([&] { return writes == 1; }));
    auto held = Gs::GetUserInfo();
    EXPECT_EQ(held->Id, "u-1");
    EXPECT_EQ(held->Time, 5);
    EXPECT_EQ(held->Name, "Ada");
    EXPECT_EQ(held->MainLevel, 12);
    const std::string stored = Value::ToJson(Call("storage:///get/gs.userinfo").value);
    // The JSON uses names of its own: Id is stored as "user_id" and MainLevel as "mainLevel".
    EXPECT_NE(stored.find("\"user_id\":\"u-1\""), std::string::npos) << stored;
    EXPECT_NE(stored.find("\"mainLevel\":12"), std::string::npos) << stored;

    boot->Emit(boot->NewContext("gs"), Gs::EventNewUser, {});
    // Waits for the store with a read and then runs a few frames, so that an unwanted write would
    // have had time to be counted.
    Call("storage:///get/gs.userinfo");
    engine.RunFrames(3);
    EXPECT_EQ(writes, 1);
    // Compares pointers: the held object has to be the same one, not an equal replacement.
    EXPECT_EQ(Gs::GetUserInfo(), held);
}

// One response and whether it should be adopted. Without data the user and team fields are not
// used, and without a team teamComplete is not.
struct PublishCase {
    const char* name;
    bool withData;
    const char* userId;
    bool withTeam;
    bool teamComplete;
    bool adopted;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's bytes.
void PrintTo(const PublishCase& c, std::ostream* os) {
    *os << c.name;
}

class UserInfoPublication : public LogicBootstrapTest, public ::testing::WithParamInterface<PublishCase> {};

TEST_P(UserInfoPublication, OnlyCompleteInfoOfAKnownUserIsAdopted) {
    const PublishCase& c = GetParam();
    Launch();
    ASSERT_EQ(users->subscribers.size(), 1u);

    Teams::Response<Teams::IMyUserBasicInfo> response;
    if (c.withData) {
        MyUserBasicInfo::Values user;
        user.UserID = c.userId;
        user.MainLevel = 30;
        if (c.withTeam) {
            MyTeamBasicInfo::Values team;
            team.IsDataComplete = c.teamComplete;
            user.Team = std::make_shared<MyTeamBasicInfo>(team);
        }
        response.Data = std::make_shared<MyUserBasicInfo>(user);
    }
    users->Publish(response);
    // Publishing only posts the update routine, so frames have to run before its result can be
    // seen.
    engine.RunFrames(2);
    const std::string stored = Value::ToJson(Call("storage:///get/gs.userinfo").value);
    if (c.adopted) {
        ASSERT_NE(Gs::GetUserInfo(), nullptr);
        EXPECT_EQ(Gs::GetUserInfo()->MainLevel, 30);
        EXPECT_NE(stored.find("\"mainLevel\":30"), std::string::npos) << stored;
    } else {
        // Nothing was held before the publication, so null here and "null" in the store show that
        // a rejected response left no trace in either place.
        EXPECT_EQ(Gs::GetUserInfo(), nullptr);
        EXPECT_EQ(stored, "null");
    }
}

// The first case meets every condition: data, a user id, a team and complete team data. Each of
// the others fails one of them, so a failing case points to its check. The names become part of
// the test names and have to be unique.
INSTANTIATE_TEST_SUITE_P(Responses, UserInfoPublication,
                         ::testing::Values(PublishCase{"complete", true, "u-1", true, true, true},
                                           PublishCase{"no_data", false, "", false, false, false},
                                           PublishCase{"empty_user_id", true, "", true, true, false},
                                           PublishCase{"no_team", true, "u-1", false, false, false},
                                           PublishCase{"team_incomplete", true, "u-1", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Does without the fixture, as the mapping needs neither a boot nor a launch.
TEST(LogicBootstrapUserInfo, CreateGsUserInfoMapsFieldByField) {
    MyTeamBasicInfo::Values team{.ClanID = "c-1",
                                 .ClanName = "Owls",
                                 .ClanRegion = "EU",
                                 .Job = 2,
                                 .Icon = "owl.png",
                                 .OnlineNum = 4,
                                 .IsDataComplete = true};
    MyUserBasicInfo::Values user{.UserID = "u-1",
                                 .Name = "Ada",
                                 .MainLevel = 33,
                                 .Team = std::make_shared<MyTeamBasicInfo>(team),
                                 .TeamUnlocked = true,
                                 .LeaderBoardUnlocked = false,
                                 .TeamRequireLevel = 20,
                                 .LeaderBoardRequireLevel = 25};
    auto info = LogicBootstrap::CreateGsUserInfo(MyUserBasicInfo(user));
    EXPECT_EQ(info->Name, "Ada");
    EXPECT_EQ(info->ClanId, "c-1");
    EXPECT_EQ(info->ClanName, "Owls");
    EXPECT_EQ(info->ClanRegion, "EU");
    EXPECT_EQ(info->Job, 2);
    EXPECT_EQ(info->Icon, "owl.png");
    EXPECT_EQ(info->OnlineNum, 4);
    // The fields change names here: TeamUnlocked becomes EnabledChat and LeaderBoardUnlocked
    // becomes EnabledRank, with the required levels to match. Unequal inputs, true and false, 20
    // and 25, would reveal a swapped pair.
    EXPECT_TRUE(info->EnabledChat);
    EXPECT_FALSE(info->EnabledRank);
    EXPECT_EQ(info->MainLevel, 33);
    EXPECT_EQ(info->ChatRequireLevel, 20);
    EXPECT_EQ(info->RankRequireLevel, 25);
    EXPECT_EQ(info->Id, "");  // the check-in's, not the team library's

    // Without a team the clan fields keep their empty defaults, while the user's own fields are
    // still filled in.
    user.Team = nullptr;
    auto teamless = LogicBootstrap::CreateGsUserInfo(MyUserBasicInfo(user));
    EXPECT_EQ(teamless->ClanId, "");
    EXPECT_EQ(teamless->MainLevel, 33);
}

// In mask, 2 is the log collector's bit and 4 that of the case named "af_only"; 6 is both
// together.
struct SinkCase {
    const char* name;
    int mask;
    const char* eventName;
    bool withContext;
    bool written;
};

void PrintTo(const SinkCase& c, std::ostream* os) {
    *os << c.name;
}

class LogicServerLogCase : public LogicBootstrapTest, public ::testing::WithParamInterface<SinkCase> {};

TEST_P(LogicServerLogCase, WritesOnlyPurchaseEventsForTheLogCollectorIntoItsContext) {
    const SinkCase& c = GetParam();
    Launch();
    if (c.withContext) {
        // The context is static state. The fixture's Forget clears it, so "no_context" gives the
        // same result whichever cases ran before it.
        LogicBootstrap::LogicServerLog::Context(boot->NewContext("shop"));
        EXPECT_EQ(LogicBootstrap::LogicServerLog::Context()->Name(), "es");
    }
    // Goes through ServerLog, not straight to the sink, so a written line also shows that the
    // launch has registered the sink.
    Infrastructure::ServerLogs::ServerLog::Log(c.mask, c.eventName, Dictionary{{"product", "coins_1"}});

    std::vector<std::string> lines;
    for (const auto& entry : log.Entries())
        if (entry.message.find("[act:") != std::string::npos) lines.push_back(entry.message);
    if (!c.written) {
        EXPECT_TRUE(lines.empty());
        return;
    }
    ASSERT_EQ(lines.size(), 1u);
    // For "iap_purchase" the line has "[act:iap_purchase]" and then the JSON, with the event's own
    // "product" ahead of the common fields.
    EXPECT_NE(lines[0].find(std::string("[act:") + c.eventName +
                            "] {\"product\":\"coins_1\",\"ab_case_id_list\":[]"),
              std::string::npos)
        << lines[0];
    // The user id closes the object and is empty, because no user info is held in this test.
    EXPECT_NE(lines[0].find("\"qn_user_id\":\"\"}"), std::string::npos) << lines[0];
}

// The mask has to equal 2, not merely contain it: 6 includes the collector's bit and is still not
// written. The remaining cases each fail on the event name, the platform or the missing context.
INSTANTIATE_TEST_SUITE_P(Events, LogicServerLogCase,
                         ::testing::Values(SinkCase{"purchase", 2, "iap_purchase", true, true},
                                           SinkCase{"other_event", 2, "level_end", true, false},
                                           SinkCase{"es_and_af", 6, "iap_purchase", true, false},
                                           SinkCase{"af_only", 4, "iap_purchase", true, false},
                                           SinkCase{"no_context", 2, "iap_purchase", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LogicBootstrapTest, LaunchModuleSucceedsOnceTheBootstrapRoutineHasEnded) {
    Corvane::Launch::LogicBootstrapLaunchModule module;
    EXPECT_EQ(module.Uid(), "LogicBootstrap");
    EXPECT_TRUE(module.RunOnMainThread());
    EXPECT_EQ(module.State(), Basic::Launch::LaunchState::Waiting);

    int finished = 0;
    // Starts the module's routine directly, without the fixture's Launch, so that the state can be
    // seen both before and after the bootstrap routine ends.
    RuvelCoroutine::StartCoroutine(
        module.DoLaunchCoroutine([&](Basic::Launch::ILaunchModule& m, Basic::Launch::LaunchDuration) {
            ++finished;
            EXPECT_EQ(m.State(), Basic::Launch::LaunchState::Success);
        }));
    // Launch was not used, so the flag is set by hand; otherwise TearDown would release the boot
    // without waiting for the store's jobs.
    launched = true;
    EXPECT_EQ(finished, 0);  // the bootstrap routine waits a frame
    EXPECT_EQ(module.State(), Basic::Launch::LaunchState::Ongoing);
    ASSERT_TRUE(RunUntil([&] { return finished > 0; }));
    EXPECT_EQ(finished, 1);
    // The bootstrap routine sets the tags, so they can be relied on only after the module has
    // finished.
    EXPECT_EQ(boot->GetTag("v"), QxFramework::QxFAppInfo::GetAppVersion());
    EXPECT_EQ(boot->GetTag("uuid"), QxFramework::QxFAppInfo::GetUUid());
    // A second subscription would handle each published response twice.
    EXPECT_EQ(users->subscribers.size(), 1u);

    std::vector<std::string> steps;
    for (const auto& entry : log.Entries())
        if (entry.message.find("[LogicBootstrap]") != std::string::npos) steps.push_back(entry.message);
    // The count also catches a step logged twice. The last entry is matched by its ending alone,
    // so text in front of it may vary.
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0], "[Logic] [LogicBootstrap] Start");
    EXPECT_EQ(steps[1], "[Logic] [LogicBootstrap] Done");
    EXPECT_TRUE(steps[3].ends_with("[Logic] [LogicBootstrap] OnBootstrap Done")) << steps[3];
}

}  // namespace
