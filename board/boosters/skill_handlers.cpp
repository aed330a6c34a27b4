/*
 * Carries out the effect of a clicked skill tile and records it as action models. SkillService
 * filters the click, SkillHandlerFactory picks a handler by skill type, and DoHandleSkillTileClick
 * binds the tile to that handler for one call. The shared DoHandle removes the skill tile and then
 * leaves the targets to SetTargetTiles; the magic and magneto handlers replace DoHandle with their
 * own steps. Handlers are members of the factory and are used again for later clicks, so tile and
 * model must not linger in them.
 */
#include "board/boosters/skill_handlers.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "board/boosters/magneto_helper.h"
#include "board/boosters/skill_service.h"
#include "board/core/game_services.h"
#include "board/services/bag_match_helper.h"
#include "board/services/bag_service.h"
#include "board/services/stage_service.h"
#include "board/services/tile_move_helper.h"
#include "board/services/tile_service.h"
#include "state/store/asset_helper.h"

namespace Corvane::GamePlayer::Data::Handlers::Skill {

using Config::SkillType;
using Corvane::Data::TileDataList;
using Corvane::Data::TileDataPtr;

namespace {

void AppendAll(TileDataList& into, const TileDataList& from) {
    into.insert(into.end(), from.begin(), from.end());
}

}  // namespace

void SkillAbstractHandler::DoHandleSkillTileClick(ActionModels::TileActionList& actions,
                                                  ServiceLocator& locator, const TileDataPtr& tile) {
    // Clears the bound tile and model however the function is left, by the early return or by an
    // exception, so the reused handler carries nothing into the next click.
    struct Clear {
        SkillAbstractHandler* self;
        ~Clear() {
            self->SkillTile = nullptr;
            self->SkillModel = nullptr;
            self->modelHold_ = nullptr;
        }
    } clear{this};
    SkillTile = tile;
    modelHold_ = tile ? tile->GetModel() : nullptr;
    // SkillModel is obtained from modelHold_, so the two are set together here and dropped
    // together in Clear.
    SkillModel = modelHold_ ? modelHold_->AsSkill() : nullptr;
    if (!SkillTile || !SkillModel) return;
    AbstractHandler::DoHandle(actions, locator);
}

void SkillAbstractHandler::DoHandle() {
    auto model = std::make_shared<SkillActionModel>(SkillModel->SkillType);
    // The list shares the model, so what the two steps below add to it still shows there. The
    // skill tile goes before the targets, so a target search sees the surface without it.
    Actions->push_back(model);
    SetSkillTiles(*model);
    SetTargetTiles(*model);
}

void SkillAbstractHandler::SetSkillTiles(SkillActionModel& model) {
    auto removed = TileService->RemoveTilesFromLevelPlayData(SkillTile);
    // When the board did not change, the tile is neither recorded nor reported as eliminated, yet
    // DoHandle still goes on to the targets.
    if (!removed.Changed) return;
    model.SkillTiles.push_back(SkillTile);
    AppendAll(model.UpdatedTiles, removed.CoverChangedTiles);
    GameService->OnTileEliminated(SkillTile);
}

// The strategy supplies the candidate tiles for each group that SkillBombHandler::SetTargetTiles
// removes.
std::unique_ptr<Strategies::SkillAbstractStrategy> SkillBombHandler::GetStrategy() const {
    return std::make_unique<Strategies::SkillBombDefaultStrategy>();
}

std::unique_ptr<Strategies::SkillAbstractStrategy> SkillBagBombHandler::GetStrategy() const {
    return std::make_unique<Strategies::SkillBagBombDefaultStrategy>();
}

void SkillBombHandler::SetTargetTiles(SkillActionModel& model) {
    const std::int32_t size = BagService->GetEliminateSameCount();
    // Only whole groups count: a target of 7 with a match size of 3 gives 2 groups, at most 6
    // tiles. A size of 0 gives no groups instead of a division by zero.
    const std::int32_t groups = size > 0 ? SkillModel->TargetTileCount / size : 0;
    const auto strategy = GetStrategy();
    for (std::int32_t g = 0; g < groups; ++g) {
        // Asked again for each group, because the previous group's removals have changed what is
        // available.
        const TileDataList candidates = strategy->GetExplodeTiles(*Locator);
        if (candidates.empty()) return;
        ExplodeInfo group;
        // A short candidate list still explodes as a smaller group.
        const auto take = std::min(candidates.size(), static_cast<std::size_t>(size));
        for (std::size_t i = 0; i < take; ++i) {
            const TileDataPtr& tile = candidates[i];
            // A candidate's location is not checked here, so removal is attempted from staging,
            // board and tray in turn.
            StageService->RemoveTile(tile);
            auto removed = TileService->RemoveTilesFromLevelPlayData(tile);
            BagService->TryRemoveTileFromBag(tile);
            GameService->OnTileEliminated(tile);
            group.ExplodeTiles.push_back(tile);
            AppendAll(group.UpdatedTiles, removed.CoverChangedTiles);
        }
        AppendAll(model.UpdatedTiles, group.UpdatedTiles);
        AppendAll(model.TargetTiles, group.ExplodeTiles);
    }
}

void SkillPropellerHandler::SetTargetTiles(SkillActionModel& model) {
    for (std::int32_t i = 0; i < SkillModel->TargetTileCount; ++i) {
        // Read again on each round, since lifting a tile can uncover others that then become open.
        const TileDataList open = TileService->GetHighlightNormalTiles();
        if (open.empty()) return;
        const TileDataPtr tile = open.front();
        auto removed = TileService->RemoveTilesFromLevelPlayData(tile);
        // A removal that changed nothing uses up the round, and the tile is not added to staging.
        if (!removed.Changed) continue;
        StageService->AddTile(tile, -1);
        model.TargetTiles.push_back(tile);
        AppendAll(model.UpdatedTiles, removed.CoverChangedTiles);
    }
}

void SkillSpringHandler::SetTargetTiles(SkillActionModel& model) {
    for (std::int32_t i = 0; i < SkillModel->TargetTileCount; ++i) {
        // Takes tiles from the end of the tray list, reading it again after each removal. With a b
        // c d in the tray and a target of 3, d, c and b go to staging in that order; a shorter
        // tray ends the loop early.
        const TileDataList tray = BagService->GetBagTiles();
        if (tray.empty()) return;
        const TileDataPtr tile = tray.back();
        model.TargetTiles.push_back(tile);
        BagService->TryRemoveTileFromBag(tile);
        StageService->AddTile(tile, -1);
    }
}

void SkillMagicTileHandler::DoHandle() {
    // This model carries just the skill type. The clicked tile itself moves into the tray, and the
    // match is tried afterwards so that it can count that tile.
    Actions->push_back(std::make_shared<SkillActionModel>(SkillType::MagicTile));
    Helper::TileMoveHelper::MoveTileToBag(*Actions, *Locator, SkillTile);
    Helper::BagMatchHelper::TryMatch3(*Actions, *Locator);
}

void SkillMagnetoTileHandler::DoHandle() {
    auto removed = TileService->RemoveTilesFromLevelPlayData(SkillTile);
    auto model = std::make_shared<SkillActionModel>(SkillType::SuperMagnetoTile);
    model->SkillTiles.push_back(SkillTile);
    AppendAll(model->UpdatedTiles, removed.CoverChangedTiles);
    // Appended before the groups run, so the skill model precedes whatever HandleOneGroup adds to
    // the actions.
    Actions->push_back(model);
    // The number of groups comes from the super_magneto asset, not from the tile's
    // TargetTileCount.
    const std::int32_t groups =
        ServerData::Helper::AssetHelper::GetTargetCount(ServerData::Actions::AssetEnum::super_magneto);
    for (std::int32_t i = 0; i < groups; ++i) Helper::MagnetoHelper::HandleOneGroup(*Actions, *Locator);
}

// The returned pointer refers to a member of the factory: the caller must not delete it or keep it
// beyond the factory's life. Types without a handler give null, and the click then does nothing.
SkillAbstractHandler* SkillHandlerFactory::GetHandler(SkillType skillType) {
    switch (skillType) {
        case SkillType::Bomb:
            return &bomb_;
        case SkillType::Spring:
            return &spring_;
        case SkillType::Propeller:
            return &propeller_;
        case SkillType::BagBomb:
            return &bagBomb_;
        case SkillType::MagicTile:
            return &magic_;
        case SkillType::SuperMagnetoTile:
            return &magneto_;
        default:
            return nullptr;
    }
}

}  // namespace Corvane::GamePlayer::Data::Handlers::Skill

namespace Corvane::GamePlayer::Data::Services::Skill {

SkillService::SkillService() : handlers_(std::make_unique<Handlers::Skill::SkillHandlerFactory>()) {}
// Defined where SkillHandlerFactory is a complete type, which the unique_ptr needs in order to
// delete it.
SkillService::~SkillService() = default;

void SkillService::DoHandleSkillTileClick(ActionModels::TileActionList& actions,
                                          QxLib::Basic::Pattern::ServiceLocator& locator,
                                          const Corvane::Data::TileDataPtr& tile) {
    if (!tile || !tile->GetModel() || !tile->GetModel()->AsSkill()) return;
    // A magic tile already in the tray fired when it went there.
    const auto tray = locator.LocateService<IServices::Dori::IBagDataService>()->GetBagTiles();
    // Compares the tile pointers, not tile ids, so another tile with the same id in the tray does
    // not block the click.
    if (std::find(tray.begin(), tray.end(), tile) != tray.end()) return;
    if (auto* handler = handlers_->GetHandler(tile->GetModel()->AsSkill()->SkillType))
        handler->DoHandleSkillTileClick(actions, locator, tile);
}

}  // namespace Corvane::GamePlayer::Data::Services::Skill
