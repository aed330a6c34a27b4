#pragma once
// The purchase manager, its purchase flow and its purchase reports. This is the stand-in until the
// shop is built: the store knows no product, so every purchase fails, and the report context is
// kept but nothing is sent. Main thread only.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/pattern/singleton.h"

namespace Corvane::Shop {

// A product the store knows: its definition's id, the store's localized price and its ISO
// currency code.
struct IAPProduct {
    std::string ProductId;
    double LocalizedPrice = 0;
    std::string IsoCurrencyCode;
};

class IAPManager : public QxLib::Basic::Pattern::Singleton<IAPManager> {
public:
    IAPManager() = default;

    // The purchase-report context of the next purchase reports.
    std::string IapMedia;
    std::string UiSource;

    // The store's product of that id; none while there is no store.
    std::optional<IAPProduct> GetIAPProduct(const std::string& productId) const;
};

// The result of a purchase the store completed.
struct IAPPurchase {
    std::string ProductId;
    std::string Receipt;
    std::string TransactionId;
};

class IAPHelper {
public:
    IAPHelper() = delete;
    // Buys the product; exactly one of the callbacks is called, possibly before this returns.
    static void BuyProduct(const std::string& productId, std::function<void(IAPPurchase)> successCallback,
                           std::function<void()> failCallback, bool showFailPopup);
};

class IAPReportHelper {
public:
    IAPReportHelper() = delete;
    // Reports an offer shown from the shop.
    static void LogIapShowFromShop(const std::string& productId);
    // A purchase-report context value by key ("iap_popup_scene", "iap_popup_scene_rule", ...).
    static void SetIAPStartedReason(const std::string& key, const std::string& value);
    static std::string GetIAPStartedReason(const std::string& key);
};

}  // namespace Corvane::Shop
