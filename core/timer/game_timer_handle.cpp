/*
 * Answers a caller's questions about one scheduled event through a weak reference and the id it
 * was given. SetId binds the handle and notes the event's iterations and due time at that moment,
 * which Delay and DurationTotal later work from. Active is the gate for nearly everything else:
 * once the event is recycled its id no longer matches, and the queries fall back to zero.
 */
#include <cmath>
#include <string>

#include "core/timer/game_timer.h"
#include "engine/log.h"
#include "engine/time.h"

std::shared_ptr<GameTimer::Event> GameTimer::Handle::Bound() const {
    return _mEvent.lock();
}

bool GameTimer::Handle::Active() const {
    auto e = Bound();
    return e && _mId != 0 && e->Id == _mId;
}

bool GameTimer::Handle::Paused() const {
    return Active() && Bound()->Paused;
}

void GameTimer::Handle::SetPaused(bool paused) {
    if (Active()) Bound()->Paused = paused;
}

void GameTimer::Handle::SetId(int id) {
    if (id == 0) {
        // Only an event still under this handle's id: once recycled it may serve another caller.
        if (Active()) Bound()->DueTime = -1;
        // The event itself is only marked with a due time of -1 above; Event::Execute recycles it
        // when it next sees that.
        _mId = 0;
        return;
    }
    _mId = id;
    std::shared_ptr<Event> e = GameTimer::FindActive(id);
    if (!e) {
        engine::Debug::LogError("Error: (GameTimer.Handle) Failed to assign event with Id '" +
                                std::to_string(id) + "'.");
        // The id stays set, but with no event behind it Active() answers false.
        _mEvent.reset();
        return;
    }
    _mEvent = e;
    _mStartIterations = e->Iterations;
    _mFirstDueTime = e->DueTime;
}

double GameTimer::Handle::TimeOfInitiation() const {
    return Active() ? Bound()->StartTime : 0;
}
double GameTimer::Handle::TimeOfFirstIteration() const {
    return Active() ? _mFirstDueTime : 0;
}
double GameTimer::Handle::TimeOfNextIteration() const {
    return Active() ? Bound()->DueTime : 0;
}

double GameTimer::Handle::TimeUntilNextIteration() const {
    return Active() ? Bound()->DueTime - engine::Time::GameTime() : 0;
}

double GameTimer::Handle::DurationLeft() const {
    if (!Active()) return 0;
    auto e = Bound();
    // Iterations still counts the coming run, hence the minus one: due in 0.5 s with an interval
    // of 2 and 3 iterations gives 0.5 + 2 * 2 = 4.5.
    return TimeUntilNextIteration() + e->Interval * (e->Iterations - 1);
}

double GameTimer::Handle::TimeOfLastIteration() const {
    return Active() ? engine::Time::GameTime() + DurationLeft() : 0;
}

double GameTimer::Handle::Delay() const {
    double start = Active() ? Bound()->StartTime : 0;
    return std::nearbyint((_mFirstDueTime - start) * 1000) / 1000;  // halves to even
}

double GameTimer::Handle::Interval() const {
    return Active() ? Bound()->Interval : 0;
}

double GameTimer::Handle::DurationTotal() const {
    if (!Active()) return 0;
    return _mStartIterations > 1 ? Delay() + Interval() * (_mStartIterations - 1) : Delay();
}

int GameTimer::Handle::IterationsLeft() const {
    return Active() ? Bound()->Iterations : 0;
}

std::string GameTimer::Handle::MethodName() const {
    auto e = Bound();
    return e ? std::string(e->MethodName()) : std::string();
}

std::string GameTimer::Handle::MethodInfo() const {
    auto e = Bound();
    return e ? e->MethodInfo() : std::string();
}

void GameTimer::Handle::Execute() {
    // The callback is not called from here, the event only becomes due; a repeating one then
    // counts its interval from that run.
    if (Active()) Bound()->DueTime = engine::Time::GameTime();
}
