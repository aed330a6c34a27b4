#pragma once
// The game's gateway to paid products: the catalogue from the product definitions, the store
// started with every product, the per-group purchase-window timers, purchases through the store
// (or a publisher pay service when the server asks for one and it exists), every completed
// purchase checked and granted, and the outcome handed to the request that waits for it.
//
// Each purchase is a request with its own callbacks; a second one while one waits is refused
// (ExistingPurchasePending). A purchase that no request waits for (delivered again at a start,
// unsolicited, after its request timed out, or while the publisher pay service had the
// purchase) is granted and announced but calls nobody. Before the store hears "complete" the
// receipt is verified, the transaction checked against the ones granted, the grant made, the
// waiting caller told and the player state saved; a grant that fails answers "pending", so the
// store delivers the purchase again. No answer within "iap_timeout_value" seconds (server value,
// default 10) fails the request; a later success is still granted. Receipts are never logged,
// transaction ids only in debug builds.
//
//   auto manager = std::make_shared<StoreIAPManager>();
//   IAPManager::SetInstance(manager);
//   manager->Init();                 // the common managers' launch step
//   manager->PurchaseProduct("coin_pack_1", onFailure, onSuccess);
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/delegate.h"
#include "core/event_bus/event_trigger.h"
#include "core/timer/local_date_time.h"
#include "engine/platform/store.h"
#include "engine/routine.h"
#include "shop/iap_manager.h"
#include "state/rules/durnel_product.h"

namespace ZurSdkZeltInterface::Gen {
class IPayService;
}

namespace Corvane::Shop {

// The store's purchase-failure reasons number for number, and Other for the rest.
enum class IAPFailureType : std::int32_t {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
    Other = 99,
};
const char* ToString(IAPFailureType type);

using ProductDefinition = ServerData::Requests::ProductRelated::DurnelProduct;
using DurnelProductLimitConfig = ServerData::Requests::ProductRelated::DurnelProductLimitConfig;
using TimerState = ServerData::Requests::ProductRelated::TimeSwitch::TimerStateEnum;

// One catalogue entry: the definition and, once the store answered, its store product.
class StoreIAPProduct {
public:
    explicit StoreIAPProduct(std::shared_ptr<const ProductDefinition> product)
        : DurnelProduct(std::move(product)) {}

    std::shared_ptr<const ProductDefinition> DurnelProduct;
    std::optional<engine::StoreProduct> Product;

    // The store's price, else the configured one.
    engine::Decimal LocalizedPrice() const;
    std::string IsoCurrencyCode() const;
};

// The price of a product when it was offered.
struct IAPProductPrice {
    engine::Decimal LocalPrice;
    float BuyPrice = 0;
    std::string IsoCurrencyCode;
    std::string ToString() const;
};

class StorePurchaseProduct final : public Shop::PurchaseProduct {
public:
    StorePurchaseProduct(std::string productId, std::string groupId, std::int32_t tagId,
                         IAPProductPrice price, std::optional<ServerData::Model::Reward2> reward);

    std::string ProductId() const override { return productId_; }
    std::string GroupId() const override { return groupId_; }
    std::int32_t TagId() const override { return tagId_; }
    const std::optional<ServerData::Model::Reward2>& GetReward() const override { return reward_; }
    const IAPProductPrice& Price() const { return price_; }

    bool CanBuy() const override;
    float GetPrice() const override { return price_.BuyPrice; }
    std::string GetLocalizedPrice() const override;
    std::string GetLocalizedMultiplePrice(engine::Decimal multi) const;
    TimerState GetTimerState() const override;
    double GetTimerRemainTime(const QxFramework::DateTime& now) const override;

private:
    std::string productId_, groupId_;
    std::int32_t tagId_;
    IAPProductPrice price_;
    std::optional<ServerData::Model::Reward2> reward_;
};

// "$ 4.99", "EUR 1,234.50": the snapshot's price times `multi`, two decimals, invariant.
std::string ToPriceStr(const IAPProductPrice& price, engine::Decimal multi);

// One purchase window of a product group, ticking while it counts towards a start or an end.
class IAPShopProductTimer {
public:
    IAPShopProductTimer(std::shared_ptr<DurnelProductLimitConfig> config, std::function<void()> updateAction);
    ~IAPShopProductTimer();
    IAPShopProductTimer(const IAPShopProductTimer&) = delete;
    IAPShopProductTimer& operator=(const IAPShopProductTimer&) = delete;

    const std::string GroupId;
    TimerState GetGroupTimeSwitchState() const;
    double GetTimerRemainTime(const QxFramework::DateTime& now) const;
    bool Ticking() const { return ticking_ != Tick::None; }

private:
    enum class Tick { None, ToStart, ToEnd };
    void InitTimerIfNeeded();
    void StopTimer();
    void TickCountDownToStart(core::LocalDateTime now);
    void TickCountDownToEnd(core::LocalDateTime now);
    void InvokeRefreshCallback();

    std::shared_ptr<DurnelProductLimitConfig> config_;
    std::function<void()> updateAction_;
    Tick ticking_ = Tick::None;
};

// "system_auto" for a purchase from an offer banner or during the home screen's popup flow.
class IAPShowType {
public:
    IAPShowType();
    ~IAPShowType();
    IAPShowType(const IAPShowType&) = delete;
    IAPShowType& operator=(const IAPShowType&) = delete;
    std::string GetIapShowType(const std::string& iapMedia) const;

private:
    void OnFlowStart(Basic::EventBus::EventParam*) { inFlow_ = true; }
    void OnFlowFinish(Basic::EventBus::EventParam*) { inFlow_ = false; }
    bool inFlow_ = false;
};

class StoreIAPManager final : public IAPManager,
                              public engine::IStoreListener,
                              public std::enable_shared_from_this<StoreIAPManager> {
public:
    static constexpr const char* LevelWhenFirstBuyProduct = "keyLevelWhenFirstBuyProduct";
    static constexpr const char* LoginDaysWhenFirstBuyProduct = "keyLoginDaysWhenFirstBuyProduct";
    static constexpr const char* PriceWhenFirstBuyProduct = "keyPriceWhenFirstBuyProduct";

    using OnFailure = std::function<void(IAPFailureType)>;
    // The purchased store product with its receipt and transaction (empty for the publisher path).
    using OnSuccess = std::function<void(const engine::StorePurchase&)>;

    StoreIAPManager();
    ~StoreIAPManager() override;

    // Catalogue, group timers, then the store (engine::Store::Service()) with every product.
    void Init() override;
    bool IAPReady() const { return ready_; }
    static bool IAPSwitchState();

    std::optional<IAPProduct> GetIAPProduct(const std::string& productId) const override;
    const StoreIAPProduct* GetCatalogueEntry(const std::string& productId) const;
    std::shared_ptr<const StorePurchaseProduct> GetPurchaseProduct(const std::string& groupId,
                                                                   const std::string& productId) const;
    std::shared_ptr<const Shop::PurchaseProduct> GetPurchaseProductFromGroupId(
        const std::string& groupId) override;
    float MostExpensivePriceInPurchasedProduct() const override;
    void LogPurchasedProducts() const;
    float IAPLtvFloatValue() const;
    std::int32_t IAPLtvIntValue() const;

    const IAPShopProductTimer* GetIAPShopProductTimer(const std::string& groupId) const;
    TimerState GetGroupTimeSwitchState(const std::string& groupId) const;
    double GetTimerRemainTime(const std::string& groupId, const QxFramework::DateTime& now) const;
    void RefreshShopProducts() override;
    void AddShopProductsUpdateCallback(const core::Delegate<void()>& callback) override;
    void RemoveShopProductsUpdateCallback(const core::Delegate<void()>& callback) override;

    // One of the callbacks runs later (never inside this call).
    void PurchaseProduct(const std::string& productId, OnFailure onFailure, OnSuccess onSuccess);
    bool PurchaseWaiting() const { return waiting_.has_value(); }

    void RecordFirstBuyProduct(const std::string& productId);
    bool IsSavedFirstBuyProduct() const override;
    std::int32_t GetLevelWhenFirstBuyProduct() const override;
    std::int32_t GetLoginDaysWhenFirstBuyProduct() const override;
    float GetPriceWhenFirstBuyProduct() const override;
    std::string GetIapShowType() const override;

    // engine::IStoreListener
    void OnInitialized(std::shared_ptr<engine::IStoreController> controller) override;
    void OnInitializeFailed(engine::StoreInitFailureReason reason, const std::string& message) override;
    engine::StoreProcessingResult ProcessPurchase(const engine::StorePurchase& purchase) override;
    void OnPurchaseFailed(const engine::StoreProduct& product,
                          engine::StorePurchaseFailureReason reason) override;
    void OnPurchaseDeferred(const engine::StoreProduct& product) override;

private:
    struct Waiting {
        std::uint64_t serial = 0;
        std::string productId;
        OnFailure onFailure;
        OnSuccess onSuccess;
    };
    // The waiting request for this product, taken out; none when no request waits for it.
    std::optional<Waiting> Take(const std::string& productId);
    void Fail(Waiting request, IAPFailureType type);
    void Succeed(Waiting request, const engine::StorePurchase& purchase);
    void ProductsUpdated();
    engine::Routine TimeOut(std::uint64_t serial);
    engine::Routine SdkZeltPay(ZurSdkZeltInterface::Gen::IPayService* service, std::uint64_t serial,
                               std::string productId, engine::StoreProduct product, std::int32_t payType);
    // Grants a verified purchase once (a transaction granted before is refused as a duplicate)
    // and, when `answersRequest`, tells the request waiting for it; false when the grant failed
    // and the purchase must come again.
    bool GrantOnce(const std::string& productId, const engine::StorePurchase& purchase, bool answersRequest);

    bool ready_ = false;
    bool isSdkZeltPay_ = false;
    std::shared_ptr<engine::IStore> store_;
    std::shared_ptr<engine::IStoreController> controller_;
    std::unique_ptr<IAPShowType> showType_;
    std::vector<StoreIAPProduct> allIAPProducts_;
    std::map<std::string, std::size_t> allIAPProductSet_;
    std::vector<std::unique_ptr<IAPShopProductTimer>> allIAPShopProductTimers_;
    std::vector<core::Delegate<void()>> onProductsUpdate_;
    std::optional<Waiting> waiting_;
    std::uint64_t nextSerial_ = 1;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace Corvane::Shop
