/*
 * Builds the purchase reports and sends them to analytics, and some of them to the game server
 * too. The public Log methods mostly meet in LogEs, which looks up the product, fills the shared
 * parameters and hands them to Send. One process-wide State holds the time of the last click, a
 * counter that cancels pending time-outs, the game-server context and the stored report reasons.
 * LogClick should come first in a purchase, since the seconds in later reports are counted from
 * it.
 */
#include "shop/purchase/iap_report_helper.h"

#include <exception>
#include <map>
#include <optional>
#include <utility>

#include "core/log/log_manager.h"
#include "core/logic/pb/boot.h"
#include "core/platform/coroutine_util.h"
#include "core/platform/date_time_utils.h"
#include "core/platform/qx_f_app_info.h"
#include "engine/log.h"
#include "engine/platform/store.h"
#include "engine/waits.h"
#include "net/gs/gs.h"
#include "remote_config/server_logs/server_log.h"
#include "shop/iap_manager.h"
#include "state/config/server_config.h"
#include "state/rules/durnel_product.h"

namespace Corvane::Shop {

namespace {

using Infrastructure::ServerLogs::ServerLog;
using ServerData::Requests::ProductRelated::DurnelProduct;
using ServerData::Requests::ProductRelated::DurnelProductController;

constexpr int kEs = 2;
constexpr int kAf = 4;

struct State {
    // Before the first click this is the moment the state was built, so "iap_time" has a starting
    // point even then.
    std::int64_t clickMilliseconds = IAPReportHelper::GetMilliseconds();
    // Raised by a click, a request success, a success and a failure. A waiting time-out compares
    // it with the value it was started with.
    std::int64_t isClickedInc = 0;
    // Created by the first game-server event that finds a boot object, then reused for the later
    // ones.
    std::shared_ptr<Logic::Pb::IRouteContext> gsContext;
    std::map<std::string, std::string> dict;
};

// Built on first use and never deleted, so code that runs during process exit can still reach it.
State& S() {
    static auto* state = new State();
    return *state;
}

// Returns null for an unknown product after logging it; callers then leave without sending.
std::shared_ptr<const DurnelProduct> ProductById(const std::string& productId) {
    auto product = DurnelProductController::FindDurnelProduct(productId);
    if (!product)
        Basic::Log::LogManager::LogFatal("商品" + productId + "不存在", nullptr, std::string("IAP"), "P2");
    return product;
}

std::string Reason(const std::string& key) {
    return IAPReportHelper::GetIIAPStartedReason(key);
}

// The parameters every purchase event and the show event share.
Logic::Dictionary Common(const DurnelProduct& product) {
    Logic::Dictionary p;
    auto& manager = IAPManager::Instance();
    // The store's own price and currency are preferred. Without a store product, the price of the
    // definition stands in, marked as USD.
    if (auto known = manager.GetIAPProduct(product.ProductId)) {
        p["localized_price"] = known->LocalizedPrice;
        p["iso_currency_code"] = known->IsoCurrencyCode;
    } else {
        p["localized_price"] = product.BuyPrice;
        p["iso_currency_code"] = "USD";
    }
    p["product_id"] = product.ProductId;
    p["group_id"] = product.GroupId;
    p["iap_source"] = manager.UiSource;
    p["iap_media"] = manager.IapMedia;
    p["iap_show_type"] = manager.GetIapShowType();
    return p;
}

void AddContext(Logic::Dictionary& p, const std::string& startPage, const std::string& startSource) {
    p["iap_user_purchase_path"] = Config::ServerConfig::GameIntValue("iap_user_purchase_path", 0);
    p["iap_shop_start_page"] = startPage;
    p["iap_shop_start_source"] = startSource;
    // The scene is left out when none is stored. Its rule goes along only for a scene other than
    // "default", so "default" sends the scene alone.
    const std::string scene = Reason(IAPReportConst::IAPPopupScene);
    if (!scene.empty()) {
        p["iap_popup_scene"] = scene;
        if (scene != IAPReportConst::IAPReporDefault)
            p["iap_popup_scene_rule"] = Reason(IAPReportConst::IAPPopupSceneRule);
    }
}

// "iap_click" -> "gs_iap_click" for the names the game server hears of.
std::optional<std::string> GsName(const std::string& actionName) {
    // Other names, such as "iap_succeed" or "iap_timeout", give no value and go to analytics only.
    for (const char* name : {"iap_show", "iap_click", "iap_request_succeed", "iap_fail"})
        if (actionName == name) return "gs_" + actionName;
    return std::nullopt;
}

// A failed analytics log is caught here, so the game-server event still goes out and the purchase
// flow that called is not broken.
void Send(const std::string& actionName, Logic::Dictionary& p) {
    try {
        ServerLog::Log(kEs, actionName, p);
    } catch (...) {
        Basic::Log::LogManager::LogFatal("purchase report " + actionName + " failed",
                                         std::current_exception(), std::string("IAP"), "P2");
    }
    if (auto gs = GsName(actionName)) IAPReportHelper::GsEvent(*gs, p);
}

// Takes the product id by value because the routine outlives the call that started it. If the
// click raised the counter to 3 and a failure then makes it 4, the comparison with 3 fails and no
// time-out is reported.
engine::Routine TimeOut(std::string productId, std::int64_t counter) {
    const std::int32_t seconds = Config::ServerConfig::GameIntValue("iap_timeout_value", 10);
    co_yield engine::WaitRealtime(seconds);
    if (S().isClickedInc == counter) IAPReportHelper::LogEs("iap_timeout", productId);
}

// Runs the routine on the boot object when there is one, and otherwise as a plain coroutine, so
// the time-out also works without it.
void Post(engine::Routine routine) {
    if (auto boot = Logic::Pb::IBoot::GetInstance())
        boot->Post(std::move(routine));
    else
        QxFramework::CoroutineUtil::StartCoroutine(std::move(routine));
}

}  // namespace

std::int64_t IAPReportHelper::GetMilliseconds() {
    return QxFramework::DateTimeUtils::GetUtcNowTimeStamp();
}

void IAPReportHelper::SetIAPStartedReason(const std::string& key, const std::string& value) {
    S().dict[key] = value;
}

std::string IAPReportHelper::GetIAPStartedReason(const std::string& key) {
    return GetIIAPStartedReason(key);
}

std::string IAPReportHelper::GetIIAPStartedReason(const std::string& key) {
    auto found = S().dict.find(key);
    return found == S().dict.end() ? std::string() : found->second;
}

void IAPReportHelper::LogEs(const std::string& actionName, const std::string& productId,
                            const std::string& iapFailReason, const std::string& transactionId) {
    auto product = ProductById(productId);
    if (!product) return;
    Logic::Dictionary p = Common(*product);
    // Whole seconds since the last click, with the rest cut off: a difference of 12500 gives "12".
    p["iap_time"] = std::to_string((GetMilliseconds() - S().clickMilliseconds) / 1000);
    AddContext(p, Reason(IAPReportConst::IAPShopStartPage), Reason(IAPReportConst::IAPShopStartSource));
    if (!transactionId.empty()) p["receipt_id"] = transactionId;
    // A report carries either a fail reason or a revenue, never both. The reason alone decides,
    // whatever the action name is.
    if (!iapFailReason.empty())
        p["iap_fail_reason"] = iapFailReason;
    else
        p["iap_revenue"] = product->BuyPrice;
    Send(actionName, p);
}

void IAPReportHelper::GsEvent(const std::string& type, const Logic::Dictionary& data) {
    State& s = S();
    auto boot = Logic::Pb::IBoot::GetInstance();
    // Without a boot object the event is dropped, not queued.
    if (!boot) return;
    if (!s.gsContext) s.gsContext = boot->NewContext("gs.event");
    boot->Post(Logic::Gs::Gs::Event(s.gsContext, type, Logic::Object(data)));
}

void IAPReportHelper::LogClick(const std::string& productId) {
    State& s = S();
    // The counter goes up before the time-out is started, which ends the wait of an earlier click
    // and gives this one its own number. The click time is set before LogEs, so the click's own
    // report counts from itself.
    ++s.isClickedInc;
    s.clickMilliseconds = GetMilliseconds();
    LogEs("iap_click", productId);
    ServerLog::LogABAppAction("iap_click", 1);
    Post(TimeOut(productId, s.isClickedInc));
}

void IAPReportHelper::LogStartRequest(const std::string& productId) {
    LogEs("iap_request", productId);
    ServerLog::LogABAppAction("iap_request", 1);
}

void IAPReportHelper::LogRequestSucceed(const std::string& productId, const std::string& transactionId) {
    ++S().isClickedInc;
    LogEs("iap_request_succeed", productId, {}, transactionId);
}

void IAPReportHelper::LogSuccess(const std::string& productId, const std::string& transactionId) {
    // Raised before the product lookup, so the time-out is cancelled even for a product that the
    // definitions lack.
    ++S().isClickedInc;
    auto product = ProductById(productId);
    if (!product) return;
    LogEs("iap_succeed", productId, {}, transactionId);
    ServerLog::LogABAppActionFloat("iap_succeed", product->BuyPrice);
    Logic::Dictionary revenue;
    // The attribution revenue uses the definition's price with USD, not the localized price that
    // Common prefers.
    revenue["af_revenue"] = engine::Decimal::FromFloat(product->BuyPrice).ToString();
    revenue["af_currency"] = "USD";
    revenue["af_customer_user_id"] = QxFramework::QxFAppInfo::GetUUid();
    try {
        ServerLog::Log(kAf, "iap_revenue", revenue);
    } catch (...) {
        Basic::Log::LogManager::LogFatal("purchase report iap_revenue failed", std::current_exception(),
                                         std::string("IAP"), "P2");
    }
}

void IAPReportHelper::LogFailWithMsg(const std::string& productId, const std::string& msg,
                                     const std::string& transactionId) {
    ++S().isClickedInc;
    // An empty message becomes "Unknown", because LogEs would take an empty reason for a report
    // with revenue.
    LogEs("iap_fail", productId, msg.empty() ? std::string("Unknown") : msg, transactionId);
    ServerLog::LogABAppAction("iap_fail", 1);
}

void IAPReportHelper::LogIapShow(const std::string& productId, const std::string& startPage,
                                 const std::string& startSource) {
    auto product = ProductById(productId);
    if (!product) return;
    // Stored before sending, so the click and the later reports of this purchase name the same
    // start page and source.
    SetIAPStartedReason(IAPReportConst::IAPShopStartPage, startPage);
    SetIAPStartedReason(IAPReportConst::IAPShopStartSource, startSource);
    Logic::Dictionary p = Common(*product);
    AddContext(p, startPage, startSource);
    Send("iap_show", p);
}

void IAPReportHelper::LogIapShowFromShop(const std::string& productId) {
    LogIapShow(productId, Reason(IAPReportConst::IAPShopStartPage),
               Reason(IAPReportConst::IAPShopStartSource));
}

void IAPReportHelper::ResetForTests() {
    // Assigns a new State in place: the counter returns to 0, the reasons and the context are
    // dropped and the click time is now.
    State& s = S();
    s = State();
}

}  // namespace Corvane::Shop
