/*
 * Checks the calculations behind the main popup, the reward popup and the home icon, without
 * engine objects or saved data. Each test builds a loop from short task specs, passes it with task
 * states and saved values, and compares the returned model. Steps are numbered across all tasks
 * from 0, while the popup's rows run from the highest step down, so several expected values are
 * row positions and not steps. The last test also sets the global test clock and must reset it.
 */
#include "activities/streaks/sweet_flight/divoz_adudoz_popup_model.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/platform/date_time_utils.h"

namespace {

using ArtDivozAdudoz::Def::SFItemData;
using QxFramework::DateTime;
using QxFramework::DateTimeKind;
using QxFramework::DateTimeUtils;
using ZurActivityDivozAdudoz::ActivityLoop;
using ZurActivityDivozAdudoz::BuildMainPopup;
using ZurActivityDivozAdudoz::IconSaved;
using ZurActivityDivozAdudoz::MainPopupSaved;
using ZurActivityDivozAdudoz::TaskStates;

constexpr const char* U = "Unavailable";
constexpr const char* A = "Available";
constexpr const char* C = "Claimed";

struct TaskSpec {
    std::int32_t requirement;
    std::string reward;
};

// Ids count from 1 in the order of the specs, and the task state maps in the tests use those ids.
// An empty reward becomes a distinct one: "100_10" for task 1, "100_20" for task 2.
ActivityLoop Loop(std::vector<TaskSpec> tasks) {
    ActivityLoop loop;
    loop.LoopId = 7;
    std::int32_t id = 0;
    for (const auto& spec : tasks) {
        auto task = std::make_shared<ZurActivityLoopInterface::Task>();
        task->Id = ++id;
        task->Requirement = spec.requirement;
        auto reward = std::make_shared<ZurRewardInterface::Reward>();
        reward->RewardStr = spec.reward.empty() ? "100_" + std::to_string(10 * id) : spec.reward;
        task->TaskRewards.push_back({reward, true});
        loop.Tasks.push_back(task);
    }
    return loop;
}

std::vector<std::int32_t> Indexes(const ArtDivozAdudoz::Def::SFItemList& items) {
    std::vector<std::int32_t> out;
    for (const auto& item : items) out.push_back(item->Index);
    return out;
}

// Steps whose claim button the view is to hold back until the marker has passed them.
std::vector<std::int32_t> Animated(const ZurActivityDivozAdudoz::MainPopupModel& model) {
    // The top item is kept outside `Items`, so it is checked separately and comes last here
    // although its step is the highest.
    std::vector<std::int32_t> out;
    for (const auto& item : model.Items)
        if (!item->CanShowAvailableStatus) out.push_back(item->Index);
    if (model.TopItem && !model.TopItem->CanShowAvailableStatus) out.push_back(model.TopItem->Index);
    return out;
}

// 3 + 2 gives steps 0 to 5; step 5 is the top item and the other five are rows. The marker was
// last shown at step 0, which is row 4, hence `CurrentIndex` 4. It moves to step 4, which is row
// 0, hence `ArrowIndex` 0. Steps 1 to 4 are passed on the way and hold back their claim buttons.
TEST(DivozAdudozMainPopupTest, AReturnMarksTheStepsReachedSinceTheLastShowing) {
    // Requirements 3 and 2, counter 4, nothing shown before, not the first showing.
    const auto model = BuildMainPopup(Loop({{3, ""}, {2, ""}}), {{1, A}, {2, U}}, {1, 4, false, 0, 0});
    EXPECT_EQ(Indexes(model.Items), (std::vector<std::int32_t>{4, 3, 2, 1, 0}));
    ASSERT_TRUE(model.TopItem);
    EXPECT_EQ(model.TopItem->Index, 5);
    EXPECT_EQ(Animated(model), (std::vector<std::int32_t>{4, 3, 2, 1}));
    EXPECT_EQ(model.FinishedIndex, 4);
    EXPECT_EQ(model.CurrentIndex, 4);
    ASSERT_TRUE(model.ArrowIndex);
    EXPECT_EQ(*model.ArrowIndex, 0);
    EXPECT_EQ(model.LastShowIndex, 4);
    EXPECT_EQ(model.ContentTextId, 152402);
}

TEST(DivozAdudozMainPopupTest, StepsCarryTheirTaskStatusAndReward) {
    const auto model =
        BuildMainPopup(Loop({{2, "5|100_20"}, {0, ""}, {2, "100_50;501_1"}}), {{1, A}}, {1, 3, false, 3, 3});
    // A requirement of 0 adds no step: step 3 and 4 belong to the third task.
    struct Row {
        std::int32_t index, id, type;
        const char* status;
        const char* rewardStatus;
        std::int32_t currencyId;
        std::string reward;
    };
    // Task 1 owns steps 1 and 2, but only step 2, its last, has type 1 and shows the task's state
    // and reward. Step 1 reads "Unavailable" although the task is available. Step 0 belongs to no
    // task and has id 0.
    const std::vector<Row> rows{{3, 3, 0, "finished", U, 0, ""},
                                {2, 1, 1, "finished", A, 5, "5|100_20"},
                                {1, 1, 0, "finished", U, 0, ""},
                                {0, 0, 0, "finished", U, 0, ""}};
    ASSERT_EQ(model.Items.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SFItemData& item = *model.Items[i];
        SCOPED_TRACE(rows[i].index);
        EXPECT_EQ(item.Index, rows[i].index);
        EXPECT_EQ(item.Id, rows[i].id);
        EXPECT_EQ(item.Type, rows[i].type);
        EXPECT_EQ(item.Status, rows[i].status);
        EXPECT_EQ(item.RewardStatus, rows[i].rewardStatus);
        EXPECT_EQ(item.CurrencyId, rows[i].currencyId);
        EXPECT_EQ(item.Reward, rows[i].reward);
    }
    EXPECT_EQ(model.TopItem->Index, 4);
    EXPECT_EQ(model.TopItem->Status, "unfinished");
    EXPECT_EQ(model.TopItem->Reward, "100_50;501_1");
    // The currency id comes from the part before the bar, as in "5|100_20", which gives 5. A plain
    // list of rewards has no bar and gives 0.
    EXPECT_EQ(model.TopItem->CurrencyId, 0);
    // The last showing was already at step 3, the counter's value, so there is no move and no
    // arrow. With four rows, step 3 is row 0.
    EXPECT_FALSE(model.ArrowIndex);
    EXPECT_EQ(model.CurrentIndex, 0);
}

TEST(DivozAdudozMainPopupTest, AFirstShowingMarksNothingAndClosesTheTop29Flowers) {
    struct Case {
        std::vector<TaskSpec> tasks;
        std::int32_t state;
        std::int32_t closedFrom;  // lowest step shown with its flower closed; -1 for none
        std::int32_t finished;    // the highest available step, above the counter
    };
    // Step 0 counts as well: 20 + 20 gives steps 0 to 40, and the top 29 of those 41 are 12 to 40.
    // `finished` comes from task 1 being available, so it is the task's last step, 3 or 20,
    // although the counter is 2.
    const std::vector<Case> cases{
        {{{3, ""}, {2, ""}}, 1, 0, 3},      // fewer than 29 steps: every one
        {{{20, ""}, {20, ""}}, 1, 12, 20},  // 41 steps: the top 29
        {{{3, ""}, {2, ""}}, 2, -1, 3},     // a settled run has no first showing
    };
    for (const auto& c : cases) {
        const auto model = BuildMainPopup(Loop(c.tasks), {{1, A}}, {c.state, 2, true, 0, 0});
        // A settled run's showing marks the steps reached since the last one (1 and 2 here).
        EXPECT_EQ(Animated(model),
                  (c.state == 1 ? std::vector<std::int32_t>{} : std::vector<std::int32_t>{2, 1}));
        // The saved first showing flag is true in all three cases, so the false expected for state
        // 2 shows that the run's state overrides it.
        EXPECT_EQ(model.IsFirstOpen, c.state == 1);
        auto all = model.Items;
        all.push_back(model.TopItem);
        for (const auto& item : all)
            EXPECT_EQ(item->SpineStyle, c.closedFrom >= 0 && item->Index >= c.closedFrom) << item->Index;
        const auto rows = static_cast<std::int32_t>(model.Items.size());
        // With five rows, a first showing starts at the counter's step 2, which is row 5 - 1 - 2 =
        // 2. The settled run starts from the last shown step 0, which is row 4, and moves up from
        // there.
        EXPECT_EQ(model.CurrentIndex, rows - 1 - (c.state == 1 ? 2 : 0));
        EXPECT_EQ(model.ArrowIndex.has_value(), c.state != 1);
        EXPECT_EQ(model.FinishedIndex, c.finished);
    }
}

// A claimed and an available task both count as reached. The third line has no entry for task 2,
// and that reads the same as "Unavailable". Counter and states change together here, so these
// cases do not tell which of the two decides.
TEST(DivozAdudozMainPopupTest, ASettledRunTellsWhetherEveryTaskWasReached) {
    const auto loop = Loop({{3, ""}, {2, ""}});
    EXPECT_EQ(BuildMainPopup(loop, {{1, C}, {2, A}}, {2, 5, false, 5, 5}).ContentTextId, 152403);
    EXPECT_EQ(BuildMainPopup(loop, {{1, C}, {2, U}}, {2, 3, false, 3, 3}).ContentTextId, 152411);
    EXPECT_EQ(BuildMainPopup(loop, {{1, A}}, {2, 3, false, 3, 3}).ContentTextId, 152411);
}

TEST(DivozAdudozRewardPopupTest, ShowsWhatTheClaimsGrant) {
    struct Case {
        std::vector<TaskSpec> tasks;
        TaskStates states;
        std::string shown;
    };
    // Only available tasks add to the text, and equal ids are summed: 50 + 20 gives "100_70". Two
    // boxes with id 5 become "5_2", whatever they hold. Malformed entries are dropped one by one,
    // so "200_4" survives next to "bad", "100_x" and "7_3_1". With nothing left to claim the text
    // is empty.
    const std::vector<Case> cases{
        {{{1, "100_50;501_1"}, {1, "100_20"}}, {{1, A}, {2, A}}, "100_70;501_1"},
        // A box is granted as the box, not as what it holds.
        {{{1, "100_50;501_1"}, {1, "5|100_20"}}, {{1, A}, {2, A}}, "100_50;501_1;5_1"},
        {{{1, "5|100_20"}, {1, "5|100_30"}}, {{1, A}, {2, A}}, "5_2"},
        {{{1, "100_50"}, {1, "100_20"}}, {{1, C}, {2, A}}, "100_20"},
        {{{1, "100_50"}, {1, "bad;100_x;7_3_1;200_4"}}, {{1, U}, {2, A}}, "200_4"},
        {{{1, "100_50"}}, {{1, C}}, ""},
    };
    for (const auto& c : cases) {
        const auto loop = Loop(c.tasks);
        EXPECT_EQ(ZurActivityDivozAdudoz::SettledRewardText(loop, c.states), c.shown) << c.shown;
    }
    EXPECT_EQ(
        ZurActivityDivozAdudoz::AvailableTasks(Loop({{1, ""}, {1, ""}, {1, ""}}), {{1, A}, {2, C}, {3, A}}),
        (std::vector<std::int32_t>{1, 3}));
}

std::string Text(std::int32_t id, const char* fallback) {
    // The id is put before the fallback, so an expected value such as "151103 Finished" checks
    // both the text id asked for and its default wording.
    return std::to_string(id) + " " + fallback;
}

TEST(DivozAdudozIconTest, ProgressIsTheStepWithinTheTaskUnderWay) {
    struct Case {
        std::int32_t index;
        bool needCheck;
        std::int32_t progress, total;
    };
    const auto loop = Loop({{3, ""}, {4, ""}, {5, ""}});
    // Index 5 is past the first task's 3 steps, so it is 2 of 4; index 11 is 11 - 7 = 4 of 5. At
    // 12 all tasks are done and both numbers are 0. The check flag wins over the index: even index
    // 1, inside the first task, gives 5 of 5, the last task's size.
    for (const auto& c : std::vector<Case>{{0, false, 0, 3},
                                           {5, false, 2, 4},
                                           {11, false, 4, 5},
                                           {12, false, 0, 0},
                                           {12, true, 5, 5},
                                           {1, true, 5, 5}}) {
        const auto p = ZurActivityDivozAdudoz::IconProgressOf(loop, c.index, c.needCheck);
        EXPECT_EQ(p.Progress, c.progress) << c.index;
        EXPECT_EQ(p.Total, c.total) << c.index;
    }
}

TEST(DivozAdudozIconTest, StatusFollowsTheRunAndItsRewards) {
    struct Case {
        IconSaved saved;
        TaskStates states;
        const char* status;
        const char* uiType;
        std::int32_t rewards;
        const char* mask;
        const char* direction;
    };
    // A settled run is "Completed" when all three tasks are reached; an unavailable or absent
    // third task makes it "Finished". The reward number counts available tasks only, and the mask
    // follows whether it is above 0. The direction goes with the last saved value: 1 is Top, 2
    // Left and 3 Right.
    const std::vector<Case> cases{
        {{2, 12, false, 2}, {{1, C}, {2, A}, {3, U}}, "151103 Finished", "Activity", 1, "Reward", "Left"},
        {{2, 12, false, 3}, {{1, C}, {2, A}, {3, A}}, "151102 Completed", "Activity", 2, "Reward", "Right"},
        {{2, 7, false, 1}, {{1, C}, {2, C}}, "151103 Finished", "Activity", 0, "NoReward", "Top"},
        {{1, 3, true, 2}, {{1, A}}, "151101 Open", "Open", 1, "Reward", "Left"},
        {{1, 4, false, 2}, {{1, C}, {2, U}}, "", "Countdown", 0, "NoReward", "Left"},
    };
    const auto loop = Loop({{3, ""}, {4, ""}, {5, ""}});
    for (const auto& c : cases) {
        const auto icon = ZurActivityDivozAdudoz::IconDataOf(14, loop, c.states, c.saved, &Text);
        SCOPED_TRACE(c.status);
        EXPECT_EQ(icon.Id, 14);
        EXPECT_TRUE(icon.ProgressState);
        EXPECT_EQ(icon.StatusText, c.status);
        EXPECT_EQ(icon.StatusUiType, c.uiType);
        EXPECT_EQ(icon.RewardNumber, c.rewards);
        EXPECT_EQ(icon.AngleMaskType, c.mask);
        EXPECT_EQ(icon.AngleMaskDirection, c.direction);
    }
    // Without a loop a settled run reads as finished and shows no progress.
    const auto none = ZurActivityDivozAdudoz::IconDataOf(14, std::nullopt, {}, {2, 3, false, 2}, &Text);
    EXPECT_EQ(none.StatusText, "151103 Finished");
    EXPECT_EQ(none.Total, 0);
}

TEST(DivozAdudozIconTest, TheIconAndThePopupCountToTheSameEnd) {
    // Local time two hours ahead of UTC; the loop's end is stored as a local wall-clock date.
    constexpr std::int64_t nowMs = 1'798'761'600'000;
    DateTimeUtils::SetUtcNowForTests(nowMs);
    DateTimeUtils::SetLocalOffsetForTests(std::chrono::hours(2));
    ActivityLoop loop;
    // Ticks are 100 nanoseconds, so seconds are multiplied by 10,000,000. The 7200 turns UTC into
    // local time and the 3600 puts the end one hour ahead. Leaving out the offset would place the
    // end an hour in the past.
    loop.RealEndTime = DateTime::FromTicks(
        DateTimeUtils::UnixEpoch.Ticks() + (nowMs / 1000 + 7200 + 3600) * 10'000'000, DateTimeKind::Local);
    EXPECT_EQ(ZurActivityDivozAdudoz::SecondsLeft(loop), 3600);
    // The icon's end on the wall clock, less the wall clock now, is the same hour.
    EXPECT_EQ(ZurActivityDivozAdudoz::LoopEndWallSeconds(loop) - (nowMs / 1000 + 7200), 3600);
    // Two hours back puts the end one hour before now; the result is 0 and not -3600.
    loop.RealEndTime = loop.RealEndTime.AddSeconds(-7200);
    EXPECT_EQ(ZurActivityDivozAdudoz::SecondsLeft(loop), 0);
    // The test clock is global, so later tests would run at this fixed time without the reset. The
    // checks above are EXPECTs, which do not leave the test early, so this line is reached even
    // when one fails.
    DateTimeUtils::ResetClockForTests();
}

}  // namespace
