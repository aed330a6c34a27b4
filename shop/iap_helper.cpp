#include "shop/iap_helper.h"

#include <utility>

namespace Corvane::IAP {

namespace {

std::shared_ptr<IIAPHelper>& Slot() {
    static std::shared_ptr<IIAPHelper> helper = std::make_shared<IAPHelperStandIn>();
    return helper;
}

}  // namespace

IIAPHelper& IIAPHelper::Instance() {
    return *Slot();
}

void IIAPHelper::SetInstance(std::shared_ptr<IIAPHelper> helper) {
    Slot() = helper ? std::move(helper) : std::make_shared<IAPHelperStandIn>();
}

}  // namespace Corvane::IAP
