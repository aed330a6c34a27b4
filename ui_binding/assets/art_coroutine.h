#pragma once
// The routine functions of view code, over the process-wide routine host and its combinators
// (RuvelCoroutine); a routine posted for a behaviour lives only while that behaviour is active
// and enabled.
//
//   ArtCoroutine::PostCoroutine(view, ArtCoroutine::WaitForSeconds(0.5f));
//
// Every routine returned here runs the combinator's routine nested one level deeper. Main
// thread only.
#include <functional>
#include <vector>

#include "core/routines/ruvel_coroutine.h"
#include "engine/behaviour.h"
#include "engine/routine.h"

namespace ArtCore {

class ArtCoroutine {
public:
    using Predicate = RuvelCoroutine::Predicate;
    using RoutineStack = RuvelCoroutine::RoutineStack;

    ArtCoroutine() = delete;

    // Starts the routine at once on the shared host.
    static engine::RoutineHandle PostCoroutine(engine::Routine routine);
    // Starts IsBehaviour(routine, behaviour) on the shared host.
    static engine::RoutineHandle PostCoroutine(engine::Behaviour* behaviour, engine::Routine routine);

    static engine::Routine WaitForSeconds(float seconds);
    // Advances the stack once; false once it is empty.
    static bool MoveNext(RoutineStack& stack);
    static engine::Routine IsActive(engine::Routine routine, Predicate isActive);
    static engine::Routine IsAvailable(engine::Routine routine, Predicate isAvailable);
    static engine::Routine Duration(engine::Routine routine, float duration);
    static engine::Routine IsBehaviour(engine::Routine routine, engine::Behaviour* behaviour);
    static engine::Routine All(std::vector<engine::Routine> routines);
    static engine::Routine Wait(engine::Routine routine);
};

}  // namespace ArtCore
