#pragma once
// Raised when the player enters a level.
#include "modules/level_base_info.h"

namespace Zur {

struct ZurActTileLevelClick {
    static constexpr const char* ActName = "zur_act_tile_level_click";
    LevelBaseInfo BaseInfo;
};

}  // namespace Zur
