#pragma once
// The coins a pass pays: a matched coin triple pays the client value
// "bonus_level_coin_tile_value" (default 10) per matched tile, and an acquired coin asset its
// count. The play screen counts them into the level statistics as it replays the pass; a
// headless player counts them the same way through here.
#include <cstdint>

#include "board/core/action_models.h"
#include "board/game/level_statistics.h"

namespace Corvane::GamePlayer::Data::Handlers::Helper {

class LevelCoinHelper {
public:
    static constexpr std::int32_t CoinAssetId = 100;

    static std::int32_t GetCoinTileValue();
    // The coins of a pass's list.
    static std::int32_t CoinsOf(const ActionModels::TileActionList& actions);
    // Adds the pass's coins, and the golden tiles that paid them, to the statistics.
    static void CollectCoins(const ActionModels::TileActionList& actions,
                             Service::LevelStatistics& statistics);
};

}  // namespace Corvane::GamePlayer::Data::Handlers::Helper
