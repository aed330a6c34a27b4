// A client activity in the whole game, from an empty data folder: a test register row and view
// asset open through the activity launcher, the won level reaches the activity, its record is
// written under its key, a relaunch of the feature modules leaves the old system deaf, and a
// second process opens the activity on the saved record.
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
#include "modules/app/launch/zur_launch_module.h"
#include "modules/host/tile_service.h"
#include "testing/child_process.h"
#include "testing/log/log_recorder.h"

namespace {

namespace fs = std::filesystem;
using Corvane::Activities::ActivityZurHelper;
using Corvane::Activities::ZurActivityLauncher;
using Corvane::Activities::ZurActivityRegister;
using Corvane::Activities::ZurActivityRow;

constexpr const char* kResumeData = "CORVANE_CLIENT_ACTIVITY_DATA";
constexpr const char* kAddress = "Packages/zur.activity.test/Assets/Prefab/TestActivity.prefab";
constexpr std::int32_t kId = 95;  // a packaged activity row that no client activity takes

// Counts a won level as one item of its record.
class ItemSystem final : public ActivityCore::Core::Interface::ISystemBase,
                         public Corvane::Activities::ILevelTrigger {
public:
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

class ItemLogicScript final : public ActivityCore::Core::LogicScript<ActivityCore::Record, ItemSystem> {};

std::shared_ptr<ItemSystem> System() {
    return std::dynamic_pointer_cast<ItemSystem>(ActivityZurHelper::GetSystemBase(kId));
}

class HeadlessClientActivityRoad : public ::testing::Test {
protected:
    void SetUp() override {
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&lines_));
        engine::view::ComponentRegistry::Register<ItemLogicScript>("ItemLogicScript", {});
        ZurActivityRegister::AddRow(kId, ZurActivityRow::Of<ItemLogicScript>("ItemLogicScript", kAddress));
        road_.afterGameStart = [this] {
            const fs::path folder = fs::path(CORVANE_E2E_ARTIFACTS) / "client_activity" / "catalog";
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
    void TearDown() override { ZurActivityRegister::ResetRowsForTests(); }
    int Fatal(const std::string& containing) const {
        return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const auto& line) {
            return line.fatal && line.msg.find(containing) != std::string::npos;
        }));
    }
    static std::optional<std::string> Saved() {
        return ZurTile::TileService::Instance()->DurnelApi().LoadBytes("ZurKey_ActivityUserData_95");
    }

    std::vector<corvane::testing::LoggedLine> lines_;
    engine::catalog::Handle<engine::catalog::LocatorPtr> catalogHandle_;
    engine::Engine engine_;
    e2e::GameRoad road_{engine_};
};

TEST_F(HeadlessClientActivityRoad, TheActivityOpensHearsTheWonLevelAndKeepsItsRecord) {
    const fs::path data = fs::path(CORVANE_E2E_ARTIFACTS) / "client_activity" / "data";
    std::error_code ec;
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
    saved.ParseFrom(*bytes);
    EXPECT_EQ(saved.TotalItemCount(), 1);

    // A relaunch of the feature modules opens a new system; the old one hears nothing more.
    bool relaunched = false;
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
    EXPECT_NE(renewed, system);
    EXPECT_EQ(renewed->Items(), 1) << "the new open read the saved record";
    Basic::EventBus::EventBus::Trigger("LevelFinish");
    EXPECT_EQ(system->passes, 1);
    EXPECT_EQ(renewed->passes, 1);
    road_.RunFrames(2);
    road_.Quit();

    ::setenv(kResumeData, data.c_str(), 1);
    std::string out;
    bool passed = false;
    {
        corvane::testing::ChildProcess child(
            "/proc/self/exe", {"--gtest_filter=HeadlessClientActivityRoad.TheRecordSurvivesTheRestart"});
        for (std::string line; child.ReadLine(line);) {
            out += line + "\n";
            passed = passed || line.rfind("[  PASSED  ] 1 test", 0) == 0;
        }
    }
    ::unsetenv(kResumeData);
    EXPECT_TRUE(passed) << out;
}

TEST_F(HeadlessClientActivityRoad, TheRecordSurvivesTheRestart) {
    const char* data = std::getenv(kResumeData);
    if (!data || !*data) GTEST_SKIP() << "the second process of the road above";
    engine::AppPaths::SetDataPath(data);
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
    auto system = System();
    ASSERT_TRUE(system);
    EXPECT_EQ(system->Items(), 2);
    road_.Quit();
}

}  // namespace
