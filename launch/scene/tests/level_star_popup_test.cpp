// The level star notice in the play view's start flow on packaged level 1 made hard or super
// hard: once per level type or at every such level, by the setting, with the face and the stars
// of the level.
#include "level/popups/level_star_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/platform/qx_preferences.h"
#include "engine/engine.h"
#include "engine/ui/screen.h"
#include "launch/scene/tests/level_pass_support.h"
#include "launch/scene/tests/play_scene_support.h"
#include "level/progress/mgr/tile_level_mgr.h"
#include "level/session/level_manager.h"

namespace {

using namespace levelpass;
using Corvane::GamePlayer::LevelStarPopup;
using Corvane::GamePlayer::LevelStarPopupController;
using QxFramework::QxPreferences;

// Checks when the star notice appears and what it shows, by rewriting the first row of the level
// table and opening that level. MakeLevelOne and the opportunity setting must come before Open,
// since the start flow decides then whether to show the notice. Later checks ask
// LevelStarPopupController directly, after swapping the level type under the same player. The
// shown marks live in the preferences, which the fixture empties first.
struct HeadlessEngine {
    HeadlessEngine() { engine::ui::Screen::SetSize(800, 1200); }
    engine::Engine ownEngine;
};

// Unlike a fixture that opens its level at once, this one leaves Open to the tests, because each
// first chooses the level type.
class LevelStarPopupTest : public ::testing::Test,
                           protected HeadlessEngine,
                           public playscene::PlaySceneHarness {
protected:
    LevelStarPopupTest() : PlaySceneHarness(ownEngine) {
        QxPreferences::DeleteAll();
        UsePlayer(1);
        UsePassPopups();
        // The second and third numbers are the star counts seen in the tests: 2 for a hard level
        // and 4 for a super hard one.
        AddTableRows("config_server_game", {"story_star_level_get_count,1|2|4|1"});
    }
    ~LevelStarPopupTest() override {
        Corvane::Home::Popup::PopupManager::Instance().PopAll();
        RunFor(0.1);
    }
    // Level 1 of this type (0 normal, 1 hard, 2 super hard), read by a fresh level manager. The
    // list is read by position, so the row is replaced where it stands.
    void MakeLevelOne(int type) {
        std::string text = corvane::testing::ReadFile(engine::AppPaths::ContentPath() / "config_tables" /
                                                      "config_level_list.csv");
        // The leading line break ties the match to the start of a row, so a row such as 21,L1, is
        // not taken, and the last comma keeps out L10.
        const std::string row = "\n1,L1,";
        const auto at = text.find(row);
        ASSERT_NE(at, std::string::npos);
        // Replaces the row but keeps both line breaks around it. With the match at 100 and the
        // next break at 140, it swaps the 39 characters from 101 to 139.
        text.replace(at + 1, text.find('\n', at + 1) - at - 1,
                     "1,L1,,,,,0," + std::to_string(type) + ",10,2,0,0");
        tables_->SetTableText("config_level_list", text);
        // The table text must be in place first, because the new manager builds its level list
        // from it.
        Corvane::Home::Level::LevelManager::Instance().Init(
            std::make_shared<Corvane::Home::Level::LevelMgr::TileLevelMgr>());
    }
    // Calls the click handler directly instead of pressing through the canvas. The popup must not
    // be null, so callers assert it first.
    static void TapAnywhere(LevelStarPopup* popup) {
        for (auto* button : popup->GetGameObject()->GetComponentsInChildren<engine::ui::Button>())
            if (button->GetGameObject()->Name() == "TapAnywhere") button->onClick();
    }
};

TEST_F(LevelStarPopupTest, ASuperHardLevelShowsItsFiveStarFaceOnceForItsType) {
    SetGameValue("star_hardlevel_guide_opportunity", "2");
    MakeLevelOne(2);
    Open("L1");
    auto* popup = Shown<LevelStarPopup>();
    ASSERT_TRUE(popup) << "the start flow showed the notice";
    EXPECT_EQ(TextOf(popup->title), "SuperHard");
    EXPECT_EQ(TextOf(popup->unlocked), "Finish to Get");
    EXPECT_TRUE(popup->fiveStar->GetGameObject()->ActiveSelf()) << "four stars show the five-star view";
    EXPECT_FALSE(popup->twoStar->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Shows(popup->fiveStar->superHardGo));
    EXPECT_FALSE(Shows(popup->fiveStar->hardGo));
    EXPECT_EQ(TextOf(popup->fiveStar->superHardTitle), "More Stars");
    EXPECT_TRUE(Shows(popup->superHardContentTextGo));
    EXPECT_FALSE(Shows(popup->hardContentTextGo));
    EXPECT_EQ(TextOf(popup->superHardContentText), "Finish this level to get more rewards");
    TapAnywhere(popup);
    RunFor(0.5);
    EXPECT_FALSE(Shown<LevelStarPopup>());
    // The mark is stored under a key for super hard levels alone, which is why the hard type can
    // still show its notice below.
    EXPECT_EQ(QxPreferences::GetInt(LevelStarPopupController::KeySuperHardLevelStarPopupShown, 0), 1);
    EXPECT_FALSE(LevelStarPopupController::CanShow()) << "once per type";
    MakeLevelOne(1);
    EXPECT_TRUE(LevelStarPopupController::CanShow()) << "the other type still has its notice";
}

TEST_F(LevelStarPopupTest, AtEveryHardLevelAndATapCountsOnlyAfterTheAppearAnimation) {
    SetGameValue("star_hardlevel_guide_opportunity", "1");
    MakeLevelOne(1);
    Open("L1");
    auto* first = Shown<LevelStarPopup>();
    ASSERT_TRUE(first);
    EXPECT_EQ(TextOf(first->title), "Hard Level");
    EXPECT_TRUE(Shows(first->twoStar->hardGo)) << "a hard level giving two stars";
    EXPECT_FALSE(first->fiveStar->GetGameObject()->ActiveSelf());
    // This tap counts without a wait, so the appear animation has already ended by the time Open
    // returns.
    TapAnywhere(first);
    RunFor(0.5);
    ASSERT_FALSE(Shown<LevelStarPopup>());
    // With the setting at 1 no mark is written, so nothing stops the notice from returning.
    EXPECT_FALSE(QxPreferences::HasKey(LevelStarPopupController::KeyHardLevelStarPopupShown));

    int closed = 0;
    LevelStarPopupController::TryShow([&closed] { ++closed; });
    auto* again = Shown<LevelStarPopup>();
    ASSERT_TRUE(again) << "again at the next hard level";
    TapAnywhere(again);
    RunFor(0.1);
    EXPECT_TRUE(Shown<LevelStarPopup>()) << "the appear animation has not ended";
    // Brings the time since TryShow to 0.6 seconds, enough for the animation to end and the next
    // tap to count.
    RunFor(0.5);
    TapAnywhere(again);
    RunFor(0.5);
    EXPECT_FALSE(Shown<LevelStarPopup>());
    // Two taps were made but only the second closed the popup, so the callback ran once.
    EXPECT_EQ(closed, 1);
}

TEST_F(LevelStarPopupTest, NeverByDefaultNorOnANormalLevel) {
    MakeLevelOne(1);
    Open("L1");
    EXPECT_FALSE(Shown<LevelStarPopup>()) << "opportunity 0 by default";
    SetGameValue("star_hardlevel_guide_opportunity", "1");
    EXPECT_TRUE(LevelStarPopupController::CanShow());
    // The setting stays at 1, so the refusal comes from the level type alone.
    MakeLevelOne(0);
    EXPECT_FALSE(LevelStarPopupController::CanShow());
}

}  // namespace
