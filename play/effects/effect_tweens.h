#pragma once
// The tween steps the effect views share: a completion bound once to a tween component, and a
// play that rebuilds the tween with its new end and duration.
#include <cmath>
#include <string_view>

#include "engine/ref.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/screen.h"
#include "ui_kit/animation/do_tween_animation.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::GamePlayer::View::CorePlay::Effects {

using Infrastructure::Animation::DoTween::DoTweenAnimation;

// Calls owner->method() at each completion while the owner lives.
template <class Owner>
void BindComplete(const engine::Ref<DoTweenAnimation>& tween, Owner* owner, void (Owner::*method)()) {
    auto* t = tween.Get();
    if (!t) return;
    t->hasOnComplete = true;
    engine::Ref<Owner> self = owner;
    t->onComplete.push_back([self, method] {
        if (auto* o = self.Get()) (o->*method)();
    });
}

inline void PlayRebuilt(const engine::Ref<DoTweenAnimation>& tween) {
    Infrastructure::Animation::DoTween::DoTweenAnimationExtension::Play(tween.Get(), true);
}

inline void Kill(const engine::Ref<DoTweenAnimation>& tween) {
    Infrastructure::Animation::DoTween::DoTweenAnimationExtension::Stop(tween.Get(), true);
}

// The animators' triggers and flags are the asset's: an animator without a controller that has
// the parameter is left alone, as is a view without an animator.
inline const engine::anim::AnimatorController* ControllerOf(
    const engine::Ref<engine::anim::Animator>& animator) {
    auto* a = animator.Get();
    return a ? a->Controller().get() : nullptr;
}

inline void SetTrigger(const engine::Ref<engine::anim::Animator>& animator, std::string_view name) {
    auto* c = ControllerOf(animator);
    if (c && c->HasTrigger(engine::anim::StringToHash(name))) animator->SetTrigger(name);
}

inline void ResetTrigger(const engine::Ref<engine::anim::Animator>& animator, std::string_view name) {
    if (ControllerOf(animator)) animator->ResetTrigger(name);
}

inline void SetFlag(const engine::Ref<engine::anim::Animator>& animator, std::string_view name, bool value) {
    auto* c = ControllerOf(animator);
    if (c && c->HasFlag(engine::anim::StringToHash(name))) animator->SetBool(name, value);
}

// The distance in the plane (z left out).
inline float PlaneDistance(engine::Vector3 a, engine::Vector3 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// World points are screen pixels; the effects' speeds are in the layout units of the space the
// moving object lies in (its parent's).
inline float LayoutDistance(const engine::Transform* moving, engine::Vector3 worldA, engine::Vector3 worldB) {
    return PlaneDistance(ArtCore::WorldSpace::ToParentSpace(moving, worldA),
                         ArtCore::WorldSpace::ToParentSpace(moving, worldB));
}

// The middle of the screen, in world points.
inline engine::Vector3 ScreenCentre() {
    return {static_cast<float>(engine::ui::Screen::Width()) / 2,
            static_cast<float>(engine::ui::Screen::Height()) / 2, 0};
}

}  // namespace Corvane::GamePlayer::View::CorePlay::Effects
