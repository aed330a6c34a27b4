/*
 * Keeps the staged tiles as a list of columns, the outer index being the column and the inner one
 * the tile's place in it. The data and view interfaces share that one list.
 */
#pragma once
// The staging columns: tiles that boosters took out of the tray, tappable back into it.
#include <cstdint>
#include <utility>
#include <vector>

#include "board/core/game_services.h"
#include "board/core/i_stage_service.h"
#include "board/data/tile_data.h"

namespace Corvane::GamePlayer::Data {

namespace Services::Dori {

class ExpansionBagService;

class StageService final : public IServices::Dori::IStageDataService,
                           public IServices::Dori::IStageViewService {
public:
    // The argument is not kept; the number of columns comes from GetStageNumber alone.
    explicit StageService(ExpansionBagService& expansionBagService);

    // False when the tile is already staged; a column past the last one throws.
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
        // Replaces the number of columns as well as their tiles. Pointers obtained earlier from
        // GetStagingTiles must be fetched again.
        columns_ = std::move(columns);
    }

    // The remote "coreplay_stage_num" (default 7), kept within 1 to 7.
    static std::int32_t GetStageNumber();

    const std::vector<Corvane::Data::TileDataList>& Columns() const override { return columns_; }

private:
    // AddTile and RemoveTile change the inner lists only, never the number of columns.
    std::vector<Corvane::Data::TileDataList> columns_;
};

}  // namespace Services::Dori
}  // namespace Corvane::GamePlayer::Data
