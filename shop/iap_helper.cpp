/*
 * Holds the installed purchase helper in one slot that is never empty, so Instance() can
 * dereference it unchecked.
 */
#include "shop/iap_helper.h"

#include <utility>

#include "shop/iap_manager.h"

namespace Corvane::Shop {

namespace {

// Never destroyed, like the manager it holds.
std::shared_ptr<IIAPHelper>& Slot() {
    static auto* helper = new std::shared_ptr<IIAPHelper>(std::make_shared<IAPHelperStandIn>());
    return *helper;
}

}  // namespace

IIAPHelper& IIAPHelper::Instance() {
    return *Slot();
}

void IAPHelperStandIn::SetPurchaseSource(const std::string& uiSource, const std::string& iapMedia) {
    IAPManager::Instance().UiSource = uiSource;
    IAPManager::Instance().IapMedia = iapMedia;
}

void IIAPHelper::SetInstance(std::shared_ptr<IIAPHelper> helper) {
    // Replacing the helper may destroy the old one, so don't keep a reference from Instance()
    // across this call.
    Slot() = helper ? std::move(helper) : std::make_shared<IAPHelperStandIn>();
}

}  // namespace Corvane::Shop
