#pragma once
// The acts that follow a level from the home screen to its end ("zur.tile.game.interface").
#include <cstdint>
#include <map>

#include "modules/tile_acts/level_base_info.h"

namespace Zur {

// A level started from the home screen, after "level_enter".
struct ZurActTileLevelClick {
    static constexpr const char* ActName = "zur_act_tile_level_click";
    LevelBaseInfo BaseInfo;
};

// The play view entered the level.
struct ZurActTileLevelEnter {
    static constexpr const char* ActName = "zur_act_tile_level_enter";
    LevelBaseInfo BaseInfo;
};

// The first tap of the level.
struct ZurActTileLevelBegin {
    static constexpr const char* ActName = "zur_act_tile_level_begin";
    LevelBaseInfo BaseInfo;
};

// The play view is about to leave the level.
struct ZurActTileLevelEnd {
    static constexpr const char* ActName = "zur_act_tile_level_end";
    LevelBaseInfo BaseInfo;
    LevelEndType EndType = LevelEndType::Pass;
    std::map<std::int32_t, std::int32_t> EliminatedTilesInfo;  // tile id to tiles eliminated
};

// A won level advanced the current level.
struct ZurActTileLevelIndexChange {
    static constexpr const char* ActName = "zur_act_tile_level_index_change";
    LevelBaseInfo BaseInfo;
};

}  // namespace Zur
