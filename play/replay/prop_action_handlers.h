#pragma once
// The replay of a booster's own moment (the magnet effect, the shuffle of board and staging
// columns); what the booster does to tiles comes as further actions of the same list.
// PropActionHandler forwards each booster action to the handler of its booster.
#include "play/replay/action_handler.h"
#include "state/store/asset_enum.h"

namespace Corvane::GamePlayer::View::ActionHandlers::Prop {

class PropActionHandlerFactory {
public:
    PropActionHandlerFactory() = delete;
    // The shared handler of the booster; MissingActionHandler for one without an entry (such as
    // the pre-level boosters, which reach the board as skill tiles).
    static IActionHandler* GetHandler(ServerData::Actions::AssetEnum propType);
};

class PropActionHandler final : public IActionHandler {
public:
    void HandleAction(const TileActionModelPtr& actionModel, GameViewService& service,
                      std::function<void()> finish) override;
};

}  // namespace Corvane::GamePlayer::View::ActionHandlers::Prop
