#pragma once
// Whether a purchase made in the shop plays the shop's own purchase effect (the bought assets fly
// to the shop's counters) instead of the reward popup. The shop popup and the shop tab page set
// the entry flag when they appear; the home counters hold their numbers while the effect is due.
//
//   IAPCellHelper::InitiativeEntryShop = param.InitiativeEntry;
//   if (IAPCellHelper::IapBuySuccessShowAssetEffectRewardPopup()) PlayPurchaseEffect();
//
// Main thread only.
namespace Corvane::IAP::Shop::Cell {

class IAPCellHelper {
public:
    IAPCellHelper() = delete;

    static constexpr const char* PurchaseEffectShopSwitchKey = "purchase_effect_shop_switch";

    // The player opened the shop that appeared last on their own (always for the shop tab page);
    // false when another screen sent them there.
    static inline bool InitiativeEntryShop = false;

    // The client switch, read afresh at every call (default off).
    static bool PurchaseEffectShopSwitch();
    // The switch is on and the last shop was opened by the player.
    static bool IapBuySuccessShowAssetEffectRewardPopup();
};

}  // namespace Corvane::IAP::Shop::Cell
