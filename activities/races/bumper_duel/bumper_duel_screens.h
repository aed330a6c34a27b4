#pragma once
// The duel's screens: the main popup (join after the match, play, claim the held rank), the
// result popup of a won level (its points fly into the duel bar, then the pass popup follows),
// the tip over the play screen (attempt and points of the level), the home flow item
// "ShowBumperDuelStatusPopup" and the entrance icon. The texts, states and scores they show come
// from BumperDuelDataHelper. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activities/entrance/activity_view_flow_helper.h"
#include "activities/races/bumper_duel/art/art_pk_activity_defs.h"
#include "activities/races/bumper_duel/art/art_pk_activity_views.h"
#include "engine/routine.h"

namespace engine {
class Transform;
}

namespace ActivityBumperDuel {

struct BumperDuelScreenConst {
    static constexpr const char* FlowName = "ShowBumperDuelStatusPopup";
    static constexpr const char* DualStateCanJoin = "CanJoin";
    static constexpr const char* DualStateActivity = "Activity";
    static constexpr const char* DualStateFinishWin = "FinishWin";
    static constexpr const char* DualStateFinishLost = "FinishLost";
    static constexpr const char* PointEmote = "<sprite=11>";
};

using BumperItem = ArtPKActivity::Def::BumperItem;
using DuelGroup = ArtPKActivity::Def::DuelGroup;
using DuelBarMath = ArtPKActivity::View::DuelBarMath;

// What the screens show of the duel; without a registered duel the queries give the empty text,
// 0, false or no group.
struct BumperDuelDataHelper {
    static bool RCSwitch();
    static std::int32_t GetBumperResultPopupCollectNum();
    // The result popup comes before the pass popup of a won level that brought points.
    static bool GetBumperResultRewardSwitch();
    static std::string GetDuelState();
    static std::optional<DuelGroup> GetDuelGroup(bool isLevelPass, bool needRefresh);
    static bool IsBumperDuelEnable();
    static std::int32_t GetCountdownTime();
    static std::string GetTitle();
    static std::string GetJoinDesc();
    static std::string GetGameDesc();
    static std::string GetStartButtonText();
    static std::string GetPlayButtonText();
    static std::string GetClaimButtonText();
    static std::string GetCountdownFinishText();
    static std::string GetBoxReward();
    static std::string GetStartReward();
    static std::string GetBumperTipPopupTitle();
    static std::string GetBumperTipPopupSubheading();
    static std::string GetBumperResultPopupTitle();
    static std::string GetBumperResultPopupDesc();
    static std::string GetBumperResultDescTitle();
    static std::string GetBumperResultPopupTap();
    // "1st", "2nd", "3rd", else the number and "th".
    static std::string GetTimesDesc(std::int32_t times);
    // At most 10 characters whole, a longer name as its first 7 and "...".
    static std::string GetNameLimit10(const std::string& name);
    static std::string CountdownText(std::int32_t seconds);
};

// The duel's screens as routines that open a view of the package, fill its keys and answer its
// actions until it is done; start them with CoroutineUtil::StartCoroutine.
struct BumperDuelArtHelper {
    // The main popup; finishCb runs when its work ends (also when it does not open), openCb once
    // the opening has answered.
    static engine::Routine OpenPopup(bool isUserClick, std::function<void()> finishCb,
                                     std::function<void()> openCb = {});
    // The result popup; onClose runs once when it reports its close, does not open, or goes
    // without reporting it.
    static engine::Routine OpenResult(std::function<void()> onClose);
    // The tip under `root` while the duel runs and the level has points.
    static engine::Routine OpenTip(engine::Transform* root, std::function<void()> finishCb);
    // The same, started at once.
    static void StartPopup(bool isUserClick, std::function<void()> finishCb);
    static void StartResult(std::function<void()> onClose);
    static void StartTip(engine::Transform* root, std::function<void()> finishCb);
};

// The condition and the action of the home flow item: the main popup once while the duel is
// joinable and once after it has ended, unless it was shown in that phase already.
struct BumperDuelRankingPopupHelper {
    static bool CanShowRankPopup();
    static bool CanShowJoinPopup();
    static bool CanShow() { return CanShowRankPopup() || CanShowJoinPopup(); }
    static void DoShowInFlow(std::function<void()> finishCb);
};

class BumperDuelPopupFlow final : public Corvane::Activity::IActivityPopupFlow {
public:
    std::vector<Corvane::Activity::ActivityFlowItem> GetFlowItems() override;
};

// The screens' components, the flow, the icon and the level hooks.
void RegisterBumperDuelScreens();

}  // namespace ActivityBumperDuel
