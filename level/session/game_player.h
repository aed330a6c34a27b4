#pragma once
// The level the play scene starts with: stored by whoever enters a level, read by the play screen
// when its scene starts. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "level/progress/level_info.h"

namespace Corvane::Home::Level {

class GamePlayer {
public:
    GamePlayer() = delete;

    // The level stored last; null before the first.
    static const std::shared_ptr<LevelInfo>& GetLevelInfo();
    static void SetLevelInfo(std::shared_ptr<LevelInfo> levelInfo);
    static void SetNextGameInfo(std::shared_ptr<LevelInfo> levelInfo) { SetLevelInfo(std::move(levelInfo)); }
};

class GamePlayerHelper {
public:
    GamePlayerHelper() = delete;

    // The image name of a direction arrow: "Direction" and the number.
    static std::string GetArrowImageDirection(std::int32_t direction) {
        std::string name = "Direction";
        name += std::to_string(direction);
        return name;
    }
};

}  // namespace Corvane::Home::Level
