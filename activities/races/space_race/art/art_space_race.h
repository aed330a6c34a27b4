#pragma once
// The Space Race look of the "art.space.race.activity" view package: the start popup (title,
// text, button text and the countdown to the loop's end; its close and start buttons report
// "actionOnClickCloseButton" and "actionOnClickStartButton"), its view class generated from the
// package's view asset, the hand-written subclass the asset carries and the opener.
//
//   co_yield Art::Open::SpaceRaceStartPopup(ctx, Logic::Object{},
//                                           [](Def::ISpaceRaceStartPopupPrefab* view,
//                                              std::exception_ptr error) { ... });
//
// Main thread only.
#include <exception>
#include <functional>
#include <memory>

#include "content/Catalog/Packages/art.space.race.activity/Assets/Art/art_spcae_race_start_popup_prefab.h"
#include "engine/routine.h"
#include "ui_binding/views/art_open_context.h"

namespace ArtSpaceRace::Art {

class ArtSpaceRaceStartPopup final : public Gen::SpaceRaceStartPopupPrefab {};

class Open {
public:
    Open() = delete;
    static constexpr const char* SpaceRaceStartPopupAddress =
        "Packages/art.space.race.activity/Assets/Art/ArtSpcaeRaceStartPopup.prefab";

    template <class T>
    using Callback = std::function<void(T* view, std::exception_ptr error)>;

    static engine::Routine SpaceRaceStartPopup(std::shared_ptr<ArtCore::IArtOpenContext> ctx,
                                               Logic::Object data,
                                               Callback<Def::ISpaceRaceStartPopupPrefab> cb);
};

// The look's view classes for the view assets. Once.
void RegisterArtSpaceRace();

}  // namespace ArtSpaceRace::Art
