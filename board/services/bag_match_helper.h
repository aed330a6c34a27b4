#pragma once
// The three-tile match in the tray, with the magic tiles turning into the id they complete.
#include "board/core/action_models.h"
#include "core/pattern/service_locator.h"

namespace Corvane::GamePlayer::Data::Handlers::Helper {

class BagMatchHelper {
public:
    // At most one match per call; true when three tiles left the tray.
    static bool TryMatch3(ActionModels::TileActionList& actions,
                          QxLib::Basic::Pattern::ServiceLocator& locator);

private:
    static void MagicTransform(ActionModels::TileActionList& actions,
                               QxLib::Basic::Pattern::ServiceLocator& locator);
};

}  // namespace Corvane::GamePlayer::Data::Handlers::Helper
