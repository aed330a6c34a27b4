#include "shop/iap_manager.h"

#include <utility>

namespace Corvane::Shop {

namespace {

// Never destroyed: the manager holds listeners of process-wide tables that may go first at exit.
std::shared_ptr<IAPManager>& Slot() {
    static auto* manager = new std::shared_ptr<IAPManager>();
    return *manager;
}

}  // namespace

const std::optional<ServerData::Model::Reward2>& PurchaseProduct::GetReward() const {
    static const std::optional<ServerData::Model::Reward2> none;
    return none;
}

IAPManager& IAPManager::Instance() {
    if (!Slot()) Slot() = std::make_shared<IAPManagerStandIn>();
    return *Slot();
}

void IAPManager::SetInstance(std::shared_ptr<IAPManager> manager) {
    Slot() = std::move(manager);
}

}  // namespace Corvane::Shop
