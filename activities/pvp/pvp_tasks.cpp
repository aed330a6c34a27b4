/*
 * Keeps the states of a race's join and rank tasks and their rewards, loading them from the record
 * on construction and writing each change back. Completing a task makes its reward Available and
 * claiming makes it Claimed; both are reported when there is a reporter. The rank task pays by the
 * current rank, so that rank must be set before completing or claiming.
 */
#include "activities/pvp/pvp_tasks.h"

namespace ActivityCore::PVP {

namespace {

// SetRewardState records the enum's own number, so these cases must agree with the enum for a
// state to survive a reload. An unknown number, such as 7, reads as Unavailable.
TaskRewardState RewardStateOf(std::int32_t number) {
    switch (number) {
        case 1:
            return TaskRewardState::Available;
        case 2:
            return TaskRewardState::Claimed;
        default:
            return TaskRewardState::Unavailable;
    }
}

TaskState TaskStateOf(std::int32_t number) {
    switch (number) {
        case 10:
            return TaskState::Ongoing;
        case 20:
            return TaskState::Failed;
        case 21:
            return TaskState::Completed;
        default:
            return TaskState::NotCompleted;
    }
}

}  // namespace

PvpTaskReward::PvpTaskReward(const Raw::PvpRewardRawMeta& row, TaskRewardType rewardType,
                             std::int32_t activityId, std::shared_ptr<ITaskReporter> reporter,
                             PvpRecord* record)
    : _rewardType(rewardType),
      _taskReward(row.assetList),
      _taskId(row.taskIndex),
      _activityId(activityId),
      _reporter(std::move(reporter)),
      _record(record) {
    if (_record)
        _state = RewardStateOf(_record->LoadRewardState(_taskId, static_cast<std::int32_t>(rewardType)));
}

PvpTaskReward PvpTaskReward::NoReward(const Raw::PvpRewardRawMeta& firstRow, std::int32_t activityId,
                                      std::shared_ptr<ITaskReporter> reporter, PvpRecord* record) {
    PvpTaskReward reward(firstRow, TaskRewardType::Free, activityId, std::move(reporter), record);
    // The first row's task id and the Free type stay, so this entry shares its record key with
    // that row's reward.
    reward._taskReward.reset();
    return reward;
}

void PvpTaskReward::SetRewardState(TaskRewardState rewardState) {
    // Repeating a state stops here, so a second claim is neither recorded nor reported again.
    if (rewardState == _state) return;
    _state = rewardState;
    if (_record)
        _record->RecordRewardState(_taskId, static_cast<std::int32_t>(_rewardType),
                                   static_cast<std::int32_t>(rewardState));
    if (rewardState == TaskRewardState::Claimed && _reporter)
        _reporter->ReportActivityGetReward(_taskId, _rewardType != TaskRewardType::Free ? 1 : 0);
}

// Members initialise in declaration order: _joinReward must stay ahead of _reporter, whose
// initialiser moves the pointer away.
PvpJoinTask::PvpJoinTask(const Raw::PvpRewardRawMeta& row, std::int32_t activityId,
                         std::shared_ptr<ITaskReporter> reporter, PvpRecord& record)
    : _taskId(row.taskIndex),
      _state(TaskStateOf(record.LoadTaskState(row.taskIndex))),
      _joinReward(row, TaskRewardType::Free, activityId, reporter, &record),
      _reporter(std::move(reporter)),
      _record(record) {}

void PvpJoinTask::SetTaskState(TaskState state) {
    // UpdateTasks sets the same state again on later info changes; without this check a claimed
    // reward would turn Available again.
    if (state == _state) return;
    _state = state;
    _record.RecordTaskState(_taskId, static_cast<std::int32_t>(state));
    if (state != TaskState::Completed) return;
    _joinReward.SetRewardState(TaskRewardState::Available);
    if (_reporter) _reporter->ReportActivityCompleteTask(_taskId);
}

std::pair<std::int32_t, std::int32_t> PvpJoinTask::GetTaskProgress() const {
    switch (_state) {
        case TaskState::Ongoing:
            return {_record.LeftItemCount(), Requirement()};
        case TaskState::Completed:
            return {Requirement(), Requirement()};
        default:
            return {0, Requirement()};
    }
}

PvpRankTask::PvpRankTask(const std::vector<Raw::PvpRewardRawMeta>& rows, std::int32_t activityId,
                         std::shared_ptr<ITaskReporter> reporter, PvpRecord& record)
    : _reporter(std::move(reporter)), _record(&record) {
    if (rows.empty()) return;
    _taskId = rows.front().taskIndex;
    _state = TaskStateOf(record.LoadTaskState(_taskId));
    for (const auto& row : rows)
        _rewards.emplace_back(row, TaskRewardType::Free, activityId, _reporter, _record);
    _noReward = PvpTaskReward::NoReward(rows.front(), activityId, _reporter, _record);
}

PvpTaskReward* PvpRankTask::GetCurrentRankReward() {
    // Rows are found by position, not by their rank field, so ranks must run 1, 2, 3 without gaps.
    // With three rows, rank 2 gives _rewards[1], while rank 4 or the initial -1 falls to the
    // no-reward entry.
    if (_currentRank >= 1 && static_cast<std::size_t>(_currentRank) <= _rewards.size())
        return &_rewards[static_cast<std::size_t>(_currentRank - 1)];
    return _noReward ? &*_noReward : nullptr;
}

void PvpRankTask::SetTaskState(TaskState state) {
    if (state == _state || !_record) return;
    _state = state;
    _record->RecordTaskState(_taskId, static_cast<std::int32_t>(state));
    if (state != TaskState::Completed) return;
    // Only the reward of the rank held now becomes Available; a later rank change selects another
    // entry with its own state.
    if (PvpTaskReward* reward = GetCurrentRankReward()) reward->SetRewardState(TaskRewardState::Available);
    if (_reporter) _reporter->ReportActivityCompleteTask(_taskId);
}

void PvpRankTask::ClaimReward() {
    if (PvpTaskReward* reward = GetCurrentRankReward()) reward->SetRewardState(TaskRewardState::Claimed);
}

std::int32_t PvpRankTask::GetUnclaimedRewardCount() {
    PvpTaskReward* reward = GetCurrentRankReward();
    return reward && reward->GetTaskRewardState() == TaskRewardState::Available ? 1 : 0;
}

}  // namespace ActivityCore::PVP
