#pragma once
// The debuff rules the tap pass, the tray move and the start of a part call, as a part service
// (tests put rules of their own in its place).
#include "board/core/action_models.h"
#include "board/data/tile_data.h"
#include "core/pattern/service_locator.h"

namespace Corvane::GamePlayer::Data::IServices::Debuff {

class IDebuffRules {
public:
    virtual ~IDebuffRules() = default;
    // The tile's own debuff goes, before the tile leaves the board for the tray or staging.
    virtual void ForceRemoveDebuffOfTile(ActionModels::TileActionList& actions,
                                         QxLib::Basic::Pattern::ServiceLocator& locator,
                                         const Corvane::Data::TileDataPtr& tile) = 0;
    virtual void DoHandleAutoType(ActionModels::TileActionList& actions,
                                  QxLib::Basic::Pattern::ServiceLocator& locator) = 0;
    // A tile left the board (null: no trigger, which removes nothing).
    virtual void DoHandleExplodeType(ActionModels::TileActionList& actions,
                                     QxLib::Basic::Pattern::ServiceLocator& locator,
                                     const Corvane::Data::TileDataPtr& triggerTile) = 0;
    // Before a tap on an uncovered tile that is not in the tray.
    virtual void DoHandleStateChangeType(ActionModels::TileActionList& actions,
                                         QxLib::Basic::Pattern::ServiceLocator& locator,
                                         const Corvane::Data::TileDataPtr& triggerTile) = 0;
};

}  // namespace Corvane::GamePlayer::Data::IServices::Debuff
