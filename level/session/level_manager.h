#pragma once
// The level manager. This is the stand-in until the level session is built: it only answers the
// current level, from the player state.
#include <cstdint>

#include "core/pattern/singleton.h"

namespace Corvane::Home::Level {

class LevelManager : public QxLib::Basic::Pattern::Singleton<LevelManager> {
public:
    LevelManager() = default;

    // The player's current level ("level.current_level"), counted from 1; 1 before the player
    // state is loaded.
    std::int32_t GetCurrentLevelIndex() const;
};

}  // namespace Corvane::Home::Level
