// The batch-run scene: the progress labels, the launcher's need for its tables, and a batch over a
// packaged level played after the scene's own launch, one run a frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "core/platform/file_utils.h"
#include "core/platform/qx_preferences.h"
#include "devtools/bot/batch_scene/level_bot_batch_run_launcher.h"
#include "devtools/bot/batch_scene/level_bot_batch_run_scene.h"
#include "devtools/bot/level_bot_config.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/screen.h"
#include "launch/framework/manager/launch_manager.h"
#include "remote_config/brindex/qx_db_util.h"
#include "testing/files.h"
#include "testing/log/log_recorder.h"
#include "testing/temp_dir.h"

namespace {

using namespace Corvane::LevelBot;
using Infrastructure::Brindex::ArchCode::Brindex::QxDBUtil;
namespace fs = std::filesystem;

// `name` becomes the suffix of the generated test name, so it must be unique and made of letters
// and digits. The two counts are the label's input and `shown` is the exact text expected for
// them.
struct ProgressCase {
    const char* name;
    std::int32_t left;
    std::int32_t total;
    const char* shown;
};

class BatchProgressText : public ::testing::TestWithParam<ProgressCase> {};

// No scene is loaded here, so the view's two texts are attached by hand before UpdateUi writes to
// them.
TEST_P(BatchProgressText, ShowsTheShareLeft) {
    engine::Engine engine;
    auto* view = engine::GameObject::Create("Info")->AddComponent<LevelBotBatchRunInfoView>();
    auto* progress = engine::GameObject::Create("Progress")->AddComponent<engine::ui::Text>();
    auto* info = engine::GameObject::Create("Level")->AddComponent<engine::ui::Text>();
    view->progressText = progress;
    view->curLevelInfoText = info;
    view->Init(GetParam().total);
    AutoRunBotLevelInfo entry;
    entry.TemplateId = "T7";
    entry.TileTypeCount = 6;
    entry.RandomSeed = 12;
    view->UpdateUi(GetParam().left, entry);
    EXPECT_EQ(progress->GetText(), GetParam().shown);
    // The match is exact, including the spaces beside the line breaks, so a change to the label's
    // format has to change this string too.
    EXPECT_EQ(info->GetText(), "TemplateId: T7\n TileTypeCount: 6 \n RandomeSeed: 12");
}

// Three of seven is 42.86 percent, so that case pins rounding to the nearest whole number. A total
// of zero has no share and is expected as a bare 0 without the percent sign.
INSTANTIATE_TEST_SUITE_P(Shares, BatchProgressText,
                         ::testing::Values(ProgressCase{"NoEntries", 0, 0, "0"},
                                           ProgressCase{"ThreeOfSeven", 3, 7, "43%"},
                                           ProgressCase{"AllLeft", 4, 4, "100%"}),
                         [](const auto& info) { return std::string(info.param.name); });

// In a working folder and a data folder of its own, as a new process would start.
class BatchSceneTest : public ::testing::Test {
protected:
    BatchSceneTest() {
        engine::ui::Screen::SetSize(800, 1200);
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        Basic::Launch::LaunchManager::ResetAllDoneForTests();
        Basic::Log::LogManager::Instance().ClearLogger();
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged_));
        engine::AppPaths::SetDataPath(dir_.Path() / "data");
        QxFramework::FileUtils::ResetForTests();
        QxFramework::QxPreferences::SetPlatformApiForTests(nullptr);
        QxDBUtil::ResetForTests();
        // The old folder is noted before the change so the destructor can return to it. The new
        // one has to exist first, because current_path throws for a missing folder. The batch
        // resolves its output folder from here, which keeps its files inside the temporary
        // directory.
        before_ = fs::current_path();
        fs::create_directories(dir_.Path() / "work");
        fs::current_path(dir_.Path() / "work");
    }
    // The body runs before the members are destroyed. The process is therefore out of the
    // temporary folder before `dir_` goes, and the recorder is dropped while the `logged_` vector
    // it points to still exists. A batch switches the bot mode on in Prepare, so it is switched
    // off here for the next test.
    ~BatchSceneTest() override {
        fs::current_path(before_);
        LevelBotConfig::SetIsInLevelBotMode(false);
        Basic::Launch::LaunchManager::ResetAllDoneForTests();
        QxDBUtil::ResetForTests();
        QxFramework::FileUtils::ResetForTests();
        Basic::Log::LogManager::Instance().ClearLogger();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }

    int Fatals(const std::string& part) const {
        int n = 0;
        for (const auto& line : logged_)
            if (line.fatal && line.msg.find(part) != std::string::npos) ++n;
        return n;
    }

    corvane::testing::TempDir dir_{"batch-scene-test"};
    std::vector<corvane::testing::LoggedLine> logged_;
    fs::path before_;
};

TEST_F(BatchSceneTest, ABatchRunsAfterTheScenesOwnLaunchOneRunAFrame) {
    const fs::path job = dir_.Path() / "autobot.csv";
    // Three heading lines come before the data, matching the 3 that GetAutoRunLevelInfos passes to
    // the CSV reader. Each range of the T1 row holds one value, so it expands to a single entry,
    // and PlayTimes 2 makes that two runs.
    corvane::testing::WriteFile(job,
                                "TemplateId,TileTypeRange,RandomSeedRange,TowerLuckyRange,"
                                "TileTypeCountBRange,PlayTimes,ExpandOneInBag\n"
                                "string,string,string,string,string,int,string\n-,-,-,-,-,-,-\n"
                                "T1,6-6,1-1,100-100,6-6,2,0-0\n");
    engine::Engine engine;
    std::vector<std::int64_t> runFrames;
    LevelBotBatchRunManagerBehaviour* manager = nullptr;
    int finished = 0;
    RegisterLevelBotBatchRunScene(engine.Scenes(), job, [&](LevelBotBatchRunManagerBehaviour& m) {
        manager = &m;
        m.onProgress = [&](const LevelBotBatchRunManager::Progress&, const AutoRunBotLevelInfo&) {
            runFrames.push_back(engine::Time::FrameCount());
        };
        m.onFinished = [&](bool ran) {
            EXPECT_TRUE(ran);
            ++finished;
        };
    });
    engine.Scenes().LoadScene(LevelBotBatchRunSceneName);
    // At 0.02 seconds a tick this allows 60 simulated seconds. The limit lets a launch that never
    // ends fail the assertion below instead of hanging the test.
    for (int i = 0; i < 3000 && finished == 0; ++i) engine.Tick(0.02);
    ASSERT_EQ(finished, 1);
    EXPECT_TRUE(Basic::Launch::LaunchManager::AllDone());
    ASSERT_EQ(runFrames.size(), 2u);
    // Two runs inside one frame would record equal frame counts, which the strict comparison
    // rejects.
    EXPECT_LT(runFrames[0], runFrames[1]) << "one run a frame";
    EXPECT_EQ(manager->Manager().GetProgress().Wins, 2);
    // The label shows the share of entries left, not of runs. The only entry stays queued after
    // its first run and leaves after the second, which brings the share to zero.
    EXPECT_EQ(manager->infoView->progressText->GetText(), "0%");
    // The database name is fixed at its first use in the process, so asking for it again gives the
    // name the copy was written under.
    EXPECT_TRUE(fs::exists(LevelBotBatchUtil::GetAutoBotOutputDir() / LevelBotBatchUtil::GetDbName()));
}

TEST_F(BatchSceneTest, WithoutItsTablesTheLaunchNeverEndsAndNothingRuns) {
    engine::Engine engine;
    auto* root = engine::GameObject::Create("Batch");
    root->AddComponent<LevelBotBatchRunLauncher>()->Logger(
        std::make_shared<corvane::testing::LogRecorder>(&logged_));
    auto* manager = root->AddComponent<LevelBotBatchRunManagerBehaviour>();
    int finished = 0;
    manager->onFinished = [&](bool) { ++finished; };
    for (int i = 0; i < 100; ++i) engine.Tick(0.02);
    EXPECT_EQ(Fatals("No ILaunchModulesProvider found"), 1);
    EXPECT_FALSE(Basic::Launch::LaunchManager::AllDone());
    EXPECT_EQ(finished, 0) << "the run manager keeps waiting";
}

}  // namespace
