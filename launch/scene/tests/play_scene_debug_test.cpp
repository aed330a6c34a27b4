// The play screen as the developer tools reach it: the registry holds the level on screen under
// both debug interfaces until it leaves, the skip and back controls win and leave, and a board
// handed over for a screenshot is laid out in place of the level's and handed back once settled.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/screen.h"
#include "launch/scene/tests/play_scene_support.h"
#include "play/view/debug_tool_helper.h"

namespace {

using namespace playscene;
using Corvane::GamePlayer::View::DebugToolHelper;
using Corvane::GamePlayer::View::IScreenshotManager;
using Corvane::GamePlayer::View::IScreenshotView;

struct HeadlessEngine {
    HeadlessEngine() { engine::ui::Screen::SetSize(800, 1200); }
    engine::Engine ownEngine;
};

// A batch of screenshots as a test scripts it: whether one runs, and what the view reported.
class ScriptedScreenshots final : public IScreenshotManager {
public:
    bool running = false;
    std::vector<const Corvane::Data::LevelPlayData*> ready;
    std::vector<IScreenshotView*> viewsReady;
    bool NeedLevelScreenShot() override { return running; }
    void OnScreenShotViewInitialized(IScreenshotView* view) override { viewsReady.push_back(view); }
    void OnScreenShotDataReady(const Corvane::Data::LevelPlayData& levelData) override {
        ready.push_back(&levelData);
    }
};

class PlaySceneDebugTest : public ::testing::Test, protected HeadlessEngine, public PlaySceneHarness {
protected:
    PlaySceneDebugTest() : PlaySceneHarness(ownEngine) { IScreenshotManager::SetInstance(screenshots); }
    ~PlaySceneDebugTest() override { IScreenshotManager::SetInstance(nullptr); }
    std::shared_ptr<ScriptedScreenshots> screenshots = std::make_shared<ScriptedScreenshots>();
};

TEST_F(PlaySceneDebugTest, TheToolsReachTheLevelOnScreenUntilItLeaves) {
    EXPECT_EQ(DebugToolHelper::GetGamePlayerViewDebug(), nullptr);
    Open("L1");
    auto* debug = DebugToolHelper::GetGamePlayerViewDebug();
    ASSERT_EQ(debug, static_cast<Corvane::GamePlayer::View::IGamePlayerViewDebug*>(view_));
    EXPECT_EQ(DebugToolHelper::GetScreenshotView(), static_cast<IScreenshotView*>(view_));
    auto* service = debug->GetGameViewService();
    ASSERT_TRUE(service);
    EXPECT_EQ(service->GetObj<Corvane::GamePlayer::View::CorePlay::Bag::IBagView>(), Tray());
    EXPECT_EQ(debug->GetLevelPlayData(), &Game().GetViewService<ITileViewService>()->GetLevelPlayData());
    EXPECT_EQ(debug->GetCheckerBoardView(), view_->checkerBoardView.Get());

    // Skip wins the level as its end does; back leaves and empties the registry.
    debug->OnSkipClick();
    RunFor(2);
    EXPECT_EQ(session_->ends, (std::vector{Corvane::Home::Level::PartStatus::Success}));
    debug->OnBackClick();
    EXPECT_EQ(leftScene_, 1);
    EXPECT_EQ(DebugToolHelper::GetGamePlayerViewDebug(), nullptr);
    EXPECT_EQ(DebugToolHelper::GetScreenshotView(), nullptr);
}

TEST_F(PlaySceneDebugTest, AScreenshotsBoardReplacesTheLevelsAndIsHandedBackOnceSettled) {
    Open("L1");
    const auto boards = Game().LoadLevelData(*PackagedLevel("L2"));
    ASSERT_FALSE(boards.empty());
    const auto& board = *boards.front();
    ASSERT_NE(board.TileDatas().size(), BoardTiles().size()) << "a board the screen does not show yet";

    DebugToolHelper::GetScreenshotView()->SetNextScreenShotData(board);
    EXPECT_TRUE(screenshots->ready.empty());
    double waited = 0;
    while (screenshots->ready.empty() && waited < 5) {
        ownEngine.Tick(0.02);
        waited += 0.02;
    }
    ASSERT_EQ(screenshots->ready, (std::vector<const Corvane::Data::LevelPlayData*>{&board}));
    EXPECT_GE(waited, Corvane::GamePlayer::View::GamePlayerView::ScreenshotSettleDelay - 0.03);
    EXPECT_EQ(GamePlayerViewHelper::GetLeftTileCount(), static_cast<int>(board.TileDatas().size()))
        << "the level's views went, the board's came";
    for (const auto& tile : board.TileDatas()) {
        auto* tileView = GamePlayerViewHelper::GetTileView(tile);
        ASSERT_TRUE(tileView);
        EXPECT_TRUE(tileView->GetGameObject()->ActiveInHierarchy());
    }

    // The end of a batch leaves for home; the view is reported again only while one runs.
    DebugToolHelper::GetScreenshotView()->OnScreenshotEnd();
    EXPECT_EQ(leftScene_, 1);
    EXPECT_EQ(DebugToolHelper::GetScreenshotView(), nullptr);
    RunFor(2);
    EXPECT_TRUE(screenshots->viewsReady.empty());
    screenshots->running = true;
    view_->OnScreenshotEnd();
    RunFor(0.9);
    EXPECT_TRUE(screenshots->viewsReady.empty());
    RunFor(0.2);
    EXPECT_EQ(screenshots->viewsReady, (std::vector<IScreenshotView*>{view_}));
}

}  // namespace
