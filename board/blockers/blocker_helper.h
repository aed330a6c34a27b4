#pragma once
// The blocker queries and moves shared by the handlers and the tap pass: the attack target of a
// leaving blocker, the blocker the automatic trigger takes next, the drift after taps and matches.
#include <cstdint>
#include <vector>

#include "board/blockers/blocker_handlers.h"
#include "board/config/config_enums.h"
#include "board/config/vector2_int.h"
#include "board/core/action_models.h"
#include "board/data/level_play_data.h"
#include "board/data/tile_data.h"
#include "core/pattern/service_locator.h"

namespace Corvane::GamePlayer::Data::Handlers::Helper {

class BlockerHelper {
public:
    using ServiceLocator = QxLib::Basic::Pattern::ServiceLocator;

    static const std::vector<std::int32_t> XOffsets;
    static const std::vector<std::int32_t> YOffsets;

    // The first uncovered conditional blocker whose first condition tile is the id and that can
    // match now; null when none.
    static Corvane::Data::TileDataPtr TryGetAttackTarget(ServiceLocator& locator, std::int32_t matchTileId);
    // The first uncovered, debuff-free automatic or conditional blocker that can match now.
    static Corvane::Data::TileDataPtr TryGetCanMatchBlockerTile(ServiceLocator& locator);
    static void DoBlockerAutoDrift(ActionModels::TileActionList& actions, ServiceLocator& locator,
                                   Config::MoveType moveType);
    static Corvane::Data::TileDataList GetMovableBlockers(ServiceLocator& locator, Config::MoveType moveType);
    static void DoMatch(ActionModels::TileActionList& actions, ServiceLocator& locator,
                        const Corvane::Data::TileDataPtr& matchedBlocker);

    // On a free normal tile, drawn from the engine's random; the blocker's own cell when none.
    static Vector2Int getNewPosStrategy1_(ServiceLocator& locator, const Corvane::Data::TileData& tile);
    // A neighbouring cell without blockers, drawn the same way; the own cell when none.
    static Vector2Int getNewPosStrategy2_(ServiceLocator& locator, const Corvane::Data::TileData& tile);
    static bool _isPositionCanUse(std::int32_t x, std::int32_t y, const Corvane::Data::LevelPlayData& board,
                                  const Corvane::Data::TileData& tile);
};

}  // namespace Corvane::GamePlayer::Data::Handlers::Helper
