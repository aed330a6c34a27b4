/*
 * Looks assets up in a small fixed table of pairs, in either direction, by a linear scan that
 * returns the first match.
 */
#include "home/view/life_unlimited_asset_manager.h"

namespace Corvane::Home::View {

UnlimitedAssetManager::UnlimitedAssetManager() : _unlimitedDic{{200, 300}, {508, 708}, {601, 801}} {}

std::int32_t UnlimitedAssetManager::GetUnlimitedAsset(std::int32_t asset) const {
    for (const auto& [normal, unlimited] : _unlimitedDic)
        if (normal == asset) return unlimited;
    // HasUnlimitedAsset reads 0 as "no counterpart", so 0 can't be used as one.
    return 0;
}

std::int32_t UnlimitedAssetManager::GetNormalAsset(std::int32_t unlimitedAsset) const {
    for (const auto& [normal, unlimited] : _unlimitedDic)
        if (unlimited == unlimitedAsset) return normal;
    return 0;
}

}  // namespace Corvane::Home::View
