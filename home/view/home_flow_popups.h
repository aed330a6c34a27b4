#pragma once
// The home page-show flow's own popup items beside the reward claims: the main story reward
// ("ShowMainStoryReward"), the storage-full warning ("ShowDiskFullPopup"), the strong guide onto
// the story button ("ShowTownStrongGuidePopup"), the weekly contest's rank tip
// ("ShowWeeklyContestTips") and the guide to teams ("ShowTeamGuildPopup"); and the links the
// home popups need to the home page's managers.
//
//   HomeFlowPopups::RegisterFlowItems();   // with the page's other flow items
//   RegisterHomePopupViews();              // once, at start-up, with the scene components
//
// Each item completes exactly once on every path. Main thread only.
#include <functional>
#include <string>

namespace Corvane::Home::View {

class HomeFlowPopups {
public:
    HomeFlowPopups() = delete;

    // The storage check runs once a process: shown when "disk_full_limit" > 0 and
    // 0 <= free MB < the limit; an unknown or failed reading never shows. A no, or the warning
    // once shown, ends the checks; a yes whose item never runs leaves the next flow to ask again.
    static bool CanShowDiskFullPopup();
    static void DoShowDiskFullPopup(std::function<void()> complete);
    static bool CanShowMainStoryReward();
    // The story chest (or an event scene's reward) of the pending bonus; claimed in the popup.
    static void ShowMainStoryReward(std::function<void()> complete);
    // "story_home_guide_type" not 0, the story open and its button never used.
    static bool CanShowTownStrongGuidePopup();
    static void ShowTownStrongGuidePopup(std::function<void()> complete);
    // The contest's tab on and a tip due for moving into the top three or out of it.
    static bool CanShowWeeklyTip();
    // A bubble over the leaderboard tab's mark, closed after WeeklyTipSeconds or at once when
    // the player switches tabs; without the mark or a bubble, completes at once.
    static void DoShowWeeklyTip(std::function<void()> complete);
    static bool CanShowTeamGuildPopup();
    static void ShowTeamGuildPopup(std::function<void()> complete);

    static constexpr const char* ShowTownStrongGuidePopupName = "ShowTownStrongGuidePopup";
    static constexpr const char* ShowWeeklyContestTipsName = "ShowWeeklyContestTips";
    static constexpr const char* StoryActivityRewardKey = "story_activity_reward";
    static constexpr float MainStoryMaskSeconds = 0.3f;
    static constexpr float WeeklyTipSeconds = 3.0f;
    static constexpr float WeeklyTipArrowHeight = 1.2f;

    static void RegisterFlowItems();
    // Tests: the storage check may run again.
    static void ResetForTests();
};

// The home popups' view asset components, the life manager behind their countdown and the
// settings screen of the storage warning.
void RegisterHomePopupViews();

}  // namespace Corvane::Home::View
