#pragma once
// The pass's cells in the shop's list: the art cell (type 103, the pass cell view of "art.iap")
// and the classic cell (type 13, its price and the purchase-window countdown). A tap opens the
// pass's purchase screen instead of buying at once; once bought, the success popup's continue
// leaves the shop for the purchase feedback and then the pass's main screen. The shop learns
// of them through its cell makers (`RegisterDuzeVezuShopCells`, run with the pass's row), which
// also hand the offer banner's pass cell the purchase screen.
#include <functional>
#include <memory>

#include "shop/shop_view/iap_cells.h"

namespace Corvane::Activity::Systems::DuzeVezu {

namespace Popup {
struct DuzeVezuBuyPopupParam;
}

class DuzeVezuShopCells {
public:
    DuzeVezuShopCells() = delete;
    static constexpr int ArtCellType = 103;
    static constexpr int ClassicCellType = 13;
    static constexpr const char* ShowTypeLeftBox = "LeftBox";
    static constexpr const char* SetDataContext = "IAPCell103.SetData";

    // The purchase screen's parameter of a tap in the shop: the shop's report source and media.
    static std::shared_ptr<Popup::DuzeVezuBuyPopupParam> BuyParam();
    // Opens the purchase screen; enableClick runs once it has closed.
    static void OpenPurchase(std::function<void()> enableClick);
};

class IAPCell103 : public IAP::Shop::Cell::IAPBaseCell {
public:
    void InitUi(std::shared_ptr<UI::BaseScrollCellMeta> meta) override;
    void HandleClick(std::function<void()> enableClick) override;
};

class IAPCell13 : public IAP::Shop::Cell::IAPProductCell {
public:
    void HandleClick(std::function<void()> enableClick) override;
};

// Hands the shop the makers of both cells and the banner the pass's purchase screen.
void RegisterDuzeVezuShopCells();

}  // namespace Corvane::Activity::Systems::DuzeVezu
