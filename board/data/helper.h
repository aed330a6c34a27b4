#pragma once
// Queries on the half-tile grid shared by the board, the placement of added tiles, the blockers,
// the boosters and the level editor: footprints, the cover rule, layers for adding and removing,
// stack limits, free 2 x 2 places and the tiles a debuff may take.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "board/config/vector2_int.h"
#include "board/data/debuff_data.h"
#include "board/data/tile_data.h"

namespace Corvane::Data {

class LevelPlayData;

class Helper {
public:
    // The size used for tiles of a tower.
    static constexpr Vector2Int StackBaseSize{1, 1};

    // The cell offsets of a footprint (i outer, k inner, both ascending), computed once per size;
    // any thread.
    static const std::vector<Vector2Int>& GetOccupiedGrids(Vector2Int size);

    // The tiles whose cover changed after `tile` was added (added true) or removed.
    static TileDataList ChangeCoverStatus(const LevelPlayData& board, const TileDataPtr& tile, bool added);

    // 0 <= x <= LevelWidth and 0 <= y <= LevelHeight.
    static bool IsGridValid(std::int32_t x, std::int32_t y, const LevelPlayData& board);

    static std::int32_t GetNextPositionZToAddForPositionXY(const LevelPlayData& board, Vector2Int cell,
                                                           bool isStack, std::int32_t tileId);
    static std::int32_t GetNextPositionZToRemoveForPositionXY(const LevelPlayData& board, Vector2Int cell);
    static std::int32_t GetMinInsertZToPositionXY(const LevelPlayData& board, Vector2Int cell, bool isStack,
                                                  std::int32_t tileId);
    static bool CanAddTileOnPosition(const LevelPlayData& board, Vector2Int cell, std::int32_t z,
                                     std::int32_t tileId);
    static bool HasStackUpLimitForPosition(const LevelPlayData& board, Vector2Int cell, std::int32_t tileId);
    // Anchor cells whose whole 2 x 2 footprint is empty, within the board's bounds.
    static std::vector<Vector2Int> GetEmptyPositions(const LevelPlayData& board);

    static TileDataPtr GetNextTileDataToRemoveDebuffForPositionXY(const LevelPlayData& board,
                                                                  Vector2Int cell);
    static TileDataList GetNextTileDataToDebuffForPositionXY(const LevelPlayData& board, Vector2Int cell,
                                                             const DebuffData& debuff);
    static TileDataList GetNextTileDataToDebuffForPositionXYZ(const LevelPlayData& board, Vector2Int cell,
                                                              std::int32_t z, const DebuffData& debuff);

    // Removes the last element equal to `item`; false when there is none.
    template <class T, class U>
    static bool RemoveItemFromListReverseOrder(std::vector<T>& list, const U& item) {
        auto it = std::find(list.rbegin(), list.rend(), item);
        if (it == list.rend()) return false;
        list.erase(std::next(it).base());
        return true;
    }
};

}  // namespace Corvane::Data
