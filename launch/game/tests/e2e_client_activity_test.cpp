// A client activity in the whole game, from an empty data folder: a test register row and view
// asset open through the activity launcher, the won level reaches the activity, its record is
// written under its key, a relaunch of the feature modules leaves the old system deaf, and a
// second process opens the activity on the saved record; a server copy ahead of the device is
// merged and both the client activity and the rule systems read it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "activities/activity_zur_helper.h"
#include "activities/client/activity_core.h"
#include "activities/client/record.h"
#include "activities/core/persist_helper.h"
#include "activities/zur_activity_launcher.h"
#include "core/event_bus/event_bus.h"
#include "core/log/log_manager.h"
#include "core/logic/pb/boot.h"
#include "engine/app_paths.h"
#include "engine/content/content_catalogs.h"
#include "engine/engine.h"
#include "engine/testing/content_server.h"
#include "engine/ui/view/component_registry.h"
#include "launch/game/tests/e2e_road.h"
#include "launch/game/user_data_outside_durnel.h"
#include "launch/routes/logic_bootstrap.h"
#include "launch/scene/sync_loading_page.h"
#include "modules/app/launch/zur_launch_module.h"
#include "modules/host/tile_service.h"
#include "net/gs/testing/gs_local_server.h"
#include "remote_config/account/acc_sys.h"
#include "state/rules/rules_activities.h"
#include "state/store/root_attr_json_helper.h"
#include "testing/child_process.h"
#include "testing/log/log_recorder.h"

namespace {

namespace fs = std::filesystem;
using Corvane::Activities::ActivityZurHelper;
using Corvane::Activities::ZurActivityLauncher;
using Corvane::Activities::ZurActivityRegister;
using Corvane::Activities::ZurActivityRow;

// The first process puts its data folder in this environment variable for the second one. When it
// is unset or empty, the restart test skips itself.
constexpr const char* kResumeData = "CORVANE_CLIENT_ACTIVITY_DATA";
constexpr const char* kAddress = "Packages/zur.activity.test/Assets/Prefab/TestActivity.prefab";
constexpr std::int32_t kId = 95;  // a packaged activity row that no client activity takes

// Counts a won level as one item of its record.
class ItemSystem final : public ActivityCore::Core::Interface::ISystemBase,
                         public Corvane::Activities::ILevelTrigger {
public:
    // The record is owned elsewhere and only pointed to here. It has to be an
    // ActivityCore::Record, because the cast gives null for another type and both
    // UpdateByLevelPass and Items use the pointer unchecked. Initialize must therefore run before
    // either of them.
    void Initialize(ActivityCore::Core::Interface::IConfig& config,
                    ActivityCore::IZurSerializable& record) override {
        id_ = config.ActivityId();
        record_ = dynamic_cast<ActivityCore::Record*>(&record);
    }
    std::int32_t GetActivityId() const override { return id_; }
    void AddUpdateCallback(const UpdateCallback&) override {}
    void RemoveUpdateCallback(const UpdateCallback&) override {}
    const ActivityCore::Raw::ActivityBasicRawMeta* GetActivityBasicRawMeta() const override {
        return nullptr;
    }
    void UpdateByLevelBegin() override {}
    // Two counts move together here: passes belongs to this object and starts at 0 with each new
    // system, while the record's item count carries on from what was saved. Comparing the two
    // tells a fresh system on an old record from a system that lived through both wins.
    void UpdateByLevelPass() override {
        ++passes;
        record_->ChangeItemCount(1);
    }
    void UpdateByLevelFail() override {}

    std::int32_t Items() const { return record_->TotalItemCount(); }
    int passes = 0;

private:
    std::int32_t id_ = 0;
    ActivityCore::Record* record_ = nullptr;
};

// Ties the record type to the system that works on it. The view asset names this component by the
// string it is registered under in SetUp, so the two spellings must agree.
class ItemLogicScript final : public ActivityCore::Core::LogicScript<ActivityCore::Record, ItemSystem> {};

// Gives null when no system is found under the id or when it is of another type. The shared
// pointer keeps a replaced system alive, so a test can still read its counters after a relaunch.
std::shared_ptr<ItemSystem> System() {
    return std::dynamic_pointer_cast<ItemSystem>(ActivityZurHelper::GetSystemBase(kId));
}

class HeadlessClientActivityRoad : public ::testing::Test {
protected:
    // The component type and the activity row are registered here, before a test starts the game,
    // so the launcher can find the row and the view can create its component.
    void SetUp() override {
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&lines_));
        engine::view::ComponentRegistry::Register<ItemLogicScript>("ItemLogicScript", {});
        ZurActivityRegister::AddRow(kId, ZurActivityRow::Of<ItemLogicScript>("ItemLogicScript", kAddress));
        // SetUp only stores this function; the catalog is written and its load begun when the road
        // calls it. It captures the fixture, which must outlive the road's use of it.
        road_.afterGameStart = [this] {
            const fs::path folder = fs::path(CORVANE_E2E_ARTIFACTS) / "client_activity" / "catalog";
            // The catalog entry has the same address as the row added above, which is how the row
            // leads to this view. The script, config and user data components sit together on the
            // root object.
            const auto catalog = corvane::testing::ContentServer::WriteLocalCatalog(
                folder, "client_activity",
                {{kAddress, engine::catalog::AssetType::View,
                  R"({"format": 1, "root": {"name": "TestActivity", "components": [{"type": "ItemLogicScript"},
                     {"type": "ActivityConfig"}, {"type": "ActivityUserData"}]}})",
                  ""}});
            catalogHandle_ =
                engine::catalog::ContentCatalogs::LoadContentCatalogAsync(catalog.string(), false);
        };
    }
    // The rows are shared by the whole process, so a row left behind would reach the next test.
    void TearDown() override { ZurActivityRegister::ResetRowsForTests(); }
    // Counts lines that are both flagged fatal and contain the text; the same text in an ordinary
    // line does not count.
    int Fatal(const std::string& containing) const {
        return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const auto& line) {
            return line.fatal && line.msg.find(containing) != std::string::npos;
        }));
    }
    // The number at the end of the key is kId written out, so a change of kId must be made here
    // and in the server copy of the merge test too.
    static std::optional<std::string> Saved() {
        return ZurTile::TileService::Instance()->DurnelApi().LoadBytes("ZurKey_ActivityUserData_95");
    }

    // The logger added in SetUp writes into this vector through a pointer. Being declared first,
    // it is destroyed after the engine and the road, which may still log while they shut down.
    std::vector<corvane::testing::LoggedLine> lines_;
    engine::catalog::Handle<engine::catalog::LocatorPtr> catalogHandle_;
    engine::Engine engine_;
    // Holds a reference to engine_, so it must stay declared after it: built later, destroyed
    // earlier.
    e2e::GameRoad road_{engine_};
};

TEST_F(HeadlessClientActivityRoad, TheActivityOpensHearsTheWonLevelAndKeepsItsRecord) {
    const fs::path data = fs::path(CORVANE_E2E_ARTIFACTS) / "client_activity" / "data";
    std::error_code ec;
    // The exact counts below hold only from an empty folder, since a record left by an earlier run
    // would add its own items.
    fs::remove_all(data, ec);
    fs::create_directories(data);
    engine::AppPaths::SetDataPath(data);
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
    EXPECT_EQ(Fatal("Launch ZurActivityRaceStats Failed"), 0);
    for (const auto& line : lines_)
        EXPECT_FALSE(line.fatal && line.module == "Launch" && line.level == "P0")
            << "a launch fault: " << line.msg;
    EXPECT_EQ(Fatal("Activity is not Valid"), 0);
    auto system = System();
    ASSERT_TRUE(system) << "the test activity opened from its view asset";

    ASSERT_NO_FATAL_FAILURE(road_.TapPlayAndEnterTheLevel());
    ASSERT_NO_FATAL_FAILURE(road_.PlayToTheEnd());
    ASSERT_NO_FATAL_FAILURE(road_.WaitForThePassPopup());
    road_.RunFrames(2);
    EXPECT_EQ(system->passes, 1);
    const auto bytes = Saved();
    ASSERT_TRUE(bytes) << "written under the activity's key";
    ActivityCore::Record saved;
    // Parsing into a fresh record checks the stored bytes themselves, not the state the running
    // system still has in memory.
    saved.ParseFrom(*bytes);
    EXPECT_EQ(saved.TotalItemCount(), 1);

    // A relaunch of the feature modules opens a new system; the old one hears nothing more.
    bool relaunched = false;
    // The coroutine reaches its captures through this lambda object, so the lambda is kept in a
    // named local that outlives the run. A temporary would be gone when the coroutine resumes
    // after the relaunch.
    auto relaunch = [&]() -> engine::Routine {
        co_yield Zur::ZurLaunchModule::ReLaunchZur();
        relaunched = true;
    };
    auto boot = Logic::Pb::IBoot::GetInstance();
    ASSERT_TRUE(boot);
    boot->Post(relaunch());
    ASSERT_TRUE(road_.RunUntil([&] { return relaunched; }, 10));
    auto renewed = System();
    ASSERT_TRUE(renewed);
    // The old system is still held by its shared pointer, so its address cannot have been reused
    // and a different pointer means a different object.
    EXPECT_NE(renewed, system);
    EXPECT_EQ(renewed->Items(), 1) << "the new open read the saved record";
    // The event is raised directly, without playing a level. Only the renewed system counts it,
    // which takes the record from 1 to 2, the number the second process expects.
    Basic::EventBus::EventBus::Trigger("LevelFinish");
    EXPECT_EQ(system->passes, 1);
    EXPECT_EQ(renewed->passes, 1);
    // Gives the second item frames to be saved before the game quits.
    road_.RunFrames(2);
    road_.Quit();

    ::setenv(kResumeData, data.c_str(), 1);
    std::string out;
    bool passed = false;
    {
        // Runs this same test binary again with one test selected. The child inherits the
        // environment variable but none of this process's statics, so whatever it knows of the
        // record comes from the folder.
        corvane::testing::ChildProcess child(
            "/proc/self/exe", {"--gtest_filter=HeadlessClientActivityRoad.TheRecordSurvivesTheRestart"});
        for (std::string line; child.ReadLine(line);) {
            out += line + "\n";
            // A skipped test is not counted as passed by the test framework, so a child that never
            // saw the folder fails this check instead of slipping through.
            passed = passed || line.rfind("[  PASSED  ] 1 test", 0) == 0;
        }
    }
    ::unsetenv(kResumeData);
    EXPECT_TRUE(passed) << out;
}

TEST_F(HeadlessClientActivityRoad, TheRecordSurvivesTheRestart) {
    const char* data = std::getenv(kResumeData);
    if (!data || !*data) GTEST_SKIP() << "the second process of the road above";
    // The folder is used as it was left, without clearing it.
    engine::AppPaths::SetDataPath(data);
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
    auto system = System();
    ASSERT_TRUE(system);
    // One item from the level that was played and one from the event raised after the relaunch.
    EXPECT_EQ(system->Items(), 2);
    road_.Quit();
}

// The game server holds a copy of the player ahead of the device (another device played on):
// the client activity's record and a rule system's record travel inside it. The packaged
// tables ship the sync off; the server's configuration turns it on, as the launch does then.
TEST_F(HeadlessClientActivityRoad, AServerCopyAheadIsMergedIntoTheClientActivityAndTheRuleSystems) {
    using Corvane::ServerData::Requests::ActivityRelated::ActivityType;
    using Corvane::ServerData::Requests::ActivityRelated::Helper::PersistHelper;
    Logic::Gs::testing::GsLocalServer server(0);
    ::setenv(Corvane::Launch::LogicBootstrap::GameServerUrlVariable, server.Url().c_str(), 1);
    ::setenv(Corvane::Launch::LogicBootstrap::GameServerMagicVariable, "0", 1);
    // Clears the variables on every way out, including the early return of a failed ASSERT, so
    // later tests do not start against this server.
    struct Unset {
        ~Unset() {
            ::unsetenv(Corvane::Launch::LogicBootstrap::GameServerUrlVariable);
            ::unsetenv(Corvane::Launch::LogicBootstrap::GameServerMagicVariable);
        }
    } unset;
    const fs::path data = fs::path(CORVANE_E2E_ARTIFACTS) / "client_activity" / "merge_data";
    fs::remove_all(data);
    fs::create_directories(data);
    engine::AppPaths::SetDataPath(data);
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
    // The copy has to be stored under the id the server gave this player, which is known only
    // after the check-in.
    ASSERT_TRUE(road_.RunUntil([&] { return server.Checkin().UsersMade() == 1; }, 10))
        << "the game never checked in";
    const std::string user = server.Checkin().Checkins().back().answeredId;

    ActivityCore::Record elsewhere;
    // Four is chosen to tell the outcomes apart: the device will hold 1, so a kept local record
    // would show 1 and a sum of both would show 5.
    elsewhere.ChangeItemCount(4);
    Corvane::ServerData::UploadRootAttr copy;
    copy.Root.mutable_level()->set_current_level(10);
    (*copy.Root.mutable_kvpairs()->mutable_bytes())["ZurKey_ActivityUserData_95"] = elsewhere.GetBytes();
    auto& cup = (*copy.Root.mutable_activity()
                      ->mutable_activity_records())[static_cast<std::int32_t>(ActivityType::GoldenCup)];
    auto* played = cup.mutable_default_activity();
    // The result is not needed: asking for the mutable message is enough to mark it as present,
    // even while it is empty.
    played->mutable_golden_cup();
    auto* finished = played->add_finishedinfos();
    finished->set_biweeklyloopcycle(3);
    finished->set_loopid(7);
    finished->set_datetimestring("2026/01/01-00-00-00");
    Corvane::ServerData::RootAttrJsonHelper::GetCompoundedRootAttr(copy);
    // The copy is in place before the account system is started below, so the wait for a server
    // copy can succeed.
    server.Events().SetProgress(user, Corvane::ServerData::RootAttrJsonHelper::ToJson(copy));

    auto& accounts = ::AccSys::AccSys::Instance();
    accounts.Init(std::make_shared<Corvane::Launch::UserDataOutsideDurnel>(), true, 0, false);
    ASSERT_TRUE(road_.RunUntil([&] { return accounts.HasServerCopy(); }, 10)) << "no server copy came";
    ASSERT_TRUE(accounts.NeedSync());

    // This device wins its level 1 meanwhile: the local record counts it, then the merge wins.
    auto before = System();
    ASSERT_TRUE(before);
    ASSERT_NO_FATAL_FAILURE(road_.TapPlayAndEnterTheLevel());
    ASSERT_NO_FATAL_FAILURE(road_.PlayToTheEnd());
    ASSERT_NO_FATAL_FAILURE(road_.WaitForThePassPopup());
    road_.RunFrames(2);
    // Still 1 and not 4: the server copy has arrived, but it is not merged until the player goes
    // home.
    EXPECT_EQ(before->Items(), 1);
    road_.ClickOn(road_.PassHomeButton());
    // Waiting for the page to open comes first, because a wait for it to be closed would succeed
    // at once, before the merge had begun.
    ASSERT_TRUE(road_.RunUntil([] { return Corvane::Account::SyncLoadingPage::IsOpen(); }, 30))
        << "the home flow never took the server copy";
    ASSERT_TRUE(road_.RunUntil([] { return !Corvane::Account::SyncLoadingPage::IsOpen(); }, 30));
    ASSERT_TRUE(road_.RunUntil([&] { return road_.Home() && road_.Home()->Started(); }, 15));
    road_.RunFrames(2);

    EXPECT_FALSE(accounts.NeedSync());
    // Compares only the start of the caption, so text after the level number is allowed.
    EXPECT_EQ(road_.PlayButtonText().rfind("Level 10", 0), 0u) << road_.PlayButtonText();
    auto after = System();
    ASSERT_TRUE(after) << "the activity opened again on the merged tree";
    EXPECT_NE(after, before);
    EXPECT_EQ(after->Items(), 4) << "the server's record, not this device's";
    ActivityCore::Record kept;
    // Read from storage and not from the new system, since a late save by the old activity would
    // show up only here, as 1.
    kept.ParseFrom(Saved().value_or(""));
    EXPECT_EQ(kept.TotalItemCount(), 4) << "the old activity wrote nothing over the merged record";
    const auto* record = PersistHelper::Find(ActivityType::GoldenCup);
    ASSERT_NE(record, nullptr);
    // Must stop the test on failure, because the next line reads entry 0.
    ASSERT_EQ(record->default_activity().finishedinfos_size(), 1);
    EXPECT_EQ(record->default_activity().finishedinfos(0).loopid(), 7);
    road_.Quit();
}

}  // namespace
