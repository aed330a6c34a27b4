/*
 * Polls the rules once per Update; a rule that holds changes the shared state inside
 * PullPinsGame::SetGameState at once, so later rules in the same pass already see it.
 */
#include "pull_pins/runtime/game_state_updater.h"

#include "pull_pins/runtime/pull_pins_game.h"

namespace ArtPullPins::Raw {

void GameStateModel::TryUpdateGameState() {
    auto* provider = dynamic_cast<IBoolResultProvider*>(boolResultProvider.Get());
    if (provider && provider->GetBoolResult() && PullPinsGame::State() == GameState::Ongoing)
        PullPinsGame::SetGameState(gameState);
}

void GameStateUpdater::Update() {
    for (auto& model : gameStateModels)
        if (model) model->TryUpdateGameState();
}

}  // namespace ArtPullPins::Raw
