/*
 * Steps several routines together while letting each sit out its own engine waits.
 * AllHonouringWaits wraps every non-empty routine in HonourWaits, which advances it on its own
 * stack, yields to the caller for as long as a wait lasts, and hands an escaped exception to the
 * callback.
 */
#include "launch/framework/bootstrap/side_by_side.h"

#include <memory>
#include <utility>

#include "core/routines/ruvel_coroutine.h"

namespace Corvane::Assets::detail {

engine::Routine HonourWaits(engine::Routine routine, std::function<void(std::exception_ptr)> onFailure) {
    RuvelCoroutine::RoutineStack stack(std::move(routine));
    for (;;) {
        bool yielded = false;
        std::exception_ptr failure;
        try {
            yielded = RuvelCoroutine::MoveNext(stack);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            // Without a callback the failure is dropped silently; either way the wrapper ends
            // normally for whoever steps it.
            if (onFailure) onFailure(failure);
            co_return;
        }
        if (!yielded) co_return;
        engine::Routine& top = stack.Top();
        if (top.CurrentKind() == engine::Routine::YieldKind::Continue) {
            co_yield engine::Continue;
            continue;
        }
        // Holding the shared pointer keeps the wait alive across frames; a null wait costs one
        // frame.
        std::shared_ptr<engine::Wait> wait = top.CurrentWait();
        // As the frame loop does: the wait is first asked in the next frame.
        do {
            co_yield engine::NextFrame;
        } while (wait && wait->KeepWaiting());
    }
}

engine::Routine AllHonouringWaits(std::vector<engine::Routine> routines,
                                  std::function<void(std::exception_ptr)> onFailure) {
    std::vector<engine::Routine> wrapped;
    wrapped.reserve(routines.size());
    for (auto& routine : routines) {
        if (routine) wrapped.push_back(HonourWaits(std::move(routine), onFailure));
    }
    return RuvelCoroutine::All(std::move(wrapped));
}

}  // namespace Corvane::Assets::detail
