/*
 * Declares the getters through which ad code reads unit ids, switches and counts, many of them per
 * ad format. The class rests on two host interfaces, a source of remote values and the local
 * preferences, together with a debug flag given at construction. Of the two private helpers, one
 * picks the key name and the other reads a string with it.
 */
#pragma once
// Every remote-configuration key of the ad layer with its default, in one place. Lookups never
// fail: a missing key gives the default.
#include <memory>
#include <string>
#include <vector>

#include "ads/sdk/host_interfaces.h"

namespace QxSdk::Repository {

class QxAdRepository {
public:
    QxAdRepository(bool isDebugProduct, std::shared_ptr<App::IBrindex> brindex,
                   std::shared_ptr<App::IBasicPreferences> preferences);

    int GetAdTypeRequestStartTime(AdType adType);
    bool EnableAmazon();
    std::string GetAamzonAppId();
    std::string GetAmazonBannerId();
    std::string GetAmazonInterstitialId();
    std::string GetAmazonRewardId();
    std::vector<int> GetExcludeErrorType();
    std::string GetVerveId3();
    std::string GetBannerID();
    std::vector<std::string> GetInterstitialWaterFallIds();
    std::vector<std::string> GetRewardWaterFallIds();
    int GetConfigInt(const std::string& key, int defaultValue);
    bool GetConfigBool(const std::string& key, bool defaultValue);
    bool IsBannerManualRefresh();
    int GetBannerManualRefreshSecond(const std::string& networkName);
    std::string GetAlternateUnitId(AdType adType);
    bool IsOpenAlternate(AdType adType);
    std::string GetDynamicAdTypeID(AdType adType);
    bool GetDynamicAdTypeUpType(AdType adType);
    bool GetDynamicAdTypeCeilingType(AdType adType);
    int GetDynamicAdTypeDownType(AdType adType);
    bool GetDynamicAdTypeSwitch(AdType adType);
    App::AdTypeDynamicConfig GetAdTypeDynamicConfig(AdType adType);
    bool GetNewUserStrategySwitch(AdType adType);
    std::string GetNewUserAdUnitId(AdType adType);
    int GetNewUserShowCount(AdType adType);
    int GetNewUserFailCount(AdType adType);
    bool EnableReportReportImmediately();

private:
    // A debug product reads its own set of keys: "abc" becomes "abc_t", while a release product
    // keeps "abc". This only builds the name; the lookup is still up to the caller.
    std::string Debug(const std::string& key) const { return isDebugProduct_ ? key + "_t" : key; }
    // A null brindex_ skips the lookup and gives the same default as a missing key, so a caller
    // can't tell the two apart.
    std::string Text(const std::string& key) { return brindex_ ? brindex_->GetGameStringValue(key, "") : ""; }

    bool isDebugProduct_;
    std::shared_ptr<App::IBrindex> brindex_;
    std::shared_ptr<App::IBasicPreferences> preferences_;
};

}  // namespace QxSdk::Repository
