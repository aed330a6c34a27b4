/*
 * Keeps the event's keys in the activity record and feeds level results into the task ladder. Init
 * must run first: it finds the activity's info, hooks its callbacks and prepares the reporter and
 * the tasks. Each result first freezes the current task in _lastShowTask and then, if keys change,
 * writes them, updates the tasks and sends the update notice, in that order, so that popups can
 * animate from the old progress. The system and its tasks share one _record, which holds no counts
 * itself.
 */
#include "activities/contests/balloon_rise/balloon_rise_system.h"

#include <tuple>
#include <utility>

#include "activities/contests/pve_event_state_flow.h"
#include "activities/core/activity_manager.h"
#include "activities/core/persist_helper.h"
#include "activities/core/record_operations.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act_types/activity_acts.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::BalloonRise {

namespace {

using Enums::TaskRewardState;
using Enums::TaskState;
using Helper::PersistHelper;

constexpr auto kType = ActivityType::BalloonRise;

// Null unless the loaded record carries its balloon_rise part; readers then answer 0 or false and
// writers do nothing.
Attributes::default_activity_record* Record() {
    auto* record = PersistHelper::LoadRecord<Attributes::default_activity_record>(kType);
    return record && record->has_balloon_rise() ? record : nullptr;
}

}  // namespace

std::int32_t BalloonRiseRecordKeys::LeftItemCount() {
    const auto* record = Record();
    return record ? Attributes::LeftItemCount(*record) : 0;
}

std::int32_t BalloonRiseRecordKeys::CollectedItemCount() {
    const auto* record = Record();
    return record ? Attributes::CollectedItemCount(*record) : 0;
}

void BalloonRiseRecordKeys::ChangeItemCount(std::int32_t delta) {
    if (auto* record = Record()) Attributes::ChangeItemCount(*record, delta);
}

BalloonRiseSystem::~BalloonRiseSystem() {
    Release();
}

// Also called by the destructor, so it may run twice; the emptied infoCallback_ keeps the second
// run from removing anything.
void BalloonRiseSystem::Release() {
    *alive_ = false;
    if (_info && infoCallback_) _info->RemoveUpdateCallback(infoCallback_);
    infoCallback_ = nullptr;
}

void BalloonRiseSystem::Init() {
    _info = std::dynamic_pointer_cast<BalloonRiseInfo>(Data::ActivityManager::Instance().FindInfo(kType));
    if (_info) {
        infoCallback_ = ActivityUpdateCallback(this, &BalloonRiseSystem::OnInfoUpdated);
        _info->AddUpdateCallback(infoCallback_);
        // Release does not remove this action, so it checks a flag instead: Release sets it false,
        // and lock fails once the system is gone.
        std::weak_ptr<bool> alive = alive_;
        _info->AddLoopFinishAction([this, alive] {
            if (auto live = alive.lock(); live && *live) OnLoopFinished();
        });
    }
    // Comes before the tasks, because CreateTask hands the current _reporter to each task.
    _reporter = std::make_shared<BalloonRiseReporter>(_info);
    TryInitTasks();
    UpdateTasks();
}

Enums::ActivityState BalloonRiseSystem::ActivityState() {
    return _info ? _info->GetState() : Enums::ActivityState::NotEnable;
}

std::shared_ptr<PveTask> BalloonRiseSystem::CreateTask(
    const ::Corvane::Config::ConfigServerActivityPveRewardRawMeta& row) {
    // The task keeps a raw pointer to _record, so it must not be used once the system is gone.
    return std::make_shared<BalloonRiseTask>(row, _reporter, &_record);
}

bool BalloonRiseSystem::ListPopupHasAutoShowed() {
    const auto* record = Record();
    return record && record->balloon_rise().listpopupautoshowed();
}

void BalloonRiseSystem::ListPopupRecordAutoShow() {
    if (auto* record = Record()) Attributes::SetListPopupAutoShowed(*record->mutable_balloon_rise());
}

std::int32_t BalloonRiseSystem::GetPassLevelKeyCount(std::int32_t /*levelType*/) {
    if (ActivityState() != Enums::ActivityState::Active || Tasks.empty() ||
        Tasks.back()->GetTaskState() == TaskState::Completed)
        return 0;
    std::int32_t need = 0;
    // Sums the requirements from the last task back to the nearest completed one. With 3 and 5
    // required and 2 keys held, 8 - 2 leaves 6 and the win gives 1; with 8 held it gives 0.
    for (auto it = Tasks.rbegin(); it != Tasks.rend(); ++it) {
        if ((*it)->GetTaskState() == TaskState::Completed) break;
        need += (*it)->Requirement();
    }
    need -= _record.LeftItemCount();
    return need < 1 ? need : 1;
}

std::optional<BalloonRiseClientTaskData> BalloonRiseSystem::GetLevelShowTask() {
    if (ActivityState() != Enums::ActivityState::Active) return std::nullopt;
    return _lastShowTask;
}

// With no current task the snapshot stays empty, and the strip closes instead of showing an older
// task.
void BalloonRiseSystem::ResetLastLevelShowTask() {
    _lastShowTask.reset();
    auto task = GetCurrentTask();
    if (!task) return;
    BalloonRiseClientTaskData data;
    std::tie(data.NoxProgress, data.MaxProgress) = task->GetTaskProgress();
    data.Claimed = task->GetFreeReward().GetTaskRewardState() == TaskRewardState::Claimed;
    data.ShowReward = task->GetFreeReward().GetTaskReward();
    _lastShowTask = std::move(data);
}

void BalloonRiseSystem::UpdateByLevelPass(const LevelPassUpdateModel& /*model*/) {
    ResetLastLevelShowTask();
    const std::int32_t keys = GetPassLevelKeyCount(0);
    if (keys < 1) return;
    _record.ChangeItemCount(keys);
    if (auto* acts = Zur::IZurActService::GetInstance())
        acts->Act(Zur::ZurActActivityCollected{static_cast<std::int32_t>(kType), keys});
    UpdateTasks();
    OnSystemUpdated(ActivityUpdateSource::BalloonRiseLevelPass);
}

void BalloonRiseSystem::UpdateByLevelFail(const LevelFailUpdateModel* /*model*/) {
    ResetLastLevelShowTask();
    auto task = GetCurrentTask();
    // Negative, to wipe all held keys: 3 held gives -3. With none held, or no task Ongoing, it is
    // 0 and no update goes out.
    const std::int32_t change =
        task && task->GetTaskState() == TaskState::Ongoing ? -_record.LeftItemCount() : 0;
    if (change >= 0) return;
    _record.ChangeItemCount(change);
    UpdateTasks();
    OnSystemUpdated(ActivityUpdateSource::BalloonRiseLevelFail);
}

void BalloonRiseSystem::UpdateByBackToHome() {
    if (_info) _info->UpdateState();
}

void BalloonRiseSystem::ClaimReward(std::int32_t taskId, std::int32_t rewardId) {
    PveSystem::ClaimReward(taskId, rewardId);
    // Checked after the base claim, so the reward just claimed can drop out of the unclaimed
    // count. An empty ladder does not complete the event.
    if (AllTaskFinished() && !Tasks.empty() && GetUnclaimedRewardCount() == 0 && _info) _info->TryComplete();
}

void BalloonRiseSystem::OnInfoUpdated(ActivityUpdateSource /*source*/) {
    PveEvents::FollowStateChange(*this, _reporter.get(), _info.get());
}

void BalloonRiseSystem::OnLoopFinished() {
    PveEvents::ReportLoopFinished(*this, _reporter.get());
}

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::BalloonRise
