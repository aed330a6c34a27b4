/*
 * Shows or hides the coin button by the shop switch at Start, and on a tap records the source
 * before asking the shop view service to open the shop.
 */
#include "shop/shop_view/iap_coin_view.h"

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/strategy/zur_shop_interface.h"
#include "shop/iap_manager.h"
#include "shop/purchase/iap_report_helper.h"
#include "shop/purchase/store_iap_manager.h"

namespace Corvane::IAP::View {

void IAPCoinView::Start() {
    // Read once; a later change of the switch leaves the button as it is.
    if (buttonGo) buttonGo->SetActive(Corvane::Shop::StoreIAPManager::IAPSwitchState());
    if (button && !_wired) {
        _wired = true;
        engine::Ref<IAPCoinView> self = this;
        button->onClick.Add([self] {
            if (self) self->JumpToIAPShop();
        });
    }
}

void IAPCoinView::JumpToIAPShop() {
    // Written before the service lookup, so it changes even when no service is found and nothing
    // opens.
    Corvane::Shop::IAPManager::Instance().UiSource = iapSource;
    auto* service =
        Corvane::Assets::Bootstrap::GetComponentInChildren<ZurShopInterface::Gen::IShopViewService>(true);
    if (!service) return;
    service->ShowShopView(iapSource == HomeCoinSource, startPage, Corvane::Shop::IAPReportConst::TopAddCoin,
                          initiativeEntryShop);
}

}  // namespace Corvane::IAP::View
