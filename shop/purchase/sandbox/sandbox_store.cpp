/*
 * Plays a platform store on the local disk, so that purchases, failures and redeliveries can be
 * tried without real payment. Initialize loads the ledger, builds the product list and reports to
 * the listener; InitiatePurchase then picks an outcome from the script, the confirmation callback
 * or plain success, and Answer carries it out. A charge is written to the ledger first, delivered
 * with a signed receipt, and marked acknowledged once the game completes or confirms it. Charges
 * left unacknowledged are delivered again at the next start. Most callbacks are posted to the main
 * thread, guarded by a weak token in case the store is gone by then.
 */
#include "shop/purchase/sandbox/sandbox_store.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <sys/stat.h>

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "core/json/json_read.h"
#include "engine/atomic_file.h"
#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/read_file.h"
#include "state/rules/durnel_product.h"

namespace Corvane::Shop::Sandbox {

namespace {

namespace fs = std::filesystem;
using engine::StorePurchaseFailureReason;
using Json = nlohmann::json;

// Two digits for each byte, high half first: 0xAF gives 10 and 15, so "af".
std::string Hex(const unsigned char* bytes, std::size_t size) {
    static const char* digits = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

// The text is twice as long as the byte count: 32 bytes make 64 characters. Throws rather than go
// on with bytes that are not random.
std::string RandomHex(std::size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    if (RAND_bytes(raw.data(), static_cast<int>(raw.size())) != 1)
        throw std::runtime_error("sandbox store: no random bytes");
    return Hex(raw.data(), raw.size());
}

std::optional<std::int64_t> Int(std::string_view text) {
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number, so "12x" and an empty text give no value, as does one that
    // overflows.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

constexpr const char* kLedgerFile = "ledger.json";
constexpr const char* kKeyFile = "receipt.key";

}  // namespace

std::string SandboxPriceText(const std::string& currencyCode, engine::Decimal price) {
    return (currencyCode == "USD" ? std::string("$") : currencyCode) + " " + price.ToGroupedString();
}

// Reads one directive per line and throws on the first bad one, naming its line. Settings such as
// init and price can be repeated and the last one wins, while purchase outcomes and deliveries are
// appended and keep their order.
SandboxScript SandboxScript::Parse(std::string_view text) {
    SandboxScript script;
    std::size_t lineNumber = 0;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the text as written.
        ++lineNumber;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const auto w = Words(line);
        if (w.empty()) continue;
        auto bad = [&](const std::string& why) {
            throw std::invalid_argument("store script line " + std::to_string(lineNumber) + ": " + why +
                                        " (\"" + line + "\")");
        };
        // Requires the number to be the last word, at index i. For "init fail 1" that is index 2,
        // so the line must have exactly 3 words. The bounds also make the narrowing to 32 bits
        // lossless. Since bad throws, the word is not read when it is absent.
        auto number = [&](std::size_t i, std::int64_t low, std::int64_t high) {
            if (w.size() != i + 1) bad("expects one number");
            auto value = Int(w[i]);
            if (!value || *value < low || *value > high)
                bad("expects a number from " + std::to_string(low) + " to " + std::to_string(high));
            return static_cast<std::int32_t>(*value);
        };
        // The count includes the directive itself, which is why the message names one less:
        // "price" passes 4 and asks for 3 arguments.
        auto one = [&](std::size_t count) {
            if (w.size() != count) bad("expects " + std::to_string(count - 1) + " argument(s)");
        };
        const std::string& verb = w[0];
        if (verb == "init") {
            if (w.size() < 2) bad("init needs ok, fail or late");
            if (w[1] == "ok") {
                one(2);
                script.init = Init::Ok;
            } else if (w[1] == "fail") {
                script.init = Init::Fail;
                script.initFailure = static_cast<engine::StoreInitFailureReason>(number(2, 0, 2));
            } else if (w[1] == "late") {
                script.init = Init::Late;
                script.lateFrames = number(2, 1, 100000);
            } else {
                bad("init needs ok, fail or late");
            }
        } else if (verb == "missing") {
            one(2);
            script.missing.insert(w[1]);
        } else if (verb == "unavailable") {
            one(2);
            script.unavailable.insert(w[1]);
        } else if (verb == "price") {
            one(4);
            auto amount = engine::Decimal::Parse(w[3]);
            // Zero is accepted; only an unreadable or negative amount is refused.
            if (!amount || amount->Units() < 0) bad("the amount is not a price");
            if (w[2].size() != 3) bad("the currency is not a three-letter code");
            script.prices[w[1]] = {w[2], *amount};
        } else if (verb == "deliver") {
            one(2);
            script.deliver.push_back(w[1]);
        } else if (verb == "redeliver") {
            one(1);
            script.redeliverAll = true;
        } else if (verb == "success" || verb == "cancel" || verb == "silent" || verb == "throw" ||
                   verb == "sync") {
            one(1);
            using K = SandboxOutcome::Kind;
            const K kind = verb == "success"  ? K::Success
                           : verb == "cancel" ? K::Cancel
                           : verb == "silent" ? K::Silent
                           : verb == "throw"  ? K::Throw
                                              : K::Sync;
            // The outcome's value has no use for these kinds. It holds the delay for "pending" and
            // the failure reason for "fail".
            script.purchases.push_back({kind, 0});
        } else if (verb == "pending") {
            script.purchases.push_back({SandboxOutcome::Kind::Pending, number(1, 1, 100000)});
        } else if (verb == "fail") {
            script.purchases.push_back({SandboxOutcome::Kind::Fail, number(1, 0, 7)});
        } else {
            bad("unknown directive");
        }
    }
    return script;
}

SandboxStore::SandboxStore(Catalogue catalogue, fs::path folder, SandboxScript script)
    : catalogue_(std::move(catalogue)), folder_(std::move(folder)), script_(std::move(script)) {}

// Wraps a fixed list in a function, so both constructors leave the store asking for its catalogue
// in the same way, at Initialize.
SandboxStore::SandboxStore(std::vector<SandboxCatalogueEntry> catalogue, fs::path folder,
                           SandboxScript script)
    : SandboxStore([catalogue = std::move(catalogue)] { return catalogue; }, std::move(folder),
                   std::move(script)) {}

std::vector<SandboxCatalogueEntry> CatalogueFromServerTable() {
    std::vector<SandboxCatalogueEntry> entries;
    for (const auto& product :
         ServerData::Requests::ProductRelated::DurnelProductController::GetAllDurnelProducts())
        if (product) entries.push_back({product->ProductId, engine::Decimal::FromFloat(product->BuyPrice)});
    return entries;
}

// Runs the call in the last of a chain of posted tasks, one for each count: 3 posts a task that
// posts a task that posts the call. A count of 1 or less still posts once, so the call never runs
// inside the caller.
void SandboxStore::AfterFrames(std::int32_t frames, std::function<void()> call) {
    std::weak_ptr<char> alive = alive_;
    if (frames <= 1) {
        engine::MainThread::Post([alive, call = std::move(call)] {
            if (!alive.expired()) call();
        });
        return;
    }
    engine::MainThread::Post([this, alive, frames, call = std::move(call)]() mutable {
        // The token is tested before this is touched, because the store may have been destroyed
        // while the task waited.
        if (!alive.expired()) AfterFrames(frames - 1, std::move(call));
    });
}

// Fills the signing key, the install tag, the next serial and the past charges from the folder. It
// must run before a receipt is signed or a charge is made, and Initialize calls it once.
void SandboxStore::LoadLedger() {
    std::error_code error;
    fs::create_directories(folder_, error);
    ::chmod(folder_.c_str(), 0700);
    const fs::path keyPath = folder_ / kKeyFile;
    {
        std::ifstream in(keyPath, std::ios::binary);
        std::getline(in, key_);
    }
    // A missing or cut key file gives a text of another length, and a new key is then made and
    // written. Receipts signed with the former key no longer verify after that.
    if (key_.size() != 64) {
        key_ = RandomHex(32);
        engine::WriteFileAtomically(keyPath, key_);
        ::chmod(keyPath.c_str(), 0600);
    }
    const fs::path ledgerPath = folder_ / kLedgerFile;
    if (!fs::exists(ledgerPath, error)) {
        // The tag is only in memory at this point; it reaches the disk with the first SaveLedger.
        installTag_ = RandomHex(4);
        return;
    }
    const std::string text = engine::ReadWholeFile(ledgerPath).value_or(std::string());
    std::string why;
    const Json ledger = core::TryReadJson(text, &why);
    try {
        if (ledger.is_discarded() || !ledger.is_object())
            throw std::runtime_error(why.empty() ? "not an object" : why);
        installTag_ = ledger.at("install").get<std::string>();
        nextSerial_ = ledger.at("next").get<std::uint64_t>();
        for (const auto& row : ledger.at("purchases")) {
            ledger_.push_back(
                {row.at("transactionId").get<std::string>(), row.at("productId").get<std::string>(),
                 row.at("state").get<std::string>() == "acknowledged" ? LedgerState::Acknowledged
                                                                      : LedgerState::Charged});
        }
    } catch (const std::exception& e) {
        // A damaged ledger is kept for a look and a new one starts: charges in it are lost to
        // the sandbox only, never to the game's own records.
        const fs::path aside = folder_ / "ledger.json.bad";
        fs::rename(ledgerPath, aside, error);
        engine::Debug::LogError("sandbox store: the ledger cannot be read (" + std::string(e.what()) +
                                "); kept as " + aside.string() + ", a new one starts");
        // Rows read before the fault are already in the list and must go too. The serial restarts
        // at 1, so a fresh tag is needed to keep new transaction ids from matching earlier ones
        // that the game may have recorded.
        ledger_.clear();
        nextSerial_ = 1;
        installTag_ = RandomHex(4);
    }
}

// Writes the whole ledger each time, with the next serial beside the rows, so a serial used for a
// saved charge is not handed out again after a restart.
void SandboxStore::SaveLedger() const {
    Json rows = Json::array();
    for (const auto& entry : ledger_)
        rows.push_back({{"transactionId", entry.transactionId},
                        {"productId", entry.productId},
                        {"state", entry.state == LedgerState::Acknowledged ? "acknowledged" : "charged"}});
    const Json ledger = {{"install", installTag_}, {"next", nextSerial_}, {"purchases", rows}};
    engine::WriteFileAtomically(folder_ / kLedgerFile, ledger.dump(1));
}

// HMAC-SHA256 of the text as 64 hex characters. The key goes in as its stored hex text, not
// decoded to 32 bytes, so signing and checking must both go through here.
std::string SandboxStore::Sign(std::string_view text) const {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!HMAC(EVP_sha256(), key_.data(), static_cast<int>(key_.size()),
              reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest, &size))
        throw std::runtime_error("sandbox store: cannot sign a receipt");
    return Hex(digest, size);
}

// The signature covers both ids, joined by a line break so that the ids "ab" and "c" do not sign
// the same text as "a" and "bc". VerifyReceipt builds the same text; a change to one must be made
// in the other.
std::string SandboxStore::ReceiptFor(const std::string& productId, const std::string& transactionId) const {
    const Json receipt = {{"Store", "sandbox"},
                          {"ProductId", productId},
                          {"TransactionId", transactionId},
                          {"Signature", Sign(productId + "\n" + transactionId)}};
    return receipt.dump();
}

// Accepts a receipt only if its store name and ids match the purchase and its signature matches
// one computed here. Before LoadLedger there is no key, and the answer is false.
bool SandboxStore::VerifyReceipt(const engine::StorePurchase& purchase) const {
    if (key_.empty()) return false;
    const Json receipt = core::TryReadJson(purchase.receipt);
    if (!receipt.is_object()) return false;
    auto text = [&](const char* name) {
        auto found = receipt.find(name);
        // An absent field, or one that is not a string, reads as empty and then fails the
        // comparisons below.
        return found != receipt.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    if (text("Store") != "sandbox" || text("ProductId") != purchase.product.id ||
        text("TransactionId") != purchase.transactionId || purchase.transactionId.empty())
        return false;
    const std::string expected = Sign(purchase.product.id + "\n" + purchase.transactionId);
    const std::string given = text("Signature");
    // The sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both
    // texts. It takes the same time wherever they differ.
    return given.size() == expected.size() && CRYPTO_memcmp(given.data(), expected.data(), given.size()) == 0;
}

std::optional<engine::StoreProduct> SandboxStore::Find(const std::string& productId) const {
    for (const auto& product : products_)
        if (product.id == productId) return product;
    return std::nullopt;
}

void SandboxStore::Initialize(const std::vector<std::string>& productIds,
                              std::weak_ptr<engine::IStoreListener> listener) {
    // A second call would read the ledger and add the products again on top of the first, so it is
    // refused.
    if (started_) throw std::logic_error("sandbox store: initialised twice");
    started_ = true;
    listener_ = std::move(listener);
    LoadLedger();
    const std::vector<SandboxCatalogueEntry> catalogue =
        catalogue_ ? catalogue_() : std::vector<SandboxCatalogueEntry>{};
    // Only requested ids that the catalogue has and the script does not call missing become
    // products. An unavailable one is still listed, but marked as not for sale.
    for (const auto& id : productIds) {
        if (script_.missing.count(id)) continue;
        const SandboxCatalogueEntry* entry = nullptr;
        for (const auto& e : catalogue)
            if (e.productId == id) entry = &e;
        if (!entry) continue;
        engine::StoreProduct product{id, id, entry->priceUsd, "USD", {}, !script_.unavailable.count(id)};
        // The scripted price replaces currency and amount before the price text is made, so the
        // text agrees with both.
        if (auto price = script_.prices.find(id); price != script_.prices.end()) {
            product.isoCurrencyCode = price->second.first;
            product.localizedPrice = price->second.second;
        }
        product.localizedPriceString = SandboxPriceText(product.isoCurrencyCode, product.localizedPrice);
        products_.push_back(std::move(product));
    }
    const std::int32_t frames = script_.init == SandboxScript::Init::Late ? script_.lateFrames : 1;
    // The result comes from a posted task even for an immediate init, so the listener is not
    // called from inside Initialize.
    AfterFrames(frames, [this] {
        auto listener = listener_.lock();
        if (!listener) return;
        if (script_.init == SandboxScript::Init::Fail) {
            // initialised_ stays false after a failure, and later purchases are answered with
            // PurchasingUnavailable.
            listener->OnInitializeFailed(script_.initFailure, "scripted");
            return;
        }
        // Set before the listener is told, so a purchase started from within OnInitialized is
        // accepted. shared_from_this needs the store to be held by a shared pointer.
        initialised_ = true;
        listener->OnInitialized(shared_from_this());
        // What the game never acknowledged comes again, then the scripted unsolicited ones.
        std::vector<LedgerEntry> again;
        // Normally only charged entries return. With "redeliver" in the script the acknowledged
        // ones come as well, which shows how the game treats a transaction it has already granted.
        for (const auto& entry : ledger_)
            if (entry.state == LedgerState::Charged || script_.redeliverAll) again.push_back(entry);
        for (const auto& entry : again) AfterFrames(1, [this, entry] { Deliver(entry); });
        // These are new charges with their own transaction ids, made without a purchase call. Ids
        // that are not among the products are passed over.
        for (const auto& id : script_.deliver)
            if (auto product = Find(id))
                AfterFrames(1, [this, product = *product] { Charge(product, true); });
    });
}

// Makes the ledger entry and hands it over, at once or in a posted task. With the tag "1a2b3c4d"
// and the serial 7 the id is "sandbox-1a2b3c4d-7", and the next charge takes 8.
void SandboxStore::Charge(const engine::StoreProduct& product, bool now) {
    LedgerEntry entry{"sandbox-" + installTag_ + "-" + std::to_string(nextSerial_++), product.id,
                      LedgerState::Charged};
    ledger_.push_back(entry);
    SaveLedger();  // charged before the game hears of it, so a cut here redelivers
    if (now)
        Deliver(entry);
    else
        AfterFrames(1, [this, entry] { Deliver(entry); });
}

// Gives one charge to the listener. If the listener is gone or does not answer Complete, the entry
// stays charged, and it returns at the next start unless ConfirmPendingPurchase is called first.
void SandboxStore::Deliver(const LedgerEntry& entry) {
    // Cleared before the listener is called, so the game may start its next purchase from inside
    // ProcessPurchase.
    busy_ = false;
    auto listener = listener_.lock();
    if (!listener) return;
    auto product = Find(entry.productId);
    if (!product) {
        engine::Debug::LogWarning("sandbox store: a charge for " + entry.productId +
                                  ", which the store no longer sells, stays in the ledger");
        return;
    }
    const engine::StorePurchase purchase{*product, entry.transactionId,
                                         ReceiptFor(entry.productId, entry.transactionId)};
    if (listener->ProcessPurchase(purchase) == engine::StoreProcessingResult::Complete)
        ConfirmPendingPurchase(entry.transactionId);
}

// Marks the charge as settled and saves it. An unknown id or one already acknowledged changes
// nothing and writes nothing, so confirming twice does no harm.
void SandboxStore::ConfirmPendingPurchase(const std::string& transactionId) {
    for (auto& entry : ledger_) {
        if (entry.transactionId != transactionId || entry.state == LedgerState::Acknowledged) continue;
        entry.state = LedgerState::Acknowledged;
        SaveLedger();
    }
}

// Always answers from a posted task, so InitiatePurchase has returned before the listener hears of
// the failure. busy_ is cleared first, which lets the listener try again from the callback.
void SandboxStore::Fail(const engine::StoreProduct& product, StorePurchaseFailureReason reason) {
    AfterFrames(1, [this, product, reason] {
        busy_ = false;
        if (auto listener = listener_.lock()) listener->OnPurchaseFailed(product, reason);
    });
}

void SandboxStore::Answer(const engine::StoreProduct& product, SandboxOutcome outcome) {
    using K = SandboxOutcome::Kind;
    switch (outcome.kind) {
        case K::Success:
            Charge(product, false);
            return;
        case K::Sync:
            // Delivers before InitiatePurchase returns, so the caller sees ProcessPurchase run
            // inside its own call.
            Charge(product, true);
            return;
        case K::Cancel:
            Fail(product, StorePurchaseFailureReason::UserCancelled);
            return;
        case K::Fail:
            Fail(product, static_cast<StorePurchaseFailureReason>(outcome.value));
            return;
        case K::Pending:
            AfterFrames(1, [this, product] {
                if (auto listener = listener_.lock()) listener->OnPurchaseDeferred(product);
            });
            // The extra count makes the delay start at the deferral: "pending 5" tells the
            // listener in the first task and charges in the sixth. Nothing is in the ledger until
            // then, so a process that ends in between leaves no charge.
            AfterFrames(outcome.value + 1, [this, product] { Charge(product, true); });
            return;
        case K::Silent:
        // No callback follows a silent purchase. A scripted throw has already left
        // InitiatePurchase and does not get this far.
        case K::Throw:
            return;
    }
}

// An unknown product throws, while the other refusals go through OnPurchaseFailed. Those checks
// come before the script is read, so a refused purchase uses up no scripted outcome. When the
// script has run out, the confirmation callback decides, and without one the purchase succeeds.
void SandboxStore::InitiatePurchase(const std::string& productId) {
    auto product = Find(productId);
    if (!product) throw std::invalid_argument("sandbox store: no product " + productId);
    if (!initialised_) return Fail(*product, StorePurchaseFailureReason::PurchasingUnavailable);
    if (!product->availableToPurchase) return Fail(*product, StorePurchaseFailureReason::ProductUnavailable);
    if (busy_) return Fail(*product, StorePurchaseFailureReason::ExistingPurchasePending);
    if (!script_.purchases.empty()) {
        const SandboxOutcome outcome = script_.purchases.front();
        // Removed before the possible throw, so the next attempt gets the next outcome and not the
        // same throw again.
        script_.purchases.pop_front();
        if (outcome.kind == SandboxOutcome::Kind::Throw)
            throw std::runtime_error("sandbox store: the purchase could not be started (scripted)");
        // A silent purchase is never answered, so nothing would clear the flag and each later
        // purchase would be refused. A sync one is finished within this call and does not need it.
        busy_ = outcome.kind != SandboxOutcome::Kind::Silent && outcome.kind != SandboxOutcome::Kind::Sync;
        Answer(*product, outcome);
        return;
    }
    if (!confirm_) {
        busy_ = true;
        Answer(*product, {SandboxOutcome::Kind::Success, 0});
        return;
    }
    busy_ = true;
    // The answer may come long after this call, so the callback holds the token and its own copy
    // of the product, and does nothing once the store is gone.
    std::weak_ptr<char> alive = alive_;
    confirm_(*product, [this, alive, product = *product](bool buy) {
        if (alive.expired()) return;
        Answer(product, buy ? SandboxOutcome{SandboxOutcome::Kind::Success, 0}
                            : SandboxOutcome{SandboxOutcome::Kind::Cancel, 0});
    });
}

}  // namespace Corvane::Shop::Sandbox
