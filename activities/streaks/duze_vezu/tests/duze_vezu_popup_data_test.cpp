// The pass popup's snapshot and its replay from what the player saw last, on the packaged tables.
#include "activities/streaks/duze_vezu/duze_vezu_popup_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/core/tests/activity_test_support.h"
#include "activities/streaks/duze_vezu/duze_vezu_activity.h"
#include "activities/streaks/duze_vezu/duze_vezu_system.h"
#include "core/platform/qx_preferences.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/app_paths.h"

namespace activitytest {
namespace {

using Corvane::Activity::Systems::DuzeVezu::Popup::DuzeVezuCellMeta;
using Corvane::Activity::Systems::DuzeVezu::Popup::DuzeVezuPopupData;
using Corvane::Activity::Systems::DuzeVezu::Popup::GetProgressSteps;
using Corvane::Activity::Systems::DuzeVezu::Popup::ProgressStep;
using Corvane::Activity::Systems::DuzeVezu::Popup::SaveHistoryData;
using Corvane::Activity::Systems::DuzeVezu::Popup::ScrollSeconds;
using Corvane::Activity::Systems::DuzeVezu::Popup::ScrollSecondsPerRow;
using Corvane::ServerData::Requests::ActivityRelated::Systems::DuzeVezu::IDuzeVezuSystem;
using Corvane::ServerData::Requests::ActivityRelated::Systems::DuzeVezu::RegisterDuzeVezuActivity;
using State = Corvane::Activity::Systems::DuzeVezu::DuzeVezuTaskReward::DuzeVezuTaskRewardState;
using QxFramework::QxPreferences;

// Each test sets the keys through ReachTask, takes a snapshot with GetData and, for a replay,
// compares it with the one ReadHistoryData builds from the saved preference.
class DuzeVezuPopupDataTest : public ActivityTest {
protected:
    DuzeVezuPopupDataTest() {
        RuvelCoroutine::ResetForTests();
        tables->LoadFolder(engine::AppPaths::ContentPath() / "config_tables");
        SetLevel(20);
        RegisterDuzeVezuActivity();
        Launch();
        // Cleared after the launch, so no save from an earlier test or from the launch itself
        // takes part in a replay.
        QxPreferences::DeleteAll();
    }
    static std::shared_ptr<IDuzeVezuSystem> Pass() {
        return Request::GetSystem<IDuzeVezuSystem>(ActivityType::DuzeVezu);
    }
    static void Keys(std::int32_t n) { ActivityManager::Instance().AddItemNumber(ActivityType::DuzeVezu, n); }
    // Read from the pass instead of written as a number, so the expected steps follow the packaged
    // tables.
    static std::int32_t Need(std::size_t task) {
        return Pass()->GetAllTasks().at(task)->GetTaskProgress().second;
    }
    static std::int32_t TaskId(std::size_t task) { return Pass()->GetAllTasks().at(task)->GetTaskId(); }
    // Keys up to `keys` into task `task`.
    static void ReachTask(std::size_t task, std::int32_t keys) {
        // The keys of the tasks before it have to be earned as well: with needs of 3 and 3, one
        // key into task 2 is a total of 7.
        std::int32_t total = keys;
        for (std::size_t i = 0; i < task; ++i) total += Need(i);
        // Adds just the difference to the present total, so the method can be called again within
        // a test. It is meant for moving forward, which is why the cases below list their targets
        // in rising order.
        Keys(total - Pass()->GetTotalKeysCount());
    }
    static std::vector<std::int32_t> CurrentRows(const DuzeVezuPopupData& data) {
        std::vector<std::int32_t> rows;
        for (const auto& meta : data.CellMetaList)
            if (meta.CellType == DuzeVezuCellMeta::TaskCell && meta.IsCurrent) rows.push_back(meta.ShowIndex);
        return rows;
    }
    // Writes a save as the popup would have left it at another place on the track. The season's
    // end is taken from the present snapshot, so the save counts as one of this loop unless
    // endShift moves the end.
    static std::string SavedAt(std::size_t task, std::int32_t keys, bool bought, std::int64_t endShift = 0) {
        auto now = DuzeVezuPopupData::GetData();
        const auto text = now.HistoryText();
        // The end is the last field, so it is cut out after the last bar.
        const auto end = std::stoll(text.substr(text.rfind('|') + 1)) + endShift;
        return std::to_string(TaskId(task)) + "|" + std::to_string(keys) + "|" + (bought ? "1" : "0") + "|" +
               std::to_string(end);
    }
};

// The track's head, one row per task, its foot; exactly one current row, row 0 included.
TEST_F(DuzeVezuPopupDataTest, ASnapshotHasOneCurrentRow) {
    struct Case {
        std::size_t task;
        std::int32_t keys;
        std::int32_t current;
    };
    // The third case has no key in task 1, yet row 1 is already current: the mark moves on as soon
    // as the task before is complete.
    for (const Case& c : {Case{0, 0, 0}, Case{0, 2, 0}, Case{1, 0, 1}, Case{5, 1, 5}}) {
        SCOPED_TRACE(c.task);
        ReachTask(c.task, c.keys);
        const auto data = DuzeVezuPopupData::GetData();
        // The list is three cells longer than the tasks, so a position in it is not a task index.
        // FirstUndoIndex and ShowIndex count tasks from 0.
        ASSERT_EQ(data.CellMetaList.size(), Pass()->GetAllTasks().size() + 3);
        EXPECT_EQ(data.CellMetaList.front().CellType, -1);
        EXPECT_EQ(data.CellMetaList[1].CellType, 0);
        EXPECT_EQ(data.CellMetaList.back().CellType, -2);
        EXPECT_EQ(data.FirstUndoIndex, c.current);
        EXPECT_EQ(CurrentRows(data), std::vector<std::int32_t>{c.current});
        EXPECT_EQ(data.CurrentTaskId, TaskId(c.task));
        EXPECT_EQ(data.NowTaskProgress, c.keys);
        EXPECT_EQ(data.MaxTaskProgress, Need(c.task));
        // The pass is not bought in this test, so the premium side stays locked even where the
        // task is completed.
        EXPECT_EQ(data.CellMetaList[2].IapTaskDate.RewardState, State::Lock);
    }
}

// Saved at task 3 with 2 keys, now task 5 with 1 key: the bar finishes task 3, fills task 4, then
// takes task 5's key; the track scrolls two rows. Nothing moves on for the same or less progress.
TEST_F(DuzeVezuPopupDataTest, TheBarReplaysFromTheSavedTaskToThePresentOne) {
    struct Case {
        std::size_t savedTask;
        std::int32_t savedKeys;
        std::size_t task;
        std::int32_t keys;
        std::vector<ProgressStep> steps;
        float scroll;
    };
    // A step holds the start, the end, the need and the row index shown with it. A bar that fills
    // up names the next row, so filling task 3 carries 4, while the closing partial fill stays at
    // 5. Arriving with 0 keys adds no closing step, as in the last case. A save level with or
    // ahead of the present gives neither steps nor scrolling.
    const Case cases[] = {
        {3,
         2,
         5,
         1,
         {{2, Need(3), Need(3), 4}, {0, Need(4), Need(4), 5}, {0, 1, Need(5), 5}},
         2 * ScrollSecondsPerRow},
        {5, 1, 5, 2, {{1, 2, Need(5), 5}}, 0},
        {5, 2, 5, 2, {}, 0},
        {5, 3, 5, 2, {}, 0},
        {7, 0, 5, 2, {}, 0},
        {2,
         0,
         6,
         0,
         {{0, Need(2), Need(2), 3},
          {0, Need(3), Need(3), 4},
          {0, Need(4), Need(4), 5},
          {0, Need(5), Need(5), 6}},
         4 * ScrollSecondsPerRow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.savedTask) + "/" + std::to_string(c.savedKeys));
        // The save is written before the keys are added, the order in which the player would have
        // seen things.
        QxPreferences::SetString(DuzeVezuPopupData::LastDataKey, SavedAt(c.savedTask, c.savedKeys, false));
        ReachTask(c.task, c.keys);
        const auto now = DuzeVezuPopupData::GetData();
        ASSERT_EQ(now.FirstUndoIndex, static_cast<std::int32_t>(c.task));
        // The present snapshot is passed in because the old one is laid over the same track and is
        // checked against the present loop's end.
        const auto old = DuzeVezuPopupData::ReadHistoryData(now);
        EXPECT_EQ(old.FirstUndoIndex, static_cast<std::int32_t>(c.savedTask));
        EXPECT_EQ(old.NowTaskProgress, c.savedKeys);
        EXPECT_EQ(GetProgressSteps(old, now), c.steps);
        // Scrolling depends on the rows moved and not on the keys: from row 3 to row 5 takes two
        // times the seconds per row, and within one row it takes none.
        EXPECT_FLOAT_EQ(ScrollSeconds(old, now), c.scroll);
    }
}

// A save of another loop, an empty or an unreadable one: the replay starts at the first task, or
// there is none at all.
TEST_F(DuzeVezuPopupDataTest, ASaveOfAnotherLoopReplaysFromTheFirstTask) {
    ReachTask(2, 1);
    const auto now = DuzeVezuPopupData::GetData();
    struct Case {
        std::string saved;
        std::int32_t current;
        std::int32_t keys;
    };
    // The first save ends a day earlier and so belongs to another loop; its task, keys and
    // purchase are dropped and the replay starts from nothing. The other two give the present
    // place back, task 2 with 1 key, so there is nothing to replay.
    for (const Case& c : {Case{SavedAt(1, 2, true, -86400), 0, 0}, Case{"", 2, 1}, Case{"1|x|0|5", 2, 1}}) {
        SCOPED_TRACE(c.saved);
        QxPreferences::SetString(DuzeVezuPopupData::LastDataKey, c.saved);
        const auto old = DuzeVezuPopupData::ReadHistoryData(now);
        EXPECT_EQ(old.FirstUndoIndex, c.current);
        EXPECT_EQ(CurrentRows(old), std::vector<std::int32_t>{c.current});
        EXPECT_EQ(old.NowTaskProgress, c.keys);
        EXPECT_FALSE(old.IsPurchased);
        if (c.current == 0) {
            // Rows passed since then look unreached again.
            EXPECT_EQ(old.CellMetaList[3].FreeTaskDate.RewardState, State::Unmet);
            // Without the purchase the premium reward is locked instead of unmet, although the
            // save of the other loop had the pass bought.
            EXPECT_EQ(old.CellMetaList[3].IapTaskDate.RewardState, State::Lock);
        }
    }
}

// The save: the preference's four fields, and the rules' own "{task}|{need}|{keys}".
TEST_F(DuzeVezuPopupDataTest, TheSaveKeepsThePresentForTheNextOpening) {
    ReachTask(3, 2);
    const auto now = DuzeVezuPopupData::GetData();
    SaveHistoryData(now);
    // The preference has the keys right after the task, followed by the purchase flag and the end,
    // while the rules' text below has the need in between and no end.
    EXPECT_EQ(QxPreferences::GetString(DuzeVezuPopupData::LastDataKey, ""), SavedAt(3, 2, false));
    EXPECT_EQ(Pass()->GetLastProgress(), std::to_string(TaskId(3)) + "|" + std::to_string(Need(3)) + "|2");
    // Read back at once, the save equals the present, so an opening without new keys replays
    // nothing.
    EXPECT_TRUE(GetProgressSteps(DuzeVezuPopupData::ReadHistoryData(now), now).empty());
}

}  // namespace
}  // namespace activitytest
