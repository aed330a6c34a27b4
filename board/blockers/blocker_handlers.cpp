/*
 * Carries a blocker tile through its match and the results of that match. The factory picks a
 * match handler by match type, and that handler either matches the blocker, leaves it waiting or
 * asks for tips; output handlers then change its status, remove it or hand out prizes. Handlers
 * change the level through services and append action models to one shared list, whose order is
 * the order of the steps. The current tile and its model sit in handler fields that are valid only
 * during one DoHandleBlocker call, and handling an attack target can start another such call.
 */
#include "board/blockers/blocker_handlers.h"

#include <algorithm>

#include "board/blockers/blocker_helper.h"
#include "board/blockers/blocker_service.h"
#include "board/core/game_services.h"
#include "board/services/bag_match_helper.h"
#include "board/services/bag_service.h"
#include "board/services/tile_move_helper.h"
#include "board/services/tile_service.h"

namespace Corvane::GamePlayer::Data::Handlers::Blocker {

using ActionModels::AcquireAssetActionModel;
using ActionModels::AddTileActionModel;
using ActionModels::AddTileSource;
using ActionModels::BagMatchActionModel;
using ActionModels::TransformActionModel;
using ActionModels::Blocker::BlockerMatchActionModel;
using ActionModels::Blocker::ShowTipsActionModel;
using Config::AreaEnum;
using Config::MatchType;
using Corvane::Data::TileDataPtr;
using Helper::BlockerHelper;

// Publishes the tile and its model for DoHandle. A null tile, or one whose model is not a blocker,
// adds no action.
void BlockerAbstractHandler::DoHandleBlocker(ActionModels::TileActionList& actions, ServiceLocator& locator,
                                             const TileDataPtr& blockerTile) {
    // Clears the fields on every way out, the early return and exceptions included. A nested call
    // on the same handler therefore leaves them null for the outer one, which is why longer
    // handlers copy what they need into locals first.
    struct Clear {
        BlockerAbstractHandler* self;
        ~Clear() {
            self->BlockerData = nullptr;
            self->BlockerModel = nullptr;
            self->modelHold_ = nullptr;
        }
    } clear{this};
    BlockerData = blockerTile;
    // Keeps the model alive while BlockerModel, a plain pointer taken from it, is in use.
    modelHold_ = blockerTile ? blockerTile->GetModel() : nullptr;
    BlockerModel = modelHold_ ? modelHold_->AsBlocker() : nullptr;
    if (!BlockerData || !BlockerModel) return;
    AbstractHandler::DoHandle(actions, locator);
}

namespace Match {

// Puts the blocker in the tray unless it is already there, then tries for a triple. With no triple
// it simply stays and waits.
void BlockerNormalMatchHandler::DoHandle() {
    auto& actions = *Actions;
    auto& locator = *Locator;
    const TileDataPtr blocker = BlockerData;
    const auto inTray = BagService->GetBagTiles();
    if (std::find(inTray.begin(), inTray.end(), blocker) == inTray.end())
        Helper::TileMoveHelper::MoveTileToBag(actions, locator, blocker);
    // Marks where this attempt's actions begin: with 4 in the list, the search starts at index 4,
    // so a triple recorded earlier cannot count as the blocker's own.
    const std::size_t before = actions.size();
    if (!Helper::BagMatchHelper::TryMatch3(actions, locator)) return;
    // Only the blocker's own triple matches it: a triple of another id (a magic tile completing
    // it) leaves the blocker in the tray.
    bool own = false;
    for (std::size_t i = before; i < actions.size() && !own; ++i)
        if (auto* match = ActionModels::ActionAs<BagMatchActionModel>(actions[i]))
            own = std::find(match->Match3Tiles.begin(), match->Match3Tiles.end(), blocker) !=
                  match->Match3Tiles.end();
    if (own) BlockerHelper::DoMatch(actions, locator, blocker);
}

void BlockerAutoMatchHandler::DoHandle() {
    BlockerHelper::DoMatch(*Actions, *Locator, BlockerData);
}

// A blocker whose condition is not met stays unchanged, and only a tips action is added for it.
void BlockerConditionalMatchHandler::DoHandle() {
    if (BlockerService->CanMatch(*BlockerData)) {
        BlockerHelper::DoMatch(*Actions, *Locator, BlockerData);
        return;
    }
    auto tips = std::make_shared<ShowTipsActionModel>();
    tips->TileData = BlockerData;
    Actions->push_back(tips);
}

}  // namespace Match

namespace Output {

// Moves the blocker to its next status or, when none is left, removes it and passes the hit on to
// its attack target.
void BlockerTransformHandler::DoHandle() {
    auto& actions = *Actions;
    auto& locator = *Locator;
    const TileDataPtr blocker = BlockerData;
    const auto* model = BlockerModel;

    const Config::BlockerStatus* next = nullptr;
    // Takes the first entry above the current id, so the list must be in ascending order. With 1,
    // 2, 3 a blocker at 1 goes to 2; with 1, 3, 2 it would jump to 3 and never reach 2.
    for (const auto& status : model->StatusList) {
        if (status.StatusId > blocker->GetStatusId()) {
            next = &status;
            break;
        }
    }
    if (next) {
        TileService->TransformTileStatus(blocker, next->StatusId);
        auto transform = std::make_shared<TransformActionModel>();
        transform->TransformTiles.push_back(blocker);
        actions.push_back(transform);
        return;
    }

    auto removed = TileService->RemoveTilesFromLevelPlayData(blocker);
    // A removal that changed nothing is not reported as an elimination.
    if (removed.Changed) GameService->OnTileEliminated(blocker);
    auto match = std::make_shared<BlockerMatchActionModel>();
    // The list shares this object, so the fields filled in below still reach it, and it stands
    // ahead of whatever the target's handler adds.
    actions.push_back(match);
    match->MatchTile = blocker;
    match->AttackTarget = BlockerHelper::TryGetAttackTarget(locator, blocker->TileId());
    match->MatchTileSource =
        model->MatchCondition.MatchType == MatchType::Normal ? AreaEnum::BagArea : AreaEnum::CoreArea;
    match->UpdatedTiles.insert(match->UpdatedTiles.end(), removed.CoverChangedTiles.begin(),
                               removed.CoverChangedTiles.end());
    const TileDataPtr target = match->AttackTarget;
    // The target's handling is this handler's last step: the shared fields are not read after it.
    if (target && BlockerService->CanMatch(*target)) {
        const auto* targetModel = Services::Blocker::BlockerModelOf(*target);
        if (auto* handler =
                BlockerHandlerFactory::Of(locator).GetHandler(targetModel->MatchCondition.MatchType))
            handler->DoHandleBlocker(actions, locator, target);
    }
}

// Gives one action per prize entry, last entry first. Tiles are added one at a time, each with its
// own random placement: a count of 3 makes three service calls but a single action holding all the
// tiles.
void BlockerAcquireTileHandler::DoHandle() {
    const auto& prizes = BlockerModel->MatchOutput.PrizeTiles;
    for (auto it = prizes.rbegin(); it != prizes.rend(); ++it) {
        auto add = std::make_shared<AddTileActionModel>();
        add->Source = AddTileSource::BlockerPrize;
        add->AddToArea = it->ToArea;
        for (std::int32_t i = 0; i < it->TileCount; ++i) {
            auto result = TileService->AddTilesToLevelPlayDataOnRandomPosition({{it->TileId, 1}});
            add->AddedTiles.insert(add->AddedTiles.end(), result.AddedTiles.begin(), result.AddedTiles.end());
            add->UpdatedTiles.insert(add->UpdatedTiles.end(), result.UpdatedTiles.begin(),
                                     result.UpdatedTiles.end());
        }
        Actions->push_back(add);
    }
}

// The count travels inside the action, so an entry of 5 assets is one action with AssetCount 5,
// not five actions.
void BlockerAcquireAssetHandler::DoHandle() {
    const auto& prizes = BlockerModel->MatchOutput.PrizeAssets;
    for (auto it = prizes.rbegin(); it != prizes.rend(); ++it) {
        auto asset = std::make_shared<AcquireAssetActionModel>();
        asset->AddToArea = AreaEnum::TopArea;
        asset->Source = AddTileSource::PropPrize;
        asset->TileData = BlockerData;
        asset->AssetId = it->AssetId;
        asset->AssetCount = it->AssetCount;
        Actions->push_back(asset);
    }
}

}  // namespace Output

// Returns handlers the factory owns and reuses, so callers must not delete them. A value outside
// the three types gives null, which has to be checked.
BlockerAbstractHandler* BlockerHandlerFactory::GetHandler(MatchType matchType) {
    switch (matchType) {
        case MatchType::Normal:
            return &normal_;
        case MatchType::Auto:
            return &automatic_;
        case MatchType::Conditional:
            return &conditional_;
    }
    return nullptr;
}

// Runs the handlers from last to first: A, B, C run as C, B, A, so the actions of the first one
// listed come last. The click is marked as having changed a blocker before any of them runs,
// whatever they go on to do.
void BlockerOutputHandler::DoHandleBlockerOutput(ActionModels::TileActionList& actions,
                                                 AbstractHandler::ServiceLocator& locator,
                                                 const TileDataPtr& blockerTile) {
    locator.LocateService<IServices::Game::IGameDataService>()->GetClickRecordInfo().BlockerChanged = true;
    const auto handlers = OutputHandlers();
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it)
        (*it)->DoHandleBlocker(actions, locator, blockerTile);
}

}  // namespace Corvane::GamePlayer::Data::Handlers::Blocker
