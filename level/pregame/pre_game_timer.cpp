/*
 * Runs a booster's countdown on the shared one-second timer and passes the time left to its
 * listeners. InitTimerIfNeeded registers the tick, and StopTimer or the destructor takes it off
 * again.
 */
#include "level/pregame/pre_game_timer.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/timer/grand_tick_timer.h"

namespace Corvane::Home::PreGame::Data {

// The shared timer holds a delegate to this object, which must be gone before the object is.
PreGameTimer::~PreGameTimer() {
    StopTimer();
}

void PreGameTimer::InitTimerIfNeeded() {
    StopTimer();
    if (_propMeta.GetCountDown() <= 0) return;
    GrandTickTimer::Instance().AddCallback(TimerCallbackType::UI, {this, &PreGameTimer::TimerTick});
    _ticking = true;
}

void PreGameTimer::StopTimer() {
    if (!_ticking) return;
    _ticking = false;
    GrandTickTimer::Instance().RemoveCallback(TimerCallbackType::UI, {this, &PreGameTimer::TimerTick});
}

// A countdown of 10 gives 10.5 and 0 gives 0.5; the result first turns negative at -1.
double PreGameTimer::GetTimerRemainTime() const {
    return static_cast<double>(_propMeta.GetCountDown()) + 0.5;
}

void PreGameTimer::AddTimerTickCallback(TickCallback callback) {
    _timerTickCallback.push_back(std::move(callback));
}

// Removes the first match only, so a callback added twice needs two removals.
void PreGameTimer::RemoveTimerTickCallback(const TickCallback& callback) {
    auto at = std::find(_timerTickCallback.begin(), _timerTickCallback.end(), callback);
    if (at != _timerTickCallback.end()) _timerTickCallback.erase(at);
}

void PreGameTimer::TimerTick(core::LocalDateTime) {
    const double remain = GetTimerRemainTime();
    // A tick at countdown 0 still reaches the callbacks with 0.5; the tick after it ends the run.
    if (remain < 0) {
        StopTimer();
        InitTimerIfNeeded();
        return;
    }
    // A callback may remove itself or others while it runs.
    const auto callbacks = _timerTickCallback;
    for (const auto& callback : callbacks) {
        try {
            callback(remain);
        } catch (...) {
        }
    }
}

}  // namespace Corvane::Home::PreGame::Data
