#pragma once
// The purchase reports: click, store request, request success, success with revenue, failure,
// time-out and product show. Each goes to the analytics fan-out with the common purchase
// parameters (price, product, group, source, medium, show type, seconds since the click, the
// purchase path and the report context), several also as an AB action, and the click, request
// success, failure and show as "gs_"-named game-server events. A product id the definitions
// lack is logged and sends nothing. Main thread only.
//
//   IAPReportHelper::SetIAPStartedReason(IAPReportConst::IAPShopStartPage, IAPReportConst::HomePage);
//   IAPReportHelper::LogClick("coin_pack_1");
#include <cstdint>
#include <string>

#include "core/logic/object.h"

namespace Corvane::Shop {

struct IAPReportConst {
    static constexpr const char* IAPShopStartPage = "iap_shop_start_page";
    static constexpr const char* IAPShopStartSource = "iap_shop_start_source";
    static constexpr const char* IAPPopupScene = "iap_popup_scene";
    static constexpr const char* IAPPopupSceneRule = "iap_popup_scene_rule";
    static constexpr const char* IAPReportNone = "";
    static constexpr const char* IAPReporDefault = "default";

    static constexpr const char* HomePage = "homepage";
    static constexpr const char* CorePlay = "coreplay";
    static constexpr const char* NoMoreSpace = "no_more_space";
    static constexpr const char* TeamCreate = "team_create";
    static constexpr const char* BuyLife = "life";
    static constexpr const char* Card = "card";
    static constexpr const char* CoinNoEnough = "coin_no_enough";
    static constexpr const char* TopAddCoin = "top_add_coin";
    static constexpr const char* ShopButton = "shop_button";
};

class IAPReportHelper {
public:
    IAPReportHelper() = delete;

    // Also starts the time-out: "iap_timeout" after "iap_timeout_value" seconds (server value,
    // default 10) unless a request success, success, failure or new click came first.
    static void LogClick(const std::string& productId);
    static void LogStartRequest(const std::string& productId);
    static void LogRequestSucceed(const std::string& productId, const std::string& transactionId);
    // "iap_succeed" and the attribution's "iap_revenue".
    static void LogSuccess(const std::string& productId, const std::string& transactionId);
    static void LogFailWithMsg(const std::string& productId, const std::string& msg,
                               const std::string& transactionId);

    // A product shown to the player; the start page and source replace the stored ones.
    static void LogIapShow(const std::string& productId, const std::string& startPage,
                           const std::string& startSource);
    // The same with the stored shop start page and source.
    static void LogIapShowFromShop(const std::string& productId);

    static void SetIAPStartedReason(const std::string& key, const std::string& value);
    // The stored value, or empty (both names are in use).
    static std::string GetIIAPStartedReason(const std::string& key);
    static std::string GetIAPStartedReason(const std::string& key);

    static void LogEs(const std::string& actionName, const std::string& productId,
                      const std::string& iapFailReason = {}, const std::string& transactionId = {});
    static void GsEvent(const std::string& type, const Logic::Dictionary& data);
    static std::int64_t GetMilliseconds();

    // Tests only: the state of a fresh process.
    static void ResetForTests();
};

}  // namespace Corvane::Shop
