#pragma once
// Small behaviours view assets carry: a named group of animators started together, a delayed
// show, an animator that mirrors a skeletal animation, and a node marker for the tools.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/fx/skeleton.h"
#include "ui_binding/logic/ui_behaviour.h"

namespace Infrastructure::Component {

struct AnimatorData {
    engine::Ref<engine::anim::Animator> Animator;
    std::string AnimationName;
};

class AnimatorGroupPlayer : public Logic::Ui::UiBehaviour {
public:
    std::string groupName = "Default";
    std::vector<AnimatorData> AnimatorDatas;

    void Play();
    // The first group on the object (or on it and below) named exactly so; null when none.
    static AnimatorGroupPlayer* FindGroupPlayer(engine::GameObject* object, const std::string& groupName);
    static AnimatorGroupPlayer* FindGroupPlayerInChildren(engine::GameObject* object,
                                                          const std::string& groupName);
};

// Keeps its object hidden for delayTime seconds after it is enabled.
class Delay : public engine::Behaviour {
public:
    float delayTime = 1;
    bool delayCompeleted = false;
    bool startDisable = false;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void HideAndWait();
    void Complete();
    static engine::Routine Wait(engine::Ref<Delay> self, float seconds);

    engine::RoutineHandle pending_;
    bool hiding_ = false;  // our own hide, not a disable from outside
};

// Plays the animator state named like the skeletal animation's current animation, on change.
class SpineAnimationFollower : public engine::Behaviour {
public:
    engine::Ref<engine::fx::SkeletonAnimation> SkeletonAnimation;
    std::string AnimationName;
    engine::Ref<engine::anim::Animator> SpineMatchAnimator;
    bool FollowSpineAnim = false;
    std::string runningSkeletonAnimationName;

    void SetSkeletonAnimation(engine::fx::SkeletonAnimation* animation);
    void Initialize();

protected:
    void Awake() override;
    void Update() override;
    virtual void OnSkeletonAnimationChange() {}
    virtual void OnSpineAnimationStart() {}
    virtual void OnSpineAnimationEnd() {}
    virtual void OnSpineAnimationEvent(const std::string& /*eventName*/) {}
};

// Marks an object of a view asset for the tools; nothing at run time.
class ArtPrefabNodeInfo : public engine::Behaviour {};

}  // namespace Infrastructure::Component
