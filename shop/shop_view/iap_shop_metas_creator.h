#pragma once
// Turns the player's client shop table into the shop list's cell metas: a header, one product
// cell per buyable group in priority order (or the recommended few, then a "more" row), a footer.
// Each build resolves every group's product once.
//
//   IAPShopMetasCreator creator;
//   auto metas = creator.GetCellMetas(/*isRecommended=*/true);
#include <memory>
#include <string>
#include <vector>

#include "shop/iap_manager.h"
#include "shop/shop_view/recommended_products.h"
#include "state/config/client_tables.h"
#include "ui_kit/scroll/base_scroll_cell.h"

namespace Corvane::IAP::Shop::Data {

struct IAPShopProductModel {
    std::string ProductId;
    std::shared_ptr<const Corvane::Shop::PurchaseProduct> Product;
    std::shared_ptr<const Config::ConfigClientShopRawMeta> ClientShopRawMeta;
};

using ShopRawMetas = std::vector<std::shared_ptr<const Config::ConfigClientShopRawMeta>>;
using CellMetas = std::vector<std::shared_ptr<UI::BaseScrollCellMeta>>;

class IAPShopMetasCreator {
public:
    static constexpr const char* UiStandardShopKey = "ui_standard_shop";

    CellMetas GetCellMetas(bool isRecommended);

    static ShopRawMetas GetShopRawMetas();
    static IAPShopProductModels GetAllIapShopProductModels(const ShopRawMetas& rows);
    IAPShopProductModels GetDisplayShopProductModels(const ShopRawMetas& rows, bool isRecommended);

private:
    RecommendedProductsCreator _recommendedProductsCreator;
};

}  // namespace Corvane::IAP::Shop::Data
