#pragma once
// The state holder of a client race: the joined loop and its state (kept in the record's loop
// record), recalculated on the loop's clock. A race derives its info from it and answers the two
// questions only its system knows; a race whose join opens a window of its own moves the window
// in StartActiveWindow.
//
//   NotEnable -> CanJoin (a loop runs, not finished yet) -> Active (join task completed)
//     -> Completed (TryComplete) -> Expired (loop over) -> NotEnable (rewards claimed)
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "activities/client/activity.h"
#include "activities/client/i_info.h"
#include "core/timer/grand_tick_timer.h"

namespace ActivityCore::PVP {

class PvpJoinTask;

class PvpInfo : public Core::Interface::IInfo {
public:
    using ActivityState = Corvane::Activities::ActivityState;
    using Source = Enum::ActivityUpdateSource;

    ~PvpInfo() override;
    PvpInfo(const PvpInfo&) = delete;
    PvpInfo& operator=(const PvpInfo&) = delete;

    ActivityState GetState() const override { return _activity.State(); }
    std::int32_t ActivityId() const override { return _activity.Meta().ActivityId(); }
    const std::string& Name() const override { return _activity.Meta().Name(); }
    std::int32_t Classic() const override { return _activity.Meta().Classic(); }
    bool IsSwitchOnByServer() const override { return _activity.Meta().IsSwitchOnByServer(); }
    std::optional<ActivityLoopInfo> GetLoopInfo() const override;
    std::int32_t GetRepeatJoinCount() const override { return _activity.GetRepeatJoinCount(); }
    void AddUpdateCallback(const UpdateCallback& callback) override;
    void RemoveUpdateCallback(const UpdateCallback& callback) override;

    const Core::ActivityMeta& Meta() const { return _activity.Meta(); }
    // The system's own handler, told of every change before the other callbacks.
    void SetUpdated(std::function<void(Source)> updated) { _updated = std::move(updated); }
    // Run once a new loop became joinable, after the change was told.
    void SetLoopStartAction(std::function<void()> action) { _loopStartAction = std::move(action); }
    // Run in order when a loop finishes, before the race goes back to NotEnable.
    void AddLoopFinishAction(std::function<void()> action);
    // Run when the switch goes off under a started race, before the change is told.
    void SetSwitchOffAction(std::function<void()> action) { _switchOffAction = std::move(action); }

    void RecalculateState();
    void UpdateState() { RecalculateState(); }
    // Joins when joinable, inside the loop, with the join task completed. False otherwise.
    bool TryActive();
    void TryFinish();
    bool IsNowInLoop() const;
    void TimerTick(core::LocalDateTime time);

protected:
    PvpInfo(const Core::Interface::IConfig& config, IRecord& record, const char* routeContext);

    // After a won race: the next one of the loop, or Expired past the loop.
    void TryJoin();
    void TryComplete();
    void ChangeToState(ActivityState state);
    void ChangeToStateAndLoop(ActivityState state, const ActivityLoopMeta& loop);
    Core::Activity& LoopActivity() { return _activity; }

    // An expired loop finishes only once nothing is left to claim.
    virtual std::int32_t UnclaimedRewardCount() const = 0;
    virtual const PvpJoinTask* JoinTaskOfSystem() const = 0;
    // The join's moment: the loop's start time by default.
    virtual void StartActiveWindow();

private:
    void AddTimerCallbackIfNeeded();
    void Tell(Source source);

    Core::Activity _activity;
    const char* _routeContext;
    std::function<void(Source)> _updated;
    std::function<void()> _loopStartAction;
    std::vector<std::function<void()>> _loopFinishActions;
    std::function<void()> _switchOffAction;
    std::vector<UpdateCallback> _callbacks;
    GrandTickTimer::TickCallback _tick;
    bool _ticking = false;
};

}  // namespace ActivityCore::PVP
