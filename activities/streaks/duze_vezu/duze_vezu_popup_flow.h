#pragma once
// The pass in the home screen's popup flow: at the season's end the finish screen, then the
// reward popup of everything left, then the flow goes on.
#include <functional>
#include <vector>

#include "activities/entrance/activity_view_flow_helper.h"

namespace Corvane::Activity::Systems::DuzeVezu {

class DuzeVezuPopupFlow final : public IActivityPopupFlow {
public:
    static constexpr const char* FinishedPopupItem = "ShowDuzeVezuFinishedPopup";

    std::vector<ActivityFlowItem> GetFlowItems() override;
    // The season is over and its finish popup not shown yet.
    static bool CanShowFinishPopup();
    static void ShowActivityDuzeVezuFinishPopup(std::function<void()> finishCb);
};

}  // namespace Corvane::Activity::Systems::DuzeVezu
