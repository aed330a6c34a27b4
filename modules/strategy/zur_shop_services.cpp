#include "modules/strategy/zur_shop_services.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "shop/iap_manager.h"

namespace Corvane::AppBootstrap {

namespace {

using ZurShopInterface::Gen::PayResult;
using ZurShopInterface::Gen::Product;

// Two decimals with "," between thousands, in the invariant culture's number format.
std::string NumberFormat(double value) {
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.2f", std::fabs(value));
    std::string whole(digits);
    const std::size_t point = whole.find('.');
    std::string fraction = whole.substr(point);
    whole.resize(point);
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped.push_back(',');
        grouped.push_back(whole[i]);
    }
    return (value < 0 ? "-" : "") + grouped + fraction;
}

struct Purchase {
    bool ended = false;
    bool succeeded = false;
    Shop::IAPPurchase result;
};

}  // namespace

Product ZurShopProductService::MakeProduct(const std::string& productId, double localizedPrice,
                                           const std::string& isoCurrencyCode) {
    Product product;
    product.ProductId = productId;
    // Rounded: a price such as 19.99 is a hair below it in binary, and cut off it would be 1998.
    product.Amount = std::llround(localizedPrice * 100);
    product.Symbol = isoCurrencyCode;
    product.ShowAmount = isoCurrencyCode == "USD" ? "$ " + NumberFormat(localizedPrice)
                                                  : isoCurrencyCode + " " + NumberFormat(localizedPrice);
    return product;
}

engine::Routine ZurShopProductService::Get(Zur::ZurResultCallback<Product> cb,
                                           std::shared_ptr<Zur::IZurContext>, std::string productId) {
    std::optional<Shop::IAPProduct> found = Shop::IAPManager::Instance().GetIAPProduct(productId);
    if (!found) {
        if (cb) cb(std::make_exception_ptr(std::runtime_error(NotFoundMessage + productId)), Product{});
        co_return;
    }
    if (cb) cb(nullptr, MakeProduct(found->ProductId, found->LocalizedPrice, found->IsoCurrencyCode));
}

engine::Routine ZurShopPayService::Show(Zur::ZurResultCallback<PayResult>, std::shared_ptr<Zur::IZurContext>,
                                        std::string productId,
                                        ZurShopInterface::Gen::UpEventData upEventData) {
    Shop::IAPManager& manager = Shop::IAPManager::Instance();
    manager.IapMedia = upEventData.IapMedia;
    manager.UiSource = upEventData.IapSource;
    Shop::IAPReportHelper::LogIapShowFromShop(productId);
    co_return;
}

engine::Routine ZurShopPayService::Pay(Zur::ZurResultCallback<PayResult> cb,
                                       std::shared_ptr<Zur::IZurContext>, std::string productId,
                                       ZurShopInterface::Gen::UpEventData upEventData) {
    Shop::IAPManager& manager = Shop::IAPManager::Instance();
    manager.IapMedia = upEventData.IapMedia;
    manager.UiSource = upEventData.IapSource;
    auto purchase = std::make_shared<Purchase>();
    Shop::IAPHelper::BuyProduct(
        productId,
        [purchase](Shop::IAPPurchase result) {
            purchase->ended = purchase->succeeded = true;
            purchase->result = std::move(result);
        },
        [purchase] { purchase->ended = true; }, nullptr);
    while (!purchase->ended) co_yield engine::NextFrame;
    if (!cb) co_return;
    if (!purchase->succeeded) {
        cb(std::make_exception_ptr(std::runtime_error(FailMessage + productId)), PayResult{});
        co_return;
    }
    cb(nullptr, PayResult{productId, purchase->result.Receipt, purchase->result.TransactionId});
}

}  // namespace Corvane::AppBootstrap
