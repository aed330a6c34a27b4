/*
 * Fills the offer popups from a reward list whose first entry is the coin amount and whose later
 * entries go to cells or a nested list. Values arrive as untyped objects, are unpacked by
 * RewardsOf and passed to the bound labels and child views. In the one-free popup a purchase also
 * starts coroutines that show reward bubbles for both copies and unlock the close button. Rewards
 * must be set before the purchase state, since the animation reads the stored list.
 */
#include "shop/offers/art_iap_offer_popups.h"

#include <algorithm>
#include <utility>

#include "core/routines/ruvel_coroutine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "engine/waits.h"
#include "home/currency/art_currency_view.h"
#include "shop/shop_view/art/art_reward_list_view.h"
#include "ui_kit/widgets/bubble/bubble_displayers.h"

namespace ArtIAPCell::View {

namespace {

void Show(const engine::Ref<engine::ui::Text>& label, std::int64_t count) {
    if (label) label->SetText(std::to_string(count));
}

std::int64_t CountOf(const RewardData& reward) {
    return reward.Info ? reward.Info->Count : 0;
}

}  // namespace

// Stores the rewards for PurchaseAnim and rebuilds the bubble list in the same order: entry 0 for
// the coins, then one per used cell. An empty list hides the cells but leaves the old coin text.
void ArtOneFreeRewardView::SetRewardList(const std::vector<RewardData>& rewards) {
    _rewardDataList = rewards;
    if (!rewards.empty()) Show(coinCount, CountOf(rewards.front()));
    _assetRewardTipsDisPlayers.clear();
    _assetRewardTipsDisPlayers.push_back(assetRewardTipsDisPlayer);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Cell i shows reward i + 1, because reward 0 is the coin label. With 3 rewards and 4
        // cells, cells 0 and 1 are used and 2 and 3 are hidden.
        const bool used = i + 1 < rewards.size();
        if (!cells[i]) continue;
        cells[i]->GetGameObject()->SetActive(used);
        if (!used) continue;
        cells[i]->SetCurrencyType(rewards[i + 1].Type);
        cells[i]->SetInfo(rewards[i + 1].Info);
        // A cell without a bubble still adds a null, so later bubbles keep the index of their
        // reward.
        _assetRewardTipsDisPlayers.push_back(i < cellTips.size() ? cellTips[i] : nullptr);
    }
}

engine::Routine ArtOneFreeRewardView::PurchaseAnim(float startWait) {
    // The view can be destroyed while the routine is suspended, so self is tested again after each
    // wait before any member is read.
    engine::Ref<ArtOneFreeRewardView> self = this;
    // No wait at all for the free copy: its first bubble shows with the purchase.
    if (startWait > 0) {
        engine::WaitSeconds start(startWait);
        co_yield std::move(start);
    }
    if (!self) co_return;
    // Copied so that a SetRewardList call during a wait cannot change the list being looped over.
    const std::vector<RewardData> rewards = self->_rewardDataList;
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        if (!self) co_return;
        // The bubble text is type and count joined by an underscore: type 3 with count 50 gives
        // "3_50". A reward without a bubble still takes its 0.1 second gap.
        if (i < self->_assetRewardTipsDisPlayers.size() && self->_assetRewardTipsDisPlayers[i])
            self->_assetRewardTipsDisPlayers[i]->ShowArtAssetBubble(std::to_string(rewards[i].Type) + "_" +
                                                                    std::to_string(CountOf(rewards[i])));
        engine::WaitSeconds gap(0.1);
        co_yield std::move(gap);
    }
}

}  // namespace ArtIAPCell::View

namespace ArtIAPCell::Art {

namespace {

using engine::view::ComponentFields;
using engine::view::ComponentRegistry;

void ShowCount(const engine::Ref<engine::ui::Text>& label, const RewardData& reward) {
    if (label) label->SetText(std::to_string(reward.Info ? reward.Info->Count : 0));
}

// The rewards after the coin amount, as the reward list shows them.
void ShowRest(const engine::Ref<View::ArtIAPRewardListView>& list, const std::vector<RewardData>& rewards) {
    if (!list) return;
    std::vector<Def::IAPRewardData> items;
    for (std::size_t i = 1; i < rewards.size(); ++i)
        items.push_back(
            {rewards[i].Type, static_cast<std::int32_t>(rewards[i].Info ? rewards[i].Info->Count : 0)});
    list->SetRewardList(items);
}

template <class T>
std::vector<engine::Ref<T>> RefList(const ComponentFields& f, const char* name) {
    std::vector<engine::Ref<T>> list;
    // Null entries and components of another type are dropped, so the result can be shorter than
    // the bound list.
    for (auto* c : f.Refs(name))
        if (auto* typed = dynamic_cast<T*>(c)) list.emplace_back(typed);
    return list;
}

}  // namespace

// Returns a copy, or an empty list when the object holds another type.
std::vector<RewardData> RewardsOf(const Logic::Object& value) {
    if (const auto* list = value.As<std::vector<RewardData>>()) return *list;
    return {};
}

void ArtIapAutoFlowUIPrefab::SetCoinReward(const Logic::Object& value) {
    if (const auto* reward = value.As<RewardData>()) ShowCount(coinCount, *reward);
}

void ArtIapAutoFlowUIPrefab::SetRewardList(const Logic::Object& value) {
    const auto rewards = RewardsOf(value);
    // An empty or mistyped value leaves the popup showing what it had.
    if (rewards.empty()) return;
    ShowCount(bannerCoinCount, rewards.front());
    ShowRest(rewardListView, rewards);
}

void ArtIapNoviceUIPrefab::SetRewardList(const Logic::Object& value) {
    const auto rewards = RewardsOf(value);
    if (rewards.empty()) return;
    ShowCount(coinCount, rewards.front());
    ShowRest(rewardListView, rewards);
}

void ArtIapOneFreeUIPrefab::SetRewardList(const Logic::Object& value) {
    const auto rewards = RewardsOf(value);
    if (freeView) freeView->SetRewardList(rewards);
    if (iapView) iapView->SetRewardList(rewards);
}

// Nothing remembers an earlier call, so each true starts the animations and the close lock again.
void ArtIapOneFreeUIPrefab::SetPurchaseState(const bool& bought) {
    if (purchaseButton) purchaseButton->GetGameObject()->SetActive(!bought);
    if (purchaseEndButton) purchaseEndButton->GetGameObject()->SetActive(bought);
    if (!bought) return;
    if (closeCollider) closeCollider->SetInteractable(false);
    if (freeView) RuvelCoroutine::StartCoroutine(freeView->PurchaseAnim(0));
    // Both copies animate independently; this one starts PaidCopyDelay seconds after the free one.
    if (iapView) RuvelCoroutine::StartCoroutine(iapView->PurchaseAnim(PaidCopyDelay));
    RuvelCoroutine::StartCoroutine(OpenCloseBtnClick(closeCollider));
}

// Works on its own copy of the reference and touches no member; the test covers a button destroyed
// during the wait.
engine::Routine ArtIapOneFreeUIPrefab::OpenCloseBtnClick(engine::Ref<engine::ui::Button> close) {
    engine::WaitSeconds lock(CloseLockSeconds);
    co_yield std::move(lock);
    if (close) close->SetInteractable(true);
}

void RegisterOfferPopupViews() {
    ComponentRegistry::Register<View::ArtOneFreeRewardView>(
        "ArtOneFreeRewardView", [](engine::Component& c, const ComponentFields& f) {
            auto& view = static_cast<View::ArtOneFreeRewardView&>(c);
            view.coinCount = f.RefAs<engine::ui::Text>("coinCount");
            view.assetRewardTipsDisPlayer =
                f.RefAs<ArtCore::ArtAssetRewardTipsDisPlayer>("assetRewardTipsDisPlayer");
            // SetRewardList pairs cells and cellTips by index, so both must be bound in the same
            // order.
            view.cells = RefList<ArtCurrency::View::ArtCurrencyView>(f, "cells");
            view.cellTips = RefList<ArtCore::ArtAssetRewardTipsDisPlayer>(f, "cellTips");
        });
    Gen::IapAutoFlowUIPrefab::Register<ArtIapAutoFlowUIPrefab>();
    Gen::IapNoviceUIPrefab::Register<ArtIapNoviceUIPrefab>();
    Gen::IapOneFreeUIPrefab::Register<ArtIapOneFreeUIPrefab>();
}

}  // namespace ArtIAPCell::Art
