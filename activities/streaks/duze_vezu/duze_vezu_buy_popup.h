#pragma once
// The premium pass's purchase as a popup of the popup manager: the price, the season's countdown
// and the buy button. It sells only while the season is Active or CanJoin and its countdown runs;
// a purchase shows the success popup with the request's continue and close, then leaves.
//
//   auto param = std::make_shared<DuzeVezuBuyPopupParam>();
//   PopupManager::Instance().Push<DuzeVezuBuyPopup>(param);
//
// The game's own entrances use the view package's purchase screen (OpenDuzeVezuBuyPopup); this
// popup opens by its type. Main thread only.
#include <memory>
#include <string>

#include "activities/entrance/activity_timer_view.h"
#include "activities/streaks/duze_vezu/duze_vezu_screen_records.h"
#include "engine/ref.h"
#include "home/popup_stack/popup/popup_base.h"

namespace engine::ui {
class Text;
class RectTransform;
}  // namespace engine::ui

namespace Corvane::Shop {
class PurchaseProduct;
}

namespace Corvane::Activity::Systems::DuzeVezu::Popup {

class DuzeVezuBuyPopup : public Home::Popup::PopupBaseV2<DuzeVezuBuyPopupParam> {
public:
    static constexpr const char* PageShowEvent = "duze_vezu_purchase_page_show";

    engine::Ref<engine::ui::Text> price;
    engine::Ref<Entrance::Ui::ActivityTimerView> timerView;
    // The background, whose height the popup fits into a short screen.
    engine::Ref<engine::ui::RectTransform> spriteRendererPopup;

    void BuyButtonPressed();
    void CloseButtonPressed() { Popup(); }
    bool CanBuy() const { return _canBuy; }

protected:
    void OnInit() override;
    void WillAppear() override;
    void WillDisappear() override;
    engine::Vector3 GetContentScale() override { return {_scale, _scale, 1}; }

private:
    std::shared_ptr<const Shop::PurchaseProduct> _purchaseProduct;
    bool _canBuy = false;
    float _scale = 1;
};

// The popup's component, for its view asset. Once, at start-up.
void RegisterDuzeVezuBuyPopup();

}  // namespace Corvane::Activity::Systems::DuzeVezu::Popup
