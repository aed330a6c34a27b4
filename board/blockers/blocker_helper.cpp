/*
 * Picks which blocker reacts next and where a drifting blocker lands. The two lookups walk the
 * uncovered blockers in the tile service's order, read each one's model and leave the final
 * verdict to CanMatch, so a choice reflects the condition progress at that moment. A drift
 * collects the blockers of one move type, draws a target cell for each, hands it to the tile move
 * helper and then marks the click record. DoMatch passes a matched blocker on to the output
 * handlers of the locator's own game.
 */
#include "board/blockers/blocker_helper.h"

#include "board/blockers/blocker_service.h"
#include "board/data/helper.h"
#include "board/services/tile_move_helper.h"
#include "board/services/tile_service.h"
#include "engine/random.h"

namespace Corvane::GamePlayer::Data::Handlers::Helper {

using Config::MatchType;
using Config::MoveType;
using Corvane::Data::TileData;
using Corvane::Data::TileDataList;
using Corvane::Data::TileDataPtr;
using IServices::Blocker::IBlockerDataService;
using IServices::Dori::ITileDataService;
using Services::Blocker::BlockerModelOf;

// Combined with YOffsets this gives nine pairs, of which the search drops (0, 0) and keeps eight:
// around (4, 6) they run from (2, 4) to (6, 8).
const std::vector<std::int32_t> BlockerHelper::XOffsets{-2, 0, 2};
const std::vector<std::int32_t> BlockerHelper::YOffsets{-2, 0, 2};

namespace {

// An empty list returns the tile's own position before any draw, so the random sequence does not
// advance then. With 3 entries the index is drawn from 0 up to 3, and the lookup relies on that
// upper end being excluded.
Vector2Int DrawValidPosition(const std::vector<Vector2Int>& valid, const TileData& tile) {
    if (valid.empty()) return {tile.X(), tile.Y()};
    const std::int32_t r = engine::Random::Range(0, static_cast<std::int32_t>(valid.size()));
    return valid[static_cast<std::size_t>(r)];
}

}  // namespace

TileDataPtr BlockerHelper::TryGetAttackTarget(ServiceLocator& locator, std::int32_t matchTileId) {
    auto* blockers = locator.LocateService<IBlockerDataService>();
    for (const auto& tile : locator.LocateService<ITileDataService>()->GetHighlightBlockerTiles()) {
        const auto* model = BlockerModelOf(*tile);
        if (!model || model->MatchCondition.MatchType != MatchType::Conditional) continue;
        const auto first = model->MatchCondition.GetConditionTile();
        // Only the first condition tile is compared with the id, while CanMatch asks for the
        // progress of all of them. With conditions of tile 5 twice and tile 7 once, id 7 never
        // selects this blocker, and id 5 does so only when both counts are reached.
        if (first && first->TileId == matchTileId && blockers->CanMatch(*tile)) return tile;
    }
    return nullptr;
}

TileDataPtr BlockerHelper::TryGetCanMatchBlockerTile(ServiceLocator& locator) {
    auto* blockers = locator.LocateService<IBlockerDataService>();
    for (const auto& tile : locator.LocateService<ITileDataService>()->GetHighlightBlockerTiles()) {
        // A blocker that still holds a debuff is passed over, so this lookup can return it only
        // after the debuff is gone.
        if (tile->GetDebuffData()) continue;
        const auto* model = BlockerModelOf(*tile);
        if (!model) continue;
        const auto type = model->MatchCondition.MatchType;
        if ((type == MatchType::Auto || type == MatchType::Conditional) && blockers->CanMatch(*tile))
            return tile;
    }
    return nullptr;
}

TileDataList BlockerHelper::GetMovableBlockers(ServiceLocator& locator, MoveType moveType) {
    TileDataList movable;
    for (const auto& tile : locator.LocateService<ITileDataService>()->GetHighlightBlockerTiles()) {
        const auto* model = BlockerModelOf(*tile);
        if (model && model->MoveType == moveType) movable.push_back(tile);
    }
    return movable;
}

void BlockerHelper::DoBlockerAutoDrift(ActionModels::TileActionList& actions, ServiceLocator& locator,
                                       MoveType moveType) {
    // The list is fixed before the first move, so a move that covers or uncovers a blocker does
    // not change which ones drift in this pass.
    const TileDataList movable = GetMovableBlockers(locator, moveType);
    // The open tiles are queried again for each blocker, after the moves of the blockers before
    // it.
    for (const auto& blocker : movable)
        TileMoveHelper::CoreAreaMove(actions, locator, blocker, getNewPosStrategy1_(locator, *blocker));
    // Set once for the whole pass, even when a blocker found no free tile and was given its own
    // cell as the target.
    if (!movable.empty())
        locator.LocateService<IServices::Game::IGameDataService>()->GetClickRecordInfo().BlockerChanged =
            true;
}

void BlockerHelper::DoMatch(ActionModels::TileActionList& actions, ServiceLocator& locator,
                            const TileDataPtr& matchedBlocker) {
    Blocker::BlockerHandlerFactory::Of(locator).OutputHandler().DoHandleBlockerOutput(actions, locator,
                                                                                      matchedBlocker);
}

Vector2Int BlockerHelper::getNewPosStrategy1_(ServiceLocator& locator, const TileData& tile) {
    std::vector<Vector2Int> valid;
    const TileDataList open = locator.LocateService<ITileDataService>()->GetHighlightNormalTiles();
    // The order of this list decides which cell a drawn index stands for, so walking it forwards
    // would give another target for the same draw.
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (!(*it)->GetDebuffData()) valid.push_back({(*it)->X(), (*it)->Y()});
    return DrawValidPosition(valid, tile);
}

Vector2Int BlockerHelper::getNewPosStrategy2_(ServiceLocator& locator, const TileData& tile) {
    std::vector<Vector2Int> valid;
    const auto& board = locator.LocateService<ITileDataService>()->GetLevelPlayData();
    for (std::int32_t dx : XOffsets)
        for (std::int32_t dy : YOffsets) {
            if (dx == 0 && dy == 0) continue;
            if (_isPositionCanUse(tile.X() + dx, tile.Y() + dy, board, tile))
                valid.push_back({tile.X() + dx, tile.Y() + dy});
        }
    return DrawValidPosition(valid, tile);
}

bool BlockerHelper::_isPositionCanUse(std::int32_t x, std::int32_t y,
                                      const Corvane::Data::LevelPlayData& board, const TileData& tile) {
    // Each grid cell the blocker would occupy at the new place must be on the board and free of
    // blockers; one failing cell rejects the position. A valid cell without a grid object counts
    // as free.
    for (const auto& offset : Corvane::Data::Helper::GetOccupiedGrids(tile.GetSize())) {
        const std::int32_t cx = x + offset.x, cy = y + offset.y;
        if (!Corvane::Data::Helper::IsGridValid(cx, cy, board)) return false;
        if (const auto* grid = board.GetGrid(cx, cy))
            for (const auto& other : grid->AssociatedTiles)
                if (other->IsBlockerTile()) return false;
    }
    return true;
}

}  // namespace Corvane::GamePlayer::Data::Handlers::Helper
