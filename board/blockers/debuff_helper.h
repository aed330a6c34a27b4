#pragma once
// The debuff rules: a tile's own debuff going with it into the tray, the automatic removal of
// debuffs whose tile is free, the removal by a neighbour leaving the board, and the state step
// of the other open debuffs before a tap. Every removal and state change is appended to the
// pass's list and marked in the click record.
#include "board/blockers/debuff_acquire_asset_handler.h"
#include "board/config/config_enums.h"
#include "board/core/action_models.h"
#include "board/data/tile_data.h"
#include "core/pattern/service_locator.h"

namespace Corvane::GamePlayer::Data::Handlers::Helper {

class DebuffHelper {
public:
    using ServiceLocator = QxLib::Basic::Pattern::ServiceLocator;

    static const Debuff::DebuffAcquireAssetHandler DebuffAcquireAssetHandler;

    // Before the tile leaves the board for the tray or staging: the remove model, then its prizes.
    static void ForceRemoveDebuffOfTile(ActionModels::TileActionList& actions, ServiceLocator& locator,
                                        const Corvane::Data::TileDataPtr& tile);
    // Open tiles whose debuff goes by itself (and explode debuffs with no normal tile beside them):
    // a pass over the open normal tiles, then one over the open blockers.
    static void DoHandleAutoType(ActionModels::TileActionList& actions, ServiceLocator& locator);
    // triggerTile left the board: open explode debuffs one tile away along an axis go.
    static void DoHandleExplodeType(ActionModels::TileActionList& actions, ServiceLocator& locator,
                                    const Corvane::Data::TileDataPtr& triggerTile);
    // Before a tap on triggerTile: every other open state-change debuff steps down once.
    static void DoHandleStateChangeType(ActionModels::TileActionList& actions, ServiceLocator& locator,
                                        const Corvane::Data::TileDataPtr& triggerTile);

    // Whether a removal pass of this dispel type takes the target's debuff.
    static bool CanHandle(Config::DispelType dispelType, ServiceLocator& locator,
                          const Corvane::Data::TileData& target, const Corvane::Data::TileData* trigger);

private:
    static void HandleRemoveActionModel(ActionModels::TileActionList& actions, ServiceLocator& locator,
                                        ActionModels::Debuff::DebuffRemoveActionModel& model,
                                        const Corvane::Data::TileDataPtr& tile);
    static void DoHandleRemoveResult(ActionModels::TileActionList& actions, ServiceLocator& locator,
                                     const Corvane::Data::TileDataList& tiles, Config::DispelType dispelType,
                                     const Corvane::Data::TileDataPtr& triggerTile);
};

}  // namespace Corvane::GamePlayer::Data::Handlers::Helper
