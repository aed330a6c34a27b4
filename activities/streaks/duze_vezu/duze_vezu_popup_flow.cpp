/*
 * Puts the pass into the home popup flow, both while the season runs and once it is over.
 * GetFlowItems registers the running season's popup with the flow chance manager and returns the
 * finish popup as a flow item. Both paths carry a completion callback through the screens they
 * open, and the flow goes on when it is called. Each exit therefore has to call that callback or
 * hand it on.
 */
#include "activities/streaks/duze_vezu/duze_vezu_popup_flow.h"

#include <utility>

#include "activities/streaks/duze_vezu/duze_vezu_art_helper.h"
#include "activities/streaks/duze_vezu/duze_vezu_system.h"
#include "core/platform/coroutine_util.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/waits.h"
#include "home/popup_stack/flow/flow_chance_manager.h"
#include "shop/purchase/iap_report_helper.h"
#include "state/rules/request.h"
#include "ui_kit/layout/full_screen_click_mask.h"

namespace Corvane::Activity::Systems::DuzeVezu {

namespace {

namespace Rules = ::Corvane::ServerData::Requests::ActivityRelated;

// The action is a by-value parameter, so it lives in the coroutine's frame through the wait.
engine::Routine After(float seconds, std::function<void()> action) {
    auto wait = engine::WaitSeconds(seconds);
    co_yield std::move(wait);
    if (action) action();
}

}  // namespace

std::vector<ActivityFlowItem> DuzeVezuPopupFlow::GetFlowItems() {
    // Registration is a side effect of asking for the items; this popup is not in the returned
    // list.
    FlowChance::FlowChanceManager::Instance().RegisterFlowItem(
        PopupItem,
        [](const FlowChance::FlowChanceManager::FlowLuaParam& param, std::function<void()> done) {
            // The reasons are set before the popup is asked for, because ShowActivityDuzeVezuPopup
            // may call the callback at once, and that callback clears them. Setting them
            // afterwards would leave them behind.
            Shop::IAPReportHelper::SetIAPStartedReason("iap_popup_scene", param.PopupScene);
            Shop::IAPReportHelper::SetIAPStartedReason("iap_popup_scene_rule", param.Rule);
            ShowActivityDuzeVezuPopup(
                [done = std::move(done)] {
                    // Cleared before done, so that whatever the flow starts next doesn't inherit
                    // this scene and rule.
                    Shop::IAPReportHelper::SetIAPStartedReason("iap_popup_scene", "");
                    Shop::IAPReportHelper::SetIAPStartedReason("iap_popup_scene_rule", "");
                    if (done) done();
                },
                param.Rule);
        },
        true);
    ActivityFlowItem finished;
    finished.FlowName = FinishedPopupItem;
    finished.FlowAction = [](std::function<void()> complete) {
        ShowActivityDuzeVezuFinishPopup(std::move(complete));
    };
    finished.CanDoFlow = &CanShowFinishPopup;
    finished.NeedInteract = true;
    return {std::move(finished)};
}

bool DuzeVezuPopupFlow::CanShowFinishPopup() {
    auto pass = ServerData::Requests::Request::GetSystem<Rules::Systems::DuzeVezu::IDuzeVezuSystem>(
        Rules::ActivityType::DuzeVezu);
    // Checks without marking anything as shown, so asking repeatedly doesn't change the answer.
    if (!pass) return false;
    const auto state = pass->GetActivityState();
    return (state == Rules::Enums::ActivityState::Expired ||
            state == Rules::Enums::ActivityState::Completed) &&
           !pass->FinishPopupHasAutoShowed();
}

void DuzeVezuPopupFlow::ShowActivityDuzeVezuFinishPopup(std::function<void()> finishCb) {
    // The callback moves through OpenFinish's continuation into OpenFinishAssetPopup, so that
    // continuation is good for one call.
    RuvelCoroutine::StartCoroutine(DuzeVezuArtHelper::OpenFinish([finishCb = std::move(finishCb)]() mutable {
        DuzeVezuArtHelper::OpenFinishAssetPopup(std::move(finishCb));
    }));
}

void DuzeVezuPopupFlow::ShowActivityDuzeVezuPopup(std::function<void()> finishCb, const std::string& rule) {
    auto pass = ServerData::Requests::Request::GetSystem<Rules::Systems::DuzeVezu::IDuzeVezuSystem>(
        Rules::ActivityType::DuzeVezu);
    // Leaves before the click mask goes up, so the mask needs no undoing here, and the flow moves
    // on at once.
    if (!pass || pass->GetActivityState() != Rules::Enums::ActivityState::Active) {
        if (finishCb) finishCb();
        return;
    }
    // Taps wait until the screen is on.
    if (auto* mask = Infrastructure::Layout::FullScreenClickMask::Instance()) mask->Show();
    // Runs after the delay and takes down the mask shown above; if it did not run, taps would stay
    // blocked. The pass is fetched again because it may have changed during the wait.
    auto open = [finishCb = std::move(finishCb), rule]() mutable {
        if (auto* mask = Infrastructure::Layout::FullScreenClickMask::Instance()) mask->Hide();
        auto pass = ServerData::Requests::Request::GetSystem<Rules::Systems::DuzeVezu::IDuzeVezuSystem>(
            Rules::ActivityType::DuzeVezu);
        // Taken just before the screen opens, so the closing callback can tell a purchase made
        // during this visit from an earlier one.
        const bool boughtBefore = pass && pass->DuzeVezuPurchased();
        // A pass bought on the screen shows its purchase feedback before the flow goes on.
        DuzeVezuArtHelper::OpenDuzeVezuMainPopup(
            [finishCb = std::move(finishCb), boughtBefore]() mutable {
                auto now =
                    ServerData::Requests::Request::GetSystem<Rules::Systems::DuzeVezu::IDuzeVezuSystem>(
                        Rules::ActivityType::DuzeVezu);
                if (!boughtBefore && now && now->DuzeVezuPurchased()) {
                    // The reward popup now holds finishCb, so the return below must stay: the
                    // callback has been moved from and must not be called here too.
                    RuvelCoroutine::StartCoroutine(
                        DuzeVezuArtHelper::OpenDuzeVezuRewardPopup(true, std::move(finishCb)));
                    return;
                }
                if (finishCb) finishCb();
            },
            rule, false);
    };
    QxFramework::CoroutineUtil::StartCoroutine(After(0.35f, std::move(open)));
}

}  // namespace Corvane::Activity::Systems::DuzeVezu
