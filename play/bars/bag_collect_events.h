#pragma once
// What the tray asks of the running events when a triple leaves it: whether the flower event
// collects the tile, and which currency the story event shows for it. The events live above the
// play screen, so they plug their answers in here (the contest events install theirs at launch).
//
// Until they do, the answers come from BagCollectEventsStandIn: no event runs, so no collect
// animation plays. Main thread only.
#include <cstdint>
#include <memory>

namespace Corvane::GamePlayer::View::Bag {

class IBagCollectEvents {
public:
    // The flower event's activity type and the currency its collected tiles fly as.
    static constexpr std::int32_t FlowerFestivalActivityType = 3;
    static constexpr std::int32_t FlowerFestivalCurrency = 400003;

    virtual ~IBagCollectEvents() = default;
    // The flower event runs, can collect now and collects tiles of this id.
    virtual bool FlowerFestivalCollects(std::int32_t tileId) = 0;
    // The currency the story event shows for tiles of this id; below 1 when none.
    virtual std::int32_t StoryTileCurrency(std::int32_t tileId) = 0;

    static IBagCollectEvents& Instance();
    // Null puts the stand-in back.
    static void SetInstance(std::shared_ptr<IBagCollectEvents> events);
};

class BagCollectEventsStandIn final : public IBagCollectEvents {
public:
    bool FlowerFestivalCollects(std::int32_t) override { return false; }
    std::int32_t StoryTileCurrency(std::int32_t) override { return 0; }
};

}  // namespace Corvane::GamePlayer::View::Bag
