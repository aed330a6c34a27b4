#pragma once
// The board tile service as the rules and the views see it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/config/vector2_int.h"
#include "board/core/game_services.h"
#include "board/core/tile_count_helper.h"
#include "board/data/level_play_data.h"
#include "board/data/tile_data.h"

namespace Corvane::GamePlayer::Data {

using LevelPlayDataList = std::vector<std::unique_ptr<Corvane::Data::LevelPlayData>>;

// Dori added by one request, and the tiles whose cover changed meanwhile.
struct AddTilesResult {
    Corvane::Data::TileDataList AddedTiles;
    Corvane::Data::TileDataList UpdatedTiles;
};

namespace IServices::Dori {

class ITileDataService {
public:
    virtual ~ITileDataService() = default;
    virtual Corvane::Data::LevelPlayData& GetLevelPlayData() = 0;
    virtual Corvane::Data::TileDataList GetDebuffTiles() const = 0;
    virtual Corvane::Data::TileDataList GetHighlightTiles() const = 0;
    virtual Corvane::Data::TileDataList GetHighlightNormalTiles() const = 0;
    virtual Corvane::Data::TileDataList GetHighlightBlockerTiles() const = 0;
    // The open normal tiles, or the open blockers, that hold a debuff, in the order of the two
    // lists above; empty, without walking the board, while no tile holds one.
    virtual Corvane::Data::TileDataList GetHighlightNormalDebuffTiles() const = 0;
    virtual Corvane::Data::TileDataList GetHighlightBlockerDebuffTiles() const = 0;
    // Whether an open tile passes `test`, asked in the order of GetHighlightTiles up to the first
    // that does, without a copy of the open set.
    virtual bool AnyHighlightTile(const std::function<bool(const Corvane::Data::TileData&)>& test) const = 0;
    virtual void UpdateHighlightNormalTiles() = 0;
    virtual AddTilesResult AddTilesToLevelPlayDataOnOldTilePosition(
        const TileCountMap& addInfo, const Corvane::Data::TileDataPtr& oldTile) = 0;
    virtual AddTilesResult AddTilesToLevelPlayDataOnRandomPosition(const TileCountMap& addInfo) = 0;
    virtual AddTilesResult AddTilesToLevelPlayDataOnHighlightTiles(const TileCountMap& addInfo) = 0;
    // Always Changed: the removal's cover changes, then the addition's.
    virtual Corvane::Data::TileChange MoveTileDataToNewPosition(const Corvane::Data::TileDataPtr& tile,
                                                                Vector2Int cell) = 0;
    virtual Corvane::Data::TileChange RemoveTilesFromLevelPlayData(
        const Corvane::Data::TileDataPtr& tile) = 0;
    virtual Corvane::Data::TileChange AddTileToLevelPlayData(const Corvane::Data::TileDataPtr& tile) = 0;
    // False, and nobody told, when the tile already has the id.
    virtual bool TransformTile(const Corvane::Data::TileDataPtr& tile, std::int32_t toTileId) = 0;
    virtual bool TransformTileStatus(const Corvane::Data::TileDataPtr& tile, std::int32_t toStatusId) = 0;
    virtual void RemoveTileDebuff(const Corvane::Data::TileDataPtr& tile) = 0;
    virtual void AddTowerData(Vector2Int cell, std::int32_t direction) = 0;
    virtual bool HasBesideNormalTile(const Corvane::Data::TileData& tile) const = 0;
    virtual void ExchangeTilePosAndTower(const Corvane::Data::TileDataPtr& tile1,
                                         const Corvane::Data::TileDataPtr& tile2) = 0;
    virtual Corvane::Data::TileDataList UpdateTowerLeaveTile(const Corvane::Data::TileData& tile) = 0;
};

class ITileViewService : public IViewDataService {
public:
    virtual Corvane::Data::LevelPlayData& GetLevelPlayData() = 0;
    virtual const LevelPlayDataList& GetLevelPlayDatas() const = 0;
    virtual const std::string& GetNormalTileHistory() const = 0;
    virtual Corvane::Data::TileDataList GetHighlightTiles() const = 0;
    virtual Corvane::Data::TileDataList GetHighlightNormalTiles() const = 0;
    virtual Corvane::Data::TileDataList GetHighlightBlockerTiles() const = 0;
    virtual bool CanDropCoin() const = 0;
};

}  // namespace IServices::Dori

}  // namespace Corvane::GamePlayer::Data
