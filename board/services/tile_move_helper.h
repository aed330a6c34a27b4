#pragma once
// The moves between board, tray and staging, each appending its move model.
#include <memory>

#include "board/config/vector2_int.h"
#include "board/core/action_models.h"
#include "board/data/tile_data.h"
#include "core/pattern/service_locator.h"

namespace Corvane::GamePlayer::Data::Handlers::Helper {

class TileMoveHelper {
public:
    using ServiceLocator = QxLib::Basic::Pattern::ServiceLocator;

    // Board or staging to the tray; null, and nothing appended, for a tile already in the tray.
    // The move model follows the debuff models of the move.
    static std::shared_ptr<ActionModels::MoveActionModel> MoveTileToBag(
        ActionModels::TileActionList& actions, ServiceLocator& locator,
        const Corvane::Data::TileDataPtr& tile);
    static void MoveBagTileToStageArea(ActionModels::TileActionList& actions, ServiceLocator& locator,
                                       const Corvane::Data::TileDataPtr& tile);
    static void CoreAreaMove(ActionModels::TileActionList& actions, ServiceLocator& locator,
                             const Corvane::Data::TileDataPtr& tile, Vector2Int cell);
};

}  // namespace Corvane::GamePlayer::Data::Handlers::Helper
