#pragma once
// What the in-level guides read of the tray and of the booster table; the current game's by
// default (a tray without a game is empty and calm).
#include <cstdint>
#include <functional>

#include "state/store/asset_enum.h"

namespace Corvane::GamePlayer::Guide {

struct GuideTrayFacts {
    // One tile short of full.
    std::function<bool()> isHighPressure;
    std::function<bool()> hasMatchingTiles;
    std::function<bool()> isBagFull;
    std::function<std::int32_t()> bagTileCount;
    // The tray count at which a booster's strong guide shows.
    std::function<std::int32_t(ServerData::Actions::AssetEnum)> guideOpportunity;

    static GuideTrayFacts Current();
};

}  // namespace Corvane::GamePlayer::Guide
