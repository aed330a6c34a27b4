/*
 * Pops the shop popup from the popup stack on a tap, and passes a view's starting height through
 * the layout rules once, in Awake.
 */
#include "home/view/top_bar_layers.h"

#include "home/popup_stack/popup/popup_manager.h"
#include "shop/iap_shop.h"
#include "ui_kit/layout/layout_control.h"

namespace Corvane::Home::View {

void WholeCoinLayer::OnClick() {
    Popup::PopupManager::Instance().Pop<Shop::IAPShop>();
}

void RewardView::Awake() {
    auto* t = GetTransform();
    t->localPosition.y = Infrastructure::Layout::LayoutControl::GetLayoutY(t->localPosition.y);
}

}  // namespace Corvane::Home::View
