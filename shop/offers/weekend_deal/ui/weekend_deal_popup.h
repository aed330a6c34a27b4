#pragma once
// The classic weekend deal popup of the popup manager, which fills its own view fields; its
// variant V3 adds the old price with its strike line, two button layouts and four places for the
// discount tag. Only V3 has a registered asset ("WeekendDealPopup3"); it opens when pushed.
//
//   auto param = std::make_shared<PopupWeekendDealParam>();
//   PopupManager::Instance().Push<WeekendDealPopupV3>(param);
#include <memory>
#include <string>
#include <vector>

#include "activities/entrance/activity_timer_view.h"
#include "engine/ref.h"
#include "home/popup_stack/popup/popup_base.h"
#include "shop/iap_manager.h"

namespace engine::ui {
class Text;
}
namespace ArtCurrency::View {
class ArtCurrencyView;
}

namespace Corvane::Shop::Offers {

class PopupWeekendDealParam : public Home::Popup::PopupNoneParam {
public:
    // Opened by itself: only then are the click reports sent.
    bool AutoPopup = false;
};

class WeekendDealPopup : public Home::Popup::PopupBaseV2<PopupWeekendDealParam> {
public:
    engine::Ref<Activity::Entrance::Ui::ActivityTimerView> timerView;
    engine::Ref<engine::ui::Text> stateText, tagText, titleText, coinNumText, priceText;
    std::vector<engine::Ref<ArtCurrency::View::ArtCurrencyView>> currencyViews;

    void CloseButtonPressed();
    void BuyButtonPressed();
    const std::string& ProductId() const { return productId_; }

protected:
    void WillAppear() override;
    void WillDisappear() override;
    virtual void UpdateDiscount();
    bool AutoPopup() const { return Param() && Param()->AutoPopup; }

    std::string productId_;
    std::shared_ptr<const PurchaseProduct> product_;
};

class WeekendDealPopupV3 final : public WeekendDealPopup {
public:
    engine::Ref<engine::ui::Text> prePriceText, priceBText;
    engine::Ref<engine::GameObject> redLine, buttonType1, buttonType2, tagTrans;
    engine::Ref<engine::GameObject> tagPos1, tagPos2, tagPos3, tagPos4;

protected:
    void UpdateDiscount() override;
};

// The popups' components, for their view assets. Once, at start-up.
void RegisterWeekendDealPopups();

}  // namespace Corvane::Shop::Offers
