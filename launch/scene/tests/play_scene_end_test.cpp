// How the play scene ends a level on packaged level 1: the out-of-space offer at a full tray and
// its revive, the retry and the exit of the failed popup, the settings and the quit, the time-out
// and the developer tools' skip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/event_bus/event_bus.h"
#include "engine/engine.h"
#include "engine/ui/screen.h"
#include "home/popup_stack/home_services.h"
#include "launch/scene/tests/play_scene_support.h"
#include "state/rules/game_actions.h"
#include "state/store/durnel.h"
#include "state/store/user_asset.h"

namespace {

using namespace playscene;
using AssetEnum = Corvane::ServerData::Actions::AssetEnum;
using SessionStatus = Corvane::Home::Level::PartStatus;
using Corvane::ServerData::UserAsset;

// Held as a base class and not as a fixture member: bases are built in the order they are listed,
// so ownEngine exists before PlaySceneHarness is handed it, and it is destroyed after the harness.
struct HeadlessEngine {
    HeadlessEngine() { engine::ui::Screen::SetSize(800, 1200); }
    engine::Engine ownEngine;
};

class PlayEndTest : public ::testing::Test, protected HeadlessEngine, public PlaySceneHarness {
protected:
    PlayEndTest() : PlaySceneHarness(ownEngine) {
        UsePlayer(1);
        // The revives are paid through the player-state rules.
        auto& actions = Infrastructure::Durnel::DurnelInner::Instance().ActionInterceptor();
        // The assignment drops any collection an earlier test left behind; Init comes second so
        // that it works on the new one.
        actions.ActionCollection = std::make_unique<Corvane::ServerData::Actions::ActionCollection>();
        actions.Init();
        Basic::EventBus::EventBus::AddListener(Corvane::Home::HomeViewShowNextLevelEvent,
                                               [this](Basic::EventBus::EventParam*) { ++nextLevelShown_; });
    }
    // The listener added in the constructor captures this, so it has to be gone before the fixture
    // is.
    ~PlayEndTest() override { Basic::EventBus::EventBus::ResetForTests(); }

    int nextLevelShown_ = 0;
};

// One scripted continue meets two full trays. The first offer takes it and costs 2000 - 1100 = 900
// coins; the second finds no answer left, which counts as giving up.
TEST_F(PlayEndTest, ARevivedFullTrayPlaysOnAndTheNextFullTrayIsGivenUp) {
    SetGameValue("bag_spring_gradient_price_switch", "T");
    UserAsset::SetAssetByCount(AssetEnum::coin, 2000);
    popups_->continues = {AssetEnum::bag_spring};
    Open("L1");
    FillTheTray();
    EXPECT_EQ(popups_->reviveNumbers, (std::vector{0}));
    EXPECT_EQ(popups_->refusedPayments, 0);
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), 1100) << "the revive was paid";
    EXPECT_EQ(session_->exitCalculations, 1);
    ExpectViewsAgree();
    EXPECT_EQ(Game().GetPartStatus(), PartStatus::OnGoing) << "the bag spring freed the tray";
    EXPECT_LT(TrayTiles().size(), 7u);
    EXPECT_EQ(view_->ReviveNumber(), 1) << "a coin revive at step prices counts";
    EXPECT_FALSE(view_->GetIsFinished());
    EXPECT_TRUE(session_->ends.empty());

    // Play goes on: taps reach the board, and the next full tray offers again, with the count.
    FillTheTray();
    // Each offer is given the revive count of that moment: 0 for the first, 1 once a revive has
    // been paid at step prices.
    EXPECT_EQ(popups_->reviveNumbers, (std::vector{0, 1}));
    EXPECT_EQ(session_->ends, (std::vector{SessionStatus::Failed}));
    EXPECT_EQ(session_->popups, (std::vector<std::string>{"failed no_more_space"}));
}

TEST_F(PlayEndTest, ARevivedThatLeavesTheTrayFullEndsTheLevelAgain) {
    // A bag spring that puts no tile back: the paid revive leaves the tray full.
    AddTableRows("config_server_asset", {"507,ByCount,bag_spring,0,0,0,0,0"});
    UserAsset::SetAssetByCount(AssetEnum::coin, 2000);
    popups_->continues = {AssetEnum::bag_spring};
    Open("L1");
    FillTheTray();
    // No tap is needed for the second offer, since the tray is still full after the revive; the
    // two seconds give the scene time to notice that and end the level.
    RunFor(2);
    EXPECT_EQ(popups_->reviveNumbers, (std::vector{0, 0}))
        << "the offer comes again, and counts nothing without the step-price switch";
    EXPECT_EQ(session_->ends, (std::vector{SessionStatus::Failed}));
    EXPECT_EQ(session_->popups, (std::vector<std::string>{"failed no_more_space"}));
    EXPECT_TRUE(view_->GetIsFinished());
}

TEST_F(PlayEndTest, AContinueThatCannotBePaidRevivesNothing) {
    SetGameValue("bag_spring_gradient_price_switch", "T");
    UserAsset::SetAssetByCount(AssetEnum::coin, 0);
    // One bag spring is owned on purpose: its count staying at 1 shows that a continue asks for
    // coins and does not fall back on the stock.
    UserAsset::SetAssetByCount(AssetEnum::bag_spring, 1);
    popups_->continues = {AssetEnum::bag_spring};
    Open("L1");
    FillTheTray();
    EXPECT_EQ(popups_->refusedPayments, 1) << "no coins: the payment is refused";
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::bag_spring), 1) << "the owned bag spring is not used";
    EXPECT_EQ(TrayTiles().size(), 7u) << "no revive";
    EXPECT_EQ(view_->ReviveNumber(), 0);
    EXPECT_EQ(session_->ends, (std::vector{SessionStatus::Failed})) << "the player gave up";
}

// Picks which of the two callbacks kept by the session double is called; the name becomes the
// suffix of the test.
struct LeaveCase {
    const char* name;
    bool retry;
};

class PlayLeaveTest : public PlayEndTest, public ::testing::WithParamInterface<LeaveCase> {};

// No continue is scripted, so a full tray runs through the offer to the failed popup. The session
// double shows nothing and just keeps the retry and exit callbacks; calling one of them stands for
// the player's button.
TEST_P(PlayLeaveTest, TheFailedPopupRetriesOrGoesHome) {
    Open("L1");
    FillTheTray();
    ASSERT_EQ(session_->popups, (std::vector<std::string>{"failed no_more_space"}));
    ASSERT_TRUE(session_->retry && session_->exit);
    if (GetParam().retry)
        session_->retry();
    else
        session_->exit();
    EXPECT_EQ(leftScene_, 1);
    EXPECT_EQ(nextLevelShown_, GetParam().retry ? 1 : 0) << "only a retry opens the next attempt at once";
    EXPECT_EQ(GamePlayerViewHelper::GetLeftTileCount(), 0) << "every tile view went back to its pool";
}

INSTANTIATE_TEST_SUITE_P(Leave, PlayLeaveTest,
                         ::testing::Values(LeaveCase{"Retry", true}, LeaveCase{"Exit", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WinCase {
    const char* name;
    // A pointer to member lets one test body drive both ways into a win. Running out of time is a
    // success here too, and differs from the skip in the time-out flag.
    void (GamePlayerView::*win)();
    bool timedOut;
};

class PlayWinTest : public PlayEndTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(PlayWinTest, TheLevelIsWonAtOnce) {
    Open("L1");
    (view_->*GetParam().win)();
    EXPECT_EQ(Game().GetPartStatus(), PartStatus::Success);
    EXPECT_EQ(GamePlayerViewHelper::GetTimeOut(), GetParam().timedOut);
    EXPECT_TRUE(session_->ends.empty()) << "the end waits for its second";
    // The part status changes within the call, but the session hears of it about a second later;
    // 1.5 seconds is past that wait.
    RunFor(1.5);
    EXPECT_EQ(session_->ends, (std::vector{SessionStatus::Success}));
    EXPECT_EQ(session_->popups, (std::vector<std::string>{"finish"}));
}

INSTANTIATE_TEST_SUITE_P(Win, PlayWinTest,
                         ::testing::Values(WinCase{"Skip", &GamePlayerView::OnSkipClick, false},
                                           WinCase{"TimeOut", &GamePlayerView::OnTimeout, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayEndTest, TheSettingsQuitThroughTheSessionsQuitPopup) {
    Open("L1");
    // The settings double first closes without a quit and then, once quitFromSettings is set, asks
    // for one. Both presses share one scene, so the first also shows that a plain close leaves the
    // level playable.
    PressSettings();
    EXPECT_EQ(popups_->settingsShown, 1);
    EXPECT_TRUE(session_->popups.empty()) << "closed without quit: play goes on";

    popups_->quitFromSettings = true;
    PressSettings();
    ASSERT_EQ(session_->popups, (std::vector<std::string>{"quit"}));
    ASSERT_TRUE(session_->exit);
    session_->exit();
    EXPECT_EQ(leftScene_, 1);
    // Leaving through the quit popup is like the exit of the failed popup: the scene is left and
    // no next attempt is announced.
    EXPECT_EQ(nextLevelShown_, 0);
}

TEST_F(PlayEndTest, TheSettingsButtonIsIgnoredAtAFullTray) {
    Open("L1");
    FillTheTray();
    PressSettings();
    EXPECT_EQ(popups_->settingsShown, 0);
}

}  // namespace
