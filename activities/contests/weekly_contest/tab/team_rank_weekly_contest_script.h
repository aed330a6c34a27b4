#pragma once
// The "weekly" tab of the team leaderboard: opens the generated contest view under its root,
// writes its keys from the weekly contest's ranking, answers its actions (reward boxes, team
// logos, the intro, the claim), shows the timer, the no-network face or the locked tip, and plays
// the player's rank-up once the leaderboard page has appeared. The team screens host it once
// they ship; until then a test scene, on the leaderboard page's stand-ins of teams/views.
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "activities/contests/weekly_contest/tab/art_weekly_contest_popup.h"
#include "activities/entrance/activity_timer_view.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "state/rules/request_activities.h"
#include "teams/views/team_rank_scripts.h"

namespace engine::ui {
class Text;
}

namespace Corvane::Activity::Systems::WeeklyContest {

class TeamRankWeeklyContestScript : public engine::Behaviour {
public:
    static constexpr std::int32_t ActivityId = 8;
    static constexpr const char* RewardSource = "activity_weekly_contest";
    static constexpr const char* WeeklyTab = "weekly";
    static constexpr double ClaimMaskLimitSeconds = 10;
    // Without the tab bar layout the contest view draws on the "Ui" layer.
    static constexpr const char* NoTabBarLayer = "Ui";
    static constexpr int NoTabBarSortingOrder = 2;
    static constexpr float NoTabBarBottomY = -2.59f;

    engine::Ref<engine::GameObject> weeklyRoot, activityTimer, activityList, activityNoWifi,
        activityTipParent;
    engine::Ref<engine::ui::Text> activityTip;
    engine::Ref<Entrance::Ui::ActivityTimerView> timerView;
    engine::Ref<Teams::TeamRankScript> rankScript;
    engine::Ref<Teams::TeamRankSwitchScript> rootScript;

    // The players as rows, in rank order.
    static std::vector<ArtActivityWeeklyContest::Def::WeeklyItem> Items();
    void UpdateListPrefab();
    // The leaderboard page has appeared: the waiting rank-up plays, the rank memories are
    // stored.
    void ChangeTabToWeekly();
    // Opens the intro in the contest's look on the shared routine host; `openFinishCb` once the
    // open is over, whether it failed or not.
    static void OpenIntro(std::function<void()> openFinishCb);

    ArtActivityWeeklyContest::Art::ArtWeeklyContestPopup* ContestPrefab() const {
        return _weeklyContestPopup.Get();
    }
    ArtActivityWeeklyContest::View::ArtActivityWeeklyContestPopup* ContestView() const {
        return _weeklyContestPopup ? _weeklyContestPopup->popup.Get() : nullptr;
    }
    std::int32_t PlayUpIndex() const { return _playUpIndex; }
    std::int32_t BubblesShown() const { return _bubblesShown; }
    std::int32_t TeamBubblesShown() const { return _teamBubblesShown; }
    std::int32_t TipsShown() const { return _tipsShown; }
    void EndClaim() { _claiming = false; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    static engine::Routine OpenWeeklyTab(engine::Ref<TeamRankWeeklyContestScript> self);
    void Opened(ArtActivityWeeklyContest::Art::ArtWeeklyContestPopup* view);
    void UpdateByActivity(ServerData::Requests::ActivityRelated::ActivityUpdateSource source);
    void UpdateByNetwork(bool available);
    void CreateListPrefab();
    bool UpdateShowState();
    void UpdateShowType();
    void UpdateItemList();
    void ScrollToCurrentIndex();
    void PlayAnimationStart();
    void ResetIconHelper();
    void NotTabBarWeeklyContestChange(engine::GameObject& view);
    // The claim button: pays the place's reward only while it waits, and records it in the turn.
    void OnClickFinishButton();
    // A row's reward box: the reward of that place (-1: the player's own) in the shared bubble at
    // the box.
    void OnClickBox(std::int32_t rewardIndex);
    // A row's team logo: that player's team in the team bubble, when the player has a team.
    void OnClickTeam(std::int32_t teamIndex);
    void SetKey(const ArtCore::IArtKey<>& key, Logic::Object value);

    std::shared_ptr<ArtCore::IArtOpenContext> _openContext;
    engine::Ref<ArtActivityWeeklyContest::Art::ArtWeeklyContestPopup> _weeklyContestPopup;
    std::int32_t _playUpIndex = -1;
    std::int32_t _bubblesShown = 0;
    std::int32_t _teamBubblesShown = 0;
    std::int32_t _tipsShown = 0;
    bool _claiming = false;
    bool _registered = false;
    ServerData::Requests::ActivityRelated::ActivityUpdateCallback activityCallback_;
};

void RegisterTeamRankWeeklyContestScript();

}  // namespace Corvane::Activity::Systems::WeeklyContest
