#include "shop/iap_shop.h"

#include "engine/game_object.h"
#include "shop/purchase/iap_cell_helper.h"

namespace Corvane::Shop {

using IAP::Shop::Cell::IAPCellHelper;

IIAPShopList* IAPShop::ShopView() const {
    auto* go = const_cast<IAPShop*>(this)->GetGameObject();
    if (!go) return nullptr;
    auto lists = go->GetComponentsInChildren<IIAPShopList>(true);
    return lists.empty() ? nullptr : lists.front();
}

void IAPShop::OnInit() {
    PopupBaseV2::OnInit();
    // With the purchase effect due the counters wait for its steps instead of the balance.
    if (!IAPCellHelper::IapBuySuccessShowAssetEffectRewardPopup() && initCoinViews) initCoinViews();
    // The list is built afresh each time.
    if (auto* list = ShopView()) {
        list->Init();
        list->Appear();
    }
}

void IAPShop::WillAppear() {
    PopupBaseV2::WillAppear();
    IAPCellHelper::InitiativeEntryShop = Param() && Param()->InitiativeEntryShop;
    if (updateCoinViews) updateCoinViews();
}

void IAPShop::OnFinish() {
    PopupBaseV2::OnFinish();
    if (auto* list = ShopView()) {
        list->Disappear();
        list->Release();
    }
}

}  // namespace Corvane::Shop
