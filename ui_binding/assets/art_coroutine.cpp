#include "ui_binding/assets/art_coroutine.h"

#include <utility>

namespace ArtCore {
namespace {

engine::Routine Nested(engine::Routine routine) {
    co_yield std::move(routine);
}

}  // namespace

engine::RoutineHandle ArtCoroutine::PostCoroutine(engine::Routine routine) {
    return RuvelCoroutine::StartCoroutine(std::move(routine));
}

engine::RoutineHandle ArtCoroutine::PostCoroutine(engine::Behaviour* behaviour, engine::Routine routine) {
    return RuvelCoroutine::StartCoroutine(IsBehaviour(std::move(routine), behaviour));
}

engine::Routine ArtCoroutine::WaitForSeconds(float seconds) {
    return Nested(RuvelCoroutine::WaitForSeconds(seconds));
}

bool ArtCoroutine::MoveNext(RoutineStack& stack) {
    return RuvelCoroutine::MoveNext(stack);
}

engine::Routine ArtCoroutine::IsActive(engine::Routine routine, Predicate isActive) {
    return Nested(RuvelCoroutine::IsActive(std::move(routine), std::move(isActive)));
}

engine::Routine ArtCoroutine::IsAvailable(engine::Routine routine, Predicate isAvailable) {
    return Nested(RuvelCoroutine::IsAvailable(std::move(routine), std::move(isAvailable)));
}

engine::Routine ArtCoroutine::Duration(engine::Routine routine, float duration) {
    return Nested(RuvelCoroutine::Duration(std::move(routine), duration));
}

engine::Routine ArtCoroutine::IsBehaviour(engine::Routine routine, engine::Behaviour* behaviour) {
    return Nested(RuvelCoroutine::IsBehaviour(std::move(routine), behaviour));
}

engine::Routine ArtCoroutine::All(std::vector<engine::Routine> routines) {
    return Nested(RuvelCoroutine::All(std::move(routines)));
}

engine::Routine ArtCoroutine::Wait(engine::Routine routine) {
    return Nested(RuvelCoroutine::Wait(std::move(routine)));
}

}  // namespace ArtCore
