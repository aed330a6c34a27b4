#pragma once
// The level the play scene starts with: stored by whoever enters a level, read by the play screen
// when its scene starts. Main thread only.
#include <memory>

#include "level/progress/level_info.h"

namespace Corvane::Home::Level {

class GamePlayer {
public:
    GamePlayer() = delete;

    // The level stored last; null before the first.
    static const std::shared_ptr<LevelInfo>& GetLevelInfo();
    static void SetLevelInfo(std::shared_ptr<LevelInfo> levelInfo);
};

}  // namespace Corvane::Home::Level
