/*
 * Makes and takes apart the keys under which purchase times are stored, and finds a group's view
 * type in the shop table. Both key methods use the same prefix, so one undoes the other.
 */
#include "state/rules/durnel_product_iap_helper.h"

#include <algorithm>
#include <cctype>

#include "state/config/server_config.h"

namespace Corvane::ServerData::Helper {

namespace {

// The unsigned char parameters matter: std::tolower is undefined for the negative values a signed
// char can hold.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

std::string IAPHelper::BuyTimesKeyForSave(std::string_view productId) {
    return std::string(BuyTimesKeyPrefix) + std::string(productId);
}

std::string IAPHelper::GetProductIdFromProductsBuyTimesSavedKey(std::string_view key) {
    const std::string_view prefix = BuyTimesKeyPrefix;
    // A key that is just the prefix passes this check and also yields the empty text.
    if (!key.starts_with(prefix)) return {};
    return std::string(key.substr(prefix.size()));
}

std::string IAPHelper::GetGroupIDShowUIType(std::string_view groupId) {
    auto rows = Config::ServerConfig::GetRawMetas<Config::ConfigServerShopRawMeta>();
    if (!rows) return {};
    for (const auto& row : *rows)
        if (EqualsIgnoringCase(row->GroupId, groupId)) return row->IapUiType;
    return {};
}

}  // namespace Corvane::ServerData::Helper
