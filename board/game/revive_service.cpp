#include "board/game/revive_service.h"

#include "board/game/game_manager.h"

namespace Corvane::GamePlayer::Data::Services::Revive {

IServices::Revive::ReviveResult ReviveService::TryRevive(ServerData::Actions::AssetEnum assetId) {
    IServices::Revive::ReviveResult result;
    result.ReviveProp = assetId;
    result.Success = true;
    gameManager_.ForceSetGameStatusOngoing();
    // The booster pass recomputes the status at its end.
    result.ActionModels = gameManager_.OnPropClick(assetId).Actions;
    ++reviveCount_;
    return result;
}

}  // namespace Corvane::GamePlayer::Data::Services::Revive
