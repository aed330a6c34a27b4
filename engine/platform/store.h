#pragma once
// The platform's in-app purchase service: initialised once with the game's product ids, it
// answers with its product collection (store prices, currency, availability), starts purchases
// by id and delivers every outcome to its listener on the main thread in a later frame. A
// purchase the listener answers Pending stays unacknowledged and comes again at the next start
// until ConfirmPendingPurchase; one answered Complete is acknowledged at once.
//
//   engine::Store::Service()->Initialize({"coin_pack_1", "no_ads"}, listener);
//   // listener->OnInitialized(controller) ... controller->InitiatePurchase("coin_pack_1");
//
// The desktop has no platform store: the game installs its sandbox store (or none, whose
// initialisation fails with PurchasingUnavailable). Main thread only.
#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// An exact decimal amount of money, in units of 1/10000: prices are never binary fractions.
class Decimal {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Decimal() = default;
    static constexpr Decimal FromUnits(std::int64_t units) {
        Decimal d;
        d.units_ = units;
        return d;
    }
    // "4.99", "-0.5", "1234" (at most four decimals, no exponent); none for anything else.
    static std::optional<Decimal> Parse(std::string_view text);
    // The shortest decimal text that reads back as `value`, to four decimals (a configured 4.99f
    // is 4.99, not 4.98999977).
    static Decimal FromFloat(float value);

    constexpr std::int64_t Units() const { return units_; }
    // Rounded half away from zero to four decimals.
    Decimal operator*(Decimal other) const;
    Decimal operator+(Decimal other) const { return FromUnits(units_ + other.units_); }
    double ToDouble() const { return static_cast<double>(units_) / kScale; }
    // Invariant form without trailing zeros: "4.99", "1234.5", "0".
    std::string ToString() const;
    // Grouped thousands and exactly two decimals, invariant: "1,234.50".
    std::string ToGroupedString() const;

    auto operator<=>(const Decimal&) const = default;

private:
    std::int64_t units_ = 0;
};

struct StoreProduct {
    std::string id;
    std::string storeSpecificId;
    Decimal localizedPrice;
    std::string isoCurrencyCode;
    std::string localizedPriceString;
    bool availableToPurchase = false;
};

struct StorePurchase {
    StoreProduct product;
    std::string transactionId;
    std::string receipt;
};

// Numbered as the game's failure kinds take them over.
enum class StorePurchaseFailureReason : std::int32_t {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};
const char* ToString(StorePurchaseFailureReason reason);
std::optional<StorePurchaseFailureReason> StorePurchaseFailureReasonFromInt(std::int64_t value);

enum class StoreInitFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
const char* ToString(StoreInitFailureReason reason);

enum class StoreProcessingResult { Complete, Pending };

class IStoreController {
public:
    virtual ~IStoreController() = default;
    virtual std::vector<StoreProduct> Products() const = 0;
    // The product of that id, none when the store does not know it.
    std::optional<StoreProduct> Product(const std::string& id) const;
    // Throws when the purchase cannot even be started.
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Acknowledges a purchase the listener answered Pending.
    virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;
};

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(std::shared_ptr<IStoreController> controller) = 0;
    virtual void OnInitializeFailed(StoreInitFailureReason reason, const std::string& message) = 0;
    virtual StoreProcessingResult ProcessPurchase(const StorePurchase& purchase) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, StorePurchaseFailureReason reason) = 0;
    // Awaiting approval outside the game; it comes later as an ordinary purchase.
    virtual void OnPurchaseDeferred(const StoreProduct& product) = 0;
};

class IStore {
public:
    virtual ~IStore() = default;
    // Once; the listener is held weakly and told in a later frame.
    virtual void Initialize(const std::vector<std::string>& productIds,
                            std::weak_ptr<IStoreListener> listener) = 0;
    // Whether the receipt is one this store issued for that product and transaction.
    virtual bool VerifyReceipt(const StorePurchase& purchase) const = 0;
};

// A store that has no purchases: initialisation fails with PurchasingUnavailable.
class NoStore final : public IStore {
public:
    void Initialize(const std::vector<std::string>& productIds,
                    std::weak_ptr<IStoreListener> listener) override;
    bool VerifyReceipt(const StorePurchase&) const override { return false; }
};

class Store {
public:
    // A NoStore until SetService; null brings it back.
    static std::shared_ptr<IStore> Service();
    static void SetService(std::shared_ptr<IStore> store);
};

}  // namespace engine
