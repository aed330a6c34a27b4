/*
 * Opens the Space Race start and rank popups, yielding the shared prefab opener's routine with the
 * caller's callback passed along. Once started, the rank popup answers presses on its box with a
 * reward bubble. A separate registration step ties the generated view classes to the subclasses
 * declared in the header.
 */
#include "activities/races/space_race/art/art_space_race.h"

#include <utility>

#include "engine/game_object.h"

namespace ArtSpaceRace::Art {

engine::Routine Open::SpaceRaceStartPopup(std::shared_ptr<ArtCore::IArtOpenContext> ctx, Logic::Object data,
                                          Callback<Def::ISpaceRaceStartPopupPrefab> cb) {
    // Only the view classes of this package answer as the interface.
    engine::Routine opening = ArtCore::IArtPrefab::Open<Def::ISpaceRaceStartPopupPrefab>(
        std::move(ctx), SpaceRaceStartPopupAddress, std::move(data), std::move(cb), nullptr, {}, true);
    co_yield std::move(opening);
}

engine::Routine Open::SpaceRaceRankPopup(std::shared_ptr<ArtCore::IArtOpenContext> ctx, Logic::Object data,
                                         Callback<Def::ISpacePopupPrefab> cb) {
    engine::Routine opening = ArtCore::IArtPrefab::Open<Def::ISpacePopupPrefab>(
        std::move(ctx), SpaceRaceRankPopupAddress, std::move(data), std::move(cb), nullptr, {}, true);
    co_yield std::move(opening);
}

void ArtSpaceRacePopup::Start() {
    // The generated base starts first; the box handler is added on top of it, and a view without a
    // box button still starts.
    SpacePopupPrefab::Start();
    engine::Ref<ArtSpaceRacePopup> self(this);
    if (boxButton)
        boxButton->onClick.Add([self] {
            if (self) self->ShowBoxBubble();
        });
}

void ArtSpaceRacePopup::ShowBoxBubble() {
    // The reward is asked for at each press, not captured in Start; without a bubble the press has
    // no effect.
    if (bubble) bubble->ShowArtAssetBubble(BoxReward());
}

void RegisterArtSpaceRace() {
    Gen::SpaceViewPrefab::Register<ArtSpaceRaceView>();
    Gen::SpaceIconExtraPrefab::Register<ArtSpaceIconExtra>();
    Gen::SpaceRaceStartPopupPrefab::Register<ArtSpaceRaceStartPopup>();
    Gen::SpacePopupPrefab::Register<ArtSpaceRacePopup>();
}

}  // namespace ArtSpaceRace::Art
