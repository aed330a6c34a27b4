/*
 * Chooses the cell and height for each tile added to a running board and builds the tile there,
 * leaving it to the caller to put it on the board. A request goes to an uncovered tile, to the old
 * tile's place or to an empty cell; the uncovered route falls back to the empty cells, and these
 * fall back to a random cell within the board's bounds. The routes share one random source, so
 * adding, dropping or reordering a draw changes the result of every later one.
 */
#include "board/services/tile_placement_proxy.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "board/core/level_random.h"
#include "board/data/helper.h"

namespace Corvane::GamePlayer::Data::Services::Dori {

using Corvane::Data::Helper;
using Corvane::Data::LevelPlayData;
using Corvane::Data::TileData;
using Corvane::Data::TileDataList;
using Corvane::Data::TileDataPtr;

namespace {

// Redraws after the first draw, so at most eleven cells are drawn for one tile.
constexpr std::int32_t kMaxRedraws = 10;

// A draw in [min, max], the board's bounds; a board that never held a tile spans its grid. Bounds
// of one cell still take their draw: every later draw depends on it.
std::int32_t DrawInRange(std::int32_t min, std::int32_t max, std::int32_t gridMax,
                         const TileAddProxy::RandomDraw& random) {
    if (min > max) {
        min = 0;
        max = std::max(gridMax - 1, 0);
    }
    // Both ends count: for min 2 and max 5 the span is 4, the draw gives 0 to 3 and the result 2
    // to 5. The sum is 64 bits wide because max - min + 1 can overflow 32. A span too large for
    // the draw's argument gives min and takes no draw.
    const std::int64_t span = std::int64_t{max} - min + 1;
    if (span > std::numeric_limits<std::int32_t>::max()) return min;
    return min + random(static_cast<std::int32_t>(span));
}

}  // namespace

// The board and the tile service are held by reference and must outlive the proxy. Nothing is
// called on either here, which matters because TileService creates its placement inside its own
// constructor.
TileAddProxy::TileAddProxy(LevelPlayData& levelPlayData, IServices::Dori::ITileDataService& tileDataService,
                           RandomDraw random)
    : _levelPlayData(levelPlayData), _tileDataService(tileDataService), random_(std::move(random)) {}

// onHighlightTiles wins over oldTile when both are given. The old tile's place takes no draw, but
// it still goes through the grid check, since the new id may have a larger footprint than the old
// one.
TileDataPtr TileAddProxy::GetAddTileData(const TileDataList& addedTiles, std::int32_t tileId,
                                         const TileDataPtr& oldTile, bool onHighlightTiles) {
    Position place;
    if (onHighlightTiles)
        place = getRandomPosOnHighlightTiles_(addedTiles, tileId);
    else if (oldTile)
        place = {oldTile->X(), oldTile->Y(), oldTile->Z()};
    else
        place = getEmptyPosForAddTile_(addedTiles, tileId);
    // The draws above are the rules' own; a place whose footprint would leave the grid is no
    // place, and the tile is not added.
    if (!FitsGrid({place.x, place.y}, tileId)) return nullptr;
    return std::make_shared<TileData>(place.x, place.y, place.z, tileId, _levelPlayData.Models());
}

// Offsets 0 to 3 go straight along one axis, 4 to 7 diagonally. Tiles side by side are 2 apart, so
// a step of 1 is half a tile. Changing the order of the table changes where tiles land for the
// same draws.
Vector2Int TileAddProxy::GetOffset(std::int32_t index) {
    if (index < 0) index = Draw(MaxOffsetIndex + 1);
    switch (index) {
        case 0:
            return {0, -1};
        case 1:
            return {0, 1};
        case 2:
            return {-1, 0};
        case 3:
            return {1, 0};
        case 4:
            return {-1, -1};
        case 5:
            return {-1, 1};
        case 6:
            return {1, -1};
        case 7:
            return {1, 1};
        default:
            return {0, 1};
    }
}

bool TileAddProxy::FitsGrid(Vector2Int cell, std::int32_t tileId) const {
    const auto& models = _levelPlayData.Models();
    // An id without a model is measured as a tile of size 1 by 1.
    const Vector2Int size =
        models && models->IsExist(tileId) ? models->GetTileModel(tileId)->Size : Vector2Int{1, 1};
    for (const auto& offset : Helper::GetOccupiedGrids(size)) {
        const std::int64_t x = std::int64_t{cell.x} + offset.x, y = std::int64_t{cell.y} + offset.y;
        if (x < 0 || y < 0 || x > _levelPlayData.LevelWidth() || y > _levelPlayData.LevelHeight())
            return false;
    }
    return true;
}

TileAddProxy::Position TileAddProxy::getEmptyPosForAddTile_(const TileDataList& addedTiles,
                                                            std::int32_t tileId) {
    // Every empty place counts for the draw, also one a wider tile would not fit.
    const auto empty = Helper::GetEmptyPositions(_levelPlayData);
    // No draw is taken here when the list is empty, so the next draw belongs to the fallback.
    // Otherwise one draw picks the cell, and the tile lies at height 0 because nothing is there
    // yet.
    if (empty.empty()) return _getValidPosForAddTile(addedTiles, tileId);
    const Vector2Int cell = empty[static_cast<std::size_t>(Draw(static_cast<std::int32_t>(empty.size())))];
    return {cell.x, cell.y, 0};
}

// Draws cells until one is clear of the request's earlier tiles and below the stacking limit. The
// cell of the tenth redraw is used without a further test, so a full board still yields a place
// and the loop has a fixed end.
TileAddProxy::Position TileAddProxy::_getValidPosForAddTile(const TileDataList& addedTiles,
                                                            std::int32_t tileId) {
    auto draw = [&] {
        const std::int32_t x =
            DrawInRange(_levelPlayData.MinX(), _levelPlayData.MaxX(), _levelPlayData.LevelWidth(), random_);
        const std::int32_t y =
            DrawInRange(_levelPlayData.MinY(), _levelPlayData.MaxY(), _levelPlayData.LevelHeight(), random_);
        return Vector2Int{x, y};
    };
    Vector2Int cell = draw();
    for (std::int32_t redraw = 0; redraw < kMaxRedraws; ++redraw) {
        if (!ShareGridWithOtherTiles(cell, addedTiles, nullptr, nullptr) &&
            !Helper::HasStackUpLimitForPosition(_levelPlayData, cell, tileId))
            break;
        cell = draw();
    }
    // The height depends on whether a tower stands at the cell, so it is worked out only once the
    // cell is final.
    const bool isStack = _levelPlayData.GetTower(cell.x, cell.y) != nullptr;
    return {cell.x, cell.y,
            Helper::GetNextPositionZToAddForPositionXY(_levelPlayData, cell, isStack, tileId)};
}

// Falls back to the empty places when there is no base, no free cell around it, or no room for the
// new tile. The draws spent up to that point stay spent.
TileAddProxy::Position TileAddProxy::getRandomPosOnHighlightTiles_(const TileDataList& addedTiles,
                                                                   std::int32_t tileId) {
    TileDataList highlightTiles = _tileDataService.GetHighlightNormalTiles();
    // A tile of the same request is no base: the next one would lie over it and hide it.
    std::erase_if(highlightTiles, [&](const TileDataPtr& tile) {
        return std::find(addedTiles.begin(), addedTiles.end(), tile) != addedTiles.end();
    });
    const TileDataPtr base = GetRandomHighlightTile(highlightTiles);
    if (base) {
        const auto [cell, success] = GetValidPositionWithHighlightTile(base, addedTiles, &highlightTiles);
        // The search measured the footprint with the base's id; the new tile may be larger, so its
        // own id is checked here.
        if (success && FitsGrid(cell, tileId)) {
            const bool isStack = base->TowerData() != nullptr;
            return {cell.x, cell.y,
                    Helper::GetNextPositionZToAddForPositionXY(_levelPlayData, cell, isStack, tileId)};
        }
    }
    return getEmptyPosForAddTile_(addedTiles, tileId);
}

TileDataPtr TileAddProxy::GetRandomHighlightTile(const TileDataList& highlightTiles) {
    TileDataList withoutTower, towerTiles;
    for (const auto& tile : highlightTiles) (tile->TowerData() ? towerTiles : withoutTower).push_back(tile);
    TileDataPtr result;
    // The second call does nothing once the first has found a tile, so tower tiles are considered
    // only when no other tile is left to choose. Both lists are local, and the erasing below does
    // not reach the caller's list.
    SetupRandomHighlightTile(result, withoutTower);
    SetupRandomHighlightTile(result, towerTiles);
    return result;
}

// Each pass either picks a tile or drops a boxed-in one, so the loop ends. A dropped tile no
// longer counts as a neighbour for the rest. Once fewer than five remain none passes as boxed in,
// so a list that starts with tiles does yield one.
void TileAddProxy::SetupRandomHighlightTile(TileDataPtr& result, TileDataList& tiles) {
    while (!result && !tiles.empty()) {
        const auto index = static_cast<std::size_t>(Draw(static_cast<std::int32_t>(tiles.size())));
        if (Has4Neighbors(*tiles[index], tiles)) {
            tiles.erase(tiles.begin() + static_cast<std::ptrdiff_t>(index));
            continue;
        }
        result = tiles[index];
    }
}

bool TileAddProxy::Has4Neighbors(const TileData& tile, const TileDataList& tiles) {
    // Being boxed in takes the tile itself and four others. For a tile at (4, 4) those lie at (2,
    // 4), (6, 4), (4, 2) and (4, 6); one at (6, 6) does not count.
    if (tiles.size() < 5) return false;
    std::int32_t count = 0;
    for (const auto& other : tiles) {
        const bool alongX = other->Y() == tile.Y() && std::abs(other->X() - tile.X()) == 2;
        const bool alongY = other->X() == tile.X() && std::abs(other->Y() - tile.Y()) == 2;
        count += alongX || alongY;
    }
    return count == 4;
}

std::pair<Vector2Int, bool> TileAddProxy::GetValidPositionWithHighlightTile(
    const TileDataPtr& base, const TileDataList& addedTiles, const TileDataList* highlightTiles) {
    // A tower takes the new tile on top of its own cell, with no draw and no test for overlap.
    if (base->TowerData()) return {{base->X(), base->Y()}, true};
    // A cell whose footprint leaves the grid is as taken as one over another tile.
    auto taken = [&](Vector2Int cell) {
        // The base is left out of the overlap test: each cell tried is one step from it and would
        // count as taken.
        return ShareGridWithOtherTiles(cell, addedTiles, highlightTiles, base) ||
               !FitsGrid(cell, base->TileId());
    };
    auto offsetCell = [&](std::int32_t index) {
        const Vector2Int offset = GetOffset(index);
        return Vector2Int{base->X() + offset.x, base->Y() + offset.y};
    };
    // One random offset is tried first, then all eight in table order, which takes no further
    // draws. For a base at (4, 4), offset 2 gives (3, 4). If all are taken, the returned cell is
    // merely the last one tried, so the caller must check the flag.
    Vector2Int cell = offsetCell(-1);
    if (!taken(cell)) return {cell, true};
    for (std::int32_t index = 0; index <= MaxOffsetIndex; ++index) {
        cell = offsetCell(index);
        if (!taken(cell)) return {cell, true};
    }
    return {cell, false};
}

// Tiles are compared by pointer, so only that very tile is ignored, and a null ignoreTile ignores
// none. A null highlightTiles limits the test to the added tiles.
bool TileAddProxy::ShareGridWithOtherTiles(Vector2Int cell, const TileDataList& addedTiles,
                                           const TileDataList* highlightTiles,
                                           const TileDataPtr& ignoreTile) {
    for (const auto& tile : addedTiles)
        if (tile != ignoreTile && ShareGridWithOtherTile(cell, *tile)) return true;
    if (highlightTiles)
        for (const auto& tile : *highlightTiles)
            if (tile != ignoreTile && ShareGridWithOtherTile(cell, *tile)) return true;
    return false;
}

// Only the other tile's size counts. With a size of 1 by 1 at (4, 4), the cell (5, 5) shares grid
// with it and (6, 4) does not. Heights are not compared.
bool TileAddProxy::ShareGridWithOtherTile(Vector2Int cell, const TileData& other) {
    const Vector2Int size = other.GetSize();
    return std::abs(std::int64_t{cell.x} - other.X()) <= size.x &&
           std::abs(std::int64_t{cell.y} - other.Y()) <= size.y;
}

std::unique_ptr<ITilePlacement> MakeTilePlacement(LevelPlayData& levelPlayData, TileService& tileService,
                                                  IServices::Game::ILevelRandom& random) {
    // The draw function keeps a reference to the level random, which must outlive the placement.
    return std::make_unique<TileAddProxy>(levelPlayData, tileService,
                                          [&random](std::int32_t max) { return random.GetRandom(max); });
}

}  // namespace Corvane::GamePlayer::Data::Services::Dori
