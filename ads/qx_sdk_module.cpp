/*
 * Joins the ad SDK to the game: it starts the SDK with the game's interceptors and reporters, then
 * serves as the provider, preference store and analytics outlet the SDK calls back into.
 * InitQxAdSDK starts it once; the SDK's callbacks lead to InitFinish, which answers the launch at
 * once or, for GDPR users with the consent form switched on, after OnCMPEnableInitEvent. Country
 * rows from the config are matched on first use and kept in the module, while the common ES fields
 * are shared by the whole process. A shared_ptr must own the module before the start, because it
 * hands itself out through shared_from_this.
 */
#include "ads/qx_sdk_module.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <sstream>
#include <utility>

#include "ads/game_ad_interceptors.h"
#include "ads/ge_sdk_starter.h"
#include "ads/mediation/mediation_sdk.h"
#include "ads/sdk/amazon_max_mediation.h"
#include "ads/sdk/iab_cmp_v2_data_storage.h"
#include "ads/sdk/qx_ad_manager.h"
#include "ads/sdk/qx_ad_sdk_init_config.h"
#include "ads/sdk/qx_ad_utils.h"
#include "ads/tile_ad_qx_sdk_util.h"
#include "core/log/log_manager.h"
#include "core/logic/pb/boot.h"
#include "core/logic/pb/route_context.h"
#include "core/platform/coroutine_util.h"
#include "core/platform/date_time_utils.h"
#include "core/platform/qx_f_app_info.h"
#include "core/platform/qx_f_session_mgr.h"
#include "core/platform/qx_ids.h"
#include "core/platform/qx_preferences.h"
#include "engine/lifecycle.h"
#include "engine/main_thread.h"
#include "engine/platform/device_info.h"
#include "launch/framework/consent/qx_gdpr.h"
#include "launch/framework/infrastructure/infrastructure_config_mgr.h"
#include "launch/framework/switches/ad_tracking_requester.h"
#include "remote_config/analytics/apps_flyer_info.h"
#include "remote_config/analytics/firebase_initializer.h"
#include "remote_config/server_logs/server_log.h"
#include "state/config/client_config.h"

namespace Corvane::Ad {

namespace {

using Config::ClientConfig;
using Infrastructure::ServerLogs::ServerLog;
using QxFramework::QxFAppInfo;
using QxFramework::QxPreferences;
using QxSdk::AdType;
using QxSdk::QxAdManager;
using QxSdk::AdReport::ReportParams;
using QxSdk::AdReport::ReportValue;
using LaunchState = Basic::Launch::LaunchState;

// The reference is to the live dictionary: SetESCommonParams writes through it, ResetForTests
// empties it, and EsCommonParams returns it by value.
Logic::Dictionary& CommonFields() {
    // Never destroyed: the ES reporter may still hand fields over while statics go away.
    static auto* fields = new Logic::Dictionary();
    return *fields;
}

// A value that is not a string, int or float becomes a default-constructed Object, so ToDictionary
// still keeps its key.
Logic::Object ToObject(const ReportValue& value) {
    if (auto* s = std::get_if<std::string>(&value)) return Logic::Object(*s);
    if (auto* i = std::get_if<int>(&value)) return Logic::Object(*i);
    if (auto* f = std::get_if<float>(&value)) return Logic::Object(*f);
    return Logic::Object();
}

Logic::Dictionary ToDictionary(const ReportParams& params) {
    Logic::Dictionary out;
    for (const auto& [key, value] : params.Entries()) out[key] = ToObject(value);
    return out;
}

// With channel "ESLOG", event "x" and the parameters a=1 and b=2, the text after the prefix reads
// "[ESLOG]: Name: x , params: a=1,b=2".
std::string ConsoleLine(const char* channel, const std::string& name, const ReportParams& params) {
    // The literal is split before "Adlog" because a hex escape swallows every hex digit after it,
    // and the "A" would be read as part of \x90.
    std::string line = std::string(
                           "\xE3\x80\x90"
                           "Adlog\xE3\x80\x91[") +
                       channel + "]: Name: " + name + " , params: ";
    bool first = true;
    for (const auto& [key, value] : params.Entries()) {
        if (!first) line += ",";
        first = false;
        line += key + "=" + QxSdk::AdReport::ReportValueText(value);
    }
    return line;
}

// A whole decimal integer, or nothing.
std::optional<std::int64_t> ParseInt(const std::string& text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text: "12x" parses as 12 but stops at the x, so it gives
    // nothing. A number too large for 64 bits sets the error, and leading spaces or a plus sign
    // are not accepted either.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Ignores letter case, so "us" matches "US", while "US" and "USA" already differ by length. The
// casts to unsigned char are needed because tolower is undefined for negative char values.
bool SameCountry(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// "10|30" gives {10, 30}. A piece that is not a whole number becomes 1 and keeps its place, so
// "10|x|30" gives {10, 1, 30}. Empty text gives an empty list.
std::vector<int> ParseBounds(const std::string& text) {
    std::vector<int> out;
    std::stringstream in(text);
    std::string piece;
    while (std::getline(in, piece, '|')) {
        const auto v = ParseInt(piece);
        out.push_back(v ? static_cast<int>(*v) : 1);
    }
    return out;
}

}  // namespace

// The first row for the country wins, wherever it stands. An "other" row is only remembered, since
// the exact match may come later: with rows "US", "other", "DE" and country "de" the third is
// returned. Of several "other" rows the last is the fallback, and the result is null when neither
// kind exists.
template <class Row>
std::shared_ptr<const Row> QxSDKModule::MatchCountryRow(const std::vector<std::shared_ptr<const Row>>& rows,
                                                        const std::string& country) {
    std::shared_ptr<const Row> fallback;
    for (const auto& row : rows) {
        if (!row) continue;
        if (SameCountry(row->Country, country)) return row;
        if (row->Country == "other") fallback = row;
    }
    return fallback;
}

// The template's body is in this source file, so other sources can link only to the row types
// instantiated here. A new row type used from elsewhere needs its own line.
template std::shared_ptr<const Config::ConfigAdunitEcpmRawMeta> QxSDKModule::MatchCountryRow(
    const std::vector<std::shared_ptr<const Config::ConfigAdunitEcpmRawMeta>>&, const std::string&);
template std::shared_ptr<const Config::ConfigClientRequestEcpmRawMeta> QxSDKModule::MatchCountryRow(
    const std::vector<std::shared_ptr<const Config::ConfigClientRequestEcpmRawMeta>>&, const std::string&);

// --- start ---

void QxSDKModule::InitQxAdSDK(const LaunchCallback& callback) {
    // With ads switched off the launch still hears Success, so it is not held up by an SDK that
    // will not start.
    if (!Ads::TileAdQxSDKUtil::AdSDKEnable()) {
        if (callback) callback(LaunchState::Success);
        return;
    }
    if (started_) {
        // One start per process; a later caller still hears once.
        if (callback) callback(initFinished_ ? LaunchState::Success : LaunchState::Fail);
        return;
    }
    // Set before the SDK is touched, so a nested or later call takes the branch above and cannot
    // replace callback_. A failed start does not clear it.
    started_ = true;
    callback_ = callback;

    // The blacklist rows are read from the config at this point and handed over as lists. The
    // second argument is brand and model joined by a space, such as "Brand Model".
    auto blackList = std::make_shared<QxSdk::AdLoad::QxAdBlackListInterceptor>(
        QxFAppInfo::GetDeviceBrand(), QxFAppInfo::GetDeviceBrand() + " " + QxFAppInfo::GetDeviceModel(),
        InitOSVersionInfo(), GetDeviceData(), GetOsDeviceData());
    using namespace Interceptor;
    auto typeSwitch = std::make_shared<QxAdTypeConfigInterceptor>();
    auto chance = std::make_shared<QxAdAdChanceInterceptor>();
    auto level = std::make_shared<QxAdLevelInterceptor>();
    auto iap = std::make_shared<QxAdIAPInterceptor>();
    auto session = std::make_shared<QxAdSessionTimeInterceptor>();
    auto interval = std::make_shared<QxSdk::Interceptor::QxAdInterstitialIntervalInterceptor>();
    auto showCount = std::make_shared<QxAdTypeShowLimitCountInterceptor>();
    auto daily = std::make_shared<QxAdInterstitialDailySessionTimeInterceptor>();
    // The objects kept here are the same ones placed in the interceptor lists below. InitFinish
    // registers them as listeners, so the events they hear reach the instances that decide about
    // later ads. The interval object is kept twice because it is registered through two different
    // interfaces.
    intervalListener_ = interval;
    intervalWillShow_ = interval;
    showCountListener_ = showCount;

    // Kept in a member because two places must agree on it: the builder tells the SDK whether to
    // request ads as it starts, and InitFinish makes the first request itself when the SDK was
    // told not to.
    shouldInitSuccessRequest_ = Ads::TileAdQxSDKUtil::ShouldInitSuccessRequest();

    auto& settings = Basic::Infrastructure::InfrastructureConfigMgr::Instance();
    // Throws std::bad_weak_ptr if no shared_ptr owns the module yet.
    auto self = shared_from_this();
    // The module passes itself as provider, preferences and reporter target, so the SDK may call
    // any of those methods from here on. The show list is the longer one: chance, level, interval
    // and session checks apply when an ad is shown, not when it is loaded.
    QxSdk::App::QxAdSdkInitConfig::Builder builder(settings.AdSdkKey());
    builder.SetIsDebugProduct(settings.IsTestEnv())
        .SetUserId(QxFAppInfo::GetUUid())
        .SetIBrindex(self)
        .SetBasicAdProvider(self)
        .SetBasicPreferences(self)
        .SetInitStartRequestConfig(shouldInitSuccessRequest_)
        .SetAdLoadInterceptors({typeSwitch, blackList, iap, showCount})
        .SetAdShowInterceptors(
            {typeSwitch, blackList, chance, level, iap, interval, showCount, session, daily})
        .SetAdReporter({std::make_shared<QxSdk::AdReport::ESAdReporter>(self),
                        std::make_shared<QxSdk::AdReport::AFAdReporter>(self),
                        std::make_shared<QxSdk::AdReport::FlurryAdReporter>(self),
                        std::make_shared<QxSdk::AdReport::FireBaseAdReporter>(self),
                        std::make_shared<QxSdk::AdReport::ABTestAdReporter>(self)})
        .SetVerboseLogging(false)
        .SetIsGranted(Basic::Consent::QxGdpr::IsGranted());
    QxSdk::AmazonMaxMediation::Instance().SetBuiltInIds(
        {settings.AmazonAppId(), settings.AmazonBannerSlotId(), settings.AmazonInterstitialSlotId(),
         settings.AmazonRewardSlotId()});

    // Both callbacks below branch on this flag, so it has to be settled before InitSdk. The form
    // needs the config switch and a GDPR user together.
    cmpEnable_ = ClientConfig::GameBoolValue("google_CMP", false) && Basic::Consent::QxGdpr::IsGDPRUser();
    // Taken before the SDK starts, since the SDK may show its consent form during the start.
    // OnCMPEnableInitEvent compares this older string with the one stored afterwards.
    prePurposesString_ = QxSdk::CMP::IabCmpV2DataStorage::getPurposesString();

    Ads::Mediation::Sdk().SetExtraParameter("consent_flow_enabled", cmpEnable_ ? "True" : "False");
    Ads::Mediation::Sdk().SetIsAgeRestrictedUser(false);

    // The two callbacks hold the module weakly, so a late answer from the SDK finds nothing and
    // returns if the module is gone.
    std::weak_ptr<QxSDKModule> weak = self;
    // Without the consent form the first callback finishes the launch and the second starts the GE
    // SDK, whatever its result. With the form the first does nothing and the second finishes the
    // launch, so the GE SDK has to wait for the consent check in InitFinish.
    QxAdManager::InitSdk(
        builder.Build(),
        [weak](bool result) {
            auto module = weak.lock();
            if (module && !module->cmpEnable_) module->InitFinish(result);
        },
        [weak](bool result) {
            auto module = weak.lock();
            if (!module) return;
            if (module->cmpEnable_) {
                module->InitFinish(result);
                return;
            }
            module->InitGESDK();
        });
}

void QxSDKModule::InitFinish(bool result) {
    // The SDK may report after the launch stopped waiting; the rest still happens, once.
    if (initFinished_) return;
    initFinished_ = true;
    // The listeners and the first ad request belong to a working SDK; after a failed start none of
    // them is set up, but the launch callback below is still answered.
    if (result) {
        QxAdManager::AddQxAdListener(intervalListener_);
        QxAdManager::AddQxAdListener(showCountListener_);
        QxAdManager::AddQxAdWillShowListener(intervalWillShow_);
        QxAdManager::AddQxAdListener(std::make_shared<Ads::TileAdListener>());
        QxAdManager::AddQxAdWillShowListener(shared_from_this());
        if (!shouldInitSuccessRequest_) Ads::TileAdQxSDKUtil::PromiseAdFirstTimeRequest();
    }
    const LaunchState state = result ? LaunchState::Success : LaunchState::Fail;
    // The exchange empties callback_, leaving finish as the holder of the launch callback. The
    // state is fixed here too, so the player's answer to the consent form does not change what the
    // launch hears.
    auto finish = [callback = std::exchange(callback_, {}), state] {
        if (callback) callback(state);
    };
    if (!cmpEnable_) {
        finish();
        return;
    }
    // Only InitGESDK needs the module. finish runs outside the check, so the launch gets its
    // answer even if the module has gone while the form was open.
    std::weak_ptr<QxSDKModule> weak = shared_from_this();
    OnCMPEnableInitEvent(prePurposesString_, [weak, finish] {
        // In a consent region the ad-event helper waits for the player's consent.
        if (auto module = weak.lock(); module && ConsentGranted()) module->InitGESDK();
        finish();
    });
}

void QxSDKModule::InitGESDK() {
    Ads::GESDKStarter::InitGESDK();
}

// In the IAB TCF string each character stands for one purpose, the first for purpose 1, storing
// and reading data on the device. "1011" counts as granted, "0111" does not, and neither does an
// empty string, meaning no answer yet.
bool QxSDKModule::ConsentGranted() {
    const std::string purposes = QxSdk::CMP::IabCmpV2DataStorage::getPurposesString();
    return !purposes.empty() && purposes[0] == '1';
}

// Decides whether an existing player sees the consent form again. The callback runs at once when
// no form is due, otherwise after the form is answered.
void QxSDKModule::OnCMPEnableInitEvent(const std::string& prePurposesString,
                                       const std::function<void()>& initFinishCallback) {
    const std::string current = QxSdk::CMP::IabCmpV2DataStorage::getPurposesString();
    // A string that changed during the start, for example from empty to "1...", means the player
    // has just answered. ReportCMP also writes a fresh stamp, and since the stamp is read further
    // down, the renewal check then counts 0 days.
    if ((prePurposesString.empty() && !current.empty()) || prePurposesString != current)
        ReportCMP("max_init");
    // A player who had answered before but does not grant purpose 1 is asked once more. The key is
    // stored before the form opens, so this extra showing is not repeated on the next start, even
    // if the app closes meanwhile.
    bool retry = false;
    if (!prePurposesString.empty() && !ConsentGranted() && !QxPreferences::HasKey(CMPRetryShowKey)) {
        QxPreferences::SetInt(CMPRetryShowKey, 1);
        retry = true;
    }
    // An unreadable stamp counts as none.
    const auto stamp =
        QxPreferences::HasKey(cmpKey) ? ParseInt(QxPreferences::GetString(cmpKey, "")) : std::nullopt;
    // A retry skips both checks and goes straight to the form. Otherwise a player without a stamp
    // is let through, as there is no earlier report to renew.
    if (!retry) {
        if (!stamp) {
            if (initFinishCallback) initFinishCallback();
            return;
        }
        // The division drops the remainder, so a stamp 1.9 days old counts as 1 day. A stamp later
        // than the current clock gives zero or less, which also counts as recent.
        const std::int64_t days =
            (QxFramework::DateTimeUtils::GetCurrentTimestamp() - *stamp) / QxFramework::DateTimeUtils::OneDay;
        if (days < ConsentRenewDays) {
            if (initFinishCallback) initFinishCallback();
            return;
        }
    }
    std::weak_ptr<QxSDKModule> weak = shared_from_this();
    // The form's answer may come on the SDK's thread.
    Ads::Mediation::Sdk().ShowConsentFlow([weak, initFinishCallback] {
        // Posting brings the report and the callback to the main thread, where the rest of the
        // launch goes on. The callback does not depend on the module still being there.
        engine::MainThread::Post([weak, initFinishCallback] {
            if (auto module = weak.lock()) module->ReportCMP("exist_user");
            if (initFinishCallback) initFinishCallback();
        });
    });
}

// Sends the showing and the resulting purposes as two ES events, then stamps the time.
// ConsentRenewDays is counted from this stamp, so each report puts off the next renewal.
void QxSDKModule::ReportCMP(const std::string& source) {
    ReportParams show;
    show.Set("source", source);
    ESReport("google_cmp_show", show);
    ReportParams params;
    params.Set("IABTCF_PurposeConsents", QxSdk::CMP::IabCmpV2DataStorage::getPurposesString());
    ESReport("google_cmp_params", params);
    QxPreferences::SetString(cmpKey, std::to_string(QxFramework::DateTimeUtils::GetCurrentTimestamp()));
}

// --- provider ---

void QxSDKModule::QueueOnMainThread(std::function<void()> action) {
    engine::MainThread::Post(std::move(action));
}

// The tag is not used. A call from another thread is dropped rather than queued, so the action
// does not run later.
void QxSDKModule::DispatchAfter(float seconds, const QxSdk::App::AdAction& action, const std::string&) {
    // Timers live on the running engine's main thread; without one nothing is timed.
    if (!engine::MainThread::IsCurrent()) return;
    QxFramework::CoroutineUtil::DispatchAfter(seconds, action);
}

// With the tag ignored, the action is all that tells which timer to cancel.
void QxSDKModule::CancelDispatchByTag(const QxSdk::App::AdAction& action, const std::string&) {
    // Ad objects let go of their timers as they go, also once the engine has stopped at exit.
    if (!engine::MainThread::IsCurrent()) return;
    QxFramework::CoroutineUtil::CancelDispatch(action);
}

std::optional<std::string> QxSDKModule::GetAFID() {
    return QxFAppInfo::GetCustomerUserId();
}
std::string QxSDKModule::GetCUID() {
    return QxFramework::QxIDs::GetCUID();
}
std::string QxSDKModule::GetCUIDType() {
    return QxFramework::QxIDs::GetCUIDType();
}
std::string QxSDKModule::GetAppVer() {
    return QxFAppInfo::GetAppVersion();
}
std::string QxSDKModule::GetFirstLoginAppVer() {
    return QxFAppInfo::GetFirstLoginAppVersion();
}
// The reachability value goes out as its number in text form, not as a name.
std::string QxSDKModule::GetNetworkReachabilityType() {
    return std::to_string(QxFAppInfo::GetNetworkReachabilityType());
}
std::string QxSDKModule::GetUnityGameId() {
    return Basic::Infrastructure::InfrastructureConfigMgr::Instance().VideoAdGameId();
}
std::string QxSDKModule::GetVerveId2() {
    return QxFAppInfo::GetAppIdentifier();
}
std::string QxSDKModule::GetVerveId3() {
    return "Corvane";
}
int QxSDKModule::GetDaysAfterInstall() {
    return QxFAppInfo::GetDaysAfterInstall();
}
std::string QxSDKModule::GetAttAlertStatus() {
    return Basic::Tracking::AdTrackingRequester::GetAttAlertStatus();
}
std::string QxSDKModule::GetBundleId() {
    return QxFAppInfo::GetAppIdentifier();
}
void QxSDKModule::LogFatal(const std::string& message, const std::exception_ptr& exception) {
    Basic::Log::LogManager::LogFatal(message, exception, "AD", "P2");
}

// The SDK holds only the number; the engine's own handle stays in routines_, where StopCoroutine
// looks it up. Counting upwards keeps an old id from naming a newer routine.
QxSdk::App::RoutineId QxSDKModule::StartCoroutine(engine::Routine routine) {
    const auto id = ++lastRoutine_;
    routines_[id] = QxFramework::CoroutineUtil::StartCoroutine(std::move(routine));
    return id;
}

// An id that is unknown or already stopped is ignored, so a second stop returns early.
void QxSDKModule::StopCoroutine(QxSdk::App::RoutineId routine) {
    auto it = routines_.find(routine);
    if (it == routines_.end()) return;
    if (engine::MainThread::IsCurrent()) QxFramework::CoroutineUtil::StopCoroutine(it->second);
    routines_.erase(it);
}

// An unknown country becomes "other", the same word that marks the fallback row, so
// MatchCountryRow still finds one. The source is required by the call but not needed here.
std::string QxSDKModule::DeviceCountry() {
    std::string source;
    const std::string country = QxFAppInfo::GetOriginalCountryCodeBySimThenSettings(source);
    return country.empty() ? "other" : country;
}

// A matched row is kept for the module's life, so a later change of config or country has no
// effect on it. While nothing has matched, each call looks again. A row with EcpmInterstitial
// "5|20" gives {5, 20} for interstitials.
std::vector<int> QxSDKModule::GetMatchCountryBoundEcpm(AdType adType) {
    if (!matchBoundEcpm) {
        auto rows = ClientConfig::GetRawMetas<Config::ConfigAdunitEcpmRawMeta>();
        if (rows) matchBoundEcpm = MatchCountryRow(*rows, DeviceCountry());
    }
    if (!matchBoundEcpm) return {1};
    try {
        if (adType == AdType::Interstitial) return ParseBounds(matchBoundEcpm->EcpmInterstitial);
        if (adType == AdType::Reward) return ParseBounds(matchBoundEcpm->EcpmReward);
        // The row has no text for other types such as banners, so they get fixed bounds.
        return {10, 30};
    } catch (...) {
        LogFatal("QxMoPubInitManager matchBoundEcpm: " + matchBoundEcpm->Country, std::current_exception());
        return {10, 30};
    }
}

// Works like the bounds above: the row is matched by country once and then kept. Without a row the
// SDK gets a default-constructed config.
QxSdk::App::AdTypeDynamicConfig QxSDKModule::GetAdTypeDynamicConfig(AdType adType) {
    if (!matchAdTypeDynamicConfig) {
        auto rows = ClientConfig::GetRawMetas<Config::ConfigClientRequestEcpmRawMeta>();
        if (rows) matchAdTypeDynamicConfig = MatchCountryRow(*rows, DeviceCountry());
    }
    const auto& r = matchAdTypeDynamicConfig;
    if (!r) return {};
    // The values are filled in by position: maximum, minimum, middle, floor length, ceiling
    // length, down interval. Swapping two of them would still compile, so the order must follow
    // the fields of AdTypeDynamicConfig.
    switch (adType) {
        case AdType::Interstitial:
            return {r->interstitialRequestMax,    r->interstitialRequestMin,
                    r->interstitialRequestMiddle, r->interstitialFloorLength,
                    r->interstitialCeilingLength, r->interstitialRequestDownInterval};
        case AdType::Reward:
            return {r->RewardRequestMax,  r->RewardRequestMin,    r->RewardRequestMiddle,
                    r->RewardFloorLength, r->RewardCeilingLength, r->RewardRequestDownInterval};
        case AdType::Banner:
            return {r->BannerRequestMax,  r->BannerRequestMin,    r->BannerRequestMiddle,
                    r->BannerFloorLength, r->BannerCeilingLength, r->BannerRequestDownInterval};
    }
    return {};
}

// --- ad-log facts ---

QxSDKModule::~QxSDKModule() {
    // The listeners are registered with the engine and not tied to this object. Without the
    // removal their actions would go on running at focus changes after the module is gone.
    for (auto token : focusListeners_) engine::Lifecycle::RemoveListener(token);
}

std::string QxSDKModule::GetUUid() {
    return QxFAppInfo::GetUUid();
}
// Upper-cases the code for the ad log, so "us" is reported as "US". Unlike DeviceCountry, an empty
// code stays empty here.
std::string QxSDKModule::GetCountryCode(std::string& countrySource) {
    std::string country = QxFAppInfo::GetOriginalCountryCodeBySimThenSettings(countrySource);
    for (char& c : country) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return country;
}
std::int64_t QxSDKModule::GetTimeZoneOffset() {
    return engine::DeviceInfo::UtcOffsetSeconds();
}
std::string QxSDKModule::GetAppVersionName() {
    return QxFAppInfo::GetAppVersion();
}
int QxSDKModule::GetVersionCode() {
    return QxFAppInfo::GetVersionCode();
}
std::string QxSDKModule::GetAppInstanceId() {
    return Infrastructure::FirebaseRelated::FirebaseInitializer::GetAppInstanceID();
}
std::string QxSDKModule::GetAppsFlyerID() {
    return QxLib::appsflyer::AppsFlyerInfo::flyerId();
}
std::string QxSDKModule::GetIdfa() {
    return QxFramework::QxIDs::GetIDFA();
}
std::string QxSDKModule::GetIdfv() {
    return QxFramework::QxIDs::GetIDFV();
}
std::string QxSDKModule::GetGaid() {
    return QxFramework::QxIDs::GetGAID();
}
std::string QxSDKModule::GetAppIdFromAppAppStore() {
    return AppIdFromAppleAppStore();
}
// The number and unit are joined without a space, for example "8192MB".
std::string QxSDKModule::GetMemSizeWithMB() {
    return std::to_string(QxFAppInfo::GetMemSize()) + "MB";
}
std::string QxSDKModule::GetOSVersion() {
    return QxFAppInfo::GetOSVersion();
}
std::string QxSDKModule::GetDeviceType() {
    return "Desktop";
}
// This fixed brand is for the ad log; the blacklist in InitQxAdSDK takes its brand from QxFAppInfo
// instead.
std::string QxSDKModule::GetDeviceBrand() {
    return "Linux";
}
std::string QxSDKModule::GetDeviceModel() {
    return engine::DeviceInfo::DeviceModel();
}
std::string QxSDKModule::GetSystemLanguage() {
    return QxFAppInfo::GetSystemLanguageInTwoLetterCode();
}

// Runs the action each time the app regains focus, not when it loses it. The token is kept so that
// the destructor can remove the listener.
void QxSDKModule::OnAdReturn(std::function<void()> action) {
    focusListeners_.push_back(engine::Lifecycle::AddFocusListener([action = std::move(action)](bool focused) {
        if (focused && action) action();
    }));
}

// Runs the action at once, then again at every focus change, gain or loss alike. Without a session
// manager it runs just this once. The direct call has to come before the action is moved into the
// listener.
void QxSDKModule::OnDeviceInfoLog(std::function<void()> action) {
    if (!action) return;
    action();
    if (QxFramework::QxFSessionMgr::Instance())
        focusListeners_.push_back(
            engine::Lifecycle::AddFocusListener([action = std::move(action)](bool) { action(); }));
}

void QxSDKModule::ProcessApplicationFocus(bool) {
    // The haptics service plays single presets only; there is no running vibration to pause.
}

// --- analytics kits ---

void QxSDKModule::ESReport(const std::string& eventName, const ReportParams& params) {
    // The event goes to the local log as one readable line and to the server log with its
    // parameters as typed objects.
    Basic::Log::LogManager::LogInfo(ConsoleLine("ESLOG", eventName, params));
    ServerLog::Log(Infrastructure::ServerLogs::ES, eventName, ToDictionary(params));
}

// The two base ids go to preferences, so they outlast the session and GetUploadUserInfoDict can
// read them back. They are parsed from their text, so the int 42 and the string "42" are stored
// alike. A base id that is not a whole number falls through and becomes an ordinary common field.
void QxSDKModule::SetESCommonParams(const std::string& key, const ReportValue& value) {
    const auto number = ParseInt(QxSdk::AdReport::ReportValueText(value));
    if (key == FieldInterstitialBaseId && number) {
        QxPreferences::SetInt(KeyUploadUserInfoInterstitialBaseId, static_cast<std::int32_t>(*number));
        return;
    }
    if (key == FieldRewardBaseId && number) {
        QxPreferences::SetInt(KeyUploadUserInfoRewardBaseId, static_cast<std::int32_t>(*number));
        return;
    }
    CommonFields()[key] = ToObject(value);
}

void QxSDKModule::AFReport(const std::string& eventName, const ReportParams& params) {
    Basic::Log::LogManager::LogInfo(ConsoleLine("AFLOG", eventName, params));
    ServerLog::Log(Infrastructure::ServerLogs::AF, eventName, ToDictionary(params));
}

// Flurry events end in the local log; unlike the ES and AF reports, nothing is passed to
// ServerLog.
void QxSDKModule::FlurryReport(const std::string& eventName, const ReportParams& params) {
    Basic::Log::LogManager::LogInfo(ConsoleLine("FlurryLOG", eventName, params));
}

// An event without a value is logged as an integer 1; the overload below keeps the float it is
// given.
void QxSDKModule::Report(const std::string& eventName) {
    ServerLog::LogABAppAction(eventName, 1);
}

void QxSDKModule::Report(const std::string& eventName, float eventValue) {
    ServerLog::LogABAppActionFloat(eventName, eventValue);
}

// Builds the Firebase ad_impression event. The country comes from the mediation SDK's
// configuration, not from the device lookup used elsewhere in this module, and Precision is left
// out altogether when the ad info has none.
void QxSDKModule::FireBaseReportAdImpression(const QxSdk::Ad::QxAdInfo& info) {
    Logic::Dictionary param;
    param["AppVersion"] = QxFAppInfo::GetAppVersion();
    param["Country"] = Ads::Mediation::Sdk().GetSdkConfiguration().CountryCode;
    param["ad_unit_name"] = info.AdUnitId;
    param["ad_source"] = QxSdk::QxAdExtened::FormatNetwork(&info);
    param["NetworkPlacementId"] = QxSdk::QxAdUtils::FormatAdUnitId(&info);
    if (!info.RevenuePrecision.empty()) param["Precision"] = info.RevenuePrecision;
    param["ad_format"] = QxSdk::QxAdUtils::FormatAdType(info.AdType);
    param["currency"] = std::string("USD");
    param["value"] = info.Revenue;
    param["ad_platform"] = std::string("mediation");
    ServerLog::Log(Infrastructure::ServerLogs::Firebase, "ad_impression", param);
}

// --- preferences ---

void QxSDKModule::SetString(const std::string& key, const std::string& value) {
    // The SDK's keys share one store with the keys this module writes itself, such as cmpKey and
    // CMPRetryShowKey, so the names must not collide.
    QxPreferences::SetString(key, value);
}
std::string QxSDKModule::GetString(const std::string& key, const std::string& defaultValue) {
    return QxPreferences::GetString(key, defaultValue);
}
void QxSDKModule::SetInt(const std::string& key, int value) {
    QxPreferences::SetInt(key, value);
}
int QxSDKModule::GetInt(const std::string& key, int defaultValue) {
    return QxPreferences::GetInt(key, defaultValue);
}
void QxSDKModule::SetFloat(const std::string& key, float value) {
    QxPreferences::SetFloat(key, value);
}
float QxSDKModule::GetFloat(const std::string& key, float defaultValue) {
    return QxPreferences::GetFloat(key, defaultValue);
}
bool QxSDKModule::HasKey(const std::string& key) {
    return QxPreferences::HasKey(key);
}
void QxSDKModule::DeleteKey(const std::string& key) {
    QxPreferences::DeleteKey(key);
}

// --- remote configuration ---

bool QxSDKModule::GetGameBoolValue(const std::string& key, bool defaultValue) {
    // These getters ask ClientConfig on every call, unlike the two country rows, which are kept
    // after their first match.
    return ClientConfig::GameBoolValue(key, defaultValue);
}
int QxSDKModule::GetGameIntValue(const std::string& key, int defaultValue) {
    return ClientConfig::GameIntValue(key, defaultValue);
}
std::vector<int> QxSDKModule::GetGameIntArrayValue(const std::string& key,
                                                   const std::vector<int>& defaultValue) {
    return ClientConfig::GameIntArrayValue(key, defaultValue);
}
float QxSDKModule::GetGameFloatValue(const std::string& key, float defaultValue) {
    return ClientConfig::GameFloatValue(key, defaultValue);
}
std::vector<float> QxSDKModule::GetGameFloatArrayValue(const std::string& key,
                                                       const std::vector<float>& defaultValue) {
    return ClientConfig::GameFloatArrayValue(key, defaultValue);
}
std::string QxSDKModule::GetGameStringValue(const std::string& key, const std::string& defaultValue) {
    return ClientConfig::GameStringValue(key, defaultValue);
}
std::vector<std::string> QxSDKModule::GetGameStringArrayValue(const std::string& key,
                                                              const std::vector<std::string>& defaultValue) {
    return ClientConfig::GameStringArrayValue(key, defaultValue);
}

// Passes the coming ad on to the game logic as a GESDKWillShow event, with the ad type as its enum
// number. InitFinish registers the module for this call after a successful start. Before the logic
// has booted there is nobody to tell, and the event is dropped.
void QxSDKModule::OnAdWillShow(AdType adType, const std::string& adPlacement) {
    auto boot = Logic::Pb::IBoot::GetInstance();
    if (!boot) return;
    Logic::Dictionary data;
    data["placement"] = adPlacement;
    data["adtype"] = static_cast<std::int32_t>(adType);
    boot->Emit(boot->NewContext("MiniSDK.GESDKWillShow"), "GESDKWillShow", Logic::Object(data));
}

// --- statics ---

Logic::Dictionary QxSDKModule::EsCommonParams() {
    return CommonFields();
}

void QxSDKModule::ResetForTests() {
    CommonFields() = Logic::Dictionary();
}

// Reads back the base ids that SetESCommonParams stored. An id that was never stored is left out
// rather than reported as 0.
Logic::Dictionary QxSDKModule::GetUploadUserInfoDict() {
    Logic::Dictionary out;
    if (QxPreferences::HasKey(KeyUploadUserInfoInterstitialBaseId))
        out[FieldInterstitialBaseId] = QxPreferences::GetInt(KeyUploadUserInfoInterstitialBaseId, 0);
    if (QxPreferences::HasKey(KeyUploadUserInfoRewardBaseId))
        out[FieldRewardBaseId] = QxPreferences::GetInt(KeyUploadUserInfoRewardBaseId, 0);
    return out;
}

std::string QxSDKModule::AppIdFromAppleAppStore() {
    return Basic::Infrastructure::InfrastructureConfigMgr::Instance().AppleId();
}

// Prefixes the Android API level, so level 33 gives "a-33". The blacklist interceptor receives
// this text along with the OS rows.
std::string QxSDKModule::InitOSVersionInfo() {
    return "a-" + std::to_string(QxFAppInfo::GetAndroidSDKAPILevel());
}

// Turns the config's text flags into booleans. Only an exact "T" blocks an ad type; "t" or an
// empty cell counts as not blocked. Without the table the list is empty.
std::vector<QxSdk::AdLoad::QxAdBlackDeviceData> QxSDKModule::GetDeviceData() {
    std::vector<QxSdk::AdLoad::QxAdBlackDeviceData> out;
    auto rows = ClientConfig::GetRawMetas<Config::ConfigDeviceBlacklistRawMeta>();
    if (!rows) return out;
    for (const auto& r : *rows)
        out.push_back({r->DeviceBrand, r->DeviceModel, r->AdBanner == "T", r->AdInterstitial == "T",
                       r->AdReward == "T"});
    return out;
}

// Same flag rule as the device list, but keyed by the OS text instead of brand and model.
std::vector<QxSdk::AdLoad::QxAdBlackOsVersionData> QxSDKModule::GetOsDeviceData() {
    std::vector<QxSdk::AdLoad::QxAdBlackOsVersionData> out;
    auto rows = ClientConfig::GetRawMetas<Config::ConfigOsBlacklistRawMeta>();
    if (!rows) return out;
    for (const auto& r : *rows)
        out.push_back({r->OS, r->AdBanner == "T", r->AdInterstitial == "T", r->AdReward == "T"});
    return out;
}

}  // namespace Corvane::Ad
