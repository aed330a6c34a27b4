#pragma once
// The purchase manager, its purchase flow and its purchase reports, as other subsystems ask for
// them. Until the common managers install the store's manager, IAPManagerStandIn answers as a shop
// whose store knows no product, so every purchase fails, and the report context is kept but nothing is sent.
//
//   if (auto product = Corvane::Shop::IAPManager::Instance().GetPurchaseProductFromGroupId("piggy_bank")) ...
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/delegate.h"
#include "core/platform/date_time_utils.h"
#include "shop/iap_helper.h"
#include "shop/purchase/iap_report_helper.h"
#include "state/rules/reward2.h"
#include "state/rules/time_switch.h"

namespace Corvane::Shop {

// A product the store knows: its definition's id, the store's localized price and its ISO
// currency code.
struct IAPProduct {
    std::string ProductId;
    double LocalizedPrice = 0;
    std::string IsoCurrencyCode;
};

// The product offered for a product group.
class PurchaseProduct {
public:
    virtual ~PurchaseProduct() = default;
    virtual std::string ProductId() const = 0;
    virtual std::int32_t TagId() const = 0;
    // The store's localised price text.
    virtual std::string GetLocalizedPrice() const = 0;
    virtual std::string GroupId() const { return {}; }
    // The group's limits and activity rules allow buying it now.
    virtual bool CanBuy() const { return true; }
    // The configured buy price.
    virtual float GetPrice() const { return 0.0f; }
    virtual const std::optional<ServerData::Model::Reward2>& GetReward() const;
    virtual ServerData::Requests::ProductRelated::TimeSwitch::TimerStateEnum GetTimerState() const {
        return ServerData::Requests::ProductRelated::TimeSwitch::TimerStateEnum::None;
    }
    // Seconds left in the group's purchase window.
    virtual double GetTimerRemainTime(const QxFramework::DateTime&) const { return 0; }
};

class IAPManager {
public:
    virtual ~IAPManager() = default;

    // The purchase-report context of the next purchase reports.
    std::string IapMedia;
    std::string UiSource;

    // The store's product of that id; none while there is no store.
    virtual std::optional<IAPProduct> GetIAPProduct(const std::string& productId) const = 0;
    // The product currently offered for a product group, or null when the group has none.
    virtual std::shared_ptr<const PurchaseProduct> GetPurchaseProductFromGroupId(
        const std::string& groupId) = 0;

    // The player's first purchase: whether one was recorded, and the level, login day and price
    // it was made at (0 when none was).
    virtual bool IsSavedFirstBuyProduct() const { return false; }
    virtual std::int32_t GetLevelWhenFirstBuyProduct() const { return 0; }
    virtual std::int32_t GetLoginDaysWhenFirstBuyProduct() const { return 0; }
    virtual float GetPriceWhenFirstBuyProduct() const { return 0.0f; }
    // "system_auto" or "user_click", for the purchase reports.
    virtual std::string GetIapShowType() const { return "user_click"; }

    // The highest buy price among the player's purchase records; 0 when they never bought.
    virtual float MostExpensivePriceInPurchasedProduct() const { return 0.0f; }
    // Refreshes the time switches of the product limits and tells the shop-products callbacks.
    virtual void RefreshShopProducts() {}
    virtual void AddShopProductsUpdateCallback(const core::Delegate<void()>&) {}
    virtual void RemoveShopProductsUpdateCallback(const core::Delegate<void()>&) {}

    // Starts the manager at launch (the common managers' "InitIAP"); the stand-in has no store to
    // start.
    virtual void Init() {}

    // The purchase manager; an IAPManagerStandIn until one is set.
    static IAPManager& Instance();
    // Null puts a fresh stand-in back.
    static void SetInstance(std::shared_ptr<IAPManager> manager);
};

class IAPManagerStandIn final : public IAPManager {
public:
    std::optional<IAPProduct> GetIAPProduct(const std::string&) const override { return std::nullopt; }
    std::shared_ptr<const PurchaseProduct> GetPurchaseProductFromGroupId(const std::string&) override {
        return nullptr;
    }
};

class IAPHelper {
public:
    IAPHelper() = delete;
    // Buys the product; exactly one of the callbacks is called, possibly before this returns.
    static void BuyProduct(const std::string& productId, std::function<void(IAPPurchase)> successCallback,
                           std::function<void()> failCallback, std::function<void()> showFailPopup = nullptr);
};

}  // namespace Corvane::Shop
