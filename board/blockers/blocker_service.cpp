/*
 * Tracks how far blocker conditions have come and sends a blocker to the handler for its match
 * type. Eliminated and transformed tiles add to a progress map kept per tile id, and when the tile
 * that went was a blocker, its condition counts are taken off the same map. CanMatch only reads
 * the map, so asking spends nothing; the counts are spent when the blocker is reported as
 * eliminated or transformed. The trigger lookup and the drift are passed on to the blocker helper.
 */
#include "board/blockers/blocker_service.h"

#include "board/blockers/blocker_handlers.h"
#include "board/blockers/blocker_helper.h"
#include "board/data/tile_type_values.h"

namespace Corvane::GamePlayer::Data::Services::Blocker {

using Config::MatchType;
using Corvane::Data::TileData;
using Corvane::Data::TileDataPtr;

const Config::TileModelSoBlocker* BlockerModelOf(const TileData& tile) {
    const auto& model = tile.GetModel();
    return model ? model->AsBlocker() : nullptr;
}

std::vector<Config::ConditionTile> PreconditionService::_getPreconditionMatchTiles(
    std::int32_t tileId, const Config::BoardModels* models) {
    // The two checks have to precede the model lookup below, whose result is dereferenced at once.
    // An id that fails either has no conditions, so consuming for it changes nothing.
    if (!Corvane::Data::TileTypeValues::IsBlockerType(tileId)) return {};
    if (!models || !models->IsExist(tileId)) return {};
    const auto* blocker = models->GetTileModel(tileId)->AsBlocker();
    return blocker ? blocker->MatchCondition.ConditionTiles : std::vector<Config::ConditionTile>{};
}

void PreconditionService::PreconditionChanged(std::int32_t tileId, std::int32_t change) {
    // An id not seen before starts at 0, so a consumption that comes first leaves it negative:
    // after 0 - 3 = -3, four gains are needed to reach 1.
    _preconditionTileProgress[tileId] += change;
}

std::int32_t PreconditionService::GetProgress(std::int32_t tileId) const {
    auto it = _preconditionTileProgress.find(tileId);
    return it == _preconditionTileProgress.end() ? 0 : it->second;
}

void PreconditionService::ConsumePreconditionTiles(std::int32_t tileId, const Config::BoardModels* models) {
    for (const auto& condition : _getPreconditionMatchTiles(tileId, models))
        PreconditionChanged(condition.TileId, -condition.TileCount);
}

// The tile's own id gains 1, then the conditions of its kind are paid. If a blocker needs tile 5
// three times and the progress of 5 is 4, eliminating the blocker leaves 1 towards the next one.
void PreconditionService::OnTileEliminated(const TileData& tile) {
    PreconditionChanged(tile.TileId(), 1);
    ConsumePreconditionTiles(tile.TileId(), tile.Models().get());
}

// Both steps use the id from before the change: the old kind counts as one tile gone, and its
// conditions are the ones consumed. The new id gains nothing here.
void PreconditionService::OnTileTransformed(const TileData& tile, std::int32_t preTileId) {
    PreconditionChanged(preTileId, 1);
    ConsumePreconditionTiles(preTileId, tile.Models().get());
}

bool PreconditionService::IsPreconditionCompleted(const TileData& tile) const {
    if (tile.HasCover()) return false;
    const auto* model = BlockerModelOf(tile);
    if (!model) return false;
    switch (model->MatchCondition.MatchType) {
        case MatchType::Auto:
            return true;
        case MatchType::Conditional:
            return IsPreconditionCompletedWithConditionalType(tile);
        // A normal blocker never passes this check, whatever the progress, so CanMatch is false
        // for it.
        case MatchType::Normal:
            return false;
    }
    return false;
}

bool PreconditionService::IsPreconditionCompletedWithConditionalType(const TileData& tile) const {
    for (const auto& condition : _getPreconditionMatchTiles(tile.TileId(), tile.Models().get())) {
        auto it = _preconditionTileProgress.find(condition.TileId);
        // One shortfall is enough to fail. With no conditions the loop does not run and the
        // blocker counts as completed.
        if (it == _preconditionTileProgress.end() || it->second < condition.TileCount) return false;
    }
    return true;
}

void BlockerService::DoHandleBlocker(ActionModels::TileActionList& actions,
                                     QxLib::Basic::Pattern::ServiceLocator& locator,
                                     const TileDataPtr& blocker) {
    if (!blocker) return;
    const auto* model = BlockerModelOf(*blocker);
    if (!model) return;
    if (auto* handler =
            Handlers::Blocker::BlockerHandlerFactory::Of(locator).GetHandler(model->MatchCondition.MatchType))
        handler->DoHandleBlocker(actions, locator, blocker);
}

TileDataPtr BlockerService::TryGetCanMatchBlockerTile(QxLib::Basic::Pattern::ServiceLocator& locator) {
    return Handlers::Helper::BlockerHelper::TryGetCanMatchBlockerTile(locator);
}

void BlockerService::DoBlockerAutoDrift(ActionModels::TileActionList& actions,
                                        QxLib::Basic::Pattern::ServiceLocator& locator,
                                        Config::MoveType moveType) {
    Handlers::Helper::BlockerHelper::DoBlockerAutoDrift(actions, locator, moveType);
}

}  // namespace Corvane::GamePlayer::Data::Services::Blocker
