/*
 * Holds what one product row of the shop list needs, fixed when the list is built: cell type, shop
 * row and product. The constructor derives the type from the row's group through TransformUiType,
 * and the timer queries read the stored product, giving a neutral answer when there is none.
 */
#include "shop/shop_view/iap_cell_meta.h"

#include "core/log/log_manager.h"
#include "shop/purchase/store_iap_helper.h"
#include "shop/shop_view/iap_shop_metas_creator.h"
#include "state/rules/durnel_product.h"

namespace Corvane::IAP::Shop::Cell {

using ServerData::Requests::ProductRelated::TimeSwitch;

// The base is initialised first and reads ClientShopRawMeta unchecked, so the model needs a row;
// Product may be null.
IAPCellMeta::IAPCellMeta(const Data::IAPShopProductModel& model)
    : UI::BaseScrollCellMeta(TransformUiType(model.ClientShopRawMeta->GroupId)),
      ProductId(model.ProductId),
      ShopRawMeta(model.ClientShopRawMeta),
      Product(model.Product) {}

int IAPCellMeta::TransformUiType(const std::string& groupId) {
    const std::string uiType =
        ServerData::Requests::ProductRelated::DurnelProductController::GetGroupIdShowUIType(groupId);
    const int cellType = Corvane::Shop::StoreIAPHelper::ConvertStringUITypeToInt(uiType);
    // HeaderCellType (-1) doubles as the mark for unknown; GetCellMetas drops product metas that
    // carry it.
    if (cellType == HeaderCellType)
        Basic::Log::LogManager::LogFatal("InvalidUiType GroupId:" + groupId + " UiType:" + uiType, nullptr,
                                         std::string("IAP"), "P1");
    return cellType;
}

bool IAPCellMeta::IsCountDownToEndState() const {
    return GetTimerState() == TimeSwitch::TimerStateEnum::CountDownToEnd && ShopRawMeta &&
           ShopRawMeta->CountdownType > 0;
}

double IAPCellMeta::GetTimerRemainTime(const QxFramework::DateTime& now) const {
    return Product ? Product->GetTimerRemainTime(now) : 0;
}

TimeSwitch::TimerStateEnum IAPCellMeta::GetTimerState() const {
    return Product ? Product->GetTimerState() : TimeSwitch::TimerStateEnum::None;
}

}  // namespace Corvane::IAP::Shop::Cell
