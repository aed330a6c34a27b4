/*
 * Moves the deal between NotEnable and Active and keeps the loop record in step. Init restores the
 * saved place; after that RecalculateState, called by TryJoin, UpdateState or an expired tick,
 * compares it with the switch, the calendar and the clock. State changes go through ChangeToState,
 * which saves first, then arms or removes the tick, then tells the listeners. Once released_ is
 * set, no further state is saved and no tick is armed.
 */
#include "shop/offers/weekend_deal/weekend_deal_info.h"

#include <exception>
#include <utility>

#include "activities/core/persist_helper.h"
#include "core/log/log_manager.h"
#include "core/timer/grand_tick_timer.h"
#include "state/rules/time_helper.h"

namespace Corvane::ServerData::Requests::ActivityRelated::System {

namespace {

using Basic::Log::LogManager;
using Data::ActivityBiweeklyLoopManager;
using Helper::PersistHelper;
using QxFramework::DateTime;

GrandTickTimer::TickCallback TickOf(WeekendDealInfo* info) {
    return {info, &WeekendDealInfo::TimerTick};
}

}  // namespace

WeekendDealInfo::~WeekendDealInfo() {
    Release();
}

// Sets the flag before removing the tick, and ArmTick checks it, so a later call cannot put the
// tick back. The destructor runs this again after an explicit release.
void WeekendDealInfo::Release() {
    released_ = true;
    GrandTickTimer::Instance().RemoveCallback(TimerCallbackType::Data, TickOf(this));
}

// Load comes before ArmTick, because the restored state decides whether the tick is needed.
// Nothing is recalculated here: a loop that ended while the game was closed stays Active until a
// tick or UpdateState ends it.
void WeekendDealInfo::Init(std::shared_ptr<const ActivityMeta> meta) {
    _activityMeta = std::move(meta);
    Load();
    ArmTick();
}

void WeekendDealInfo::Load() {
    auto record = PersistHelper::LoadLoopRecord(ActivityType::WeekendDeal);
    if (!record || record->loopinfo().empty()) return;
    try {
        _currentBiweeklyLoopCycle = record->biweeklyloopcycle();
        _currentLoopInfo = std::make_shared<LoopInfo>(record->loopinfo());
        _currentState = Enums::ActivityStateOf(record->state());
    } catch (...) {
        LogManager::LogFatal("LoadRecordFromDisk fail", std::current_exception(), "Activity", "P1");
        // The cycle is already assigned when a bad loop string throws, so both fields are reset,
        // and ChangeToState then overwrites the unreadable record.
        ClearLoop();
        ChangeToState(ActivityState::NotEnable);
    }
}

void WeekendDealInfo::ArmTick() {
    auto& ticks = GrandTickTimer::Instance();
    ticks.RemoveCallback(TimerCallbackType::Data, TickOf(this));
    if (!released_ && _currentState == ActivityState::Active)
        ticks.AddCallback(TimerCallbackType::Data, TickOf(this));
}

void WeekendDealInfo::TimerTick(core::LocalDateTime now) {
    // A loop without a positive id never ends by the clock.
    if (!_currentLoopInfo || _currentLoopInfo->Id <= 0) return;
    if (_currentLoopInfo->IsTimeInLoop(Data::ToDateTime(now))) return;
    GrandTickTimer::Instance().RemoveCallback(TimerCallbackType::Data, TickOf(this));
    RecalculateState();
}

// One-based: with two finished loops on record the result is 3.
std::int32_t WeekendDealInfo::GetRepeatJoinCount() const {
    return static_cast<std::int32_t>(PersistHelper::LoadFinishedInfos(ActivityType::WeekendDeal).size()) + 1;
}

void WeekendDealInfo::ClearLoop() {
    _currentBiweeklyLoopCycle = 0;
    _currentLoopInfo = nullptr;
}

void WeekendDealInfo::ClearJoinInfo() {
    ClearLoop();
    ChangeToState(ActivityState::NotEnable);
}

void WeekendDealInfo::ChangeToState(ActivityState state) {
    // A discarded info writes nothing: a newer one owns the record.
    if (released_) return;
    _currentState = state;
    Helper::Pb::activity_loop_record record;
    record.set_biweeklyloopcycle(_currentBiweeklyLoopCycle);
    record.set_loopinfo(_currentLoopInfo ? _currentLoopInfo->GetPersistentString() : std::string());
    record.set_state(static_cast<std::int32_t>(state));
    PersistHelper::RecordLoopRecord(ActivityType::WeekendDeal, record);
    ArmTick();
    _updated.Invoke(ActivityUpdateSource::WeekendDealStateChange);
}

// Compares with the calendar's present cycle, not the stored one, since it is asked before a loop
// is entered. Id and start time must match too, so a loop 5 moved to a new start counts as
// unfinished.
bool WeekendDealInfo::HasFinishedLoop(const LoopInfo& loop) const {
    const auto cycle = ActivityBiweeklyLoopManager::Instance().CurrentLoopInfo().Id;
    const auto start = ::Corvane::ServerData::Helper::TimeHelper::DateTimeToString(loop.StartTime);
    for (const auto& info : PersistHelper::LoadFinishedInfos(ActivityType::WeekendDeal))
        if (info.biweeklyloopcycle() == cycle && info.loopid() == loop.Id && info.datetimestring() == start)
            return true;
    return false;
}

void WeekendDealInfo::RecalculateState() {
    // Each pass either stops or ends a loop, so touching loops are entered in the same call.
    while (!released_ && _activityMeta) {
        // Switching off drops the running loop without a finish record or finish actions, so the
        // same loop can be entered again when the switch returns.
        if (!_activityMeta->SwitchOn()) {
            if (_currentState == ActivityState::NotEnable) return;
            ClearLoop();
            ChangeToState(ActivityState::NotEnable);
            return;
        }
        if (_currentState == ActivityState::NotEnable) {
            auto loop = _activityMeta->GetCurrentLoop();
            if (!loop || !loop->GetLoopInfo() || HasFinishedLoop(*loop->GetLoopInfo())) return;
            _currentBiweeklyLoopCycle = ActivityBiweeklyLoopManager::Instance().CurrentLoopInfo().Id;
            // A copy: the calendar's window is shared with other readers.
            _currentLoopInfo = std::make_shared<LoopInfo>(*loop->GetLoopInfo());
            ChangeToState(ActivityState::Active);
            return;
        }
        if (_currentState != ActivityState::Active) return;
        if (_currentLoopInfo && _currentLoopInfo->IsTimeInLoop(DateTime::Now())) return;
        Helper::Pb::activity_finished_info finished;
        finished.set_biweeklyloopcycle(_currentBiweeklyLoopCycle);
        finished.set_loopid(_currentLoopInfo ? _currentLoopInfo->Id : 0);
        if (_currentLoopInfo)
            finished.set_datetimestring(
                ::Corvane::ServerData::Helper::TimeHelper::DateTimeToString(_currentLoopInfo->StartTime));
        // Recorded before the next pass: were the calendar still to return this loop,
        // HasFinishedLoop would now refuse it.
        PersistHelper::RecordFinishInfo(ActivityType::WeekendDeal, finished);
        // Iterates a copy, so an action may add another without upsetting the iteration; the state
        // is still Active while they run.
        for (auto actions = _loopFinish; const auto& action : actions)
            if (action) action();
        ClearLoop();
        ChangeToState(ActivityState::NotEnable);
    }
}

}  // namespace Corvane::ServerData::Requests::ActivityRelated::System
