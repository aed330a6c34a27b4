#include "board/services/bag_match_helper.h"

#include <memory>

#include "board/core/game_services.h"
#include "board/core/i_blocker_service.h"
#include "board/data/tile_type_values.h"
#include "board/services/bag_service.h"
#include "board/services/stage_service.h"
#include "board/services/tile_service.h"

namespace Corvane::GamePlayer::Data::Handlers::Helper {

using ActionModels::BagMatchActionModel;
using ActionModels::TransformActionModel;
using Corvane::Data::TileDataPtr;
using Corvane::Data::TileTypeValues;
using IServices::Blocker::IBlockerRules;
using IServices::Dori::IBagDataService;
using IServices::Dori::IStageDataService;
using IServices::Dori::ITileDataService;
using IServices::Game::IGameDataService;
using QxLib::Basic::Pattern::ServiceLocator;

namespace {

// A tile of the id to give up for a magic tile: uncovered board tiles first, then any board tile,
// then the staging columns.
TileDataPtr FindTileToGiveUp(ITileDataService& tiles, IStageDataService& stage, std::int32_t tileId) {
    for (const auto& tile : tiles.GetHighlightTiles())
        if (tile->TileId() == tileId) return tile;
    for (const auto& tile : tiles.GetLevelPlayData().TileDatas())
        if (tile->TileId() == tileId) return tile;
    for (auto* column : stage.GetStagingTiles())
        for (const auto& tile : *column)
            if (tile->TileId() == tileId) return tile;
    return nullptr;
}

}  // namespace

void BagMatchHelper::MagicTransform(ActionModels::TileActionList& actions, ServiceLocator& locator) {
    auto* bag = locator.LocateService<IBagDataService>();
    if (bag->GetBagTilesCount() < 3) return;
    // Counted on the tray in place: this runs on every tap. Walking the tiles in order meets the
    // ids in the order of their first tiles.
    const auto& tray = bag->Tiles();
    for (const auto& tile : tray)
        if (TileCountHelper::CountWithTileId(tray, tile->TileId()) >= 3) return;
    const std::int32_t magic = TileCountHelper::CountWithTileId(tray, TileTypeValues::MagicTileId);
    if (magic == 0) return;
    std::int32_t target = 0;
    bool found = false;
    for (const auto& tile : tray) {
        const std::int32_t id = tile->TileId();
        if (id != TileTypeValues::MagicTileId && TileCountHelper::CountWithTileId(tray, id) + magic == 3) {
            target = id;
            found = true;
            break;
        }
    }
    if (!found) return;

    auto model = std::make_shared<TransformActionModel>();
    actions.push_back(model);
    auto* tiles = locator.LocateService<ITileDataService>();
    auto* stage = locator.LocateService<IStageDataService>();
    auto* game = locator.LocateService<IGameDataService>();
    for (std::int32_t i = 0; i < magic; ++i) {
        TileDataPtr tile = FindTileToGiveUp(*tiles, *stage, target);
        // Nothing of the id left anywhere: the magic tiles still complete the triple.
        if (!tile) break;
        stage->RemoveTile(tile);
        auto removed = tiles->RemoveTilesFromLevelPlayData(tile);
        game->OnTileEliminated(tile);
        if (tile->GetDebuffData()) tiles->RemoveTileDebuff(tile);
        model->DisappearedTiles.push_back(tile);
        model->UpdatedTiles.insert(model->UpdatedTiles.end(), removed.CoverChangedTiles.begin(),
                                   removed.CoverChangedTiles.end());
    }
    for (const auto& tile : bag->GetMagicTiles())
        if (tiles->TransformTile(tile, target)) model->TransformTiles.push_back(tile);
}

bool BagMatchHelper::TryMatch3(ActionModels::TileActionList& actions, ServiceLocator& locator) {
    MagicTransform(actions, locator);
    auto* bag = locator.LocateService<IBagDataService>();
    // The first tile whose id has three in the tray is the first of its id.
    TileDataPtr first;
    for (const auto& tile : bag->Tiles()) {
        if (TileCountHelper::CountWithTileId(bag->Tiles(), tile->TileId()) >= 3) {
            first = tile;
            break;
        }
    }
    if (!first || first->TileId() <= 0) return false;
    auto three = bag->TryMatchTiles(*first);
    if (three.empty()) return false;
    auto model = ActionModels::MakeModel<BagMatchActionModel>();
    model->Match3Tiles = std::move(three);
    actions.push_back(model);
    locator.LocateService<IGameDataService>()->GetClickRecordInfo().BagMatched = true;
    locator.LocateService<IBlockerRules>()->DoBlockerAutoDrift(actions, locator, Config::MoveType::Match);
    return true;
}

}  // namespace Corvane::GamePlayer::Data::Handlers::Helper
