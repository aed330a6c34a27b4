#pragma once
// The countdown of a running unlimited pre-level booster, on the UI group of the one-second
// tick: each tick hands the seconds left (countdown + 0.5) to the tick callbacks, and once the
// time has run out the ticking stops. A callback that throws is skipped. Main thread only.
//
//   PreGameTimer timer(meta);
//   timer.AddTimerTickCallback({this, &PreGameProp::OnTick});
//   timer.InitTimerIfNeeded();
#include <vector>

#include "core/delegate.h"
#include "core/timer/local_date_time.h"
#include "level/pregame/pre_game_prop_meta.h"

namespace Corvane::Home::PreGame::Data {

class PreGameTimer {
public:
    using TickCallback = core::Delegate<void(double remainSeconds)>;

    explicit PreGameTimer(const PreGamePropMeta& propMeta) : _propMeta(propMeta) {}
    ~PreGameTimer();
    PreGameTimer(const PreGameTimer&) = delete;
    PreGameTimer& operator=(const PreGameTimer&) = delete;

    // Stops any ticking, then ticks while the booster's unlimited time runs.
    void InitTimerIfNeeded();
    void StopTimer();
    // Seconds left plus a half, so that the whole seconds shown round to the nearest.
    double GetTimerRemainTime() const;
    bool IsTicking() const { return _ticking; }

    void AddTimerTickCallback(TickCallback callback);
    void RemoveTimerTickCallback(const TickCallback& callback);

    // One tick of the one-second timer.
    void TimerTick(core::LocalDateTime now);

private:
    PreGamePropMeta _propMeta;
    std::vector<TickCallback> _timerTickCallback;
    bool _ticking = false;
};

}  // namespace Corvane::Home::PreGame::Data
