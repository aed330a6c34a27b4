#include "activities/races/space_race/art/art_space_race.h"

#include <utility>

namespace ArtSpaceRace::Art {

engine::Routine Open::SpaceRaceStartPopup(std::shared_ptr<ArtCore::IArtOpenContext> ctx, Logic::Object data,
                                          Callback<Def::ISpaceRaceStartPopupPrefab> cb) {
    // Only the view classes of this package answer as the interface.
    engine::Routine opening = ArtCore::IArtPrefab::Open<Def::ISpaceRaceStartPopupPrefab>(
        std::move(ctx), SpaceRaceStartPopupAddress, std::move(data), std::move(cb), nullptr, {}, true);
    co_yield std::move(opening);
}

void RegisterArtSpaceRace() {
    Gen::SpaceRaceStartPopupPrefab::Register<ArtSpaceRaceStartPopup>();
}

}  // namespace ArtSpaceRace::Art
