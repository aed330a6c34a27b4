/*
 * Offers one waiting free reward at a time in the popup flow and pays it on the button click. The
 * flow item asks CanShow whether anything waits, and Show then builds a popup for the first
 * waiting task. Show, CanShow and the click handler each call Waiting for a fresh list, so a
 * decision rests on the state at that moment. With task 1 claimed and tasks 2 and 3 waiting, the
 * popup offers 2, and once that is claimed a later run offers 3.
 */
#include "activities/contests/balloon_rise/balloon_rise_reward_flow.h"

#include <string>
#include <utility>

#include "home/popup_stack/home_services.h"
#include "state/rules/game_actions.h"
#include "state/rules/request.h"
#include "state/rules/reward_helper.h"

namespace Corvane::Activity::Systems::BalloonRise {

namespace {

namespace Rules = ServerData::Requests::ActivityRelated;
using Rules::Enums::TaskRewardState;
using Rules::Systems::PVE::IPveTask;
using Rules::Systems::PVE::PveRewardType;

// Used both to register the flow and as the activity in the claim, so the two cannot drift apart.
constexpr std::int32_t kActivityType = 7;

// The tasks whose free reward waits, in task order.
std::vector<std::shared_ptr<IPveTask>> Waiting(BalloonRiseGetRewardPopupHelper::PveSystem* system) {
    std::vector<std::shared_ptr<IPveTask>> tasks;
    // No running event counts as nothing waiting, which spares the callers a null check.
    if (!system) return tasks;
    for (auto& task : system->GetAllTasks())
        if (task && task->GetFreeReward().GetTaskRewardState() == TaskRewardState::Available)
            tasks.push_back(task);
    return tasks;
}

}  // namespace

std::vector<ActivityFlowItem> BalloonRiseRewardPopupFlow::GetFlowItems() {
    ActivityFlowItem item;
    item.FlowName = FlowName;
    item.FlowAction = [](std::function<void()> complete) {
        // The flow's completion callback travels on to the popup, so the flow continues only when
        // Show or the popup calls it.
        BalloonRiseGetRewardPopupHelper::Show(std::move(complete));
    };
    item.CanDoFlow = [] { return BalloonRiseGetRewardPopupHelper::CanShow(); };
    item.NeedInteract = true;
    return {std::move(item)};
}

void BalloonRiseRewardPopupFlow::Register() {
    ActivityViewFlowHelper::RegisterPopupFlow(kActivityType,
                                              [] { return std::make_unique<BalloonRiseRewardPopupFlow>(); });
}

BalloonRiseGetRewardPopupHelper::PveSystem* BalloonRiseGetRewardPopupHelper::System() {
    // The raw pointer owns nothing. Callers look the system up again at each use and do not store
    // it.
    return ServerData::Requests::Request::GetSystem<PveSystem>(Rules::ActivityType::BalloonRise).get();
}

bool BalloonRiseGetRewardPopupHelper::CanShow(const SystemLookup& system) {
    return !Waiting(system ? system() : nullptr).empty();
}

void BalloonRiseGetRewardPopupHelper::Show(std::function<void()> finishCb, const SystemLookup& system) {
    const auto tasks = Waiting(system ? system() : nullptr);
    if (tasks.empty()) {
        // The flow waits for this callback, so it has to run even when there is nothing to show.
        if (finishCb) finishCb();
        return;
    }
    const auto task = tasks.front();
    Home::AssetPopupData data;
    data.Reward = task->GetFreeReward().GetTaskReward();
    data.TitleId = BalloonRiseRewardPopupFlow::TitleId;
    // The click handler captures only the id and finds the task again, since the task may have
    // been claimed or the event ended while the popup was open.
    const std::int32_t taskId = task->GetTaskId();
    // Copying a std::function copies its captures; a shared flag makes all copies of the handler
    // agree that the click was used.
    auto paid = std::make_shared<bool>(false);
    data.OnClick = [paid, taskId, system] {
        // Set before paying, so each popup makes one attempt at most, even if that attempt fails.
        if (*paid) return;
        *paid = true;
        // Only a reward still waiting is paid, and it is recorded in the same turn.
        for (const auto& waiting : Waiting(system ? system() : nullptr)) {
            // If the task is no longer waiting, no entry matches and the loop ends without paying.
            if (waiting->GetTaskId() != taskId) continue;
            const std::string reward = ServerData::Helper::RewardHelper::ConvertRewardToStr(
                waiting->GetFreeReward().GetTaskReward());
            // Payment comes before the claim: when it fails, the task is left unclaimed and can be
            // offered again. In the other order a failed payment would cost the player the reward.
            if (!ServerData::Actions::ActionCollection::TryDoAction(
                    "gain_assets",
                    {Logic::Object(reward), Logic::Object(std::string(BalloonRiseRewardPopupFlow::Reason))}))
                return;
            ServerData::Actions::ActionCollection::TryDoAction(
                "claim_reward", {Logic::Object(kActivityType), Logic::Object(taskId),
                                 Logic::Object(static_cast<std::int32_t>(PveRewardType::Free))});
            return;
        }
    };
    Home::IHomeServices::Instance().PushAssetsPopup(data, std::move(finishCb), nullptr);
}

}  // namespace Corvane::Activity::Systems::BalloonRise
