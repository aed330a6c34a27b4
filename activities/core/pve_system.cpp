/*
 * Restores the tasks and rewards of collect-and-claim events from the activity's record and moves
 * them through their states. A task owns a free and a paid reward; completing it makes both
 * available, and a claim then closes one of them. New states go back to the record through
 * PersistHelper, and a reporter, where one was given, hears of progress and claims.
 */
#include "activities/core/pve_system.h"

#include <string>

#include "core/log/log_manager.h"
#include "state/rules/reward_helper.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::PVE {

using Basic::Log::LogManager;
using Enums::TaskRewardState;
using Enums::TaskState;
using Helper::PersistHelper;

namespace {

ActivityRelated::ActivityType TypeOf(std::int32_t activityType) {
    return static_cast<ActivityRelated::ActivityType>(activityType);
}

// The reported numbering starts at 0, unlike the stored one: Free is kept under index 1 but
// reported as 0, IAP under 2 but reported as 1.
std::int32_t ReportedRewardType(PveRewardType type) {
    return type == PveRewardType::Free ? 0 : 1;
}

}  // namespace

PveTaskReward::PveTaskReward(std::int32_t taskId, Model::Reward2 reward, PveRewardType rewardType,
                             std::shared_ptr<BaseActivityReporter> reporter, std::int32_t activityType)
    : TaskId(taskId),
      RewardType(rewardType),
      Reward(std::move(reward)),
      reporter_(std::move(reporter)),
      activityType_(activityType) {
    State = StoredState();
}

TaskRewardState PveTaskReward::StoredState() const {
    return PersistHelper::LoadRewardState(TypeOf(activityType_), TaskId,
                                          static_cast<std::int32_t>(RewardType));
}

// Rereads the record on each call, so a claim stored through another object shows up here; any
// other stored state is ignored in favour of the one in memory.
TaskRewardState PveTaskReward::GetTaskRewardState() {
    if (StoredState() == TaskRewardState::Claimed) State = TaskRewardState::Claimed;
    return State;
}

void PveTaskReward::SetRewardState(TaskRewardState state) {
    if (state == State) return;
    if (StoredState() == TaskRewardState::Claimed) {
        // Already claimed and reported in an earlier run.
        State = TaskRewardState::Claimed;
        return;
    }
    // Memory and record change before the report goes out, so a reporter that reads the state back
    // already finds it claimed.
    State = state;
    PersistHelper::RecordRewardState(TypeOf(activityType_), TaskId, static_cast<std::int32_t>(RewardType),
                                     state);
    if (state == TaskRewardState::Claimed && reporter_)
        reporter_->ReportActivityGetReward(TaskId, ReportedRewardType(RewardType), "", -1);
}

namespace {

// A task without a paid (or free) side ships that list empty: it pays nothing, where parsing the
// empty text would log an error and stand in 100 coins.
Model::Reward2 RewardOf(const std::string& text) {
    if (text.find_first_not_of(" \t") == std::string::npos) return {};
    return ServerData::Helper::RewardHelper::ParseReward(text);
}

}  // namespace

// The two rewards copy the reporter before reporter_ takes it by move. This relies on reporter_
// being declared after free_ and iap_, since members initialise in declaration order.
PveTask::PveTask(const ConfigServerActivityPveRewardRawMeta& row, std::int32_t activityType,
                 std::shared_ptr<BaseActivityReporter> reporter)
    : TaskId(row.TaskIndex),
      requirement_(row.Requirement),
      free_(row.TaskIndex, RewardOf(row.AssetListFree), PveRewardType::Free, reporter, activityType),
      iap_(row.TaskIndex, RewardOf(row.AssetListIAP), PveRewardType::IAP, reporter, activityType),
      reporter_(std::move(reporter)),
      activityType_(activityType) {
    const auto [found, state] = PersistHelper::LoadTaskState(TypeOf(activityType), TaskId);
    // Assigned directly rather than through SetTaskState, so restoring a task reports nothing.
    if (found) State = state;
}

void PveTask::SetTaskState(TaskState state) {
    if (state == State) return;
    // A task can go straight from NotCompleted to Completed when enough items are already there;
    // it then still reports its begin before its completion and end.
    if (State == TaskState::NotCompleted && static_cast<std::int32_t>(state) > 0 && reporter_)
        reporter_->ReportActivityTaskBegin(TaskId, "");
    State = state;
    PersistHelper::RecordTaskState(TypeOf(activityType_), TaskId, state);
    if (state != TaskState::Completed) return;
    // A reward whose stored state is Claimed stays claimed here, so completing a task again cannot
    // reopen it.
    free_.SetRewardState(TaskRewardState::Available);
    iap_.SetRewardState(TaskRewardState::Available);
    if (!reporter_) return;
    reporter_->ReportActivityCompleteTask(TaskId);
    reporter_->ReportActivityTaskEnd(TaskId, "");
}

// With a requirement of 30 and 12 items left, an ongoing task gives (12, 30). A completed one
// gives (30, 30) without asking for the items, which were spent on completing it.
std::pair<std::int32_t, std::int32_t> PveTask::GetTaskProgress() {
    switch (State) {
        case TaskState::Completed:
            return {requirement_, requirement_};
        case TaskState::Ongoing:
            return {GetLeftCollectItems(), requirement_};
        default:
            return {0, requirement_};
    }
}

std::int32_t PveTask::GetUnclaimedRewardCount() {
    std::int32_t count = free_.GetTaskRewardState() == TaskRewardState::Available ? 1 : 0;
    if (iap_.GetTaskRewardState() == TaskRewardState::Available && CanClaimIapReward()) ++count;
    return count;
}

// Takes the PveRewardType number, 1 or 2, not the reported one. A second claim of the same reward
// finds it no longer Available and ends in the log branch.
void PveTask::ClaimReward(std::int32_t rewardId) {
    if (rewardId == static_cast<std::int32_t>(PveRewardType::Free) &&
        free_.GetTaskRewardState() == TaskRewardState::Available) {
        free_.SetRewardState(TaskRewardState::Claimed);
    } else if (rewardId == static_cast<std::int32_t>(PveRewardType::IAP) &&
               iap_.GetTaskRewardState() == TaskRewardState::Available && CanClaimIapReward()) {
        iap_.SetRewardState(TaskRewardState::Claimed);
    } else {
        LogUnrecognized(rewardId);
    }
}

void PveTask::LogUnrecognized(std::int32_t rewardId) const {
    LogManager::LogFatal("unrecognized rewardId：" + std::to_string(rewardId) + "  ", nullptr,
                         ActivityTypeName(TypeOf(activityType_)), "P1");
}

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::PVE
