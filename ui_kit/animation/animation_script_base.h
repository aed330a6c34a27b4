#pragma once
// The animation-script step: a component that plays one thing after its start delay and
// completes exactly once per play, telling the group that holds it and then its end callback.
//
//   auto* step = AnimationScriptCreator::CreateWaite(go, 0.5f);
//   step->OnEnd = [] { ... };
//   CoroutineUtil::StartCoroutine(step->Play());
//
// Disabling a playing step's object, or destroying the step, completes it. Delays are seconds of
// scaled game time. Main thread only.
#include <cstdint>
#include <functional>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace Corvane::AnimationScript::Base {

class AnimationScriptGroup;

enum class AsgPlayType { Serial = 0, Parallel = 1 };

// A step that can hold until it is told to go on.
class IAnimationScriptWait {
public:
    virtual ~IAnimationScriptWait() = default;
    virtual bool CanWait() = 0;
    virtual void Continue() = 0;
};

// A step that can be cut short.
class IAnimationScriptSkip {
public:
    virtual ~IAnimationScriptSkip() = default;
    virtual bool CanSkip() = 0;
    virtual void Skip() = 0;
};

class AnimationScriptBase : public engine::Behaviour {
public:
    float delay = 0;
    int _asgIndex = 0;
    engine::Ref<AnimationScriptGroup> _father;
    std::function<void()> OnStart;
    std::function<void()> OnEnd;
    std::function<void()> OnPlay;
    bool isNeedDestroy = false;
    bool IsKill = false;
    bool IsCompleted = false;

    // The play as a routine; whoever starts it picks its host.
    virtual engine::Routine Play();
    // The step's own animation; it calls OnCompleted when it has ended. Here: at once.
    virtual void PlayAni();
    virtual void OnCompleted();
    // Completes without telling the group.
    virtual void Kill();

    // Waits `dl` seconds, then completes the play that was running when it was made.
    engine::Routine CompleteWithDelay(float dl);
    // False (and nothing changes) when `asg` is given and another group holds the step.
    bool SetAsgFather(int index, AnimationScriptGroup* asg);

    // Between the start of a play and its completion.
    bool IsPlaying() const { return playing_; }

protected:
    void OnDisable() override;
    void OnDestroy() override;
    // Marks a new play; called by every Play routine before its start callback.
    void BeginPlay();
    // The base completion, for steps that complete past their own override.
    void CompleteAsBase() { AnimationScriptBase::OnCompleted(); }
    std::uint64_t PlayNumber() const { return playNumber_; }

private:
    static engine::Routine PlayRoutine(engine::Ref<AnimationScriptBase> self);
    static engine::Routine CompleteRoutine(engine::Ref<AnimationScriptBase> self, float dl,
                                           std::uint64_t play);

    bool playing_ = false;
    std::uint64_t playNumber_ = 0;
};

// Waits `seconds` of game time; nothing for a zero or negative wait.
engine::Routine WaitGameSeconds(float seconds);

}  // namespace Corvane::AnimationScript::Base
