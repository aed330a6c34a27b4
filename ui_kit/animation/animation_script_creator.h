#pragma once
// Ready-made steps for code: each call adds a new step component that removes itself when it
// completes (its object stays).
#include <functional>
#include <string>

#include "engine/game_object.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/fx/particles.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui_kit/animation/animation_script_progress.h"
#include "ui_kit/animation/animation_script_samples.h"
#include "ui_kit/animation/animation_script_steps.h"

namespace Corvane::AnimationScript::Base {

class AnimationScriptCreator {
public:
    AnimationScriptCreator() = delete;

    // Completes at once when played.
    static AnimationScriptBase* ConvertGameObject(engine::GameObject* go);
    static SampleScript::AnimationScriptDoAction* ConvertAction(engine::GameObject* go,
                                                                std::function<void()> action);
    // `delay` 0 or more: completes that long after the trigger; below 0: loops until skipped.
    static Component::AnimationScriptAnimator* ConvertAnimator(engine::anim::Animator* animator,
                                                               const std::string& triggerName, float delay);
    static Component::AnimationScriptDoTween* ConvertDoTween(Component::DoTweenAnimation* tweenComponent);
    // From where the object is when played.
    static Component::AnimationScriptMoveDOTweenAni* ConvertDoTween(
        Component::DoTweenAnimation* tweenComponent, engine::Vector3 endPos);
    static Component::AnimationScriptMoveDOTweenAni* ConvertDoTween(
        Component::DoTweenAnimation* tweenComponent, engine::Vector3 startPos, engine::Vector3 endPos);
    static Component::AnimationScriptParticle* ConvertParticle(engine::fx::ParticleSystem* particleSystem);
    static ProgressBar::AnimationScriptSpriteProgress* CreateSpriteProgress(engine::ui::Text* tmp,
                                                                            engine::ui::Image* sprite);
    static Component::AnimationScriptWait* CreateWaite(engine::GameObject* go, float time);
};

}  // namespace Corvane::AnimationScript::Base
