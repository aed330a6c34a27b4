/*
 * Maps an asset id to the product key that sells it, or to its text ids, by scanning small
 * constant tables. Neither lookup reports an unlisted id; the empty optional is the only sign.
 */
#include "state/store/asset_service.h"

#include <array>
#include <utility>

#include "state/store/triple_item_texts.h"

namespace Corvane::ServerData {

namespace {

using Actions::AssetEnum;

// _productMapping
constexpr std::array<std::pair<AssetEnum, const char*>, 8> kProductMapping = {{
    {AssetEnum::triple_undo, "triple_coreplay_buy_undo"},
    {AssetEnum::triple_fan, "triple_coreplay_buy_fan"},
    {AssetEnum::triple_ice, "triple_coreplay_buy_ice"},
    {AssetEnum::triple_magneto, "triple_coreplay_buy_magneto"},
    {AssetEnum::triple_pre_level_flash, "triple_coreplay_buy_flash"},
    {AssetEnum::triple_pre_level_flash_unlimited, "triple_coreplay_buy_flash"},
    {AssetEnum::triple_pre_level_clock, "triple_coreplay_buy_clock"},
    {AssetEnum::triple_pre_level_clock_unlimited, "triple_coreplay_buy_clock"},
}};

}  // namespace

std::optional<std::string> AssetService::TryGetBuyProductId(AssetEnum type) {
    // A booster and its unlimited form can share a key: both flash ids give
    // "triple_coreplay_buy_flash".
    for (const auto& [id, key] : kProductMapping)
        if (id == type) return std::string(key);
    return std::nullopt;
}

std::optional<Helper::AssetLanguageInfo> AssetService::TryGetAssetDes(AssetEnum type) {
    // Only the triple-item table is searched, and an unlisted id gives no value, where
    // GetAssetLanguageInfo would give a pair of zeros.
    for (const auto& [id, info] : Helper::kTripleItemLanguageInfo)
        if (id == type) return info;
    return std::nullopt;
}

}  // namespace Corvane::ServerData
