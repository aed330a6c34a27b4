/*
 * Runs purchases from request to grant, over the platform store or the publisher's pay service,
 * and keeps the catalogue and sale-window timers that shops display. Init builds the catalogue and
 * starts the store, whose OnInitialized callback fills in local prices and makes buying possible.
 * PurchaseProduct parks one request in waiting_; a store answer, the pay coroutine or the timeout
 * takes it out again, so it is answered once. Grants do not depend on that request:
 * ProcessPurchase and SdkZeltPay both end in GrantOnce, which also serves purchases that arrive
 * late or unasked. Listeners hear of new prices and windows through ProductsUpdated.
 */
#include "shop/purchase/store_iap_manager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "core/event_bus/event_bus.h"
#include "core/log/log_manager.h"
#include "core/platform/coroutine_util.h"
#include "core/platform/qx_f_app_info.h"
#include "core/platform/qx_preferences.h"
#include "core/timer/grand_tick_timer.h"
#include "engine/exception_text.h"
#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/waits.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "level/session/level_manager.h"
#include "modules/app/sdkzelt/zur_sdkzelt_interface.h"
#include "modules/context/zur_context.h"
#include "shop/purchase/iap_purchase_dealer.h"
#include "shop/purchase/iap_report_helper.h"
#include "state/config/client_config.h"
#include "state/config/server_config.h"
#include "state/rules/request.h"
#include "state/rules/time_helper.h"
#include "state/store/corvane_durnel.h"
#include "state/store/durnel_loop_thread.h"

namespace Corvane::Shop {

namespace {

using Basic::Log::LogManager;
using QxFramework::QxPreferences;
using Requests = ServerData::Requests::Request;

const std::string kIap = "IAP";

// Logs under the IAP tag. The error may be null, as when the store reports a failed start without
// an exception.
void Fatal(const std::string& message, std::exception_ptr error, const char* level) {
    LogManager::LogFatal(message, error, kIap, level);
}

// Transaction ids go into debug builds' lines only; receipts into none.
std::string Txn(const std::string& transactionId) {
#ifdef NDEBUG
    (void)transactionId;
    return "(transaction)";
#else
    return transactionId;
#endif
}

// Moves a millisecond count from the 1970 epoch to the tick scale that starts at year 1, so tick
// times can be compared with the sale windows. A count of 1000, one second after the epoch,
// becomes kUnixEpochTicks plus 1000 * TicksPerMillisecond. The value is marked Local and no zone
// shift is applied.
QxFramework::DateTime ToDateTime(core::LocalDateTime now) {
    constexpr std::int64_t kUnixEpochTicks = 621355968000000000;
    const std::int64_t ms = now.time_since_epoch().count();
    return QxFramework::DateTime::FromTicks(kUnixEpochTicks + ms * QxFramework::DateTime::TicksPerMillisecond,
                                            QxFramework::DateTimeKind::Local);
}

}  // namespace

const char* ToString(IAPFailureType type) {
    // Other is named here; the remaining values are cast by number, so both enums must keep the
    // same numbering. OnPurchaseFailed relies on this in the opposite direction.
    if (type == IAPFailureType::Other) return "Other";
    return engine::ToString(static_cast<engine::StorePurchaseFailureReason>(type));
}

// --- catalogue entries and products ------------------------------------------------------------

engine::Decimal StoreIAPProduct::LocalizedPrice() const {
    // Product is empty until OnInitialized fills it, and stays empty for an id the store does not
    // return. The configured BuyPrice stands in then, and IsoCurrencyCode falls back to USD on the
    // same condition, so amount and currency belong together.
    const engine::Decimal price =
        Product ? Product->localizedPrice : engine::Decimal::FromFloat(DurnelProduct->BuyPrice);
    engine::Debug::Log("LocalizedPrice " + DurnelProduct->ProductId + "  " + price.ToString());
    return price;
}

std::string StoreIAPProduct::IsoCurrencyCode() const {
    return Product ? Product->isoCurrencyCode : std::string("USD");
}

std::string IAPProductPrice::ToString() const {
    return "IAPProductPrice LocalPrice:" + LocalPrice.ToString() +
           " BuyPrice:" + engine::Decimal::FromFloat(BuyPrice).ToString() + " isoCurrencyCode" +
           IsoCurrencyCode;
}

std::string ToPriceStr(const IAPProductPrice& price, engine::Decimal multi) {
    // The multiplication happens in Decimal, before formatting, which avoids binary rounding in
    // the shown price: 4.99 USD with a multi of 2 becomes 9.98 behind the dollar sign. Other
    // currencies show their code instead.
    const engine::Decimal value = price.LocalPrice * multi;
    if (price.IsoCurrencyCode == "USD") return "$ " + value.ToGroupedString();
    return price.IsoCurrencyCode + " " + value.ToGroupedString();
}

StorePurchaseProduct::StorePurchaseProduct(std::string productId, std::string groupId, std::int32_t tagId,
                                           IAPProductPrice price,
                                           std::optional<ServerData::Model::Reward2> reward)
    : productId_(std::move(productId)),
      groupId_(std::move(groupId)),
      tagId_(tagId),
      price_(std::move(price)),
      reward_(std::move(reward)) {}

bool StorePurchaseProduct::CanBuy() const {
    // Asks the rules on each call, whereas the price in this object is a copy from the time it was
    // made.
    return Requests::CanBuyPurchaseProduct(groupId_, productId_);
}

std::string StorePurchaseProduct::GetLocalizedPrice() const {
    engine::Debug::Log("GetLocalizedPrice  " + price_.ToString());
    // kScale units make exactly 1, so the price goes through ToPriceStr unchanged.
    return ToPriceStr(price_, engine::Decimal::FromUnits(engine::Decimal::kScale));
}

std::string StorePurchaseProduct::GetLocalizedMultiplePrice(engine::Decimal multi) const {
    return ToPriceStr(price_, multi);
}

TimerState StorePurchaseProduct::GetTimerState() const {
    // The singleton may be another kind of IAPManager, which has no group timers; the cast then
    // gives null and the product counts as having no timer.
    auto* manager = dynamic_cast<StoreIAPManager*>(&IAPManager::Instance());
    return manager ? manager->GetGroupTimeSwitchState(groupId_) : TimerState::None;
}

double StorePurchaseProduct::GetTimerRemainTime(const QxFramework::DateTime& now) const {
    auto* manager = dynamic_cast<StoreIAPManager*>(&IAPManager::Instance());
    return manager ? manager->GetTimerRemainTime(groupId_, now) : 0;
}

// --- group timers ------------------------------------------------------------------------------

IAPShopProductTimer::IAPShopProductTimer(std::shared_ptr<DurnelProductLimitConfig> config,
                                         std::function<void()> updateAction)
    : GroupId(config->GroupId), config_(std::move(config)), updateAction_(std::move(updateAction)) {
    // Picks the tick callback that fits the window's state at construction; later changes are
    // picked up by InvokeRefreshCallback.
    InitTimerIfNeeded();
}

IAPShopProductTimer::~IAPShopProductTimer() {
    // The tick timer holds callbacks bound to this object, so they have to be gone before it is.
    StopTimer();
}

TimerState IAPShopProductTimer::GetGroupTimeSwitchState() const {
    return config_->TimeSwitch.TimerState();
}

double IAPShopProductTimer::GetTimerRemainTime(const QxFramework::DateTime& now) const {
    // The tick difference becomes a double before the division, which keeps fractions of a second.
    // With 0.1 added, 90 seconds left gives about 90.1, and 5 seconds past the end gives about
    // -4.9, so callers must expect negative values.
    const double seconds =
        static_cast<double>(config_->TimeSwitch.CanBuyDurationEndDateTime().Ticks() - now.Ticks()) /
        QxFramework::DateTime::TicksPerSecond;
    return seconds + static_cast<double>(0.1f);
}

void IAPShopProductTimer::InitTimerIfNeeded() {
    // Stopping first means at most one of the two callbacks is registered, however often this
    // runs.
    StopTimer();
    auto& tick = GrandTickTimer::Instance();
    switch (config_->TimeSwitch.TimerState()) {
        case TimerState::CountDownToEnd:
            tick.AddCallback(TimerCallbackType::UI, {this, &IAPShopProductTimer::TickCountDownToEnd});
            ticking_ = Tick::ToEnd;
            break;
        case TimerState::CountDownToStart:
            tick.AddCallback(TimerCallbackType::UI, {this, &IAPShopProductTimer::TickCountDownToStart});
            ticking_ = Tick::ToStart;
            break;
        case TimerState::None:
            break;
    }
}

void IAPShopProductTimer::StopTimer() {
    // ticking_ only tells whether something is registered; both callbacks are then removed without
    // asking which one it was.
    if (ticking_ == Tick::None) return;
    auto& tick = GrandTickTimer::Instance();
    tick.RemoveCallback(TimerCallbackType::UI, {this, &IAPShopProductTimer::TickCountDownToEnd});
    tick.RemoveCallback(TimerCallbackType::UI, {this, &IAPShopProductTimer::TickCountDownToStart});
    ticking_ = Tick::None;
}

void IAPShopProductTimer::TickCountDownToStart(core::LocalDateTime now) {
    // The comparison is strict: a tick exactly at the start time does nothing, and the next later
    // tick opens the window.
    if (ToDateTime(now) > config_->TimeSwitch.CanBuyDurationStartDateTime()) InvokeRefreshCallback();
}

void IAPShopProductTimer::TickCountDownToEnd(core::LocalDateTime now) {
    if (ToDateTime(now) > config_->TimeSwitch.CanBuyDurationEndDateTime()) InvokeRefreshCallback();
}

void IAPShopProductTimer::InvokeRefreshCallback() {
    try {
        // The order matters: ticking stops so this refresh is not triggered again, the window is
        // recomputed, listeners read the new state, and then the callback for that state is
        // registered. A group that was counting down to its start can so move on to counting down
        // to its end.
        StopTimer();
        config_->TimeSwitch.TryRefreshSwitch();
        if (updateAction_) updateAction_();
        InitTimerIfNeeded();
    } catch (...) {
        // A window that cannot be worked out stays as it was; the shop shows it unchanged.
    }
}

// --- show type ---------------------------------------------------------------------------------

IAPShowType::IAPShowType() {
    // The bus receives pointers to this object; the destructor has to remove the same event and
    // method pairs.
    Basic::EventBus::EventBus::AddListener("NotificationFlowStart", {this, &IAPShowType::OnFlowStart});
    Basic::EventBus::EventBus::AddListener("NotificationFlowFinish", {this, &IAPShowType::OnFlowFinish});
}

IAPShowType::~IAPShowType() {
    Basic::EventBus::EventBus::RemoveListener("NotificationFlowStart", {this, &IAPShowType::OnFlowStart});
    Basic::EventBus::EventBus::RemoveListener("NotificationFlowFinish", {this, &IAPShowType::OnFlowFinish});
}

std::string IAPShowType::GetIapShowType(const std::string& iapMedia) const {
    // rfind with position 0 is a prefix test. "banner_red" gives "system_auto" at any time, while
    // "shop" gives it only when inFlow_ is set and "user_click" otherwise.
    return iapMedia.rfind("banner", 0) == 0 || inFlow_ ? "system_auto" : "user_click";
}

// --- the manager -------------------------------------------------------------------------------

StoreIAPManager::StoreIAPManager() {
    // These values stand until SetPurchaseSource names the real source.
    UiSource = "Unknown";
    IapMedia = "Unknown";
}

StoreIAPManager::~StoreIAPManager() = default;

bool StoreIAPManager::IAPSwitchState() {
    return Config::ClientConfig::GameBoolValue("iap_shop_switch", false);
}

void StoreIAPManager::Init() {
    // Can run again: the lists are cleared and rebuilt, which destroys the old timers and ends
    // their ticks. Pointers handed out earlier by GetCatalogueEntry or GetIAPShopProductTimer are
    // invalid after that.
    showType_ = std::make_unique<IAPShowType>();
    allIAPProducts_.clear();
    allIAPProductSet_.clear();
    for (const auto& product : Requests::GetAllDurnelProducts()) {
        if (!product) continue;
        // The set maps an id to its index in the vector, so the size is read before the entry is
        // appended. Should an id occur twice, lookups find the later entry.
        allIAPProductSet_[product->ProductId] = allIAPProducts_.size();
        allIAPProducts_.emplace_back(product);
    }
    allIAPShopProductTimers_.clear();
    for (const auto& config : Requests::GetAllProductLimitConfigs())
        if (config)
            allIAPShopProductTimers_.push_back(
                std::make_unique<IAPShopProductTimer>(config, [this] { ProductsUpdated(); }));
    // The store starts last because its answer fills the catalogue built above. shared_from_this
    // needs the manager to be owned by a shared_ptr; the weak pointer lets the store hold its
    // listener without keeping it alive. After a failure here ready_ is not set, so purchases are
    // answered with Other.
    try {
        std::vector<std::string> ids;
        for (const auto& entry : allIAPProducts_) ids.push_back(entry.DurnelProduct->ProductId);
        store_ = engine::Store::Service();
        store_->Initialize(ids, std::weak_ptr<engine::IStoreListener>(shared_from_this()));
    } catch (...) {
        Fatal("IAPManager could not start the store", std::current_exception(), "P2");
    }
}

void StoreIAPManager::OnInitialized(std::shared_ptr<engine::IStoreController> controller) {
    controller_ = std::move(controller);
    ready_ = true;
    for (const auto& p : controller_->Products())
        engine::Debug::Log("Product ID " + p.id + " , storeSpecificId " + p.storeSpecificId +
                           " localizedPrice " + p.localizedPrice.ToString() + " , isoCurrencyCode " +
                           p.isoCurrencyCode + " localizedPriceString " + p.localizedPriceString);
    // From here on entries report the store's price and currency in place of the USD fallback.
    // Listeners are told afterwards, so they read the new prices.
    for (auto& entry : allIAPProducts_) entry.Product = controller_->Product(entry.DurnelProduct->ProductId);
    ProductsUpdated();
}

void StoreIAPManager::OnInitializeFailed(engine::StoreInitFailureReason reason, const std::string& message) {
    // The catalogue stays usable with its fallback prices; only buying is refused.
    ready_ = false;
    Fatal("OnInitializeFailed: " + std::string(engine::ToString(reason)) +
              (message.empty() ? "" : " " + message),
          nullptr, "P2");
}

void StoreIAPManager::OnPurchaseDeferred(const engine::StoreProduct& product) {
    // The request keeps waiting, so the timeout may answer it with a failure. If the purchase
    // completes after that, ProcessPurchase still grants it, just without a callback.
    engine::Debug::Log("IAPManager: purchase of " + product.id + " deferred");
}

std::optional<IAPProduct> StoreIAPManager::GetIAPProduct(const std::string& productId) const {
    const StoreIAPProduct* entry = GetCatalogueEntry(productId);
    // An id outside the catalogue gives no value, while one the store does not know still gets its
    // configured USD price.
    if (!entry) return std::nullopt;
    return IAPProduct{productId, entry->LocalizedPrice().ToDouble(), entry->IsoCurrencyCode()};
}

const StoreIAPProduct* StoreIAPManager::GetCatalogueEntry(const std::string& productId) const {
    auto found = allIAPProductSet_.find(productId);
    // Points into the vector, so use it at once and do not keep it across an Init.
    return found == allIAPProductSet_.end() ? nullptr : &allIAPProducts_[found->second];
}

std::shared_ptr<const StorePurchaseProduct> StoreIAPManager::GetPurchaseProduct(
    const std::string& groupId, const std::string& productId) const {
    const StoreIAPProduct* entry = GetCatalogueEntry(productId);
    if (!entry) return nullptr;
    const auto& product = *entry->DurnelProduct;
    // Price and currency are copied here. An object made before the store has started keeps the
    // fallback price, so holders should ask again when ProductsUpdated calls them.
    return std::make_shared<StorePurchaseProduct>(
        productId, groupId, product.TagId,
        IAPProductPrice{entry->LocalizedPrice(), product.BuyPrice, entry->IsoCurrencyCode()},
        product.Reward2);
}

std::shared_ptr<const Shop::PurchaseProduct> StoreIAPManager::GetPurchaseProductFromGroupId(
    const std::string& groupId) {
    const std::string productId = Requests::GetProductIdFromGroupIdAsync(groupId, 0.1f);
    // An empty id means the group has no product to offer now.
    if (productId.empty()) return nullptr;
    return GetPurchaseProduct(groupId, productId);
}

float StoreIAPManager::MostExpensivePriceInPurchasedProduct() const {
    // Stays 0 when nothing has been bought.
    float most = 0;
    for (const auto& record : Requests::GetPurchasedProductRecords()) most = std::max(most, record.BuyPrice);
    return most;
}

void StoreIAPManager::LogPurchasedProducts() const {
    for (const auto& record : Requests::GetPurchasedProductRecords())
        engine::Debug::Log("LogPurchasedProducts: " + record.ProductId + ", " +
                           engine::Decimal::FromFloat(record.BuyPrice).ToString() + "," +
                           ServerData::Helper::TimeHelper::DateTimeToString(record.DateTime));
}

float StoreIAPManager::IAPLtvFloatValue() const {
    // Without loaded player data the value counts as 0.
    auto* root = ServerData::Durnel::RootAttr();
    return root ? root->iap().iap_ltv() : 0.0f;
}

std::int32_t StoreIAPManager::IAPLtvIntValue() const {
    // Adding 0.1 before rounding moves the step down from .5 to about .4: 4.45 becomes 4.55 and
    // gives 5, while 4.3 becomes 4.4 and gives 4.
    return static_cast<std::int32_t>(std::nearbyint(IAPLtvFloatValue() + 0.1f));
}

const IAPShopProductTimer* StoreIAPManager::GetIAPShopProductTimer(const std::string& groupId) const {
    // The first timer of the group wins; null means that the group has no limit config.
    for (const auto& timer : allIAPShopProductTimers_)
        if (timer->GroupId == groupId) return timer.get();
    return nullptr;
}

TimerState StoreIAPManager::GetGroupTimeSwitchState(const std::string& groupId) const {
    const auto* timer = GetIAPShopProductTimer(groupId);
    return timer ? timer->GetGroupTimeSwitchState() : TimerState::None;
}

double StoreIAPManager::GetTimerRemainTime(const std::string& groupId,
                                           const QxFramework::DateTime& now) const {
    const auto* timer = GetIAPShopProductTimer(groupId);
    // 0 here means no timer, which differs from a window that has ended, whose value can be
    // negative.
    return timer ? timer->GetTimerRemainTime(now) : 0;
}

void StoreIAPManager::RefreshShopProducts() {
    // Windows are recomputed before the listeners run, or they would redraw with the old state.
    Requests::RefreshAllLimitConfigTimeSwitch();
    ProductsUpdated();
}

void StoreIAPManager::AddShopProductsUpdateCallback(const core::Delegate<void()>& callback) {
    // Duplicates are kept: a callback added twice is called twice, and one removal drops both.
    onProductsUpdate_.push_back(callback);
}

void StoreIAPManager::RemoveShopProductsUpdateCallback(const core::Delegate<void()>& callback) {
    onProductsUpdate_.erase(std::remove(onProductsUpdate_.begin(), onProductsUpdate_.end(), callback),
                            onProductsUpdate_.end());
}

void StoreIAPManager::ProductsUpdated() {
    // Iterates over a copy, because a listener may add or remove callbacks while it runs, which
    // would invalidate iterators of the live list. One that throws is logged and the next ones
    // still run.
    const auto listeners = onProductsUpdate_;
    for (const auto& listener : listeners) {
        try {
            listener();
        } catch (...) {
            Fatal("IAPManager product update listener failed", std::current_exception(), "P2");
        }
    }
}

// Hands the waiting request to exactly one answerer. An answer for another product gets nothing
// and leaves the request in place.
std::optional<StoreIAPManager::Waiting> StoreIAPManager::Take(const std::string& productId) {
    if (!waiting_ || waiting_->productId != productId) return std::nullopt;
    std::optional<Waiting> request = std::move(waiting_);
    // Moving out of an optional leaves it engaged, so without the reset PurchaseProduct would
    // still see a purchase under way. It happens before any callback, so a callback may start the
    // next purchase.
    waiting_.reset();
    return request;
}

void StoreIAPManager::Fail(Waiting request, IAPFailureType type) {
    if (!request.onFailure) return;
    // A throwing callback must not reach the store or GrantOnce, where it would interrupt the
    // handling of the payment.
    try {
        request.onFailure(type);
    } catch (...) {
        Fatal("IAPManager callback exception happened", std::current_exception(), "P0");
    }
}

void StoreIAPManager::Succeed(Waiting request, const engine::StorePurchase& purchase) {
    if (!request.onSuccess) return;
    // The grant is done by now, so an error in the caller's code is logged and does not change the
    // result.
    try {
        request.onSuccess(purchase);
    } catch (...) {
        Fatal("IAPManager callback exception happened", std::current_exception(), "P0");
    }
}

void StoreIAPManager::PurchaseProduct(const std::string& productId, OnFailure onFailure,
                                      OnSuccess onSuccess) {
    // Every answer comes in a later frame, as the store's do.
    auto later = [alive = std::weak_ptr<char>(alive_), this](Waiting request, IAPFailureType type) {
        // The weak pointer is tested before this is used, since the manager may be destroyed
        // before the posted call runs.
        engine::MainThread::Post([alive, this, request = std::move(request), type]() mutable {
            if (!alive.expired()) Fail(std::move(request), type);
        });
    };
    // Built before the checks so that every refusal has the callbacks at hand. Refused requests
    // use up a serial too, which keeps serials unique.
    Waiting request{nextSerial_++, productId, std::move(onFailure), std::move(onSuccess)};
    if (!GetCatalogueEntry(productId)) {
        // Not a product of ours: nothing to report on, nothing to ask the store.
        engine::Debug::LogWarning("IAPManager: no product definition " + productId);
        return later(std::move(request), IAPFailureType::ProductUnavailable);
    }
    IAPReportHelper::LogClick(productId);
    // One purchase at a time: the new request is refused and the one already waiting stays
    // untouched.
    if (waiting_) {
        IAPReportHelper::LogFailWithMsg(productId, "ExistingPurchasePending", "");
        return later(std::move(request), IAPFailureType::ExistingPurchasePending);
    }
    if (!ready_ || !controller_) {
        IAPReportHelper::LogFailWithMsg(productId, "IAP未初始化成功", "");
        return later(std::move(request), IAPFailureType::Other);
    }
    IAPReportHelper::LogStartRequest(productId);
    // Asks the controller again instead of using the catalogue's copy, so availability is current.
    const auto product = controller_->Product(productId);
    if (!product || !product->availableToPurchase) {
        IAPReportHelper::LogFailWithMsg(
            productId, productId + (product ? " Inner-NotAvailableAnymore" : " Inner-NotAbleToPurchase"), "");
        return later(std::move(request), IAPFailureType::Other);
    }
    // The serial is kept apart because waiting_ can already be empty again when the coroutines
    // below need it.
    const std::uint64_t serial = request.serial;
    waiting_ = std::move(request);
    const std::int32_t path = Config::ServerConfig::GameIntValue("iap_user_purchase_path", 0);
    // Path 1 uses the pay service with pay type 0, path 2 with pay type 1. Any other value, or no
    // service found, falls through to the platform store.
    if (path == 1 || path == 2) {
        if (auto* service =
                Corvane::Assets::Bootstrap::GetComponentInChildren<ZurSdkZeltInterface::Gen::IPayService>()) {
            isSdkZeltPay_ = true;
            QxFramework::CoroutineUtil::StartCoroutine(
                SdkZeltPay(service, serial, productId, *product, path == 2 ? 1 : 0));
            QxFramework::CoroutineUtil::StartCoroutine(TimeOut(serial));
            return;
        }
    }
    // Cleared before the store is asked, because ProcessPurchase and OnPurchaseFailed read it to
    // decide whether a store answer belongs to the waiting request.
    isSdkZeltPay_ = false;
    QxFramework::CoroutineUtil::StartCoroutine(TimeOut(serial));
    try {
        controller_->InitiatePurchase(productId);
    } catch (...) {
        Fatal("IAPManager could not start the purchase of " + productId, std::current_exception(), "P2");
        IAPReportHelper::LogFailWithMsg(productId, engine::ExceptionMessage(std::current_exception()), "");
        // Take gives nothing if the store answered before it threw, which prevents a second
        // answer.
        if (auto waiting = Take(productId)) later(std::move(*waiting), IAPFailureType::Other);
    }
}

engine::Routine StoreIAPManager::TimeOut(std::uint64_t serial) {
    // Copied before the wait, while the manager exists; afterwards it is the only thing that may
    // be read until it has been checked.
    std::weak_ptr<char> alive = alive_;
    co_yield engine::WaitRealtime(Config::ServerConfig::GameIntValue("iap_timeout_value", 10));
    // Compares serials, not product ids: if request 7 was answered and request 8 for the same
    // product now waits, the timer of 7 must leave 8 alone.
    if (alive.expired() || !waiting_ || waiting_->serial != serial) co_return;
    // Taken out before Fail, as in Take. Only the request ends here; a payment that arrives later
    // is still granted.
    Waiting request = std::move(*waiting_);
    waiting_.reset();
    engine::Debug::LogWarning("IAPManager: no answer for " + request.productId + " in time");
    Fail(std::move(request), IAPFailureType::Other);
}

engine::Routine StoreIAPManager::SdkZeltPay(ZurSdkZeltInterface::Gen::IPayService* service,
                                            std::uint64_t serial, std::string productId,
                                            engine::StoreProduct product, std::int32_t payType) {
    std::weak_ptr<char> alive = alive_;
    std::exception_ptr error;
    std::optional<ZurSdkZeltInterface::Gen::PayResult> result;
    bool answered = false;
    // Called in the first step, while the service found at the start is there.
    engine::Routine pay = service->Pay(
        [&](std::exception_ptr e, ZurSdkZeltInterface::Gen::PayResult r) {
            answered = true;
            error = e;
            if (!e) result = std::move(r);
        },
        std::make_shared<Zur::ZurContext>(), productId, static_cast<ZurSdkZeltInterface::PayType>(payType));
    co_yield std::move(pay);
    if (alive.expired()) co_return;
    // Covers a service that finishes without calling back, so the caller gets a failure instead of
    // waiting for the timeout.
    if (!answered && !error)
        error = std::make_exception_ptr(std::runtime_error("the pay service gave no answer"));
    if (error) {
        IAPReportHelper::LogFailWithMsg(
            productId,
            "IAP开始购买 ZeltSdk payType:" + std::string(payType == 1 ? "Fast" : "Normal") + " 支付错误 " +
                engine::ExceptionMessage(error),
            "");
        // The timeout may have answered already, and a newer request for the same product may be
        // waiting; the serial keeps this error away from it.
        if (waiting_ && waiting_->serial == serial)
            if (auto request = Take(productId)) Fail(std::move(*request), IAPFailureType::Other);
        co_return;
    }
    // Reached only when the service answered without an error, so result holds a value. The grant
    // goes ahead even if the request has timed out.
    GrantOnce(productId, engine::StorePurchase{product, result->TransactionId, result->Receipt}, true);
}

engine::StoreProcessingResult StoreIAPManager::ProcessPurchase(const engine::StorePurchase& purchase) {
    using engine::StoreProcessingResult;
    // The store's own id is preferred and has to match a ProductId in the definitions, since
    // lookup, grant and Take all use it.
    const std::string productId =
        purchase.product.storeSpecificId.empty() ? purchase.product.id : purchase.product.storeSpecificId;
    engine::Debug::Log("IAPManager: purchase of " + productId + ", transaction " +
                       Txn(purchase.transactionId));
    if (!GetCatalogueEntry(productId)) {
        // Paid for but not ours now (the definitions changed): kept by the store for later.
        Fatal("IAPManager: a purchase of " + productId + ", which the definitions lack, waits", nullptr,
              "P1");
        return StoreProcessingResult::Pending;
    }
    // While the publisher's pay service has the waiting request, a store purchase is not its answer.
    const bool answers = !isSdkZeltPay_;
    // Nothing is granted before the receipt passes. A rejected one returns Complete, so the store
    // does not keep it for another delivery, and the waiting request fails with SignatureInvalid.
    if (!store_ || !store_->VerifyReceipt(purchase)) {
        IAPReportHelper::LogFailWithMsg(productId, "SignatureInvalid", "");
        if (answers)
            if (auto request = Take(productId)) Fail(std::move(*request), IAPFailureType::SignatureInvalid);
        return StoreProcessingResult::Complete;
    }
    return GrantOnce(productId, purchase, answers) ? StoreProcessingResult::Complete
                                                   : StoreProcessingResult::Pending;
}

bool StoreIAPManager::GrantOnce(const std::string& productId, const engine::StorePurchase& purchase,
                                bool answersRequest) {
    // Taking is put off until an outcome is known. When the purchase does not answer the request,
    // the request stays where it is and only the grant happens.
    auto take = [&]() -> std::optional<Waiting> { return answersRequest ? Take(productId) : std::nullopt; };
    // A store may deliver the same transaction again. True tells it that the transaction is
    // settled, so it stops, while the player receives nothing twice.
    if (IAPPurchaseDealer::WasGranted(purchase.transactionId)) {
        IAPReportHelper::LogFailWithMsg(productId, "DuplicateTransaction", purchase.transactionId);
        if (auto request = take()) Fail(std::move(*request), IAPFailureType::DuplicateTransaction);
        return true;
    }
    bool granted = false;
    // An exception counts as not granted. The false result becomes Pending in ProcessPurchase, so
    // the store keeps the payment for another try.
    try {
        granted = IAPPurchaseDealer::SuccessWithReceipt(productId, purchase.receipt, purchase.transactionId);
    } catch (...) {
        Fatal("Inner-Our Code Made Some Stupid Error", std::current_exception(), "P0");
    }
    if (!granted) {
        IAPReportHelper::LogFailWithMsg(productId, "Other", purchase.transactionId);
        if (auto request = take()) Fail(std::move(*request), IAPFailureType::Other);
        return false;
    }
    // Limits and listeners are brought up to date before the success callback, so the caller's
    // code sees the state after the purchase.
    Requests::RefreshAllLimitConfigTimeSwitch();
    ProductsUpdated();
    if (auto request = take()) Succeed(std::move(*request), purchase);
    // Durable before the payment is forgotten.
    Infrastructure::Durnel::DurnelLoopThread::Instance().SaveSync("iap", true);
    return true;
}

void StoreIAPManager::OnPurchaseFailed(const engine::StoreProduct& product,
                                       engine::StorePurchaseFailureReason reason) {
    const std::string productId = product.storeSpecificId.empty() ? product.id : product.storeSpecificId;
    // While the pay service handles this product, a store failure is not its answer and is not
    // reported; the pay coroutine or the timeout ends the request.
    if (isSdkZeltPay_ && waiting_ && waiting_->productId == productId) return;
    IAPReportHelper::LogFailWithMsg(productId, engine::ToString(reason), "");
    // The cast relies on both enums sharing their numbers. With no request waiting, the failure is
    // only logged.
    if (auto request = Take(productId)) Fail(std::move(*request), static_cast<IAPFailureType>(reason));
}

void StoreIAPManager::RecordFirstBuyProduct(const std::string& productId) {
    // The stored level doubles as the marker for a recorded first purchase, with 0 meaning none,
    // so later purchases leave the three values alone.
    if (GetLevelWhenFirstBuyProduct() != 0) return;
    QxPreferences::SetInt(LevelWhenFirstBuyProduct,
                          Home::Level::LevelManager::Instance().GetCurrentLevelIndex());
    QxPreferences::SetInt(LoginDaysWhenFirstBuyProduct, QxFramework::QxFAppInfo::GetLoginDaysAbsolute());
    const StoreIAPProduct* entry = GetCatalogueEntry(productId);
    // The configured price is stored, not the local one, which keeps values comparable across
    // currencies; a product missing from the catalogue stores 0.
    QxPreferences::SetFloat(PriceWhenFirstBuyProduct, entry ? entry->DurnelProduct->BuyPrice : 0.0f);
}

bool StoreIAPManager::IsSavedFirstBuyProduct() const {
    return GetLevelWhenFirstBuyProduct() != 0;
}

std::int32_t StoreIAPManager::GetLevelWhenFirstBuyProduct() const {
    return QxPreferences::GetInt(LevelWhenFirstBuyProduct, 0);
}

std::int32_t StoreIAPManager::GetLoginDaysWhenFirstBuyProduct() const {
    return QxPreferences::GetInt(LoginDaysWhenFirstBuyProduct, 0);
}

float StoreIAPManager::GetPriceWhenFirstBuyProduct() const {
    return QxPreferences::GetFloat(PriceWhenFirstBuyProduct, 0.0f);
}

std::string StoreIAPManager::GetIapShowType() const {
    // Before Init there is no flow tracking, so the show counts as a click by the user.
    return showType_ ? showType_->GetIapShowType(IapMedia) : std::string("user_click");
}

}  // namespace Corvane::Shop
