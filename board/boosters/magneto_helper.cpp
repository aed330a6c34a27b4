/*
 * Picks one tile id and pulls tiles of that id from the board, or failing that from the staging
 * columns, into the tray, where a match is then tried. The two group functions differ in where the
 * id comes from and in how many tiles they ask for. Nothing is kept between calls: tray, board and
 * columns are read from the services each time, so a later group sees what an earlier one moved.
 */
#include "board/boosters/magneto_helper.h"

#include <algorithm>

#include "board/core/tile_count_helper.h"
#include "board/data/level_golden_tile_helper.h"
#include "board/services/bag_match_helper.h"
#include "board/services/bag_service.h"
#include "board/services/stage_service.h"
#include "board/services/tile_move_helper.h"
#include "board/services/tile_service.h"
#include "state/config/client_config.h"

namespace Corvane::GamePlayer::Data::Handlers::Helper {

using Corvane::Data::LevelGoldenTileHelper;
using Corvane::Data::TileDataList;
using Corvane::Data::TileDataPtr;
using IServices::Dori::IBagDataService;
using IServices::Dori::IStageDataService;
using IServices::Dori::ITileDataService;

namespace {

bool IsGolden(const std::vector<std::int32_t>& goldenIds, std::int32_t tileId) {
    return std::find(goldenIds.begin(), goldenIds.end(), tileId) != goldenIds.end();
}

// Searches from the back. The -1 means that no normal tile was found, which callers can tell apart
// from a tile whose id is below 1.
std::int32_t LastNormalTileId(const TileDataList& tiles) {
    for (auto it = tiles.rbegin(); it != tiles.rend(); ++it)
        if ((*it)->IsNormalTile()) return (*it)->TileId();
    return -1;
}

}  // namespace

MagnetoStrategy MagnetoHelper::GetPropStrategy() {
    return Config::ClientConfig::GameIntValue("golden_tile_prop_strategy", 0) == 1
               ? MagnetoStrategy::FirstGrabDebuff
               : MagnetoStrategy::NoFirstGrabDebuff;
}

void MagnetoHelper::HandleOneGroup(ActionModels::TileActionList& actions, ServiceLocator& locator) {
    const std::int32_t targetId = GetTargetTileId(locator);
    if (targetId < 1) return;
    // Asks only for what the tray lacks: if three tiles make a match and the tray holds two of the
    // id, one tile is moved.
    MoveTargetTiles(actions, locator, targetId, GetShortCount(locator, targetId));
    BagMatchHelper::TryMatch3(actions, locator);
}

void MagnetoHelper::HandleBagOneGroup(ActionModels::TileActionList& actions, ServiceLocator& locator) {
    const std::int32_t targetId = GetTargetTileIdByBag(locator);
    if (targetId < 1) return;
    // Two more whatever the tray holds already: a tray with two of the id keeps one after the match.
    const std::int32_t needCount = locator.LocateService<IBagDataService>()->GetEliminateSameCount() - 1;
    MoveTargetTiles(actions, locator, targetId, needCount);
    BagMatchHelper::TryMatch3(actions, locator);
}

// Tries the sources in a fixed order: golden tiles in the tray, the tray's last normal tile,
// golden tiles on the board, the first highlighted tile, the staging columns, and last the first
// normal tile on the board. The golden steps run only under FirstGrabDebuff. The tray comes early
// because an id it already holds needs fewer new tiles.
std::int32_t MagnetoHelper::GetTargetTileId(ServiceLocator& locator) {
    auto* bag = locator.LocateService<IBagDataService>();
    auto* tiles = locator.LocateService<ITileDataService>();
    const bool golden = GetPropStrategy() == MagnetoStrategy::FirstGrabDebuff;
    const auto goldenIds = golden ? LevelGoldenTileHelper::GetGoldenTileIds() : std::vector<std::int32_t>{};
    const TileDataList tray = bag->GetBagTiles();

    if (golden)
        for (const auto& tile : tray)
            if (IsGolden(goldenIds, tile->TileId()) && tile->TileId() >= 1) return tile->TileId();
    if (const std::int32_t id = LastNormalTileId(tray); id >= 1) return id;
    const auto& board = tiles->GetLevelPlayData().TileDatas();
    if (golden)
        for (const auto& tile : board)
            if (IsGolden(goldenIds, tile->TileId()) && tile->TileId() >= 1) return tile->TileId();
    const TileDataList open = tiles->GetHighlightNormalTiles();
    if (!open.empty() && open.front()->TileId() >= 1) return open.front()->TileId();
    // Columns are asked from first to last, but inside a column the last normal tile counts.
    for (const auto* column : locator.LocateService<IStageDataService>()->GetStagingTiles()) {
        const std::int32_t id = LastNormalTileId(*column);
        if (id >= 1) return id;
        if (id != -1) break;  // only the first column with a normal tile is asked
    }
    // The first normal tile decides here: if its id is below 1 the search ends without a target,
    // even when later tiles would have one.
    for (const auto& tile : board)
        if (tile->IsNormalTile()) return tile->TileId() >= 1 ? tile->TileId() : -1;
    return -1;
}

std::int32_t MagnetoHelper::GetTargetTileIdByBag(ServiceLocator& locator) {
    return LastNormalTileId(locator.LocateService<IBagDataService>()->GetBagTiles());
}

// Zero or negative when the tray already holds enough of the id; the loop in MoveTargetTiles then
// runs no round.
std::int32_t MagnetoHelper::GetShortCount(ServiceLocator& locator, std::int32_t targetId) {
    auto* bag = locator.LocateService<IBagDataService>();
    return bag->GetEliminateSameCount() - TileCountHelper::CountWithTileId(bag->GetBagTiles(), targetId);
}

// Looks for a tile anew in each round, since the move before it may have changed the board and the
// columns. The board goes first, and staging is asked only when the board has no tile of the id.
// Running out of tiles ends the loop early, and the moves made so far stay.
void MagnetoHelper::MoveTargetTiles(ActionModels::TileActionList& actions, ServiceLocator& locator,
                                    std::int32_t targetId, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) {
        TileDataPtr tile = TryGetCoreAreaMovableTile(locator, targetId);
        if (!tile) tile = TryGetStageAreaMovableTile(locator, targetId);
        if (!tile) return;
        TileMoveHelper::MoveTileToBag(actions, locator, tile);
    }
}

// Prefers a highlighted tile without a debuff, searching from the end of the list, then a
// highlighted one with a debuff. With the id at places 1, 4 and 6 and a debuff on 6 alone, place 4
// is taken; with debuffs on all three, place 1.
TileDataPtr MagnetoHelper::TryGetCoreAreaMovableTile(ServiceLocator& locator, std::int32_t targetId) {
    auto* tiles = locator.LocateService<ITileDataService>();
    const TileDataList open = tiles->GetHighlightNormalTiles();
    TileDataPtr debuffed;
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if ((*it)->TileId() != targetId) continue;
        if (!(*it)->GetDebuffData()) return *it;
        debuffed = *it;  // the last one seen is the one nearest the start
    }
    if (debuffed) return debuffed;
    // The last resort takes the first tile of the id anywhere on the board, highlighted or not.
    for (const auto& tile : tiles->GetLevelPlayData().TileDatas())
        if (tile->TileId() == targetId) return tile;
    return nullptr;
}

// Searches backwards through the columns and through each column, so the last matching tile of the
// last column that has one is taken.
TileDataPtr MagnetoHelper::TryGetStageAreaMovableTile(ServiceLocator& locator, std::int32_t targetId) {
    auto columns = locator.LocateService<IStageDataService>()->GetStagingTiles();
    for (auto column = columns.rbegin(); column != columns.rend(); ++column)
        for (auto it = (*column)->rbegin(); it != (*column)->rend(); ++it)
            if ((*it)->TileId() == targetId) return *it;
    return nullptr;
}

}  // namespace Corvane::GamePlayer::Data::Handlers::Helper
