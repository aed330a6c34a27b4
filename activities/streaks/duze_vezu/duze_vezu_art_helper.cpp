/*
 * Pays out the pass's rewards and runs its end-of-season flow. OpenFinish opens the finish screen,
 * fills it, waits for a button and runs its close callback; OpenFinishAssetPopup shows what is
 * still unclaimed and pays it once. Both consult GetAllUnClaimTasks, and that list decides who
 * marks the finish as shown: the screen when nothing is left, otherwise the popup after its grant.
 * Claims go through the named actions "claim_reward" and "gain_assets", with the reward's state
 * read before and after to learn whether the rules took them.
 */
#include "activities/streaks/duze_vezu/duze_vezu_art_helper.h"

#include <exception>
#include <utility>

#include "activities/streaks/duze_vezu/duze_vezu_data_helper.h"
#include "activities/streaks/duze_vezu/duze_vezu_system.h"
#include "activities/streaks/duze_vezu/duze_vezu_view_routine.h"
#include "content/Catalog/Packages/art.activity.tile.pass/Assets/Art/art_duze_vezu_finish_uiprefab_prefab.h"
#include "core/log/log_manager.h"
#include "core/logic/context.h"
#include "core/logic/pb/boot.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/exception_text.h"
#include "home/reward/assets_popup_helper.h"
#include "state/rules/game_actions.h"
#include "state/rules/request.h"
#include "state/rules/reward_helper.h"
#include "ui_binding/views/art_open_context.h"

namespace Corvane::Activity::Systems::DuzeVezu {

namespace {

namespace Rules = ::Corvane::ServerData::Requests::ActivityRelated;
using DuzeVezuTaskReward::DuzeVezuTaskRewardState;
using Rules::Systems::DuzeVezu::IDuzeVezuSystem;
using FinishView = ::ArtActivityDuzeVezu::Gen::DuzeVezuFinishUIPrefab;
using IFinishView = ::ArtActivityDuzeVezu::Gen::IDuzeVezuFinishUIPrefab;

std::shared_ptr<IDuzeVezuSystem> Pass() {
    return ServerData::Requests::Request::GetSystem<IDuzeVezuSystem>(Rules::ActivityType::DuzeVezu);
}

// Without a boot instance a standalone context with a new id is made, so the finish screen can
// still be attempted.
std::shared_ptr<Logic::Pb::IContext> RootContext(const std::string& name) {
    if (auto boot = Logic::Pb::IBoot::GetInstance()) return boot->NewContext(name);
    return std::make_shared<Logic::Context>(name, Logic::Context::NewID(), "");
}

// Reports and returns to the caller; the code after each call still has to run callbacks or finish
// the grant.
void Log(const std::string& what) {
    Basic::Log::LogManager::LogFatal(what, nullptr, "Activity", "P1");
}

// The claim methods ignore the returned bool and look at the reward's state afterwards instead.
bool Do(const std::string& name, const Logic::List& args) {
    return ServerData::Actions::ActionCollection::TryDoAction(name, args);
}

// Copies the reward as it stands now, so the result does not follow later changes of state. The
// caller decides locked: false for a free reward, true for a premium one while the pass is not
// bought.
DuzeVezuTaskRewardData RewardOf(Rules::Systems::PVE::IPveTask& task,
                                Rules::Systems::PVE::IPveTaskReward& reward, bool locked) {
    DuzeVezuTaskRewardData data(task.GetTaskId(), static_cast<std::int32_t>(reward.GetRewardId()));
    data.SetRewardData(reward.GetTaskReward());
    data.SetRewardState(locked, static_cast<std::int32_t>(reward.GetTaskRewardState()));
    return data;
}

using Opened = ViewRoutine::Opened<FinishView>;
using ViewRoutine::Arrived;
using ViewRoutine::Closing;

}  // namespace

std::vector<DuzeVezuTaskRewardData> DuzeVezuArtHelper::GetAllUnClaimTasks(IDuzeVezuSystem& system) {
    std::vector<DuzeVezuTaskRewardData> list;
    // Read once, so every premium reward in one list is judged by the same purchase state.
    const bool bought = system.DuzeVezuPurchased();
    for (const auto& task : system.GetAllTasks()) {
        auto free = RewardOf(*task, task->GetFreeReward(), false);
        auto iap = RewardOf(*task, task->GetIAPReward(), !bought);
        if (free.RewardState == DuzeVezuTaskRewardState::CanClaim) list.push_back(std::move(free));
        if (iap.RewardState == DuzeVezuTaskRewardState::CanClaim) list.push_back(std::move(iap));
    }
    return list;
}

void DuzeVezuArtHelper::OnClickClaim(IDuzeVezuSystem& system) {
    // The whole list is built before the first claim, so the state changes made by claiming cannot
    // disturb the loop. A reward that ClaimReward refuses does not stop the ones after it.
    for (const auto& reward : GetAllUnClaimTasks(system)) ClaimReward(reward.TaskId, reward.TaskRewardId);
}

bool DuzeVezuArtHelper::ClaimReward(std::int32_t taskId, std::int32_t rewardId) {
    auto task = DuzeVezuDataHelper::GetTaskById(taskId);
    if (!task) return false;
    // Any id other than IAP selects the free reward, so the id comparison below is what turns away
    // an unknown id instead of paying the free reward for it.
    auto& reward = rewardId == static_cast<std::int32_t>(Rules::Systems::PVE::PveRewardType::IAP)
                       ? task->GetIAPReward()
                       : task->GetFreeReward();
    if (static_cast<std::int32_t>(reward.GetRewardId()) != rewardId) return false;
    if (reward.GetTaskRewardState() != Rules::Enums::TaskRewardState::Available) return false;
    // The reward text is taken before the claim, so the grant pays what the reward held while it
    // was still Available.
    const auto text = ServerData::Helper::RewardHelper::ConvertRewardToStr(reward.GetTaskReward());
    Do("claim_reward", {Logic::Object(static_cast<std::int32_t>(Rules::ActivityType::DuzeVezu)),
                        Logic::Object(taskId), Logic::Object(rewardId)});
    // Granted only when the rules took the claim (a premium one needs the bought pass).
    if (reward.GetTaskRewardState() != Rules::Enums::TaskRewardState::Claimed) return false;
    Do("gain_assets", {Logic::Object(text), Logic::Object(std::string(GainReason))});
    return true;
}

bool DuzeVezuArtHelper::GrantAndClaimReward(std::int32_t taskId, std::int32_t rewardId) {
    auto task = DuzeVezuDataHelper::GetTaskById(taskId);
    auto pass = Pass();
    if (!task || !pass) return false;
    // Here the grant comes before the claim, so each condition that could make the rules refuse
    // has to be tested first, including the purchase for a premium reward.
    const bool isIap = rewardId == static_cast<std::int32_t>(Rules::Systems::PVE::PveRewardType::IAP);
    auto& reward = isIap ? task->GetIAPReward() : task->GetFreeReward();
    if (static_cast<std::int32_t>(reward.GetRewardId()) != rewardId) return false;
    if (reward.GetTaskRewardState() != Rules::Enums::TaskRewardState::Available) return false;
    if (isIap && !pass->DuzeVezuPurchased()) return false;
    const auto text = ServerData::Helper::RewardHelper::ConvertRewardToStr(reward.GetTaskReward());
    Do("gain_assets", {Logic::Object(text), Logic::Object(std::string(GainReason))});
    Do("claim_reward", {Logic::Object(static_cast<std::int32_t>(Rules::ActivityType::DuzeVezu)),
                        Logic::Object(taskId), Logic::Object(rewardId)});
    // The assets are already paid at this point, so a claim that was not taken is only logged and
    // the method still returns true.
    if (reward.GetTaskRewardState() != Rules::Enums::TaskRewardState::Claimed)
        Log("DuzeVezu claim of task " + std::to_string(taskId) + " reward " + std::to_string(rewardId) +
            " not taken after its grant");
    return true;
}

engine::Routine DuzeVezuArtHelper::OpenFinish(std::function<void()> onClose) {
    // Holds the callback from the very start, so each early exit below can run it and a flow
    // waiting on this screen goes on.
    Closing closing{std::move(onClose), nullptr};
    auto ctx = RootContext("ArtCorvaneFinish.Open");
    std::shared_ptr<ArtCore::ArtOpenContext> openContext;
    try {
        openContext = ArtCore::ArtOpenContext::Make(ctx);
    } catch (...) {
        Log("ArtCorvaneFinish.Open: " + engine::ExceptionMessage(std::current_exception()));
        closing.Run();
        co_return;
    }
    FinishView::Register();
    // Shared with the open callback, which keeps its own reference and so can write the result
    // whether or not this routine's frame still exists.
    auto opened = std::make_shared<Opened>();
    auto open = ArtCore::IArtPrefab::Open<FinishView>(openContext, FinishViewAddress, Logic::Object{},
                                                      [opened](FinishView* view, std::exception_ptr error) {
                                                          opened->view = view;
                                                          opened->alive = view;
                                                          opened->error = std::move(error);
                                                      });
    co_yield std::move(open);
    // The view may have failed to open or may be gone by the time the routine resumes; both cases
    // end here, before the view is touched.
    if (!opened->view || !opened->alive) {
        Log("ArtCorvaneFinish.Open: " + engine::ExceptionMessage(opened->error));
        closing.Run();
        co_return;
    }
    FinishView* view = opened->view;
    ViewRoutine::RaiseAbovePopups(view->GetGameObject());
    DuzeVezuDataHelper::ReportPageShow(ActivityShowReason::Auto, ActivityPageType::TaskResult);
    view->Scheme().desc.Set(openContext, *view->Data(),
                            Logic::Object(DuzeVezuDataHelper::DuzeVezuFinishDesc()));
    view->Scheme().btnText.Set(openContext, *view->Data(),
                               Logic::Object(DuzeVezuDataHelper::DuzeVezuFinishContinue()));
    view->Scheme().endTimeStamp.Set(openContext, *view->Data(), Logic::Object(std::int32_t{-1}));
    auto pass = Pass();
    // With rewards left the finish is not marked here; OpenFinishAssetPopup does that after its
    // grant. Marking it now would record the finish as shown while rewards are still unpaid.
    if (pass && GetAllUnClaimTasks(*pass).empty()) pass->FinishPopupRecordAutoShow();

    const ArtCore::IArtKey<>* continueKey = &IFinishView::actionOnContinueClick;
    const ArtCore::IArtKey<>* closeKey = &IFinishView::actionOnCloseBtnClick;
    closing.observer = view->On({continueKey, closeKey});
    for (;;) {
        // A fresh holder for each wait, so a null key afterwards means this wait ended without a
        // button, not that an old key was kept.
        auto arrived = std::make_shared<Arrived>();
        auto next = closing.observer->Next([arrived](const ArtCore::IArtKey<>* key) { arrived->key = key; });
        co_yield std::move(next);
        // No button was pressed, so only the callback runs; saving progress, refreshing the icon
        // and reporting the close belong to a real click.
        if (!arrived->key) {
            closing.Run();
            co_return;
        }
        if (arrived->key != continueKey && arrived->key != closeKey) continue;
        // The view may have gone while the routine waited, so it is asked to close only if it is
        // still there. The callback runs in either case.
        if (opened->alive) view->OnClose();
        closing.Run();
        DuzeVezuDataHelper::SaveLastProgressData();
        IconView::DuzeVezuIconHelper::UpdateIconView();
        if (arrived->key == closeKey)
            DuzeVezuDataHelper::ReportPageClickClose(ActivityShowReason::Auto, ActivityPageType::TaskResult);
        co_return;
    }
}

void DuzeVezuArtHelper::OpenFinishAssetPopup(std::function<void()> finishCb) {
    auto pass = Pass();
    const auto rewards = pass ? GetAllUnClaimTasks(*pass) : std::vector<DuzeVezuTaskRewardData>{};
    // Nothing to pay, so no popup is pushed: the caller goes on at once and the pass, if there is
    // one, updates its state.
    if (rewards.empty()) {
        if (finishCb) finishCb();
        if (pass) pass->UpdateState();
        return;
    }
    // Granted once: when the popup shows, or at its claim or close when it could not load. The
    // season closes only after the grant, once the finish popup is marked shown.
    auto grant = std::make_shared<std::function<void()>>([] {
        // The pass is fetched again because this may run long after the popup was pushed.
        // OnClickClaim also builds its list anew, so a reward claimed in the meantime is not paid
        // twice.
        auto pass = Pass();
        if (!pass) return;
        OnClickClaim(*pass);
        pass->FinishPopupRecordAutoShow();
        pass->UpdateState();
    });
    auto grantOnce = [grant] {
        // The stored function is emptied before it runs, and all copies of grantOnce share it.
        // Whichever of the click, the popup's callbacks or the catch below comes first does the
        // grant; later or nested calls find nothing.
        if (auto run = std::exchange(*grant, nullptr)) run();
    };
    Home::AssetPopupData data;
    // The first reward fills the main slot and the rest follow as extras: of three rewards, index
    // 0 goes to Reward and 1 and 2 to ExtraRewards. The early return above guarantees that front()
    // exists.
    data.Reward = rewards.front().Reward2Data;
    for (std::size_t i = 1; i < rewards.size(); ++i) data.ExtraRewards.push_back(rewards[i].Reward2Data);
    data.DetailsId = 151136;
    data.TitleId = 151137;
    data.TipId = 152113;
    data.OnClick = grantOnce;
    try {
        Home::Popup::AssetsPopupHelper::Push(
            data,
            [grantOnce, finishCb] {
                grantOnce();
                if (finishCb) finishCb();
            },
            grantOnce);
    } catch (...) {
        // The popup could not be pushed, so the grant and the caller's callback are run from here,
        // in the same order as when the popup is over.
        Log("DuzeVezu finish rewards: " + engine::ExceptionMessage(std::current_exception()));
        grantOnce();
        if (finishCb) finishCb();
    }
}

}  // namespace Corvane::Activity::Systems::DuzeVezu
