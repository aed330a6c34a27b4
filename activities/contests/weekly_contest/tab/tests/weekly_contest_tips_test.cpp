// When the weekly contest's rank tip, the leaderboard tab's marks and the rank-up animation show,
// by the contest's state and the ranks remembered on the device; and the top-three style.
#include <gtest/gtest.h>

#include <string>

#include "activities/contests/weekly_contest/tab/weekly_contest_helpers.h"

namespace {

using Corvane::Activity::Systems::WeeklyContest::ContestState;
using Corvane::Activity::Systems::WeeklyContest::WeeklyContestConfigHelper;
using Teams::UI::Scripts::ActivitySystem::WeeklyContest::WeeklyContestIconHelper;

// The remembered rank stands for the place at the last tip, so the same present rank can give a
// climb, a drop or nothing depending on it.
TEST(WeeklyContestTips, TheTipFollowsTheRankSinceTheLastTip) {
    struct Case {
        ContestState state;
        // Places count from 1; 0 means that no place is known.
        int tip, cur;
        int text;  // 0: no tip
    };
    // A climb tips only when it ends in the top three: 5 to 2 gives the text for place 2. A drop
    // tips only when it leaves the top three: 2 to 4 does, while 1 to 2 stays inside and 4 to 5
    // started outside, so both give 0. An unknown rank on either side, or a state other than
    // Active, gives 0 too.
    const Case cases[] = {
        {ContestState::Active, 5, 2, 151809}, {ContestState::Active, 5, 1, 151801},
        {ContestState::Active, 4, 3, 151810}, {ContestState::Active, 3, 1, 151801},
        {ContestState::Active, 2, 4, 151802}, {ContestState::Active, 3, 9, 151802},
        {ContestState::Active, 4, 5, 0},      {ContestState::Active, 2, 2, 0},
        {ContestState::Active, 1, 2, 0},      {ContestState::Active, 0, 1, 0},
        {ContestState::Active, 0, 9, 0},      {ContestState::Active, 5, 0, 0},
        {ContestState::Expired, 5, 2, 0},     {ContestState::Completed, 2, 4, 0},
        {ContestState::NotEnable, 5, 2, 0},
    };
    // The call takes the present rank before the remembered one, the reverse of the columns above.
    for (const auto& c : cases)
        EXPECT_EQ(WeeklyContestIconHelper::TipTextId(c.state, c.cur, c.tip), c.text)
            << "state " << static_cast<int>(c.state) << ", last tip " << c.tip << ", now " << c.cur;
}

TEST(WeeklyContestTips, TheMarksAndTheRankUpAnimation) {
    struct Case {
        ContestState state;
        int shown, cur;
        bool reward;
        bool red, green, rankUp;
    };
    // While Active, red follows the ranks, so 5 to 2 marks and 2 to 5 does not. Once Expired, the
    // marks go by the reward alone, which is why 2 to 5 without one is red, but the animation
    // still needs a climb.
    const Case cases[] = {
        {ContestState::Active, 5, 2, false, true, false, true},
        {ContestState::Active, 2, 5, false, false, false, false},
        {ContestState::Active, 0, 2, false, false, false, false},
        {ContestState::Active, 3, 3, true, false, false, false},
        {ContestState::Expired, 5, 2, true, false, true, true},
        {ContestState::Expired, 2, 5, false, true, false, false},
        {ContestState::Completed, 5, 2, true, false, false, false},
        {ContestState::CanJoin, 5, 2, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("state " + std::to_string(static_cast<int>(c.state)) + ", shown " +
                     std::to_string(c.shown) + ", now " + std::to_string(c.cur));
        EXPECT_EQ(WeeklyContestIconHelper::RedPoint(c.state, c.cur, c.shown, c.reward), c.red);
        EXPECT_EQ(WeeklyContestIconHelper::GreenPoint(c.state, c.reward), c.green);
        EXPECT_EQ(WeeklyContestIconHelper::RankUpAni(c.state, c.cur, c.shown), c.rankUp);
    }
}

TEST(WeeklyContestTips, TheUiTypeChoosesTheTopThreeStyle) {
    struct Case {
        const char* uiType;
        int style;
    };
    // Matching is exact, so "Colored" with a capital gets style 1 like an unknown name.
    for (const Case& c : {Case{"normal", 1}, Case{"colored", 2}, Case{"beautiful_border", 3}, Case{"", 1},
                          Case{"Colored", 1}, Case{"gold", 1}})
        EXPECT_EQ(WeeklyContestConfigHelper::TopShowTypeOf(c.uiType), c.style) << c.uiType;
}

// Without the contest the rank is 0, which switches every tip and mark off.
TEST(WeeklyContestTips, WithoutTheContestNothingShows) {
    // Without the contest's info the state reads NotEnable, so ranks left in the preferences
    // cannot change these answers.
    EXPECT_EQ(WeeklyContestIconHelper::GetPlayerRank(), 0);
    EXPECT_FALSE(WeeklyContestIconHelper::NeedShowUpTip());
    EXPECT_FALSE(WeeklyContestIconHelper::NeedShowDownTip());
    EXPECT_EQ(WeeklyContestIconHelper::GetShowTipString(), "");
    EXPECT_FALSE(WeeklyContestIconHelper::NeedShowGreenPoint());
    EXPECT_FALSE(WeeklyContestIconHelper::NeedShowRankUpAni());
    EXPECT_FALSE(WeeklyContestIconHelper::GetWeeklyContestTabSwitch());
}

}  // namespace
