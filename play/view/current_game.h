#pragma once
// The game the play screen shows: set by the play scene's entry before the play view starts, kept
// until the next level replaces it. Main thread only.
#include <memory>
#include <stdexcept>

#include "board/game/game_manager.h"

namespace Corvane::GamePlayer::View {

class CurrentGame {
public:
    using GameManager = GamePlayer::Data::Managers::GameManager;

    CurrentGame() = delete;

    // Null before the first level.
    static GameManager* Find() { return game_().get(); }
    // std::logic_error before the first level.
    static GameManager& Get() {
        if (!game_()) throw std::logic_error("no game is being played");
        return *game_();
    }
    static void Set(std::shared_ptr<GameManager> game) { game_() = std::move(game); }

private:
    static std::shared_ptr<GameManager>& game_() {
        static std::shared_ptr<GameManager> game;
        return game;
    }
};

}  // namespace Corvane::GamePlayer::View
