#pragma once
// Named player measurements for the difficulty selection, and the cost of the recent levels.
#include <cstdint>
#include <string>

namespace ZurLevelDda {

struct LevelCostInfo {
    std::int32_t nLevel = 0;
    std::int32_t examLevel = 0;
    std::int32_t averageCost = 0;
    std::int32_t sumCost = 0;

    // "nLevel=n,examLevel=e,averageCost=a,sumCost=s"
    std::string GetString() const;
};

class FeatureValueHelper {
public:
    FeatureValueHelper() = delete;

    static constexpr const char* LogModule = "DDA";

    // "user_total_cost", "user_total_cost_last_n" or "level_play_count"; any other name is
    // logged and gives 0.
    static float GetValue(const std::string& featureName);
    // The costs of up to LastNLevelCost levels before the current one, going back.
    static LevelCostInfo GetLastNLevelCostInfo();
};

}  // namespace ZurLevelDda
