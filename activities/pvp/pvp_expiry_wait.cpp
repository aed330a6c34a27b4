/*
 * Runs a timed wait: Start marks the record and takes the time, a data tick compares the elapsed
 * time with the limit, and Finish clears the mark and removes the tick. The timeout callback is
 * called again on later ticks until Finish ends the wait.
 */
#include "activities/pvp/pvp_expiry_wait.h"

namespace ActivityCore::PVP {

using QxFramework::DateTime;

PvpExpiryWait::PvpExpiryWait(int seconds, std::function<void(bool)> markPending,
                             std::function<void()> timedOut)
    : _seconds(seconds), _markPending(std::move(markPending)), _timedOut(std::move(timedOut)) {}

PvpExpiryWait::~PvpExpiryWait() {
    if (_tick) GrandTickTimer::Instance().RemoveCallback(TimerCallbackType::Data, _tick);
}

void PvpExpiryWait::Start() {
    _waiting = true;
    _markPending(true);
    _start = DateTime::Now();
    // A second Start restarts the clock but keeps the one registered tick.
    if (!_tick) {
        _tick = GrandTickTimer::TickCallback(this, &PvpExpiryWait::OnTick);
        GrandTickTimer::Instance().AddCallback(TimerCallbackType::Data, _tick);
    }
}

bool PvpExpiryWait::Finish() {
    if (!_waiting) return false;
    _waiting = false;
    _start.reset();
    _markPending(false);
    if (_tick) {
        GrandTickTimer::Instance().RemoveCallback(TimerCallbackType::Data, _tick);
        _tick = GrandTickTimer::TickCallback();
    }
    return true;
}

void PvpExpiryWait::OnTick(core::LocalDateTime) {
    // A wait set only by Resume has no start time, so it cannot time out here.
    if (!_waiting || !_start) return;
    if (DateTime::Now() - *_start >= DateTime::Duration(_seconds * DateTime::TicksPerSecond)) _timedOut();
}

}  // namespace ActivityCore::PVP
