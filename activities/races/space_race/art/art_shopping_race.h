#pragma once
// The Shopping Race look of the "art.space.race.activity" view package: its start and rank
// popups, with the keys and actions of the Space Race look's (the rank popup adds
// "isFirstShowInRace", which its tracks read when they are bound, and "isGrade1" to "isGrade3",
// which show the grade's marker), the generated view classes, the hand-written subclasses the
// assets carry and the openers. Main thread only.
#include <exception>
#include <functional>
#include <memory>

#include "activities/races/space_race/art/space_race_row.h"
#include "activities/races/space_race/views/shopping_race_icon_prefab.h"
#include "activities/races/space_race/views/shopping_race_track_prefab.h"
#include "content/Catalog/Packages/art.space.race.activity/ShoppingRaceAssets/Art/art_shoping_race_popup_prefab_prefab.h"
#include "content/Catalog/Packages/art.space.race.activity/ShoppingRaceAssets/Art/art_shoping_race_start_popup_prefab_prefab.h"
#include "engine/routine.h"
#include "ui_binding/views/art_open_context.h"

namespace ArtShoppingRace::Art {

class ArtShoppingRaceStartPopup final : public Gen::ShoppingRaceStartPopupPrefab {};

// A track of the rank popup: its item shows the player's look, name, team logo and the leader's
// mark; the list starts its runner.
class ArtShoppingRaceTrackPrefab final
    : public ActivitySpaceRace::SpaceRaceRow<Gen::ShoppingRaceTrackPrefab> {};

// The icon's effect layer: "showUp", "showDown" and "tips" play the look's effects.
class ArtShoppingRaceIcon final : public Gen::ShoppingRaceIconPrefab {};

// The rank popup; its box tells "boxReward" in a bubble. It draws under the popup manager's
// popups, so that the reward box opens over it.
class ArtShoppingRacePopup final : public Gen::ShoppingRacePopupPrefab {
public:
    void ShowBoxBubble();

protected:
    void Start() override;
};

class Open {
public:
    Open() = delete;
    static constexpr const char* ShoppingRaceStartPopupAddress =
        "Packages/art.space.race.activity/ShoppingRaceAssets/Art/ArtShopingRaceStartPopupPrefab.prefab";

    static constexpr const char* ShoppingRaceRankPopupAddress =
        "Packages/art.space.race.activity/ShoppingRaceAssets/Art/ArtShopingRacePopupPrefab.prefab";

    template <class T>
    using Callback = std::function<void(T* view, std::exception_ptr error)>;

    static engine::Routine ShoppingRaceRankPopup(std::shared_ptr<ArtCore::IArtOpenContext> ctx,
                                                 Logic::Object data,
                                                 Callback<Def::IShoppingRacePopupPrefab> cb);

    static engine::Routine ShoppingRaceStartPopup(std::shared_ptr<ArtCore::IArtOpenContext> ctx,
                                                  Logic::Object data,
                                                  Callback<Def::IShoppingRaceStartPopupPrefab> cb);
};

// The look's view classes for the view assets. Once.
void RegisterArtShoppingRace();

}  // namespace ArtShoppingRace::Art
