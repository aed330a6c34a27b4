#pragma once
// One product cell of the shop list: the cell type from the product group's UI type, the shop
// row and the group's product as it was resolved for this list build.
#include <memory>
#include <string>

#include "shop/iap_manager.h"
#include "state/config/client_tables.h"
#include "ui_kit/scroll/base_scroll_cell.h"

namespace Corvane::IAP::Shop::Data {
struct IAPShopProductModel;
}

namespace Corvane::IAP::Shop::Cell {

class IAPCellMeta final : public UI::BaseScrollCellMeta {
public:
    // The list's fixed rows; -1 is also what a product of an unknown UI type gets.
    static constexpr int HeaderCellType = -1;
    static constexpr int FooterCellType = -2;
    static constexpr int MoreCellType = -3;
    static constexpr int MoreCellTypeV2 = -4;

    explicit IAPCellMeta(const Data::IAPShopProductModel& model);

    const std::string ProductId;
    const std::shared_ptr<const Config::ConfigClientShopRawMeta> ShopRawMeta;
    const std::shared_ptr<const Corvane::Shop::PurchaseProduct> Product;

    // The cell type of the group's UI type in the server shop table; -1 (logged) when unknown.
    static int TransformUiType(const std::string& groupId);
    // The product counts towards its end and the row allows a countdown.
    bool IsCountDownToEndState() const;
    double GetTimerRemainTime(const QxFramework::DateTime& now) const;
    ServerData::Requests::ProductRelated::TimeSwitch::TimerStateEnum GetTimerState() const;
};

}  // namespace Corvane::IAP::Shop::Cell
