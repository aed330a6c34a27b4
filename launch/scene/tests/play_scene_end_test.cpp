// How the play scene ends a level on packaged level 1: the out-of-space offer at a full tray and
// its revive, the retry and the exit of the failed popup, the settings and the quit, the time-out
// and the developer tools' skip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/event_bus/event_bus.h"
#include "engine/engine.h"
#include "engine/ui/screen.h"
#include "home/home_services.h"
#include "launch/scene/tests/play_scene_support.h"
#include "state/store/user_asset.h"

namespace {

using namespace playscene;
using AssetEnum = Corvane::ServerData::Actions::AssetEnum;
using SessionStatus = Corvane::Home::Level::PartStatus;

struct HeadlessEngine {
    HeadlessEngine() { engine::ui::Screen::SetSize(800, 1200); }
    engine::Engine ownEngine;
};

class PlayEndTest : public ::testing::Test, protected HeadlessEngine, public PlaySceneHarness {
protected:
    PlayEndTest() : PlaySceneHarness(ownEngine) {
        UsePlayer(1);
        Basic::EventBus::EventBus::AddListener(Corvane::Home::HomeViewShowNextLevelEvent,
                                               [this](Basic::EventBus::EventParam*) { ++nextLevelShown_; });
    }
    ~PlayEndTest() override { Basic::EventBus::EventBus::ResetForTests(); }

    int nextLevelShown_ = 0;
};

TEST_F(PlayEndTest, ARevivedFullTrayPlaysOnAndTheNextFullTrayIsGivenUp) {
    SetGameValue("bag_spring_gradient_price_switch", "T");
    // The bag spring puts three tiles of the tray back.
    AddTableRows("config_server_asset", {"507,ByCount,bag_spring,0,3,0,0,0"});
    Corvane::ServerData::UserAsset::SetAssetByCount(AssetEnum::bag_spring, 1);
    popups_->continues = {AssetEnum::bag_spring};
    Open("L1");
    FillTheTray();
    EXPECT_EQ(popups_->reviveNumbers, (std::vector{0}));
    EXPECT_EQ(session_->exitCalculations, 1);
    ExpectViewsAgree();
    EXPECT_EQ(Game().GetPartStatus(), PartStatus::OnGoing) << "the bag spring freed the tray";
    EXPECT_LT(TrayTiles().size(), 7u);
    EXPECT_EQ(view_->ReviveNumber(), 1) << "a coin revive at step prices counts";
    EXPECT_FALSE(view_->GetIsFinished());
    EXPECT_TRUE(session_->ends.empty());

    // Play goes on: taps reach the board, and the next full tray offers again, with the count.
    FillTheTray();
    EXPECT_EQ(popups_->reviveNumbers, (std::vector{0, 1}));
    EXPECT_EQ(session_->ends, (std::vector{SessionStatus::Failed}));
    EXPECT_EQ(session_->popups, (std::vector<std::string>{"failed no_more_space"}));
}

TEST_F(PlayEndTest, ARevivedThatLeavesTheTrayFullEndsTheLevelAgain) {
    // No bag spring is owned, so the board model cannot spring the tray: it stays full.
    AddTableRows("config_server_asset", {"507,ByCount,bag_spring,0,3,0,0,0"});
    popups_->continues = {AssetEnum::bag_spring};
    Open("L1");
    FillTheTray();
    RunFor(2);
    EXPECT_EQ(popups_->reviveNumbers, (std::vector{0, 0}))
        << "the offer comes again, and counts nothing without the step-price switch";
    EXPECT_EQ(session_->ends, (std::vector{SessionStatus::Failed}));
    EXPECT_EQ(session_->popups, (std::vector<std::string>{"failed no_more_space"}));
    EXPECT_TRUE(view_->GetIsFinished());
}

struct LeaveCase {
    const char* name;
    bool retry;
};

class PlayLeaveTest : public PlayEndTest, public ::testing::WithParamInterface<LeaveCase> {};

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
    view_->SettingButtonPressed();
    EXPECT_EQ(popups_->settingsShown, 1);
    EXPECT_TRUE(session_->popups.empty()) << "closed without quit: play goes on";

    popups_->quitFromSettings = true;
    view_->SettingButtonPressed();
    ASSERT_EQ(session_->popups, (std::vector<std::string>{"quit"}));
    ASSERT_TRUE(session_->exit);
    session_->exit();
    EXPECT_EQ(leftScene_, 1);
    EXPECT_EQ(nextLevelShown_, 0);
}

TEST_F(PlayEndTest, TheSettingsButtonIsIgnoredAtAFullTray) {
    Open("L1");
    FillTheTray();
    view_->SettingButtonPressed();
    EXPECT_EQ(popups_->settingsShown, 0);
}

}  // namespace
