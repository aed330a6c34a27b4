#pragma once
// The level of a tile-game act.
#include <cstdint>

namespace Zur {

struct LevelBaseInfo {
    std::int32_t LevelIndex = 0;  // the level number, counted from 1
    std::int32_t LevelType = 0;
};

}  // namespace Zur
