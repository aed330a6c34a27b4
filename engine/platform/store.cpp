/*
 * Holds the exact money arithmetic, the names of the failure reasons and the slot for the
 * installed store. Amounts are whole counts of 1/10000 from parsing through multiplication to
 * text, so rounding happens only where digits are dropped. When no store is installed, the slot is
 * filled with one that reports failure to its listener through a posted task.
 */
#include "engine/platform/store.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

#include "engine/main_thread.h"

namespace engine {

// Reads sign, whole part and fraction separately. "-4.99" gives 4 * 10000, then 9 * 1000 and 9 *
// 100, so 49900 units, negated at the end. ".5" is accepted, but "5." and a lone sign are not.
std::optional<Decimal> Decimal::Parse(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (whole.empty() && fraction.empty()) return std::nullopt;
    if (point != std::string_view::npos && fraction.empty()) return std::nullopt;
    if (fraction.size() > 4) return std::nullopt;
    auto digits = [](std::string_view part) {
        for (char c : part)
            if (c < '0' || c > '9') return false;
        return true;
    };
    // Fourteen whole digits times 10000 stay below 10^18, which fits in 64 bits, so the sums below
    // cannot overflow.
    if (!digits(whole) || !digits(fraction) || whole.size() > 14) return std::nullopt;
    std::int64_t units = 0;
    for (char c : whole) units = units * 10 + (c - '0');
    units *= kScale;
    std::int64_t scale = kScale / 10;
    for (char c : fraction) {
        units += (c - '0') * scale;
        scale /= 10;
    }
    return FromUnits(negative ? -units : units);
}

Decimal Decimal::FromFloat(float value) {
    // The shortest text that reads back as the float is what the table said.
    char text[64];
    auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (error != std::errc()) return {};
    const std::string_view shortest(text, static_cast<std::size_t>(end - text));
    if (auto exact = Parse(shortest)) return *exact;
    // More than four decimals: round.
    const double scaled = static_cast<double>(value) * kScale;
    // The cast cuts toward zero, so half a unit is added away from zero first: 0.12346f scales to
    // about 1234.6 and becomes 1235 units, or 0.1235.
    return FromUnits(static_cast<std::int64_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5));
}

Decimal Decimal::operator*(Decimal other) const {
    // The product carries the scale twice and can exceed 64 bits before one scale is divided out.
    // For 0.0001 * 0.5 it is 1 * 5000; adding the half gives 10000, which divides to 1 unit.
    const __int128 product = static_cast<__int128>(units_) * other.units_;
    const __int128 half = kScale / 2;
    const __int128 rounded = product >= 0 ? (product + half) / kScale : (product - half) / kScale;
    return FromUnits(static_cast<std::int64_t>(rounded));
}

std::string Decimal::ToString() const {
    const std::int64_t magnitude = units_ < 0 ? -units_ : units_;
    // The sign is written separately because the whole part of -0.5 is 0 and would lose it.
    std::string text = (units_ < 0 ? "-" : "") + std::to_string(magnitude / kScale);
    std::int64_t fraction = magnitude % kScale;
    if (fraction == 0) return text;
    // Adding the scale keeps leading zeros: 500 units become "10500", then "0500", and after
    // trimming the result is "0.05".
    std::string digits = std::to_string(fraction + kScale).substr(1);
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    return text + "." + digits;
}

std::string Decimal::ToGroupedString() const {
    // Two decimals, rounded half away from zero.
    const std::int64_t magnitude = units_ < 0 ? -units_ : units_;
    // 12345000 units give 123450 cents, printed as "1,234.50".
    const std::int64_t cents = (magnitude + 50) / 100;
    std::string whole = std::to_string(cents / 100);
    // Working from the right keeps the earlier positions valid after each insertion: "1234567"
    // gets commas at 4 and then 1. Stopping at 0 keeps "123" from starting with one.
    for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3)
        whole.insert(static_cast<std::size_t>(at), ",");
    const std::int64_t rest = cents % 100;
    // An amount that rounds to zero cents loses its minus: -49 units print as "0.00".
    return (units_ < 0 && cents != 0 ? "-" : "") + whole + "." + (rest < 10 ? "0" : "") +
           std::to_string(rest);
}

const char* ToString(StorePurchaseFailureReason reason) {
    switch (reason) {
        case StorePurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case StorePurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case StorePurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case StorePurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case StorePurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case StorePurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case StorePurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case StorePurchaseFailureReason::Unknown:
            return "Unknown";
    }
    return "Unknown";
}

std::optional<StorePurchaseFailureReason> StorePurchaseFailureReasonFromInt(std::int64_t value) {
    // The range is checked before the 64-bit value is narrowed. The bounds are the first and last
    // enumerators, so a new reason must move them.
    if (value < 0 || value > 7) return std::nullopt;
    return static_cast<StorePurchaseFailureReason>(value);
}

const char* ToString(StoreInitFailureReason reason) {
    switch (reason) {
        case StoreInitFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case StoreInitFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case StoreInitFailureReason::AppNotKnown:
            return "AppNotKnown";
    }
    return "PurchasingUnavailable";
}

std::optional<StoreProduct> IStoreController::Product(const std::string& id) const {
    for (auto& product : Products())
        if (product.id == id) return product;
    return std::nullopt;
}

void NoStore::Initialize(const std::vector<std::string>&, std::weak_ptr<IStoreListener> listener) {
    // Only a weak reference travels with the task, so a listener destroyed before it runs is not
    // kept alive and hears nothing.
    MainThread::Post([listener = std::move(listener)] {
        if (auto l = listener.lock())
            l->OnInitializeFailed(StoreInitFailureReason::PurchasingUnavailable, "this device has no store");
    });
}

namespace {
std::shared_ptr<IStore>& Slot() {
    // The slot is never deleted, so it can still be used while other static objects are being
    // destroyed at exit.
    static auto* store = new std::shared_ptr<IStore>();
    return *store;
}
}  // namespace

std::shared_ptr<IStore> Store::Service() {
    if (!Slot()) Slot() = std::make_shared<NoStore>();
    return Slot();
}

void Store::SetService(std::shared_ptr<IStore> store) {
    Slot() = std::move(store);
}

}  // namespace engine
