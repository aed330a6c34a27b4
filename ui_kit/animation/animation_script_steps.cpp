/*
 * Wraps animators, tweens, particles, skeletons and plain waits as steps that report their end
 * through OnCompleted. A PlayAni that finds its target missing or its object being destroyed
 * completes at once, so a group holding the step can go on. Otherwise it starts the effect and
 * leaves completion to a callback or a timer; some steps without a timer run until completed from
 * outside. Callbacks hold a Ref to the step and test it, because the effect may outlive the step.
 */
#include "ui_kit/animation/animation_script_steps.h"

#include "core/platform/coroutine_util.h"
#include "engine/ui/anim/string_hash.h"
#include "engine/ui/tween/tweener.h"
#include "ui_kit/animation/transform_space.h"

namespace Corvane::AnimationScript::Component {

using QxFramework::CoroutineUtil;

namespace {
bool Alive(const AnimationScriptBase* step) {
    return step && !step->DestroyPending() && step->GetGameObject() &&
           !step->GetGameObject()->DestroyPending();
}
}  // namespace

void AnimationScriptAnimator::PlayAni() {
    auto* target = animator.Get();
    if (!Alive(this) || !target) {
        OnCompleted();
        return;
    }
    target->SetEnabled(true);
    // The handler is in place before the trigger, so events from the triggered clip find it.
    ListenToEvents();
    target->SetTrigger(engine::anim::StringToHash(animatorTriggerName));
    // Without the timer, or with a negative completeTime, nothing here ends the step; Stop or
    // another outside completion must.
    if (completeByTimer && completeTime >= 0) CoroutineUtil::StartCoroutine(CompleteWithDelay(completeTime));
}

void AnimationScriptAnimator::Stop() {
    if (auto* target = animator.Get()) target->SetEnabled(false);
    OnCompleted();
}

void AnimationScriptAnimator::OnEvent(const std::string& eventName) {
    if (OnAnimationEvent) OnAnimationEvent(eventName);
}

// Clip events calling "OnEvent" reach this step.
void AnimationScriptAnimator::ListenToEvents() {
    auto* target = animator.Get();
    if (!target) return;
    engine::Ref<AnimationScriptAnimator> self = this;
    // The name must match the function name that AddAnimationClipEvent puts in its events, or they
    // would not arrive here.
    target->SetEventHandler("OnEvent", [self](const std::string& text) {
        if (self) self->OnEvent(text);
    });
}

void AnimationScriptAnimator::AddAnimationClipEvent(const std::string& animationName,
                                                    const std::string& eventName, float eventTime) {
    auto* target = animator.Get();
    const auto* controller = target ? target->Controller().get() : nullptr;
    if (!controller) return;
    for (const auto& layer : controller->layers) {
        for (const auto& state : layer.states) {
            // Takes the first state, layer by layer, whose clip has this name, then returns, so
            // the event is added once even if several states share the clip.
            if (!state.clip || state.clip->name != animationName) continue;
            engine::anim::AnimationEvent event{eventTime, "OnEvent", eventName};
            target->AddClipEvent(state.clip->name, event);
            // Recorded for ClearAllAddEvent. The event is moved from, so this must follow
            // AddClipEvent.
            _animationClipEventDic.emplace_back(std::move(event), state.clip->name);
            ListenToEvents();
            return;
        }
    }
}

void AnimationScriptAnimator::ClearAllAddEvent() {
    if (auto* target = animator.Get())
        for (const auto& [event, clip] : _animationClipEventDic)
            target->RemoveClipEvents(clip, event.functionName, event.stringParameter);
    _animationClipEventDic.clear();
}

bool AnimationScriptDoTween::PlayTween() {
    auto* tween = doAni.Get();
    if (!tween) return false;
    engine::Ref<AnimationScriptDoTween> self = this;
    // Callback first, then rebuild and play, so the new tween already has its way to complete this
    // step.
    tween->hasOnComplete = true;
    tween->onComplete = {[self] {
        if (self) self->OnCompleted();
    }};
    tween->RecreateTween();
    tween->DOPlay();
    return true;
}

void AnimationScriptDoTween::PlayAni() {
    // The order matters: a step that is being destroyed completes without its tween being started.
    if (!Alive(this) || !PlayTween()) OnCompleted();
}

void AnimationScriptMoveDeltaDoTween::PlayAni() {
    if (auto* tween = doAni.Get(); tween && Alive(this)) {
        auto p = GetTransform()->localPosition;
        // Worked out anew at each play: from x = 10 with dirPos 5 the end is 15, and a replay
        // starting at 15 aims for 20.
        tween->endValueV3 = p + dirPos;
    }
    AnimationScriptDoTween::PlayAni();
}

void AnimationScriptMove::PlayMoveAni() {
    if (!Alive(this)) {
        OnCompleted();
        return;
    }
    SetWorldPosition(GetTransform(), startPos);
    engine::Ref<engine::Transform> target = GetTransform();
    engine::Ref<AnimationScriptMove> self = this;
    auto tween = engine::tween::To([target] { return WorldPosition(target.Get()); },
                                   [target](const engine::Vector3& v) { SetWorldPosition(target.Get(), v); },
                                   endPos, 1.0f);
    // The link test turns false once the transform is gone, tying the tween to the object it
    // moves.
    tween->SetLink([target] { return static_cast<bool>(target); });
    tween->OnComplete([self] {
        if (self) self->OnCompleted();
    });
}

void AnimationScriptMoveDOTweenAni::PlayMoveAni() {
    auto* tween = doAni.Get();
    if (!Alive(this) || !tween) {
        OnCompleted();
        return;
    }
    // The marker objects win over the stored positions and are read at play time, so the move
    // follows wherever they are by then.
    if (auto* go = startGo.Get()) startPos = WorldPosition(go->GetTransform());
    if (auto* go = endGo.Get()) endPos = WorldPosition(go->GetTransform());
    if (isLocalMove) {
        // World positions become offsets from the parent: with the parent at x = 100, a move from
        // 130 to 180 is set as 30 to 80.
        const auto p = ParentWorldPosition(tween->GetTransform());
        GetTransform()->localPosition = startPos - p;
        tween->endValueV3 = endPos - p;
    } else {
        SetWorldPosition(GetTransform(), startPos);
        tween->endValueV3 = endPos;
    }
    engine::Ref<AnimationScriptMoveDOTweenAni> self = this;
    tween->hasOnComplete = true;
    tween->onComplete = {[self] {
        if (self) self->OnCompleted();
    }};
    tween->RecreateTween();
    tween->DOPlay();
}

void AnimationScriptParticle::PlayAni() {
    auto* system = particle.Get();
    if (!Alive(this) || !system || !GetGameObject()->ActiveInHierarchy() ||
        !system->GetGameObject()->ActiveInHierarchy()) {
        OnCompleted();
        return;
    }
    system->Play();
    // A looping system gets no timer and runs until skipped or otherwise completed; CanSkip is
    // true for that case alone.
    if (!system->Main().loop) StartRoutine(CompleteWithDelay(system->Main().duration));
}

bool AnimationScriptParticle::CanSkip() {
    auto* system = particle.Get();
    return system && system->Main().loop;
}

void AnimationScriptParticle::Skip() {
    if (auto* system = particle.Get()) system->Stop();
    OnCompleted();
}

void AnimationScriptSkeleton::PlayAni() {
    auto* skeleton = skeletonAnimation.Get();
    auto* state = skeleton ? skeleton->AnimationState() : nullptr;
    if (!Alive(this) || !state || !GetGameObject()->ActiveInHierarchy() ||
        !skeleton->GetGameObject()->ActiveInHierarchy()) {
        OnCompleted();
        return;
    }
    // Drops the handler of an earlier play, so a replay does not leave two of them completing the
    // step.
    Unsubscribe();
    engine::Ref<AnimationScriptSkeleton> self = this;
    subscribedState_ = state;
    subscription_ = state->Complete.Add([self](engine::fx::TrackEntry& entry) {
        // Other animations on the same state also raise Complete, so the name is checked.
        if (self && entry.AnimationName() == self->animationName) self->OnCompleted();
    });
    skeleton->SetAnimationName(animationName);
}

void AnimationScriptSkeleton::Unsubscribe() {
    // The state lives as long as its skeleton's data; a new data set replaces it.
    if (auto* skeleton = skeletonAnimation.Get();
        skeleton && skeleton->AnimationState() == subscribedState_ && subscribedState_)
        subscribedState_->Complete.Remove(subscription_);
    subscribedState_ = nullptr;
}

void AnimationScriptSkeleton::OnCompleted() {
    // Done before the base completion, so a looping animation's later rounds no longer reach this
    // step.
    Unsubscribe();
    AnimationScriptBase::OnCompleted();
}

void AnimationScriptWait::PlayAni() {
    _isBreak = false;
    // A timeOut of 0 still goes through the timer routine; a negative one waits until something
    // else completes the step.
    if (timeOut >= 0) StartRoutine(CompleteWithDelay(timeOut));
}

void AnimationScriptWait::OnCompleted() {
    // Whichever comes first, the timer or an outside completion, takes effect; the later call does
    // nothing.
    if (IsCompleted) return;
    _isBreak = true;
    AnimationScriptBase::OnCompleted();
}

}  // namespace Corvane::AnimationScript::Component
