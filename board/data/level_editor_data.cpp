/*
 * Edits a level on top of the base board, where each operation first picks a layer and then
 * changes the board through the base class. With a layer filter set, placing and removing work on
 * the layer just under it; otherwise Helper searches the cell for the layer. Shifting the whole
 * level changes tile coordinates first and then moves the tower and grid arrays, because the grid
 * cells share the same tile objects. Operations that find nothing to do return an empty optional,
 * null or false.
 */
#include "board/data/level_editor_data.h"

#include <algorithm>

#include "board/data/helper.h"

namespace Corvane::Data {

std::unique_ptr<LevelEditorData> LevelEditorData::CreateNew(std::int32_t version, std::string levelId,
                                                            std::int32_t width, std::int32_t height,
                                                            Config::BoardModelsPtr models) {
    // The grid gets one more row and column than the level because a tile anchored in the last
    // column or row also reaches the next one. Towers occupy only anchor cells, so their array
    // keeps the plain size.
    return std::make_unique<LevelEditorData>(version, std::move(levelId), width, height, DebuffDataList{},
                                             TileDataList{}, GridArray(width + 1, height + 1),
                                             TowerArray(width, height), std::move(models));
}

// The base copy knows nothing of the layer filter, so the clone starts out showing every layer.
std::unique_ptr<LevelEditorData> LevelEditorData::Clone() const {
    auto target = std::make_unique<LevelEditorData>(models_);
    CopyToNewData(*target);
    return target;
}

// The sort reorders the tile list itself, so an index into that list taken before this call may
// point at another tile afterwards.
void LevelEditorData::SetCurrentShowMaxZ(std::int32_t maxZ) {
    currentShowMaxZ_ = maxZ;
    std::stable_sort(tileDatas_.begin(), tileDatas_.end(),
                     [](const TileDataPtr& a, const TileDataPtr& b) { return a->CompareTo(*b) < 0; });
}

// The level keeps its size, version and id, and the layer filter stays as set.
void LevelEditorData::ClearAll() {
    NewEmptyContent(levelWidth_, levelHeight_);
}

// Returns nothing when the cell lies past the level, Helper refuses the place, or the same
// position and layer is already taken.
std::optional<EditorTileChange> LevelEditorData::AddTileIdToPosition(Vector2Int cell, std::int32_t tileId) {
    if (cell.x >= levelWidth_ || cell.y >= levelHeight_) return std::nullopt;
    // A filter of 3 shows layers 0 to 2, so the tile goes to layer 2 even if higher layers hold
    // tiles. Without a filter, the next layer depends on whether the cell has a tower and on the
    // tile id.
    std::int32_t z = currentShowMaxZ_ != ShowAllZIndex
                         ? currentShowMaxZ_ - 1
                         : Helper::GetNextPositionZToAddForPositionXY(
                               *this, cell, GetTower(cell.x, cell.y) != nullptr, tileId);
    if (!Helper::CanAddTileOnPosition(*this, cell, z, tileId)) return std::nullopt;
    auto tile = std::make_shared<TileData>(cell.x, cell.y, z, tileId, models_);
    tile->SetTowerData(GetTower(cell.x, cell.y));
    TileChange added = AddTileData(tile);
    if (!added.Changed) return std::nullopt;
    return EditorTileChange{std::move(tile), std::move(added.CoverChangedTiles)};
}

// Only a tile anchored exactly at the cell matches; one that merely overlaps it from a
// neighbouring anchor is not taken.
std::optional<EditorTileChange> LevelEditorData::RemoveTileWithPosition(Vector2Int cell) {
    std::int32_t z = currentShowMaxZ_ != ShowAllZIndex
                         ? currentShowMaxZ_ - 1
                         : Helper::GetNextPositionZToRemoveForPositionXY(*this, cell);
    for (const auto& tile : tileDatas_) {
        if (tile->X() == cell.x && tile->Y() == cell.y && tile->Z() == z) {
            // The pointer is copied because RemoveTileData erases the list element that `tile`
            // refers to. Returning straight afterwards also avoids going on with an invalidated
            // loop.
            TileDataPtr found = tile;
            TileChange removed = RemoveTileData(*found);
            return EditorTileChange{std::move(found), std::move(removed.CoverChangedTiles)};
        }
    }
    return std::nullopt;
}

// The debuff is built before any tile is chosen because Helper needs it to make the choice. If no
// tile qualifies, LayDebuff returns nothing and the new debuff is dropped.
std::optional<DebuffPlacement> LevelEditorData::AddDebuffDataToPosition(Vector2Int cell,
                                                                        std::int32_t debuffId) {
    if (cell.x >= levelWidth_ || cell.y >= levelHeight_) return std::nullopt;
    auto debuff = std::make_shared<DebuffData>(debuffId, models_);
    TileDataList tiles =
        currentShowMaxZ_ != ShowAllZIndex
            ? Helper::GetNextTileDataToDebuffForPositionXYZ(*this, cell, currentShowMaxZ_ - 1, *debuff)
            : Helper::GetNextTileDataToDebuffForPositionXY(*this, cell, *debuff);
    return LayDebuff(std::move(debuff), std::move(tiles));
}

// Takes the whole debuff off, including its tiles at other cells, whichever of its tiles was found
// at this one.
std::optional<DebuffPlacement> LevelEditorData::RemoveDebuffDataWithPosition(Vector2Int cell) {
    TileDataPtr tile;
    if (currentShowMaxZ_ != ShowAllZIndex) {
        for (const auto& t : tileDatas_) {
            if (t->X() == cell.x && t->Y() == cell.y && t->Z() == currentShowMaxZ_ - 1) {
                tile = t;
                break;
            }
        }
    } else {
        tile = Helper::GetNextTileDataToRemoveDebuffForPositionXY(*this, cell);
    }
    if (!tile || tile->DebuffDataIndex() < 0) return std::nullopt;
    auto index = static_cast<std::size_t>(tile->DebuffDataIndex());
    if (index >= debuffDatas_.size()) return std::nullopt;
    // This pointer keeps the debuff alive after it is erased from the list, so that it can be
    // returned.
    DebuffDataPtr debuff = debuffDatas_[index];
    TileDataList tiles = debuff->GetAssociatedTiles();
    for (const auto& t : tiles) t->RemoveDebuff();
    // A tile stores its debuff as a position in debuffDatas_, so erasing one entry shifts the
    // later ones. Removing index 1 of three makes the tiles of debuff 2 point to index 1; without
    // this step they would name the wrong debuff or run past the end.
    for (std::size_t later = index + 1; later < debuffDatas_.size(); ++later) {
        for (const auto& t : debuffDatas_[later]->GetAssociatedTiles())
            t->UpdateDebuffIndex(t->DebuffDataIndex() - 1);
    }
    debuffDatas_.erase(debuffDatas_.begin() + static_cast<std::ptrdiff_t>(index));
    return DebuffPlacement{std::move(debuff), std::move(tiles)};
}

// A cell outside the array gives null, just as an empty one does.
TileTowerDataPtr LevelEditorData::RemoveTileTowerData(Vector2Int cell) {
    if (!towerDatas_.InBounds(cell.x, cell.y)) return nullptr;
    TileTowerDataPtr tower = std::move(towerDatas_.At(cell.x, cell.y));
    towerDatas_.At(cell.x, cell.y) = nullptr;
    return tower;
}

namespace {

// A cell may be absent because no tile has ever touched it, or present with an empty list after
// its tiles were removed; both count as free.
bool CellListsTile(const LevelPlayData& board, std::int32_t x, std::int32_t y) {
    GridData* g = board.GetGrid(x, y);
    return g && !g->AssociatedTiles.empty();
}

}  // namespace

// Tests the cells at the edge the level would move towards. Cells list every tile that overlaps
// them, not just those anchored there: at height 10, a 2 x 2 tile anchored at y 9 also lies in row
// 10 and so blocks Down.
bool LevelEditorData::CanMoveTileDatas(DataMoveDirection direction) const {
    switch (direction) {
        case DataMoveDirection::Up:
            for (std::int32_t x = 0; x < levelWidth_; ++x) {
                if (CellListsTile(*this, x, 0)) return false;
            }
            return true;
        case DataMoveDirection::Left:
            for (std::int32_t y = 0; y <= levelHeight_; ++y) {
                if (CellListsTile(*this, 0, y)) return false;
            }
            return true;
        case DataMoveDirection::Down:
            for (std::int32_t x = 0; x < levelWidth_; ++x) {
                if (CellListsTile(*this, x, levelHeight_)) return false;
            }
            return true;
        case DataMoveDirection::Right:
            for (std::int32_t y = 0; y <= levelHeight_; ++y) {
                if (CellListsTile(*this, levelWidth_, y)) return false;
            }
            return true;
        case DataMoveDirection::Fall:
            // Tiles of a tower are exempt because RiseOrFallTileData leaves them on their layers.
            for (const auto& t : tileDatas_) {
                if (!t->TowerData() && t->Z() <= 0) return false;
            }
            return true;
        default:
            return true;
    }
}

// Shifts the level by one cell or leaves it untouched when the edge is occupied. Rise and Fall
// yield no x or y step, so they return true without moving anything; RiseOrFallTileData handles
// those.
bool LevelEditorData::MoveTileData(DataMoveDirection direction) {
    if (!CanMoveTileDatas(direction)) return false;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    GetDeltaXYByDirection(direction, dx, dy);
    if (dx == 0 && dy == 0) return true;
    // Each tile is shifted once through the flat list. Going through the grid cells would shift a
    // tile once for every cell it overlaps.
    for (const auto& t : tileDatas_) {
        t->SetX(t->X() + dx);
        t->SetY(t->Y() + dy);
    }
    // Visiting from the side the level moves towards, every move lands on a place already vacated.
    bool ascending = direction == DataMoveDirection::Up || direction == DataMoveDirection::Left;
    // For Up, row 1 lands on row 0 and frees row 1 for row 2. In the opposite order row 2 would
    // overwrite row 1 before that had moved.
    auto visit = [&](std::int32_t width, std::int32_t height, auto move) {
        if (ascending) {
            for (std::int32_t i = 0; i < width; ++i) {
                for (std::int32_t j = 0; j < height; ++j) move(i, j);
            }
        } else {
            for (std::int32_t i = width - 1; i >= 0; --i) {
                for (std::int32_t j = height - 1; j >= 0; --j) move(i, j);
            }
        }
    };
    visit(levelWidth_, levelHeight_, [&](std::int32_t i, std::int32_t j) { MoveTowerData(i, j, dx, dy); });
    visit(levelWidth_ + 1, levelHeight_ + 1,
          [&](std::int32_t i, std::int32_t j) { MoveGridData(i, j, dx, dy); });
    return true;
}

// Refuses every direction but Rise and Fall, and refuses Fall as a whole if a single tile outside
// the towers is already on layer 0 or below.
bool LevelEditorData::RiseOrFallTileData(DataMoveDirection direction) {
    if (direction != DataMoveDirection::Rise && direction != DataMoveDirection::Fall) return false;
    if (!CanMoveTileDatas(direction)) return false;
    std::int32_t step = direction == DataMoveDirection::Rise ? 1 : -1;
    for (const auto& t : tileDatas_) {
        if (!t->TowerData()) t->SetZ(t->Z() + step);
    }
    return true;
}

// The tower goes first because AddTileData looks up the tower at a tile's new cell. Each tile must
// leave the board before its coordinates change, since removal uses them to find its grid cells.
// The list passed in must not be the board's own tile list, which is altered during the loop.
void LevelEditorData::MoveTowerAndTiles(std::int32_t i, std::int32_t j, DataMoveDirection direction,
                                        const TileDataList& tiles) {
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    GetDeltaXYByDirection(direction, dx, dy);
    MoveTowerData(i, j, dx, dy);
    for (const auto& t : tiles) {
        RemoveTileData(*t);
        t->SetX(t->X() + dx);
        t->SetY(t->Y() + dy);
        AddTileData(t);
    }
}

void LevelEditorData::MoveTowerData(std::int32_t i, std::int32_t j, std::int32_t dx, std::int32_t dy) {
    std::int32_t tx = i + dx;
    std::int32_t ty = j + dy;
    // Targets in row or column 0 are refused, so at width 10 a tower can only land on x 1 to 9.
    if (tx < 1 || tx >= levelWidth_ || ty < 1 || ty >= levelHeight_) return;
    if (!towerDatas_.InBounds(i, j)) return;
    // Only towers move, and never onto a tower that stayed at the edge: moving an empty cell onto
    // it would erase it.
    if (!towerDatas_.At(i, j) || towerDatas_.At(tx, ty)) return;
    TileTowerDataPtr tower = std::move(towerDatas_.At(i, j));
    towerDatas_.At(i, j) = nullptr;
    tower->SetX(tx);
    tower->SetY(ty);
    towerDatas_.At(tx, ty) = std::move(tower);
}

// Unlike a tower, an absent cell is moved too: writing null to the target clears what was there.
void LevelEditorData::MoveGridData(std::int32_t i, std::int32_t j, std::int32_t dx, std::int32_t dy) {
    std::int32_t tx = i + dx;
    std::int32_t ty = j + dy;
    if (tx < 0 || tx > levelWidth_ || ty < 0 || ty > levelHeight_) return;
    if (!gridInfo_.InBounds(i, j) || !gridInfo_.InBounds(tx, ty)) return;
    std::unique_ptr<GridData> cell = std::move(gridInfo_.At(i, j));
    if (cell) {
        cell->SetX(tx);
        cell->SetY(ty);
        cell->TilesChanged();  // its tiles have moved with it
    }
    gridInfo_.At(tx, ty) = std::move(cell);
}

// Changes only the coordinates and returns the affected tiles; grid cells and the tower itself are
// not touched. A null tower selects the tiles that belong to none.
TileDataList LevelEditorData::MoveTileDataByStack(DataMoveDirection direction,
                                                  const TileTowerDataPtr& tower) {
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    GetDeltaXYByDirection(direction, dx, dy);
    TileDataList moved;
    for (const auto& t : tileDatas_) {
        if (t->TowerData() == tower) {
            t->SetX(t->X() + dx);
            t->SetY(t->Y() + dy);
            moved.push_back(t);
        }
    }
    return moved;
}

// y grows downwards, so Up is -1. Rise and Fall leave both steps at 0.
void LevelEditorData::GetDeltaXYByDirection(DataMoveDirection direction, std::int32_t& dx, std::int32_t& dy) {
    dx = 0;
    dy = 0;
    switch (direction) {
        case DataMoveDirection::Up:
            dy = -1;
            break;
        case DataMoveDirection::Left:
            dx = -1;
            break;
        case DataMoveDirection::Down:
            dy = 1;
            break;
        case DataMoveDirection::Right:
            dx = 1;
            break;
        default:
            break;
    }
}

DataMoveDirection LevelEditorData::ReverseDirection(DataMoveDirection direction) {
    switch (direction) {
        case DataMoveDirection::Up:
            return DataMoveDirection::Down;
        case DataMoveDirection::Down:
            return DataMoveDirection::Up;
        case DataMoveDirection::Left:
            return DataMoveDirection::Right;
        case DataMoveDirection::Right:
            return DataMoveDirection::Left;
        default:
            return DataMoveDirection::Up;
    }
}

// At width 10, x may run from 0 to 9 for a tile or tower cell and from 0 to 10 for a grid cell.
bool LevelEditorData::PositionInReasonableRange(std::int32_t x, std::int32_t y, bool isGrid) const {
    std::int32_t extra = isGrid ? 1 : 0;
    return x >= 0 && x < levelWidth_ + extra && y >= 0 && y < levelHeight_ + extra;
}

}  // namespace Corvane::Data
