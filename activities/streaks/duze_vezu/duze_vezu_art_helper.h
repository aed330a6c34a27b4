#pragma once
// The pass's screen openers and what their buttons do: the claim of one reward, the grant of
// everything left, and the end-of-season finish screen followed by the reward popup of the rest.
//
//   RuvelCoroutine::StartCoroutine(DuzeVezuArtHelper::OpenFinish([] {
//   DuzeVezuArtHelper::OpenFinishAssetPopup(done); }));
//
// Every opener runs its close callback whatever happens, so a waiting flow goes on. Main thread
// only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "activities/streaks/duze_vezu/duze_vezu_screen_records.h"
#include "engine/routine.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::DuzeVezu {
class IDuzeVezuSystem;
}

namespace Corvane::Activity::Systems::DuzeVezu {

using DuzeVezuTaskReward::DuzeVezuTaskRewardData;

class DuzeVezuArtHelper {
public:
    DuzeVezuArtHelper() = delete;
    static constexpr const char* FinishViewAddress =
        "Packages/art.activity.tile.pass/Assets/Art/ArtDuzeVezuFinishUIPrefab.prefab";
    static constexpr const char* MainViewAddress =
        "Packages/art.activity.tile.pass/Assets/Art/ArtDuzeVezuUIPrefab.prefab";
    static constexpr const char* PurchaseViewAddress =
        "Packages/art.activity.tile.pass/Assets/Art/ArtDuzeVezuPurchaseUIPrefab.prefab";
    static constexpr const char* GainReason = "activity_duze_vezu";
    static constexpr const char* ProductGroup = "duze_vezu";
    // The rule of an opening from the icon or after a purchase.
    static constexpr const char* RuleActivityRefresh = "activity_refresh";
    static constexpr const char* FeedbackSwitch = "purchase_effect_duzevezu_switch";

    // The main screen, started on the shared routine host; popupCloseAction runs once it is over.
    static void OpenDuzeVezuMainPopup(std::function<void()> popupCloseAction, const std::string& rule,
                                      bool isFromClick);
    // The purchase screen, the same way.
    static void OpenDuzeVezuBuyPopup(std::shared_ptr<Popup::DuzeVezuBuyPopupParam> buyPopupParam,
                                     std::function<void()> popupCloseAction);
    static engine::Routine OpenActivity(std::function<void()> popupCloseAction, std::string rule,
                                        bool isFromClick);
    static engine::Routine OpenPurchase(std::shared_ptr<Popup::DuzeVezuBuyPopupParam> param,
                                        std::function<void()> popupCloseAction);
    // Buys the pass through the shop's purchase road; nothing when it is bought already or the
    // shop offers no product of the group. onClose runs after a success.
    static void BuyDuzeVezuProduct(std::shared_ptr<Popup::DuzeVezuBuyPopupParam> param,
                                   std::function<void()> onClose);
    // What a filled main screen records: the icon's flag cleared, the report source, the rule.
    static void ActivityPopupInit(const std::string& rule);
    static void LogDuzeVezuBuyPopupShow(const Popup::DuzeVezuBuyPopupParam& param);

    // Every Available free reward and, once bought, every Available premium reward, task by
    // task, free first.
    static std::vector<DuzeVezuTaskRewardData> GetAllUnClaimTasks(
        ServerData::Requests::ActivityRelated::Systems::DuzeVezu::IDuzeVezuSystem& system);
    // Grants and claims each of them, in that order.
    static void OnClickClaim(
        ServerData::Requests::ActivityRelated::Systems::DuzeVezu::IDuzeVezuSystem& system);
    // Claims the reward as the rules hold it now and grants it only when the claim took it;
    // false when there was nothing to claim.
    static bool ClaimReward(std::int32_t taskId, std::int32_t rewardId);
    // The track's claim: "gain_assets", then "claim_reward", in one turn, and only for a reward the
    // rules hold Available (a premium one with the pass bought), so the claim cannot refuse what
    // was paid; false when there was nothing to claim.
    static bool GrantAndClaimReward(std::int32_t taskId, std::int32_t rewardId);

    // The purchase feedback shown after the pass was bought (while "purchase_effect_duzevezu_switch"
    // is on); callback runs once, when it is over or could not open.
    static engine::Routine OpenDuzeVezuRewardPopup(bool isInHome, std::function<void()> callback);

    // The finish screen; onClose runs once, when it closes or fails to open.
    static engine::Routine OpenFinish(std::function<void()> onClose);
    // The reward popup of everything left, granted once it shows (or at once when it cannot),
    // then the season may close; finishCb when the popup is over.
    static void OpenFinishAssetPopup(std::function<void()> finishCb);
};

}  // namespace Corvane::Activity::Systems::DuzeVezu
