/*
 * Carries out changes to the board of the current level part and keeps the sets of uncovered and
 * debuffed tiles in step with it. Adding, removing and moving run through one add and one remove
 * step, which change the board first, then pass the changed covers to the sets; removals are also
 * reported to the game data service. An exchange of two tiles bypasses both steps and works on
 * grids and sets directly. Added tiles get their place from the placement, which in turn reads the
 * uncovered tiles from this service.
 */
#include "board/services/tile_service.h"

#include <stdexcept>
#include <string>

#include "board/data/debuff_data.h"
#include "board/data/helper.h"

namespace Corvane::GamePlayer::Data::Services::Dori {

using Corvane::Data::Helper;
using Corvane::Data::LevelPlayData;
using Corvane::Data::TileChange;
using Corvane::Data::TileData;
using Corvane::Data::TileDataList;
using Corvane::Data::TileDataPtr;
using Corvane::Data::TileTowerData;

namespace {

constexpr std::int32_t kCoinAssetId = 100;

bool ListsCoin(const Config::MatchOutput& output) {
    for (const auto& prize : output.PrizeAssets)
        if (prize.AssetId == kCoinAssetId) return true;
    return false;
}

void AppendAll(TileDataList& to, const TileDataList& from) {
    to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

// The list of boards is kept by reference and the current board as a plain pointer into it, so the
// list must outlive the service. A missing part stops construction with an exception, which lets
// the other methods use the board without a null check.
TileService::TileService(const LevelPlayDataList& levelPlayDatas, std::int32_t partIndex,
                         IServices::Game::IGameDataService& gameDataService,
                         IServices::Game::ILevelRandom& random)
    : gameDataService_(gameDataService), levelPlayDatas_(levelPlayDatas) {
    if (partIndex < 0 || static_cast<std::size_t>(partIndex) >= levelPlayDatas.size() ||
        !levelPlayDatas[partIndex])
        throw std::out_of_range("no board for level part " + std::to_string(partIndex));
    levelPlayData_ = levelPlayDatas[partIndex].get();
    const auto& tiles = levelPlayData_->TileDatas();
    tiles_.Reserve(tiles.size());
    // A tap adds at most five characters ("-" and the count): room for a tap a tile, so that the
    // taps that clear the board do not grow it.
    normalTileHistory_.reserve(5 * (tiles.size() + 1));
    for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) tiles_.OnTileAdded(*it);
    placement_ = MakeTilePlacement(*levelPlayData_, *this, random);
}

// The result is a new list, so callers may drop entries from it, as the placement does, or change
// the board while walking it.
TileDataList TileService::GetHighlightNormalTiles() const {
    TileDataList list;
    tiles_.Highlighted().ForEach([&](const TileDataPtr& tile) {
        if (tile->IsNormalTile()) list.push_back(tile);
    });
    return list;
}

TileDataList TileService::GetHighlightBlockerTiles() const {
    TileDataList list;
    tiles_.Highlighted().ForEach([&](const TileDataPtr& tile) {
        if (tile->IsBlockerTile()) list.push_back(tile);
    });
    return list;
}

TileDataList TileService::GetHighlightNormalDebuffTiles() const {
    TileDataList list;
    // Without a debuffed tile the walk over the uncovered ones could find nothing, so it is
    // skipped.
    if (tiles_.Debuffed().Count() == 0) return list;
    tiles_.Highlighted().ForEach([&](const TileDataPtr& tile) {
        if (tile->IsNormalTile() && tile->GetDebuffData()) list.push_back(tile);
    });
    return list;
}

TileDataList TileService::GetHighlightBlockerDebuffTiles() const {
    TileDataList list;
    if (tiles_.Debuffed().Count() == 0) return list;
    tiles_.Highlighted().ForEach([&](const TileDataPtr& tile) {
        if (tile->IsBlockerTile() && tile->GetDebuffData()) list.push_back(tile);
    });
    return list;
}

bool TileService::AnyHighlightTile(const std::function<bool(const TileData&)>& test) const {
    return tiles_.Highlighted().Any([&](const TileDataPtr& tile) { return test(*tile); });
}

// Appends the current count of open normal tiles: counts of 12 and then 11 give "12-11". The first
// entry has no leading dash.
void TileService::UpdateHighlightNormalTiles() {
    std::int32_t open = 0;
    tiles_.Highlighted().ForEach([&](const TileDataPtr& tile) { open += tile->IsNormalTile(); });
    if (!normalTileHistory_.empty()) normalTileHistory_ += '-';
    normalTileHistory_ += std::to_string(open);
}

// Returns the board's answer unchanged; AddTiles depends on Changed being false to learn that a
// place is occupied.
TileChange TileService::DoAddTile(const TileDataPtr& tile) {
    TileChange change = levelPlayData_->AddTileData(tile);
    tiles_.OnCoversChanged(change.CoverChangedTiles);
    // Only a tile the board took joins the sets: a refused tile is not on the board and must not
    // be offered as uncovered.
    if (change.Changed) tiles_.OnTileAdded(tile);
    return change;
}

// A tile the board does not give up leaves the sets untouched and is not reported. MoveTileToBag
// relies on the false Changed to look in staging instead.
TileChange TileService::DoRemoveTile(const TileDataPtr& tile) {
    TileChange change = levelPlayData_->RemoveTileData(*tile);
    if (change.Changed) {
        tiles_.OnCoversChanged(change.CoverChangedTiles);
        tiles_.OnTileRemoved(*tile);
        gameDataService_.OnTileRemovedFromCore(tile);
    }
    return change;
}

TileChange TileService::AddTileToLevelPlayData(const TileDataPtr& tile) {
    return DoAddTile(tile);
}

TileChange TileService::RemoveTilesFromLevelPlayData(const TileDataPtr& tile) {
    return DoRemoveTile(tile);
}

// Places the tiles one at a time, each on the board before the next is placed, so later choices
// see the earlier ones. A count of zero or less adds nothing. UpdatedTiles joins the cover changes
// of all additions, so a tile can be listed more than once.
AddTilesResult TileService::AddTiles(const TileCountMap& addInfo, const TileDataPtr& oldTile,
                                     bool onHighlightTiles) {
    AddTilesResult result;
    for (const auto& [tileId, count] : addInfo) {
        for (std::int32_t i = 0; i < count; ++i) {
            TileDataPtr tile =
                placement_->GetAddTileData(result.AddedTiles, tileId, oldTile, onHighlightTiles);
            // A tile without a place is left out, so AddedTiles can be shorter than the request.
            if (!tile) continue;
            TileChange change = DoAddTile(tile);
            // A tile already lies at that X, Y and Z: climb until the board takes it (it holds
            // finitely many tiles, so this ends).
            while (!change.Changed) {
                // With tiles at heights 0 and 1 of the same X and Y, a tile placed at 0 is refused
                // twice and ends at 2.
                tile->SetZ(tile->Z() + 1);
                change = DoAddTile(tile);
            }
            result.AddedTiles.push_back(tile);
            AppendAll(result.UpdatedTiles, change.CoverChangedTiles);
        }
    }
    return result;
}

AddTilesResult TileService::AddTilesToLevelPlayDataOnOldTilePosition(const TileCountMap& addInfo,
                                                                     const TileDataPtr& oldTile) {
    // Every new tile starts at the old tile's X, Y and Z, and the climb in AddTiles stacks them.
    // If the old tile still lies at height 3 with nothing above it, two new ones end at 4 and 5.
    return AddTiles(addInfo, oldTile, false);
}

AddTilesResult TileService::AddTilesToLevelPlayDataOnRandomPosition(const TileCountMap& addInfo) {
    return AddTiles(addInfo, nullptr, false);
}

AddTilesResult TileService::AddTilesToLevelPlayDataOnHighlightTiles(const TileCountMap& addInfo) {
    return AddTiles(addInfo, nullptr, true);
}

// The height is worked out while the tile still lies on the board. The tile must then be taken off
// before its coordinates change, so that the board and the sets remove it under its old place. The
// game data service sees this removal like any other.
TileChange TileService::MoveTileDataToNewPosition(const TileDataPtr& tile, Vector2Int cell) {
    const std::int32_t z =
        Helper::GetNextPositionZToAddForPositionXY(*levelPlayData_, cell, false, tile->TileId());
    TileChange removed = DoRemoveTile(tile);
    tile->SetX(cell.x);
    tile->SetY(cell.y);
    tile->SetZ(z);
    TileChange added = DoAddTile(tile);
    TileChange result{true, std::move(removed.CoverChangedTiles)};
    // Tiles uncovered by leaving come first, then those affected by the arrival; a tile touched by
    // both is listed twice.
    AppendAll(result.CoverChangedTiles, added.CoverChangedTiles);
    return result;
}

// Returns false, and reports nothing, when the tile already has the id. The old id is saved before
// the change because the report needs it.
bool TileService::TransformTile(const TileDataPtr& tile, std::int32_t toTileId) {
    if (tile->TileId() == toTileId) return false;
    const std::int32_t previous = tile->TileId();
    tile->SetTileId(toTileId);
    gameDataService_.OnTileTransformed(tile, previous);
    return true;
}

bool TileService::TransformTileStatus(const TileDataPtr& tile, std::int32_t toStatusId) {
    tile->UpdateStatusId(toStatusId);
    // The id stays the same here, so it is passed as the previous one too. Unlike TransformTile,
    // this reports even when the status is already the requested one.
    gameDataService_.OnTileTransformed(tile, tile->TileId());
    return true;
}

// A tile without a debuff is left as it is. The debuff's list is cleared while the tile still
// leads to it, and the sets are told last, once the tile has lost its debuff.
void TileService::RemoveTileDebuff(const TileDataPtr& tile) {
    const auto& debuff = tile->GetDebuffData();
    if (!debuff) return;
    // The other tiles of the debuff keep their reference to it; it lists none of them any more.
    debuff->ClearAssociatedTiles();
    tile->RemoveDebuff();
    tiles_.OnDebuffRemoved(*tile);
}

void TileService::AddTowerData(Vector2Int cell, std::int32_t direction) {
    levelPlayData_->AddTowerData(std::make_shared<TileTowerData>(cell.x, cell.y, direction));
}

// Looks for a normal tile exactly one tile away on the four sides, at whatever height and whether
// covered or not. For a tile at (4, 4) the cells are (4, 2), (4, 6), (2, 4) and (6, 4).
bool TileService::HasBesideNormalTile(const TileData& tile) const {
    const Vector2Int cells[4] = {{tile.X(), tile.Y() - 2},
                                 {tile.X(), tile.Y() + 2},
                                 {tile.X() - 2, tile.Y()},
                                 {tile.X() + 2, tile.Y()}};
    for (const auto& cell : cells) {
        if (!Helper::IsGridValid(cell.x, cell.y, *levelPlayData_)) continue;
        const auto* grid = levelPlayData_->GetGrid(cell.x, cell.y);
        if (!grid) continue;
        for (const auto& other : grid->AssociatedTiles)
            if (other->IsNormalTile() && other->X() == cell.x && other->Y() == cell.y) return true;
    }
    return false;
}

// Takes both tiles out of the grids and sets under their old places. It must be followed by
// ExchangeTileTempAddBack, and the positions may change only between the two.
void TileService::ExchangeTileTempRemove(const TileDataPtr& tile1, const TileDataPtr& tile2) {
    levelPlayData_->RemoveTileFromGrids(*tile1);
    levelPlayData_->RemoveTileFromGrids(*tile2);
    tiles_.OnTileTempRemoved(*tile1);
    tiles_.OnTileTempRemoved(*tile2);
}

void TileService::ExchangeTileTempAddBack(const TileDataPtr& tile1, const TileDataPtr& tile2) {
    levelPlayData_->AddTileToGrids(tile1);
    levelPlayData_->AddTileToGrids(tile2);
    tiles_.OnTileAddedBack(tile1);
    tiles_.OnTileAddedBack(tile2);
}

void TileService::ExchangeTilePosAndTower(const TileDataPtr& tile1, const TileDataPtr& tile2) {
    // Without this, one tile would be taken out and added back twice.
    if (tile1 == tile2) return;
    ExchangeTileTempRemove(tile1, tile2);
    // No cover is computed: each tile takes over the other's cover with its place.
    const std::int32_t x = tile1->X(), y = tile1->Y(), z = tile1->Z(), towerChangedZ = tile1->TowerChangedZ();
    const auto tower = tile1->TowerData();
    const bool cover = tile1->HasCover();
    tile1->UpdateInfos(tile2->X(), tile2->Y(), tile2->Z(), tile2->TowerChangedZ(), tile2->TowerData(),
                       tile2->HasCover());
    tile2->UpdateInfos(x, y, z, towerChangedZ, tower, cover);
    ExchangeTileTempAddBack(tile1, tile2);
}

// Call this for the tile that leaves its tower. Tiles of the same tower above it drop by one in
// TowerChangedZ, while their Z stays as it is. With tiles at Z 0, 1 and 2, when 1 leaves only the
// tile at 2 is shifted. The leaving tile is not above itself, so it is not shifted even if it is
// still on the board.
TileDataList TileService::UpdateTowerLeaveTile(const TileData& tile) {
    TileDataList shifted;
    const auto& tower = tile.TowerData();
    if (!tower) return shifted;
    for (const auto& other : levelPlayData_->TileDatas()) {
        if (other->TowerData() == tower && other->Z() > tile.Z()) {
            other->SetTowerChangedZ(other->TowerChangedZ() - 1);
            shifted.push_back(other);
        }
    }
    return shifted;
}

// Looks through the boards of all level parts, not only the current one. One debuff or blocker
// tile whose match output lists the coin is enough; missing boards, debuffs and models are passed
// over.
bool TileService::CanDropCoin() const {
    for (const auto& board : levelPlayDatas_) {
        if (!board) continue;
        for (const auto& debuff : board->DebuffDatas()) {
            const auto& model = debuff ? debuff->GetDebuffModel() : nullptr;
            if (model && ListsCoin(model->MatchOutput)) return true;
        }
        for (const auto& tile : board->TileDatas()) {
            if (!tile->IsBlockerTile() || !tile->GetModel()) continue;
            const auto* blocker = tile->GetModel()->AsBlocker();
            if (blocker && ListsCoin(blocker->MatchOutput)) return true;
        }
    }
    return false;
}

}  // namespace Corvane::GamePlayer::Data::Services::Dori
