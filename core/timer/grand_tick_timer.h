#pragma once
// The game's one shared one-second tick. Features register a callback in the Data or the UI
// group; once a second (on the game clock, so not in the background) every Data callback is
// called with the device's local time, then every UI callback with the same time. The tick
// runs once when the app returns, not once per missed second: receivers work out elapsed time
// from the time they are given.
//
//   GrandTickTimer::Instance().AddCallback(TimerCallbackType::UI, {this, &Countdown::TimerTick});
#include <map>
#include <vector>

#include "core/delegate.h"
#include "core/pattern/singleton.h"
#include "core/timer/game_timer.h"
#include "core/timer/local_date_time.h"

enum class TimerCallbackType { Data = 0, UI = 1 };

class GrandTickTimer : public QxLib::Basic::Pattern::Singleton<GrandTickTimer> {
public:
    using TickCallback = core::Delegate<void(core::LocalDateTime)>;

    // Starts the repeating event on GameTimer: the first access comes from the main thread
    // with an engine running.
    GrandTickTimer();
    // Only tests destroy the tick (ResetForTests); its event goes with it.
    ~GrandTickTimer() override;

    // Appends the callback to its group; one already there (same function on the same object)
    // is removed first, so adding again moves it to the end.
    void AddCallback(TimerCallbackType type, TickCallback callback);
    // Nothing happens when the group does not hold it.
    void RemoveCallback(TimerCallbackType type, const TickCallback& callback);

    // One tick; called by the repeating event. A callback that throws is reported through
    // LogManager::LogFatal and the next one is called. A callback removed during the tick is
    // not called after its removal; one added during the tick waits for the next.
    void TimerTick();

private:
    void CallGroup(TimerCallbackType type, core::LocalDateTime now);

    GameTimer::Handle _timer;
    std::map<TimerCallbackType, std::vector<TickCallback>> _tickCallbacks;
    std::vector<TickCallback> calling_;  // the group being called, as it was when its call began
};
