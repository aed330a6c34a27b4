#pragma once
// The Space Race look of the "art.space.race.activity" view package: the start popup (title,
// text, button text and the countdown to the loop's end; its close and start buttons report
// "actionOnClickCloseButton" and "actionOnClickStartButton") and the rank popup (the players'
// tracks from "items", title, text, countdown and the box's reward; its close button reports
// "actionOnClickCloseButton", a row's rush end "actionOnRushEnd" {"isSelf": "1" or "0"}), their
// view classes generated from the package's view assets, the hand-written subclasses the assets
// carry and the openers.
//
//   co_yield Art::Open::SpaceRaceStartPopup(ctx, Logic::Object{},
//                                           [](Def::ISpaceRaceStartPopupPrefab* view,
//                                              std::exception_ptr error) { ... });
//
// Main thread only.
#include <exception>
#include <functional>
#include <memory>

#include "activities/races/space_race/art/space_race_row.h"
#include "activities/races/space_race/views/space_icon_extra_prefab.h"
#include "activities/races/space_race/views/space_view_prefab.h"
#include "content/Catalog/Packages/art.space.race.activity/Assets/Art/art_space_race_rank_prefab.h"
#include "content/Catalog/Packages/art.space.race.activity/Assets/Art/art_spcae_race_start_popup_prefab.h"
#include "engine/routine.h"
#include "ui_binding/views/art_open_context.h"

namespace ArtSpaceRace::Art {

class ArtSpaceRaceStartPopup final : public Gen::SpaceRaceStartPopupPrefab {};

// A row of the rank popup: its item shows the player's look, name, team logo and the leader's
// mark, and its rocket flies.
class ArtSpaceRaceView final : public ActivitySpaceRace::SpaceRaceRow<Gen::SpaceViewPrefab> {};

// The icon's effect layer: "showUp", "showDown" and "tips" play the look's effects.
class ArtSpaceIconExtra final : public Gen::SpaceIconExtraPrefab {};

// The rank popup; its box tells "boxReward" in a bubble.
class ArtSpaceRacePopup final : public Gen::SpacePopupPrefab {
public:
    void ShowBoxBubble();

protected:
    void Start() override;
};

class Open {
public:
    Open() = delete;
    static constexpr const char* SpaceRaceStartPopupAddress =
        "Packages/art.space.race.activity/Assets/Art/ArtSpcaeRaceStartPopup.prefab";
    static constexpr const char* SpaceRaceRankPopupAddress =
        "Packages/art.space.race.activity/Assets/Art/ArtSpaceRaceRank.prefab";

    template <class T>
    using Callback = std::function<void(T* view, std::exception_ptr error)>;

    static engine::Routine SpaceRaceRankPopup(std::shared_ptr<ArtCore::IArtOpenContext> ctx,
                                              Logic::Object data, Callback<Def::ISpacePopupPrefab> cb);
    static engine::Routine SpaceRaceStartPopup(std::shared_ptr<ArtCore::IArtOpenContext> ctx,
                                               Logic::Object data,
                                               Callback<Def::ISpaceRaceStartPopupPrefab> cb);
};

// The look's view classes for the view assets. Once.
void RegisterArtSpaceRace();

}  // namespace ArtSpaceRace::Art
