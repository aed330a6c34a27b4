#pragma once
// The tray: seven slots plus the extra slots, equal tiles standing together; three of one id
// vanish together.
#include <cstdint>
#include <string>

#include "board/data/tile_data.h"
#include "board/game/game_services.h"
#include "board/services/tile_count_helper.h"

namespace Corvane::GamePlayer::Data {

namespace IServices::Dori {

class IBagDataService {
public:
    virtual ~IBagDataService() = default;
    virtual Corvane::Data::TileDataList GetBagTiles() const = 0;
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

}  // namespace IServices::Dori

namespace Services::Dori {

class ExpansionBagService;

class BagService final : public IServices::Dori::IBagDataService, public IServices::Dori::IBagViewService {
public:
    static constexpr std::int32_t BagMaxCount = 7;
    static constexpr std::int32_t EliminateSameCount = 3;

    BagService(IServices::Game::IGameDataService& gameDataService, ExpansionBagService& expansionBagService);

    Corvane::Data::TileDataList GetBagTiles() const override { return tray_; }
    Corvane::Data::TileDataList GetMagicTiles() const override;
    std::int32_t GetBagMaxCount() const override;
    void UpdateBagHistory() override;
    std::int32_t GetBagTilesCount() const override { return static_cast<std::int32_t>(tray_.size()); }
    std::int32_t GetEliminateSameCount() const override { return EliminateSameCount; }
    std::int32_t AddTileToBag(const Corvane::Data::TileDataPtr& tile) override;
    bool TryRemoveTileFromBag(const Corvane::Data::TileDataPtr& tile) override;
    Corvane::Data::TileDataList TryMatchTiles(const Corvane::Data::TileData& tile) override;
    TileCountMap GetTileCountInfo() const override;

    float GetBagCellScale() const override;
    const std::string& GetBagHistory() const override { return bagHistory_; }
    std::int32_t GetBagTileDangerousCount() const override { return dangerousCount_; }
    std::int32_t GetCorvaneCount() const override { return matchCount_; }
    bool IsHighPressureStatus() const override { return GetBagTilesCount() + 1 == GetBagMaxCount(); }
    Corvane::Data::TileDataList GetBagTilesById(std::int32_t tileId) const override;
    const TileCountMap& GetEliminatedTilesCount() const override { return eliminatedCounts_; }
    bool IsBagFull() const override { return GetBagTilesCount() == GetBagMaxCount(); }

    // Without a copy, for the hot paths of the pass.
    const Corvane::Data::TileDataList& Tiles() const { return tray_; }
    bool Contains(const Corvane::Data::TileData& tile) const;

private:
    IServices::Game::IGameDataService& gameDataService_;
    ExpansionBagService& expansionBagService_;
    Corvane::Data::TileDataList tray_;
    TileCountMap eliminatedCounts_;
    std::string bagHistory_;
    std::int32_t dangerousCount_ = 0;
    std::int32_t matchCount_ = 0;
};

}  // namespace Services::Dori
}  // namespace Corvane::GamePlayer::Data
