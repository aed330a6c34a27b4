#pragma once
// The boat race in the home screen's popup flow: each state of a race shows itself once (the
// join window, the race window at its end, the finish window after an expiry without reward).
#include <functional>
#include <vector>

#include "activities/entrance/activity_view_flow_helper.h"

namespace Corvane::Activity::Systems::WaterRace {

class WaterRacePopupFlow final : public IActivityPopupFlow {
public:
    static constexpr const char* ShowWaterRacePopup = "ShowWaterRacePopup";

    std::vector<ActivityFlowItem> GetFlowItems() override;
    static bool CanShow();
    static void DoShow(std::function<void()> finishCb);
};

// The windows' components and the flow. Once, at start-up.
void RegisterWaterRaceScreens();

}  // namespace Corvane::Activity::Systems::WaterRace
