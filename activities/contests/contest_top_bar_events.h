#pragma once
// The play screen's top bar as the running events answer it: the top entrance of the home
// screen and the tile-collecting treasure (Revizo Zavavuzi) with its track and level factor.
#include "play/top/top_bar_events.h"

namespace Corvane::Activities::Contests {

class ContestTopBarEvents final : public GamePlayer::View::CorePlay::Top::ITopBarEvents {
public:
    std::int32_t TopActivityType() override;
    std::int32_t TileCollectEventState() override;
    std::vector<std::int32_t> TileCollectTaskStates() override;
    std::int32_t GetTileMultiplier(Home::Level::LevelType levelType) override;
};

}  // namespace Corvane::Activities::Contests
