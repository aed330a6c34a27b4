/*
 * Turns the component's settings into one engine tween and steers it through play, pause, restart
 * and kill. CreateTween picks a getter and setter for the animated property, all carried in a
 * Vector3, and leaves the tween paused; the play calls do nothing until it exists. The played_
 * flag tells the extension's Play whether to start or restart, so creating and killing both clear
 * it.
 */
#include "ui_kit/animation/do_tween_animation.h"

#include "engine/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tween/ease.h"
#include "engine/ui/tween/tweener.h"
#include "ui_kit/animation/transform_space.h"

namespace Infrastructure::Animation::DoTween {

using Corvane::AnimationScript::SetWorldPosition;
using Corvane::AnimationScript::SetWorldRotation;
using Corvane::AnimationScript::WorldPosition;
using Corvane::AnimationScript::WorldRotation;

void DoTweenAnimation::CreateTween() {
    // An inactive tween counts as none, so it is replaced here rather than kept.
    if (HasTween()) return;
    engine::Ref<engine::Transform> target = GetTransform();
    std::function<engine::Vector3()> get;
    std::function<void(const engine::Vector3&)> set;
    switch (animationType) {
        case DoTweenAnimationType::LocalMove:
            // A UI object's place is its rect's, which its anchors and pivot hold, not the field.
            get = [target] {
                if (!target) return engine::Vector3{};
                if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(target.Get())) {
                    const auto p = rect->LocalPosition();
                    return engine::Vector3{p.x, p.y, target->localPosition.z};
                }
                return target->localPosition;
            };
            set = [target](const engine::Vector3& v) {
                if (!target) return;
                if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(target.Get())) {
                    rect->SetLocalPosition({v.x, v.y});
                    // The rect's position has just x and y, so z is kept on the transform; the
                    // getter joins them the same way.
                    target->localPosition.z = v.z;
                    return;
                }
                target->localPosition = v;
            };
            break;
        case DoTweenAnimationType::Move:
            get = [target] { return WorldPosition(target.Get()); };
            set = [target](const engine::Vector3& v) { SetWorldPosition(target.Get(), v); };
            break;
        // Filled in after the switch, since it works on the graphic and not on the transform.
        case DoTweenAnimationType::Fade:
            break;
        // The angle rides in z, the axis it turns about.
        case DoTweenAnimationType::Rotate:
            get = [target] { return engine::Vector3{0, 0, WorldRotation(target.Get())}; };
            set = [target](const engine::Vector3& v) { SetWorldRotation(target.Get(), v.z); };
            break;
        case DoTweenAnimationType::LocalRotate:
            get = [target] { return engine::Vector3{0, 0, target ? target->localRotation : 0.0f}; };
            set = [target](const engine::Vector3& v) {
                if (target) target->localRotation = v.z;
            };
            break;
        case DoTweenAnimationType::Scale:
            get = [target] { return target ? target->localScale : engine::Vector3{1, 1, 1}; };
            set = [target](const engine::Vector3& v) {
                if (target) target->localScale = v;
            };
            break;
    }
    if (animationType == DoTweenAnimationType::Fade) {
        // The alpha rides in x, so one tween kind serves every property.
        engine::Ref<engine::ui::Graphic> graphic = GetComponent<engine::ui::Graphic>();
        // A fade from opaque to endValueFloat = 0 runs from (1, 0, 0) to (0, 0, 0). The setter
        // reads the colour anew each time, so changes made to red, green or blue meanwhile
        // survive.
        get = [graphic] { return engine::Vector3{graphic ? graphic->GetColor().a : 0.0f, 0, 0}; };
        set = [graphic](const engine::Vector3& v) {
            if (!graphic) return;
            auto color = graphic->GetColor();
            color.a = v.x;
            graphic->SetColor(color);
        };
    }
    // Copied when the tween is made; a later change to the end value needs RecreateTween to take
    // effect.
    const engine::Vector3 end =
        animationType == DoTweenAnimationType::Fade ? engine::Vector3{endValueFloat, 0, 0} : endValueV3;
    auto tween = engine::tween::To(std::move(get), std::move(set), end, duration);
    // With auto-kill off, a completed tween stays available for DORestart.
    tween->SetDelay(delay).SetLoops(loops, loopType).SetAutoKill(false).SetTarget(this);
    if (useEaseCurve)
        tween->SetEase(easeCurve);
    else
        tween->SetEase(easeType);
    // Ties the tween to the target through a test that turns false once the reference no longer
    // holds.
    tween->SetLink([target] { return static_cast<bool>(target); });
    // A Ref instead of a bare this, so the completion callback can tell that the component is
    // gone.
    engine::Ref<DoTweenAnimation> self = this;
    tween->OnComplete([self] {
        if (!self || !self->hasOnComplete) return;
        // Iterates over a copy, because a listener may add or remove listeners or even destroy
        // this component. The flag and the list are read at completion, so both can be changed
        // after the tween is made.
        auto listeners = self->onComplete;
        for (auto& listener : listeners)
            if (listener) listener();
    });
    // Paused before it is stored, so nothing moves until DOPlay or DORestart.
    tween->Pause();
    tween_ = std::move(tween);
    played_ = false;
}

void DoTweenAnimation::RecreateTween() {
    DOKill();
    CreateTween();
}

void DoTweenAnimation::DOPlay() {
    if (!HasTween()) return;
    tween_->Play();
    played_ = true;
}

void DoTweenAnimation::DORestart() {
    if (!HasTween()) return;
    tween_->Restart(true);
    played_ = true;
}

void DoTweenAnimation::DOPause() {
    if (HasTween()) tween_->Pause();
}

void DoTweenAnimation::DOKill() {
    // Tests the pointer and not HasTween, so an inactive tween is released as well.
    if (tween_) tween_->Kill(false);
    tween_.reset();
    played_ = false;
}

// Works from the settings alone, so it needs no tween.
float DoTweenAnimation::EaseAt(float t) const {
    return useEaseCurve ? easeCurve.Evaluate(t) : engine::tween::EvaluateEase(easeType, t);
}

void DoTweenAnimation::OnDestroy() {
    DOKill();
}

void DoTweenAnimationExtension::Play(DoTweenAnimation* animation, bool needRecreate) {
    if (!animation) return;
    // Must come before the HasPlayed test: recreating clears the flag, so a new tween takes the
    // DOPlay branch.
    if (needRecreate || !animation->HasTween()) animation->RecreateTween();
    // Pausing keeps the flag, so Play after Stop without a kill starts over instead of resuming.
    if (animation->HasPlayed())
        animation->DORestart();
    else
        animation->DOPlay();
}

void DoTweenAnimationExtension::Stop(DoTweenAnimation* animation, bool needKill) {
    if (!animation || !animation->HasTween()) return;
    if (needKill)
        animation->DOKill();
    else
        animation->DOPause();
}

}  // namespace Infrastructure::Animation::DoTween
