#pragma once
// The shop popup: the shop's product list (`IIAPShopList`, the list component of shop/shop_view
// that the popup's view asset carries) with the popup's coin counters. The banner ad is hidden
// while it is open; the home counters hold their numbers while it is open with the
// purchase-effect switch on, and the coin layer behind it closes it.
//
//   PopupManager::Instance().Push<IAPShop>(IAPShopParam{true}, onClose);
//
// Main thread only.
#include <functional>

#include "home/popup_stack/popup/hide_ad_banner_in_popup.h"
#include "home/popup_stack/popup/popup_base.h"
#include "shop/iap_helper.h"

namespace Corvane::Shop {

class IIAPShopView {
public:
    virtual ~IIAPShopView() = default;
    virtual bool IsShowingOnScreen() const = 0;
};

// The list a shop popup or shop tab page hosts.
class IIAPShopList : public IIAPShopView {
public:
    // Builds the list afresh.
    virtual void Init() = 0;
    // Puts it on screen: scrolls to a pending target and reports what is seen.
    virtual void Appear() = 0;
    // Off screen: nothing more is reported.
    virtual void Disappear() = 0;
    // Removes the cells and every subscription.
    virtual void Release() = 0;
};

class IAPShop : public Home::Popup::PopupBaseV2<IAPShopParam>, public Home::Popup::IHideAdBannerInPopup {
public:
    bool CanBeAutoDeactive() override { return false; }
    bool ShouldHideAdBanner() override { return true; }
    bool ShouldRecoverAdBanner() override { return true; }

    // The close button.
    void OnClickCloseBtn() { Popup(); }

    // The list under the popup, null when its asset carries none.
    IIAPShopList* ShopView() const;

    // The popup's two coin counters (home bar counters, bound by the view asset's reader): bind
    // them to the balance, and show it.
    std::function<void()> initCoinViews;
    std::function<void()> updateCoinViews;

protected:
    void OnInit() override;
    void WillAppear() override;
    void OnFinish() override;
};

}  // namespace Corvane::Shop
