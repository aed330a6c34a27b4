// The purchase flow and reports of the stand-in shop (see iap_manager.h).
#include <map>
#include <utility>

#include "shop/iap_helper.h"
#include "shop/iap_manager.h"

namespace Corvane::Shop {

namespace {

std::map<std::string, std::string>& StartedReasons() {
    static std::map<std::string, std::string> reasons;
    return reasons;
}

}  // namespace

// One purchase flow: the static form goes through the installed helper.
void IAPHelper::BuyProduct(const std::string& productId, std::function<void(IAPPurchase)> successCallback,
                           std::function<void()> failCallback, bool showFailPopup) {
    IIAPHelper::Instance().BuyProduct(
        productId,
        [successCallback = std::move(successCallback)](const std::string& bought) {
            if (successCallback) successCallback(IAPPurchase{bought, {}, {}});
        },
        std::move(failCallback), showFailPopup);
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
