#pragma once
// The base of the second-generation client races: four states (Closing, Enrolling, Racing,
// Settling) and six transitions, each run as guard, will-hook, state change, did-hook and then
// the update callbacks with StateChange. The race binds one loop window through its ActivityTimer
// and keeps its state and counters in its record's parts. A deriving event decides when to call
// each transition; a call from a wrong state only logs a P2 warning under the race's tag.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "activities/client/activity_clock.h"
#include "activities/client/activity_core.h"
#include "activities/client/activity_events_reporter.h"
#include "activities/client/race_records.h"

namespace ActivityCore::V2 {

namespace Component {

class ActivityUtil {
public:
    ActivityUtil() = delete;
    static void Log(const std::string& /*msg*/, const std::string& /*tag*/) {}
    // A P2 fault with no error under the module `tag`.
    static void LogWarning(const std::string& msg, const std::string& tag);
};

}  // namespace Component

class PvpStateBase : public Core::Interface::ISystemBase {
public:
    void Initialize(Core::Interface::IConfig& config, IZurSerializable& record) final;
    std::int32_t GetActivityId() const final;
    void AddUpdateCallback(const UpdateCallback& updated) final;
    void RemoveUpdateCallback(const UpdateCallback& updated) final;
    void AddUpdateCallback(const Corvane::Activities::ClientUpdateCallback& updated) final;
    void RemoveUpdateCallback(const Corvane::Activities::ClientUpdateCallback& updated) final;
    const Raw::ActivityBasicRawMeta* GetActivityBasicRawMeta() const final;

    Enum::ActivityStateV2 State() const { return _state; }
    Component::ActivityTimer* ActivityTimer() const { return _timer.get(); }
    // Null while the switch is off: a closed race reports nothing.
    const Component::ActivityEventsReporter* Reporter() const { return _reporter.get(); }

protected:
    virtual void OnStateWillChangeFromClosingToEnrolling(const std::string& source);
    virtual void OnStateDidChangeFromClosingToEnrolling();
    virtual void OnStateWillChangeFromEnrollingToClosing();
    virtual void OnStateDidChangeFromEnrollingToClosing() {}
    virtual void OnStateWillChangeFromEnrollingToRacing() {}
    virtual void OnStateDidChangeFromEnrollingToRacing();
    virtual void OnStateWillChangeFromRacingToSettling(const std::string& /*source*/) {}
    virtual void OnStateDidChangedFromRacingToSettling(const std::string& /*source*/) {}
    virtual void OnStateWillChangeFromSettlingToClosing();
    virtual void OnStateDidChangeFromSettlingToClosing() {}
    virtual void OnStateWillChangeFromSettlingToEnrolling() {}
    virtual void OnStateDidChangeFromSettlingToEnrolling() {}

    virtual void InitConfigAndRecord(Core::Interface::IConfig& config, IZurSerializable& record) = 0;
    virtual bool IsConfigValid() const = 0;
    virtual void OnStateLoadedWhenColdStart() = 0;
    virtual void InitFinish() = 0;
    virtual const Core::Config& GetConfig() const = 0;
    virtual StateRecord& StateRecorder() = 0;
    virtual TimeRecord& TimeRecorder() = 0;
    virtual LifeInfoRecord& LifeTimeRecorder() = 0;
    virtual SingleLoopRecord& SingleLoopRecorder() = 0;
    virtual void OnLoopTimeOver() = 0;

    void TryToDriveFromClosingToEnrolling(const std::string& source);
    void TryToDriveFromEnrollingToClosing(const std::string& source);
    void TryToDriveFromEnrollingToRacing(const std::string& source);
    void TryToDriveFromRacingToSettling(const std::string& source);
    void TryToDriveFromSettlingToEnrolling(const std::string& source);
    void TryToDriveFromSettingToClosing(const std::string& source);

    bool IsSwitchOn(const Core::Config& config) const;
    bool IsOpen(const Core::Config& config) const;
    // The activity name without spaces; kept once it is not empty.
    const std::string& Tag() const;

private:
    void ChangeToState(Enum::ActivityStateV2 target);
    bool Guard(Enum::ActivityStateV2 expected, const char* transition);
    void Announce();

    Enum::ActivityStateV2 _state = Enum::ActivityStateV2::Closing;
    std::unique_ptr<Component::ActivityTimer> _timer;
    std::unique_ptr<Component::ActivityEventsReporter> _reporter;
    std::vector<UpdateCallback> _stateChanged;
    std::vector<Corvane::Activities::ClientUpdateCallback> _clientChanged;
    mutable std::string _tag;
};

}  // namespace ActivityCore::V2
