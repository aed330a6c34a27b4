// Packaged level 1 played to its win on the real play scene with the real level session: the
// pass popup opens with the level's coins and stars, and its home button leads back home.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/platform/qx_preferences.h"
#include "engine/engine.h"
#include "engine/ui/screen.h"
#include "launch/scene/tests/level_pass_support.h"
#include "launch/scene/tests/play_scene_support.h"
#include "level/progress/mgr/tile_level_mgr.h"
#include "level/session/in_game_service.h"
#include "level/session/level_manager.h"

namespace {

using namespace playscene;
using namespace levelpass;
using Corvane::GamePlayer::Popup::LevelPass::LevelPassPopupV3;

// Levels are played here tap by tap through the play scene, and the tests check what the player
// meets when a board or a whole level ends. The fixture sets up the player, the popups and the
// level services, and each test then opens a level and taps until the session's part status or
// part index changes. Game state, view state and the level manager's index are compared at each
// stage. The level manager, the in-game service and the popup manager are process-wide, so the
// fixture sets the services anew for each test and closes the popups after it.
struct HeadlessEngine {
    HeadlessEngine() { engine::ui::Screen::SetSize(800, 1200); }
    engine::Engine ownEngine;
};

// The order of the bases matters: HeadlessEngine is built before PlaySceneHarness, which is handed
// ownEngine, and destroyed after it.
class PlayPassTest : public ::testing::Test, protected HeadlessEngine, public PlaySceneHarness {
protected:
    PlayPassTest() : PlaySceneHarness(ownEngine) {
        QxFramework::QxPreferences::DeleteAll();
        UsePlayer(1);
        UsePassPopups();
        Corvane::Home::Level::LevelManager::Instance().Init(
            std::make_shared<Corvane::Home::Level::LevelMgr::TileLevelMgr>());
        Corvane::Home::Level::IInGameService::SetInstance(
            std::make_shared<Corvane::Home::Level::InGameService>());
    }
    ~PlayPassTest() override {
        // This runs before the base destructors, so the popups close while the harness and the
        // engine still exist to run the last frames.
        Corvane::Home::Popup::PopupManager::Instance().PopAll();
        RunFor(0.1);
    }

    // Plays on until the current part leaves OnGoing, so a level of several boards must already be
    // on its last one. The cap of 200 taps ends a game that never finishes, and the closing
    // assertion tells a win from a loss. A failed ASSERT here returns only from this helper, not
    // from the test that called it.
    void PlayToTheWin() {
        for (int taps = 0; Game().GetPartStatus() == PartStatus::OnGoing && taps < 200; ++taps) {
            auto tile = NextTile(false);
            ASSERT_TRUE(tile);
            Tap(tile);
            ExpectViewsAgree();
        }
        ASSERT_EQ(Game().GetPartStatus(), PartStatus::Success);
    }
};

TEST_F(PlayPassTest, AWonLevelOpensThePassPopupWithItsCoinsAndStarsAndHomeGoesHome) {
    SetGameValue("reward_more_level_coin", "1");
    Open("L1");
    PlayToTheWin();
    EXPECT_FALSE(Shown<LevelPassPopupV3>()) << "the popup waits for the end of the replays";
    RunFor(2);
    auto* popup = Shown<LevelPassPopupV3>();
    ASSERT_TRUE(popup) << "the pass popup over the play screen";
    // The player began at level 1, so one booked win gives 2.
    EXPECT_EQ(Corvane::Home::Level::LevelManager::Instance().GetCurrentLevelIndex(), 2)
        << "the win was booked";
    ASSERT_TRUE(popup->Param());
    EXPECT_EQ(popup->Param()->LevelCoin, 10) << "level 1's coins and no coin tiles";
    EXPECT_EQ(popup->Param()->LevelStar, 1);
    ASSERT_TRUE(popup->starGroup);
    EXPECT_TRUE(Shows(popup->starGroup->oneStar));
    EXPECT_FALSE(Shows(popup->starGroup->fiveStar));
    EXPECT_TRUE(Shows(popup->bottom2Go));
    EXPECT_EQ(TextOf(popup->bottom2CoinView->coinText), "<sprite=0>+10");
    EXPECT_EQ(TextOf(popup->bottom2CoinView->multipleText), "x1") << "ads are off: no offer";
    EXPECT_FALSE(Shows(popup->bottom2AwardButton));

    // The home button is looked for only after another second of frames, and pressed at its own
    // position.
    RunFor(1);
    ASSERT_TRUE(Shows(popup->bottom2HomeButton11));
    const auto at = ArtCore::WorldSpace::Position(popup->bottom2HomeButton11->GetTransform());
    press({at.x, at.y});
    RunFor(1);
    EXPECT_FALSE(Shown<LevelPassPopupV3>());
    EXPECT_EQ(leftScene_, 1) << "back to the home scene";
}

TEST_F(PlayPassTest, ATwoPartLevelGoesOnToItsSecondBoardAndIsWonAfterIt) {
    UsePlayer(2);
    auto level = Corvane::Home::Level::LevelManager::Instance().GetCurrentLevelId();
    ASSERT_TRUE(level);
    ASSERT_EQ(level->PartInfos().size(), 2u) << "packaged level 2 has two boards";
    Open(level);
    // The part index is tested as well as the status, because the second board is OnGoing again
    // and a loop on the status alone would play into it.
    for (int taps = 0;
         Game().CurPartIndex() == 0 && Game().GetPartStatus() == PartStatus::OnGoing && taps < 200; ++taps) {
        auto tile = NextTile(false);
        ASSERT_TRUE(tile);
        Tap(tile);
        ExpectViewsAgree();
    }
    ASSERT_EQ(Game().CurPartIndex(), 1) << "the first board won goes on to the second";
    RunFor(2);
    EXPECT_FALSE(Shown<LevelPassPopupV3>()) << "the first board won: no popup";
    ASSERT_EQ(Game().CurPartIndex(), 1) << "the second board follows";
    EXPECT_EQ(Game().GetPartStatus(), PartStatus::OnGoing);
    ExpectViewsAgree();
    auto* board = view_->checkerBoardView.Get();
    ASSERT_TRUE(board);
    int shown = 0;
    // Inactive views are skipped, so a view still active from the first board would push the count
    // above the size of BoardTiles.
    for (auto* tileView : board->GetGameObject()->GetComponentsInChildren<TileView>())
        if (tileView->GetGameObject()->ActiveInHierarchy()) ++shown;
    EXPECT_EQ(shown, static_cast<int>(BoardTiles().size())) << "only the second board's tiles are on screen";

    PlayToTheWin();
    RunFor(2);
    ASSERT_TRUE(Shown<LevelPassPopupV3>()) << "the level is won after its last board";
    // Two boards count as one level: the index goes from 2 to 3, not to 4.
    EXPECT_EQ(Corvane::Home::Level::LevelManager::Instance().GetCurrentLevelIndex(), 3);
}

// A timed coin level of two boards whose time runs out on the first: the second board follows,
// and only its tiles are on the screen.
TEST_F(PlayPassTest, ATimedTwoPartLevelThatRunsOutShowsOnlyTheSecondBoardsTiles) {
    UsePlayer(2);
    AddTableRows("config_level_list", {"2,L2|L1,,,,,0,3,10,2,3,0"});
    // The fixture's Init came before the row was added, so the manager is set up again with a new
    // TileLevelMgr.
    Corvane::Home::Level::LevelManager::Instance().Init(
        std::make_shared<Corvane::Home::Level::LevelMgr::TileLevelMgr>());
    auto level = Corvane::Home::Level::LevelManager::Instance().GetCurrentLevelId();
    ASSERT_TRUE(level);
    ASSERT_EQ(level->PartInfos().size(), 2u);
    Open(level);
    // Two taps that match nothing start the clock and leave tiles in the tray.
    for (int taps = 0; taps < 2; ++taps) {
        auto tile = NextTile(true);
        ASSERT_TRUE(tile);
        Tap(tile);
        ExpectViewsAgree();
    }
    ASSERT_FALSE(TrayTiles().empty());
    // Nothing is tapped during these seconds, so only the clock can move the game to the next
    // part.
    RunFor(5);
    ASSERT_EQ(Game().CurPartIndex(), 1) << "the time ran out: the second board follows";
    EXPECT_EQ(Game().GetPartStatus(), PartStatus::OnGoing);
    EXPECT_FALSE(Shown<LevelPassPopupV3>());
    ExpectViewsAgree();
    int shown = 0;
    // The search starts at the whole play view rather than the checkerboard, so an active tile
    // left elsewhere under it, such as one of the two tapped, would also break the equality.
    for (auto* tileView : view_->GetGameObject()->GetComponentsInChildren<TileView>())
        if (tileView->GetGameObject()->ActiveInHierarchy()) ++shown;
    EXPECT_EQ(shown, static_cast<int>(BoardTiles().size())) << "the first board's tiles left the screen";
}

}  // namespace
