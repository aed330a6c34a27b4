// The windows of the "pool_pursuit" look: the detail view as join and finish window, the rank view
// as race window, and the prize box that flies from the rank view's box.
#include <algorithm>
#include <memory>
#include <utility>

#include "activities/entrance/activity_helpers.h"
#include "activities/entrance/activity_timer_view.h"
#include "activities/races/water_race/art/art_water_race_views.h"
#include "activities/races/water_race/water_race_popups.h"
#include "core/platform/coroutine_util.h"
#include "engine/waits.h"
#include "home/popup_stack/home_services.h"
#include "state/rules/reward_helper.h"

namespace Corvane::Activity::Systems::WaterRace {

namespace {

using ArtActivityWaterRace::ArtWaterRaceOpen;
using ServerData::Requests::ActivityRelated::Enums::ActivityState;
using Continuation = std::shared_ptr<std::function<void()>>;

// Runs the continuation once, whichever path gets to it first.
void RunOnce(const Continuation& next) {
    // An empty slot means another path has already taken the continuation, so this call does
    // nothing.
    if (!next || !*next) return;
    // The slot is emptied before the action runs, so an action that leads back here finds nothing
    // left to run.
    auto action = std::move(*next);
    *next = nullptr;
    action();
}

// Moves the continuation out so that a following window can own it. The shared slot is left empty,
// and a later RunOnce on it has no effect. The result may be an empty function.
std::function<void()> Take(const Continuation& next) {
    if (!next) return nullptr;
    auto action = std::move(*next);
    *next = nullptr;
    return action;
}

// An end time below zero is shown as 0.
std::int32_t Remaining() {
    return std::max(0, Entrance::Ui::ActivityTimerUtil::GetLoopInfoEndTime(WaterRacePopupHelper::ActivityId));
}

// Only the first "{0}" is replaced. A text without the mark, such as the fallback "Water Race is
// running", comes back unchanged.
std::string Format(std::string text, const std::string& value) {
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

constexpr auto JoinPage = static_cast<std::int32_t>(ActivityPageType::JoinTask);
constexpr auto InTaskPage = static_cast<std::int32_t>(ActivityPageType::InTask);
constexpr auto ResultPage = static_cast<std::int32_t>(ActivityPageType::TaskResult);

void Start(engine::Routine routine) {
    QxFramework::CoroutineUtil::StartCoroutine(std::move(routine));
}

}  // namespace

// All four callbacks share one continuation slot. Starting the race can hand it on to the rank
// window, and whatever callback comes later then finds the slot empty.
void WaterRacePopupHelper::OpenArtJoinWindow(bool isUserClick, std::function<void()> closeAction) {
    auto next = std::make_shared<std::function<void()>>(std::move(closeAction));
    // Read once at opening, so the show and close reports carry the same loop even if another loop
    // begins meanwhile.
    const std::int32_t loopId = LoopId();
    Start(ArtWaterRaceOpen::ArtWaterRaceDetailPrefab(
        Text(151611, "Join Water Race"), Text(151603, "Start"), Remaining(),
        [next] {
            // The state is read again after the claim, because the claim may have turned CanJoin
            // into Active. Only an Active race leads on to the rank window; in other states the
            // continuation simply runs.
            if (State() == ActivityState::CanJoin) SendClaim(0, 0);
            if (State() == ActivityState::Active)
                OpenRankWindow(false, Take(next));
            else
                RunOnce(next);
        },
        [next, loopId, isUserClick] {
            ReportClickClose(loopId, isUserClick, JoinPage);
            RunOnce(next);
        },
        [loopId, isUserClick] {
            ReportPageShow(loopId, isUserClick, JoinPage);
            SendDurnelAction();
        },
        [next] { RunOnce(next); }));
}

void WaterRacePopupHelper::OpenArtFinishWindow(bool isUserClick, std::function<void()> closeAction) {
    auto next = std::make_shared<std::function<void()>>(std::move(closeAction));
    const std::int32_t loopId = LoopId();
    // Shared by the continue and close callbacks. If a race can be joined by now, the join window
    // opens and takes the continuation over; otherwise the continuation runs here.
    auto carryOn = [next] {
        if (State() == ActivityState::CanJoin)
            OpenJoinWindow(false, Take(next));
        else
            RunOnce(next);
    };
    Start(ArtWaterRaceOpen::ArtWaterRaceDetailPrefab(
        Text(151614, "Water Race Finish"), Text(151011, "Continue"), Remaining(), carryOn,
        [carryOn, loopId, isUserClick] {
            ReportClickClose(loopId, isUserClick, ResultPage);
            carryOn();
        },
        [loopId, isUserClick] {
            ReportPageShow(loopId, isUserClick, ResultPage);
            SendDurnelAction();
            NotifyRewardClaimed();
        },
        [next] { RunOnce(next); }));
}

// Takes a snapshot of the race for the view: intro, scores, ranks and rewards are computed once at
// opening. Only the close step and the self-closing check look at the race again.
void WaterRacePopupHelper::OpenArtRankWindow(bool isUserClick, std::function<void()> closeAction) {
    auto next = std::make_shared<std::function<void()>>(std::move(closeAction));
    auto system = System();
    auto curPlayer = system ? system->GetCurrentPlayer() : nullptr;
    const std::int32_t maxScore = curPlayer ? curPlayer->MaxScore : 0;
    const auto state = State();
    std::string intro;
    if (state == ActivityState::Active)
        intro = Format(Text(151612, "Water Race is running"), std::to_string(maxScore));
    else if (system && !system->GetFinishReward().empty())
        intro = Text(151613, "Water Race is finish , have reward");
    else
        intro = Text(151614, "Water Race is finish , no reward");
    // Without a system the list is empty, and the window still opens with no rows.
    const auto players = system ? system->GetAllPlayers() : std::vector<Rules::RowPtr>{};
    ArtActivityWaterRace::Def::RankInfoList rankInfos;
    // Both lists are indexed by rank minus one: a row of rank 2 at index 4 of the players sets
    // rankRewardList[1] to 4 and puts its reward in rewardInfoList[1]. A rank that no row holds
    // keeps 0 and an empty reward.
    ArtActivityWaterRace::Def::RankRewardList rankRewardList(3, 0);
    ArtActivityWaterRace::Def::RewardInfoList rewardInfoList(3);
    for (std::size_t i = 0; i < players.size(); ++i) {
        const auto& row = players[i];
        if (!row) continue;
        ArtActivityWaterRace::Def::RankInfo info;
        const auto& player = row->Player();
        info.Name = row->Name;
        if (player) {
            info.TeamName = player->GetTeamName();
            info.TeamIcon = player->GetTeamLogo();
            info.TeamId = player->GetTeamId();
            info.IsVip = player->IsVip();
        }
        // Scores are held between 0 and the current player's maximum: with a maximum of 10, a
        // score of 12 becomes 10. The inner max keeps the upper bound from falling below the lower
        // one, which std::clamp does not allow. Without a current player every score is 0.
        info.CurScore = std::clamp(row->GetClientNowScore(), 0, std::max(maxScore, 0));
        info.LastScore = std::clamp(row->GetClientLastScore(), 0, std::max(maxScore, 0));
        if (row->Rank >= 1 && row->Rank <= 3) {
            rankRewardList[static_cast<std::size_t>(row->Rank - 1)] = static_cast<std::int32_t>(i);
            rewardInfoList[static_cast<std::size_t>(row->Rank - 1)] = row->RewardStr;
        }
        rankInfos.push_back(std::move(info));
    }
    const std::int32_t loopId = LoopId();
    // Page type and rank are fixed at opening, so the close report names the same page as the show
    // report even if the race ends while the window is up.
    const std::int32_t pageType = state == ActivityState::Active ? InTaskPage : ResultPage;
    const std::int32_t rank = curPlayer ? curPlayer->Rank : 0;
    auto clicked = std::make_shared<bool>(false);
    // The close step: once a showing.
    auto closeStep = [next, clicked, loopId, isUserClick, pageType, rank] {
        // A tap and the timed close can both arrive, and the shared flag lets only the first one
        // through.
        if (*clicked) return;
        *clicked = true;
        ReportClickClose(loopId, isUserClick, pageType);
        // Read anew, unlike the page type: a window opened in an Active race still goes to the
        // claim if the race is Completed by now.
        const auto now = State();
        if (now == ActivityState::Completed || now == ActivityState::Expired) {
            // The rank view is not closed here, because the claim popup still needs the position
            // of its box.
            ClaimReward(rank, Take(next));
        } else {
            ArtWaterRaceOpen::CloseRankView();
            RunOnce(next);
        }
        ArtWaterRaceOpen::DoRankAction(ArtConst::ActType::WaterRacePopupEnd, {});
    };
    Start(ArtWaterRaceOpen::ArtWaterRaceRankPrefab(
        intro, maxScore, Remaining(), std::move(rankInfos), std::move(rankRewardList),
        std::move(rewardInfoList),
        [closeStep] {
            // With a reward waiting, the window closes itself after the delay in WaitForClose and
            // so moves on to the claim without a tap.
            auto race = System();
            if (race && !race->GetFinishReward().empty()) Start(WaitForClose(closeStep));
        },
        closeStep,
        [loopId, isUserClick, pageType] {
            ReportPageShow(loopId, isUserClick, pageType);
            ArtWaterRaceOpen::DoRankAction(ArtConst::ActType::WaterRaceBackground, {});
            SendDurnelAction();
        },
        [next] { RunOnce(next); }));
}

// With a reward the rank view stays open until the box is clicked; without one it is closed right
// here, since no click will follow.
void WaterRacePopupHelper::ClaimReward(std::int32_t rank, std::function<void()> closeAction) {
    auto system = System();
    const auto players = system ? system->GetAllPlayers() : std::vector<Rules::RowPtr>{};
    const std::string rewardStr = system ? system->GetFinishReward() : std::string();
    // With a reward waiting the box is offered even without players.
    if (!rewardStr.empty()) {
        ArtWaterRaceOpen::DoRankAction(ArtConst::ActType::WaterRaceEndReward, {});
        // The slot is shared because the finish callback must be copyable and yet give its
        // continuation away once.
        auto next = std::make_shared<std::function<void()>>(std::move(closeAction));
        ShowClaimPopup(
            rewardStr, [next] { ShowAssetPopupFinish(Take(next)); }, rank);
        return;
    }
    NotifyRewardClaimed();
    ShowAssetPopupFinish(std::move(closeAction));
    ArtWaterRaceOpen::CloseRankView();
}

void WaterRacePopupHelper::ShowClaimPopup(const std::string& rewardStr, std::function<void()> finishCb,
                                          std::int32_t rank) {
    using Home::Popup::Assets::BoxFlyType;
    Home::AssetPopupData data;
    data.Reward = ServerData::Helper::RewardHelper::ParseReward(rewardStr);
    // The defaults are the third box, used for rank 3 and for any rank other than 1 or 2,
    // including 0 when there is no current player. Rank 2 changes the box but keeps the height of
    // 12.
    std::int32_t box = 2;
    float height = 12;
    data.FlyType = BoxFlyType::WaterRaceBox3;
    if (rank == 1) {
        box = 0;
        height = 15;
        data.FlyType = BoxFlyType::WaterRaceBox1;
    } else if (rank == 2) {
        box = 1;
        data.FlyType = BoxFlyType::WaterRaceBox2;
    }
    // Read from the rank view, which must therefore still be open at this point.
    data.StartPoint = ArtWaterRaceOpen::GetBoxPos(box);
    data.ControlPoint = {0, height, 0};
    data.EndPoint = {0, -9, 0};
    data.InputScale = 1;
    data.IsBox = true;
    // The reward is claimed on the click, and only then does the rank view close.
    data.OnClick = [rewardStr] {
        DoClaim(rewardStr);
        ArtWaterRaceOpen::CloseRankView();
    };
    Home::IHomeServices::Instance().PushAssetsPopup(data, std::move(finishCb), nullptr);
}

// The callback is taken by value so that the routine owns it throughout the wait.
engine::Routine WaterRacePopupHelper::WaitForClose(std::function<void()> callback) {
    auto wait = engine::WaitSeconds(0.5f);
    co_yield std::move(wait);
    if (callback) callback();
}

}  // namespace Corvane::Activity::Systems::WaterRace
