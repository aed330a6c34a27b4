#pragma once
// The tower re-deal after a tap that took a tile out of a tower. Until it is built, a part's
// towers never re-deal.
#include <memory>

#include "board/data/level_play_data.h"
#include "board/services/action_models.h"
#include "core/pattern/service_locator.h"

namespace Corvane::GamePlayer::Data::Handlers::TowerRandom {

class ITowerRandomHandler {
public:
    virtual ~ITowerRandomHandler() = default;
    // May put an update model at the head of the tap's list.
    virtual void RandomizeTiles(ActionModels::TileActionList& actions,
                                const Corvane::Data::TileDataPtr& tile) = 0;
};

class NoOpTowerRandomHandler final : public ITowerRandomHandler {
public:
    void RandomizeTiles(ActionModels::TileActionList&, const Corvane::Data::TileDataPtr&) override {}
};

inline std::unique_ptr<ITowerRandomHandler> MakeTowerRandomHandler(Corvane::Data::LevelPlayData&,
                                                                   QxLib::Basic::Pattern::ServiceLocator&) {
    return std::make_unique<NoOpTowerRandomHandler>();
}

}  // namespace Corvane::GamePlayer::Data::Handlers::TowerRandom
