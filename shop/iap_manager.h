#pragma once
// The shop's purchase products as other subsystems ask for them. The shop is not built yet:
// until it is, IAPManagerStandIn answers as a shop without store products.
//
//   if (auto product = Corvane::IAP::IAPManager::Instance().GetPurchaseProductFromGroupId("piggy_bank")) ...
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>

namespace Corvane::IAP {

class PurchaseProduct {
public:
    virtual ~PurchaseProduct() = default;
    virtual std::string ProductId() const = 0;
    virtual std::int32_t TagId() const = 0;
    // The store's localised price text.
    virtual std::string GetLocalizedPrice() const = 0;
};

class IAPManager {
public:
    virtual ~IAPManager() = default;

    // The product currently offered for a product group, or null when the group has none.
    virtual std::shared_ptr<const PurchaseProduct> GetPurchaseProductFromGroupId(
        const std::string& groupId) = 0;

    // The shop; an IAPManagerStandIn until one is set.
    static IAPManager& Instance();
    // Null puts the stand-in back.
    static void SetInstance(std::shared_ptr<IAPManager> manager);
};

class IAPManagerStandIn final : public IAPManager {
public:
    std::shared_ptr<const PurchaseProduct> GetPurchaseProductFromGroupId(const std::string&) override {
        return nullptr;
    }
};

}  // namespace Corvane::IAP
