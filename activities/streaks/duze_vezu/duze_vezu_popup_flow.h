#pragma once
// The pass in the home screen's popup flow: at the season's end the finish screen, then the
// reward popup of everything left, then the flow goes on; while it runs, the main screen the
// home flow's script offers once per rule.
#include <functional>
#include <string>
#include <vector>

#include "activities/entrance/activity_view_flow_helper.h"

namespace Corvane::Activity::Systems::DuzeVezu {

class DuzeVezuPopupFlow final : public IActivityPopupFlow {
public:
    static constexpr const char* FinishedPopupItem = "ShowDuzeVezuFinishedPopup";
    static constexpr const char* PopupItem = "ShowActivityDuzeVezuPopup";

    std::vector<ActivityFlowItem> GetFlowItems() override;
    // The season is over and its finish popup not shown yet.
    static bool CanShowFinishPopup();
    static void ShowActivityDuzeVezuFinishPopup(std::function<void()> finishCb);
    // The main screen while the season runs; after a purchase made on it, the feedback screen.
    static void ShowActivityDuzeVezuPopup(std::function<void()> finishCb, const std::string& rule);
};

}  // namespace Corvane::Activity::Systems::DuzeVezu
