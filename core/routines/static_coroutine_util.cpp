/*
 * Drives a routine and the routines nested in it by hand on a stack, so that a failure costs only
 * the routine that threw. StartThrowingCoroutine checks its arguments and hands the runner to the
 * behaviour; Run then steps the innermost routine in a loop. Ended routines are popped and nested
 * ones pushed without yielding, so control goes back to the stepper only when the top waits on
 * something else.
 */
#include "core/routines/static_coroutine_util.h"

#include <memory>
#include <stdexcept>

#include "core/routines/ruvel_coroutine.h"

engine::RoutineHandle StaticCoroutineUtil::StartThrowingCoroutine(engine::Behaviour* behaviour,
                                                                  engine::Routine enumerator, Done done) {
    if (!behaviour)
        throw std::invalid_argument("StaticCoroutineUtil::StartThrowingCoroutine: null behaviour");
    if (!enumerator)
        throw std::invalid_argument("StaticCoroutineUtil::StartThrowingCoroutine: empty routine");
    return behaviour->StartRoutine(RunThrowingIterator(std::move(enumerator), std::move(done)));
}

engine::Routine StaticCoroutineUtil::RunThrowingIterator(engine::Routine enumerator, Done done) {
    // Checked here because this is no coroutine: the throw comes at the call, not at a step.
    if (!done) throw std::invalid_argument("StaticCoroutineUtil::RunThrowingIterator: empty done");
    return Run(std::move(enumerator), std::move(done));
}

engine::Routine StaticCoroutineUtil::Run(engine::Routine enumerator, Done done) {
    RuvelCoroutine::RoutineStack stack(std::move(enumerator));
    while (!stack.Empty()) {
        engine::Routine& top = stack.Top();
        bool yielded = false;
        std::exception_ptr failure;
        try {
            yielded = top.MoveNext();
        } catch (...) {
            failure = std::current_exception();
        }
        // Reported before Pop, while the routine is still on the stack; an exception from done
        // itself ends the whole run.
        if (failure) done(top, failure);
        if (failure || !yielded) {
            stack.Pop();
            continue;
        }
        if (stack.PushNested()) continue;
        switch (top.CurrentKind()) {
            case engine::Routine::YieldKind::Wait:
                co_yield top.CurrentWait();
                break;
            case engine::Routine::YieldKind::Continue:
                co_yield engine::Continue;
                break;
            default:
                co_yield engine::NextFrame;
                break;
        }
    }
}
