#pragma once
// Probes of a window road's frames at a part of the game, found by its place on the screen.
#include <cstddef>
#include <cstdint>

#include "engine/game_object.h"
#include "ui_kit/widgets/world_space.h"

namespace e2e {

// Distinct colours around a part's centre (half sizes w, h): a drawn text or picture has many, a
// flat fill one or two. `Shot` is the window fixture's frame.
template <class Shot>
std::size_t Colours(const Shot& shot, engine::GameObject* part, int w, int h) {
    if (!part) return 0;
    const auto at = ArtCore::WorldSpace::Position(part->GetTransform());
    return shot.ColoursAround(static_cast<int>(at.x), static_cast<int>(at.y), w, h);
}

template <class Shot>
std::uint32_t AtCentre(const Shot& shot, engine::GameObject* part) {
    if (!part) return 0;
    const auto at = ArtCore::WorldSpace::Position(part->GetTransform());
    return shot.At(static_cast<int>(at.x), static_cast<int>(at.y));
}

}  // namespace e2e
