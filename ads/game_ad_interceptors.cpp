/*
 * Decides whether an ad may load or show: a check returns true to hold the ad back and false to
 * let it pass. The checks weigh configured limits against the player's level, session time, and
 * the counts and times kept in QxPreferences. The level and show-count rules roll their stored day
 * over in their constructors, before any check runs. The display and will-show callbacks write the
 * counts and last-show times that later show checks read.
 */
#include "ads/game_ad_interceptors.h"

#include <charconv>
#include <exception>

#include "ads/game_ad_hooks.h"
#include "ads/sdk/qx_ad_utils.h"
#include "ads/tile_ad_qx_sdk_util.h"
#include "core/log/log_manager.h"
#include "core/logic/object.h"
#include "core/platform/qx_f_app_info.h"
#include "core/platform/qx_f_session_mgr.h"
#include "core/platform/qx_preferences.h"
#include "remote_config/server_logs/server_log.h"
#include "state/config/client_config.h"
#include "state/store/asset_enum.h"
#include "state/store/asset_helper.h"

namespace Corvane::Ad::Interceptor {

namespace {

using Config::ClientConfig;
using QxFramework::QxPreferences;
using ServerData::Actions::AssetEnum;

const char* LowerName(AdType adType) {
    switch (adType) {
        case AdType::Banner:
            return "banner";
        case AdType::Interstitial:
            return "interstitial";
        default:
            return "reward";
    }
}

// True for Reward itself as well as for higher values, so the rules that return early on it leave
// rewarded ads alone. It rests on the numeric order of AdType.
bool AboveReward(AdType adType) {
    return static_cast<int>(adType) >= static_cast<int>(AdType::Reward);
}

std::int64_t TotalPlayMs() {
    return QxFramework::QxFSessionMgr::Instance()->GetTotalSessionTime();
}

// The coin key counts one level less: with a start level of 10, level 10 gives 9 and stays locked,
// while the other keys open at 10.
bool Locked(const std::string& key) {
    const std::int32_t level =
        Ads::GameAdHooks::Level() - (key == "reward_more_level_coin_start_level" ? 1 : 0);
    return level < ClientConfig::GameIntValue(key, 0);
}

}  // namespace

bool QxAdTypeConfigInterceptor::OnAdLoadInterceptor(AdType adType) {
    return OnAdShowInterceptor(adType, {});
}

bool QxAdTypeConfigInterceptor::OnAdShowInterceptor(AdType adType, const std::string&) {
    if (static_cast<int>(adType) > 2) return false;
    // The fallback of 0 is not 1, so a format stays blocked until its key is set to 1.
    return ClientConfig::GameIntValue(LowerName(adType), 0) != 1;
}

bool QxAdAdChanceInterceptor::OnAdShowInterceptor(AdType adType, const std::string& adPlacement) {
    using Ads::TileAdQxSDKUtil;
    // A placement has to be named and its own key has to be 1, whatever the format. The level and
    // daily-count tests below apply to rewarded ads, and a rewarded placement not listed there
    // passes.
    if (adPlacement.empty() || ClientConfig::GameIntValue(adPlacement, 0) != 1) return true;
    if (adType != AdType::Reward) return false;
    if (adPlacement == "reward_buy_life")
        return Locked("reward_buy_life_start_level") ||
               TileAdQxSDKUtil::NoChance("reward_buy_life_daily_count", AssetEnum::life);
    if (adPlacement == "reward_buy_ad_bag_spring")
        return Ads::GameAdHooks::Level() <
                   ServerData::Helper::AssetHelper::GetUnlockLevel(AssetEnum::bag_spring_ad) ||
               Locked("reward_buy_ad_bag_spring_start_level") ||
               TileAdQxSDKUtil::NoChance("reward_buy_ad_bag_spring_daily_count", AssetEnum::bag_spring_ad);
    if (adPlacement == "reward_more_level_coin")
        return Locked("reward_more_level_coin_start_level") ||
               TileAdQxSDKUtil::NoChance("reward_more_level_coin_daily_count", AssetEnum::coin);
    if (adPlacement == "reward_retry_extra_space")
        return Locked("reward_retry_extra_space_start_level") ||
               TileAdQxSDKUtil::NoChance("reward_retry_extra_space_daily_count", AssetEnum::extra_space);
    return false;
}

QxAdLevelInterceptor::QxAdLevelInterceptor() {
    const int day = QxFramework::QxFAppInfo::GetDaysAfterInstall();
    const std::int32_t level = Ads::GameAdHooks::Level();
    // On day 0 the marker's fallback equals the day, so a first run sees no change here; the
    // missing level key below is what then starts the record.
    if (day != QxPreferences::GetInt(TodayStartLevelDayKey, 0)) {
        _todayStartLevel = level;
        QxPreferences::SetInt(TodayStartLevelKey, level);
        QxPreferences::SetInt(TodayStartLevelDayKey, day);
    } else if (!QxPreferences::HasKey(TodayStartLevelKey)) {
        _todayStartLevel = level;
        QxPreferences::SetInt(TodayStartLevelKey, level);
    } else {
        _todayStartLevel = QxPreferences::GetInt(TodayStartLevelKey, level);
    }
}

bool QxAdLevelInterceptor::OnAdShowInterceptor(AdType adType, const std::string&) {
    if (AboveReward(adType)) return false;
    const std::int32_t level = Ads::GameAdHooks::Level();
    const std::int32_t limit = adType == AdType::Banner
                                   ? ClientConfig::GameIntValue("banner_start_level", 0)
                                   : ClientConfig::GameIntValue("interstitial_start_level", 50);
    // The limit itself is still blocked: at 50, interstitials can start at level 51.
    if (level <= limit) return true;
    // Progress within the day counts too: with a start at level 60 and the value 5, levels 60 to
    // 64 are blocked and 65 passes.
    if (adType == AdType::Interstitial)
        return level - _todayStartLevel < ClientConfig::GameIntValue("daily_interstitial_start_level", 5);
    return false;
}

bool QxAdIAPInterceptor::OnAdLoadInterceptor(AdType adType) {
    return OnAdShowInterceptor(adType, {});
}

bool QxAdIAPInterceptor::OnAdShowInterceptor(AdType adType, const std::string&) {
    if (AboveReward(adType)) return false;
    // If the purchase lookup throws, the failure is logged and the ad is not held back; the error
    // does not reach the caller.
    try {
        return Ads::GameAdHooks::RemovedAd();
    } catch (...) {
        Basic::Log::LogManager::LogFatal("No RemoveAdTypeSystem", std::current_exception(), "AD", "P2");
        return false;
    }
}

bool QxAdSessionTimeInterceptor::OnAdShowInterceptor(AdType adType, const std::string&) {
    if (AboveReward(adType)) return false;
    const std::int64_t minutes = adType == AdType::Banner
                                     ? ClientConfig::GameIntValue("banner_start_time", 0)
                                     : ClientConfig::GameIntValue("interstitial_start_time", 50);
    // With 50 minutes the threshold is 3000000 ms, and reaching it exactly lets the ad pass.
    return TotalPlayMs() < minutes * 60000;
}

QxAdTypeShowLimitCountInterceptor::QxAdTypeShowLimitCountInterceptor() {
    const int day = QxFramework::QxFAppInfo::GetDaysAfterInstall();
    // The fallback of -1 differs from day 0, so a first run also writes the zero counts and the
    // marker.
    if (day == QxPreferences::GetInt(ShowLimitDayKey, -1)) return;
    ADCounterMap.clear();
    for (AdType t : {AdType::Interstitial, AdType::Reward, AdType::Banner})
        QxPreferences::SetInt(CountKey(t), 0);
    QxPreferences::SetInt(ShowLimitDayKey, day);
}

std::string QxAdTypeShowLimitCountInterceptor::CountKey(AdType adType) {
    return "max_limit_" + QxSdk::AdTypeName(adType) + "_count";
}

std::int32_t QxAdTypeShowLimitCountInterceptor::Limit(AdType adType) {
    return ClientConfig::GameIntValue(std::string(LowerName(adType)) + "_daily_show_limit", 400);
}

// Reads the preference once per format and then answers from the map, so a stored count changed
// elsewhere is not seen by this object.
std::int32_t QxAdTypeShowLimitCountInterceptor::Count(AdType adType) {
    const std::string key = CountKey(adType);
    auto it = ADCounterMap.find(key);
    if (it != ADCounterMap.end()) return it->second;
    return ADCounterMap[key] = QxPreferences::GetInt(key, 0);
}

bool QxAdTypeShowLimitCountInterceptor::Reached(AdType adType) {
    // The limit is the number of shows allowed: at 400 the 400th passes and the next is blocked,
    // while 0 blocks from the start.
    return Count(adType) >= Limit(adType);
}

bool QxAdTypeShowLimitCountInterceptor::OnAdLoadInterceptor(AdType adType) {
    return Reached(adType);
}

bool QxAdTypeShowLimitCountInterceptor::OnAdShowInterceptor(AdType adType, const std::string&) {
    return Reached(adType);
}

void QxAdTypeShowLimitCountInterceptor::OnAdDisplayed(const QxSdk::Ad::QxAdInfo& info) {
    const std::int32_t count = Count(info.AdType) + 1;
    ADCounterMap[CountKey(info.AdType)] = count;
    QxPreferences::SetInt(CountKey(info.AdType), count);
    // Testing for equality keeps displays past the limit from logging the event again.
    if (count != Limit(info.AdType)) return;
    Logic::Dictionary param;
    param["ad_type"] = QxSdk::AdTypeName(info.AdType);
    Infrastructure::ServerLogs::ServerLog::Log(Infrastructure::ServerLogs::ES, "ad_daily_show_limit", param);
}

bool QxAdInterstitialDailySessionTimeInterceptor::OnAdShowInterceptor(AdType adType, const std::string&) {
    if (adType != AdType::Interstitial) return false;
    const std::int64_t today = QxFramework::QxFSessionMgr::Instance()->GetTodaySessionTime();
    // The cast comes before the multiplication because the product no longer fits 32 bits from
    // 35792 minutes on.
    return today <
           static_cast<std::int64_t>(ClientConfig::GameIntValue("daily_interstitial_start_time", 0)) * 60000;
}

}  // namespace Corvane::Ad::Interceptor

namespace QxSdk::Interceptor {

namespace {

using Corvane::Config::ClientConfig;
using QxFramework::QxPreferences;

// A stored time in the future (a clock set back) counts as long past, so it blocks nothing.
bool Within(std::int64_t now, std::int64_t last, std::int64_t intervalMs) {
    const std::int64_t passed = now - last;
    return passed >= 0 && passed < intervalMs;
}

}  // namespace

std::int64_t QxAdInterstitialIntervalInterceptor::LastShowTime(const std::string& key) {
    const std::string text = QxPreferences::GetString(key, "0");
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number: "120x" gives 0, as does a value out of range, and the
    // show check takes 0 as no earlier show.
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

bool QxAdInterstitialIntervalInterceptor::OnAdShowInterceptor(AdType adType, const std::string&) {
    if (adType != AdType::Interstitial) return false;
    const std::int64_t now = QxAdUtils::GetCurrentTimestamp();
    // Two separate spacings, by default 120 s after an interstitial and 15 s after a rewarded ad;
    // either is enough to block. With an interstitial 130 s ago and a reward 10 s ago, the first
    // lets the ad pass and the second blocks it.
    const std::int64_t lastInterstitial = LastShowTime(INTERSTITIAL_AD_LAST_SHOW_TIME);
    if (lastInterstitial > 0 &&
        Within(now, lastInterstitial,
               ClientConfig::GameIntValue("interstitial_interstitial_interval", 120) * 1000LL))
        return true;
    const std::int64_t lastReward = LastShowTime(REWARD_AD_LAST_SHOW_TIME);
    return lastReward > 0 &&
           Within(now, lastReward, ClientConfig::GameIntValue("interstitial_reward_interval", 15) * 1000LL);
}

// Interstitials are stamped when they are about to show, so the spacing runs even if no display
// follows; rewarded ads are stamped in OnAdDisplayed instead.
void QxAdInterstitialIntervalInterceptor::OnAdWillShow(AdType adType, const std::string&) {
    if (adType != AdType::Interstitial) return;
    const std::string now = std::to_string(QxAdUtils::GetCurrentTimestamp());
    QxPreferences::SetString(INTERSTITIAL_AD_LAST_SHOW_TIME, now);
    Basic::Log::LogManager::LogInfo("-->>interstitial last show time: " + now);
}

void QxAdInterstitialIntervalInterceptor::OnAdDisplayed(const Ad::QxAdInfo& info) {
    if (info.AdType != AdType::Reward) return;
    const std::string now = std::to_string(QxAdUtils::GetCurrentTimestamp());
    QxPreferences::SetString(REWARD_AD_LAST_SHOW_TIME, now);
    Basic::Log::LogManager::LogInfo("-->>reward last show time: " + now);
}

}  // namespace QxSdk::Interceptor
