#pragma once
// The tasks of a client race: the join task (one free reward from the task-index-0 row) and the
// rank task (one free reward per rank row, paid at the user's current rank, with a no-reward
// entry for a rank outside the rows). Task and reward states live in the race record.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "activities/client/activity_core_types.h"
#include "activities/pvp/pvp_record.h"

namespace ActivityCore::PVP {

using Enum::TaskRewardState;
using Enum::TaskRewardType;
using Enum::TaskState;

class PvpRankTask;

// What the tasks report; the race's reporter implements it.
class ITaskReporter {
public:
    virtual ~ITaskReporter() = default;
    virtual void ReportActivityCompleteTask(std::int32_t taskIndex) = 0;
    virtual void ReportActivityGetReward(std::int32_t taskIndex, std::int32_t rewardType) = 0;
    // The rank task whose current rank the reports carry; the race hands it at every ranking.
    virtual void SetRankTask(const PvpRankTask* /*rankTask*/) {}
};

class PvpTaskReward {
public:
    // The state is loaded from the record under (task id, reward type).
    PvpTaskReward(const Raw::PvpRewardRawMeta& row, TaskRewardType rewardType, std::int32_t activityId,
                  std::shared_ptr<ITaskReporter> reporter, PvpRecord* record);
    // Like the row's reward but with no asset list: the no-reward entry.
    static PvpTaskReward NoReward(const Raw::PvpRewardRawMeta& firstRow, std::int32_t activityId,
                                  std::shared_ptr<ITaskReporter> reporter, PvpRecord* record);

    TaskRewardType RewardType() const { return _rewardType; }
    // None for the no-reward entry.
    const std::optional<std::string>& TaskReward() const { return _taskReward; }
    TaskRewardState GetTaskRewardState() const { return _state; }
    std::int32_t TaskId() const { return _taskId; }
    void SetRewardState(TaskRewardState rewardState);

private:
    TaskRewardType _rewardType;
    std::optional<std::string> _taskReward;
    TaskRewardState _state = TaskRewardState::Unavailable;
    std::int32_t _taskId;
    std::int32_t _activityId;
    std::shared_ptr<ITaskReporter> _reporter;
    PvpRecord* _record;
};

class PvpJoinTask {
public:
    PvpJoinTask(const Raw::PvpRewardRawMeta& row, std::int32_t activityId,
                std::shared_ptr<ITaskReporter> reporter, PvpRecord& record);

    std::int32_t TaskId() const { return _taskId; }
    TaskState GetTaskState() const { return _state; }
    std::int32_t Requirement() const { return 0; }
    void SetTaskState(TaskState state);
    void ClaimReward() { _joinReward.SetRewardState(TaskRewardState::Claimed); }
    std::int32_t GetUnclaimedRewardCount() const {
        return _joinReward.GetTaskRewardState() == TaskRewardState::Available ? 1 : 0;
    }
    PvpTaskReward& GetJoinReward() { return _joinReward; }
    std::pair<std::int32_t, std::int32_t> GetTaskProgress() const;
    std::int32_t GetLeftCollectItems() const { return _record.LeftItemCount(); }
    bool CanClaimIapReward() const { return false; }

private:
    std::int32_t _taskId;
    TaskState _state;
    PvpTaskReward _joinReward;
    std::shared_ptr<ITaskReporter> _reporter;
    PvpRecord& _record;
};

class PvpRankTask {
public:
    // An empty rank task: no rows, no record, task id 0; never completed or claimed.
    PvpRankTask() = default;
    // The rows in the order given (sorted by rank by the race).
    PvpRankTask(const std::vector<Raw::PvpRewardRawMeta>& rows, std::int32_t activityId,
                std::shared_ptr<ITaskReporter> reporter, PvpRecord& record);
    virtual ~PvpRankTask() = default;

    std::int32_t TaskId() const { return _taskId; }
    TaskState GetTaskState() const { return _state; }
    void UpdateCurrentRank(std::int32_t rank) {
        _lastRank = _currentRank;
        _currentRank = rank;
    }
    std::int32_t GetCurrentRank() const { return _currentRank; }
    // The reward of the current rank; the no-reward entry outside the rows; null for an empty task.
    PvpTaskReward* GetCurrentRankReward();
    const std::vector<PvpTaskReward>& GetRankRewards() const { return _rewards; }
    // Exactly one of the last and the current rank is 1.
    bool HasChangedRankFirst() const { return (_lastRank == 1) != (_currentRank == 1); }
    void SetTaskState(TaskState state);
    void ClaimReward();
    std::int32_t GetUnclaimedRewardCount();
    std::int32_t GetLeftCollectItems() const { return _record ? _record->LeftItemCount() : 0; }
    bool CanClaimIapReward() const { return false; }

private:
    std::int32_t _taskId = 0;
    TaskState _state = TaskState::NotCompleted;
    std::vector<PvpTaskReward> _rewards;
    std::optional<PvpTaskReward> _noReward;
    std::int32_t _currentRank = -1;
    std::int32_t _lastRank = -1;
    std::shared_ptr<ITaskReporter> _reporter;
    PvpRecord* _record = nullptr;
};

}  // namespace ActivityCore::PVP
