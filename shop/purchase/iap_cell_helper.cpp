/*
 * Combines a client switch, off when no value is set, with the shop's entry flag to decide the
 * effect mode.
 */
#include "shop/purchase/iap_cell_helper.h"

#include "state/config/client_config.h"

namespace Corvane::IAP::Shop::Cell {

bool IAPCellHelper::PurchaseEffectShopSwitch() {
    return Config::ClientConfig::GameBoolValue(PurchaseEffectShopSwitchKey, false);
}

bool IAPCellHelper::IapBuySuccessShowAssetEffectRewardPopup() {
    return PurchaseEffectShopSwitch() && InitiativeEntryShop;
}

}  // namespace Corvane::IAP::Shop::Cell
