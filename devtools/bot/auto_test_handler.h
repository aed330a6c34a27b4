#pragma once
// A simple automatic player for tests of the board model: every half second it taps a tile
// chosen by a fixed priority (save the tray, random while the tray is nearly empty, complete a
// triple, complete a pair, the most common visible id), every third step also fires the add-skill
// booster, and hands the step's action models (additions first) to the callback.
#include <cstdint>
#include <functional>

#include "board/core/action_models.h"
#include "board/game/game_manager.h"

namespace Corvane::LevelBot {

class AutoTestHandler {
public:
    using ActionCallback = std::function<void(const GamePlayer::Data::ActionModels::TileActionList&)>;

    AutoTestHandler() = default;
    ~AutoTestHandler();
    AutoTestHandler(const AutoTestHandler&) = delete;
    AutoTestHandler& operator=(const AutoTestHandler&) = delete;

    bool AutoTestEnabled = true;

    // Starts a run on the game's current part: the first step now, the next ones every 0.5
    // seconds of game time (an engine must be running) while the part is ongoing.
    void BeginAutoTest(ActionCallback handlerAc, GamePlayer::Data::Managers::GameManager& game);
    // One step; whether the part is still ongoing after it.
    bool StepOnce();
    // The tile the next step taps; null when none.
    Data::TileDataPtr ChooseTile() const;
    std::int32_t ClickCount() const { return clickCount_; }

private:
    void _doAutoClick();
    void _logTileInfo() {}

    GamePlayer::Data::Managers::GameManager* game_ = nullptr;
    ActionCallback handlerAc_;
    std::int32_t clickCount_ = 0;
};

}  // namespace Corvane::LevelBot
