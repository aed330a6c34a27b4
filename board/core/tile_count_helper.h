#pragma once
// Counting tiles by id.
#include <cstdint>
#include <utility>
#include <vector>

#include "board/data/tile_data.h"

namespace Corvane::GamePlayer::Data {

// Tile id to count, in the order the ids first appear (the tray's count table, an add request).
using TileCountMap = std::vector<std::pair<std::int32_t, std::int32_t>>;

// The count of an id; 0 when the map has none.
inline std::int32_t CountOf(const TileCountMap& map, std::int32_t tileId) {
    for (const auto& [id, count] : map)
        if (id == tileId) return count;
    return 0;
}

// Adds to an id's count, entering the id at the end when it is new.
inline void AddCount(TileCountMap& map, std::int32_t tileId, std::int32_t add) {
    for (auto& [id, count] : map) {
        if (id == tileId) {
            count += add;
            return;
        }
    }
    map.emplace_back(tileId, add);
}

namespace Handlers::Helper {

struct TileCountHelper {
    static std::int32_t CountWithTileId(const Corvane::Data::TileDataList& tiles, std::int32_t tileId) {
        std::int32_t n = 0;
        for (const auto& tile : tiles) n += tile->TileId() == tileId;
        return n;
    }
};

}  // namespace Handlers::Helper
}  // namespace Corvane::GamePlayer::Data
