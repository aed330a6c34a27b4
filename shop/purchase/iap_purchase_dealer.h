#pragma once
// Turns a paid purchase into game state: the purchase action (record with its transaction,
// lifetime value, activity updates, the product's reward), the user group derived again, the
// success reports, the latest purchase's time and level, and the event "IapBuySuccess".
//
//   if (IAPPurchaseDealer::SuccessWithReceipt(productId, receipt, transactionId)) ...
//
// Main thread only.
#include <cstdint>
#include <string>

#include "core/platform/date_time_utils.h"

namespace Corvane::Shop {

class IAPPurchaseDealer {
public:
    IAPPurchaseDealer() = delete;

    static constexpr const char* LatestIapPurchaseTimeKey = "IAPPurchaseDealerLatestIapPurchaseTime";
    static constexpr const char* LatestIapPurchaseLevelKey = "IAPPurchaseDealerLatestIapPurchaseLevel";
    static constexpr std::int32_t NoPurchaseLevel = 1000000;

    // Reports the store's success and grants. False when the purchase was not recorded (the
    // purchase action failed and was set back, or threw): the purchase must then be kept and
    // delivered again, never announced as a success.
    static bool SuccessWithReceipt(const std::string& productId, const std::string& receipt,
                                   const std::string& transactionId);
    // The grant itself; the receipt was checked before and is not read here.
    static bool DoSuccessWithReceipt(const std::string& productId, const std::string& receipt,
                                     const std::string& transactionId);
    // Whether a purchase record carries this transaction (empty: never).
    static bool WasGranted(const std::string& transactionId);

    // The stored time, or the minimum date-time before any purchase.
    static QxFramework::DateTime GetLatestIapPurchaseTime();
    // The stored level, or NoPurchaseLevel before any purchase.
    static std::int32_t GetLatestIapPurchaseLevel();
    static void SaveLatestIapPurchaseTime();
    static void SaveLatestIapPurchaseLevel();
};

}  // namespace Corvane::Shop
