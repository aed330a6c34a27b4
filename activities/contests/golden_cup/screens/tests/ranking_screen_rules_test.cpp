// The ranking screens' rules, free of views: the count a row shows, the badge of a place, the
// claim's sound, when the result popup comes by itself and the popup's look by state; and the
// list's rows built from the field with the rank reward of each place.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "activities/contests/golden_cup/screens/ranking_list.h"
#include "activities/contests/golden_cup/screens/ranking_popup.h"
#include "activities/contests/golden_cup/screens/ranking_screen_traits.h"

namespace Corvane::Activity::Systems::Contests {
namespace {

// Rounding up works by integer division: 7 / 3 * 3 + 3 is 9, while 9 and 0 leave no remainder and
// come back unchanged.
TEST(RankingRulesTest, ShownCountsAndBadges) {
    struct Case {
        std::int32_t count;
        bool byThree;
        std::int32_t shown;
    };
    for (const Case& c : {Case{7, true, 9}, Case{9, true, 9}, Case{0, true, 0}, Case{1, true, 3},
                          Case{10, true, 12}, Case{7, false, 7}})
        EXPECT_EQ(RankingRules::ShownCount(c.count, c.byThree), c.shown)
            << c.count << " by three " << c.byThree;
    struct Badge {
        std::int32_t place;
        bool three;
        std::int32_t badge;
    };
    // With three badges off, places 2 and 3 fall back to 0, the plain number, just as place 4 does
    // with them on. Place 1 keeps its badge either way.
    for (const Badge& b : {Badge{1, true, 1}, Badge{2, true, 2}, Badge{3, true, 3}, Badge{4, true, 0},
                           Badge{1, false, 1}, Badge{2, false, 0}, Badge{3, false, 0}})
        EXPECT_EQ(RankingRules::Badge(b.place, b.three), b.badge) << "place " << b.place;
}

// Places 3 and 4 sit on the two sides of the place < 4 rule.
TEST(RankingRulesTest, TheClaimSoundTurnsCommonFromPlaceFour) {
    EXPECT_STREQ(RankingRules::ClaimSound(1), SpecialClaimSound);
    EXPECT_STREQ(RankingRules::ClaimSound(3), SpecialClaimSound);
    EXPECT_STREQ(RankingRules::ClaimSound(4), CommonClaimSound);
    EXPECT_STREQ(RankingRules::ClaimSound(40), CommonClaimSound);
    // Guards the trailing tab against being trimmed as stray whitespace, since the key would then
    // differ from the one in the table.
    EXPECT_EQ(std::string(BoxTipsSound).back(), '\t') << "the audio table's key keeps its tab";
}

// One row of the ResultDue table. gtest finds PrintTo by argument lookup and prints the case's
// name on a failure instead of the struct's bytes.
struct ResultCase {
    const char* name;
    bool switchOn;
    std::int32_t levelsPast;
    std::int32_t state;
    bool due;
    friend void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }
};

class RankingResultDueTest : public ::testing::TestWithParam<ResultCase> {};

TEST_P(RankingResultDueTest, OnlyAnEndedEventPastItsLevelsUnderTheSwitch) {
    const auto& c = GetParam();
    // The end level is fixed at 40 and the needed count at 3, so levelsPast 2 gives 42 - 40 = 2,
    // one short, and 3 gives the first level that is due.
    EXPECT_EQ(RankingRules::ResultDue(c.switchOn, 40 + c.levelsPast, 40, 3, c.state), c.due);
}

// The first two cases differ only in the level, around the limit. The others are well past it, so
// that state or switch alone decides: SwitchOff is 50 levels on in state 30 and still not due. The
// names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, RankingResultDueTest,
                         ::testing::Values(ResultCase{"TwoLevelsPast", true, 2, 30, false},
                                           ResultCase{"ThreeLevelsPast", true, 3, 30, true},
                                           ResultCase{"Completed", true, 5, 40, true},
                                           ResultCase{"StillActive", true, 5, 20, false},
                                           ResultCase{"CanJoin", true, 5, 10, false},
                                           ResultCase{"SwitchOff", false, 50, 30, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RankingPopupLookTest, WhatEachStateShows) {
    struct Case {
        std::int32_t state;
        bool canClaim, real;
        bool inProgress, finished, close, claimText;
    };
    // State 30 appears with and without a claim: the background stays the finished one, and the
    // close button is hidden only while a claim is open. In state 40 the claim has no real reward
    // behind it, yet the close button is hidden all the same.
    for (const Case& c :
         {Case{20, false, true, true, false, true, true}, Case{30, true, true, false, true, false, true},
          Case{40, true, false, false, true, false, false}, Case{30, false, true, false, true, true, true}}) {
        const auto look = RankingPopupLook::Of(c.state, c.canClaim, c.real);
        EXPECT_EQ(look.inProgressBg, c.inProgress) << c.state;
        EXPECT_EQ(look.finishedBg, c.finished) << c.state;
        EXPECT_EQ(look.closeButton, c.close) << c.state << " claim " << c.canClaim;
        EXPECT_EQ(look.claimText, c.real) << c.state;
        EXPECT_EQ(look.claims, c.canClaim);
    }
}

// The row test compares rewards by address, so a default state and an empty reward are enough.
class FixedReward final : public ITaskReward {
public:
    ServerData::Requests::ActivityRelated::Enums::TaskRewardState GetTaskRewardState() override { return {}; }
    const ServerData::Model::Reward2& GetTaskReward() override { return reward_; }

private:
    ServerData::Model::Reward2 reward_;
};

// Only the cup count and the own-player mark vary; the other answers are fillers that the row test
// does not check.
class Player final : public IPvpUserInfo {
public:
    Player(std::int32_t cups, bool self) : cups_(cups), self_(self) {}
    std::string GetName() override { return "p"; }
    std::int32_t GetCupCount() override { return cups_; }
    bool IsCurrentUser() override { return self_; }
    std::string GetTeamName() override { return ""; }
    std::string GetTeamLogo() override { return ""; }
    bool IsVip() override { return false; }
    std::string GetTeamId() override { return ""; }

private:
    std::int32_t cups_;
    bool self_;
};

// Two rewards against fields of 1, 3 and 5 cover both a field smaller than the reward list and
// fields that run past it.
TEST(RankingCellMetasTest, SpacersAroundTheFieldAndRewardsOnlyOnRewardedPlaces) {
    FixedReward first, second;
    const std::vector<ITaskReward*> rewards{&first, &second};
    for (std::size_t size : {1u, 3u, 5u}) {
        std::vector<std::shared_ptr<IPvpUserInfo>> players;
        // Cups fall from 100 as i grows, so the field is already best first. The last player is
        // the user, who in a field of 1 also holds the first place.
        for (std::size_t i = 0; i < size; ++i)
            players.push_back(std::make_shared<Player>(100 - static_cast<int>(i), i == size - 1));
        const auto metas = RankingCellMetas(players, rewards);
        // One spacer at each end: a field of 3 gives 5 metas, with the players at 1 to 3. A wrong
        // size stops the test here, before the loop indexes past the end.
        ASSERT_EQ(metas.size(), size + 2) << "a field of " << size;
        EXPECT_EQ(metas.front()->CellType(), TopSpacer);
        EXPECT_EQ(metas.back()->CellType(), BottomSpacer);
        for (std::size_t i = 0; i < size; ++i) {
            // Index i + 1 steps over the top spacer. The cast is asserted because the checks below
            // read through the pointer.
            auto row = std::dynamic_pointer_cast<RankingCellMeta>(metas[i + 1]);
            ASSERT_TRUE(row);
            EXPECT_EQ(row->ShowIndex, static_cast<std::int32_t>(i + 1));
            EXPECT_EQ(row->CellType(), i == size - 1 ? SelfPlayer : OtherPlayer);
            // Places 1 and 2 point at the very rewards passed in; from place 3 on there is none.
            EXPECT_EQ(row->TaskReward, i < rewards.size() ? rewards[i] : nullptr) << "place " << i + 1;
        }
    }
    // The valid indexes are 0 and 1, so -1 and 2 test the nearest misses on both sides.
    EXPECT_EQ(RewardByIndex(rewards, -1), nullptr);
    EXPECT_EQ(RewardByIndex(rewards, 2), nullptr);
}

}  // namespace
}  // namespace Corvane::Activity::Systems::Contests
