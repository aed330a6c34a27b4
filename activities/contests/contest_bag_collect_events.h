#pragma once
// The tray's answers from the running events: the flower festival collects its flower tiles
// while it can be joined or runs, and the story event names the currency of its token tiles.
#include "play/bars/bag_collect_events.h"

namespace Corvane::Activities::Contests {

class ContestBagCollectEvents final : public GamePlayer::View::Bag::IBagCollectEvents {
public:
    bool FlowerFestivalCollects(std::int32_t tileId) override;
    std::int32_t StoryTileCurrency(std::int32_t tileId) override;
};

}  // namespace Corvane::Activities::Contests
