#pragma once
// The staging columns as the rules and the views see them.
#include <cstdint>
#include <utility>
#include <vector>

#include "board/core/game_services.h"
#include "board/data/tile_data.h"

namespace Corvane::GamePlayer::Data::IServices::Dori {

class IStageDataService {
public:
    virtual ~IStageDataService() = default;
    // False when a column holds the tile already; a column below 0 picks the shortest (lowest first).
    virtual bool AddTile(const Corvane::Data::TileDataPtr& tile, std::int32_t column) = 0;
    // (removed, column); (false, 0) when no column holds it.
    virtual std::pair<bool, std::int32_t> RemoveTile(const Corvane::Data::TileDataPtr& tile) = 0;
    // The columns themselves: a change to a column through the list changes staging.
    virtual std::vector<Corvane::Data::TileDataList*> GetStagingTiles() = 0;
    // The columns to read, without a list made for the call.
    virtual const std::vector<Corvane::Data::TileDataList>& Columns() const = 0;
    virtual std::int32_t GetStageTilesCount() const = 0;
    virtual std::int32_t GetTilePosition(const Corvane::Data::TileData& tile) const = 0;
    virtual void UpdateTileDatas(std::vector<Corvane::Data::TileDataList> columns) = 0;
};

class IStageViewService : public IViewDataService {
public:
    virtual std::int32_t GetStageAreaHorizontalCount() const = 0;
    virtual std::int32_t GetTilePosition(const Corvane::Data::TileData& tile) const = 0;
    virtual std::int32_t GetTileZIndex(const Corvane::Data::TileData& tile) const = 0;
    virtual std::vector<Corvane::Data::TileDataList*> GetStagingTiles() = 0;
};

}  // namespace Corvane::GamePlayer::Data::IServices::Dori
