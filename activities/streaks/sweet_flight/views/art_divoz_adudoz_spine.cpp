/*
 * Starts animations on the climb's skeleton and tells which one plays, tolerating a missing
 * skeleton.
 */
#include "activities/streaks/sweet_flight/views/art_divoz_adudoz_spine.h"

#include "engine/ui/fx/skeleton.h"

namespace ArtDivozAdudoz::Art {

void ArtDivozAdudozSpine::PlayAnimation(std::string_view aniName, bool isLoop) {
    if (!skeletonAnimation) return;
    auto* state = skeletonAnimation->AnimationState();
    // The name is looked up first, so an unknown one leaves the present animation running.
    if (!state || !state->Data() || !state->Data()->FindAnimation(aniName)) return;
    state->SetAnimation(0, aniName, isLoop);
}

std::string ArtDivozAdudozSpine::Playing() const {
    return skeletonAnimation ? skeletonAnimation->AnimationName() : std::string();
}

}  // namespace ArtDivozAdudoz::Art
