#pragma once
// The level manager. This is the stand-in until the level session is built: it answers the
// current level from the player state, has no level list (so every level has a next one) and
// knows no value-test levels.
#include <cstdint>

#include "core/pattern/singleton.h"

namespace Corvane::Home::Level {

class LevelManager : public QxLib::Basic::Pattern::Singleton<LevelManager> {
public:
    LevelManager() = default;

    // The player's current level ("level.current_level"), counted from 1; 1 before the player
    // state is loaded.
    std::int32_t GetCurrentLevelIndex() const;
    std::int32_t GetCurrentLevelIndexFromZero() const { return GetCurrentLevelIndex() - 1; }
    // Whether a level after the current one is configured.
    bool HasNextLevel() const;
    // 1 when the current level is a value-test level, else 0.
    std::int32_t IsTestLevel() const;
};

}  // namespace Corvane::Home::Level
