/*
 * Checks what the screens are told about the duel: texts, state names, scores and whether a popup
 * may show. The helpers take no duel as an argument; they find it through the activity lookup, so
 * the fixture registers a script that hands out the current one. One test leaves the lookup empty,
 * one lets the views fail to open, and one follows a duel from joinable over three wins to its
 * end.
 */
#include "activities/races/bumper_duel/bumper_duel_screens.h"

#include <gtest/gtest.h>

#include "bumper_duel_test_support.h"
#include "core/timer/grand_tick_timer.h"

namespace dueltest {
namespace {

using Helper = ActivityBumperDuel::BumperDuelDataHelper;

// The duel as the screens find it, through the activity lookups.
class BumperDuelScreensTest : public BumperDuelTest {
protected:
    // Returns null until OpenShown sets the system. A duel opened later has to be put here again,
    // or the screens keep reading the old one.
    struct Script final : Corvane::Activities::IActivitySystemScript {
        std::shared_ptr<Corvane::Activities::ISystemBase> GetSystemBase() override { return system; }
        std::shared_ptr<BumperDuelSystem> system;
    };
    // The lookup was given the address of a member, so it is emptied before that member goes. The
    // script then drops its share, and the base destructor releases the last one while the
    // services still stand.
    ~BumperDuelScreensTest() override { Corvane::Activities::ActivityZurHelper::ClearSystems(); }
    void OpenShown() {
        Open();
        script.system = duel;
        Corvane::Activities::ActivityZurHelper::RegisterSystem(&script);
    }
    Script script;
};

// Nothing is opened or registered here, so each helper has to fall back to a harmless value
// instead of reading a missing duel.
TEST_F(BumperDuelScreensTest, WithoutADuelTheScreensAskForNothing) {
    EXPECT_FALSE(Helper::GetBumperResultRewardSwitch());
    EXPECT_EQ(Helper::GetBumperResultPopupCollectNum(), 0);
    EXPECT_EQ(Helper::GetCountdownTime(), 0);
    EXPECT_EQ(Helper::GetStartButtonText(), "Start");
    EXPECT_EQ(Helper::GetDuelState(), "");
    EXPECT_FALSE(Helper::GetDuelGroup(false, false).has_value());
    EXPECT_EQ(Helper::GetBumperResultDescTitle(), "");
    EXPECT_FALSE(ActivityBumperDuel::BumperDuelRankingPopupHelper::CanShow());
}

TEST_F(BumperDuelScreensTest, ScreensThatDoNotOpenStillLetTheirFlowGoOn) {
    OpenShown();
    ASSERT_TRUE(duel->ClaimJoinReward());
    duel->UpdateByLevelBegin();
    // No view service: none of the views opens.
    int closed = 0, finished = 0, tipped = 0;
    // The callbacks carry the flow onward, so the result and the popup must call theirs even when
    // the opening fails. The tip reports nothing back in that case.
    ActivityBumperDuel::BumperDuelArtHelper::StartResult([&closed] { ++closed; });
    ActivityBumperDuel::BumperDuelArtHelper::StartPopup(false, [&finished] { ++finished; });
    ActivityBumperDuel::BumperDuelArtHelper::StartTip(nullptr, [&tipped] { ++tipped; });
    engine.RunFrames(3);
    EXPECT_EQ(closed, 1) << "the level-pass popup follows";
    EXPECT_EQ(finished, 1) << "the home flow goes on";
    EXPECT_EQ(tipped, 0);
    EXPECT_GE(Fatal("ArtBumperResult.Open"), 1);
    EXPECT_GE(Fatal("ArtBumperPopup.Open"), 1);
}

TEST_F(BumperDuelScreensTest, TextsStatesAndScoresThroughADuel) {
    // Has to be set before the opening, which reads it; it puts the sprite in front of the start
    // button's text.
    entryReward = true;
    OpenShown();
    EXPECT_EQ(Helper::GetDuelState(), "CanJoin");
    EXPECT_EQ(Helper::GetStartButtonText(), "<sprite=12>  Start");
    EXPECT_EQ(Helper::GetStartReward(), "100_10");
    EXPECT_EQ(Helper::GetBoxReward(), "100_150") << "rank 1's reward";
    EXPECT_EQ(Helper::GetJoinDesc(), "Collect more <sprite=11> to win amazing reward!");
    EXPECT_TRUE(ActivityBumperDuel::BumperDuelRankingPopupHelper::CanShowJoinPopup());
    duel->SetShowedJoinPopup(true);
    EXPECT_FALSE(ActivityBumperDuel::BumperDuelRankingPopupHelper::CanShow()) << "once per phase";
    ASSERT_TRUE(duel->ClaimJoinReward());
    EXPECT_EQ(Helper::GetDuelState(), "Activity");
    EXPECT_EQ(Helper::GetCountdownTime(), 30 * 60);

    struct Case {
        const char* what;
        int losses;
        std::string tip, subheading, descTitle, desc;
        std::int32_t last, now;
    };
    // The losses come before the winning attempt, so 0, 1 and 3 losses give attempts 1, 2 and 4,
    // worth 30, 20 and 10. The last score is the total before the win and the new one the total
    // after it: 0 to 30, 30 to 50, 50 to 60.
    const std::vector<Case> cases{
        {"first try", 0, "1st Try", "Reward: <sprite=11> 30", "First-Try!",
         "You got the top points for this level!", 0, 30},
        {"second try", 1, "2nd Try", "Reward: <sprite=11> 20", "Second-Try!",
         "Win at first try,achieve top score!", 30, 50},
        {"fourth try", 3, "4th Try", "Reward: <sprite=11> 10", "(4th Try",
         "Win at first try,achieve top score!", 50, 60},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < c.losses; ++i) Lose();
        duel->UpdateByLevelBegin();
        // The tip is read between the start and the pass of the level, when the attempt is counted
        // but its points are not yet added.
        EXPECT_EQ(Helper::GetBumperTipPopupTitle(), c.tip) << c.what;
        EXPECT_EQ(Helper::GetBumperTipPopupSubheading(), c.subheading) << c.what;
        duel->UpdateByLevelPass();
        EXPECT_TRUE(Helper::GetBumperResultRewardSwitch()) << c.what;
        EXPECT_EQ(Helper::GetBumperResultDescTitle(), c.descTitle) << c.what;
        EXPECT_EQ(Helper::GetBumperResultPopupDesc(), c.desc) << c.what;
        const auto group = Helper::GetDuelGroup(true, false);
        ASSERT_TRUE(group) << c.what;
        EXPECT_EQ(group->SelfItem.LastScore, c.last) << c.what;
        EXPECT_EQ(group->SelfItem.NowScore, c.now) << c.what;
        EXPECT_EQ(group->RivalItem.Name.size() <= 10, true) << c.what;
    }

    // The end: the player ahead of a rival that never moved holds rank 1.
    SetNow(At(10, 16));
    GrandTickTimer::Instance().TimerTick();
    EXPECT_EQ(Helper::GetDuelState(), "FinishWin");
    EXPECT_EQ(Helper::GetClaimButtonText(), "Claim");
    const auto group = Helper::GetDuelGroup(false, true);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->SelfItem.LastScore, group->SelfItem.NowScore) << "no count-up after the end";
    EXPECT_TRUE(ActivityBumperDuel::BumperDuelRankingPopupHelper::CanShowRankPopup());
    EXPECT_FALSE(Helper::GetBumperResultRewardSwitch()) << "nothing to show after the end";
}

}  // namespace
}  // namespace dueltest
