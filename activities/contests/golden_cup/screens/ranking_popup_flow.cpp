/*
 * Feeds two popups of a ranking event into the home screen's popup flow: the join reward with its
 * claim, and the ranking popup that comes by itself after the event's end. GetFlowItems pairs a
 * CanShow check with a DoShow for both, and DoShow has to see that the completion callback runs,
 * either directly or through the popup it pushes. The join reward is read afresh from the event's
 * system at the check, at the show and at the press, so no step relies on an earlier answer. The
 * claim pays first and records second.
 */
#include "activities/contests/golden_cup/screens/ranking_popup_flow.h"

#include <memory>
#include <string>
#include <utility>

#include "activities/contests/golden_cup/screens/ranking_icon_view.h"
#include "activities/contests/golden_cup/screens/ranking_list.h"
#include "home/popup_stack/home_services.h"
#include "state/config/client_config.h"
#include "state/rules/game_actions.h"
#include "state/rules/reward_helper.h"
#include "state/store/corvane_durnel.h"

namespace Corvane::Activity::Systems::Contests {

namespace {

using ServerData::Requests::ActivityRelated::Enums::TaskRewardState;

constexpr std::int32_t kJoinTaskId = 0;

// Null when the event has no system. Waiting accepts that null, so the callers test both
// conditions with one call.
ITaskReward* JoinReward(const RankingScreenTraits& traits) {
    auto system = RankingEvent::System(traits);
    return system ? system->GetJoinTask().GetJoinReward() : nullptr;
}

bool Waiting(ITaskReward* reward) {
    return reward && reward->GetTaskRewardState() == TaskRewardState::Available;
}

// Without a root record the level counts as 1, which keeps the result popup back: against an end
// level of 40 the difference is -39.
std::int32_t CurrentLevel() {
    const auto* root = ServerData::Durnel::RootAttr();
    return root ? root->level().current_level() : 1;
}

}  // namespace

bool RankingJoinRewardPopupHelper::CanShow(const RankingScreenTraits& traits) {
    return Waiting(JoinReward(traits));
}

void RankingJoinRewardPopupHelper::DoShow(const RankingScreenTraits& traits, std::function<void()> finishCb) {
    ITaskReward* reward = JoinReward(traits);
    if (!Waiting(reward)) {
        // The flow waits on this callback, so it must run even when there is nothing to show.
        if (finishCb) finishCb();
        return;
    }
    RankingSounds::Play(JoinRewardSound);
    Home::AssetPopupData data;
    data.Reward = reward->GetTaskReward();
    data.TitleId = traits.JoinTitleId;
    data.TipId = traits.JoinTipLineId;
    // Shared through a pointer because std::function copies its captures: with a plain bool, two
    // copies of the callback could each pay once.
    auto paid = std::make_shared<bool>(false);
    // The press comes after this call has returned, so the callback keeps the row's address and
    // the row must outlive the popup.
    const RankingScreenTraits* row = &traits;
    data.OnClick = [paid, row] {
        if (*paid) return;
        *paid = true;
        OnClickClaim(*row);
    };
    Home::IHomeServices::Instance().PushAssetsPopup(data, std::move(finishCb), nullptr);
}

void RankingJoinRewardPopupHelper::OnClickClaim(const RankingScreenTraits& traits) {
    // Only a reward still waiting is paid, and it is recorded in the same turn.
    ITaskReward* reward = JoinReward(traits);
    if (!Waiting(reward)) return;
    const std::string text = ServerData::Helper::RewardHelper::ConvertRewardToStr(reward->GetTaskReward());
    // Payment comes before the record: when it fails, claim_reward is not run and the reward is
    // not marked as taken.
    if (!ServerData::Actions::ActionCollection::TryDoAction(
            "gain_assets", {Logic::Object(text), Logic::Object(std::string(traits.Reason))}))
        return;
    ServerData::Actions::ActionCollection::TryDoAction(
        "claim_reward", {Logic::Object(static_cast<std::int32_t>(traits.Type)), Logic::Object(kJoinTaskId),
                         Logic::Object(static_cast<std::int32_t>(0))});
}

bool RankingResultPopupHelper::CanShow(const RankingScreenTraits& traits) {
    // An event that names no switch is not gated. A named switch is read with false as its
    // fallback.
    const bool switchOn =
        !traits.AutoConfirmSwitch || Config::ClientConfig::GameBoolValue(traits.AutoConfirmSwitch, false);
    if (!switchOn) return false;
    auto system = RankingEvent::System(traits);
    if (!system) return false;
    // The switch has been checked above, hence the plain true. With the fallback count of 3 and an
    // end level of 40, level 42 is too early and level 43 is due, provided the state is 30 or 40.
    return RankingRules::ResultDue(true, CurrentLevel(), system->GetLevelAtEndActivity(),
                                   Config::ClientConfig::GameIntValue(traits.AutoConfirmCount, 3),
                                   RankingEvent::State(traits));
}

void RankingResultPopupHelper::DoShow(const RankingScreenTraits& traits, std::function<void()> finishCb) {
    PushRankingPopup(traits, false, std::move(finishCb));
}

void PushRankingPopup(const RankingScreenTraits& traits, bool isFromClick,
                      std::function<void()> closeAction) {
    if (!traits.PushPopup) {
        if (closeAction) closeAction();
        return;
    }
    traits.PushPopup(isFromClick, std::move(closeAction));
}

std::vector<ActivityFlowItem> RankingPopupFlow::GetFlowItems() {
    // The lambdas capture the row, not this, so the items stay usable after the flow object is
    // gone.
    const RankingScreenTraits* row = &traits_;
    ActivityFlowItem intro;
    intro.FlowName = traits_.IntroFlow;
    intro.CanDoFlow = [row] { return RankingJoinRewardPopupHelper::CanShow(*row); };
    intro.FlowAction = [row](std::function<void()> complete) {
        RankingJoinRewardPopupHelper::DoShow(*row, std::move(complete));
    };
    intro.NeedInteract = true;
    ActivityFlowItem result;
    result.FlowName = traits_.ResultFlow;
    result.CanDoFlow = [row] { return RankingResultPopupHelper::CanShow(*row); };
    result.FlowAction = [row](std::function<void()> complete) {
        RankingResultPopupHelper::DoShow(*row, std::move(complete));
    };
    result.NeedInteract = true;
    return {std::move(intro), std::move(result)};
}

}  // namespace Corvane::Activity::Systems::Contests
