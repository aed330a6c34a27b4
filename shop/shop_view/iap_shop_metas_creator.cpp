/*
 * Builds the shop's row list in steps: the shop table is sorted, each row's group is resolved to a
 * product, groups without a buyable product fall out, and the rest become metas between a header
 * and a footer. Sorting works on a copied list of row pointers, so the table keeps its own order.
 */
#include "shop/shop_view/iap_shop_metas_creator.h"

#include <algorithm>

#include "shop/shop_view/iap_cell_meta.h"
#include "state/config/client_config.h"

namespace Corvane::IAP::Shop::Data {

using Cell::IAPCellMeta;

// Lower Priority comes first: rows of priority 20, 10, 10 come out as second, third, first. A
// missing table gives an empty list.
ShopRawMetas IAPShopMetasCreator::GetShopRawMetas() {
    ShopRawMetas rows;
    if (auto all = Config::ClientConfig::GetRawMetas<Config::ConfigClientShopRawMeta>())
        rows.assign(all->begin(), all->end());
    // Stable, so rows of equal priority keep their table order from one build to the next.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a->Priority < b->Priority; });
    return rows;
}

IAPShopProductModels IAPShopMetasCreator::GetAllIapShopProductModels(const ShopRawMetas& rows) {
    IAPShopProductModels models;
    auto& manager = Corvane::Shop::IAPManager::Instance();
    for (const auto& row : rows) {
        auto product = manager.GetPurchaseProductFromGroupId(row->GroupId);
        if (!product || !product->CanBuy()) continue;
        // Braced initialisers run left to right, so ProductId() is read before the move empties
        // product.
        models.push_back(std::make_shared<const IAPShopProductModel>(
            IAPShopProductModel{product->ProductId(), std::move(product), row}));
    }
    return models;
}

IAPShopProductModels IAPShopMetasCreator::GetDisplayShopProductModels(const ShopRawMetas& rows,
                                                                      bool isRecommended) {
    // Filtering comes first, so the recommendations are picked from buyable products.
    auto models = GetAllIapShopProductModels(rows);
    return isRecommended ? _recommendedProductsCreator.GetRecommendedProducts(models) : models;
}

CellMetas IAPShopMetasCreator::GetCellMetas(bool isRecommended) {
    CellMetas metas;
    metas.push_back(std::make_shared<UI::BaseScrollCellMeta>(IAPCellMeta::HeaderCellType));
    for (const auto& model : GetDisplayShopProductModels(GetShopRawMetas(), isRecommended)) {
        auto meta = std::make_shared<IAPCellMeta>(*model);
        // A group of unknown UI type carries -1, the header's type, and would otherwise stand in
        // the list as a second header.
        if (meta->CellType() != IAPCellMeta::HeaderCellType) metas.push_back(std::move(meta));
    }
    // Only the value 2 picks MoreCellTypeV2; the fallback of 1 gives MoreCellType. The full list
    // has nothing left to unfold and gets no such row.
    if (isRecommended)
        metas.push_back(std::make_shared<UI::BaseScrollCellMeta>(
            Config::ClientConfig::GameIntValue(UiStandardShopKey, 1) == 2 ? IAPCellMeta::MoreCellTypeV2
                                                                          : IAPCellMeta::MoreCellType));
    metas.push_back(std::make_shared<UI::BaseScrollCellMeta>(IAPCellMeta::FooterCellType));
    return metas;
}

}  // namespace Corvane::IAP::Shop::Data
