#pragma once
// The shop's recommended selection: the Hot products, then one Normal product near the player's
// dearest purchase (with the next dearer Normal when there is no Hot) and the two Anchors
// nearest to it in price, cut to "shop_recommend_max_count". Disabled rows never take part.
// A model is selected at most once.
#include <memory>
#include <vector>

namespace Corvane::IAP::Shop::Data {

struct IAPShopProductModel;
using IAPShopProductModels = std::vector<std::shared_ptr<const IAPShopProductModel>>;

class IRecommendedProductsFilter {
public:
    virtual ~IRecommendedProductsFilter() = default;
    // What this filter adds from `candidates`, after the earlier filters chose `alreadyGenerated`.
    virtual IAPShopProductModels GetFilteredProducts(const IAPShopProductModels& candidates,
                                                     const IAPShopProductModels& alreadyGenerated) = 0;
};

class HotRecommendedProductsFilter final : public IRecommendedProductsFilter {
public:
    IAPShopProductModels GetFilteredProducts(const IAPShopProductModels& candidates,
                                             const IAPShopProductModels& alreadyGenerated) override;
};

class NormalAndAnchorRecommendedProductsFilter final : public IRecommendedProductsFilter {
public:
    IAPShopProductModels GetFilteredProducts(const IAPShopProductModels& candidates,
                                             const IAPShopProductModels& alreadyGenerated) override;

    static constexpr int AnchorCount = 2;

private:
    std::shared_ptr<const IAPShopProductModel> GetNormalProduct(const IAPShopProductModels& candidates) const;
    std::shared_ptr<const IAPShopProductModel> GetNormalPlusProduct(
        float price, const IAPShopProductModels& candidates,
        const IAPShopProductModels& alreadyGenerated) const;
    IAPShopProductModels GetAnchorProducts(float price) const;

    IAPShopProductModels _productModels;
};

class RecommendedProductsCreator {
public:
    static constexpr const char* MaxCountKey = "shop_recommend_max_count";
    static constexpr const char* NormalStrategyKey = "shop_recommend_normal_strategy";

    RecommendedProductsCreator() { InitFilters(); }
    IAPShopProductModels GetRecommendedProducts(const IAPShopProductModels& models);

private:
    void InitFilters();
    std::vector<std::unique_ptr<IRecommendedProductsFilter>> _recommendedProductsFilters;
};

}  // namespace Corvane::IAP::Shop::Data
