#pragma once
// The board of one level part: tiles, debuffs, grid cells, towers, size, bounds and the initial
// counts. Every add and remove keeps the bookkeeping: each tile is listed in the cells it
// occupies, each cell's MaxZ is its highest tile, towers count their tiles, debuffs list their
// tiles, and a tile is covered exactly when one of its cells holds a higher tile.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "board/config/vector2_int.h"
#include "board/data/array2d.h"
#include "board/data/debuff_data.h"
#include "board/data/level_play_report_info.h"
#include "board/data/tile_data.h"

namespace Corvane::Data::LevelGenerator {
class LevelDupParameter;
}

namespace Corvane::Persist {
struct LevelSaveData;
}

namespace Corvane::Data {

// Grid cells, (LevelWidth + 1) x (LevelHeight + 1), created when first needed (null until then).
using GridArray = Array2D<std::unique_ptr<GridData>>;
// Towers by cell, LevelWidth x LevelHeight, null where there is none.
using TowerArray = Array2D<TileTowerDataPtr>;

// The answer of an add or remove: whether it happened and the tiles whose cover changed.
struct TileChange {
    bool Changed = false;
    TileDataList CoverChangedTiles;
};

// A debuff laid on tiles.
struct DebuffPlacement {
    DebuffDataPtr Debuff;
    TileDataList Tiles;
};

class LevelPlayData {
public:
    static constexpr std::int32_t BoundMinStart = std::numeric_limits<std::int32_t>::max();
    static constexpr std::int32_t BoundMaxStart = std::numeric_limits<std::int32_t>::min();

    // An empty board of the game with these models (the tiles and debuffs it makes use them).
    explicit LevelPlayData(Config::BoardModelsPtr models);
    // Builds the board from a template record (see DataPersistHelper for the checked reader):
    // towers, debuffs, then every tile in file order through AddTileData.
    LevelPlayData(const Persist::LevelSaveData& record, Config::BoardModelsPtr models);
    // Only stores the given values.
    LevelPlayData(std::int32_t version, std::string templateId, std::int32_t levelWidth,
                  std::int32_t levelHeight, DebuffDataList debuffDatas, TileDataList tileDatas,
                  GridArray gridInfo, TowerArray towerDatas, Config::BoardModelsPtr models);
    virtual ~LevelPlayData();
    LevelPlayData(const LevelPlayData&) = delete;
    LevelPlayData& operator=(const LevelPlayData&) = delete;

    // The models of the board's game.
    const Config::BoardModelsPtr& Models() const { return models_; }

    std::int32_t Version() const { return version_; }
    void SetVersion(std::int32_t version) { version_ = version; }
    const std::string& TemplateId() const { return templateId_; }
    void SetTemplateId(std::string id) { templateId_ = std::move(id); }

    // The tiles on the board, in the order they were added.
    const TileDataList& TileDatas() const { return tileDatas_; }
    // Replaces the tile list without any bookkeeping.
    void SetTileDatas(TileDataList tiles) { tileDatas_ = std::move(tiles); }
    const DebuffDataList& DebuffDatas() const { return debuffDatas_; }
    DebuffDataList& MutableDebuffDatas() { return debuffDatas_; }
    const GridArray& GridInfo() const { return gridInfo_; }
    const TowerArray& TowerDatas() const { return towerDatas_; }

    std::int32_t LevelWidth() const { return levelWidth_; }
    std::int32_t LevelHeight() const { return levelHeight_; }
    std::int32_t InitialNormalTileTotalCount() const { return initialNormalTileTotalCount_; }
    std::int32_t InitialNormalTileTypeCount() const { return initialNormalTileTypeCount_; }
    std::int32_t MinX() const { return minX_; }
    std::int32_t MinY() const { return minY_; }
    std::int32_t MinZ() const { return minZ_; }
    std::int32_t MaxX() const { return maxX_; }
    std::int32_t MaxY() const { return maxY_; }
    std::int32_t MaxZ() const { return maxZ_; }

    LevelPlayReportInfo& ReportInfo() { return *reportInfo_; }
    const LevelPlayReportInfo& ReportInfo() const { return *reportInfo_; }
    // The variant parameter the board was built with (shared with its clones); may be null.
    const std::shared_ptr<LevelGenerator::LevelDupParameter>& DupParameter() const { return dupParameter_; }
    void SetDupParameter(std::shared_ptr<LevelGenerator::LevelDupParameter> parameter) {
        dupParameter_ = std::move(parameter);
    }

    // The cell record, or null when the cell is outside the grid or was never created.
    GridData* GetGrid(std::int32_t x, std::int32_t y) const;
    // The cell record, created when needed; std::out_of_range outside the grid.
    GridData& GetOrCreateGrid(std::int32_t x, std::int32_t y);
    // The tower at a cell; null outside the tower array or where there is none.
    TileTowerDataPtr GetTower(std::int32_t x, std::int32_t y) const;

    // Refuses (Changed false) a second tile at the same X, Y and Z; otherwise gives the tile the
    // tower of its anchor cell and adds it.
    TileChange AddTileData(const TileDataPtr& tile);
    // Finds the tile by identity; Changed false when it is not on the board.
    TileChange RemoveTileData(const TileData& tile);
    // The unchecked forms: return the tiles whose cover changed.
    TileDataList DoAddTile(const TileDataPtr& tile);
    TileDataList DoRemoveTile(std::size_t index);

    // Null when the cell already has a tower.
    TileTowerDataPtr AddTileTowerData(Vector2Int cell, std::int32_t direction);
    // Stores the tower at its cell, replacing any.
    bool AddTowerData(const TileTowerDataPtr& tower);
    // Lays a new debuff on the tiles anchored at the cell on layer z that carry none; none when
    // the cell is outside the board or no tile takes it.
    std::optional<DebuffPlacement> AddDebuffDataToPosition(Vector2Int cell, std::int32_t z,
                                                           std::int32_t debuffId);

    // A copy with its own tiles (numbered anew), towers, cells and debuffs; the bounds, counts and
    // report facts are copied and the variant parameter is shared.
    std::unique_ptr<LevelPlayData> Clone() const;
    void CopyToNewData(LevelPlayData& target) const;

    // The grid bookkeeping alone (the exchange of two tiles uses it): list the tile in its cells
    // and raise their MaxZ; take it out of its cells and recompute their MaxZ.
    void AddTileToGrids(const TileDataPtr& tile);
    void RemoveTileFromGrids(const TileData& tile);

protected:
    // Lays a new debuff on the tiles found for it; none when no tile was found.
    std::optional<DebuffPlacement> LayDebuff(DebuffDataPtr debuff, TileDataList tiles);
    // AddTileData for a tile without a debuff, leaving every cover as it was (a clone sets them all
    // once its tiles lie); false for a second tile at the same X, Y and Z.
    bool AddTileLeavingCovers(const TileDataPtr& tile);
    void ResetBounds();
    void WidenBounds(const TileData& tile);
    void NewEmptyContent(std::int32_t width, std::int32_t height);

    Config::BoardModelsPtr models_;
    std::int32_t version_ = 0;
    std::string templateId_;
    TileDataList tileDatas_;
    DebuffDataList debuffDatas_;
    GridArray gridInfo_;
    TowerArray towerDatas_;
    std::int32_t levelWidth_ = 0;
    std::int32_t levelHeight_ = 0;
    std::int32_t initialNormalTileTotalCount_ = 0;
    std::int32_t initialNormalTileTypeCount_ = 0;
    std::int32_t minX_ = BoundMinStart;
    std::int32_t minY_ = BoundMinStart;
    std::int32_t minZ_ = BoundMinStart;
    std::int32_t maxX_ = BoundMaxStart;
    std::int32_t maxY_ = BoundMaxStart;
    std::int32_t maxZ_ = BoundMaxStart;
    std::shared_ptr<LevelPlayReportInfo> reportInfo_;
    std::shared_ptr<LevelGenerator::LevelDupParameter> dupParameter_;
    std::int32_t nextTileNum_ = 1;
};

}  // namespace Corvane::Data
