#include "ui_kit/animation/do_tween_animation.h"

#include "engine/ref.h"
#include "engine/ui/tween/ease.h"
#include "engine/ui/tween/tweener.h"
#include "ui_kit/animation/transform_space.h"

namespace Infrastructure::Animation::DoTween {

using Corvane::AnimationScript::SetWorldPosition;
using Corvane::AnimationScript::WorldPosition;

void DoTweenAnimation::CreateTween() {
    if (HasTween()) return;
    engine::Ref<engine::Transform> target = GetTransform();
    std::function<engine::Vector3()> get;
    std::function<void(const engine::Vector3&)> set;
    switch (animationType) {
        case DoTweenAnimationType::LocalMove:
            get = [target] { return target ? target->localPosition : engine::Vector3{}; };
            set = [target](const engine::Vector3& v) {
                if (target) target->localPosition = v;
            };
            break;
        case DoTweenAnimationType::Move:
            get = [target] { return WorldPosition(target.Get()); };
            set = [target](const engine::Vector3& v) { SetWorldPosition(target.Get(), v); };
            break;
        case DoTweenAnimationType::Scale:
            get = [target] { return target ? target->localScale : engine::Vector3{1, 1, 1}; };
            set = [target](const engine::Vector3& v) {
                if (target) target->localScale = v;
            };
            break;
    }
    auto tween = engine::tween::To(std::move(get), std::move(set), endValueV3, duration);
    tween->SetDelay(delay).SetLoops(loops, loopType).SetAutoKill(false).SetTarget(this);
    if (useEaseCurve)
        tween->SetEase(easeCurve);
    else
        tween->SetEase(easeType);
    tween->SetLink([target] { return static_cast<bool>(target); });
    engine::Ref<DoTweenAnimation> self = this;
    tween->OnComplete([self] {
        if (!self || !self->hasOnComplete) return;
        auto listeners = self->onComplete;
        for (auto& listener : listeners)
            if (listener) listener();
    });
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
    if (tween_) tween_->Kill(false);
    tween_.reset();
    played_ = false;
}

float DoTweenAnimation::EaseAt(float t) const {
    return useEaseCurve ? easeCurve.Evaluate(t) : engine::tween::EvaluateEase(easeType, t);
}

void DoTweenAnimation::OnDestroy() {
    DOKill();
}

void DoTweenAnimationExtension::Play(DoTweenAnimation* animation, bool needRecreate) {
    if (!animation) return;
    if (needRecreate || !animation->HasTween()) animation->RecreateTween();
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
