/*
 * Gives the play view's start flow a callback that finds the current game when it runs, not at
 * launch, and answers no rewards when there is none.
 */
#include "level/pregame/flow/pre_game_start_flow.h"

#include "level/pregame/booster_manager.h"
#include "play/view/current_game.h"
#include "play/view/play_start_flow.h"

namespace Corvane::Home::PreGame {

void InstallPreGameStartFlow() {
    GamePlayer::View::PlayStartFlow::Current().preLevelRewards =
        []() -> std::optional<GamePlayer::Data::ActionModels::TileActionList> {
        auto* game = GamePlayer::View::CurrentGame::Find();
        if (!game) return std::nullopt;
        return Data::BoosterManager::Instance().DoIssueRewards(*game);
    };
}

}  // namespace Corvane::Home::PreGame
