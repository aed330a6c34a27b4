/*
 * Registers the shop's five cell record types with the logic library.
 */
#include "shop/shop_view/art/iap_records.h"

namespace ArtIAPCell::Def {

LOGIC_REGISTER(IAPRewardData);
LOGIC_REGISTER(IAPTagData);
LOGIC_REGISTER(IAPExtraRewardData);
LOGIC_REGISTER(IAPBasicCellData);
LOGIC_REGISTER(IAPCardHolderData);

}  // namespace ArtIAPCell::Def
