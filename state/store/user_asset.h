#pragma once
// The one facade over the player's assets: counts, timed assets and lives, and the observers
// told of every count change.
//
//   UserAsset::ChangeAssetByCount(AssetEnum::coin, 50, "level_win");
//   UserAsset::ChangeAssetByTime(AssetEnum::unlimited_life, 60, "shop");  // minutes
//   UserAsset::AddObserver(AssetEnum::coin, {this, &CoinView::OnCoins});
//
// Where the assets live: lives in `life.current_life` (held between 0 and the server game value
// "life_max_count"), unlimited life in `life.unlimited_end_timestamp` and `life.state`, other
// counts in `asset.current_assets` and other timed assets (end times, seconds since 1970) in
// `asset.end_timestamps`. Every write is tracked, so an action that fails sets it back. Counts
// never go below zero: lives are held at 0, and a change that would take another count below
// zero throws std::underflow_error and changes nothing (no act, no observer); a change that
// would leave the int32 range throws std::overflow_error, likewise. Main thread only; observers
// run synchronously inside the change.
#include <cstdint>
#include <functional>
#include <string_view>

#include "core/delegate.h"
#include "state/store/asset2.h"
#include "state/store/asset_enum.h"

namespace Corvane::ServerData {

class UserAsset {
public:
    UserAsset() = delete;

    static constexpr std::int32_t KSecondInMinute = 60;

    // Called with the asset's count after a change.
    using AssetChangeListener = core::Delegate<void(std::int32_t)>;
    // Tells the feature modules of a count change ("tile.asset_changed") before it is made.
    using AssetChangedActSender =
        std::function<void(Actions::AssetEnum assetEnum, std::int32_t changeCount, std::string_view reason)>;

    // Lives: `life.current_life`; an id with a count entry: the count; any other id: the
    // seconds left of its timed asset.
    static std::int32_t GetAssetCount(Actions::AssetEnum assetEnum);
    // The end of a timed asset in seconds since 1970; 0 when it has none.
    static std::int32_t GetUnlimitedAssetCutOffTime(Actions::AssetEnum assetEnum);
    // End minus now, never below 0.
    static std::int32_t GetUnlimitedAssetRemainingTime(Actions::AssetEnum assetEnum);

    // A listener is held once per id; removing one that is not held does nothing.
    static void AddObserver(Actions::AssetEnum assetEnum, AssetChangeListener observer);
    static void RemoveObserver(Actions::AssetEnum assetEnum, const AssetChangeListener& observer);

    // A ByCount asset only: std::invalid_argument for any other kind or a negative Value,
    // nothing changed.
    static void AddAsset(const Model::Asset2& asset, std::string_view reason);
    // ByCount: takes Value away; ByTime: extends by Value minutes; std::invalid_argument for
    // any other kind or a negative Value.
    static void UseAsset(const Model::Asset2& asset, std::string_view reason);

    // Adds changeCount (may be negative). Lives are held to 0.."life_max_count" and send no act;
    // other ids send the act first and refuse to go below zero. 0 does nothing.
    static void ChangeAssetByCount(Actions::AssetEnum assetEnum, std::int32_t changeCount,
                                   std::string_view reason);
    // Extends a timed asset: the end becomes the later of now and the old end, plus the minutes.
    // Unlimited life also fills the lives and sets the unlimited state. 0 does nothing.
    static void ChangeAssetByTime(Actions::AssetEnum assetId, std::int32_t changeTimeInMin,
                                  std::string_view reason = {});
    // Sets the count (lives unclamped); nothing when it already is that count. A negative count
    // throws std::underflow_error.
    static void SetAssetByCount(Actions::AssetEnum assetEnum, std::int32_t count,
                                std::string_view reason = {});
    // Calls the id's listeners with its count; a failing listener is logged
    // ("UserAsset NotifyChange error", "Durnel", P0) and the others still run.
    static void NotifyChange(Actions::AssetEnum assetEnum);

    // Set by the feature-module layer once its act bus exists; without it no act is sent.
    static void SetAssetChangedActSender(AssetChangedActSender sender);
};

}  // namespace Corvane::ServerData
