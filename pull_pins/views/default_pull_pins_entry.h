#pragma once
// The package's own, reduced visit: the entry popup for one level, then the package's action
// keys until the player leaves; no result popups, no reward. The game's visit is
// TilePullPins::TilePullPinsEntry; nothing in the game starts this one.
#include <cstdint>
#include <string>

#include "engine/routine.h"

namespace ArtPullPins::Art {

class DefaultPullPinsEntry {
public:
    DefaultPullPinsEntry() = delete;

    static constexpr const char* MiniGameSkipped = "TilePullPinsEntry_MiniGameSkipped";

    static void Init();
    static engine::Routine Open(std::string sceneId, std::int32_t coin);
};

}  // namespace ArtPullPins::Art
