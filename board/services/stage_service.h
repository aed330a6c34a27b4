#pragma once
// The staging columns: tiles that boosters took out of the tray, tappable back into it.
#include <cstdint>
#include <utility>
#include <vector>

#include "board/data/tile_data.h"
#include "board/game/game_services.h"

namespace Corvane::GamePlayer::Data {

namespace IServices::Dori {

class IStageDataService {
public:
    virtual ~IStageDataService() = default;
    // False when a column holds the tile already; a column below 0 picks the shortest (lowest first).
    virtual bool AddTile(const Corvane::Data::TileDataPtr& tile, std::int32_t column) = 0;
    // (removed, column); (false, 0) when no column holds it.
    virtual std::pair<bool, std::int32_t> RemoveTile(const Corvane::Data::TileDataPtr& tile) = 0;
    // The columns themselves: a change to a column through the list changes staging.
    virtual std::vector<Corvane::Data::TileDataList*> GetStagingTiles() = 0;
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

}  // namespace IServices::Dori

namespace Services::Dori {

class ExpansionBagService;

class StageService final : public IServices::Dori::IStageDataService,
                           public IServices::Dori::IStageViewService {
public:
    explicit StageService(ExpansionBagService& expansionBagService);

    bool AddTile(const Corvane::Data::TileDataPtr& tile, std::int32_t column) override;
    std::pair<bool, std::int32_t> RemoveTile(const Corvane::Data::TileDataPtr& tile) override;
    std::vector<Corvane::Data::TileDataList*> GetStagingTiles() override;
    std::int32_t GetStageTilesCount() const override;
    std::int32_t GetTilePosition(const Corvane::Data::TileData& tile) const override;
    std::int32_t GetTileZIndex(const Corvane::Data::TileData& tile) const override;
    std::int32_t GetStageAreaHorizontalCount() const override {
        return static_cast<std::int32_t>(columns_.size());
    }
    void UpdateTileDatas(std::vector<Corvane::Data::TileDataList> columns) override {
        columns_ = std::move(columns);
    }

    // The remote "coreplay_stage_num" (default 7), kept within 1 to 7.
    static std::int32_t GetStageNumber();

    // Read-only columns.
    const std::vector<Corvane::Data::TileDataList>& Columns() const { return columns_; }

private:
    std::vector<Corvane::Data::TileDataList> columns_;
};

}  // namespace Services::Dori
}  // namespace Corvane::GamePlayer::Data
