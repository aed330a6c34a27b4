#include "activities/races/space_race/art/art_shopping_race.h"

#include <utility>

namespace ArtShoppingRace::Art {

engine::Routine Open::ShoppingRaceStartPopup(std::shared_ptr<ArtCore::IArtOpenContext> ctx,
                                             Logic::Object data,
                                             Callback<Def::IShoppingRaceStartPopupPrefab> cb) {
    engine::Routine opening = ArtCore::IArtPrefab::Open<Def::IShoppingRaceStartPopupPrefab>(
        std::move(ctx), ShoppingRaceStartPopupAddress, std::move(data), std::move(cb), nullptr, {}, true);
    co_yield std::move(opening);
}

void RegisterArtShoppingRace() {
    Gen::ShoppingRaceStartPopupPrefab::Register<ArtShoppingRaceStartPopup>();
}

}  // namespace ArtShoppingRace::Art
