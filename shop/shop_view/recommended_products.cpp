#include "shop/shop_view/recommended_products.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "shop/iap_manager.h"
#include "shop/shop_view/iap_shop_metas_creator.h"
#include "state/config/client_config.h"

namespace Corvane::IAP::Shop::Data {

namespace {

using Config::ProductRecommendType;

bool Is(const IAPShopProductModel& model, ProductRecommendType type) {
    return model.ClientShopRawMeta && model.ClientShopRawMeta->RecommendType == type;
}

float PriceOf(const IAPShopProductModel& model) {
    return model.Product ? model.Product->GetPrice() : 0.0f;
}

}  // namespace

IAPShopProductModels HotRecommendedProductsFilter::GetFilteredProducts(const IAPShopProductModels& candidates,
                                                                       const IAPShopProductModels&) {
    IAPShopProductModels hot;
    for (const auto& model : candidates)
        if (Is(*model, ProductRecommendType::Hot)) hot.push_back(model);
    return hot;
}

IAPShopProductModels NormalAndAnchorRecommendedProductsFilter::GetFilteredProducts(
    const IAPShopProductModels& candidates, const IAPShopProductModels& alreadyGenerated) {
    _productModels = candidates;
    const auto normal = GetNormalProduct(candidates);
    if (!normal) return {};
    const float reference = PriceOf(*normal);
    IAPShopProductModels result;
    if (auto plus = GetNormalPlusProduct(reference, candidates, alreadyGenerated)) result.push_back(plus);
    result.push_back(normal);
    for (const auto& anchor : GetAnchorProducts(reference)) result.push_back(anchor);
    return result;
}

std::shared_ptr<const IAPShopProductModel> NormalAndAnchorRecommendedProductsFilter::GetNormalProduct(
    const IAPShopProductModels& candidates) const {
    IAPShopProductModels normals;
    for (const auto& model : candidates)
        if (Is(*model, ProductRecommendType::Normal)) normals.push_back(model);
    if (normals.empty()) return nullptr;

    const float purchased = Corvane::Shop::IAPManager::Instance().MostExpensivePriceInPurchasedProduct();
    const bool atLeast =
        Config::ClientConfig::GameIntValue(RecommendedProductsCreator::NormalStrategyKey, 1) != 0;
    std::shared_ptr<const IAPShopProductModel> best;
    float bestDifference = 0;
    for (const auto& model : normals) {
        const float price = PriceOf(*model);
        if (atLeast ? price < purchased : price <= purchased) continue;
        if (!best || price - purchased < bestDifference) {
            best = model;
            bestDifference = price - purchased;
        }
    }
    if (best) return best;

    // Every Normal is cheaper than what the player bought: the dearest Normal decides. Only a
    // Normal is taken, so the pick is never a Hot or an Anchor that is listed anyway.
    float dearest = PriceOf(*normals.front());
    for (const auto& model : normals) dearest = std::max(dearest, PriceOf(*model));
    for (const auto& model : normals)
        if (std::fabs(PriceOf(*model) - dearest) < 0.01f) return model;
    return nullptr;
}

std::shared_ptr<const IAPShopProductModel> NormalAndAnchorRecommendedProductsFilter::GetNormalPlusProduct(
    float price, const IAPShopProductModels& candidates, const IAPShopProductModels& alreadyGenerated) const {
    if (!alreadyGenerated.empty()) return nullptr;
    std::shared_ptr<const IAPShopProductModel> best;
    for (const auto& model : candidates) {
        if (!Is(*model, ProductRecommendType::Normal) || PriceOf(*model) <= price) continue;
        if (!best || PriceOf(*model) - price < PriceOf(*best) - price) best = model;
    }
    return best;
}

IAPShopProductModels NormalAndAnchorRecommendedProductsFilter::GetAnchorProducts(float price) const {
    struct Entry {
        std::string productId;
        float difference = 0;
        std::shared_ptr<const IAPShopProductModel> model;
    };
    std::vector<Entry> entries;
    std::map<std::string, std::size_t> position;
    for (const auto& model : _productModels) {
        if (!Is(*model, ProductRecommendType::Anchor)) continue;
        Entry entry{model->ProductId, std::fabs(PriceOf(*model) - price), model};
        auto [at, added] = position.emplace(model->ProductId, entries.size());
        if (added)
            entries.push_back(std::move(entry));
        else
            entries[at->second] = std::move(entry);
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.difference < b.difference; });
    IAPShopProductModels anchors;
    for (std::size_t i = 0; i < entries.size() && i < static_cast<std::size_t>(AnchorCount); ++i)
        anchors.push_back(entries[i].model);
    return anchors;
}

void RecommendedProductsCreator::InitFilters() {
    _recommendedProductsFilters.clear();
    _recommendedProductsFilters.push_back(std::make_unique<HotRecommendedProductsFilter>());
    _recommendedProductsFilters.push_back(std::make_unique<NormalAndAnchorRecommendedProductsFilter>());
}

IAPShopProductModels RecommendedProductsCreator::GetRecommendedProducts(const IAPShopProductModels& models) {
    IAPShopProductModels candidates;
    for (const auto& model : models)
        if (!Is(*model, ProductRecommendType::Disabled)) candidates.push_back(model);
    IAPShopProductModels selected;
    for (const auto& filter : _recommendedProductsFilters)
        for (const auto& model : filter->GetFilteredProducts(candidates, selected)) selected.push_back(model);
    const std::int32_t maxCount = Config::ClientConfig::GameIntValue(MaxCountKey, 0);
    if (maxCount <= 0) return {};
    if (selected.size() > static_cast<std::size_t>(maxCount))
        selected.resize(static_cast<std::size_t>(maxCount));
    return selected;
}

}  // namespace Corvane::IAP::Shop::Data
