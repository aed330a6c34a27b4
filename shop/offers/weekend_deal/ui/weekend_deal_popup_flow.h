#pragma once
// The weekend deal's item of the home show flow, "ShowWeekendDeal": it opens the popup by itself
// once per loop while the offer is there, with the purchase start reason "iap_popup_scene" set to
// "default" while it is open.
#include <vector>

#include "activities/entrance/activity_view_flow_helper.h"

namespace Corvane::Shop::Offers {

class WeekendDealPopupFlow final : public Activity::IActivityPopupFlow {
public:
    std::vector<Activity::ActivityFlowItem> GetFlowItems() override;
    static bool CanShow();
    static void DoShow(std::function<void()> finishCb);
};

// The weekend deal's view package and its flow item. Once, at start-up (the icons register with
// the scene components, RegisterWeekendDealIconViews).
void RegisterWeekendDealViews();

}  // namespace Corvane::Shop::Offers
