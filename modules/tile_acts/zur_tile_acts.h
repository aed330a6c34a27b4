#pragma once
// The game-wide acts the game tells the feature modules ("zur.tile.interface").
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/logic/object.h"

namespace Zur {

struct ZurTileActBase {};

// A count change of an asset other than lives, raised before the change is applied.
struct ZurTileActAssetChanged : ZurTileActBase {
    static constexpr const char* ActName = "tile.asset_changed";
    ZurTileActAssetChanged() = default;
    ZurTileActAssetChanged(std::int32_t assetId, std::int32_t changeCount, std::string reason)
        : assetId(assetId), changeCount(changeCount), reason(std::move(reason)) {}
    std::int32_t assetId = 0;
    std::int32_t changeCount = 0;  // signed
    std::string reason;
};

struct ZurTileActBuySuccess : ZurTileActBase {
    static constexpr const char* ActName = "tile.buy_success";
    ZurTileActBuySuccess() = default;
    explicit ZurTileActBuySuccess(Logic::Object durnelProduct) : durnelProduct(std::move(durnelProduct)) {}
    Logic::Object durnelProduct;  // the bought product's definition
};

// A level passed that may be one of the milestone levels.
struct ZurTileActLevelXComplete : ZurTileActBase {
    static constexpr const char* ActName = "tile.level_complete";
    ZurTileActLevelXComplete() = default;
    ZurTileActLevelXComplete(std::int32_t level, const std::vector<std::int32_t>& configArray)
        : level(level), configArray(configArray) {}
    std::int32_t level = 0;
    std::vector<std::int32_t> configArray;  // the milestone levels
};

struct ZurTileActSpendTimeXMins : ZurTileActBase {
    static constexpr const char* ActName = "tile.spend_time_mins";
    ZurTileActSpendTimeXMins() = default;
    explicit ZurTileActSpendTimeXMins(std::int32_t times) : times(times) {}
    std::int32_t times = 0;  // minutes
};

struct ZurTileActLaunchgameNewFirsttime : ZurTileActBase {
    static constexpr const char* ActName = "tile.launchgame_new_firsttime";
};

// Declared for modules and scripts; the game raises none of these itself.
struct ZurTileActBuyActivity : ZurTileActBase {
    static constexpr const char* ActName = "tile.buy_activity";
};
struct ZurTileActBuyCoin : ZurTileActBase {
    static constexpr const char* ActName = "tile.buy_coin";
};
struct ZurTileActBuyOther : ZurTileActBase {
    static constexpr const char* ActName = "tile.buy_other";
};
struct ZurTileActBuyPack : ZurTileActBase {
    static constexpr const char* ActName = "tile.buy_pack";
};
struct ZurTileActCoinuseBooster : ZurTileActBase {
    static constexpr const char* ActName = "tile.coinuse_booster";
};
struct ZurTileActCoinusePower : ZurTileActBase {
    static constexpr const char* ActName = "tile.coinuse_power";
};
struct ZurTileActCoinuseReflash : ZurTileActBase {
    static constexpr const char* ActName = "tile.coinuse_reflash";
};
struct ZurTileActCoinuseTime : ZurTileActBase {
    static constexpr const char* ActName = "tile.coinuse_time";
};

}  // namespace Zur
