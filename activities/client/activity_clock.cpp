/*
 * Follows the current cycle on the Data tick and passes each change to its subscribers. Loop metas
 * subscribe and rebuild their windows from the new cycle. A timer picks the running window from
 * its metas, copies it as its bound loop, stores it in the time record and watches it on a tick of
 * its own. When that window is over, the timer stops ticking and runs the owner's action; the loop
 * stays bound until EndLoop.
 */
#include "activities/client/activity_clock.h"

#include <exception>
#include <optional>

#include "activities/client/pvp_state_base.h"
#include "activities/client/race_records.h"
#include "activities/core/activity_calendar.h"
#include "core/log/log_manager.h"
#include "core/timer/grand_tick_timer.h"
#include "state/config/server_tables.h"

namespace ActivityCore {

namespace Data = Corvane::ServerData::Requests::ActivityRelated::Data;
using Basic::Log::LogManager;
using Core::Loop::MainCycleInfo;
using Core::Loop::MainCycleManager;

namespace Core::Loop {

// The cycle is computed before the tick is registered because TimerTick compares the time with
// _current.
MainCycleManager::MainCycleManager() {
    _current = CycleAt(DateTime::Now());
    GrandTickTimer::Instance().AddCallback(TimerCallbackType::Data, {this, &MainCycleManager::TimerTick});
}

MainCycleManager::~MainCycleManager() {
    GrandTickTimer::Instance().RemoveCallback(TimerCallbackType::Data, {this, &MainCycleManager::TimerTick});
}

MainCycleInfo MainCycleManager::CycleAt(const DateTime& time) {
    const auto cycle = Data::ActivityBiweeklyLoopManager::CycleAt(time);
    return {cycle.Id, cycle.StartTime, cycle.EndTime};
}

void MainCycleManager::AddLoopChangedCallback(const LoopChangedCallback& callback) {
    _callbacks.push_back(callback);
}

void MainCycleManager::RemoveLoopChangedCallback(const LoopChangedCallback& callback) {
    std::erase(_callbacks, callback);
}

// The cycle includes its start and excludes its end, so a tick exactly at EndTime already
// regenerates. The first comparison catches a clock set back before the start.
void MainCycleManager::TimerTick(core::LocalDateTime now) {
    const DateTime time = Data::ToDateTime(now);
    if (time < _current.StartTime || time >= _current.EndTime) Regenerate(time);
}

void MainCycleManager::Regenerate(const DateTime& time) {
    // Stored before the round, so a subscriber that asks for CurrentMainCycleInfo while being told
    // sees the new cycle.
    _current = CycleAt(time);
    // A callback may add or remove subscribers, which would invalidate an iteration over
    // _callbacks itself. One added during the round is first told at the next change.
    const auto callbacks = _callbacks;
    try {
        for (const auto& callback : callbacks) callback(_current);
    } catch (...) {
        LogManager::LogFatal("loop callback exception", std::current_exception(), "Activity", "P1");
    }
}

}  // namespace Core::Loop

ActivityLoopMeta::ActivityLoopMeta(Raw::ActivityLoopRawMeta acLoopRawMeta) : _raw(std::move(acLoopRawMeta)) {
    auto& cycles = MainCycleManager::Instance();
    // Subscribing only reports later changes, so the first window is built here. InLoop relies on
    // this, as it dereferences _info without a check.
    OnCycle(cycles.CurrentMainCycleInfo());
    cycles.AddLoopChangedCallback({this, &ActivityLoopMeta::OnCycle});
}

ActivityLoopMeta::~ActivityLoopMeta() {
    MainCycleManager::Instance().RemoveLoopChangedCallback({this, &ActivityLoopMeta::OnCycle});
}

// Only the id and the timing fields are carried over, with the cycle passed as a loop whose id is
// the cycle index. The row's switch plays no part in the window; InLoop tests it.
ActivityLoopInfo ActivityLoopMeta::WindowIn(const Raw::ActivityLoopRawMeta& row, const MainCycleInfo& cycle) {
    Corvane::Config::ConfigServerActivityLoopRawMeta server;
    server.LoopId = row.loopId;
    server.StartDay = row.startDay;
    server.StartTime = row.startTime;
    server.Duration = row.duration;
    return Data::Meta::ActivityLoopMeta::WindowIn(
        server, ActivityLoopInfo(cycle.Index, cycle.StartTime, cycle.EndTime));
}

void ActivityLoopMeta::OnCycle(const MainCycleInfo& cycle) {
    _info = std::make_shared<const ActivityLoopInfo>(WindowIn(_raw, cycle));
}

bool ActivityLoopMeta::InLoop() const {
    return _raw.loopSwitch && _info->IsTimeInLoop(DateTime::Now());
}

namespace V2::Component {

ActivityTimer::ActivityTimer(TimeRecord& timeRecorder,
                             const std::vector<Raw::ActivityLoopRawMeta>& loopRawMetas,
                             std::function<void()> loopTimeOverAction, std::string tag)
    : _tag(std::move(tag)), _timeRecord(timeRecorder), _loopTimeOverAction(std::move(loopTimeOverAction)) {
    for (const auto& row : loopRawMetas) _loopMetas.push_back(std::make_unique<ActivityLoopMeta>(row));
    Load();
    // The tick runs even when no loop was loaded; TimerTick returns early until one is bound.
    StartTick();
}

ActivityTimer::~ActivityTimer() {
    StopTick();
}

// An entry counts only if cycle, loop id and start time all agree, so the same loop with a
// different start in the same cycle is unfinished. An entry whose start does not parse is skipped
// and the search goes on.
bool ActivityTimer::IsFinished(const ActivityLoopInfo& loop) const {
    const std::int32_t cycle = MainCycleManager::Instance().CurrentMainCycleInfo().Index;
    for (const auto& [index, loopId, start] : _timeRecord.LoadLoopFinishInfo()) {
        if (index != cycle || loopId != loop.Id) continue;
        try {
            if (Helper::TimeHelper::DateTimeFromString(start) == loop.StartTime) return true;
        } catch (const std::exception&) {
        }
    }
    return false;
}

std::optional<ActivityLoopInfo> ActivityTimer::CurrentUnfinishedLoop() const {
    for (const auto& meta : _loopMetas) {
        if (!meta->InLoop()) continue;
        // The reference stays valid after the temporary pointer is gone because the meta still
        // holds the window.
        const ActivityLoopInfo& window = *meta->AcLoopInfo();
        // The first running row decides alone: if rows A and B both run and A is finished, the
        // result is empty and B is not tried.
        if (IsFinished(window)) return std::nullopt;
        return window;
    }
    return std::nullopt;
}

bool ActivityTimer::CanActivateTimer(const std::string&) const {
    return !_loopInfo && CurrentUnfinishedLoop().has_value();
}

// Looks the loop up again and does nothing if none is open. It does not check for a loop already
// bound; CanActivateTimer is the test for that.
void ActivityTimer::ActivateTimer(const std::string&) {
    auto loop = CurrentUnfinishedLoop();
    if (!loop) return;
    _loopInfo = *loop;
    _curMainCycleIndex = MainCycleManager::Instance().CurrentMainCycleInfo().Index;
    Save();
    StartTick();
}

void ActivityTimer::Save() {
    _timeRecord.RecordLoopTimeRecord(_curMainCycleIndex, _loopInfo ? _loopInfo->GetPersistentString() : "");
}

// A finished loop is not bound again. The window is not checked here, so an unfinished loop whose
// time ran out while unloaded is bound and the next tick reports it as over.
void ActivityTimer::Load() {
    const auto [index, text] = _timeRecord.LoadLoopTimeRecord();
    _loopInfo.reset();
    _curMainCycleIndex = 0;
    if (text.empty()) return;
    try {
        ActivityLoopInfo stored(text);
        if (IsFinished(stored)) return;
        _loopInfo = stored;
        _curMainCycleIndex = index;
    } catch (const std::exception&) {
        // A stored text that does not read starts the timer unbound.
    }
}

// Records the finish but keeps the loop bound. It must come before EndLoop, which drops the loop
// it reads.
void ActivityTimer::FinishLoop() {
    if (!_loopInfo) {
        ActivityUtil::LogWarning("ActivityTimer FinishLoop error null LoopInfo", _tag);
        return;
    }
    _timeRecord.RecordLoopFinishedInfo(_curMainCycleIndex, _loopInfo->Id,
                                       Helper::TimeHelper::DateTimeToString(_loopInfo->StartTime));
}

void ActivityTimer::EndLoop() {
    StopTick();
    if (!_loopInfo) {
        ActivityUtil::LogWarning("ActivityTimer FinishLoop error null LoopInfo", _tag);
        return;
    }
    // The empty text makes the next Load start unbound.
    _timeRecord.RecordLoopTimeRecord(_curMainCycleIndex, "");
    _loopInfo.reset();
}

bool ActivityTimer::IsInValidTime() const {
    return _loopInfo && _loopInfo->IsTimeInLoop(DateTime::Now());
}

void ActivityTimer::StartTick() {
    GrandTickTimer::Instance().AddCallback(TimerCallbackType::Data, {this, &ActivityTimer::TimerTick});
    _ticking = true;
}

// The flag makes repeated calls harmless, for example EndLoop followed by the destructor.
void ActivityTimer::StopTick() {
    if (!_ticking) return;
    _ticking = false;
    GrandTickTimer::Instance().RemoveCallback(TimerCallbackType::Data, {this, &ActivityTimer::TimerTick});
}

void ActivityTimer::TimerTick(core::LocalDateTime now) {
    if (!_loopInfo || _loopInfo->Id < 1 || _loopInfo->IsTimeInLoop(Data::ToDateTime(now))) return;
    // Stopped before the action runs, so the action fires once per binding. An action that ends
    // this loop and activates another also keeps its new tick, which a later stop would cancel.
    StopTick();
    if (_loopTimeOverAction) _loopTimeOverAction();
}

}  // namespace V2::Component

}  // namespace ActivityCore
