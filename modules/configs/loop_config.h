#pragma once
// The game's config of the event calendar: every switched-on loop row with the PvE tasks of its
// activity and reward group, built once when the component is made. Reward texts become Reward
// records through the reward service under the bootstrap root, each given at most 0.1 seconds.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "modules/configs/interfaces/loop_bot_report_interfaces.h"
#include "modules/configs/interfaces/reward_interface.h"
#include "modules/context/zur_context.h"

namespace Corvane::AppBootstrap {

class TileZurActivityLoopInterfaceConfig final
    : public engine::Component,
      public ZurActivityLoopInterface::Gen::IZurActivityLoopInterfaceConfig {
public:
    // The reward group of rows that name none.
    static constexpr const char* DefaultRewardGroupId = "";
    static constexpr float KRewardConvertSeconds = 0.1f;
    static constexpr const char* KLogModule = "ActivityLoop";

    TileZurActivityLoopInterfaceConfig();

    const std::vector<ZurActivityLoopInterface::RawLoop>& Loops() const override { return loops_; }

private:
    std::shared_ptr<const ZurRewardInterface::Reward> ConvertToReward(const std::string& rewardStr);

    std::vector<ZurActivityLoopInterface::RawLoop> loops_;
    ZurRewardInterface::Gen::IZurRewardService* _rewardService = nullptr;
    std::shared_ptr<Zur::ZurContext> _zurContext;
};

}  // namespace Corvane::AppBootstrap
