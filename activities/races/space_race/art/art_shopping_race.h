#pragma once
// The Shopping Race look of the "art.space.race.activity" view package: its start popup, with
// the keys and actions of the Space Race look's, the generated view class, the hand-written
// subclass the asset carries and the opener. Main thread only.
#include <exception>
#include <functional>
#include <memory>

#include "content/Catalog/Packages/art.space.race.activity/ShoppingRaceAssets/Art/art_shoping_race_start_popup_prefab_prefab.h"
#include "engine/routine.h"
#include "ui_binding/views/art_open_context.h"

namespace ArtShoppingRace::Art {

class ArtShoppingRaceStartPopup final : public Gen::ShoppingRaceStartPopupPrefab {};

class Open {
public:
    Open() = delete;
    static constexpr const char* ShoppingRaceStartPopupAddress =
        "Packages/art.space.race.activity/ShoppingRaceAssets/Art/ArtShopingRaceStartPopupPrefab.prefab";

    template <class T>
    using Callback = std::function<void(T* view, std::exception_ptr error)>;

    static engine::Routine ShoppingRaceStartPopup(std::shared_ptr<ArtCore::IArtOpenContext> ctx,
                                                  Logic::Object data,
                                                  Callback<Def::IShoppingRaceStartPopupPrefab> cb);
};

// The look's view classes for the view assets. Once.
void RegisterArtShoppingRace();

}  // namespace ArtShoppingRace::Art
