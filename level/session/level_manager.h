#pragma once
// The level manager. This is the stand-in until the level session is built: it answers the
// current level from the player state, reads the level list only for a level's row (every level
// still has a next one) and knows no value-test levels.
#include <cstdint>
#include <memory>

#include "core/pattern/singleton.h"
#include "level/progress/level_raw_meta.h"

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
    // The row of the client level list ("config_level_list") at this position, in table order;
    // none (and a log line) past its end or before the tables are read.
    std::shared_ptr<const IConfigLevelListRawMeta> GetLevelListRawMeta(std::int32_t indexFromZero) const;
};

}  // namespace Corvane::Home::Level
