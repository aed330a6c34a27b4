/*
 * Moves one activity through its loop states: NotEnable, CanJoin, Active, then Completed or
 * Expired, and back to NotEnable. RecalculateState picks the next step from the switches, the
 * loop's time window and the unclaimed rewards, and the timer tick calls it once the window is
 * over. Changes after loading pass through ChangeToState, which saves the record, arms the tick
 * anew and then tells the listeners. Task rewards have a smaller cycle beside it, in which a claim
 * is persisted and final.
 */
#include "activities/core/default_info.h"

#include <exception>
#include <utility>

#include "activities/core/persist_helper.h"
#include "core/log/log_manager.h"
#include "core/logic/object.h"
#include "core/logic/pb/boot.h"
#include "core/logic/pb/route_context.h"
#include "core/timer/grand_tick_timer.h"
#include "state/rules/request.h"
#include "state/rules/time_helper.h"

namespace Corvane::ServerData::Requests::ActivityRelated::System {

namespace {

using Basic::Log::LogManager;
using Data::ActivityBiweeklyLoopManager;
using Helper::PersistHelper;
using QxFramework::DateTime;

GrandTickTimer::TickCallback TickOf(DefaultInfo* info) {
    return {info, &DefaultInfo::TimerTick};
}

}  // namespace

DefaultInfo::~DefaultInfo() {
    Release();
}

void DefaultInfo::Release() {
    // Set first so that no later state change can arm the tick again; the callback holds a plain
    // pointer to this object.
    released_ = true;
    GrandTickTimer::Instance().RemoveCallback(TimerCallbackType::Data, TickOf(this));
}

void DefaultInfo::Init(std::shared_ptr<const ActivityMeta> meta) {
    _activityMeta = std::move(meta);
    Load();
    // Loading a good record sets the fields directly, bypassing ChangeToState, so the tick has to
    // be armed here.
    ArmTick();
}

void DefaultInfo::Load() {
    auto record = PersistHelper::LoadLoopRecord(type_);
    if (!record) return;
    _currentBiweeklyLoopCycle = record->biweeklyloopcycle();
    if (record->loopinfo().empty()) {
        ClearLoop();
        ChangeToState(ActivityState::NotEnable);
        return;
    }
    // Either line may throw; if the second does, the new loop is already in place, so the handler
    // clears it before saving NotEnable.
    try {
        _currentLoopInfo = std::make_shared<LoopInfo>(record->loopinfo());
        _currentState = Enums::ActivityStateOf(record->state());
    } catch (...) {
        LogManager::LogFatal("LoadRecordFromDisk fail", std::current_exception(), "Activity", "P1");
        ClearLoop();
        ChangeToState(ActivityState::NotEnable);
    }
}

void DefaultInfo::ArmTick() {
    auto& ticks = GrandTickTimer::Instance();
    // Removing first keeps a single registration, and also stops the tick in states that need
    // none.
    ticks.RemoveCallback(TimerCallbackType::Data, TickOf(this));
    if (released_) return;
    if (TicksIn(_currentState)) ticks.AddCallback(TimerCallbackType::Data, TickOf(this));
}

void DefaultInfo::TimerTick(core::LocalDateTime now) {
    if (!_currentLoopInfo || _currentLoopInfo->Id <= 0) return;
    if (_currentLoopInfo->IsTimeInLoop(Data::ToDateTime(now))) return;
    // Comes before recalculating, since a state change there may arm the tick again through
    // ChangeToState.
    GrandTickTimer::Instance().RemoveCallback(TimerCallbackType::Data, TickOf(this));
    RecalculateState();
}

// With two finished loops saved the result is 3, the current loop counting as the third.
std::int32_t DefaultInfo::GetRepeatJoinCount() const {
    return static_cast<std::int32_t>(PersistHelper::LoadFinishedInfos(type_).size()) + 1;
}

bool DefaultInfo::InLoop() const {
    return _currentLoopInfo && _currentLoopInfo->IsTimeInLoop(DateTime::Now());
}

void DefaultInfo::ClearLoop() {
    _currentBiweeklyLoopCycle = 0;
    _currentLoopInfo = nullptr;
}

void DefaultInfo::ChangeToState(ActivityState state) {
    // A discarded info writes nothing: a newer one owns the record.
    if (released_) return;
    // The start time is stamped only on entering Active, and before the loop is turned into its
    // saved string, so that the record holds it.
    if (state == ActivityState::Active && _currentState != ActivityState::Active && _currentLoopInfo)
        _currentLoopInfo->UpdateStartTime(
            DateTime::Now().SpecifyKind(QxFramework::DateTimeKind::Unspecified));
    _currentState = state;
    Helper::Pb::activity_loop_record record;
    record.set_biweeklyloopcycle(_currentBiweeklyLoopCycle);
    record.set_loopinfo(_currentLoopInfo ? _currentLoopInfo->GetPersistentString() : std::string());
    record.set_state(static_cast<std::int32_t>(state));
    PersistHelper::RecordLoopRecord(type_, record);
    ArmTick();
    _updated.Invoke(GetStateSource());
}

void DefaultInfo::ChangeToStateAndLoop(ActivityState state, const Data::Meta::ActivityLoopMeta& loopMeta) {
    if (released_) return;
    // Emitted on entry into CanJoin, before the new loop and state are set, so this info still
    // shows the old ones at that moment.
    if (state == ActivityState::CanJoin && state != _currentState) {
        if (auto boot = Logic::Pb::IBoot::GetInstance()) {
            Logic::Dictionary data;
            data["activityId"] = Logic::Object(static_cast<std::int32_t>(type_));
            boot->Emit(boot->NewContext("ActivityEvent"), EventActivityLoopStart,
                       Logic::Object(std::move(data)));
        }
    }
    _currentBiweeklyLoopCycle = ActivityBiweeklyLoopManager::Instance().CurrentLoopInfo().Id;
    _currentLoopInfo = loopMeta.GetLoopInfo();
    ChangeToState(state);
}

bool DefaultInfo::HasFinishedLoop(const Data::Meta::ActivityLoopMeta& loopMeta) const {
    // Both ids must match: loop 2 finished in cycle 4 is barred for cycle 4 but open again in
    // cycle 5.
    const auto cycle = ActivityBiweeklyLoopManager::Instance().CurrentLoopInfo().Id;
    for (const auto& info : PersistHelper::LoadFinishedInfos(type_))
        if (info.biweeklyloopcycle() == cycle && info.loopid() == loopMeta.RawMeta().LoopId) return true;
    return false;
}

void DefaultInfo::RecordHasFinishedLoop() {
    if (released_) return;
    Helper::Pb::activity_finished_info info;
    info.set_biweeklyloopcycle(_currentBiweeklyLoopCycle);
    info.set_loopid(_currentLoopInfo ? _currentLoopInfo->Id : 0);
    if (_currentLoopInfo)
        info.set_datetimestring(
            ::Corvane::ServerData::Helper::TimeHelper::DateTimeToString(_currentLoopInfo->StartTime));
    PersistHelper::RecordFinishInfo(type_, info);
}

std::int32_t DefaultInfo::GetUnclaimedRewardCount() {
    auto system = Request::GetSystem<ISystem>(type_);
    return system ? system->GetUnclaimedRewardCount() : 0;
}

void DefaultInfo::TryJoin() {
    if (_currentState == ActivityState::CanJoin && InLoop()) ChangeToState(ActivityState::Active);
}

void DefaultInfo::TryComplete() {
    if (_currentState == ActivityState::Active && InLoop()) ChangeToState(ActivityState::Completed);
}

void DefaultInfo::TryFinish() {
    if (_currentState != ActivityState::Expired && _currentState != ActivityState::Completed) return;
    // Has to precede ClearLoop, which wipes the cycle and loop id that go into the finished entry.
    RecordHasFinishedLoop();
    ClearLoop();
    ChangeToState(ActivityState::NotEnable);
    RecalculateState();
}

void DefaultInfo::ClearJoinInfo() {
    ClearLoop();
    ChangeToState(ActivityState::NotEnable);
}

void DefaultInfo::RecalculateState() {
    if (released_ || !_activityMeta) return;
    if (!(_activityMeta->SwitchOnByLevel() && _activityMeta->SwitchOnByServer())) {
        // When the state is NotEnable already there is nothing to change, which spares a save and
        // a listener call at each recalculation.
        if (_currentState != ActivityState::NotEnable) {
            ClearLoop();
            ChangeToState(ActivityState::NotEnable);
        }
        return;
    }
    switch (_currentState) {
        case ActivityState::NotEnable: {
            auto loop = _activityMeta->GetCurrentLoop();
            if (loop && !HasFinishedLoop(*loop)) ChangeToStateAndLoop(ActivityState::CanJoin, *loop);
            break;
        }
        case ActivityState::CanJoin:
            if (InLoop()) break;
            ClearLoop();
            ChangeToState(ActivityState::NotEnable);
            // Looks at once for a following loop. The NotEnable case makes no further call, so the
            // recursion stops there.
            RecalculateState();
            break;
        case ActivityState::Active:
            // The loop is kept, as its ids are needed when the finish is recorded.
            if (!InLoop()) ChangeToState(ActivityState::Expired);
            break;
        case ActivityState::Expired:
        case ActivityState::Completed:
            // Unclaimed rewards hold the state here, whereas TryFinish ends the loop without
            // looking at them.
            if (GetUnclaimedRewardCount() != 0) break;
            RecordHasFinishedLoop();
            ClearLoop();
            ChangeToState(ActivityState::NotEnable);
            RecalculateState();
            break;
    }
}

void DefaultTaskReward::Init(ActivityType type, std::shared_ptr<ITask> task, Model::Reward2 taskReward) {
    _type = type;
    _task = std::move(task);
    _taskReward = std::move(taskReward);
    ReloadAll();
    UpdateTaskRewardState();
}

void DefaultTaskReward::ReloadAll() {
    _taskRewardState = PersistHelper::LoadRewardClaimed(_type, _task->GetTaskId(), 0);
    UpdateTaskRewardState();
}

void DefaultTaskReward::UpdateTaskRewardState() {
    // Claimed is final; without this return a completed task would turn its reward back to
    // Available.
    if (_taskRewardState == Enums::TaskRewardState::Claimed) return;
    _taskRewardState = _task->GetTaskState() == Enums::TaskState::Completed
                           ? Enums::TaskRewardState::Available
                           : Enums::TaskRewardState::Unavailable;
}

void DefaultTaskReward::Claim() {
    _taskRewardState = Enums::TaskRewardState::Claimed;
    // Index 0 is the one ReloadAll reads, so the claim is found again after a reload.
    PersistHelper::RecordRewardClaimed(_type, _task->GetTaskId(), 0);
}

}  // namespace Corvane::ServerData::Requests::ActivityRelated::System
