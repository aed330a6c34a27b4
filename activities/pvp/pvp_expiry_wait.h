#pragma once
// The end of a race whose bots a strategy drives waits for the strategy's last bot result, at
// most a few seconds. The wait is marked in the race's record, so a game that ended meanwhile
// ends the race at its next start, with the bots as they stand.
//
//   PvpExpiryWait wait(5, [&](bool pending) { record.RecordExpiryPending(pending); },
//                      [&] { FinishExpiry(); });
//   wait.Start();                        // the race expired under a strategy
//   if (!wait.Finish()) return;          // in FinishExpiry: only a running wait ends the race
//
// Main thread only.
#include <functional>
#include <optional>

#include "activities/client/activity.h"
#include "core/timer/grand_tick_timer.h"

namespace ActivityCore::PVP {

class PvpExpiryWait {
public:
    PvpExpiryWait(int seconds, std::function<void(bool)> markPending, std::function<void()> timedOut);
    ~PvpExpiryWait();
    PvpExpiryWait(const PvpExpiryWait&) = delete;
    PvpExpiryWait& operator=(const PvpExpiryWait&) = delete;

    bool IsWaiting() const { return _waiting; }
    // Marks the record and starts the clock.
    void Start();
    // The wait the record kept from the last game: waiting, with no clock.
    void Resume() { _waiting = true; }
    // Ends the wait and clears the record's mark; false when none ran.
    bool Finish();

private:
    void OnTick(core::LocalDateTime time);

    int _seconds;
    std::function<void(bool)> _markPending;
    std::function<void()> _timedOut;
    bool _waiting = false;
    std::optional<QxFramework::DateTime> _start;
    GrandTickTimer::TickCallback _tick;
};

}  // namespace ActivityCore::PVP
