#pragma once
// The star chests in the home screen's popup flow: while filled chests wait, the item
// "ShowStarChestRewardAnimation" shows one reward popup of everything they pay (the first piece
// as its reward, the others as extras); its button claims them all.
//
//   CollectStarFlow::Register();  // once, at launch
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "state/rules/reward2.h"

namespace ActivityCollectStar {
class ICollectStar;
}

namespace Corvane::Activity::Systems::CollectStar {

class CollectStarFlow {
public:
    static constexpr const char* FlowName = "ShowStarChestRewardAnimation";
    static constexpr std::int32_t SingleTitleId = 3210003;
    static constexpr std::int32_t ManyTitleId = SingleTitleId + 1;
    static constexpr std::int32_t TipId = 104005;

    // Into the home flow registry; again replaces.
    static void Register();
    // The star chests' system (activity 101) while its module is open; null otherwise.
    static ActivityCollectStar::ICollectStar* System();
    static bool CanShowStarChestRewardAnimation();
    static void OnShowStarChestRewardAnimation(std::function<void()> finishCb);
    using SystemLookup = std::function<ActivityCollectStar::ICollectStar*()>;
    // The popup over the looked-up system's rewards; finishCb once it has finished, or at once
    // with nothing to pay.
    static void ShowRewards(const SystemLookup& system, std::function<void()> finishCb);
    // The pieces of the reward texts in order; an unreadable piece is logged and left out.
    static std::vector<ServerData::Model::Reward2> ParseRewards(const std::vector<std::string>& rewards);
    // Called after a claim through the popup (the home icon listens).
    static std::function<void()>& OnClaimReward();
};

}  // namespace Corvane::Activity::Systems::CollectStar
