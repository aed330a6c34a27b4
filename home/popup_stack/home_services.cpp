/*
 * Holds the shared home services object and a default implementation that opens no popups and
 * plays no animation, but calls the given callbacks at once so that waiting callers go on.
 */
#include "home/popup_stack/home_services.h"

#include <utility>

#include "home/popup_stack/popup/tips_manager.h"

namespace Corvane::Home {

namespace {

// Created on first use, so it does not depend on the order of static initialisation.
std::shared_ptr<IHomeServices>& Slot() {
    static std::shared_ptr<IHomeServices> services = std::make_shared<HomeServicesStandIn>();
    return services;
}

}  // namespace

IHomeServices& IHomeServices::Instance() {
    return *Slot();
}

// Null puts the default back, so Instance() always has an object. References taken earlier may
// dangle once the old object loses its last owner.
void IHomeServices::SetInstance(std::shared_ptr<IHomeServices> services) {
    Slot() = services ? std::move(services) : std::make_shared<HomeServicesStandIn>();
}

void HomeServicesStandIn::PlayHomeCoinAnim(std::int32_t, std::function<void()> finishCb) {
    if (finishCb) finishCb();
}

void HomeServicesStandIn::ShowTips(const std::string& text, float seconds) {
    if (auto* tips = Popup::TipsManager::Instance()) tips->ShowTips(text, seconds);
}

void HomeServicesStandIn::PushBuyPropPopup(std::int32_t, std::function<void(bool)> onClose) {
    if (onClose) onClose(false);
}

void HomeServicesStandIn::PushPurchaseSuccessPopup(const std::string&, std::function<void()> onClose) {
    if (onClose) onClose();
}

void HomeServicesStandIn::PushAssetsPopup(const AssetPopupData&, std::function<void()> finishCb,
                                          std::function<void()> loadFinished) {
    // Loading is reported before the finish, both within this call.
    if (loadFinished) loadFinished();
    if (finishCb) finishCb();
}

}  // namespace Corvane::Home
