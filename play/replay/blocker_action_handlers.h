#pragma once
// The replay of blockers: a matched blocker tile attacking its target (the key of a glass box,
// the hammer of a stone) and the hint over a blocker that cannot be matched yet.
#include "play/replay/action_handler.h"

namespace Corvane::GamePlayer::View::ActionHandlers::Blocker {

class BlockerMatchActionHandler final : public IActionHandler {
public:
    void HandleAction(const TileActionModelPtr& actionModel, GameViewService& service,
                      std::function<void()> finish) override;
};

class ShowTipsActionHandler final : public IActionHandler {
public:
    void HandleAction(const TileActionModelPtr& actionModel, GameViewService& service,
                      std::function<void()> finish) override;
};

}  // namespace Corvane::GamePlayer::View::ActionHandlers::Blocker
