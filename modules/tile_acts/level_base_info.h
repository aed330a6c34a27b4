#pragma once
// The level of a tile-game act.
#include <cstdint>

namespace Zur {

enum class LevelType : std::int32_t { Normal = 0, Hard = 1, SuperHard = 2, Coin = 3, MiniGame = 4 };

enum class LevelEndType : std::int32_t { Pass = 0, Quit = 1, Fail = 2 };

struct LevelBaseInfo {
    std::int32_t LevelIndex = 0;  // the level number, counted from 1
    Zur::LevelType LevelType = Zur::LevelType::Normal;
};

}  // namespace Zur
