#pragma once
// The desktop's store: a local stand-in for the platform's in-app purchases. It sells the
// products of the server purchase table at their configured US-dollar prices, answers in later
// frames, asks the player on a confirmation sheet (Buy or Cancel) when one is installed, and
// keeps a ledger in the data folder ("sandbox_store/ledger.json": every charge, and whether the
// game acknowledged it), so a purchase the game never completed is delivered again at the next
// start. Receipts are signed with HMAC-SHA256 under a key made for this install
// ("sandbox_store/receipt.key", owner-only) and only this store's VerifyReceipt accepts them.
//
// Tests and scripted runs give outcomes in a script (one directive a line, "#" comments):
//   at the start   init ok | init fail R | init late N     (R: 0-2, N: frames)
//                  missing ID | unavailable ID | price ID CODE AMOUNT
//                  deliver ID (an unsolicited purchase after the start)
//                  redeliver (also deliver again every acknowledged purchase of the ledger)
//   per purchase   success | cancel | pending N | fail R (R: 0-7) | silent | throw | sync
// Purchases take the per-purchase outcomes in order; without one left, the sheet decides, and
// without a sheet the purchase succeeds. Main thread only.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/store.h"

namespace Corvane::Shop::Sandbox {

struct SandboxOutcome {
    enum class Kind { Success, Cancel, Pending, Fail, Silent, Throw, Sync };
    Kind kind = Kind::Success;
    std::int32_t value = 0;  // frames for Pending, the reason for Fail
};

struct SandboxScript {
    enum class Init { Ok, Fail, Late };
    Init init = Init::Ok;
    engine::StoreInitFailureReason initFailure = engine::StoreInitFailureReason::PurchasingUnavailable;
    std::int32_t lateFrames = 0;
    std::set<std::string> missing;
    std::set<std::string> unavailable;
    std::map<std::string, std::pair<std::string, engine::Decimal>> prices;
    std::vector<std::string> deliver;
    bool redeliverAll = false;
    std::deque<SandboxOutcome> purchases;

    // Throws std::invalid_argument naming the line for a directive it does not know.
    static SandboxScript Parse(std::string_view text);
};

struct SandboxCatalogueEntry {
    std::string productId;
    engine::Decimal priceUsd;
};

class SandboxStore final : public engine::IStore,
                           public engine::IStoreController,
                           public std::enable_shared_from_this<SandboxStore> {
public:
    // The sheet: shows the product and calls back true for Buy, false for Cancel.
    using Confirm = std::function<void(const engine::StoreProduct&, std::function<void(bool buy)>)>;

    using Catalogue = std::function<std::vector<SandboxCatalogueEntry>()>;
    // The catalogue is read when the game initialises the store, once its tables are loaded.
    SandboxStore(Catalogue catalogue, std::filesystem::path folder, SandboxScript script = {});
    SandboxStore(std::vector<SandboxCatalogueEntry> catalogue, std::filesystem::path folder,
                 SandboxScript script = {});

    void SetConfirm(Confirm confirm) { confirm_ = std::move(confirm); }

    // IStore
    void Initialize(const std::vector<std::string>& productIds,
                    std::weak_ptr<engine::IStoreListener> listener) override;
    bool VerifyReceipt(const engine::StorePurchase& purchase) const override;

    // IStoreController
    std::vector<engine::StoreProduct> Products() const override { return products_; }
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& transactionId) override;

    enum class LedgerState { Charged, Acknowledged };
    struct LedgerEntry {
        std::string transactionId;
        std::string productId;
        LedgerState state = LedgerState::Charged;
    };
    std::vector<LedgerEntry> Ledger() const { return ledger_; }
    // The receipt the store issues for that product and transaction.
    std::string ReceiptFor(const std::string& productId, const std::string& transactionId) const;

private:
    void LoadLedger();
    void SaveLedger() const;
    std::string Sign(std::string_view text) const;
    void AfterFrames(std::int32_t frames, std::function<void()> call);
    // Records a new charge and hands the purchase to the listener (now or in a later frame).
    void Charge(const engine::StoreProduct& product, bool now);
    void Deliver(const LedgerEntry& entry);
    void Fail(const engine::StoreProduct& product, engine::StorePurchaseFailureReason reason);
    void Answer(const engine::StoreProduct& product, SandboxOutcome outcome);
    std::optional<engine::StoreProduct> Find(const std::string& productId) const;

    Catalogue catalogue_;
    std::filesystem::path folder_;
    SandboxScript script_;
    Confirm confirm_;
    std::weak_ptr<engine::IStoreListener> listener_;
    std::vector<engine::StoreProduct> products_;
    bool initialised_ = false;
    bool started_ = false;
    bool busy_ = false;  // a purchase is between its start and its answer
    std::string key_;
    std::string installTag_;
    std::uint64_t nextSerial_ = 1;
    std::vector<LedgerEntry> ledger_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

// Every product of the server purchase table at its configured price.
std::vector<SandboxCatalogueEntry> CatalogueFromServerTable();

// The price text of the store's product collection: "$ 4.99", "EUR 1,234.50".
std::string SandboxPriceText(const std::string& currencyCode, engine::Decimal price);

}  // namespace Corvane::Shop::Sandbox
