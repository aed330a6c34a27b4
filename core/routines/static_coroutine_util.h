#pragma once
#include <exception>
#include <functional>

#include "engine/behaviour.h"
#include "engine/routine.h"

// Runs a routine with every routine nested in it and reports each failure instead of letting it
// end the whole stack: the routine that threw has ended, and the one that yielded it goes on at
// once as if it had ended normally. Main thread only.
class StaticCoroutineUtil {
public:
    // Called only for failures, with the routine that threw (it has ended) and what it threw.
    using Done = std::function<void(const engine::Routine& routine, std::exception_ptr exception)>;

    StaticCoroutineUtil() = delete;

    // Starts RunThrowingIterator(enumerator, done) on the behaviour and returns its handle.
    // A null behaviour, an empty routine or an empty done throws std::invalid_argument.
    static engine::RoutineHandle StartThrowingCoroutine(engine::Behaviour* behaviour,
                                                        engine::Routine enumerator, Done done);
    // The runner itself: nested routines start in the step that yields them; every other yield
    // (a frame, an engine wait, the same-frame marker) goes on to whoever steps the runner.
    // An empty done throws std::invalid_argument; an empty routine counts as one that has ended.
    static engine::Routine RunThrowingIterator(engine::Routine enumerator, Done done);

private:
    static engine::Routine Run(engine::Routine enumerator, Done done);
};
