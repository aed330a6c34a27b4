#pragma once
// Whether a purchase made in the shop plays the shop's own purchase effect (the bought assets fly
// to the shop's counters) instead of the reward popup. The shop popup and the shop tab page set
// the entry flag when they appear; the home counters hold their numbers while the effect is due.
//
//   IAPCellHelper::InitiativeEntryShop = param.InitiativeEntry;
//   if (IAPCellHelper::IapBuySuccessShowAssetEffectRewardPopup()) PlayPurchaseEffect();
//
// The cell operations below the mode are defined with the shop's list (shop/shop_view), which
// alone calls them. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ArtIAPCell::Def {
struct IAPTagData;
struct IAPRewardData;
struct IAPExtraRewardData;
}  // namespace ArtIAPCell::Def
namespace ArtCurrency::View {
class ArtCurrencyView;
}
namespace Corvane::ServerData::Model {
struct Reward2;
struct Asset2;
}  // namespace Corvane::ServerData::Model
namespace Corvane::Shop {
struct IAPBannerMeta;
}

namespace Corvane::IAP::Shop::Cell {

class IAPCellMeta;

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

    // Buys the cell's product; `callback` re-enables the cell's taps once the road has answered.
    static void CellClick(const IAPCellMeta& meta, std::function<void()> callback);
    // After a confirmed purchase: the purchase effect in its mode, else the shop closes.
    static void PurchaseEffectShop(const IAPCellMeta& meta);

    // The corner tag of an art-package cell, by the shop row's tag type.
    static std::string GetArtTagType(const IAPCellMeta& meta);
    static std::string GetArtTagText(const IAPCellMeta& meta);
    static ArtIAPCell::Def::IAPTagData GetArtTagData(const IAPCellMeta& meta);
    // A banner cell's: red with the product's tag text ("10% OFF" without one) for tag type 1.
    static ArtIAPCell::Def::IAPTagData GetArtTagData(const Corvane::Shop::IAPBannerMeta& bannerMeta);
    static ArtIAPCell::Def::IAPRewardData GetRewardData(const ServerData::Model::Asset2& item);
    // The badge of what a banner's host adds to a purchase: the extra slot, the lives or an item.
    static ArtIAPCell::Def::IAPExtraRewardData GetBannerExtraRewardData(std::int32_t type, std::int32_t num);
    // The reward's items without coins.
    static std::vector<ArtIAPCell::Def::IAPRewardData> GetShopRewardDataList(
        const ServerData::Model::Reward2& reward);
    // One item a view in order, the views past the items hidden; items past the views are logged
    // and left out.
    static void SetAssetItemList(const std::vector<ArtCurrency::View::ArtCurrencyView*>& views,
                                 const std::vector<ArtIAPCell::Def::IAPRewardData>& items);
};

}  // namespace Corvane::IAP::Shop::Cell
