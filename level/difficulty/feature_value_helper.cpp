/*
 * Turns stored costs and play counts into numbers for the difficulty selection. Storage and level
 * manager are asked anew on each call, so nothing is kept between calls.
 */
#include "level/difficulty/feature_value_helper.h"

#include "core/log/log_manager.h"
#include "level/difficulty/dda_config.h"

namespace ZurLevelDda {

std::string LevelCostInfo::GetString() const {
    std::string text = "nLevel=";
    text += std::to_string(nLevel);
    text += ",examLevel=";
    text += std::to_string(examLevel);
    text += ",averageCost=";
    text += std::to_string(averageCost);
    text += ",sumCost=";
    text += std::to_string(sumCost);
    return text;
}

float FeatureValueHelper::GetValue(const std::string& featureName) {
    if (featureName == "user_total_cost")
        return static_cast<float>(DDAConfig::GetLevelStorage().GetAllLevelCost().first);
    if (featureName == "user_total_cost_last_n") return static_cast<float>(GetLastNLevelCostInfo().sumCost);
    if (featureName == "level_play_count")
        return static_cast<float>(DDAConfig::GetLevelManager().GetPlayCount() + 1);
    Basic::Log::LogManager::LogFatal("未定义的特征:" + featureName, nullptr, std::string(LogModule), "P1");
    return 0;
}

LevelCostInfo FeatureValueHelper::GetLastNLevelCostInfo() {
    LevelCostInfo info;
    info.nLevel = DDAConfig::LastNLevelCost();
    const auto costs = DDAConfig::GetLevelStorage().GetLevelCostInfo();
    const ILevelManager& levels = DDAConfig::GetLevelManager();
    std::int64_t sum = 0;
    // Levels count from 1 and rows from 0, hence k - 1. At level 10 with nLevel 3 it visits 9, 8
    // and 7, and stops early before level 1 or at a missing row.
    for (std::int32_t k = levels.GetCurrentLevelIndex() - 1; info.examLevel < info.nLevel; --k) {
        if (k - 1 < 0 || !levels.GetLevelListRawMeta(k - 1)) break;
        ++info.examLevel;
        // A level without a recorded cost still counts as examined, which lowers the average:
        // costs 10 and none over two levels average 5.
        if (auto cost = costs.find(k); cost != costs.end()) sum += cost->second;
    }
    info.sumCost = static_cast<std::int32_t>(sum);
    info.averageCost =
        info.examLevel > 0
            ? static_cast<std::int32_t>(static_cast<float>(sum) / static_cast<float>(info.examLevel))
            : 0;
    return info;
}

}  // namespace ZurLevelDda
