/*
 * Moves a race through its states and tells listeners of each move. RecalculateState decides what
 * follows from the switch, the clock and the unclaimed rewards, while the Try methods make the
 * moves that play causes. Both go through ChangeToState, which stores the state, sets the timer to
 * match and then tells the callbacks. The timer calls back into RecalculateState once the loop is
 * over.
 */
#include "activities/pvp/pvp_info.h"

#include <algorithm>

#include "activities/pvp/pvp_tasks.h"
#include "core/logic/pb/boot.h"
#include "core/logic/pb/route_context.h"

namespace ActivityCore::PVP {

using Corvane::Activities::ActivityState;
using QxFramework::DateTime;

PvpInfo::PvpInfo(const Core::Interface::IConfig& config, IRecord& record, const char* routeContext)
    : _activity(config, record), _routeContext(routeContext) {
    _tick = GrandTickTimer::TickCallback(this, &PvpInfo::TimerTick);
    // The stored state may already need the tick. RecalculateState cannot run here, since it can
    // reach UnclaimedRewardCount, which is pure virtual until the derived object exists.
    AddTimerCallbackIfNeeded();
}

PvpInfo::~PvpInfo() {
    if (_ticking) GrandTickTimer::Instance().RemoveCallback(TimerCallbackType::Data, _tick);
}

std::optional<ActivityLoopInfo> PvpInfo::GetLoopInfo() const {
    if (const auto* loop = _activity.LoopInfo()) return *loop;
    return std::nullopt;
}

void PvpInfo::AddUpdateCallback(const UpdateCallback& callback) {
    if (!callback || std::find(_callbacks.begin(), _callbacks.end(), callback) != _callbacks.end()) return;
    _callbacks.push_back(callback);
}

void PvpInfo::RemoveUpdateCallback(const UpdateCallback& callback) {
    _callbacks.erase(std::remove(_callbacks.begin(), _callbacks.end(), callback), _callbacks.end());
}

void PvpInfo::AddLoopFinishAction(std::function<void()> action) {
    if (action) _loopFinishActions.push_back(std::move(action));
}

void PvpInfo::Tell(Source source) {
    if (_updated) _updated(source);
    // A callback whose owner went while an earlier one ran is not told.
    const auto snapshot = _callbacks;
    // Iterating a copy lets a callback add or remove others. If A removes B, B is skipped; one
    // added by A first hears the next change.
    for (const auto& callback : snapshot)
        if (std::find(_callbacks.begin(), _callbacks.end(), callback) != _callbacks.end()) callback(source);
}

// Removing before adding keeps at most one registration. NotEnable and Expired do not tick, so
// leaving them takes an outside call.
void PvpInfo::AddTimerCallbackIfNeeded() {
    auto& timer = GrandTickTimer::Instance();
    if (_ticking) timer.RemoveCallback(TimerCallbackType::Data, _tick);
    _ticking = false;
    const ActivityState state = GetState();
    if (state == ActivityState::CanJoin || state == ActivityState::Active ||
        state == ActivityState::Completed) {
        timer.AddCallback(TimerCallbackType::Data, _tick);
        _ticking = true;
    }
}

void PvpInfo::ChangeToState(ActivityState state) {
    _activity.ChangeToState(state);
    AddTimerCallbackIfNeeded();
    Tell(Source::StateChange);
}

void PvpInfo::ChangeToStateAndLoop(ActivityState state, const ActivityLoopMeta& loop) {
    // Taken before the state changes, since afterwards the comparison with GetState() would always
    // be false.
    const bool loopStarts = state == ActivityState::CanJoin && state != GetState();
    if (loopStarts) {
        if (auto boot = Logic::Pb::IBoot::GetInstance())
            boot->Emit(boot->NewContext(_routeContext), Const::EventActivityLoopStart,
                       Logic::Object(Logic::Dictionary{{Const::EventKeyActivityId, ActivityId()}}));
    }
    _activity.ChangeToState(state, loop);
    // The call above stores the loop with the state; this one sets the timer and tells the
    // listeners, who can then already read the new loop.
    ChangeToState(state);
    if (loopStarts && _loopStartAction) _loopStartAction();
}

bool PvpInfo::IsNowInLoop() const {
    const auto* loop = _activity.LoopInfo();
    return loop && loop->IsTimeInLoop(DateTime::Now());
}

void PvpInfo::TimerTick(core::LocalDateTime) {
    const auto* loop = _activity.LoopInfo();
    // Ticks inside the loop change nothing; the first one outside it stops the timer and
    // recalculates. A move to CanJoin starts the timer again.
    if (!loop || loop->Id <= 0 || loop->IsTimeInLoop(DateTime::Now())) return;
    if (_ticking) GrandTickTimer::Instance().RemoveCallback(TimerCallbackType::Data, _tick);
    _ticking = false;
    RecalculateState();
}

// Each pass handles one state; continue looks again at the new one. An Expired race with nothing
// to claim becomes NotEnable, and the next pass may open a new loop as CanJoin, all in one call.
void PvpInfo::RecalculateState() {
    for (;;) {
        const auto& meta = _activity.Meta();
        const ActivityState state = GetState();
        if (!meta.IsSwitchOn()) {
            if (state != ActivityState::NotEnable) {
                _activity.ClearJoinInfo();
                if (_switchOffAction) _switchOffAction();
                ChangeToState(ActivityState::NotEnable);
            }
            return;
        }
        switch (state) {
            case ActivityState::NotEnable: {
                const auto loop = meta.GetCurrentLoop();
                // Keeps a race that was just finished from reopening while its own loop is still
                // the current one.
                if (loop && !_activity.HasFinishedLoop(*loop))
                    ChangeToStateAndLoop(ActivityState::CanJoin, *loop);
                return;
            }
            case ActivityState::CanJoin:
                if (IsNowInLoop()) return;
                _activity.ClearJoinInfo();
                ChangeToState(ActivityState::NotEnable);
                continue;
            case ActivityState::Active:
            case ActivityState::Completed:
                if (IsNowInLoop()) return;
                ChangeToState(ActivityState::Expired);
                // Stops at Expired even with no rewards left, so finishing the loop takes a
                // further call, such as TryFinish.
                return;
            case ActivityState::Expired: {
                if (UnclaimedRewardCount() > 0) return;
                if (_activity.LoopInfo()) _activity.RecordHasFinishedLoop();
                // An action may add another: those known now run.
                const auto actions = _loopFinishActions;
                // The actions run while the state is still Expired and before the join info is
                // cleared.
                for (const auto& action : actions) action();
                _activity.ClearJoinInfo();
                ChangeToState(ActivityState::NotEnable);
                continue;
            }
        }
        return;
    }
}

void PvpInfo::TryJoin() {
    if (GetState() != ActivityState::Completed) return;
    ChangeToState(IsNowInLoop() ? ActivityState::CanJoin : ActivityState::Expired);
}

bool PvpInfo::TryActive() {
    // The loop is checked against the clock because the state stays CanJoin until the next tick
    // after the loop's end.
    if (GetState() != ActivityState::CanJoin || !IsNowInLoop()) return false;
    const auto* join = JoinTaskOfSystem();
    if (!join || join->GetTaskState() != Enum::TaskState::Completed) return false;
    // The window is set before the change is told, so listeners of Active see the new start time.
    StartActiveWindow();
    ChangeToState(ActivityState::Active);
    return true;
}

void PvpInfo::StartActiveWindow() {
    _activity.UpdateStartTime(DateTime::Now());
}

void PvpInfo::TryComplete() {
    if (GetState() == ActivityState::Active && IsNowInLoop()) ChangeToState(ActivityState::Completed);
}

void PvpInfo::TryFinish() {
    const ActivityState state = GetState();
    // A Completed race still inside its loop stays as it is; past the loop it becomes Expired.
    if (state == ActivityState::Completed || state == ActivityState::Expired) RecalculateState();
}

}  // namespace ActivityCore::PVP
