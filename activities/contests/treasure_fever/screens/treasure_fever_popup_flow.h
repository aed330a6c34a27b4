#pragma once
// Zaverovo Dodoz in the home screen's popup flow: the chain popup opens by itself once a loop,
// until it has been seen.
#include <functional>
#include <vector>

#include "activities/entrance/activity_view_flow_helper.h"

namespace Corvane::Activity::Systems::TreasureFever {

class TreasureFeverPopupFlow final : public IActivityPopupFlow {
public:
    static constexpr const char* ShowEndlessTreasure = "ShowEndlessTreasure";

    std::vector<ActivityFlowItem> GetFlowItems() override;
    static bool CanShow();
    static void DoShow(std::function<void()> finish);
};

// The popup's views and the flow's factory row. Once, at start-up.
void RegisterTreasureFeverScreens();

}  // namespace Corvane::Activity::Systems::TreasureFever
