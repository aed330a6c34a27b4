#pragma once
// The boosters that spring the tray's tiles back to the board: the plain one and its bought,
// watched and level-recovery variants. They count alike wherever boosters are told apart.
#include <algorithm>
#include <array>

#include "state/store/asset_enum.h"

namespace Corvane::ServerData::Actions {

inline constexpr std::array<AssetEnum, 7> kBagSpringBoosters = {
    AssetEnum::bag_spring,   AssetEnum::bag_spring_ad, AssetEnum::bag_spring_iap, AssetEnum::bag_spring_1,
    AssetEnum::bag_spring_2, AssetEnum::bag_spring_3,  AssetEnum::bag_spring_4,
};

constexpr bool IsBagSpringBooster(AssetEnum id) {
    return std::find(kBagSpringBoosters.begin(), kBagSpringBoosters.end(), id) != kBagSpringBoosters.end();
}

}  // namespace Corvane::ServerData::Actions
