#pragma once
// An event's home icon opened from its view asset into its entrance slot, then answering its taps
// one at a time until the icon or its owner goes. The event plug-ins differ only in the hooks.
#include <exception>
#include <functional>
#include <string>

#include "engine/game_object.h"
#include "engine/routine.h"
#include "ui_binding/views/i_art_prefab.h"

namespace ArtTile {

struct ActivityIconOpen {
    // The open context's name, and the icon's view asset.
    std::string route;
    std::string uri;
    // A failed open: `noContext` when no context could be made, else the view's error (may be null).
    std::function<void(std::exception_ptr error, bool noContext)> failed;
    // Whether the icon's owner is still there; the open and the taps end without it.
    std::function<bool()> alive;
    // The icon is in its slot: the owner keeps it and fills its data (the routine may be empty work).
    std::function<engine::Routine(engine::Ref<engine::GameObject> icon)> placed;
    // A tap on the icon; the next tap waits for it.
    std::function<engine::Routine()> clicked;
};

// Answers `onResult` once: the placed icon, or null when it could not be opened or its slot went
// meanwhile (a made icon is then destroyed).
engine::Routine OpenActivityIcon(ActivityIconOpen spec, engine::Ref<engine::GameObject> slot,
                                 std::function<void(engine::GameObject*)> onResult);

// Answers an icon view's taps (its "actionOnClickIcon" key) one at a time, each after the last
// tap's work, until the view goes or `alive` answers false.
engine::Routine AnswerIconTaps(ArtCore::IArtPrefab& view, std::function<bool()> alive,
                               std::function<engine::Routine()> clicked);

}  // namespace ArtTile
