#pragma once
// The balloon rise in the home screen's popup flow: while a task's reward waits, the item
// "ShowBalloonRiseRewardPopup" shows the reward popup of the first such task in task order; its
// button pays and records that task, and a later run of the flow offers the next.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "activities/core/pve_system.h"
#include "activities/entrance/activity_view_flow_helper.h"

namespace Corvane::Activity::Systems::BalloonRise {

class BalloonRiseRewardPopupFlow final : public IActivityPopupFlow {
public:
    static constexpr const char* FlowName = "ShowBalloonRiseRewardPopup";
    static constexpr std::int32_t TitleId = 151706;
    static constexpr const char* Reason = "activity_balloon_rise";

    std::vector<ActivityFlowItem> GetFlowItems() override;
    // Into the entrance's flow factory for activity 7.
    static void Register();
};

class BalloonRiseGetRewardPopupHelper {
public:
    using PveSystem = ServerData::Requests::ActivityRelated::Systems::PVE::IPveSystem;
    using SystemLookup = std::function<PveSystem*()>;

    // The running event's tasks (activity 7); null without it.
    static PveSystem* System();
    static bool CanShow(const SystemLookup& system = &System);
    // finishCb when the popup has finished, or at once with nothing waiting.
    static void Show(std::function<void()> finishCb, const SystemLookup& system = &System);
};

}  // namespace Corvane::Activity::Systems::BalloonRise
