#pragma once
// The blocker side of a level part as the rules see it: the blocker service (whether a blocker
// can match now) and the blocker rules the tap pass calls.
#include <cstdint>

#include "board/config/config_enums.h"
#include "board/core/action_models.h"
#include "board/core/game_services.h"
#include "board/data/tile_data.h"
#include "core/pattern/service_locator.h"

namespace Corvane::GamePlayer::Data::IServices::Blocker {

class IBlockerDataService {
public:
    virtual ~IBlockerDataService() = default;
    virtual bool CanMatch(const Corvane::Data::TileData& tile) = 0;
    virtual void OnTileEliminated(const Corvane::Data::TileData& tile) = 0;
    virtual void OnTileTransformed(const Corvane::Data::TileData& tile, std::int32_t preTileId) = 0;
};

class IBlockerViewService : public IViewDataService {};

class IBlockerRules {
public:
    virtual ~IBlockerRules() = default;
    // The handler of the blocker model's match type: a tap on it, or its automatic trigger.
    virtual void DoHandleBlocker(ActionModels::TileActionList& actions,
                                 QxLib::Basic::Pattern::ServiceLocator& locator,
                                 const Corvane::Data::TileDataPtr& blocker) = 0;
    // An uncovered blocker that can match by itself now, or null.
    virtual Corvane::Data::TileDataPtr TryGetCanMatchBlockerTile(
        QxLib::Basic::Pattern::ServiceLocator& locator) = 0;
    virtual void DoBlockerAutoDrift(ActionModels::TileActionList& actions,
                                    QxLib::Basic::Pattern::ServiceLocator& locator,
                                    Config::MoveType moveType) = 0;
};

}  // namespace Corvane::GamePlayer::Data::IServices::Blocker
