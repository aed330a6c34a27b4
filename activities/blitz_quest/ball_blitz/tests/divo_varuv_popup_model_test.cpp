// What the ball blitz popups show, from the race alone: the ladder's slots, the climb's marks on
// the leaderboard and the milestone rows.
#include "activities/blitz_quest/ball_blitz/divo_varuv_popup_model.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace ZurActivityDivoVaruv;
using Slots = std::vector<std::optional<std::int32_t>>;

// Five slots put the current step at index 2 and fill outwards from it. Step 1 has no neighbours
// below, so two slots stay empty on the left; step 5 leaves two empty on the right. A value that
// is not on the ladder shows the ladder from its start.
TEST(DivoVaruvPopupModel, TheLadderKeepsTheCurrentMultiplierInTheMiddleSlot) {
    struct Case {
        std::int32_t current;
        Slots shown;
    };
    const std::vector<Case> cases = {
        {1, {std::nullopt, std::nullopt, 1, 2, 3}},
        {3, {1, 2, 3, 4, 5}},
        {5, {3, 4, 5, std::nullopt, std::nullopt}},
        {7, {1, 2, 3, 4, 5}},  // not on the ladder
    };
    for (const auto& c : cases)
        EXPECT_EQ(MultiplySlots({c.current, {1, 2, 3, 4, 5}}, 5), c.shown) << "current " << c.current;
    // A short ladder centres on its own middle; a repeated top step counts from its last entry.
    EXPECT_EQ(MultiplySlots({5, {1, 5, 5}}, 5), (Slots{5, 5, std::nullopt, std::nullopt, std::nullopt}));
    // An empty ladder still gives the full number of slots, all without a value.
    EXPECT_EQ(MultiplySlots({1, {}}, 5), Slots(5));
}

// Builds rows whose place and prize can be told apart: index i has ranking i + 1 and prize type
// 1000 + ranking, so index 4 is 5th with prize 1005.
RankingList Board(int rows) {
    RankingList list;
    for (int i = 0; i < rows; ++i) {
        RankingData row;
        row.Ranking = i + 1;
        row.PlayerName = "p" + std::to_string(i + 1);
        row.RewardData = std::make_shared<ArtActivityDivoVaruv::Def::RewardData>();
        row.RewardData->Type = 1000 + i + 1;
        list.push_back(row);
    }
    return list;
}

TEST(DivoVaruvPopupModel, OnlyARisenPlaceWithTheEffectOnReplaysTheClimb) {
    struct Case {
        const char* what;
        std::int32_t last, cur;  // 0-based, last −1 for a first showing
        bool finished, effect;
        bool climb;
    };
    const std::vector<Case> cases = {
        {"first showing", -1, 3, false, true, false}, {"same place", 3, 3, false, true, false},
        {"a worse place", 2, 4, false, true, false},  {"effect off", 4, 1, false, false, false},
        {"race over", 4, 1, true, true, false},       {"last shown at the top", 0, 0, false, true, false},
        {"from 5th to 2nd", 4, 1, false, true, true},
    };
    for (const auto& c : cases) {
        RankingList list = Board(6);
        // GetLastRankingData takes no finished argument, so the test leaves the call out for a
        // race that is over. It runs before SetAnimData, on rows that carry no marks yet.
        const auto last = c.finished ? std::nullopt : GetLastRankingData(list, c.last, c.cur, c.effect);
        SetAnimData(list, c.last, c.cur, c.finished, c.effect);
        EXPECT_EQ(last.has_value(), c.climb) << c.what;
        int hidden = 0, moving = 0;
        for (const auto& row : list) {
            // Counts rows that are not shown, which relies on a fresh row being visible by
            // default.
            hidden += !row.ShowState;
            moving += row.AnimState;
        }
        // In a climb the player's own row is the one hidden, and the rows between the new and the
        // old place move: from index 4 to index 1 that is 4 - 1 = 3 rows. Without a climb no row
        // is marked.
        EXPECT_EQ(hidden, c.climb ? 1 : 0) << c.what;
        EXPECT_EQ(moving, c.climb ? c.last - c.cur : 0) << c.what;
    }
    // The climb from 5th to 2nd: the player's row as it stood at 5th with 5th's prize; the rows
    // passed (3rd to 5th) start one up, each with the prize of the row above it.
    RankingList list = Board(6);
    const auto last = GetLastRankingData(list, 4, 1, true);
    SetAnimData(list, 4, 1, false, true);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->Ranking, 5);
    // The name belongs to the player, who now stands at index 1, while ranking and prize come from
    // the old place at index 4.
    EXPECT_EQ(last->PlayerName, "p2");
    EXPECT_EQ(last->RewardData->Type, 1005);
    EXPECT_TRUE(last->ShowState);
    EXPECT_FALSE(list[1].ShowState);
    // The passed rows are those after the new place up to and including the old one. Index 2, now
    // 3rd, starts with prize 1002, which is that of 2nd place.
    for (int i : {2, 3, 4}) {
        EXPECT_TRUE(list[i].AnimState) << i;
        EXPECT_EQ(list[i].AnimRewardData->Type, 1000 + i) << i;
    }
    // The row below the old place was not passed and must stay still.
    EXPECT_FALSE(list[5].AnimState);
}

TEST(DivoVaruvPopupModel, ThePlayersRowIsFixedAtTheBottomOnlyWhileTheRaceRuns) {
    for (bool finished : {false, true}) {
        RankingList list = Board(4);
        // Marks the player's row inside the list and returns a separate copy of it. Index 2 gives
        // ranking 3, and only the row in the list takes the fixed place, and only while the race
        // runs.
        const auto self = GetSelfRankingData(list, 2, finished);
        ASSERT_TRUE(self);
        EXPECT_EQ(list[2].CellType, 1);
        EXPECT_EQ(list[2].FixedType, finished ? "" : "bottom");
        EXPECT_EQ(self->Ranking, 3);
        EXPECT_TRUE(self->FixedType.empty()) << "the copy keeps no fixed place";
        EXPECT_TRUE(self->ShowState);
    }
    RankingList list = Board(2);
    // An index beyond the list or below zero gives no row instead of reading outside the vector.
    EXPECT_FALSE(GetSelfRankingData(list, 5, false)) << "a place outside the list";
    EXPECT_FALSE(GetSelfRankingData(list, -1, false)) << "no place yet";
}

// Makes a milestone with one reward of three items of the given type. With box set, the item holds
// a further item of its own and the reward string takes the prefixed form that the box check below
// expects.
std::shared_ptr<const ZurActivityLoopInterface::Task> Task(std::int32_t id, std::int32_t type, bool box) {
    auto task = std::make_shared<ZurActivityLoopInterface::Task>();
    task->Id = id;
    task->Requirement = 10;
    auto reward = std::make_shared<ZurRewardInterface::Reward>();
    ZurRewardInterface::RewardItem item{type, type, 3, {}};
    if (box) item.Items.push_back({100, 100, 50, {}});
    reward->RewardItems.push_back(item);
    reward->RewardStr = box ? "901|100_50" : std::to_string(type) + "_3";
    task->TaskRewards.push_back({reward, true});
    return task;
}

TEST(DivoVaruvPopupModel, MilestoneRowsShowTheirStatesLastMilestoneFirst) {
    const std::vector<std::shared_ptr<const ZurActivityLoopInterface::Task>> tasks = {
        Task(1, 100, false), Task(2, 810, false), Task(3, 100, false), Task(4, 901, true)};
    // Both unfinished tasks have the same state, so the difference between "next" and "lock" has
    // to come from their order: the first unfinished one is next and those after it are locked.
    const std::map<std::int32_t, DivoVaruvTaskState> states = {{1, DivoVaruvTaskState::Received},
                                                               {2, DivoVaruvTaskState::Complete},
                                                               {3, DivoVaruvTaskState::UnComplete},
                                                               {4, DivoVaruvTaskState::UnComplete}};
    // States are asked for through a callback by task id; at() would throw if the model asked for
    // an id outside the list.
    const auto rows = MilestoneItems(tasks, [&](std::int32_t id) { return states.at(id); });
    ASSERT_EQ(rows.size(), 4u);
    // The order is the reverse of the tasks: index 0 is task 4 and index 3 is task 1. A reached
    // but unclaimed milestone has an empty state, and a received one reads "complete".
    const std::vector<std::pair<std::int32_t, std::string>> shown = {
        {4, "lock"}, {3, "next"}, {2, ""}, {1, "complete"}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].RewardLevel, shown[i].first) << i;
        EXPECT_EQ(rows[i].State, shown[i].second) << i;
    }
    // The end mark belongs to the highest milestone and the first mark to the lowest, so the
    // reversal puts them on the first and last rows.
    EXPECT_TRUE(rows[0].IsEnd);
    EXPECT_TRUE(rows[3].IsFirst);
    EXPECT_EQ(rows[0].BoxReward, "901|100_50") << "a box shows its contents";
    EXPECT_EQ(rows[2].BoxReward, "");
    EXPECT_EQ(rows[2].RewardData->Type, 810);
    EXPECT_EQ(rows[2].RewardData->Info->Count, 3);
}

}  // namespace
