#pragma once
// The tray as the rules and the views see it.
#include <cstdint>
#include <string>

#include "board/core/game_services.h"
#include "board/core/tile_count_helper.h"
#include "board/data/tile_data.h"

namespace Corvane::GamePlayer::Data::IServices::Dori {

class IBagDataService {
public:
    virtual ~IBagDataService() = default;
    virtual Corvane::Data::TileDataList GetBagTiles() const = 0;
    // The tray itself, for reads that must not copy it; valid until the tray next changes.
    virtual const Corvane::Data::TileDataList& Tiles() const = 0;
    // The magic tiles, from the last slot to the first.
    virtual Corvane::Data::TileDataList GetMagicTiles() const = 0;
    virtual std::int32_t GetBagMaxCount() const = 0;
    virtual void UpdateBagHistory() = 0;
    virtual std::int32_t GetBagTilesCount() const = 0;
    virtual std::int32_t GetEliminateSameCount() const = 0;
    // The slot the tile went to: right after the last tile of its id, else the end.
    virtual std::int32_t AddTileToBag(const Corvane::Data::TileDataPtr& tile) = 0;
    virtual bool TryRemoveTileFromBag(const Corvane::Data::TileDataPtr& tile) = 0;
    // The three tiles of the tile's id that left the tray, or none.
    virtual Corvane::Data::TileDataList TryMatchTiles(const Corvane::Data::TileData& tile) = 0;
    // Id to count, in the order of each id's first tile in the tray.
    virtual TileCountMap GetTileCountInfo() const = 0;
};

class IBagViewService : public IViewDataService {
public:
    virtual float GetBagCellScale() const = 0;
    virtual Corvane::Data::TileDataList GetBagTiles() const = 0;
    virtual const std::string& GetBagHistory() const = 0;
    virtual std::int32_t GetBagTileDangerousCount() const = 0;
    virtual std::int32_t GetCorvaneCount() const = 0;  // matches in this part
    virtual bool IsHighPressureStatus() const = 0;
    virtual Corvane::Data::TileDataList GetBagTilesById(std::int32_t tileId) const = 0;
    virtual const TileCountMap& GetEliminatedTilesCount() const = 0;
    virtual bool IsBagFull() const = 0;
};

}  // namespace Corvane::GamePlayer::Data::IServices::Dori
