#pragma once
// Playing one animator state and going on when it has finished: the wait ends in the first frame
// in which the layer's current state is another one, or in which the awaited state has run
// through once. The routines wait one frame after the play, so that the animator has taken it
// (it does at its next update) before the first test; a wait that finds another state current
// ends at once, whether or not the animator has the awaited one.
//
//   co_yield AnimatorExtend::PlayWaitForComplete(animator, "collect");
#include <cstdint>
#include <string>

#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/anim/animator.h"

namespace ArtView::Animation {

class AnimatorWaitForComplete : public engine::Wait {
public:
    // An empty name matches by hash; hash -1 matches nothing.
    AnimatorWaitForComplete(engine::anim::Animator* animator, std::string animationName, std::int32_t hash,
                            int layerIndex);

    engine::anim::AnimatorStateInfo StateInfo() const;
    bool IsNameOrHash(const engine::anim::AnimatorStateInfo& stateInfo, const std::string& name,
                      std::int32_t hash) const;
    bool CorrectAnimationIsPlaying() const;
    bool AnimationIsDone() const;
    bool keepWaiting();
    bool KeepWaiting() override { return keepWaiting(); }

    std::string animationName;
    engine::Ref<engine::anim::Animator> animator;
    int layerIndex = 0;
    std::int32_t stateNameHash = -1;
};

class AnimatorExtend {
public:
    AnimatorExtend() = delete;
    static engine::Routine PlayWaitForComplete(engine::anim::Animator* animator, std::string stateName);
    static engine::Routine PlayWaitForComplete(engine::anim::Animator* animator, std::string stateName,
                                               int layer, float startTime);
    static engine::Routine PlayWaitForComplete(engine::anim::Animator* animator, std::int32_t stateNameHash);
    static engine::Routine PlayWaitForComplete(engine::anim::Animator* animator, std::int32_t stateNameHash,
                                               int layer, float startTime);

private:
    static engine::Routine PlayAndWait(engine::Ref<engine::anim::Animator> animator,
                                       std::int32_t stateNameHash, int playLayer, int waitLayer,
                                       float startTime);
};

}  // namespace ArtView::Animation
