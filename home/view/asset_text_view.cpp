/*
 * Shows a balance as text and decides which updates may move the number. Balance changes arrive
 * through OnDataChange and fly-in steps through ChangeBy; both end in UpdateCount, which writes
 * the text without asking whether the counter is held. HomeAssetTextView keeps three hold flags,
 * set by the home flow and by popup events, and needs Init before it hears those events.
 */
#include "home/view/asset_text_view.h"

#include <string>
#include <utility>

#include "home/popup_stack/popup/assets_popup.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "home/rewards/art_reward_ui_prefab.h"
#include "shop/iap_shop.h"
#include "shop/purchase/iap_cell_helper.h"

namespace Corvane::Home::View {

namespace {

using IAP::Shop::Cell::IAPCellHelper;

// The classic reward popup and the art reward view.
bool IsAssetsPopup(Popup::IPopup& popup) {
    return dynamic_cast<Popup::Assets::AssetsPopup*>(&popup) != nullptr ||
           dynamic_cast<ArtReward::Art::ArtAssetsPopupView*>(&popup) != nullptr;
}

// The shop holds the counters only while its purchase effect may play.
bool IsHoldingShop(Popup::IPopup& popup) {
    return dynamic_cast<Shop::IAPShop*>(&popup) != nullptr && IAPCellHelper::PurchaseEffectShopSwitch();
}

}  // namespace

void HomeAssetTextView::Init(GetCountFunc getCountFunc) {
    _getCountFunc = std::move(getCountFunc);
    UpdateCount(Current());
    // A second Init swaps the function and refreshes the number but must not add the listeners
    // again.
    if (listening_) return;
    auto& popups = Popup::PopupManager::Instance();
    popups.AddPopupBeenPushedListener({this, &HomeAssetTextView::OnPopupPushed});
    popups.AddPopupWillBePopListener({this, &HomeAssetTextView::OnPopupWillPop});
    listening_ = true;
}

void HomeAssetTextView::OnDestroy() {
    if (!listening_) return;
    auto& popups = Popup::PopupManager::Instance();
    popups.RemovePopupBeenPushedListener({this, &HomeAssetTextView::OnPopupPushed});
    popups.RemovePopupWillBePopListener({this, &HomeAssetTextView::OnPopupWillPop});
    listening_ = false;
}

void HomeAssetTextView::OnPopupPushed(Popup::IPopup& popup) {
    if (IsAssetsPopup(popup)) {
        // The popup opens on the balance of this moment, unless the shop already holds it.
        if (!_isInShopPopup) OnDataChange(Current());
        // Raised after the refresh above: with the flag already up, OnDataChange would drop the
        // count.
        _isInAssetsPopup = true;
        return;
    }
    if (IsHoldingShop(popup)) _isInShopPopup = true;
}

void HomeAssetTextView::OnPopupWillPop(Popup::IPopup& popup) {
    if (IsAssetsPopup(popup)) {
        _isInAssetsPopup = false;
        // Goes straight to UpdateCount, so the balance shows even if the flow or the shop still
        // holds the counter.
        UpdateCount(Current());
        return;
    }
    if (IsHoldingShop(popup)) _isInShopPopup = false;
}

void HomeAssetTextView::OnFlowBegin() {
    OnDataChange(Current());
    // Set last for the same reason as in OnPopupPushed: the refresh must pass CanUpdateData first.
    _isInFlow = true;
}

void HomeAssetTextView::OnFlowFinish() {
    _isInFlow = false;
    UpdateCount(Current());
}

// Steps count only while held. Held at 10 with a balance of 14, ChangeBy(4) shows 14; a free
// counter has already followed the balance and would count the reward twice.
void HomeAssetTextView::ChangeBy(std::int32_t delta) {
    if (CanUpdateData()) return;
    UpdateCount(_displayCount + delta);
}

void HomeAssetTextView::OnDataChange(std::int32_t count) {
    if (!CanUpdateData()) return;
    UpdateCount(count);
}

void HomeAssetTextView::UpdateCount(std::int32_t count) {
    // The clamped value is what later steps start from: 2 with a step of -5 becomes 0, and a step
    // of +3 then gives 3.
    _displayCount = count < 0 ? 0 : count;
    if (auto* t = text.Get()) t->SetText(std::to_string(_displayCount));
}

// The function is asked once and not kept; later numbers come from OnDataChange, ChangeBy or
// UpdateCount.
void TopCoinTextView::Init(GetCountFunc getCountFunc) {
    UpdateCount(getCountFunc ? getCountFunc() : 0);
}

void TopCoinTextView::ChangeBy(std::int32_t delta) {
    UpdateCount(_coin + delta);
}

void TopCoinTextView::UpdateCount(std::int32_t count) {
    _coin = count;
    if (auto* t = coinText.Get()) t->SetText(std::to_string(_coin));
}

void IapShopCoinTextView::Init(GetCountFunc getCountFunc) {
    UpdateCount(getCountFunc ? getCountFunc() : 0);
}

void IapShopCoinTextView::ChangeBy(std::int32_t delta) {
    if (!IAPCellHelper::PurchaseEffectShopSwitch()) return;
    UpdateCount(_coin + delta);
}

// This gate is a different check from the one in ChangeBy, and a direct UpdateCount passes both.
void IapShopCoinTextView::OnDataChange(std::int32_t count) {
    if (IAPCellHelper::IapBuySuccessShowAssetEffectRewardPopup()) return;
    UpdateCount(count);
}

void IapShopCoinTextView::UpdateCount(std::int32_t count) {
    _coin = count;
    if (auto* t = coinText.Get()) t->SetText(std::to_string(_coin));
}

}  // namespace Corvane::Home::View
