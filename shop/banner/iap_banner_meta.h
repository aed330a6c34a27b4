#pragma once
// One offer of an offer banner and the banner's view data.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "state/config/client_tables.h"

namespace Corvane::Shop {

class PurchaseProduct;

// What the host popup is about and what its banner cells show of it.
struct IAPBannerViewData {
    IAPBannerViewData() = default;
    explicit IAPBannerViewData(std::int32_t viewAssetEnum) : ViewAssetEnum(viewAssetEnum) {}
    std::int32_t ViewAssetEnum = 0;
    std::int32_t AssetCount = -1;  // -1: not set
    std::string Des;

    std::shared_ptr<IAPBannerViewData> Clone() const { return std::make_shared<IAPBannerViewData>(*this); }
};

// One page of the banner: the product, its row and the view hooks of its cell.
struct IAPBannerMeta {
    // The cell view asset's address.
    std::string PrefabPath;
    std::shared_ptr<const PurchaseProduct> Product;
    std::shared_ptr<const Config::ConfigClientIapBannerRawMeta> RawMeta;
    std::string IapMedia;
    std::function<void()> OnCellClicked;
    std::function<void()> OnCellFail;
    std::function<void()> OnCellSucceed;
    std::shared_ptr<IAPBannerViewData> ViewData;
};

using IAPBannerMetas = std::vector<std::shared_ptr<IAPBannerMeta>>;

}  // namespace Corvane::Shop
