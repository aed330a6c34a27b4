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

struct HeadlessEngine {
    HeadlessEngine() { engine::ui::Screen::SetSize(800, 1200); }
    engine::Engine ownEngine;
};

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
        Corvane::Home::Popup::PopupManager::Instance().PopAll();
        RunFor(0.1);
    }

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

    RunFor(1);
    ASSERT_TRUE(Shows(popup->bottom2HomeButton11));
    const auto at = ArtCore::WorldSpace::Position(popup->bottom2HomeButton11->GetTransform());
    press({at.x, at.y});
    RunFor(1);
    EXPECT_FALSE(Shown<LevelPassPopupV3>());
    EXPECT_EQ(leftScene_, 1) << "back to the home scene";
}

}  // namespace
