// The stand-in purchase flow and reports (see iap_manager.h).
#include <map>

#include "shop/iap_manager.h"

namespace Corvane::Shop {

namespace {

std::map<std::string, std::string>& StartedReasons() {
    static std::map<std::string, std::string> reasons;
    return reasons;
}

}  // namespace

void IAPHelper::BuyProduct(const std::string&, std::function<void(IAPPurchase)>,
                           std::function<void()> failCallback, bool) {
    // No store in this build: the purchase fails at once, as a store without the product does.
    if (failCallback) failCallback();
}

void IAPReportHelper::LogIapShowFromShop(const std::string&) {}

void IAPReportHelper::SetIAPStartedReason(const std::string& key, const std::string& value) {
    StartedReasons()[key] = value;
}

std::string IAPReportHelper::GetIAPStartedReason(const std::string& key) {
    auto found = StartedReasons().find(key);
    return found == StartedReasons().end() ? std::string() : found->second;
}

}  // namespace Corvane::Shop
