/*
 * Keeps the tiles of a board in a flat list and, at the same time, in the grid cells they overlap,
 * with each cell tracking its top layer. Tiles also link to the tower at their anchor and, by list
 * position, to a debuff, so towers and debuffs have to be in place before the tiles that use them.
 * Adding and removing update these links together and finish by letting Helper refresh the cover.
 * Copying rebuilds the links with new objects and sets the covers once at the end.
 */
#include "board/data/level_play_data.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "board/data/helper.h"
#include "board/data/level_save_data.h"
#include "board/data/tile_type_values.h"

namespace Corvane::Data {

// CopyToNewData dereferences the report info, so each constructor creates one.
LevelPlayData::LevelPlayData(Config::BoardModelsPtr models)
    : models_(std::move(models)), reportInfo_(std::make_shared<LevelPlayReportInfo>()) {}

// The board shares the record's tiles, towers and debuffs instead of copying them, so later
// changes show in both. Null towers and tiles are skipped.
LevelPlayData::LevelPlayData(const Persist::LevelSaveData& record, Config::BoardModelsPtr models)
    : models_(std::move(models)), reportInfo_(std::make_shared<LevelPlayReportInfo>()) {
    ResetBounds();
    nextTileNum_ = 1;
    version_ = record.Version;
    templateId_ = record.TemplateId;
    levelWidth_ = record.LevelWidth;
    levelHeight_ = record.LevelHeight;
    towerDatas_ = TowerArray(levelWidth_, levelHeight_);
    for (const auto& tower : record.StackData) {
        if (tower) towerDatas_.At(tower->X(), tower->Y()) = tower;
    }
    // Debuffs and towers come before the tiles: adding a tile looks up its tower and throws if its
    // debuff index is outside this list.
    debuffDatas_ = record.DebuffDatas;
    tileDatas_.clear();
    tileDatas_.reserve(record.LevelData.size());
    gridInfo_ = GridArray(levelWidth_ + 1, levelHeight_ + 1);
    std::unordered_set<std::int32_t> normalIds;
    for (const auto& tile : record.LevelData) {
        if (!tile) continue;
        // Normal tiles with ids 5, 5 and 7 give a total of 3 and a type count of 2.
        if (tile->IsNormalTile()) {
            normalIds.insert(tile->TileId());
            ++initialNormalTileTotalCount_;
        }
        AddTileData(tile);
    }
    initialNormalTileTypeCount_ = static_cast<std::int32_t>(normalIds.size());
}

// Takes the parts as they are without running AddTileData, so cells, tower counts and covers must
// already agree with the tile list. Empty parts, as the level editor passes for a new level, meet
// this.
LevelPlayData::LevelPlayData(std::int32_t version, std::string templateId, std::int32_t levelWidth,
                             std::int32_t levelHeight, DebuffDataList debuffDatas, TileDataList tileDatas,
                             GridArray gridInfo, TowerArray towerDatas, Config::BoardModelsPtr models)
    : models_(std::move(models)),
      version_(version),
      templateId_(std::move(templateId)),
      tileDatas_(std::move(tileDatas)),
      debuffDatas_(std::move(debuffDatas)),
      gridInfo_(std::move(gridInfo)),
      towerDatas_(std::move(towerDatas)),
      levelWidth_(levelWidth),
      levelHeight_(levelHeight),
      reportInfo_(std::make_shared<LevelPlayReportInfo>()) {}

LevelPlayData::~LevelPlayData() = default;

void LevelPlayData::ResetBounds() {
    minX_ = minY_ = minZ_ = BoundMinStart;
    maxX_ = maxY_ = maxZ_ = BoundMaxStart;
}

// Removing a tile does not narrow the bounds: with tiles added at x 2 and 8, maxX_ is still 8
// after the second one is removed.
void LevelPlayData::WidenBounds(const TileData& tile) {
    minX_ = std::min(minX_, tile.X());
    minY_ = std::min(minY_, tile.Y());
    minZ_ = std::min(minZ_, tile.Z());
    maxX_ = std::max(maxX_, tile.X());
    maxY_ = std::max(maxY_, tile.Y());
    maxZ_ = std::max(maxZ_, tile.Z());
}

// The level's stored width and height are not changed here, so callers pass sizes that match them.
void LevelPlayData::NewEmptyContent(std::int32_t width, std::int32_t height) {
    debuffDatas_.clear();
    tileDatas_.clear();
    gridInfo_ = GridArray(width + 1, height + 1);
    towerDatas_ = TowerArray(width, height);
}

// Null means either outside the grid or not yet created. The board keeps ownership, and the
// pointer dies when the grid is replaced.
GridData* LevelPlayData::GetGrid(std::int32_t x, std::int32_t y) const {
    if (!gridInfo_.InBounds(x, y)) return nullptr;
    return gridInfo_.At(x, y).get();
}

// Does no bounds check of its own, unlike GetGrid. Cells are allocated one by one, so a returned
// reference survives the creation of others.
GridData& LevelPlayData::GetOrCreateGrid(std::int32_t x, std::int32_t y) {
    auto& slot = gridInfo_.At(x, y);
    if (!slot) slot = std::make_unique<GridData>(x, y);
    return *slot;
}

TileTowerDataPtr LevelPlayData::GetTower(std::int32_t x, std::int32_t y) const {
    if (!towerDatas_.InBounds(x, y)) return nullptr;
    return towerDatas_.At(x, y);
}

// Returns an unchanged result, and leaves the tile out, when another tile has the same anchor and
// layer.
TileChange LevelPlayData::AddTileData(const TileDataPtr& tile) {
    GridData& anchor = GetOrCreateGrid(tile->X(), tile->Y());
    for (const auto& t : anchor.AssociatedTiles) {
        // x and y are compared as well because the cell also lists tiles anchored nearby: a 2 x 2
        // tile at (3, 4) appears in cell (4, 5) too.
        if (t->X() == tile->X() && t->Y() == tile->Y() && t->Z() == tile->Z()) return {};
    }
    // Must precede DoAddTile, which raises the count of the tower set here.
    tile->SetTowerData(GetTower(tile->X(), tile->Y()));
    return {true, DoAddTile(tile)};
}

// Looks for this very object; another tile with equal position and id does not match.
TileChange LevelPlayData::RemoveTileData(const TileData& tile) {
    for (std::size_t i = 0; i < tileDatas_.size(); ++i) {
        if (tileDatas_[i].get() == &tile) return {true, DoRemoveTile(i)};
    }
    return {};
}

TileDataList LevelPlayData::DoAddTile(const TileDataPtr& tile) {
    // Checked before anything changes, so a bad index leaves the board as it was.
    DebuffDataPtr debuff;
    if (tile->DebuffDataIndex() >= 0) {
        auto index = static_cast<std::size_t>(tile->DebuffDataIndex());
        if (index >= debuffDatas_.size()) {
            throw std::out_of_range("tile debuff index " + std::to_string(index) + " outside the " +
                                    std::to_string(debuffDatas_.size()) + " debuffs of the board");
        }
        debuff = debuffDatas_[index];
    }
    // A number below 1 means none was given yet, so a tile that is taken off and added again keeps
    // its number.
    if (tile->TileNum() < 1) tile->SetTileNum(nextTileNum_++);
    AddTileToGrids(tile);
    tileDatas_.push_back(tile);
    if (const auto& tower = tile->TowerData()) tower->SetCurTilesCount(tower->CurTilesCount() + 1);
    if (debuff) {
        tile->SetDebuffData(debuff);
        debuff->AddAssociatedTile(tile);
    }
    WidenBounds(*tile);
    // Comes last so that Helper sees the board with the tile in it.
    return Helper::ChangeCoverStatus(*this, tile, true);
}

// Leaves the tile's own tower and debuff index in place, which lets AddTileData link it to the
// same debuff again while that index stays valid.
TileDataList LevelPlayData::DoRemoveTile(std::size_t index) {
    // Holds the tile past the erase below, which may drop the last other reference to it.
    TileDataPtr tile = tileDatas_.at(index);
    RemoveTileFromGrids(*tile);
    tileDatas_.erase(tileDatas_.begin() + static_cast<std::ptrdiff_t>(index));
    if (const auto& tower = tile->TowerData()) tower->SetCurTilesCount(tower->CurTilesCount() - 1);
    // An index outside the list is passed over here, whereas adding such a tile throws.
    if (tile->DebuffDataIndex() >= 0 &&
        static_cast<std::size_t>(tile->DebuffDataIndex()) < debuffDatas_.size()) {
        debuffDatas_[static_cast<std::size_t>(tile->DebuffDataIndex())]->RemoveAssociatedTile(*tile);
    }
    return Helper::ChangeCoverStatus(*this, tile, false);
}

// A 2 x 2 tile at (3, 4) is listed in (3, 4), (3, 5), (4, 4) and (4, 5). All of them must lie
// within the grid.
void LevelPlayData::AddTileToGrids(const TileDataPtr& tile) {
    for (const auto& offset : Helper::GetOccupiedGrids(tile->GetSize())) {
        GridData& cell = GetOrCreateGrid(tile->X() + offset.x, tile->Y() + offset.y);
        cell.AssociatedTiles.push_back(tile);
        cell.TilesChanged();
        if (tile->Z() > cell.MaxZ()) cell.SetMaxZ(tile->Z());
    }
}

void LevelPlayData::RemoveTileFromGrids(const TileData& tile) {
    for (const auto& offset : Helper::GetOccupiedGrids(tile.GetSize())) {
        GridData* cell = GetGrid(tile.X() + offset.x, tile.Y() + offset.y);
        if (!cell) continue;
        auto& tiles = cell->AssociatedTiles;
        for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) {
            if (it->get() == &tile) {
                // The base of a reverse iterator points one past its element, so it is advanced
                // once to erase the match itself.
                tiles.erase(std::next(it).base());
                cell->TilesChanged();
                break;
            }
        }
        // The top layer has to be searched again because the removed tile may have been the
        // highest: layers 0, 2 and 5 without 5 give 2. A cell with no tiles left falls back to
        // EmptyZ.
        std::int32_t top = GridData::EmptyZ;
        for (const auto& t : tiles) top = std::max(top, t->Z());
        cell->SetMaxZ(top);
    }
}

// Never replaces a tower: an occupied cell gives null. AddTowerData below overwrites whatever
// stands there.
TileTowerDataPtr LevelPlayData::AddTileTowerData(Vector2Int cell, std::int32_t direction) {
    auto& slot = towerDatas_.At(cell.x, cell.y);
    if (slot) return nullptr;
    slot = std::make_shared<TileTowerData>(cell.x, cell.y, direction);
    return slot;
}

bool LevelPlayData::AddTowerData(const TileTowerDataPtr& tower) {
    towerDatas_.At(tower->X(), tower->Y()) = tower;
    return true;
}

std::optional<DebuffPlacement> LevelPlayData::AddDebuffDataToPosition(Vector2Int cell, std::int32_t z,
                                                                      std::int32_t debuffId) {
    if (cell.x >= levelWidth_ || cell.y >= levelHeight_) return std::nullopt;
    auto debuff = std::make_shared<DebuffData>(debuffId, models_);
    TileDataList tiles = Helper::GetNextTileDataToDebuffForPositionXYZ(*this, cell, z, *debuff);
    return LayDebuff(std::move(debuff), std::move(tiles));
}

// Links both ways: the debuff lists its tiles, and each tile stores the debuff and its position in
// debuffDatas_. With two debuffs on the board the new one gets index 2. An empty tile list changes
// nothing.
std::optional<DebuffPlacement> LevelPlayData::LayDebuff(DebuffDataPtr debuff, TileDataList tiles) {
    if (tiles.empty()) return std::nullopt;
    for (const auto& t : tiles) debuff->AddAssociatedTile(t);
    debuffDatas_.push_back(debuff);
    auto index = static_cast<std::int32_t>(debuffDatas_.size() - 1);
    for (const auto& t : tiles) {
        t->UpdateDebuffIndex(index);
        t->SetDebuffData(debuff);
    }
    return DebuffPlacement{std::move(debuff), std::move(tiles)};
}

std::unique_ptr<LevelPlayData> LevelPlayData::Clone() const {
    auto target = std::make_unique<LevelPlayData>(models_);
    CopyToNewData(*target);
    return target;
}

// Replaces the target's content with new tiles, towers and debuffs, so editing one board leaves
// the other's objects alone.
void LevelPlayData::CopyToNewData(LevelPlayData& target) const {
    target.models_ = models_;
    target.version_ = version_;
    target.templateId_ = templateId_;
    target.levelWidth_ = levelWidth_;
    target.levelHeight_ = levelHeight_;
    target.initialNormalTileTotalCount_ = initialNormalTileTotalCount_;
    target.initialNormalTileTypeCount_ = initialNormalTileTypeCount_;
    // Bounds are copied as they stand, so any width left by removed tiles carries over.
    target.minX_ = minX_;
    target.minY_ = minY_;
    target.minZ_ = minZ_;
    target.maxX_ = maxX_;
    target.maxY_ = maxY_;
    target.maxZ_ = maxZ_;
    target.dupParameter_ = dupParameter_;
    target.reportInfo_ = std::make_shared<LevelPlayReportInfo>(*reportInfo_);
    target.NewEmptyContent(levelWidth_, levelHeight_);
    target.nextTileNum_ = 1;

    // Towers come before tiles so that each copied tile finds its tower. Their tile counts are not
    // copied but build up again as the tiles are added.
    for (std::int32_t x = 0; x < towerDatas_.Width(); ++x) {
        for (std::int32_t y = 0; y < towerDatas_.Height(); ++y) {
            if (const auto& tower = towerDatas_.At(x, y)) target.AddTileTowerData({x, y}, tower->Direction());
        }
    }

    // Debuffs follow their tiles: each debuff that some tile carries gets one copy, in the
    // source's list order, and every tile that carried it carries the copy, wherever it lies.
    // A debuff that no tile carries is left out.
    std::vector<const DebuffData*> used;
    for (const auto& tile : tileDatas_) {
        if (const auto& d = tile->GetDebuffData()) {
            if (std::find(used.begin(), used.end(), d.get()) == used.end()) used.push_back(d.get());
        }
    }
    std::vector<std::pair<const DebuffData*, DebuffDataPtr>> copies;
    // The position in `copies` doubles as the debuff's index in the target, because makeCopy
    // appends to both lists together and the target's list starts empty.
    auto copyOf = [&](const DebuffData* d) -> std::pair<DebuffDataPtr, std::int32_t> {
        for (std::size_t i = 0; i < copies.size(); ++i) {
            if (copies[i].first == d) return {copies[i].second, static_cast<std::int32_t>(i)};
        }
        return {nullptr, -1};
    };
    auto makeCopy = [&](const DebuffData* d) {
        copies.emplace_back(d, std::make_shared<DebuffData>(d->DebuffId(), models_));
        target.debuffDatas_.push_back(copies.back().second);
    };
    // With debuffs A, B and C of which tiles carry A and C, the copies get indices 0 and 1, so the
    // tiles of C change from 2 to 1.
    for (const auto& d : debuffDatas_) {
        if (std::find(used.begin(), used.end(), d.get()) != used.end() && !copyOf(d.get()).first)
            makeCopy(d.get());
    }
    // A tile may carry a debuff that is not in the source's list; those are appended after the
    // listed ones.
    for (const DebuffData* d : used) {
        if (!copyOf(d).first) makeCopy(d);
    }

    for (const auto& tile : tileDatas_) {
        auto copy = std::make_shared<TileData>(tile->X(), tile->Y(), tile->Z(), tile->TileId(), models_);
        // A tile whose anchor and layer are already taken in the target is dropped before its
        // debuff is linked.
        if (!target.AddTileLeavingCovers(copy)) continue;
        if (const auto& d = tile->GetDebuffData()) {
            auto [debuff, index] = copyOf(d.get());
            copy->UpdateDebuffIndex(index);
            copy->SetDebuffData(debuff);
            debuff->AddAssociatedTile(copy);
        }
    }
    // Once every tile lies, each tile's cover is what adding them one by one would have left.
    for (const auto& tile : target.tileDatas_) {
        // The highest top among the overlapped cells decides. A tile on layer 1 over cells with
        // tops 1, 1, 3 and 1 is covered; the one on layer 3 sees its own layer as the top and is
        // not.
        std::int32_t top = 0;
        for (const auto& offset : Helper::GetOccupiedGrids(tile->GetSize())) {
            if (const GridData* cell = target.GetGrid(tile->X() + offset.x, tile->Y() + offset.y))
                top = std::max(top, cell->MaxZ());
        }
        tile->SetCover(tile->Z() < top);
    }
}

// Does the steps of AddTileData and DoAddTile except linking the debuff and refreshing covers,
// both of which the caller must do. A change to the shared steps has to be made in both places.
bool LevelPlayData::AddTileLeavingCovers(const TileDataPtr& tile) {
    GridData& anchor = GetOrCreateGrid(tile->X(), tile->Y());
    for (const auto& t : anchor.AssociatedTiles) {
        if (t->X() == tile->X() && t->Y() == tile->Y() && t->Z() == tile->Z()) return false;
    }
    tile->SetTowerData(GetTower(tile->X(), tile->Y()));
    if (tile->TileNum() < 1) tile->SetTileNum(nextTileNum_++);
    AddTileToGrids(tile);
    tileDatas_.push_back(tile);
    if (const auto& tower = tile->TowerData()) tower->SetCurTilesCount(tower->CurTilesCount() + 1);
    WidenBounds(*tile);
    return true;
}

}  // namespace Corvane::Data
