#pragma once
// The level's end rules: each frame, in list order, a rule whose counter holds sets its state,
// while the level is still ongoing. The first rule to hold decides the level.
#include <optional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "pull_pins/runtime/game_types.h"

namespace ArtPullPins::Raw {

struct GameStateModel {
    // Expected to be an IBoolResultProvider; anything else leaves the rule inert.
    engine::Ref<engine::Behaviour> boolResultProvider;
    GameState gameState = GameState::Ongoing;

    virtual ~GameStateModel() = default;
    virtual void TryUpdateGameState();
};

class GameStateUpdater : public engine::Behaviour {
public:
    // An empty entry is skipped.
    std::vector<std::optional<GameStateModel>> gameStateModels;

protected:
    void Update() override;
};

}  // namespace ArtPullPins::Raw
