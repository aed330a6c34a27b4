/*
 * Opens the two Shopping Race popups by package address, each opener a coroutine that yields the
 * shared prefab opener's routine and leaves the view or the error to the callback. The rank popup
 * links its box button to the reward bubble. Registration pairs each generated view class with its
 * hand-written subclass.
 */
#include "activities/races/space_race/art/art_shopping_race.h"

#include <utility>

#include "engine/game_object.h"

namespace ArtShoppingRace::Art {

engine::Routine Open::ShoppingRaceStartPopup(std::shared_ptr<ArtCore::IArtOpenContext> ctx,
                                             Logic::Object data,
                                             Callback<Def::IShoppingRaceStartPopupPrefab> cb) {
    // The arguments are by-value parameters, so they live in the coroutine's frame and can be
    // moved from even after the caller has returned.
    engine::Routine opening = ArtCore::IArtPrefab::Open<Def::IShoppingRaceStartPopupPrefab>(
        std::move(ctx), ShoppingRaceStartPopupAddress, std::move(data), std::move(cb), nullptr, {}, true);
    co_yield std::move(opening);
}

engine::Routine Open::ShoppingRaceRankPopup(std::shared_ptr<ArtCore::IArtOpenContext> ctx, Logic::Object data,
                                            Callback<Def::IShoppingRacePopupPrefab> cb) {
    engine::Routine opening = ArtCore::IArtPrefab::Open<Def::IShoppingRacePopupPrefab>(
        std::move(ctx), ShoppingRaceRankPopupAddress, std::move(data), std::move(cb), nullptr, {}, true);
    co_yield std::move(opening);
}

void ArtShoppingRacePopup::Start() {
    ShoppingRacePopupPrefab::Start();
    // The button's handler holds a checked reference, not a bare this, so a press after the popup
    // is destroyed does nothing.
    engine::Ref<ArtShoppingRacePopup> self(this);
    if (boxButton)
        boxButton->onClick.Add([self] {
            if (self) self->ShowBoxBubble();
        });
}

void ArtShoppingRacePopup::ShowBoxBubble() {
    if (bubble) bubble->ShowArtAssetBubble(BoxReward());
}

void RegisterArtShoppingRace() {
    Gen::ShoppingRaceTrackPrefab::Register<ArtShoppingRaceTrackPrefab>();
    Gen::ShoppingRaceIconPrefab::Register<ArtShoppingRaceIcon>();
    Gen::ShoppingRaceStartPopupPrefab::Register<ArtShoppingRaceStartPopup>();
    Gen::ShoppingRacePopupPrefab::Register<ArtShoppingRacePopup>();
}

}  // namespace ArtShoppingRace::Art
