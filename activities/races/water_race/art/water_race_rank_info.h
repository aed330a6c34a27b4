#pragma once
// One racer as the art race window shows it; scores are whole points, already held to 0..target.
#include <cstdint>
#include <string>
#include <vector>

namespace ArtActivityWaterRace::Def {

struct RankInfo {
    std::string Name;
    std::string TeamName;
    std::string TeamIcon;
    std::string TeamId;
    bool IsVip = false;
    std::int32_t CurScore = 0;
    std::int32_t LastScore = 0;
};

using RankInfoList = std::vector<RankInfo>;
// Entry r: the lane of the racer holding rank r + 1.
using RankRewardList = std::vector<std::int32_t>;
// Entry r: the reward text of rank r + 1.
using RewardInfoList = std::vector<std::string>;

}  // namespace ArtActivityWaterRace::Def
