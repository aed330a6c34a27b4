/*
 * Fills in a group's fields through chained calls that write straight to the component, so there
 * is no separate build step. Each setter first tests the group reference: without a group the
 * chain does nothing and BuildComplete returns null. The caller must set everything up before
 * starting the group's Play.
 */
#include "ui_kit/animation/animation_script_group_builder.h"

namespace Corvane::AnimationScript::Base {

AnimationScriptGroupBuilder::AnimationScriptGroupBuilder(engine::GameObject* go) {
    if (!go) return;
    auto* asg = go->AddComponent<AnimationScriptGroup>();
    asg->isNeedDestroy = true;
    _asg = asg;
}

AnimationScriptGroupBuilder& AnimationScriptGroupBuilder::SetPlayType(AsgPlayType type) {
    if (_asg) _asg->playType = type;
    return *this;
}

AnimationScriptGroupBuilder& AnimationScriptGroupBuilder::SetStartDelay(float delay) {
    if (_asg) _asg->delay = delay;
    return *this;
}

AnimationScriptGroupBuilder& AnimationScriptGroupBuilder::SetNextDelay(float delay) {
    if (_asg) _asg->nextDelay = delay;
    return *this;
}

// Null entries are kept here, unlike in AddAs; the group counts them as done at their turn.
void AnimationScriptGroupBuilder::SetList(const std::vector<AnimationScriptBase*>& asList) {
    if (!_asg) return;
    _asg->asList.clear();
    for (auto* step : asList) _asg->asList.emplace_back(step);
}

AnimationScriptGroupBuilder& AnimationScriptGroupBuilder::Sequence(
    const std::vector<AnimationScriptBase*>& asList) {
    // The list is replaced and the play type overwritten, so steps added or a type set earlier in
    // the chain are lost, while the delays and callbacks stay.
    SetList(asList);
    return SetPlayType(AsgPlayType::Serial);
}

AnimationScriptGroupBuilder& AnimationScriptGroupBuilder::Concurrence(
    const std::vector<AnimationScriptBase*>& asList) {
    SetList(asList);
    return SetPlayType(AsgPlayType::Parallel);
}

AnimationScriptGroupBuilder& AnimationScriptGroupBuilder::AddAs(AnimationScriptBase* asb) {
    if (_asg && asb) _asg->asList.emplace_back(asb);
    return *this;
}

AnimationScriptGroupBuilder& AnimationScriptGroupBuilder::OnStart(std::function<void()> action) {
    if (_asg) _asg->OnStart = std::move(action);
    return *this;
}

AnimationScriptGroupBuilder& AnimationScriptGroupBuilder::OnEnd(std::function<void()> action) {
    if (_asg) _asg->OnEnd = std::move(action);
    return *this;
}

}  // namespace Corvane::AnimationScript::Base
