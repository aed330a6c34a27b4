/*
 * Builds steps from code: each factory adds a step to a game object, fills in its fields and
 * returns it without playing it. The object is either given or the one that carries the given
 * component. Without an object the result is null, so callers must test it before use.
 */
#include "ui_kit/animation/animation_script_creator.h"

namespace Corvane::AnimationScript::Base {

namespace {
// The step destroys itself when it completes, so a returned pointer must not be used after that.
template <class T>
T* Add(engine::GameObject* go) {
    if (!go) return nullptr;
    auto* step = go->AddComponent<T>();
    step->isNeedDestroy = true;
    return step;
}
// Passes a null component on as a null object, which Add then turns into a null step.
engine::GameObject* ObjectOf(const engine::Component* c) {
    return c ? c->GetGameObject() : nullptr;
}
}  // namespace

AnimationScriptBase* AnimationScriptCreator::ConvertGameObject(engine::GameObject* go) {
    return Add<AnimationScriptBase>(go);
}

SampleScript::AnimationScriptDoAction* AnimationScriptCreator::ConvertAction(engine::GameObject* go,
                                                                             std::function<void()> action) {
    auto* step = Add<SampleScript::AnimationScriptDoAction>(go);
    if (step) step->DoPlay = std::move(action);
    return step;
}

Component::AnimationScriptAnimator* AnimationScriptCreator::ConvertAnimator(engine::anim::Animator* animator,
                                                                            const std::string& triggerName,
                                                                            float delay) {
    auto* step = Add<Component::AnimationScriptAnimator>(ObjectOf(animator));
    if (!step) return nullptr;
    step->animator = animator;
    step->animatorTriggerName = triggerName;
    // The sign of delay picks the mode. 1.5 completes by timer after 1.5 seconds, and 0 counts as
    // a timer too; -1 sets isCycle and leaves completeTime alone. The step's own start delay is
    // not touched.
    step->completeByTimer = delay >= 0;
    step->completeTime = delay >= 0 ? delay : step->completeTime;
    step->isCycle = delay < 0;
    return step;
}

Component::AnimationScriptDoTween* AnimationScriptCreator::ConvertDoTween(
    Component::DoTweenAnimation* tweenComponent) {
    auto* step = Add<Component::AnimationScriptDoTween>(ObjectOf(tweenComponent));
    if (step) step->doAni = tweenComponent;
    return step;
}

Component::AnimationScriptMoveDOTweenAni* AnimationScriptCreator::ConvertDoTween(
    Component::DoTweenAnimation* tweenComponent, engine::Vector3 endPos) {
    auto* step = Add<Component::AnimationScriptMoveDOTweenAni>(ObjectOf(tweenComponent));
    if (!step) return nullptr;
    step->doAni = tweenComponent;
    step->startPos = {};
    // The move starts from the tween's own object, with a zero startPos. The pointer cannot be
    // null here, or no step would have been made.
    step->startGo = tweenComponent->GetGameObject();
    step->endPos = endPos;
    return step;
}

Component::AnimationScriptMoveDOTweenAni* AnimationScriptCreator::ConvertDoTween(
    Component::DoTweenAnimation* tweenComponent, engine::Vector3 startPos, engine::Vector3 endPos) {
    auto* step = Add<Component::AnimationScriptMoveDOTweenAni>(ObjectOf(tweenComponent));
    if (!step) return nullptr;
    step->doAni = tweenComponent;
    // Here the start is a given position, and startGo is left as it was.
    step->startPos = startPos;
    step->endPos = endPos;
    return step;
}

Component::AnimationScriptParticle* AnimationScriptCreator::ConvertParticle(
    engine::fx::ParticleSystem* particleSystem) {
    auto* step = Add<Component::AnimationScriptParticle>(ObjectOf(particleSystem));
    if (step) step->particle = particleSystem;
    return step;
}

ProgressBar::AnimationScriptSpriteProgress* AnimationScriptCreator::CreateSpriteProgress(
    engine::ui::Text* tmp, engine::ui::Image* sprite) {
    // The step sits on the sprite's object, so only a missing sprite gives null; the text is not
    // tested.
    auto* step = Add<ProgressBar::AnimationScriptSpriteProgress>(ObjectOf(sprite));
    if (!step) return nullptr;
    step->spriteRenderer = sprite;
    step->progressText = tmp;
    return step;
}

Component::AnimationScriptWait* AnimationScriptCreator::CreateWaite(engine::GameObject* go, float time) {
    auto* step = Add<Component::AnimationScriptWait>(go);
    // The time goes to timeOut, not to the start delay, which a caller can still set separately.
    if (step) step->timeOut = time;
    return step;
}

}  // namespace Corvane::AnimationScript::Base
