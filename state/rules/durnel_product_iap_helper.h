#pragma once
// The purchase-time keys of the player state and the shop's view type of a product group.
//
//   auto& times = *iap.mutable_products_buy_times();   // keyed by BuyTimesKeyForSave(productId)
//   IAPHelper::GetProductIdFromProductsBuyTimesSavedKey("ProductTimeSwitch_gem_1");   // "gem_1"
#include <string>
#include <string_view>

namespace Corvane::ServerData::Helper {

class IAPHelper {
public:
    IAPHelper() = delete;

    static constexpr const char* BuyTimesKeyPrefix = "ProductTimeSwitch_";

    // BuyTimesKeyPrefix + productId.
    static std::string BuyTimesKeyForSave(std::string_view productId);
    // The key without the prefix; the empty text for a key without it.
    static std::string GetProductIdFromProductsBuyTimesSavedKey(std::string_view key);
    // The IapUiType of the first "config_server_shop" row of the group (compared ignoring case);
    // the empty text when there is none.
    static std::string GetGroupIDShowUIType(std::string_view groupId);
};

}  // namespace Corvane::ServerData::Helper
