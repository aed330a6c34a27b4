/*
 * Answers the layer's configuration questions by building a key, usually from the lower-case
 * format name and a suffix, and looking it up in the brindex source with a built-in default.
 * Nothing is cached here, so each call asks the source again. Without a source the typed getters
 * fall back to their defaults. The dynamic config of a format is the exception: it comes from the
 * ad provider.
 */
#include "ads/sdk/qx_ad_repository.h"

#include "ads/sdk/qx_ad_manager.h"

namespace QxSdk::Repository {

namespace {
// Only the text is lowered, so word must already be lower case. The text is taken by value and the
// caller's string stays unchanged.
bool ContainsNoCase(std::string text, const std::string& word) {
    // Shifts A to Z only: 'G' is 71, and 71 - 65 + 97 = 103, which is 'g'. Other bytes pass
    // through, and the result does not depend on the locale.
    for (auto& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text.find(word) != std::string::npos;
}
}  // namespace

QxAdRepository::QxAdRepository(bool isDebugProduct, std::shared_ptr<App::IBrindex> brindex,
                               std::shared_ptr<App::IBasicPreferences> preferences)
    : isDebugProduct_(isDebugProduct), brindex_(std::move(brindex)), preferences_(std::move(preferences)) {}

// QxAdManager uses this as the delay before a format's first load; the default 0 asks for no extra
// wait.
int QxAdRepository::GetAdTypeRequestStartTime(AdType adType) {
    switch (adType) {
        case AdType::Banner:
        case AdType::Interstitial:
        case AdType::Reward:
            return GetConfigInt(GetLowerAdTypeStr(adType) + "_request_time", 0);
    }
    return 0;
}

bool QxAdRepository::EnableAmazon() {
    return GetConfigBool("amazon_sdk_switch", false);
}
std::string QxAdRepository::GetAamzonAppId() {
    return Text("amazon_app_id");
}
std::string QxAdRepository::GetAmazonBannerId() {
    return Text("amazon_slot_id_banner");
}
std::string QxAdRepository::GetAmazonInterstitialId() {
    return Text("amazon_slot_id_int");
}
std::string QxAdRepository::GetAmazonRewardId() {
    return Text("amazon_slot_id_rew");
}

std::vector<int> QxAdRepository::GetExcludeErrorType() {
    // Serves both as the default given to the source and as the answer when there is no source.
    const std::vector<int> builtIn = {-1000, -1001, -1009};
    return brindex_ ? brindex_->GetGameIntArrayValue("dynamic_demote_code_exclude", builtIn) : builtIn;
}

std::string QxAdRepository::GetVerveId3() {
    return Text("verve_id_3");
}
std::string QxAdRepository::GetBannerID() {
    // The key passes through Debug first, as do the waterfall and dynamic id keys; the Amazon keys
    // are used as written.
    return Text(Debug("ad_banner_id"));
}

// Without a source the list is empty, so callers must cope with having no ids.
std::vector<std::string> QxAdRepository::GetInterstitialWaterFallIds() {
    return brindex_ ? brindex_->GetGameStringArrayValue(Debug("dynamic_ad_interstitial_id"), {})
                    : std::vector<std::string>{};
}

std::vector<std::string> QxAdRepository::GetRewardWaterFallIds() {
    return brindex_ ? brindex_->GetGameStringArrayValue(Debug("dynamic_ad_reward_id"), {})
                    : std::vector<std::string>{};
}

// The default is also passed to the source, which decides when to use it.
int QxAdRepository::GetConfigInt(const std::string& key, int defaultValue) {
    return brindex_ ? brindex_->GetGameIntValue(key, defaultValue) : defaultValue;
}

bool QxAdRepository::GetConfigBool(const std::string& key, bool defaultValue) {
    return brindex_ ? brindex_->GetGameBoolValue(key, defaultValue) : defaultValue;
}

bool QxAdRepository::IsBannerManualRefresh() {
    return GetConfigBool("banner_client_refresh_switch", false);
}

// The interval depends on the network that filled the banner, matched as part of its name in any
// letter case. "Google AdMob" reads the first key with default 29; a name with neither word, or an
// empty one, reads the second with default 14.
int QxAdRepository::GetBannerManualRefreshSecond(const std::string& networkName) {
    if (ContainsNoCase(networkName, "admob") || ContainsNoCase(networkName, "google"))
        return GetConfigInt("banner_refresh_interval_admob", 29);
    return GetConfigInt("banner_refresh_interval_notadmob", 14);
}

// Here the format name stands inside the key, between "ad_" and "_id_w", not at its start.
std::string QxAdRepository::GetAlternateUnitId(AdType adType) {
    return Text("ad_" + GetLowerAdTypeStr(adType) + "_id_w");
}

bool QxAdRepository::IsOpenAlternate(AdType adType) {
    return GetConfigBool(GetLowerAdTypeStr(adType) + "_winner_switch", false);
}

std::string QxAdRepository::GetDynamicAdTypeID(AdType adType) {
    return Text(Debug("request_ad_" + GetLowerAdTypeStr(adType) + "_id"));
}

bool QxAdRepository::GetDynamicAdTypeUpType(AdType adType) {
    return GetConfigBool(GetLowerAdTypeStr(adType) + "_request_up_type", false);
}

bool QxAdRepository::GetDynamicAdTypeCeilingType(AdType adType) {
    return GetConfigBool(GetLowerAdTypeStr(adType) + "_request_ceiling_type", false);
}

// An integer with default 0, unlike the up and ceiling settings above, which are switches.
int QxAdRepository::GetDynamicAdTypeDownType(AdType adType) {
    return GetConfigInt(GetLowerAdTypeStr(adType) + "_request_down_type", 0);
}

bool QxAdRepository::GetDynamicAdTypeSwitch(AdType adType) {
    return GetConfigBool(GetLowerAdTypeStr(adType) + "_max_switch", false);
}

// Fetched through QxAdManager at each call, so a provider exchanged by SetBasicAdProvider is used
// at once. Without one a default-constructed config is returned.
App::AdTypeDynamicConfig QxAdRepository::GetAdTypeDynamicConfig(AdType adType) {
    auto provider = QxAdManager::BasicAdProvider();
    return provider ? provider->GetAdTypeDynamicConfig(adType) : App::AdTypeDynamicConfig{};
}

bool QxAdRepository::GetNewUserStrategySwitch(AdType adType) {
    // Banners have no new-user strategy, so the answer is false whatever the configuration holds.
    if (adType == AdType::Banner) return false;
    return GetConfigBool(GetLowerAdTypeStr(adType) + "_newuser_switch", false);
}

std::string QxAdRepository::GetNewUserAdUnitId(AdType adType) {
    return Text(GetLowerAdTypeStr(adType) + "_newuser_id");
}

int QxAdRepository::GetNewUserShowCount(AdType adType) {
    return GetConfigInt(GetLowerAdTypeStr(adType) + "_newuser_show", 0);
}

int QxAdRepository::GetNewUserFailCount(AdType adType) {
    return GetConfigInt(GetLowerAdTypeStr(adType) + "_newuser_fail", 0);
}

bool QxAdRepository::EnableReportReportImmediately() {
    return GetConfigBool("enableAdReportImmediately", false);
}

}  // namespace QxSdk::Repository
