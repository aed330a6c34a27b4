#pragma once
// The level bot's hooks on the play screen, made by the developer tools' on-screen runner when
// they have registered it; none otherwise. The play screen tells it when a board has appeared
// and when the replay of a tap or a booster use has ended.
#include <functional>
#include <memory>

#include "board/core/action_models.h"
#include "play/view/game_view_service.h"
#include "state/store/asset_enum.h"

namespace Corvane::GamePlayer::View {

class ILevelBotRunner {
public:
    virtual ~ILevelBotRunner() = default;
    virtual void StartSimulate() = 0;
    virtual void OnClickTileFinished(const GamePlayer::Data::ActionModels::TileActionList& actionModels) = 0;
    virtual void OnUsePropFinished(ServerData::Actions::AssetEnum propType,
                                   const GamePlayer::Data::ActionModels::TileActionList& actionModels) = 0;

    using Factory = std::function<std::unique_ptr<ILevelBotRunner>(const GameViewService& service)>;
    // Called once for each play screen set up, with its view registry; none makes no runner.
    static Factory& MakeForPlayScreen() {
        static Factory factory;
        return factory;
    }
};

}  // namespace Corvane::GamePlayer::View
