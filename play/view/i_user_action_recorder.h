#pragma once
// The play screen's record of the player's taps and booster uses, made by the developer tools'
// recorder when they have registered it; none otherwise.
#include <functional>
#include <memory>

#include "board/core/action_models.h"
#include "state/store/asset_enum.h"

namespace Corvane::GamePlayer::View {

class IUserActionRecorder {
public:
    virtual ~IUserActionRecorder() = default;
    virtual void OnClickTileFinished(const GamePlayer::Data::ActionModels::TileActionList& actions) = 0;
    virtual void OnUsePropFinished(ServerData::Actions::AssetEnum propType,
                                   const GamePlayer::Data::ActionModels::TileActionList& actions) = 0;
    // The level has ended (or a part of it was won): the record so far is reported.
    virtual void ReportUserRecord() = 0;

    using Factory = std::function<std::unique_ptr<IUserActionRecorder>()>;
    // Called once for each play screen set up; none makes no record.
    static Factory& MakeForPlayScreen() {
        static Factory factory;
        return factory;
    }
};

}  // namespace Corvane::GamePlayer::View
