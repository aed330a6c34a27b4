/*
 * Supplies the time, naming and logging helpers the ad code shares. The naming functions turn a
 * network's reported name into the ids and labels used for reporting by searching the lower-cased
 * name for known words, where the first match wins, so the order of the tests is part of the
 * result. Settings come from the ad manager's repository and provider, and the helpers check for
 * their absence. MatchWaterFallFailErrorType decides which load errors may lower a waterfall's
 * base tier.
 */
#include "ads/sdk/qx_ad_utils.h"

#include <algorithm>
#include <ctime>

#include "ads/sdk/qx_ad_manager.h"
#include "engine/log.h"
#include "engine/uuid.h"

namespace QxSdk {

namespace {
// Changes only A to Z, so the result does not depend on the locale and other bytes pass through.
std::string Lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return s;
}
bool Has(const std::string& text, const char* word) {
    return text.find(word) != std::string::npos;
}
}  // namespace

std::int64_t QxAdUtils::ConvertDataTimeToLong(DateTime dateTime) {
    return std::chrono::round<std::chrono::milliseconds>(dateTime.time_since_epoch()).count();
}

// Returns local wall-clock time as milliseconds, not a UTC epoch value: at UTC+2 it is 7,200,000
// ahead of GetUtcNowTimeStamp, so the two must not be compared. tm_gmtoff is in seconds, hence the
// factor of 1000.
std::int64_t QxAdUtils::GetCurrentTimestamp() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    return ConvertDataTimeToLong(now) + static_cast<std::int64_t>(local.tm_gmtoff) * 1000;
}

std::int64_t QxAdUtils::GetUtcNowTimeStamp() {
    return ConvertDataTimeToLong(std::chrono::system_clock::now());
}

QxAdUtils::DateTime QxAdUtils::ConvertLongToDateTime(std::int64_t ms) {
    return DateTime(std::chrono::milliseconds(ms));
}

// Counts full 24-hour spans, not calendar dates: 47 hours gives 1. Swapped arguments give a
// negative count, or 0 within a day.
int QxAdUtils::TimeInterval(DateTime earlier, DateTime later) {
    return static_cast<int>((ConvertDataTimeToLong(later) - ConvertDataTimeToLong(earlier)) / 86'400'000);
}

std::string QxAdUtils::GetGUID() {
    std::string id = engine::NewUuid();
    std::erase(id, '-');
    return Lower(id);
}

std::string QxAdUtils::FormatAdUnitId(const Ad::QxAdInfo* info) {
    if (!info) return {};
    const std::string n = Lower(info->NetworkName);
    auto provider = QxAdManager::BasicAdProvider();
    auto repository = QxAdManager::AdRepository();
    if (Has(n, "applovin")) return info->AdUnitId;
    // The separator is added even without a provider, so placement "p" then becomes "p_".
    if (Has(n, "unity")) return info->NetworkPlacement + "_" + (provider ? provider->GetUnityGameId() : "");
    if (Has(n, "verve"))
        return info->NetworkPlacement + "_" + (provider ? provider->GetVerveId2() : "") + "_" +
               (repository ? repository->GetVerveId3() : "");
    if (!Has(n, "amazon")) return info->NetworkPlacement;
    // Amazon ids come from the repository by format instead of from the ad info, so without a
    // repository the result is empty.
    if (!repository) return {};
    switch (info->AdType) {
        case AdType::Banner:
            return repository->GetBannerID();
        case AdType::Interstitial:
            return repository->GetAmazonInterstitialId();
        case AdType::Reward:
            return repository->GetAmazonRewardId();
    }
    return {};
}

std::string QxAdUtils::FormatAdType(AdType adType) {
    if (adType == AdType::Banner) return "Banner";
    if (adType == AdType::Interstitial) return "Fullscreen";
    // Any type other than the two above gets this label.
    return "Rewarded Ad";
}

std::string QxAdUtils::GetAdTypeShowCountKey(AdType adType) {
    return "user_" + GetLowerAdTypeStr(adType) + "_count";
}
std::string QxAdUtils::GetAdTypeRevenueKey(AdType adType) {
    return "user_" + GetLowerAdTypeStr(adType) + "_ltv";
}

const std::vector<std::string>& QxAdExtened::ADToTrans() {
    static const std::vector<std::string> names = {"unity",  "facebook", "admob",  "applovin",
                                                   "inmobi", "tapjoy",   "pangle", "vungle"};
    return names;
}

std::string QxAdExtened::FormatNetwork(const Ad::QxAdInfo* info) {
    if (!info || info->NetworkName.empty()) return {};
    const std::string n = Lower(info->NetworkName);
    // Aliases are tested before the shared list, so "TikTok" becomes "pangle". A name matching
    // nothing is returned in lower case.
    if (Has(n, "fyber")) return "inneractive";
    if (Has(n, "tiktok")) return "pangle";
    if (Has(n, "verve")) return "pubnative";
    if (Has(n, "amazon")) return "amazon";
    if (Has(n, "liftoff") || Has(n, "monetize")) return "vungle";
    for (const auto& name : ADToTrans())
        if (Has(n, name.c_str())) return name;
    return n;
}

// True means the error counts towards demotion. The built-in codes apply only without a
// repository; an empty list from the repository makes every error count.
bool QxAdExtened::MatchWaterFallFailErrorType(const Ad::QxAdError& error) {
    auto repository = QxAdManager::AdRepository();
    const std::vector<int> excluded =
        repository ? repository->GetExcludeErrorType() : std::vector<int>{-1000, -1001, -1009};
    return std::find(excluded.begin(), excluded.end(), error.Code) == excluded.end();
}

void AdLogger::Log(const std::string& message) {
    engine::Debug::Log("[Adlog]: " + message);
}

void AdLogger::Log(AdType adType, const std::string& message) {
    engine::Debug::Log("[Adlog]-" + AdTypeName(adType) + ": " + message);
}

void AdLogger::LogFatal(const std::string& message, const std::exception_ptr& exception) {
    // Goes to the provider rather than the engine log, and the message is dropped when there is no
    // provider.
    if (auto provider = QxAdManager::BasicAdProvider()) provider->LogFatal(message, exception);
}

}  // namespace QxSdk
