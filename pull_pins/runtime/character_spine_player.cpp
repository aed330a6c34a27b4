/*
 * Plays the character's animations on track 0 and switches the particles to match. Start begins
 * the idle loop and listens for completed animations; a failed or succeeded game plays its
 * animation once, and the completion of that one starts the matching loop.
 */
#include "pull_pins/runtime/character_spine_player.h"

#include "engine/waits.h"
#include "pull_pins/runtime/pull_pins_audio.h"

namespace ArtPullPins::Raw {

void CharacterSpinePlayer::Start() {
    PlayAnimation(idleReferenceAsset, true);
    auto* skeleton = skeletonAnimation.Get();
    auto* state = skeleton ? skeleton->AnimationState() : nullptr;
    if (subscribed_) subscribed_->Complete.Remove(finishedToken_);
    subscribed_ = state;
    // The handler holds a Ref and tests it, so a completion that comes after this component is
    // gone does nothing.
    if (state)
        finishedToken_ =
            state->Complete.Add([self = engine::Ref<CharacterSpinePlayer>(this)](engine::fx::TrackEntry& e) {
                if (self) self->AnimationFinished(e);
            });
}

void CharacterSpinePlayer::OnDestroy() {
    // The state goes with its skeleton; remove only from one still there.
    if (subscribed_ && skeletonAnimation && skeletonAnimation->AnimationState() == subscribed_)
        subscribed_->Complete.Remove(finishedToken_);
    subscribed_ = nullptr;
}

// The particles follow the name alone, even when there is no skeleton to animate. A name that is
// neither idle nor succeed, such as a fail or loop animation, leaves them as they are.
void CharacterSpinePlayer::PlayAnimation(const std::string& animation, bool loop) {
    auto* skeleton = skeletonAnimation.Get();
    auto* state = skeleton ? skeleton->AnimationState() : nullptr;
    if (state && !animation.empty()) {
        auto entry = state->SetAnimation(0, animation, loop);
        entry->SetTrackTime(0);
        entry->SetTimeScale(1);
    }
    if (animation == idleReferenceAsset) {
        if (successParticle) successParticle->SetActive(false);
        if (idleParticle) idleParticle->SetActive(true);
    } else if (animation == succeedReferenceAsset) {
        StartRoutine(ShowSuccessParticle(this));
    }
}

engine::Routine CharacterSpinePlayer::ShowSuccessParticle(engine::Ref<CharacterSpinePlayer> self) {
    // The idle particle stays on for these 0.2 seconds, until the success particle takes over.
    co_yield engine::WaitSeconds(kSuccessParticleDelay);
    if (self->successParticle) self->successParticle->SetActive(true);
    if (self->idleParticle) self->idleParticle->SetActive(false);
}

// A looping animation also reports completion, once per pass. The loop names must differ from the
// two names tested here, or each pass would start the loop again from time 0.
void CharacterSpinePlayer::AnimationFinished(engine::fx::TrackEntry& entry) {
    if (entry.AnimationName() == failReferenceAsset)
        PlayAnimation(failLoopReferenceAsset, true);
    else if (entry.AnimationName() == succeedReferenceAsset)
        PlayAnimation(succeedLoopReferenceAsset, true);
}

void CharacterSpinePlayer::OnGameStateChanged(GameState state) {
    if (state == GameState::Failed) {
        if (artSoundView) PullPinsAudio::PlayAudio(artSoundView.Get(), PullPinsAudio::MiniGameFailGirlCryKey);
        PlayAnimation(failReferenceAsset, false);
    } else if (state == GameState::Succeed) {
        if (artSoundView)
            PullPinsAudio::PlayAudio(artSoundView.Get(), PullPinsAudio::MiniGamePassGirlLaughKey);
        PlayAnimation(succeedReferenceAsset, false);
    }
}

}  // namespace ArtPullPins::Raw
