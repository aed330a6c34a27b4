/*
 * Runs the automatic handlers in their fixed order, blockers first and then the automatic debuffs,
 * all writing into the same action list. It also takes in tiles removed during a pass, which react
 * into the list set as current.
 */
#include "board/game/tile_auto_handler.h"

#include "board/blockers/blocker_service.h"
#include "board/blockers/debuff_service.h"
#include "board/core/game_services.h"

namespace Corvane::GamePlayer::Data::Handlers {

namespace TileAuto {

void AutoBlockerHandler::DoHandle() {
    auto* rules = Locator->LocateService<IServices::Blocker::IBlockerRules>();
    // The blocker is looked up afresh each round, since handling one can let another match. The
    // 300th handled blocker throws, even if none would follow it.
    for (std::int32_t triggers = 0;;) {
        auto blocker = rules->TryGetCanMatchBlockerTile(*Locator);
        if (!blocker) return;
        rules->DoHandleBlocker(*Actions, *Locator, blocker);
        if (++triggers == MaxTriggers) throw AutoTriggerLoopError();
    }
}

void AutoNormalHandler::DoHandle() {
    Locator->LocateService<IServices::Debuff::IDebuffRules>()->DoHandleAutoType(*Actions, *Locator);
}

}  // namespace TileAuto

void TileAutoHandler::DoHandle() {
    // A part that has already ended gets no automatic step.
    if (GameService->GetPartStatus() != IServices::Game::PartStatus::OnGoing) return;
    for (auto* handler : handlers_.GetHandlers()) handler->DoHandleTileAuto(*Actions, *Locator);
}

void TileAutoHandler::DoAutoHandleWhenTileRemovedFromCore(ServiceLocator& locator,
                                                          const Corvane::Data::TileDataPtr& tile) {
    // Without a current list there is nowhere to record a reaction, so the removal is ignored.
    if (!currentActiveActions_) return;
    locator.LocateService<IServices::Debuff::IDebuffRules>()->DoHandleExplodeType(*currentActiveActions_,
                                                                                  locator, tile);
}

}  // namespace Corvane::GamePlayer::Data::Handlers
