#pragma once
// The game's reward service for the feature modules: reward texts read into Reward records, and
// rewards granted through the player state's "gain_reward_and_report". It sits under the
// bootstrap root, where the modules find it by interface. Main thread only.
#include <memory>
#include <string>

#include "modules/app/zur_service.h"
#include "modules/configs/interfaces/reward_interface.h"

namespace Corvane::AppBootstrap {

class ZurRewardService final : public Zur::ZurAppService<ZurRewardInterface::App>,
                               public ZurRewardInterface::Gen::IZurRewardService {
public:
    ZurRewardService();

    // Ends within its first step. The callback hears the outcome, so a grant that failed is never
    // taken for a paid one.
    engine::Routine DoClaimReward(Zur::ZurResultCallback<bool> cb, std::shared_ptr<Zur::IZurContext> ctx,
                                  ZurRewardInterface::Reward reward, std::string source) override;
    engine::Routine ConvertToReward(Zur::ZurResultCallback<std::shared_ptr<ZurRewardInterface::Reward>> cb,
                                    std::shared_ptr<Zur::IZurContext> ctx, std::string rewardStr) override;

    // The record of a reward text; an unreadable text gives the parser's default reward.
    static ZurRewardInterface::Reward ToReward(const std::string& rewardStr);
    // The text of a record: its RewardStr, else its items as "id_count" joined by ";".
    static std::string RewardText(const ZurRewardInterface::Reward& reward);
};

}  // namespace Corvane::AppBootstrap
