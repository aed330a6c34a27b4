#pragma once
// The general steps: an animator trigger, a tween component, moves, a particle system, a
// skeletal animation and a plain wait. Steps whose target or own object is missing (or, for
// particles and skeletons, inactive) complete at once, so that a group never waits on them.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/fx/particles.h"
#include "engine/ui/fx/skeleton.h"
#include "ui_kit/animation/animation_script_base.h"
#include "ui_kit/animation/do_tween_animation.h"

namespace Corvane::AnimationScript::Component {

using Base::AnimationScriptBase;
using Infrastructure::Animation::DoTween::DoTweenAnimation;

// Fires a trigger; completes by timer after `completeTime`, or, when it loops (`isCycle`),
// holds until it is continued or skipped, which switch the animator off.
class AnimationScriptAnimator : public AnimationScriptBase,
                                public Base::IAnimationScriptWait,
                                public Base::IAnimationScriptSkip {
public:
    engine::Ref<engine::anim::Animator> animator;
    bool completeByTimer = false;
    float completeTime = 0;
    bool isCycle = false;
    std::string animatorTriggerName = "PlayFromAs";
    std::function<void(const std::string&)> OnAnimationEvent;

    void PlayAni() override;
    bool CanWait() override { return isCycle; }
    void Continue() override { Stop(); }
    bool CanSkip() override { return isCycle; }
    void Skip() override { Stop(); }
    // Clip events that call "OnEvent" reach OnAnimationEvent.
    void OnEvent(const std::string& eventName);
    // Adds, on this step's animator only, an event at `eventTime` seconds of the first clip of
    // its controller named `animationName` that calls OnEvent with `eventName`; nothing when the
    // controller has no such clip.
    void AddAnimationClipEvent(const std::string& animationName, const std::string& eventName,
                               float eventTime);
    // Removes every event added here.
    void ClearAllAddEvent();

    // The added events, each with its clip's name.
    std::vector<std::pair<engine::anim::AnimationEvent, std::string>> _animationClipEventDic;

private:
    void Stop();
    void ListenToEvents();
};

// Plays its tween component; the tween's completion completes the step (the completion
// listeners the component came with are dropped).
class AnimationScriptDoTween : public AnimationScriptBase {
public:
    engine::Ref<DoTweenAnimation> doAni;

    void PlayAni() override;

protected:
    // Hooks the completion and plays a fresh tween; false when there is no component.
    bool PlayTween();
};

// Moves by `dirPos` from where the object is.
class AnimationScriptMoveDeltaDoTween : public AnimationScriptDoTween {
public:
    engine::Vector3 dirPos{};

    void PlayAni() override;
};

// Moves from `startPos` to `endPos` (world positions) in one second, completing at the end.
class AnimationScriptMove : public AnimationScriptBase {
public:
    engine::Vector3 startPos{}, endPos{};
    engine::Ref<engine::GameObject> startGo, endGo;

    void PlayAni() override { PlayMoveAni(); }
    virtual void PlayMoveAni();
};

// Moves with its tween component's kind, duration and ease; the start and end objects, when
// given, supply the positions at play time.
class AnimationScriptMoveDOTweenAni : public AnimationScriptMove {
public:
    engine::Ref<DoTweenAnimation> doAni;
    bool isLocalMove = false;

    void PlayMoveAni() override;
};

// Plays a particle system: a one-shot one completes after its main duration, a looping one
// holds until skipped.
class AnimationScriptParticle : public AnimationScriptBase, public Base::IAnimationScriptSkip {
public:
    engine::Ref<engine::fx::ParticleSystem> particle;

    void PlayAni() override;
    bool CanSkip() override;
    void Skip() override;
};

// Plays a skeletal animation and completes at its first completion.
class AnimationScriptSkeleton : public AnimationScriptBase {
public:
    engine::Ref<engine::fx::SkeletonAnimation> skeletonAnimation;
    std::string animationName;

    void PlayAni() override;
    void OnCompleted() override;

private:
    void Unsubscribe();
    engine::fx::AnimationState* subscribedState_ = nullptr;
    engine::Signal<engine::fx::TrackEntry&>::Token subscription_ = 0;
};

// Completes after `timeOut` seconds; a negative time-out holds until continued or skipped.
class AnimationScriptWait : public AnimationScriptBase,
                            public Base::IAnimationScriptWait,
                            public Base::IAnimationScriptSkip {
public:
    float timeOut = 60;
    bool _isBreak = false;

    void PlayAni() override;
    void OnCompleted() override;
    bool CanWait() override { return true; }
    void Continue() override { OnCompleted(); }
    bool CanSkip() override { return true; }
    void Skip() override { OnCompleted(); }
};

}  // namespace Corvane::AnimationScript::Component
