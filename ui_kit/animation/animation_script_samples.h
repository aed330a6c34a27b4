#pragma once
// Steps that do one thing and complete: call an action, show or hide their object, play a copy
// of a template, destroy their object.
#include <functional>

#include "engine/game_object.h"
#include "ui_kit/animation/animation_script_base.h"

namespace Corvane::AnimationScript::SampleScript {

// Calls DoPlay, then DoSomething, then completes through the base completion directly.
class AnimationScriptDoAction : public Base::AnimationScriptBase {
public:
    std::function<void()> DoPlay;

    void PlayAni() override;
    virtual void DoSomething() {}
};

// Sets its own object active or not; hiding completes it through the disable rule.
class AnimationScriptGameObjectActive : public AnimationScriptDoAction {
public:
    bool showActive = true;

    void DoSomething() override;
};

// Makes a copy of its template under its object and plays the copy's group; the group's end
// completes the step, and the completion destroys the copy. A template is a factory that makes
// the copy under a parent (a view asset's instantiation, or code); a copy without a group
// completes the step at once.
class AnimationScriptGameObjectCreate : public AnimationScriptDoAction {
public:
    std::function<engine::GameObject*(engine::GameObject* parent)> go;

    void PlayAni() override;
    void OnCompleted() override;

    engine::GameObject* CreatedObject() const { return _createGo.Get(); }

private:
    engine::Ref<engine::GameObject> _createGo;
};

// An ordinary play leaves the object; completing it otherwise (a kill, a disable, the
// destruction of the step) destroys the step's object.
class AnimationScriptGameObjectDestroy : public AnimationScriptDoAction {
public:
    void OnCompleted() override;
};

}  // namespace Corvane::AnimationScript::SampleScript
