#pragma once
// What the top bar reads of the running events: the event whose entrance sits at the top of the
// home screen and the tile-collecting event's state, tasks and tile multiplier. The events live
// above the play screen, so they plug their answers in here.
//
// The cup, contest and treasure events install their answers at start-up; where they are not
// installed (the play screen's own tests), TopBarEventsStandIn answers that no event runs, so the
// golden-tile and the tile counters never show. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "level/progress/level_type.h"

namespace Corvane::GamePlayer::View::CorePlay::Top {

class ITopBarEvents {
public:
    // Activity types.
    static constexpr std::int32_t GoldenTileEventType = 70;  // Deduve Dirurezo
    static constexpr std::int32_t TileCollectEventType = 5;  // Revizo Zavavuzi
    static constexpr std::int32_t ActivityStateActive = 20;
    static constexpr std::int32_t TaskStateCompleted = 21;

    virtual ~ITopBarEvents() = default;
    // The activity type whose entrance is at the top of the home screen; 0 when none.
    virtual std::int32_t TopActivityType() = 0;
    // The tile-collecting event's state, and the state of each of its tasks in order.
    virtual std::int32_t TileCollectEventState() = 0;
    virtual std::vector<std::int32_t> TileCollectTaskStates() = 0;
    // Tiles counted per collected tile on a level of this type.
    virtual std::int32_t GetTileMultiplier(Home::Level::LevelType levelType) = 0;

    static ITopBarEvents& Instance();
    // Null puts the stand-in back.
    static void SetInstance(std::shared_ptr<ITopBarEvents> events);
};

class TopBarEventsStandIn final : public ITopBarEvents {
public:
    std::int32_t TopActivityType() override { return 0; }
    std::int32_t TileCollectEventState() override { return 0; }
    std::vector<std::int32_t> TileCollectTaskStates() override { return {}; }
    std::int32_t GetTileMultiplier(Home::Level::LevelType) override { return 1; }
};

}  // namespace Corvane::GamePlayer::View::CorePlay::Top
