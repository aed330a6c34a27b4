#pragma once
// The player's current level number ("level.current_level", from 1); 1 before the player state
// is loaded.
#include <cstdint>

#include "state/store/corvane_durnel.h"

namespace Corvane::Home::Level {

inline std::int32_t CurrentLevelNumber() {
    const auto* root = ServerData::Durnel::RootAttr();
    return root ? root->level().current_level() : 1;
}

}  // namespace Corvane::Home::Level
