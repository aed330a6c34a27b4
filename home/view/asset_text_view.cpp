#include "home/view/asset_text_view.h"

#include <string>
#include <utility>

#include "home/popup/assets_popup.h"
#include "home/popup/popup_manager.h"

namespace Corvane::Home::View {

namespace {

bool IsAssetsPopup(Popup::IPopup& popup) {
    return dynamic_cast<Popup::Assets::AssetsPopup*>(&popup) != nullptr;
}

}  // namespace

void HomeAssetTextView::Init(GetCountFunc getCountFunc) {
    _getCountFunc = std::move(getCountFunc);
    UpdateCount(Current());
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
    if (!IsAssetsPopup(popup)) return;
    // The popup opens on the balance of this moment.
    OnDataChange(Current());
    _isInAssetsPopup = true;
}

void HomeAssetTextView::OnPopupWillPop(Popup::IPopup& popup) {
    if (!IsAssetsPopup(popup)) return;
    _isInAssetsPopup = false;
    UpdateCount(Current());
}

void HomeAssetTextView::OnFlowBegin() {
    OnDataChange(Current());
    _isInFlow = true;
}

void HomeAssetTextView::OnFlowFinish() {
    _isInFlow = false;
    UpdateCount(Current());
}

void HomeAssetTextView::ChangeBy(std::int32_t delta) {
    if (CanUpdateData()) return;
    UpdateCount(_displayCount + delta);
}

void HomeAssetTextView::OnDataChange(std::int32_t count) {
    if (!CanUpdateData()) return;
    UpdateCount(count);
}

void HomeAssetTextView::UpdateCount(std::int32_t count) {
    _displayCount = count < 0 ? 0 : count;
    if (auto* t = text.Get()) t->SetText(std::to_string(_displayCount));
}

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

}  // namespace Corvane::Home::View
