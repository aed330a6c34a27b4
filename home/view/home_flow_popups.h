#pragma once
// The home page-show flow's own popup items beside the reward claims: the storage-full warning
// ("ShowDiskFullPopup") and the guide to teams ("ShowTeamGuildPopup"); and the links the home
// popups need to the home page's managers.
//
//   HomeFlowPopups::RegisterFlowItems();   // with the page's other flow items
//   RegisterHomePopupViews();              // once, at start-up, with the scene components
//
// Each item completes exactly once on every path. Main thread only.
#include <functional>

namespace Corvane::Home::View {

class HomeFlowPopups {
public:
    HomeFlowPopups() = delete;

    // The storage check runs once a process, at the first flow that asks: shown when
    // "disk_full_limit" > 0 and 0 <= free MB < the limit; an unknown or failed reading never shows.
    static bool CanShowDiskFullPopup();
    static void DoShowDiskFullPopup(std::function<void()> complete);
    static bool CanShowTeamGuildPopup();
    static void ShowTeamGuildPopup(std::function<void()> complete);

    static void RegisterFlowItems();
    // Tests: the storage check may run again.
    static void ResetForTests();
};

// The home popups' view asset components, the life manager behind their countdown and the
// settings screen of the storage warning.
void RegisterHomePopupViews();

}  // namespace Corvane::Home::View
