/*
 * Runs one-shot steps whose PlayAni does its work and completes through CompleteAsBase, passing by
 * any OnCompleted override. That is why playing the destroying step leaves its object alone, while
 * completing it through OnCompleted destroys it. The copying step instead stays open until its
 * copy's group ends.
 */
#include "ui_kit/animation/animation_script_samples.h"

#include "engine/game_object.h"
#include "ui_kit/animation/animation_script_group.h"

namespace Corvane::AnimationScript::SampleScript {

void AnimationScriptDoAction::PlayAni() {
    if (auto play = DoPlay) play();
    DoSomething();
    CompleteAsBase();
}

void AnimationScriptGameObjectActive::DoSomething() {
    if (auto* go = GetGameObject()) go->SetActive(showActive);
}

void AnimationScriptGameObjectCreate::PlayAni() {
    if (auto play = DoPlay) play();
    auto* copy = go ? go(GetGameObject()) : nullptr;
    auto* group = copy ? copy->GetComponent<Base::AnimationScriptGroup>() : nullptr;
    _createGo = copy;
    if (!group) {
        CompleteAsBase();
        if (copy) engine::Object::Destroy(copy);
        return;
    }
    copy->SetActive(true);
    engine::Ref<AnimationScriptGameObjectCreate> self = this;
    // Replaces any OnEnd the copy's group already had.
    group->OnEnd = [self] {
        if (self) self->OnCompleted();
    };
    StartRoutine(group->Play());
}

void AnimationScriptGameObjectCreate::OnCompleted() {
    // Read before completing, so the copy is destroyed just once however often completion is
    // called.
    const bool wasCompleted = IsCompleted;
    CompleteAsBase();
    if (wasCompleted) return;
    if (auto* copy = _createGo.Get()) engine::Object::Destroy(copy);
    _createGo = nullptr;
}

void AnimationScriptGameObjectDestroy::OnCompleted() {
    const bool wasCompleted = IsCompleted;
    // Fetched before completion, which may remove this step from its object.
    auto* go = GetGameObject();
    CompleteAsBase();
    if (!wasCompleted && go) engine::Object::Destroy(go);
}

}  // namespace Corvane::AnimationScript::SampleScript
