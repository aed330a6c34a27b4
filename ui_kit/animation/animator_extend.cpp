/*
 * Plays an animator state and suspends the calling routine until that state has ended. The public
 * overloads turn a name into a hash and choose the layers; all of them end in PlayAndWait, which
 * plays, lets a frame pass and yields an AnimatorWaitForComplete. That wait keeps no progress of
 * its own: each test reads the layer's current state again.
 */
#include "ui_kit/animation/animator_extend.h"

#include <utility>

#include "engine/ui/anim/string_hash.h"

namespace ArtView::Animation {

AnimatorWaitForComplete::AnimatorWaitForComplete(engine::anim::Animator* animator, std::string animationName,
                                                 std::int32_t hash, int layerIndex)
    : animationName(std::move(animationName)),
      animator(animator),
      layerIndex(layerIndex),
      stateNameHash(hash) {}

engine::anim::AnimatorStateInfo AnimatorWaitForComplete::StateInfo() const {
    auto* a = animator.Get();
    return a ? a->GetCurrentAnimatorStateInfo(layerIndex) : engine::anim::AnimatorStateInfo{};
}

// A name, when given, decides alone, with no fallback to the hash. Otherwise the stored
// `stateNameHash` is compared, not the argument.
bool AnimatorWaitForComplete::IsNameOrHash(const engine::anim::AnimatorStateInfo& stateInfo,
                                           const std::string& name, std::int32_t /*hash*/) const {
    if (!name.empty()) return stateInfo.IsName(name);
    if (stateNameHash == -1) return false;
    // The engine's state info has one hash for the name.
    return stateNameHash == stateInfo.fullPathHash || stateNameHash == stateInfo.shortNameHash;
}

bool AnimatorWaitForComplete::CorrectAnimationIsPlaying() const {
    return IsNameOrHash(StateInfo(), animationName, stateNameHash);
}

bool AnimatorWaitForComplete::AnimationIsDone() const {
    // The share of the state played so far: 0.4 waits on, 1 or more ends the wait.
    return StateInfo().normalizedTime >= 1;
}

bool AnimatorWaitForComplete::keepWaiting() {
    // Another state (or none) is current: whatever the animator does next is not awaited.
    if (!CorrectAnimationIsPlaying()) return false;
    return !AnimationIsDone();
}

engine::Routine AnimatorExtend::PlayWaitForComplete(engine::anim::Animator* animator, std::string stateName) {
    return PlayWaitForComplete(animator, engine::anim::StringToHash(stateName));
}

engine::Routine AnimatorExtend::PlayWaitForComplete(engine::anim::Animator* animator, std::string stateName,
                                                    int layer, float startTime) {
    return PlayWaitForComplete(animator, engine::anim::StringToHash(stateName), layer, startTime);
}

engine::Routine AnimatorExtend::PlayWaitForComplete(engine::anim::Animator* animator,
                                                    std::int32_t stateNameHash) {
    // Played with layer -1 but watched on layer 0: if the state runs on another layer, the first
    // test finds a different one here and the wait ends at once.
    return PlayAndWait(animator, stateNameHash, -1, 0, 0);
}

engine::Routine AnimatorExtend::PlayWaitForComplete(engine::anim::Animator* animator,
                                                    std::int32_t stateNameHash, int layer, float startTime) {
    return PlayAndWait(animator, stateNameHash, layer, layer, startTime);
}

// The parameters are taken by value because the coroutine keeps its copies across suspensions,
// where references could dangle.
engine::Routine AnimatorExtend::PlayAndWait(engine::Ref<engine::anim::Animator> animator,
                                            std::int32_t stateNameHash, int playLayer, int waitLayer,
                                            float startTime) {
    if (!animator) co_return;
    animator->Play(stateNameHash, playLayer, startTime);
    co_yield engine::NextFrame;
    // The animator may have been destroyed during the frame that was waited.
    if (!animator) co_return;
    AnimatorWaitForComplete wait(animator.Get(), "", stateNameHash, waitLayer);
    co_yield std::move(wait);
}

}  // namespace ArtView::Animation
