#include "shop/iap_manager.h"

#include <utility>

namespace Corvane::Shop {

namespace {

std::shared_ptr<IAPManager>& Slot() {
    static std::shared_ptr<IAPManager> manager;
    return manager;
}

}  // namespace

IAPManager& IAPManager::Instance() {
    if (!Slot()) Slot() = std::make_shared<IAPManagerStandIn>();
    return *Slot();
}

void IAPManager::SetInstance(std::shared_ptr<IAPManager> manager) {
    Slot() = std::move(manager);
}

}  // namespace Corvane::Shop
