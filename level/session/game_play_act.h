#pragma once
// The acts feature modules hear of a level: entered, begun (first tap), ended with its end type
// and the tiles matched away. Skipped without an act bus.
#include "level/session/game_play_plugins.h"

namespace Corvane::Home::Level {

class GamePlayAct final : public GamePlayBasePlugin {
public:
    void OnEnter() override;
    void OnFirstClick() override;
    void OnWillExit() override;
};

}  // namespace Corvane::Home::Level
