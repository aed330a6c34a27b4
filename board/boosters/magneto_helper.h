#pragma once
// Which tiles a magnet pulls into the tray: it picks an id, completes a triple of it from the
// board or the staging columns, then lets the tray match. Serves the magnet boosters and the
// super-magnet skill tile.
#include <cstdint>

#include "board/core/action_models.h"
#include "board/data/tile_data.h"
#include "core/pattern/service_locator.h"

namespace Corvane::GamePlayer::Data::Handlers::Helper {

enum class MagnetoStrategy : std::int32_t { NoFirstGrabDebuff = 0, FirstGrabDebuff = 1 };

class MagnetoHelper {
public:
    using ServiceLocator = QxLib::Basic::Pattern::ServiceLocator;

    // One magnet group: the moves into the tray, then the tray match; nothing without a target.
    static void HandleOneGroup(ActionModels::TileActionList& actions, ServiceLocator& locator);
    // One tray magnet group: two more of the tray's last normal tile, then the tray match.
    static void HandleBagOneGroup(ActionModels::TileActionList& actions, ServiceLocator& locator);
    // The remote "golden_tile_prop_strategy": exactly 1 grabs golden tiles first.
    static MagnetoStrategy GetPropStrategy();

private:
    static std::int32_t GetTargetTileId(ServiceLocator& locator);
    static std::int32_t GetTargetTileIdByBag(ServiceLocator& locator);
    static std::int32_t GetShortCount(ServiceLocator& locator, std::int32_t targetId);
    static void MoveTargetTiles(ActionModels::TileActionList& actions, ServiceLocator& locator,
                                std::int32_t targetId, std::int32_t count);
    static Corvane::Data::TileDataPtr TryGetCoreAreaMovableTile(ServiceLocator& locator,
                                                                std::int32_t targetId);
    static Corvane::Data::TileDataPtr TryGetStageAreaMovableTile(ServiceLocator& locator,
                                                                 std::int32_t targetId);
};

}  // namespace Corvane::GamePlayer::Data::Handlers::Helper
