#pragma once
// The replay of debuffs: sand, ice and grass breaking off their tiles, and a state-changing
// debuff losing a state. A debuff without a view on the board is skipped.
#include "play/replay/action_handler.h"

namespace Corvane::GamePlayer::View::ActionHandlers::Debuff {

class DebuffRemoveActionHandler final : public IActionHandler {
public:
    void HandleAction(const TileActionModelPtr& actionModel, GameViewService& service,
                      std::function<void()> finish) override;
};

class DebuffStateChangeActionHandler final : public IActionHandler {
public:
    void HandleAction(const TileActionModelPtr& actionModel, GameViewService& service,
                      std::function<void()> finish) override;
};

}  // namespace Corvane::GamePlayer::View::ActionHandlers::Debuff
