// The level bot on the real play scene, on packaged level 1: the runner every play screen makes
// stays off and its hooks change nothing; switched on, it plays the level through the screen's
// tap entry to the end and writes its run.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/logic/storage/tables.h"
#include "core/platform/file_utils.h"
#include "core/platform/qx_preferences.h"
#include "devtools/bot/level_bot_config.h"
#include "devtools/bot/level_bot_runners.h"
#include "devtools/bot/user_action.h"
#include "devtools/bot/user_action_recorder.h"
#include "devtools/tests/user_action_rows.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/ui/screen.h"
#include "launch/scene/tests/play_scene_support.h"
#include "play/view/i_level_bot_runner.h"
#include "remote_config/brindex/qx_db_util.h"
#include "testing/temp_dir.h"

namespace {

using namespace playscene;
using Corvane::GamePlayer::View::ILevelBotRunner;
using Corvane::LevelBot::LevelBotConfig;
using Corvane::LevelBot::LevelBotRunnerWithView;
using Corvane::LevelBot::UserActionMeta;
using Infrastructure::Brindex::ArchCode::Brindex::QxDBUtil;
using SessionStatus = Corvane::Home::Level::PartStatus;

// The bot's database in a data folder of its own, set before the engine and the scene come.
struct BotDataFolder {
    corvane::testing::TempDir dir_{"play-bot-test"};
};

struct HeadlessEngine {
    explicit HeadlessEngine(const std::filesystem::path& data) {
        engine::ui::Screen::SetSize(800, 1200);
        engine::AppPaths::SetDataPath(data);
        QxFramework::FileUtils::ResetForTests();
        QxFramework::QxPreferences::SetPlatformApiForTests(nullptr);
        QxDBUtil::ResetForTests();
    }
    engine::Engine ownEngine;
};

class PlayBotTest : public ::testing::Test,
                    protected BotDataFolder,
                    protected HeadlessEngine,
                    public PlaySceneHarness {
protected:
    PlayBotTest() : HeadlessEngine(dir_.Path()), PlaySceneHarness(ownEngine) { UsePlayer(1); }
    ~PlayBotTest() override {
        ILevelBotRunner::MakeForPlayScreen() = nullptr;
        LevelBotConfig::SetLevelBotMode(LevelBotConfig::LevelBotPlayerMode::None);
        QxDBUtil::ResetForTests();
        QxFramework::FileUtils::ResetForTests();
    }

    static std::vector<UserActionMeta> Rows() { return devtoolstest::StoredUserActionRows(); }
};

TEST_F(PlayBotTest, TheScreensRunnerStaysOffAndItsHooksChangeNothing) {
    Corvane::LevelBot::RegisterPlayScreenBotRunner();
    Open("L1");
    auto* runner = dynamic_cast<LevelBotRunnerWithView*>(view_->GetLevelBotRunner());
    ASSERT_TRUE(runner) << "every play screen makes one";
    EXPECT_FALSE(runner->BotEnabled());
    const auto board = BoardTiles().size();
    RunFor(3);
    EXPECT_EQ(BoardTiles().size(), board) << "nothing taps while it is off";

    // A player's tap and booster reach its hooks, which neither tap on nor record.
    Tap(NextTile(false));
    view_->OnPropClick(Corvane::ServerData::Actions::AssetEnum::magneto);
    ExpectViewsAgree();
    RunFor(3);
    EXPECT_EQ(BoardTiles().size() + TrayTiles().size(), board);
    EXPECT_EQ(TrayTiles().size(), 1u);
    EXPECT_FALSE(runner->Finished());
    EXPECT_TRUE(Rows().empty());
}

TEST_F(PlayBotTest, SwitchedOnItPlaysTheLevelThroughTheScreenToTheEnd) {
    LevelBotRunnerWithView* runner = nullptr;
    ILevelBotRunner::MakeForPlayScreen() =
        [&runner](const Corvane::GamePlayer::View::GameViewService& service) {
            auto made = std::make_unique<LevelBotRunnerWithView>(service);
            EXPECT_TRUE(made->Enable(LevelBotConfig::LevelBotPlayerMode::AutoRun));
            runner = made.get();
            return made;
        };
    Open("L1");
    ASSERT_TRUE(runner);
    for (int i = 0; i < 200 && !runner->Finished(); ++i) RunFor(1);
    ASSERT_TRUE(runner->Finished());
    RunFor(2);

    EXPECT_EQ(Game().GetPartStatus(), PartStatus::Success);
    EXPECT_TRUE(BoardTiles().empty());
    EXPECT_EQ(session_->ends, (std::vector{SessionStatus::Success})) << "the screen's own end";
    EXPECT_EQ(session_->popups, (std::vector<std::string>{"finish"}));
    // Its steps, written at the end: taps of one tile each, every tile of the level once.
    const auto rows = Rows();
    std::set<std::string> tapped;
    for (const auto& row : rows) {
        EXPECT_EQ(row.RepeatCount, 1) << "one run";
        EXPECT_EQ(row.RunResult, static_cast<int>(PartStatus::Success));
        EXPECT_EQ(row.ActionNum, static_cast<int>(Corvane::LevelBot::UserActionType::ClickTile));
        tapped.insert(row.TileNums);
    }
    EXPECT_EQ(tapped.size(), rows.size());
    ASSERT_TRUE(Game().LevelStatistics());
    EXPECT_EQ(static_cast<int>(rows.size()), Game().LevelStatistics()->TileCount);
}

TEST_F(PlayBotTest, SwitchedOnItStopsAfterStepsThatAnswerNothing) {
    // A stored run of undo presses on a level where there is nothing to undo: none answers an
    // action, and pressing on would never end.
    QxFramework::QxPreferences::SetInt(LevelBotConfig::KeyAutoRunBotReplayRepeatCount, 1);
    constexpr int kStored = LevelBotRunnerWithView::MaxIdleStepCount + 10;
    LevelBotRunnerWithView* runner = nullptr;
    ILevelBotRunner::MakeForPlayScreen() =
        [&runner](const Corvane::GamePlayer::View::GameViewService& service) {
            const auto dupId = Corvane::LevelBot::LevelBotUtils::GetLevelDupIdFromLevelPlayData(
                &CurrentGame::Get().GetViewService<ITileViewService>()->GetLevelPlayData());
            std::vector<UserActionMeta> stored(kStored);
            for (int i = 0; i < kStored; ++i) {
                stored[i].RecordId = 1000 + i;
                stored[i].StepNum = i + 1;
                stored[i].ActionNum = static_cast<int>(Corvane::LevelBot::UserActionType::PropUndo);
                stored[i].LevelDupId = dupId;
                stored[i].RepeatCount = 1;
            }
            auto db = QxDBUtil::GetSqLiteConnection(QxDBUtil::UserDbName);
            db->CreateTable(UserActionMeta::Table());
            QxDBUtil::InsertOrReplaceList(stored, *db);
            auto made = std::make_unique<LevelBotRunnerWithView>(service);
            EXPECT_TRUE(made->Enable(LevelBotConfig::LevelBotPlayerMode::LocalHistoryRun));
            runner = made.get();
            return made;
        };
    Open("L1");
    ASSERT_TRUE(runner);
    const auto board = BoardTiles().size();
    for (int i = 0; i < 60 && !runner->Finished(); ++i) RunFor(1);
    EXPECT_TRUE(runner->Finished()) << "given up, not waiting for ever";
    EXPECT_EQ(Game().GetPartStatus(), PartStatus::OnGoing);
    EXPECT_EQ(BoardTiles().size(), board);
    // The given-up run is kept, each of its steps with the stop as its end.
    const auto rows = Rows();
    EXPECT_EQ(rows.size(), static_cast<std::size_t>(kStored + LevelBotRunnerWithView::MaxIdleStepCount));
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                            [](const UserActionMeta& row) {
                                return row.RunResult ==
                                       static_cast<int>(Corvane::LevelBot::LevelBotRunEnd::NoChange);
                            }),
              LevelBotRunnerWithView::MaxIdleStepCount);
}

}  // namespace
