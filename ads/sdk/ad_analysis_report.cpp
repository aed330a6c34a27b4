/*
 * Turns ad callbacks into named analytics events. AdAnalysisReport passes each callback to its
 * reporters in turn; a reporter picks the event name, fills a ReportParams and hands it to its
 * host kit. QxAdManager supplies the provider, the preferences and the ad object, and a missing
 * one costs fields or stored counts but not the event. The ES reporter also keeps state between
 * calls: OnAdRequest leaves the source that onAdRequestStarted sends, and paid ads raise counters
 * kept in the preferences, so the order of steps there decides which numbers an event carries.
 */
#include "ads/sdk/ad_analysis_report.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include "ads/mediation/mediation_sdk.h"
#include "ads/sdk/qx_ad_manager.h"
#include "ads/sdk/qx_ad_utils.h"

namespace QxSdk::AdReport {

namespace {

// Without a format argument std::to_chars writes the fewest digits that read back as the same
// value: 0.1f becomes "0.1", where std::to_string would give "0.100000". It also ignores the
// locale, so the decimal mark is always a point.
template <class T>
std::string ShortestText(T value) {
    // The shortest form of a float or double needs at most 24 characters, so the conversion cannot
    // run out of room and its error code needs no check.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

}  // namespace

// A string is returned as it is, int 3 becomes "3" and float 1.5 becomes "1.5". A value holding
// none of these three types gives an empty string.
std::string ReportValueText(const ReportValue& value) {
    if (auto s = std::get_if<std::string>(&value)) return *s;
    if (auto i = std::get_if<int>(&value)) return std::to_string(*i);
    if (auto f = std::get_if<float>(&value)) return ShortestText(*f);
    return {};
}

// --- fan-out ---

void AdAnalysisReport::AddReporter(const std::shared_ptr<IAdAnalysisReporter>& reporter) {
    // The search compares pointers, so adding the same object twice has no effect, while two
    // separate reporters of one class would both be kept and both hear every event.
    if (!reporter || std::find(_reporters.begin(), _reporters.end(), reporter) != _reporters.end()) return;
    _reporters.push_back(reporter);
}

// Finds the reporter by its runtime type and returns the first match in registration order. The
// pointer is borrowed from the list and is null when no ES reporter was added, so callers must
// check it.
ESAdReporter* AdAnalysisReport::GetEsAdReporter() const {
    for (const auto& r : _reporters)
        if (auto es = dynamic_cast<ESAdReporter*>(r.get())) return es;
    return nullptr;
}

// Every Report method goes through here. The text in `what` is used only in the log line for a
// reporter that throws.
template <class Call>
void AdAnalysisReport::Each(const Call& call, const char* what) {
    // The loop runs over a copy because a reporter may add another one while handling the event,
    // which could reallocate the vector and invalidate the iterators. A reporter added that way
    // first hears the next event.
    const auto reporters = _reporters;
    for (const auto& r : reporters) {
        try {
            call(*r);
        } catch (...) {
            // std::current_exception is null outside a handler, so it has to be taken here;
            // catching everything also covers exceptions not derived from std::exception.
            AdLogger::LogFatal(std::string("ad reporter failed on ") + what, std::current_exception());
        }
    }
}

// The lambdas in these methods capture their arguments by reference, which holds only because Each
// finishes every call before it returns. Queuing the calls for later would need copies.
void AdAnalysisReport::ReportAdRequest(const std::string& source, const std::string& unit, AdType type) {
    Each([&](IAdAnalysisReporter& r) { r.OnAdRequest(source, unit, type); }, "OnAdRequest");
}
void AdAnalysisReport::ReportAdWillShow(const std::string& source, AdType type) {
    Each([&](IAdAnalysisReporter& r) { r.OnAdWillShow(source, type); }, "OnAdWillShow");
}
void AdAnalysisReport::ReportAdRequestStarted(const std::string& unit, AdType type) {
    Each([&](IAdAnalysisReporter& r) { r.onAdRequestStarted(unit, type); }, "onAdRequestStarted");
}
void AdAnalysisReport::ReportAdLoaded(const Ad::QxAdInfo& info) {
    Each([&](IAdAnalysisReporter& r) { r.OnAdLoaded(info); }, "OnAdLoaded");
}
void AdAnalysisReport::ReportAdLoadedFailed(const std::string& message, const Ad::QxAdError& error) {
    Each([&](IAdAnalysisReporter& r) { r.OnAdLoadFailed(message, error); }, "OnAdLoadFailed");
}
void AdAnalysisReport::ReportAdDisplayed(const Ad::QxAdInfo& info) {
    Each([&](IAdAnalysisReporter& r) { r.OnAdDisplayed(info); }, "OnAdDisplayed");
}
void AdAnalysisReport::ReportAdClick(const Ad::QxAdInfo& info) {
    Each([&](IAdAnalysisReporter& r) { r.OnAdClick(info); }, "OnAdClick");
}
void AdAnalysisReport::ReportAdDisplayFailed(const Ad::QxAdInfo& info, const Ad::QxAdError& error) {
    Each([&](IAdAnalysisReporter& r) { r.OnDisplayFailed(info, error); }, "OnDisplayFailed");
}
void AdAnalysisReport::ReportAdHidden(const Ad::QxAdInfo& info) {
    Each([&](IAdAnalysisReporter& r) { r.OnAdHidden(info); }, "OnAdHidden");
}
void AdAnalysisReport::ReportAdRevenuePaid(const Ad::QxAdInfo& info) {
    Each([&](IAdAnalysisReporter& r) { r.onAdRevenuePaid(info); }, "onAdRevenuePaid");
}
void AdAnalysisReport::ReportAdReward(const Ad::QxAdInfo& info, const Ad::QxReward& reward) {
    Each([&](IAdAnalysisReporter& r) { r.OnUserRewarded(info, reward); }, "OnUserRewarded");
}

// --- ES ---

void ESAdReporter::OnAdChance(const std::string& adPlacement, AdType adType) {
    // The ES channel gets no chance, hinder or will-show event for banners; their requests, load
    // results and paid shows are still reported.
    if (adType == AdType::Banner) return;
    ReportParams p;
    p.Set("ad_type", GetLowerAdTypeStr(adType));
    p.Set("source", adPlacement);
    ReportEs("ad_chance", p);
}

void ESAdReporter::OnAdWillShowHinder(const std::string& adPlacement, AdType adType,
                                      const std::string& reason) {
    if (adType == AdType::Banner) return;
    ReportParams p;
    p.Set("ad_type", GetLowerAdTypeStr(adType));
    p.Set("source", adPlacement);
    p.Set("reason", reason);
    ReportEs("ad_willshow_hinder", p);
}

void ESAdReporter::ReportEs(const std::string& eventName, const ReportParams& params) {
    // Without a kit the event is dropped silently, so an ES reporter built with a null kit can
    // still be called.
    if (ESKitReporter) ESKitReporter->ESReport(eventName, params);
}

void ESAdReporter::SetESCommonParams(const std::string& key, const ReportValue& value) {
    if (ESKitReporter) ESKitReporter->SetESCommonParams(key, value);
}

void ESAdReporter::OnAdWillShow(const std::string& adPlacement, AdType adType) {
    if (adType == AdType::Banner) return;
    ReportParams p;
    p.Set("source", adPlacement);
    p.Set("ad_type", GetLowerAdTypeStr(adType));
    ReportEs("ad_willshow", p);
}

// Returns a reference so that the same choice serves for writing in OnAdRequest and for reading in
// onAdRequestStarted. Every type other than interstitial and reward falls into the banner slot.
std::string& ESAdReporter::RequestSource(AdType adType) {
    if (adType == AdType::Interstitial) return interstitialRequestSource;
    if (adType == AdType::Reward) return rewardRequestSource;
    return bannerRequestSource;
}

// Adds the price bounds the ad object carries in externalParams. An unknown ad unit adds nothing,
// and the event goes out without these fields.
void ESAdReporter::AddDynamicAdInfo(const std::string& adUnitId, AdType adType, ReportParams& params) const {
    auto ad = QxAdManager::RetrieveQxAd(adUnitId, adType);
    if (!ad) return;
    auto& ext = ad->externalParams;
    // The floor decides for the whole group: without it none of the other fields is sent, even if
    // present. The count checks also matter because operator[] would insert a missing key into the
    // ad's own map.
    if (!ext.count("request_floor")) return;
    params.Set("request_floor", ReportValueText(ext["request_floor"]));
    // Floor and ceiling always travel together, as text: a float floor of 1.5 with no ceiling is
    // sent as "1.5" and "". By contrast, ceiling_type is left out when absent.
    params.Set("request_ceiling",
               ext.count("request_ceiling") ? ReportValueText(ext["request_ceiling"]) : "");
    // Passed on with its own type instead of as text; a default-constructed value stands in when
    // the ad has none.
    params.Set("retry_request_number",
               ext.count("retry_request_number") ? ext["retry_request_number"] : ReportValue{});
    if (ext.count("ceiling_type")) params.Set("ceiling_type", ReportValueText(ext["ceiling_type"]));
}

void ESAdReporter::OnAdRequest(const std::string& requestSource, const std::string& adUnitId, AdType adType) {
    ReportParams p;
    p.Set("ad_type", GetLowerAdTypeStr(adType));
    p.Set("request_source", requestSource);
    p.Set("ad_unit_id", adUnitId);
    AddDynamicAdInfo(adUnitId, adType, p);
    ReportEs("ad_request", p);
    // onAdRequestStarted receives no source, so the last one is remembered here. There is one slot
    // per ad type, and a second request of that type overwrites it.
    RequestSource(adType) = requestSource;
}

void ESAdReporter::onAdRequestStarted(const std::string& adUnitId, AdType adType) {
    ReportParams p;
    p.Set("ad_type", GetLowerAdTypeStr(adType));
    p.Set("ad_unit_id", adUnitId);
    p.Set("ad_unit_format", QxAdUtils::FormatAdType(adType));
    // Left out until a request of this type has named a source.
    if (!RequestSource(adType).empty()) p.Set("request_source", RequestSource(adType));
    AddDynamicAdInfo(adUnitId, adType, p);
    ReportEs("ad_request_max", p);
}

// Builds the fields shared by the load, hide, click, display-failure and paid events; callers add
// their own fields to the returned set.
ReportParams ESAdReporter::GetESEventValues(const Ad::QxAdInfo& info) const {
    ReportParams p;
    p.Set("ad_type", GetLowerAdTypeStr(info.AdType));
    p.Set("ad_unit_id", info.AdUnitId);
    p.Set("ad_unit_format", QxAdUtils::FormatAdType(info.AdType));
    p.Set("network_name", QxAdExtened::FormatNetwork(&info));
    p.Set("source", info.Placement);
    p.Set("creative_id", info.CreativeIdentifier);
    // The cast yields the float that ReportValue can hold.
    p.Set("publisher_revenue", static_cast<float>(QxAdExtened::RevenuePositive(info)));
    p.Set("max_callback_id", info.MaxCallbackId);
    if (auto provider = QxAdManager::BasicAdProvider())
        if (auto af = provider->GetAFID()) p.Set("af_id", *af);
    if (info.AdType == AdType::Reward) {
        p.Set("total_reward_show_count", _totalRewardShowCount);
        p.Set("today_reward_show_count", _todayRewardShowCount);
    }
    return p;
}

void ESAdReporter::OnAdLoaded(const Ad::QxAdInfo& info) {
    auto p = GetESEventValues(info);
    // Success and failure share the event ad_request_return and are told apart by max_code. It is
    // text in both, so the field keeps one type.
    p.Set("max_code", std::string("200"));
    AddDynamicAdInfo(info.AdUnitId, info.AdType, p);
    ReportEs("ad_request_return", p);
}

// A failed load comes with no QxAdInfo, so the event has only what the error holds: code, type and
// unit, without network, placement or revenue. The message is not sent.
void ESAdReporter::OnAdLoadFailed(const std::string&, const Ad::QxAdError& error) {
    ReportParams p;
    p.Set("max_code", std::to_string(error.Code));
    p.Set("ad_type", GetLowerAdTypeStr(error.AdType));
    p.Set("ad_unit_id", error.adUnitId);
    AddDynamicAdInfo(error.adUnitId, error.AdType, p);
    ReportEs("ad_request_return", p);
}

void ESAdReporter::OnAdHidden(const Ad::QxAdInfo& info) {
    ReportEs("ad_hidden", GetESEventValues(info));
}
void ESAdReporter::OnAdClick(const Ad::QxAdInfo& info) {
    ReportEs("ad_click", GetESEventValues(info));
}
void ESAdReporter::OnDisplayFailed(const Ad::QxAdInfo& info, const Ad::QxAdError&) {
    ReportEs("ad_display_failed", GetESEventValues(info));
}

// Keeps a running show count and revenue sum per ad type in the preferences and passes both on as
// common fields. With 4 shows and 0.5 stored, a paid ad worth 0.25 leaves 5 and 0.75. Without
// preferences nothing is stored or passed on.
void ESAdReporter::OnAdTypeRevenue(const Ad::QxAdInfo& info) {
    auto prefs = QxAdManager::BasicPreferences();
    if (!prefs) return;
    const auto countKey = QxAdUtils::GetAdTypeShowCountKey(info.AdType);
    const int count = prefs->GetInt(countKey, 0) + 1;
    prefs->SetInt(countKey, count);
    SetESCommonParams(countKey, count);
    const auto revenueKey = QxAdUtils::GetAdTypeRevenueKey(info.AdType);
    const float revenue =
        prefs->GetFloat(revenueKey, 0.0f) + static_cast<float>(QxAdExtened::RevenuePositive(info));
    prefs->SetFloat(revenueKey, revenue);
    SetESCommonParams(revenueKey, revenue);
}

// Raises the lifetime count and today's count, the latter restarting when the install day changes.
// With total 7, today 3 and stored day 2, a reward on day 3 gives total 8 and today 1; another on
// that day gives 9 and 2.
void ESAdReporter::RaiseRewardCounts() {
    auto prefs = QxAdManager::BasicPreferences();
    if (!prefs) return;
    _totalRewardShowCount = prefs->GetInt(_artRewardedAdManagerTotalRewardShowCountKey, 0) + 1;
    prefs->SetInt(_artRewardedAdManagerTotalRewardShowCountKey, _totalRewardShowCount);
    auto provider = QxAdManager::BasicAdProvider();
    const int day = provider ? provider->GetDaysAfterInstall() : 0;
    // Tests for a different day rather than a later one, so a day number that goes backwards also
    // restarts the count. The new day must be stored with the reset, or every later reward would
    // reset it again.
    if (prefs->GetInt(_artRewardedAdManagerTodayRewardShowCountInstallDaysKey, 0) != day) {
        _todayRewardShowCount = 0;
        prefs->SetInt(_artRewardedAdManagerTodayRewardShowCountKey, 0);
        prefs->SetInt(_artRewardedAdManagerTodayRewardShowCountInstallDaysKey, day);
    }
    _todayRewardShowCount = prefs->GetInt(_artRewardedAdManagerTodayRewardShowCountKey, 0) + 1;
    prefs->SetInt(_artRewardedAdManagerTodayRewardShowCountKey, _todayRewardShowCount);
}

void ESAdReporter::onAdRevenuePaid(const Ad::QxAdInfo& info) {
    // Comes before the event is sent, so the common fields already include this ad when ad_didshow
    // goes out.
    OnAdTypeRevenue(info);
    auto p = GetESEventValues(info);
    p.Set("currency", std::string("USD"));
    if (auto ad = QxAdManager::RetrieveQxAd(info.AdUnitId, info.AdType)) {
        auto w = ad->externalParams.find("winner");
        if (w != ad->externalParams.end()) p.Set("winner", w->second);
    }
    // The parameters were filled above, so this event carries the counts as they stood before this
    // reward; the raised ones appear from the next reward event on.
    if (info.AdType == AdType::Reward) RaiseRewardCounts();
    ReportEs("ad_didshow", p);
}

// --- attribution ---

void AFAdReporter::onAdRevenuePaid(const Ad::QxAdInfo& info) {
    // Without a provider the event still goes out, with an empty AppVersion and no customer id.
    auto provider = QxAdManager::BasicAdProvider();
    ReportParams p;
    p.Set("AppVersion", provider ? provider->GetAppVer() : std::string());
    p.Set("NetworkPlacementId", QxAdUtils::FormatAdUnitId(&info));
    p.Set("NetworkName", QxAdExtened::FormatNetwork(&info));
    p.Set("AdUnitId", info.AdUnitId);
    p.Set("AdUnitFormat", QxAdUtils::FormatAdType(info.AdType));
    p.Set("Country", Corvane::Ads::Mediation::Sdk().GetSdkConfiguration().CountryCode);
    // Sent as text made from the uncast revenue, whereas the ES event carries it as a float.
    p.Set("af_revenue", ShortestText(QxAdExtened::RevenuePositive(info)));
    p.Set("af_currency", std::string("USD"));
    if (provider)
        if (auto af = provider->GetAFID()) p.Set("af_customer_user_id", *af);
    _afKitReporter->AFReport("ad_" + GetLowerAdTypeStr(info.AdType) + "_didshow_source", p);
}

void AFAdReporter::OnAdWillShow(const std::string&, AdType adType) {
    // Sent for banners too, unlike the ES will-show event, and with no fields; the placement is
    // ignored.
    _afKitReporter->AFReport("ad_" + GetLowerAdTypeStr(adType) + "_willshow_source", ReportParams{});
}

// --- second analytics channel ---

namespace {
// Every type that is neither banner nor interstitial is reported as AD_Reward.
const char* FlurryEvent(AdType t) {
    return t == AdType::Banner ? "AD_Banner" : t == AdType::Interstitial ? "ZRInterstitial" : "AD_Reward";
}
}  // namespace

void FlurryAdReporter::OnAdWillShow(const std::string& adPlacement, AdType adType) {
    ReportParams p;
    auto provider = QxAdManager::BasicAdProvider();
    if (adType == AdType::Banner) {
        // The banner key is spelled with an underscore and the other without. The receiving
        // channel sees them as two different keys, so merging the spellings would split its data.
        p.Set("will_show", adPlacement);
    } else {
        p.Set("willshow", adPlacement);
        p.Set("first_login_version", provider ? provider->GetFirstLoginAppVer() : std::string());
    }
    _flurryKitReporter->FlurryReport(FlurryEvent(adType), p);
}

void FlurryAdReporter::OnAdRequest(const std::string&, const std::string&, AdType adType) {
    // Only interstitial requests reach this channel. They use the same event name as the
    // interstitial will-show, display, click and paid calls, with the data of the step in the
    // parameters.
    if (adType != AdType::Interstitial) return;
    auto provider = QxAdManager::BasicAdProvider();
    ReportParams p;
    p.Set("network", provider ? provider->GetNetworkReachabilityType() : std::string());
    _flurryKitReporter->FlurryReport("ZRInterstitial", p);
}

void FlurryAdReporter::OnAdDisplayed(const Ad::QxAdInfo& info) {
    if (info.AdType != AdType::Interstitial) return;
    auto provider = QxAdManager::BasicAdProvider();
    ReportParams p;
    p.Set("network", provider ? provider->GetNetworkReachabilityType() : std::string());
    _flurryKitReporter->FlurryReport("ZRInterstitial", p);
}

void FlurryAdReporter::OnAdClick(const Ad::QxAdInfo& info) {
    if (info.AdType != AdType::Interstitial) return;
    ReportParams p;
    p.Set("click", info.Placement);
    _flurryKitReporter->FlurryReport("ZRInterstitial", p);
}

void FlurryAdReporter::onAdRevenuePaid(const Ad::QxAdInfo& info) {
    ReportParams p;
    // The did_show field is tied to the revenue callback, for every ad type, and not to
    // OnAdDisplayed.
    p.Set("did_show", info.Placement);
    _flurryKitReporter->FlurryReport(FlurryEvent(info.AdType), p);
}

// --- AB-test statistics ---

void ABTestAdReporter::OnAdWillShow(const std::string&, AdType adType) {
    _abTestKitReporter->Report("ad_" + GetLowerAdTypeStr(adType) + "_will_show");
}

void ABTestAdReporter::onAdRevenuePaid(const Ad::QxAdInfo& info) {
    // This name starts with the ad type, while the will-show name above puts "ad_" in front of it.
    _abTestKitReporter->Report(GetLowerAdTypeStr(info.AdType) + "_publisher_revenue",
                               static_cast<float>(QxAdExtened::RevenuePositive(info)));
}

}  // namespace QxSdk::AdReport
