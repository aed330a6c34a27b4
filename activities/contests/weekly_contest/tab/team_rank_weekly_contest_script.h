#pragma once
// The "weekly" tab of the team leaderboard: opens the contest view under its root, fills it from
// the weekly contest's ranking, shows the timer, the no-network face or the locked tip, and
// answers the claim button. The team screens host it once they ship; until then a test scene.
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "activities/contests/weekly_contest/tab/art_activity_weekly_contest.h"
#include "activities/entrance/activity_timer_view.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "state/rules/request_activities.h"

namespace engine::ui {
class Text;
}

namespace Corvane::Activity::Systems::WeeklyContest {

class TeamRankWeeklyContestScript : public engine::Behaviour {
public:
    static constexpr std::int32_t ActivityId = 8;
    static constexpr const char* RewardSource = "activity_weekly_contest";
    static constexpr double ClaimMaskLimitSeconds = 10;

    engine::Ref<engine::GameObject> weeklyRoot, activityTimer, activityList, activityNoWifi,
        activityTipParent;
    engine::Ref<engine::ui::Text> activityTip;
    engine::Ref<Entrance::Ui::ActivityTimerView> timerView;

    // The players as rows, in rank order.
    static std::vector<ArtActivityWeeklyContest::Def::WeeklyItem> Items();
    void UpdateListPrefab();
    // The claim button: pays the place's reward only while it waits, and records it in the turn.
    void OnClickFinishButton();
    // A row's reward box: the reward of that place (-1: the player's own) in the shared bubble at
    // the box.
    void OnClickBox(std::int32_t rewardIndex);
    // Opens the intro in the contest's look on the shared routine host; `openFinishCb` once the
    // open is over, whether it failed or not.
    static void OpenIntro(std::function<void()> openFinishCb);

    ArtActivityWeeklyContest::View::ArtActivityWeeklyContestPopup* ContestView() const {
        return _weeklyContestPopup.Get();
    }
    std::int32_t PlayUpIndex() const { return _playUpIndex; }
    std::int32_t BubblesShown() const { return _bubblesShown; }
    std::int32_t TipsShown() const { return _tipsShown; }
    void EndClaim() { _claiming = false; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void UpdateByActivity(ServerData::Requests::ActivityRelated::ActivityUpdateSource source);
    void UpdateByNetwork(bool available);
    void CreateListPrefab();
    bool UpdateShowState();
    void UpdateShowType();
    void ResetIconHelper();

    engine::Ref<ArtActivityWeeklyContest::View::ArtActivityWeeklyContestPopup> _weeklyContestPopup;
    std::int32_t _playUpIndex = -1;
    std::int32_t _bubblesShown = 0;
    std::int32_t _tipsShown = 0;
    bool _claiming = false;
    bool _registered = false;
    ServerData::Requests::ActivityRelated::ActivityUpdateCallback activityCallback_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

void RegisterTeamRankWeeklyContestScript();

}  // namespace Corvane::Activity::Systems::WeeklyContest
