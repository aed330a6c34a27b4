/*
 * Drives a race through its four states. Initialize binds config and record, restores the saved
 * state and builds the timer and reporter; afterwards the deriving class calls the TryToDrive
 * methods. Each of those checks the present state, runs the will-hook while the old state still
 * holds, records the new state, runs the did-hook and announces last, so callbacks see a finished
 * transition. The default hooks keep the loop timer and the start counters in step with the
 * states.
 */
#include "activities/client/pvp_state_base.h"

#include <algorithm>

#include "core/log/log_manager.h"

namespace ActivityCore::V2 {

using Enum::ActivityStateV2;

void Component::ActivityUtil::LogWarning(const std::string& msg, const std::string& tag) {
    Basic::Log::LogManager::LogFatal(msg, nullptr, tag, "P2");
}

void PvpStateBase::Initialize(Core::Interface::IConfig& config, IZurSerializable& record) {
    InitConfigAndRecord(config, record);
    // With the switch off the race acts as Closing, but the recorded state is not overwritten
    // here, so a later Initialize with the switch on can pick it up again. Timer and reporter are
    // not built on this path.
    if (!IsSwitchOn(GetConfig())) {
        _state = ActivityStateV2::Closing;
        return;
    }
    _state = StateRecorder().GetActivityState();
    // Runs before the timer is built, so an override must not drive a transition to Closing here:
    // the default hooks use _timer unchecked.
    OnStateLoadedWhenColdStart();
    _timer = std::make_unique<Component::ActivityTimer>(
        TimeRecorder(), GetConfig().GetLoopRawMetas(), [this] { OnLoopTimeOver(); }, Tag());
    _reporter = std::make_unique<Component::ActivityEventsReporter>(
        GetConfig(), [this] { return _timer ? _timer->GetLoopId() : 0; }, LifeTimeRecorder());
    InitFinish();
}

std::int32_t PvpStateBase::GetActivityId() const {
    return GetConfig().ActivityId();
}

void PvpStateBase::AddUpdateCallback(const UpdateCallback& updated) {
    _stateChanged.push_back(updated);
}

void PvpStateBase::RemoveUpdateCallback(const UpdateCallback& updated) {
    // Removes only the first equal entry; a callback added twice has to be removed twice.
    auto it = std::find(_stateChanged.begin(), _stateChanged.end(), updated);
    if (it != _stateChanged.end()) _stateChanged.erase(it);
}

void PvpStateBase::AddUpdateCallback(const Corvane::Activities::ClientUpdateCallback& updated) {
    _clientChanged.push_back(updated);
}

void PvpStateBase::RemoveUpdateCallback(const Corvane::Activities::ClientUpdateCallback& updated) {
    auto it = std::find(_clientChanged.begin(), _clientChanged.end(), updated);
    if (it != _clientChanged.end()) _clientChanged.erase(it);
}

const Raw::ActivityBasicRawMeta* PvpStateBase::GetActivityBasicRawMeta() const {
    return GetConfig().GetActivityRawMeta();
}

void PvpStateBase::OnStateWillChangeFromClosingToEnrolling(const std::string& source) {
    _timer->ActivateTimer(source);
}

void PvpStateBase::OnStateDidChangeFromClosingToEnrolling() {
    LifeTimeRecorder().RecordActivityStartCount();
}

// Leaving from Enrolling ends the loop without FinishLoop; the default exit from Settling calls
// FinishLoop, and does so before EndLoop.
void PvpStateBase::OnStateWillChangeFromEnrollingToClosing() {
    _timer->EndLoop();
    SingleLoopRecorder().Clear();
}

// Counts each race, while the activity start is counted on entry from Closing. Closing, Enrolling,
// Racing, Settling, Enrolling, Racing gives 2 race starts and 1 activity start, because the way
// back to Enrolling counts nothing by default. An override must call this base version to keep the
// counts.
void PvpStateBase::OnStateDidChangeFromEnrollingToRacing() {
    LifeTimeRecorder().RecordLifeRacingStartCount();
    SingleLoopRecorder().RecordLoopRaceStartCount();
}

void PvpStateBase::OnStateWillChangeFromSettlingToClosing() {
    _timer->FinishLoop();
    _timer->EndLoop();
    SingleLoopRecorder().Clear();
}

bool PvpStateBase::IsSwitchOn(const Core::Config& config) const {
    const auto* basic = config.GetActivityRawMeta();
    return basic && basic->activitySwitch && IsConfigValid();
}

bool PvpStateBase::IsOpen(const Core::Config& config) const {
    // IsSwitchOn has to come first: it proves the row is not null and keeps the host from being
    // asked about a race that is off. With startLevel 20, level 19 is not open and level 20 is.
    return IsSwitchOn(config) && TileProvider::GetCurrentLevel() >= config.GetActivityRawMeta()->startLevel;
}

const std::string& PvpStateBase::Tag() const {
    // An empty result is looked up again on the next call, while a name such as "Star Race" is
    // kept as "StarRace".
    if (_tag.empty()) {
        const auto* basic = GetConfig().GetActivityRawMeta();
        std::string name = basic ? basic->activityName : "";
        std::erase(name, ' ');
        _tag = std::move(name);
    }
    return _tag;
}

void PvpStateBase::ChangeToState(ActivityStateV2 target) {
    if (target == _state) return;
    _state = target;
    StateRecorder().RecordActivityState(target);
}

bool PvpStateBase::Guard(ActivityStateV2 expected, const char* transition) {
    if (_state == expected) return true;
    Component::ActivityUtil::LogWarning(std::string(transition) + " error cur: " + Enum::ToString(_state),
                                        Tag());
    return false;
}

void PvpStateBase::Announce() {
    // A callback may add or remove callbacks: one removed meanwhile is not told, one added waits
    // for the next change.
    const auto callbacks = _stateChanged;
    for (const auto& callback : callbacks)
        if (std::find(_stateChanged.begin(), _stateChanged.end(), callback) != _stateChanged.end())
            callback(Enum::ActivityUpdateSource::StateChange);
    // Copied after the first list has run, so a callback that a state callback adds to this list
    // is still told in this round.
    const auto entrance = _clientChanged;
    for (const auto& callback : entrance)
        if (std::find(_clientChanged.begin(), _clientChanged.end(), callback) != _clientChanged.end())
            callback(static_cast<std::int32_t>(Enum::ActivityUpdateSource::StateChange));
}

void PvpStateBase::TryToDriveFromClosingToEnrolling(const std::string& source) {
    // Tested before Guard so that an event that is not open returns without a warning, whatever
    // its state.
    if (!IsOpen(GetConfig())) return;
    if (!Guard(ActivityStateV2::Closing, "TryToDriveFromClosingToEnrolling")) return;
    if (!_timer || !_timer->CanActivateTimer(source)) return;
    OnStateWillChangeFromClosingToEnrolling(source);
    ChangeToState(ActivityStateV2::Enrolling);
    OnStateDidChangeFromClosingToEnrolling();
    Announce();
}

void PvpStateBase::TryToDriveFromEnrollingToClosing(const std::string&) {
    if (!Guard(ActivityStateV2::Enrolling, "TryToDriveFromEnrollingToClosing")) return;
    OnStateWillChangeFromEnrollingToClosing();
    ChangeToState(ActivityStateV2::Closing);
    OnStateDidChangeFromEnrollingToClosing();
    Announce();
}

void PvpStateBase::TryToDriveFromEnrollingToRacing(const std::string&) {
    if (!Guard(ActivityStateV2::Enrolling, "TryToDriveFromEnrollingToRacing")) return;
    OnStateWillChangeFromEnrollingToRacing();
    ChangeToState(ActivityStateV2::Racing);
    OnStateDidChangeFromEnrollingToRacing();
    Announce();
}

void PvpStateBase::TryToDriveFromRacingToSettling(const std::string& source) {
    if (!Guard(ActivityStateV2::Racing, "TryToDriveFromRacingToSettling")) return;
    OnStateWillChangeFromRacingToSettling(source);
    ChangeToState(ActivityStateV2::Settling);
    OnStateDidChangedFromRacingToSettling(source);
    Announce();
}

void PvpStateBase::TryToDriveFromSettlingToEnrolling(const std::string&) {
    if (!Guard(ActivityStateV2::Settling, "TryToDriveFromSettlingToEnrolling")) return;
    OnStateWillChangeFromSettlingToEnrolling();
    ChangeToState(ActivityStateV2::Enrolling);
    OnStateDidChangeFromSettlingToEnrolling();
    Announce();
}

void PvpStateBase::TryToDriveFromSettingToClosing(const std::string&) {
    if (!Guard(ActivityStateV2::Settling, "TryToDriveFromSettingToClosing")) return;
    // The default hook clears the loop counters, so a report that needs them must be sent earlier.
    OnStateWillChangeFromSettlingToClosing();
    ChangeToState(ActivityStateV2::Closing);
    OnStateDidChangeFromSettlingToClosing();
    Announce();
}

}  // namespace ActivityCore::V2
