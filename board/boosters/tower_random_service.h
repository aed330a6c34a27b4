#pragma once
// The tower re-deal after a tap that took a tile out of a tower (TowerRandomHandler).
#include <memory>

#include "board/boosters/tower_random_sources.h"
#include "board/core/action_models.h"
#include "board/data/level_play_data.h"
#include "core/pattern/service_locator.h"

namespace Corvane::GamePlayer::Data::Handlers::TowerRandom {

class ITowerRandomHandler {
public:
    virtual ~ITowerRandomHandler() = default;
    // May put an update model at the head of the tap's list.
    virtual void RandomizeTiles(ActionModels::TileActionList& actions,
                                const Corvane::Data::TileDataPtr& tile) = 0;
};

// The part's re-deal, drawing from the game manager's level random and reading the game's sources;
// the board's tile, tray and staging services must be registered in the locator.
std::unique_ptr<ITowerRandomHandler> MakeTowerRandomHandler(
    Corvane::Data::LevelPlayData& levelPlayData, QxLib::Basic::Pattern::ServiceLocator& locator,
    std::shared_ptr<ITowerRandomPlayerFacts> facts, std::shared_ptr<ITowerRandomPreferences> preferences);

}  // namespace Corvane::GamePlayer::Data::Handlers::TowerRandom
