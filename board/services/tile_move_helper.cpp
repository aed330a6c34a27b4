/*
 * Moves a tile between the board, the tray and staging, and records each move as a model at the
 * end of the caller's action list. The helper keeps no state of its own: every call looks its
 * services up in the locator, changes the data through them first, and then appends the move
 * model. The models therefore stand in the order of the changes, and the tiles listed in a model
 * are those the board service reported as affected.
 */
#include "board/services/tile_move_helper.h"

#include <algorithm>

#include "board/core/i_debuff_rules.h"
#include "board/services/bag_service.h"
#include "board/services/stage_service.h"
#include "board/services/tile_service.h"

namespace Corvane::GamePlayer::Data::Handlers::Helper {

using ActionModels::MoveActionModel;
using Config::AreaEnum;
using Corvane::Data::TileDataList;
using Corvane::Data::TileDataPtr;
using IServices::Debuff::IDebuffRules;
using IServices::Dori::IBagDataService;
using IServices::Dori::IStageDataService;
using IServices::Dori::ITileDataService;

std::shared_ptr<MoveActionModel> TileMoveHelper::MoveTileToBag(ActionModels::TileActionList& actions,
                                                               ServiceLocator& locator,
                                                               const TileDataPtr& tile) {
    auto* bag = locator.LocateService<IBagDataService>();
    const auto& inTray = bag->Tiles();
    if (std::find(inTray.begin(), inTray.end(), tile) != inTray.end()) return nullptr;

    auto* debuffs = locator.LocateService<IDebuffRules>();
    auto* tiles = locator.LocateService<ITileDataService>();
    // The debuff goes before the tile leaves its area, so its models precede the move model in the
    // list.
    debuffs->ForceRemoveDebuffOfTile(actions, locator, tile);

    AreaEnum from = AreaEnum::CoreArea;
    // The board is tried first. An unchanged result means the tile was not taken from there, so
    // staging is tried next and the move starts from StageArea. The explode handling runs only for
    // a tile that staging did give up.
    auto removed = tiles->RemoveTilesFromLevelPlayData(tile);
    if (!removed.Changed) {
        from = AreaEnum::StageArea;
        if (locator.LocateService<IStageDataService>()->RemoveTile(tile).first)
            debuffs->DoHandleExplodeType(actions, locator, tile);
    }
    bag->AddTileToBag(tile);
    debuffs->DoHandleAutoType(actions, locator);

    // The tower's shifted tiles come first; without a tower the board's list is taken whole.
    TileDataList updated;
    if (tile->TowerData()) updated = tiles->UpdateTowerLeaveTile(*tile);
    if (updated.empty())
        updated = std::move(removed.CoverChangedTiles);
    else
        updated.insert(updated.end(), removed.CoverChangedTiles.begin(), removed.CoverChangedTiles.end());
    auto move = ActionModels::MakeModel<MoveActionModel>(from, AreaEnum::BagArea, tile, std::move(updated));
    actions.push_back(move);
    return move;
}

void TileMoveHelper::MoveBagTileToStageArea(ActionModels::TileActionList& actions, ServiceLocator& locator,
                                            const TileDataPtr& tile) {
    locator.LocateService<IBagDataService>()->TryRemoveTileFromBag(tile);
    locator.LocateService<IStageDataService>()->AddTile(tile, -1);
    // The board service takes no part in this move, so the model carries an empty list of updated
    // tiles.
    actions.push_back(ActionModels::MakeModel<MoveActionModel>(AreaEnum::BagArea, AreaEnum::StageArea, tile,
                                                               TileDataList{}));
}

void TileMoveHelper::CoreAreaMove(ActionModels::TileActionList& actions, ServiceLocator& locator,
                                  const TileDataPtr& tile, Vector2Int cell) {
    // The list covers both ends of the move: tiles whose cover changed where the tile left, then
    // those where it arrived.
    auto moved = locator.LocateService<ITileDataService>()->MoveTileDataToNewPosition(tile, cell);
    actions.push_back(ActionModels::MakeModel<MoveActionModel>(AreaEnum::CoreArea, AreaEnum::CoreArea, tile,
                                                               std::move(moved.CoverChangedTiles)));
}

}  // namespace Corvane::GamePlayer::Data::Handlers::Helper
