/*
 * Merges, counts and reads the reward texts that a bonus keeps by source.
 */
#include "level/bonus/bonus_info.h"

#include "state/rules/reward_helper.h"

namespace Corvane::Home::BonusSystem {

void BonusInfo::MergeBonusWithSameKey(const IBonusInfo& newBonus) {
    if (newBonus.BonusFlowAction() != flowAction_) return;
    for (const auto& [source, text] : newBonus.BonusMap()) {
        // With old "401_2" and new "100_30" the source ends as "100_30;401_2". Sources found only
        // in the old bonus stay as they are, and an unknown one is added last.
        const std::string* old = map_.Find(source);
        if (!old || old->find('|') != std::string::npos || text.find('|') != std::string::npos)
            map_.Set(source, text);
        else
            map_.Set(source, text + ";" + *old);
    }
}

std::int32_t BonusInfo::GetAssetCount(std::int32_t assetEnum) const {
    // An asset listed in several texts, or twice in one, adds up.
    std::int32_t count = 0;
    for (const auto& [source, text] : map_)
        for (const auto& item : ServerData::Helper::RewardHelper::ParseReward(text).Content)
            if (static_cast<std::int32_t>(item.AssetId) == assetEnum) count += item.Value;
    return count;
}

std::string BonusInfo::GetBonusStr() const {
    return map_.empty() ? std::string() : map_.begin()->second;
}

}  // namespace Corvane::Home::BonusSystem
