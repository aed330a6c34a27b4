/*
 * Turns an activity's config rows into its meta and keeps the joined loop, its cycle index and the
 * state in step with the record. Construction loads those three values; later changes alter them
 * in memory and then write them back together through Save. Finished loops go to a separate list
 * in the record, which is read again for each query instead of being cached.
 */
#include "activities/client/activity.h"

#include <exception>
#include <stdexcept>

#include "core/log/log_manager.h"

namespace ActivityCore::Core {

namespace {

// The metas are held by pointer because they can be neither copied nor moved: each one registers
// its own address with the cycle calendar.
std::vector<std::shared_ptr<ActivityLoopMeta>> LoopMetasOf(const Interface::IConfig& config) {
    std::vector<std::shared_ptr<ActivityLoopMeta>> loops;
    for (const auto& row : config.GetLoopRawMetas()) loops.push_back(std::make_shared<ActivityLoopMeta>(row));
    return loops;
}

const Raw::ActivityBasicRawMeta& BasicOf(const Interface::IConfig& config) {
    const auto* basic = config.GetActivityRawMeta();
    if (!basic) throw std::logic_error("the activity config has no basic row");
    return *basic;
}

std::int32_t CurrentCycle() {
    return Loop::MainCycleManager::Instance().CurrentMainCycleInfo().Index;
}

}  // namespace

ActivityMeta::ActivityMeta(const Raw::ActivityBasicRawMeta& basic,
                           std::vector<std::shared_ptr<ActivityLoopMeta>> loops)
    : _activityId(basic.activityId),
      _name(basic.activityName),
      _classic(basic.classic),
      _startLevel(basic.startLevel),
      _switch(basic.activitySwitch),
      _uiType(basic.UiType),
      _loops(std::move(loops)) {}

bool ActivityMeta::IsSwitchOnByLevel() const {
    return TileProvider::GetCurrentLevel() >= _startLevel;
}

bool ActivityMeta::IsNowStartLevel() const {
    return TileProvider::GetCurrentLevel() == _startLevel;
}

std::shared_ptr<ActivityLoopMeta> ActivityMeta::GetCurrentLoop() const {
    for (const auto& loop : _loops)
        if (loop->InLoop()) return loop;
    return nullptr;
}

Activity::Activity(const Interface::IConfig& config, IRecord& record)
    : _record(record), _meta(BasicOf(config), LoopMetasOf(config)) {
    Load();
}

// The defaults are set first, so an empty loop text yields NotEnable and cycle 0 whatever index
// and state number were stored beside it.
void Activity::Load() {
    const auto [index, text, state] = _record.LoadLoopRecord();
    _loopInfo.reset();
    _curMainCycleIndex = 0;
    _state = ActivityState::NotEnable;
    if (text.empty()) return;
    try {
        _loopInfo = ActivityLoopInfo(text);
        _curMainCycleIndex = index;
        _state = static_cast<ActivityState>(state);
    } catch (...) {
        Basic::Log::LogManager::LogFatal("LoadRecordFromDisk fail", std::current_exception(), "Activity",
                                         "P1");
        _loopInfo.reset();
        _curMainCycleIndex = 0;
        _state = ActivityState::NotEnable;
    }
}

void Activity::Save() {
    _record.RecordLoopRecord(_curMainCycleIndex, _loopInfo ? _loopInfo->GetPersistentString() : "",
                             static_cast<std::int32_t>(_state));
}

// The window is copied, so a later UpdateStartTime or UpdateEndTime changes this activity's loop
// and leaves the shared meta alone.
void Activity::ChangeToState(ActivityState state, const ActivityLoopMeta& loop) {
    _curMainCycleIndex = CurrentCycle();
    _loopInfo = *loop.AcLoopInfo();
    _state = state;
    Save();
}

void Activity::ChangeToState(ActivityState state) {
    _state = state;
    Save();
}

// The state is left as it is; only the loop and its cycle index are dropped.
void Activity::ClearJoinInfo() {
    _curMainCycleIndex = 0;
    _loopInfo.reset();
    Save();
}

// Call this before ClearJoinInfo, which drops the loop and the cycle index that are written here.
void Activity::RecordHasFinishedLoop() {
    if (!_loopInfo) throw std::logic_error("RecordHasFinishedLoop needs a joined loop");
    _record.RecordFinishedInfo(_curMainCycleIndex, _loopInfo->Id,
                               Helper::TimeHelper::DateTimeToString(_loopInfo->StartTime));
}

// Matches on cycle and loop id and ignores the start time, so a moved start still counts. An entry
// for cycle 5, loop 2 matches loop 2 during cycle 5 and no longer in cycle 6.
bool Activity::HasFinishedLoop(const ActivityLoopMeta& loopMeta) const {
    const std::int32_t cycle = CurrentCycle();
    for (const auto& [index, loopId, start] : _record.LoadFinishInfo())
        if (index == cycle && loopId == loopMeta.AcLoopRawMeta().loopId) return true;
    return false;
}

// The number of the join after those finished: no entries give 1, three give 4. Entries are not
// filtered by cycle.
std::int32_t Activity::GetRepeatJoinCount() const {
    return static_cast<std::int32_t>(_record.LoadFinishInfo().size()) + 1;
}

void Activity::UpdateStartTime(const DateTime& dateTime) {
    if (!_loopInfo) throw std::logic_error("UpdateStartTime needs a joined loop");
    _loopInfo->UpdateStartTime(dateTime);
    Save();
}

void Activity::UpdateEndTime(const DateTime& dateTime) {
    if (!_loopInfo) throw std::logic_error("UpdateEndTime needs a joined loop");
    _loopInfo->UpdateEndTime(dateTime);
    Save();
}

}  // namespace ActivityCore::Core
