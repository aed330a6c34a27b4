/*
 * Declares one class per ad rule, whose checks answer true to block and whose reason is a fixed
 * text. All of them check shows; three also check loads, so the other rules do not stop an ad from
 * loading while it may not be shown. Two are listeners as well: the daily show count and the
 * interstitial spacing learn of shown ads through callbacks, and miss any show not reported to
 * them. The preference keys are fixed strings, so renaming one loses the value saved under the old
 * name.
 */
#pragma once
// The game's show and load rules for ads: the per-format switch, the per-chance rules of
// rewarded ads, the start levels, the remove-ads purchase, the play-time thresholds, the daily
// show counts, the interstitial spacing and today's play time. Configuration is read at each
// call; counts, day markers and last-show times are stored preferences. Main thread.
#include <cstdint>
#include <map>
#include <string>

#include "ads/sdk/ad_interceptors.h"
#include "ads/sdk/qx_ad_listeners.h"

namespace Corvane::Ad::Interceptor {

using QxSdk::AdType;
using QxSdk::AdLoad::IAdLoadInterceptor;
using QxSdk::AdLoad::IAdShowInterceptor;

class QxAdTypeConfigInterceptor final : public IAdLoadInterceptor, public IAdShowInterceptor {
public:
    bool OnAdLoadInterceptor(AdType adType) override;
    bool OnAdShowInterceptor(AdType adType, const std::string& adPlacement) override;
    std::string InterceptorReason() override { return "AdType Config"; }
};

// Judges by placement, which a load check is not given, so it covers shows only.
class QxAdAdChanceInterceptor final : public IAdShowInterceptor {
public:
    bool OnAdShowInterceptor(AdType adType, const std::string& adPlacement) override;
    std::string InterceptorReason() override { return "AdChance Config Intercept"; }
    bool OnInterstitialAdShowInterceptor(const std::string&) { return false; }
};

class QxAdLevelInterceptor final : public IAdShowInterceptor {
public:
    static constexpr const char* TodayStartLevelKey = "ad_today_unlock_level";
    static constexpr const char* TodayStartLevelDayKey = "ad_today_unlock_level_day";

    // Rolls the day over.
    QxAdLevelInterceptor();
    bool OnAdShowInterceptor(AdType adType, const std::string& adPlacement) override;
    std::string InterceptorReason() override { return "Level Intercept"; }
    std::int32_t TodayStartLevel() const { return _todayStartLevel; }

private:
    // The level at which the current day's record began; set in the constructor and unchanged for
    // the object's life.
    std::int32_t _todayStartLevel = 0;
};

// A purchase stops banners and interstitials from loading as well as from showing; rewarded ads
// stay.
class QxAdIAPInterceptor final : public IAdLoadInterceptor, public IAdShowInterceptor {
public:
    bool OnAdLoadInterceptor(AdType adType) override;
    bool OnAdShowInterceptor(AdType adType, const std::string& adPlacement) override;
    std::string InterceptorReason() override { return "IAP"; }
};

// Measures total play time, unlike the interstitial rule further down, which measures today's.
class QxAdSessionTimeInterceptor final : public IAdShowInterceptor {
public:
    bool OnAdShowInterceptor(AdType adType, const std::string& adPlacement) override;
    std::string InterceptorReason() override { return "Session Time"; }
};

// The object that checks should also be the one that listens: counts are cached in ADCounterMap,
// and a second object that has already cached a count would not see what the first one adds.
class QxAdTypeShowLimitCountInterceptor final : public QxSdk::Interceptor::QxAdDefaultListener,
                                                public IAdLoadInterceptor,
                                                public IAdShowInterceptor {
public:
    static constexpr const char* ShowLimitDayKey = "ad_show_limit_day_key";

    // Rolls the day over.
    QxAdTypeShowLimitCountInterceptor();
    bool OnAdLoadInterceptor(AdType adType) override;
    bool OnAdShowInterceptor(AdType adType, const std::string& adPlacement) override;
    std::string InterceptorReason() override { return "AdType Show Count Limit Intercept"; }
    void OnAdDisplayed(const QxSdk::Ad::QxAdInfo& info) override;

    // Names both the preference and the entry in ADCounterMap, so the cache and the stored count
    // stay in step.
    static std::string CountKey(AdType adType);
    static std::int32_t Limit(AdType adType);

private:
    std::int32_t Count(AdType adType);
    bool Reached(AdType adType);
    std::map<std::string, std::int32_t> ADCounterMap;
};

class QxAdInterstitialDailySessionTimeInterceptor final : public IAdShowInterceptor {
public:
    bool OnAdShowInterceptor(AdType adType, const std::string& adPlacement) override;
    std::string InterceptorReason() override { return "Daily Session Time"; }
};

}  // namespace Corvane::Ad::Interceptor

namespace QxSdk::Interceptor {

// Holds no fields of its own: the times live in preferences, so separate objects share them and
// the spacing outlasts a restart.
class QxAdInterstitialIntervalInterceptor final : public QxAdDefaultListener,
                                                  public AdLoad::IAdShowInterceptor,
                                                  public AdListener::QxAdWillShowListener {
public:
    static constexpr const char* INTERSTITIAL_AD_LAST_SHOW_TIME = "interstitial_ad_last_show_time";
    static constexpr const char* REWARD_AD_LAST_SHOW_TIME = "reward_ad_last_show_time";

    bool OnAdShowInterceptor(AdType adType, const std::string& adPlacement) override;
    std::string InterceptorReason() override { return "Interstitial Interval Intercept"; }
    void OnAdWillShow(AdType adType, const std::string& adPlacement) override;
    void OnAdDisplayed(const Ad::QxAdInfo& info) override;

    // The stored time, or nothing when it is missing or unreadable.
    static std::int64_t LastShowTime(const std::string& key);
};

}  // namespace QxSdk::Interceptor
