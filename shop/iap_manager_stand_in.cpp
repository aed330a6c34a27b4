// The purchase flow and reports of the stand-in shop (see iap_manager.h).
#include <map>
#include <utility>

#include "shop/iap_helper.h"
#include "shop/iap_manager.h"

namespace Corvane::Shop {

// One purchase flow: the static form goes through the installed helper.
void IAPHelper::BuyProduct(const std::string& productId, std::function<void(IAPPurchase)> successCallback,
                           std::function<void()> failCallback, std::function<void()> showFailPopup) {
    IIAPHelper::Instance().BuyProduct(
        productId,
        [successCallback = std::move(successCallback)](const IAPPurchase& bought) {
            if (successCallback) successCallback(bought);
        },
        std::move(failCallback), std::move(showFailPopup));
}

}  // namespace Corvane::Shop
