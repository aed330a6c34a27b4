#pragma once
// The game's side of the star chests: safe answers whether or not their module is open, and the
// data their home icon shows.
//
//   if (CollectStarZurHelper::IsEnable()) icon.Show(CollectStarZurHelper::GetActivityIconData());
//
// Main thread only.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ActivityCollectStar {
class ICollectStar;
}

namespace Corvane::Activity::Icons::Data {

// What an event's icon shows, filled by the event.
struct ActivityIconData {
    std::string StatusText;
    std::int32_t RewardNumber = 0;
    std::string AngleMaskType;
    std::string StatusUiType;
    std::int32_t CountDownTime = 0;
    std::int32_t ProgressState = 0;
    std::int32_t Progress = 0;
    std::int32_t Total = 0;
};

}  // namespace Corvane::Activity::Icons::Data

namespace Corvane::Activity::Systems::CollectStar {

class CollectStarZurHelper {
public:
    static constexpr std::int32_t StatusTextId = 3210001;

    // The system of activity 101 while its module is open; null otherwise.
    static ActivityCollectStar::ICollectStar* CollectStar();
    static std::int32_t GetRemainingTime();
    static std::int32_t GetAddStarNum();
    static std::int32_t GetLevelDuration();
    static std::int32_t GetCollectStarNum();
    static bool IsReward();
    static bool IsCollectStar();
    static bool IsEnable();
    static std::vector<std::string> GetRewards();
    static std::vector<std::pair<std::int32_t, std::int32_t>> GetAddProgress();
    static void ClaimReward();
    static void RefreshSystem();
    static Icons::Data::ActivityIconData GetActivityIconData();
};

}  // namespace Corvane::Activity::Systems::CollectStar
