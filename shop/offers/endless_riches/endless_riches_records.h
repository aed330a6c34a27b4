#pragma once
// The records the endless riches popup shows: one offer card (ItemData) and its reward cells
// (RewardData). A chain creates each ItemData once; every window shares them, so the flags set
// for one window are what every view of that offer sees.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "home/currency/currency_info.h"

namespace ArtActivityEndlessRiches::Def {

struct RewardData {
    std::int32_t Type = 0;
    ArtCurrency::Def::CurrencyInfoPtr Info;
};

struct ItemData {
    std::vector<RewardData> Rewards;
    std::string BtnTitle;
    bool IsLock = false;
    bool IsHighlight = false;
    std::string Id;
    std::string Reward;
};

using ItemDataPtr = std::shared_ptr<ItemData>;

}  // namespace ArtActivityEndlessRiches::Def
