/*
 * Moves a rect's local position by tween and stops such moves. MoveLocal and StopTweens meet only
 * through the rect's address, so pass both the same pointer.
 */
#pragma once
// Local-move tweens of a view, targeted at its rect so that Tweens::Kill(rect) stops them.
#include <memory>

#include "engine/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tween/tweener.h"

namespace Corvane::UI {

inline std::shared_ptr<engine::tween::Tweener<engine::ui::Vector2>> MoveLocal(engine::ui::RectTransform* rect,
                                                                              engine::ui::Vector2 end,
                                                                              float duration) {
    engine::Ref<engine::ui::RectTransform> ref(rect);
    auto t = engine::tween::To([ref] { return ref ? ref.Get()->LocalPosition() : engine::ui::Vector2{}; },
                               [ref](const engine::ui::Vector2& v) {
                                   // The rect is looked up again at each write, because it may be
                                   // destroyed while the tween still holds this setter.
                                   if (auto* r = ref.Get()) r->SetLocalPosition(v);
                               },
                               end, duration);
    t->SetTarget(rect);
    // Ties the tween to the rect's existence.
    t->SetLink([ref] { return static_cast<bool>(ref); });
    return t;
}

inline void StopTweens(const void* target) {
    engine::tween::Tweens::Kill(target, false);
}

}  // namespace Corvane::UI
