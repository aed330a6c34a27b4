/*
 * Runs one step from its start callback through its delay to its animation and completion. The
 * routines hold the step by reference and test it again after waits, since it may be gone by then.
 * playNumber_ and playing_ tie a suspended routine to its own play: once the step completes or is
 * played again, the old routine stops without effect.
 */
#include "ui_kit/animation/animation_script_base.h"

#include "engine/game_object.h"
#include "engine/waits.h"
#include "ui_kit/animation/animation_script_group.h"

namespace Corvane::AnimationScript::Base {

engine::Routine WaitGameSeconds(float seconds) {
    if (seconds > 0) co_yield engine::WaitSeconds(seconds);
}

engine::Routine AnimationScriptBase::Play() {
    return PlayRoutine(this);
}

void AnimationScriptBase::BeginPlay() {
    IsCompleted = false;
    playing_ = true;
    ++playNumber_;
}

engine::Routine AnimationScriptBase::PlayRoutine(engine::Ref<AnimationScriptBase> self) {
    if (!self) co_return;
    self->BeginPlay();
    const auto play = self->playNumber_;
    // Calls a local copy, so the callback may replace OnStart or destroy the step while it runs.
    if (auto start = self->OnStart) start();
    if (!self) co_return;
    auto wait1 = WaitGameSeconds(self->delay);
    co_yield std::move(wait1);
    // A play completed meanwhile (disabled, killed, skipped) does not animate any more.
    if (!self || self->playNumber_ != play || !self->playing_) co_return;
    if (auto onPlay = self->OnPlay) onPlay();
    auto* step = self.Get();
    // OnPlay may itself have killed, restarted or destroyed the step.
    if (!step || step->playNumber_ != play || !step->playing_) co_return;
    auto* object = step->GetGameObject();
    if (step->DestroyPending() || !object || object->DestroyPending())
        step->OnCompleted();
    else
        step->PlayAni();
}

void AnimationScriptBase::PlayAni() {
    OnCompleted();
}

void AnimationScriptBase::OnCompleted() {
    // Set before any callback runs, so a completion called again from the group or from OnEnd
    // returns here.
    if (IsCompleted) return;
    IsCompleted = true;
    playing_ = false;
    if (auto* father = _father.Get(); father && !IsKill) {
        const int index = _asgIndex;
        // Released first, so that a group finishing here may take the step again at once.
        SetAsgFather(0, nullptr);
        father->OnChildCompleted(index, this);
    }
    if (auto end = OnEnd) end();
    if (isNeedDestroy) engine::Object::Destroy(this);
}

void AnimationScriptBase::Kill() {
    IsKill = true;
    OnCompleted();
}

engine::Routine AnimationScriptBase::CompleteWithDelay(float dl) {
    return CompleteRoutine(this, dl, playNumber_);
}

engine::Routine AnimationScriptBase::CompleteRoutine(engine::Ref<AnimationScriptBase> self, float dl,
                                                     std::uint64_t play) {
    auto wait2 = WaitGameSeconds(dl);
    co_yield std::move(wait2);
    // A timer of an earlier play leaves a later one alone.
    if (self && self->playNumber_ == play) self->OnCompleted();
}

bool AnimationScriptBase::SetAsgFather(int index, AnimationScriptGroup* asg) {
    // Null always releases the step, whoever holds it.
    if (asg && _father) return false;
    _father = asg;
    _asgIndex = index;
    return true;
}

void AnimationScriptBase::OnDisable() {
    // IsCompleted is also false for a step that was never played, so playing_ decides here.
    if (playing_) OnCompleted();
}

void AnimationScriptBase::OnDestroy() {
    if (playing_) OnCompleted();
}

}  // namespace Corvane::AnimationScript::Base
