/*
 * Serves the modules' price, report and purchase requests from the game's in-app purchase code,
 * answering through callbacks that take an error first and the value second. A price request
 * converts the product the manager finds and finishes without waiting. A purchase turns the
 * two-callback purchase flow into a routine: the callbacks fill a shared record, which the routine
 * polls once a frame before it answers. Showing and paying both write their report context into
 * the one manager first, so the latest call's values stay there.
 */
#include "modules/strategy/zur_shop_services.h"

#include <cstdio>
#include <stdexcept>
#include <utility>

#include "engine/platform/store.h"
#include "shop/iap_manager.h"
#include "shop/purchase/store_iap_manager.h"

namespace Corvane::AppBootstrap {

namespace {

using ZurShopInterface::Gen::PayResult;
using ZurShopInterface::Gen::Product;

// The outcome of one purchase, owned jointly by the waiting routine and the purchase callbacks.
// result is filled only when succeeded is true.
struct Purchase {
    bool ended = false;
    bool succeeded = false;
    Shop::IAPPurchase result;
};

}  // namespace

Product ZurShopProductService::MakeProduct(const std::string& productId, double localizedPrice,
                                           const std::string& isoCurrencyCode) {
    // Read back through its four-decimal text: a price such as 19.99 is a hair below it in binary.
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", localizedPrice);
    // Text that Parse refuses becomes a price of zero instead of an error.
    const engine::Decimal price = engine::Decimal::Parse(text).value_or(engine::Decimal());
    Product product;
    product.ProductId = productId;
    // Hundredths, rounded half away from zero.
    const std::int64_t units = price.Units();
    // Integer division drops the remainder towards zero, so the half is added with the sign of the
    // price. With a scale of 10000, 19.99 is 199900 units, and (199900 + 50) / 100 gives 1999.
    product.Amount = (units >= 0 ? units + 50 : units - 50) / (engine::Decimal::kScale / 100);
    product.Symbol = isoCurrencyCode;
    product.ShowAmount = Shop::ToPriceStr(Shop::IAPProductPrice{price, 0, isoCurrencyCode},
                                          engine::Decimal::FromUnits(engine::Decimal::kScale));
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
            // Sets both flags, whereas the other callback sets ended alone; ended is what releases
            // the wait below.
            purchase->ended = purchase->succeeded = true;
            purchase->result = std::move(result);
        },
        [purchase] { purchase->ended = true; }, nullptr);
    while (!purchase->ended) co_yield engine::NextFrame;
    // Tested only after the wait, so a purchase without a callback still runs to its end.
    if (!cb) co_return;
    if (!purchase->succeeded) {
        cb(std::make_exception_ptr(std::runtime_error(FailMessage + productId)), PayResult{});
        co_return;
    }
    cb(nullptr, PayResult{productId, purchase->result.Receipt, purchase->result.TransactionId});
}

}  // namespace Corvane::AppBootstrap
