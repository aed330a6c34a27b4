/*
 * Sells the pass from a popup that works out afresh, each time it appears, whether it may sell.
 * WillAppear reads the season's state, looks up the shop product and starts the countdown;
 * BuyButtonPressed depends on the first two and hands the purchase to DuzeVezuArtHelper. The
 * countdown's callback withdraws the permission while the popup is open, and WillDisappear
 * releases the timer. RegisterDuzeVezuBuyPopup ties the view asset's named fields and buttons to
 * the component.
 */
#include "activities/streaks/duze_vezu/duze_vezu_buy_popup.h"

#include "activities/streaks/duze_vezu/duze_vezu_art_helper.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "shop/iap_manager.h"
#include "state/rules/request.h"
#include "ui_kit/layout/layout_control.h"

namespace Corvane::Activity::Systems::DuzeVezu::Popup {

namespace {

namespace Rules = ServerData::Requests::ActivityRelated;
using Infrastructure::Layout::LayoutControl;

// The screen's height in the canvas's space (screen pixels).
float ScreenHeight() {
    const auto size = LayoutControl::GetScreenSize();
    // Maps the top and bottom edges and subtracts, so a constant offset in the mapping cancels
    // out.
    return LayoutControl::LayoutToScreen({0, size.y / 2, 0}).y -
           LayoutControl::LayoutToScreen({0, -size.y / 2, 0}).y;
}

}  // namespace

void DuzeVezuBuyPopup::OnInit() {
    PopupBaseV2::OnInit();
    DuzeVezuArtHelper::LogDuzeVezuBuyPopupShow(Param() ? *Param() : DuzeVezuBuyPopupParam{});
    _scale = 1;
    if (spriteRendererPopup) {
        const float sprite = spriteRendererPopup->WorldRect().height;
        const float screen = ScreenHeight();
        // Only ever shrinks: a background 2000 high on a screen 1600 high gives 0.8, while a
        // taller screen keeps 1. The zero checks avoid a division by zero and a popup scaled to
        // nothing.
        if (sprite > 0 && screen > 0 && screen < sprite) _scale = screen / sprite;
    }
}

void DuzeVezuBuyPopup::WillAppear() {
    PopupBaseV2::WillAppear();
    auto info = ServerData::Requests::Request::GetInfo<Rules::System::Interface::IInfo>(
        Rules::ActivityType::DuzeVezu);
    // Missing info counts as NotEnable, which leaves the buy button without effect.
    const auto state = info ? info->GetState() : Rules::Enums::ActivityState::NotEnable;
    _canBuy = state == Rules::Enums::ActivityState::Active || state == Rules::Enums::ActivityState::CanJoin;
    _purchaseProduct =
        Shop::IAPManager::Instance().GetPurchaseProductFromGroupId(DuzeVezuArtHelper::ProductGroup);
    // Without a product the price label keeps its text, and BuyButtonPressed returns early.
    if (_purchaseProduct && price) price->SetText(_purchaseProduct->GetLocalizedPrice());
    engine::Ref<DuzeVezuBuyPopup> self(this);
    if (timerView)
        timerView->Init(static_cast<std::int32_t>(Rules::ActivityType::DuzeVezu), [self] {
            // Takes the permission away on the timer's signal, since the state read above is not
            // read again while the popup stays open.
            if (self) self->_canBuy = false;
        });
}

void DuzeVezuBuyPopup::WillDisappear() {
    PopupBaseV2::WillDisappear();
    if (timerView) timerView->Release();
}

void DuzeVezuBuyPopup::BuyButtonPressed() {
    if (!_canBuy || !_purchaseProduct) return;
    // The purchase gets its own copy of the parameters, so it does not share the popup's object.
    auto param = Param() ? std::make_shared<DuzeVezuBuyPopupParam>(*Param())
                         : std::make_shared<DuzeVezuBuyPopupParam>();
    engine::Ref<DuzeVezuBuyPopup> self(this);
    // The success popup comes first, then this popup leaves.
    DuzeVezuArtHelper::BuyDuzeVezuProduct(param, [self] {
        if (self) self->Popup();
    });
}

void RegisterDuzeVezuBuyPopup() {
    using engine::view::ComponentFields;
    engine::view::ComponentRegistry::Register<DuzeVezuBuyPopup>(
        "DuzeVezuBuyPopup", [](engine::Component& c, const ComponentFields& f) {
            auto& popup = static_cast<DuzeVezuBuyPopup&>(c);
            popup.ApplyTemplateFields(f);
            popup.price = f.RefAs<engine::ui::Text>("price");
            popup.timerView = f.RefAs<Entrance::Ui::ActivityTimerView>("timerView");
            if (auto* background = f.RefObject("spriteRendererPopup"))
                popup.spriteRendererPopup = background->GetComponent<engine::ui::RectTransform>();
            // The click handlers hold this reference and test it, so a click after the popup is
            // gone does nothing.
            engine::Ref<DuzeVezuBuyPopup> self(&popup);
            if (auto* buy = f.RefAs<engine::ui::Button>("buyButton"))
                buy->onClick.Add([self] {
                    if (self) self->BuyButtonPressed();
                });
            if (auto* close = f.RefAs<engine::ui::Button>("closeButton"))
                close->onClick.Add([self] {
                    if (self) self->CloseButtonPressed();
                });
        });
}

}  // namespace Corvane::Activity::Systems::DuzeVezu::Popup
