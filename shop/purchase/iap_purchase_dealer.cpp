/*
 * Grants a paid purchase through named game actions and then updates what hangs on it.
 * SuccessWithReceipt reports the store's success and calls DoSuccessWithReceipt, which runs the
 * purchase action, looks for its record with WasGranted, and only then goes on to the user group,
 * the success report, the saved time and level and the event. The order matters, because nothing
 * after the record check may happen for a purchase that was not recorded. The latest time and
 * level live in the preferences, so they outlast the process.
 */
#include "shop/purchase/iap_purchase_dealer.h"

#include <exception>

#include "core/event_bus/event_bus.h"
#include "core/log/log_manager.h"
#include "core/logic/object.h"
#include "core/platform/qx_f_app_info.h"
#include "core/platform/qx_preferences.h"
#include "engine/exception_text.h"
#include "engine/log.h"
#include "level/session/level_manager.h"
#include "remote_config/analytics/apps_flyer_info.h"
#include "shop/purchase/iap_report_helper.h"
#include "state/rules/time_helper.h"
#include "state/store/corvane_durnel.h"
#include "state/store/durnel.h"

namespace Corvane::Shop {

namespace {

using QxFramework::QxPreferences;

void Run(const char* action, const Logic::List& args) {
    Infrastructure::Durnel::Durnel::DoAction(action, args);
}

}  // namespace

// Searches the buy records one by one for the transaction. An empty id and absent player data both
// give false, so false means "no record found" and not "refused".
bool IAPPurchaseDealer::WasGranted(const std::string& transactionId) {
    if (transactionId.empty()) return false;
    auto* root = ServerData::Durnel::RootAttr();
    if (!root) return false;
    for (const auto& record : root->iap().iap_buy_records())
        if (record.transactionid() == transactionId) return true;
    return false;
}

bool IAPPurchaseDealer::SuccessWithReceipt(const std::string& productId, const std::string& receipt,
                                           const std::string& transactionId) {
    // The report has its own try block so that a fault in it cannot keep the player from the paid
    // product.
    try {
        IAPReportHelper::LogRequestSucceed(productId, transactionId);
    } catch (...) {
        engine::Debug::Log("[Logic] [IAP] DoFailWithMsg " +
                           engine::ExceptionMessage(std::current_exception()));
    }
    // A throw from the grant becomes a fatal log and false, so callers have a single failure
    // result to handle.
    try {
        return DoSuccessWithReceipt(productId, receipt, transactionId);
    } catch (...) {
        Basic::Log::LogManager::LogFatal("[Logic] [IAP] DoSuccessWithReceipt fail", std::current_exception(),
                                         std::string("IAP"), "P0");
        return false;
    }
}

bool IAPPurchaseDealer::DoSuccessWithReceipt(const std::string& productId, const std::string&,
                                             const std::string& transactionId) {
    // The action gives no result here, so the record is the proof that it worked. With an empty
    // transaction id there is nothing to look up, and the check is skipped.
    Run("product_iap_purchased", Logic::List{Logic::Object(productId), Logic::Object(transactionId)});
    // The action sets itself back when it fails; without its record nothing was granted.
    if (!transactionId.empty() && !WasGranted(transactionId)) return false;
    Run("update_user_group", Logic::List{Logic::Object(QxLib::appsflyer::AppsFlyerInfo::campaign()),
                                         Logic::Object(QxFramework::QxFAppInfo::GetLoginDaysAbsolute())});
    try {
        IAPReportHelper::LogSuccess(productId, transactionId);
    } catch (...) {
        engine::Debug::Log("[Logic] [IAP] DoFailWithMsg " +
                           engine::ExceptionMessage(std::current_exception()));
    }
    SaveLatestIapPurchaseTime();
    SaveLatestIapPurchaseLevel();
    try {
        Basic::EventBus::EventBus::Trigger("IapBuySuccess");
    } catch (...) {
        // A listener's fault is not the purchase's.
    }
    return true;
}

QxFramework::DateTime IAPPurchaseDealer::GetLatestIapPurchaseTime() {
    const std::string text = QxPreferences::GetString(LatestIapPurchaseTimeKey, "");
    // An empty text means that no purchase was saved yet; it is answered here and never reaches
    // the parser.
    if (text.empty()) return QxFramework::DateTime();
    return ServerData::Helper::TimeHelper::DateTimeFromString(text);
}

std::int32_t IAPPurchaseDealer::GetLatestIapPurchaseLevel() {
    return QxPreferences::GetInt(LatestIapPurchaseLevelKey, NoPurchaseLevel);
}

void IAPPurchaseDealer::SaveLatestIapPurchaseTime() {
    QxPreferences::SetString(LatestIapPurchaseTimeKey,
                             ServerData::Helper::TimeHelper::DateTimeToString(QxFramework::DateTime::Now()));
}

// Stores the level index that is current when the grant runs, replacing the one of the purchase
// before.
void IAPPurchaseDealer::SaveLatestIapPurchaseLevel() {
    QxPreferences::SetInt(LatestIapPurchaseLevelKey,
                          Home::Level::LevelManager::Instance().GetCurrentLevelIndex());
}

}  // namespace Corvane::Shop
