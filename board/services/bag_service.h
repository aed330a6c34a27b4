/*
 * Keeps the tray list, its history and its counters in one object behind a data interface and a
 * view interface, so both read the same state. Capacity is not stored but asked of the expansion
 * service each time, so the full and high-pressure answers shift as soon as the number of extra
 * slots changes.
 */
#pragma once
// The tray: seven slots plus the extra slots, equal tiles standing together; three of one id
// vanish together.
#include <cstddef>
#include <cstdint>
#include <string>

#include "board/core/game_services.h"
#include "board/core/i_bag_service.h"
#include "board/core/tile_count_helper.h"
#include "board/data/tile_data.h"

namespace Corvane::GamePlayer::Data {

namespace Services::Dori {

class ExpansionBagService;

class BagService final : public IServices::Dori::IBagDataService, public IServices::Dori::IBagViewService {
public:
    static constexpr std::int32_t BagMaxCount = 7;
    static constexpr std::int32_t EliminateSameCount = 3;

    BagService(IServices::Game::IGameDataService& gameDataService, ExpansionBagService& expansionBagService);

    // Returns a copy, which a caller can keep walking while the tray changes; Tiles() avoids the
    // copy.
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
    // True with exactly one slot free: of 7 slots, 6 tiles give true and 7 give false.
    bool IsHighPressureStatus() const override { return GetBagTilesCount() + 1 == GetBagMaxCount(); }
    Corvane::Data::TileDataList GetBagTilesById(std::int32_t tileId) const override;
    const TileCountMap& GetEliminatedTilesCount() const override { return eliminatedCounts_; }
    bool IsBagFull() const override { return GetBagTilesCount() == GetBagMaxCount(); }

    // Refers to the live tray, so adding or removing tiles during a walk over it invalidates the
    // iterators.
    const Corvane::Data::TileDataList& Tiles() const override { return tray_; }
    bool Contains(const Corvane::Data::TileData& tile) const;
    // Room in the history for `taps` taps, so that the taps do not grow it.
    void ReserveHistory(std::size_t taps) { bagHistory_.reserve(taps); }

private:
    // Both services are held by reference and must outlive this one.
    IServices::Game::IGameDataService& gameDataService_;
    ExpansionBagService& expansionBagService_;
    Corvane::Data::TileDataList tray_;
    // Tiles removed by matches, counted per id; each match adds 3 to its id.
    TileCountMap eliminatedCounts_;
    std::string bagHistory_;
    // Number of UpdateBagHistory calls that found exactly one slot free.
    std::int32_t dangerousCount_ = 0;
    // Counts triples, not tiles: six matched tiles make 2.
    std::int32_t matchCount_ = 0;
};

}  // namespace Services::Dori
}  // namespace Corvane::GamePlayer::Data
