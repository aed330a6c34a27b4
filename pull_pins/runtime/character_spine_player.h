#pragma once
// The level's character: idle until the level ends, then cheers or cries once and keeps the
// matching loop; with a sound view it laughs or cries aloud (unless muted).
#include <string>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/fx/skeleton.h"
#include "pull_pins/runtime/game_types.h"
#include "ui_kit/views/art_sound_view.h"

namespace ArtPullPins::Raw {

class CharacterSpinePlayer : public engine::Behaviour, public IGameStateChangeReceiver {
public:
    engine::Ref<engine::fx::SkeletonAnimation> skeletonAnimation;
    // Animation names.
    std::string idleReferenceAsset, succeedReferenceAsset, succeedLoopReferenceAsset, failReferenceAsset,
        failLoopReferenceAsset;
    engine::Ref<engine::GameObject> idleParticle, successParticle;
    engine::Ref<ArtCore::ArtSoundView> artSoundView;

    static constexpr float kSuccessParticleDelay = 0.2f;

    void OnGameStateChanged(GameState state) override;
    void PlayAnimation(const std::string& animation, bool loop);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void AnimationFinished(engine::fx::TrackEntry& entry);
    static engine::Routine ShowSuccessParticle(engine::Ref<CharacterSpinePlayer> self);

    engine::fx::AnimationState* subscribed_ = nullptr;
    std::size_t finishedToken_ = 0;
};

}  // namespace ArtPullPins::Raw
