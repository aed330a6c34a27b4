/*
 * Runs PveSystem against a small activity whose item counter, purchase flag and activity state are
 * plain fields the tests set directly. A test stores reward rows with SetPve, calls Launch, sets
 * the fields and calls Init, which builds the tasks and then spends items on them. Results are
 * read from the tasks, from the stored record through PersistHelper, and from two vectors that the
 * fixture's loggers fill. Tasks and loggers hold raw pointers into the fixture, so lifetimes
 * matter here.
 */
#include "activities/core/pve_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activity_test_support.h"
#include "core/log/log_manager.h"
#include "remote_config/server_logs/i_server_log.h"
#include "remote_config/server_logs/server_log.h"
#include "testing/log/log_recorder.h"

namespace activitytest {
namespace {

using namespace Corvane::ServerData::Requests::ActivityRelated::Systems::PVE;
using Corvane::ServerData::ServerLogic::ActivityRelated::BaseActivityReporter;
using Enums::TaskRewardState;
using Enums::TaskState;

constexpr std::int32_t kType = static_cast<std::int32_t>(ActivityType::GoldenCup);

class Reporter final : public BaseActivityReporter {
public:
    Reporter() : BaseActivityReporter(nullptr) {}

protected:
    float GetDifficulty() override { return 0; }
    Logic::Dictionary GetUniqueFields() override { return {}; }
};

// Keeps the names of events whose platform bits include ES and drops everything sent through the
// overload with a float. The vector is borrowed and must outlive the logger.
class EsNames final : public Infrastructure::ServerLogs::IServerLog {
public:
    explicit EsNames(std::vector<std::string>* seen) : seen_(seen) {}
    void DoLog(int platform, const std::string& name, Logic::Dictionary&) override {
        if (platform & Infrastructure::ServerLogs::ES) seen_->push_back(name);
    }
    void DoLog(int, const std::string&, float, Logic::Dictionary&) override {}

private:
    std::vector<std::string>* seen_;
};

// Only gains raise collected, while spending lowers left alone. A test that assigns left directly
// therefore leaves collected at 0.
struct Items final : IItemCollector {
    std::int32_t left = 0, collected = 0;
    std::int32_t LeftItemCount() override { return left; }
    std::int32_t CollectedItemCount() override { return collected; }
    void ChangeItemCount(std::int32_t delta) override {
        left += delta;
        if (delta > 0) collected += delta;
    }
};

// Reads the purchase flag and the item count through pointers at each call, so a test can change
// either after the tasks are built and see the effect at once.
class Task final : public PveTask {
public:
    Task(const ConfigServerActivityPveRewardRawMeta& row, std::shared_ptr<BaseActivityReporter> reporter,
         const bool* bought, Items* items)
        : PveTask(row, kType, std::move(reporter)), bought_(bought), items_(items) {}
    bool CanClaimIapReward() override { return *bought_; }
    std::int32_t GetLeftCollectItems() override { return items_->left; }

private:
    const bool* bought_;
    Items* items_;
};

class Event final : public PveSystem<Event> {
public:
    // Tasks have to exist before UpdateTasks can spend items on them, hence this order.
    void Init() override {
        TryInitTasks();
        UpdateTasks();
    }
    std::int32_t ActivityType() override { return kType; }
    Enums::ActivityState ActivityState() override { return state; }
    IItemCollector& Collector() override { return items; }
    // Each task gets the addresses of this object's own fields, so a task must not be used after
    // its Event is gone.
    std::shared_ptr<PveTask> CreateTask(const ConfigServerActivityPveRewardRawMeta& row) override {
        return std::make_shared<Task>(row, reporter, &bought, &items);
    }
    std::int32_t GetTotalKeysCount() override { return items.collected; }
    // Takes a position in the task list, not a task id: At(0) is task 1. A bad position throws
    // instead of reading past the end.
    std::shared_ptr<PveTask> At(std::size_t i) { return Tasks.at(i); }

    Enums::ActivityState state = Enums::ActivityState::Active;
    Items items;
    bool bought = false;
    std::shared_ptr<Reporter> reporter = std::make_shared<Reporter>();
};

class PveSystemTest : public ActivityTest {
protected:
    // The loggers receive pointers to events and logs, which are already constructed when this
    // body runs.
    PveSystemTest() {
        Config::Activity row;
        row.Type = ActivityType::GoldenCup;
        row.Record = [] {
            return std::optional(PersistHelper::NewRecord(Pb::activity_record::kDefaultActivity,
                                                          Pb::default_activity_record::kGoldenCup));
        };
        Config::ActivityTable::Register(2, row);
        Infrastructure::ServerLogs::ServerLog::AddLogger(std::make_unique<EsNames>(&events));
        Basic::Log::LogManager::Instance().AddLogger(std::make_unique<corvane::testing::LogRecorder>(&logs));
    }
    // The body runs before the members are destroyed, so the loggers are dropped while the vectors
    // they write to still exist.
    ~PveSystemTest() override {
        Infrastructure::ServerLogs::ServerLog::ResetForTests();
        Basic::Log::LogManager::Instance().ClearLogger();
    }
    // Tasks of requirement 10, 20 and 30, listed out of order.
    void StartWithThreeTasks() {
        // The fourth column gives the task id and its place, the fifth the requirement. The first
        // row is thus task 3 and needs 30 items.
        SetPve("1,4,c,3,30,100_1,100_2,\n2,4,a,1,10,100_1,100_2,\n3,4,b,2,20,100_1,100_2,\n");
        Launch();
    }
    std::vector<std::int32_t> Ids() {
        std::vector<std::int32_t> ids;
        for (const auto& task : event.GetAllTasks()) ids.push_back(task->GetTaskId());
        return ids;
    }

    Event event;
    std::vector<std::string> events;
    std::vector<corvane::testing::LoggedLine> logs;
};

TEST_F(PveSystemTest, ItemsCompleteTasksInIndexOrderAndTheRestCountsTowardsTheNext) {
    StartWithThreeTasks();
    event.items.left = 35;
    // Outside the Active state Init builds no tasks, and the 35 items stay unspent for the second
    // Init.
    event.state = Enums::ActivityState::CanJoin;
    event.Init();
    EXPECT_TRUE(Ids().empty());

    event.state = Enums::ActivityState::Active;
    event.Init();
    EXPECT_EQ(Ids(), (std::vector<std::int32_t>{1, 2, 3}));
    // Task 1 takes 10 and task 2 takes 20 of the 35 items. The remaining 5 do not cover task 3, so
    // they stay in the collector and show as its progress, 5 of 30.
    EXPECT_EQ(event.items.left, 5);
    EXPECT_EQ(event.At(0)->GetTaskState(), TaskState::Completed);
    EXPECT_EQ(event.At(1)->GetTaskState(), TaskState::Completed);
    EXPECT_EQ(event.At(2)->GetTaskState(), TaskState::Ongoing);
    EXPECT_EQ(event.GetCurrentTask()->GetTaskId(), 3);
    EXPECT_EQ(event.At(2)->GetTaskProgress(), std::make_pair(5, 30));
    EXPECT_EQ(event.At(0)->GetTaskProgress(), std::make_pair(10, 10));
    EXPECT_FALSE(event.AllTaskFinished());
    // Only the free rewards of tasks 1 and 2 count, because nothing has been bought.
    EXPECT_EQ(event.GetUnclaimedRewardCount(), 2);
    EXPECT_EQ(std::count(events.begin(), events.end(), "activity_complete_task"), 2);

    // A new system of the same run reads the stored states back.
    Event again;
    // This Event has an item count of its own that is still 0, so a completed task can only come
    // from the record.
    again.Init();
    EXPECT_EQ(again.At(1)->GetTaskState(), TaskState::Completed);
    EXPECT_EQ(again.At(1)->GetFreeReward().GetTaskRewardState(), TaskRewardState::Available);

    // Exactly the 30 items task 3 needs, which also covers the boundary. With all tasks finished,
    // the current task stays the last one and does not become null.
    event.items.left = 30;
    event.UpdateTasks();
    EXPECT_TRUE(event.AllTaskFinished());
    EXPECT_EQ(event.GetCurrentTask()->GetTaskId(), 3);
}

TEST_F(PveSystemTest, TwoTasksAndEnoughItemsEndTheWalkWithoutAThird) {
    SetPve("1,4,a,1,10,100_1,,\n2,4,b,2,20,100_1,,\n");
    Launch();
    event.items.left = 35;
    event.Init();
    EXPECT_TRUE(event.AllTaskFinished());
    // 35 less 10 and 20: the surplus is kept when no task is left to take it.
    EXPECT_EQ(event.items.left, 5);
}

TEST_F(PveSystemTest, ClaimsOnlyWhatIsAvailableAndPaidOnlyAfterThePurchase) {
    StartWithThreeTasks();
    event.items.left = 10;
    event.Init();
    int notified = 0;
    const ActivityUpdateCallback counter([&](ActivityUpdateSource) { ++notified; });
    event.AddUpdateCallback(counter);

    struct Claim {
        std::int32_t task, reward;
        bool bought;
        bool logged;
        std::int32_t unclaimedAfter;
    };
    // The rows build on one another, since claims and the purchase carry over. Reward 1 is the
    // free one and 2 the paid one; logged marks a refusal that writes a log line.
    const Claim claims[] = {
        {2, 1, false, true, 1},   // task 2 is not finished
        {1, 2, false, true, 1},   // paid before the purchase
        {1, 7, false, true, 1},   // no such reward
        {1, 1, false, false, 0},  // free
        {1, 1, true, true, 1},    // already claimed; the purchase makes the paid one count
        {1, 2, true, false, 0},   // paid
        {9, 1, true, false, 0},   // no such task: only the notification
    };
    for (const auto& c : claims) {
        SCOPED_TRACE(std::to_string(c.task) + "/" + std::to_string(c.reward));
        // Logs are judged row by row, while notified and events add up over the whole table.
        logs.clear();
        event.bought = c.bought;
        event.ClaimReward(c.task, c.reward);
        EXPECT_EQ(!logs.empty(), c.logged);
        EXPECT_EQ(event.GetUnclaimedRewardCount(), c.unclaimedAfter);
    }
    // Seven rows give seven notifications, so refused claims are expected to notify as well. Only
    // the two successful ones report a reward event.
    EXPECT_EQ(notified, 7);
    EXPECT_EQ(std::count(events.begin(), events.end(), "activity_get_reward"), 2);
    // The refused claim in the first row must not leave a claimed state in the record.
    EXPECT_EQ(PersistHelper::LoadRewardState(ActivityType::GoldenCup, 2, 1), TaskRewardState::Unavailable);
}

// A free-only task ships its paid list empty: nothing to pay on that side, and nothing to log.
TEST_F(PveSystemTest, AnEmptyRewardListPaysNothingAndLogsNothing) {
    SetPve("1,4,a,1,10,100_5,,\n");
    Launch();
    // Drops what Launch logged, so the loop below sees only lines from Init onwards.
    logs.clear();
    event.Init();
    ASSERT_EQ(event.GetAllTasks().size(), 1u);
    auto task = event.At(0);
    EXPECT_EQ(task->GetFreeReward().GetTaskReward().Content.size(), 1u);
    EXPECT_TRUE(task->GetIAPReward().GetTaskReward().Content.empty()) << "no stand-in coins";
    // (This fixture has no asset table, so the free side's own text is logged as unknown.)
    for (const auto& line : logs) {
        EXPECT_EQ(line.msg.find("[]"), std::string::npos) << line.msg;
        EXPECT_EQ(line.msg.find("空字符串"), std::string::npos) << line.msg;
    }
}

TEST_F(PveSystemTest, TheUnknownRewardLogNamesTheActivity) {
    StartWithThreeTasks();
    event.Init();
    logs.clear();
    // Task 1 has no items and no purchase, so its paid reward is refused. The whole text is
    // compared, including the two spaces at its end.
    event.ClaimReward(1, 2);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].msg, "GoldenCup - unrecognized rewardId：2  ");
    EXPECT_EQ(logs[0].level, "P1");
}

TEST_F(PveSystemTest, AStoredClaimWinsAndIsNeitherWrittenNorReportedAgain) {
    StartWithThreeTasks();
    event.items.left = 10;
    event.Init();
    auto& reward = dynamic_cast<PveTaskReward&>(event.At(0)->GetFreeReward());
    EXPECT_EQ(reward.MemoryState(), TaskRewardState::Available);
    // Changes the record behind the reward's back: its memory still says Available while the store
    // says Claimed.
    PersistHelper::RecordRewardState(ActivityType::GoldenCup, 1, 1, TaskRewardState::Claimed);
    events.clear();

    EXPECT_EQ(event.At(0)->GetUnclaimedRewardCount(), 0);
    EXPECT_EQ(reward.GetTaskRewardState(), TaskRewardState::Claimed);
    // A claimed reward must not fall back to Available, or it could be paid out twice.
    reward.SetRewardState(TaskRewardState::Available);
    EXPECT_EQ(reward.GetTaskRewardState(), TaskRewardState::Claimed);
    EXPECT_EQ(PersistHelper::LoadRewardState(ActivityType::GoldenCup, 1, 1), TaskRewardState::Claimed);
    EXPECT_TRUE(events.empty());
}

TEST_F(PveSystemTest, ClearAllInfoEmptiesTheTasksAndTheRecord) {
    StartWithThreeTasks();
    event.items.left = 10;
    event.Init();
    // Both copies have to go; if the record stayed, the next Init would read the old states back.
    event.ClearAllInfo();
    EXPECT_TRUE(Ids().empty());
    EXPECT_EQ(event.GetCurrentTask(), nullptr);
    EXPECT_FALSE(PersistHelper::LoadTaskState(ActivityType::GoldenCup, 1).first);
}

}  // namespace
}  // namespace activitytest
