/*
 * Turns a pass's action list into coin payments through one shared walk. That walk hands each
 * payment's amount and tile to a callback: one caller sums the amounts, the other books them into
 * the level statistics. Because both use it, the sum and the statistics agree for the same list.
 */
#include "board/game/level_coin_helper.h"

#include <algorithm>
#include <vector>

#include "board/data/level_golden_tile_helper.h"
#include "board/data/tile_type_values.h"
#include "state/config/client_config.h"

namespace Corvane::GamePlayer::Data::Handlers::Helper {

using ActionModels::AcquireAssetActionModel;
using ActionModels::BagMatchActionModel;
using ActionModels::TileActionList;
using Corvane::Data::TileDataPtr;
using Corvane::Data::TileTypeValues;

namespace {

// Each paying step: the coins and the tile they came from.
template <class F>
void ForEachPayment(const TileActionList& actions, std::int32_t coinTileValue, F&& pay) {
    for (const auto& action : actions) {
        // The whole match pays at once, so three tiles at the default value of 10 give one payment
        // of 30. A match of fewer than two entries has no middle tile and pays nothing.
        if (auto* match = ActionModels::ActionAs<BagMatchActionModel>(action)) {
            // The middle tile of the triple decides, as on the play screen.
            if (match->Match3Tiles.size() > 1 &&
                match->Match3Tiles[1]->TileId() == TileTypeValues::NormalCoinId)
                pay(coinTileValue * static_cast<std::int32_t>(match->Match3Tiles.size()),
                    match->Match3Tiles[1]);
        } else if (auto* asset = ActionModels::ActionAs<AcquireAssetActionModel>(action)) {
            if (asset->AssetId == LevelCoinHelper::CoinAssetId) pay(asset->AssetCount, asset->TileData);
        }
    }
}

}  // namespace

std::int32_t LevelCoinHelper::GetCoinTileValue() {
    return Config::ClientConfig::GameIntValue("bonus_level_coin_tile_value", 10);
}

std::int32_t LevelCoinHelper::CoinsOf(const TileActionList& actions) {
    std::int32_t coins = 0;
    ForEachPayment(actions, GetCoinTileValue(), [&](std::int32_t n, const TileDataPtr&) { coins += n; });
    return coins;
}

void LevelCoinHelper::CollectCoins(const TileActionList& actions, Service::LevelStatistics& statistics) {
    const auto golden = Corvane::Data::LevelGoldenTileHelper::GetGoldenTileIds();
    ForEachPayment(actions, GetCoinTileValue(), [&](std::int32_t n, const TileDataPtr& tile) {
        statistics.AddCoin(n);
        // A payment may come without a tile; its coins still count, but it cannot add a golden
        // tile. A triple adds at most one, for its middle tile.
        if (tile && std::find(golden.begin(), golden.end(), tile->TileId()) != golden.end())
            statistics.AddGoldenTile();
    });
}

}  // namespace Corvane::GamePlayer::Data::Handlers::Helper
