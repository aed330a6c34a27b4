#pragma once
// The board of the level editor: a board with a layer filter and the editing operations (add and
// remove tiles, debuffs and towers at a cell, shift the level one cell or one layer, clear it).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "board/data/level_play_data.h"

namespace Corvane::Data {

enum class DataMoveDirection : std::int32_t { Up = 0, Left = 1, Down = 2, Right = 3, Rise = 4, Fall = 5 };

enum class ShowMaxZMode : std::int32_t { ShowAll = 0, ShowBelowCertain = 1 };

// A tile placed or taken away, with the tiles whose cover changed.
struct EditorTileChange {
    TileDataPtr Tile;
    TileDataList CoverChangedTiles;
};

class LevelEditorData : public LevelPlayData {
public:
    static constexpr std::int32_t ShowAllZIndex = 0;

    explicit LevelEditorData(Config::BoardModelsPtr models) : LevelPlayData(std::move(models)) {}
    LevelEditorData(const Persist::LevelSaveData& record, Config::BoardModelsPtr models)
        : LevelPlayData(record, std::move(models)) {}
    LevelEditorData(std::int32_t version, std::string templateId, std::int32_t levelWidth,
                    std::int32_t levelHeight, DebuffDataList debuffDatas, TileDataList tileDatas,
                    GridArray gridInfo, TowerArray towerDatas, Config::BoardModelsPtr models)
        : LevelPlayData(version, std::move(templateId), levelWidth, levelHeight, std::move(debuffDatas),
                        std::move(tileDatas), std::move(gridInfo), std::move(towerDatas), std::move(models)) {
    }

    static std::unique_ptr<LevelEditorData> CreateNew(std::int32_t version, std::string levelId,
                                                      std::int32_t width, std::int32_t height,
                                                      Config::BoardModelsPtr models);
    std::unique_ptr<LevelEditorData> Clone() const;

    // 0 shows every layer; n > 0 shows the layers below n and the operations work on layer n - 1.
    std::int32_t CurrentShowMaxZ() const { return currentShowMaxZ_; }
    ShowMaxZMode GetShowMaxZMode() const {
        return currentShowMaxZ_ != ShowAllZIndex ? ShowMaxZMode::ShowBelowCertain : ShowMaxZMode::ShowAll;
    }
    void UpdateTemplateId(std::string id) { SetTemplateId(std::move(id)); }
    // Sets the filter and sorts the tiles by Z, then Y, then X.
    void SetCurrentShowMaxZ(std::int32_t maxZ);
    void ClearAll();

    std::optional<EditorTileChange> AddTileIdToPosition(Vector2Int cell, std::int32_t tileId);
    std::optional<EditorTileChange> RemoveTileWithPosition(Vector2Int cell);
    std::optional<DebuffPlacement> AddDebuffDataToPosition(Vector2Int cell, std::int32_t debuffId);
    std::optional<DebuffPlacement> RemoveDebuffDataWithPosition(Vector2Int cell);
    // The tower that stood at the cell, or null; the cell is emptied.
    TileTowerDataPtr RemoveTileTowerData(Vector2Int cell);

    bool CanMoveTileDatas(DataMoveDirection direction) const;
    bool MoveTileData(DataMoveDirection direction);
    bool RiseOrFallTileData(DataMoveDirection direction);
    void MoveTowerAndTiles(std::int32_t i, std::int32_t j, DataMoveDirection direction,
                           const TileDataList& tiles);
    void MoveTowerData(std::int32_t i, std::int32_t j, std::int32_t dx, std::int32_t dy);
    void MoveGridData(std::int32_t i, std::int32_t j, std::int32_t dx, std::int32_t dy);
    TileDataList MoveTileDataByStack(DataMoveDirection direction, const TileTowerDataPtr& tower);

    static void GetDeltaXYByDirection(DataMoveDirection direction, std::int32_t& dx, std::int32_t& dy);
    static DataMoveDirection ReverseDirection(DataMoveDirection direction);
    bool PositionInReasonableRange(std::int32_t x, std::int32_t y, bool isGrid) const;

    using LevelPlayData::AddDebuffDataToPosition;

private:
    std::int32_t currentShowMaxZ_ = ShowAllZIndex;
};

}  // namespace Corvane::Data
