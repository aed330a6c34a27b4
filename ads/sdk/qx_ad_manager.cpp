/*
 * Static functions work on one shared State. InitSdk fills it, subscribes to the mediation SDK's
 * initialised event and starts that SDK; the event is queued to the main thread, where
 * OnSdkInitialized schedules the first loads through the provider. Those loads run in the load
 * service, which comes back to RetrieveQxAd for the ad objects cached here by unit id. The show
 * functions ask the interceptors, get a ready unit from the context, tell the dispatcher and then
 * show the ad.
 */
#include "ads/sdk/qx_ad_manager.h"

#include <vector>

#include "ads/mediation/mediation_sdk.h"
#include "ads/sdk/amazon_max_mediation.h"
#include "ads/sdk/iab_cmp_v2_data_storage.h"
#include "ads/sdk/qx_ad_reward_show_listener_wrapper.h"
#include "ads/sdk/qx_ad_utils.h"

namespace QxSdk {

namespace Mediation = Corvane::Ads::Mediation;

namespace {

struct State {
    // Owns the ad objects. RetrieveQxAd hands out raw pointers into this map, valid until
    // DestroyBanner or ResetForTests removes the entry.
    std::map<std::string, std::unique_ptr<Ad::QxAd>> qxAds;
    std::shared_ptr<AdLoad::QxAdLoadService> loadService;
    std::shared_ptr<App::QxAdSdkInitConfig> config;
    std::unique_ptr<AdUnitId::QxAdUnitIdContext> context;
    std::shared_ptr<AdReport::AdAnalysisReport> report;
    std::unique_ptr<AdListener::QxAdListenerDispatcher> dispatcher;
    std::unique_ptr<Repository::QxAdRepository> repository;
    std::shared_ptr<App::IBasicAdProvider> provider;
    std::shared_ptr<App::IBasicPreferences> preferences;
    // Set later than hasInit: hasInit means that the layer's own objects exist, this one that the
    // mediation SDK has reported back.
    bool maxInitSuccess = false;
    std::vector<std::shared_ptr<AdLoad::IAdShowInterceptor>> showInterceptors;
    bool hasInit = false;
    // Empty until InitSdk subscribes; ResetForTests needs it to unsubscribe.
    std::optional<Mediation::Multicast<Mediation::SdkConfiguration>::Token> initToken;
};

State& S() {
    // Never destroyed: at exit the ad objects would cancel their timers on an engine that is gone.
    static auto* state = new State();
    return *state;
}

}  // namespace

bool QxAdManager::hasInit() {
    return S().hasInit;
}
bool QxAdManager::MaxInitSuccess() {
    return S().maxInitSuccess;
}
std::shared_ptr<App::QxAdSdkInitConfig> QxAdManager::Config() {
    return S().config;
}
std::shared_ptr<App::IBasicAdProvider> QxAdManager::BasicAdProvider() {
    return S().provider;
}
// InitQxSDK assigns the provider from the config unconditionally, so one set here before InitSdk
// is replaced.
void QxAdManager::SetBasicAdProvider(std::shared_ptr<App::IBasicAdProvider> p) {
    S().provider = std::move(p);
}
std::shared_ptr<App::IBasicPreferences> QxAdManager::BasicPreferences() {
    return S().preferences;
}
void QxAdManager::SetBasicPreferences(std::shared_ptr<App::IBasicPreferences> p) {
    S().preferences = std::move(p);
}
// Null until InitQxSDK has run. State keeps ownership, so callers must not delete or store the
// pointer beyond a reset.
Repository::QxAdRepository* QxAdManager::AdRepository() {
    return S().repository.get();
}
std::shared_ptr<AdLoad::QxAdLoadService> QxAdManager::LoadService() {
    return S().loadService;
}
AdUnitId::QxAdUnitIdContext* QxAdManager::AdUnitIdContext() {
    return S().context.get();
}
AdReport::AdAnalysisReport* QxAdManager::AdAnalysisReport() {
    return S().report.get();
}
AdListener::QxAdListenerDispatcher* QxAdManager::Dispatcher() {
    return S().dispatcher.get();
}
std::size_t QxAdManager::AdCount() {
    return S().qxAds.size();
}

void QxAdManager::ResetForTests() {
    auto& s = S();
    // Unsubscribes first, as the token is lost when the State is replaced below.
    if (s.initToken) Mediation::Sdk().Events().OnSdkInitialized.Remove(*s.initToken);
    // The strategies cancel their timers through the provider: drop them while it is known.
    s.context.reset();
    s.qxAds.clear();
    s.dispatcher.reset();
    s = State{};
}

// Starts the layer synchronously and the mediation SDK asynchronously. The first callback runs
// before this function returns, the second on the main thread once the SDK has reported.
void QxAdManager::InitSdk(const std::shared_ptr<App::QxAdSdkInitConfig>& config,
                          const std::function<void(bool)>& OnQxAdSDKInitializedEvent,
                          const std::function<void(bool)>& OnSdkInitializedEvent) {
    // With a null config nothing is started and neither callback is called.
    if (!config) return;
    S().config = config;
    InitQxSDK(config);
    if (OnQxAdSDKInitializedEvent) OnQxAdSDKInitializedEvent(S().hasInit);
    auto& sdk = Mediation::Sdk();
    // The event handler holds its own copy of the provider, so on a foreign thread it need not
    // read State, which belongs to the main thread.
    auto provider = S().provider;
    // Subscribed before InitializeSdk is called, so that the event cannot be missed however early
    // it comes.
    S().initToken = sdk.Events().OnSdkInitialized.Add([provider, OnSdkInitializedEvent](
                                                          const Mediation::SdkConfiguration&) {
        // The SDK may call from any thread: only queue the work over.
        if (provider)
            provider->QueueOnMainThread([OnSdkInitializedEvent] { OnSdkInitialized(OnSdkInitializedEvent); });
    });
    if (S().repository->EnableAmazon()) AmazonMaxMediation::Instance().Init(false);
    // Logging, key and user id are handed over before InitializeSdk, which starts the SDK and
    // therefore stays last.
    sdk.SetVerboseLogging(config->verboseLoggingEnable);
    sdk.SetSdkKey(config->sdkKey);
    sdk.SetUserId(config->userID);
    sdk.InitializeSdk();
}

// The order matters: the repository takes the preferences, the dispatcher takes the report, and
// the context is made when the objects reachable through the static getters are already in place.
void QxAdManager::InitQxSDK(const std::shared_ptr<App::QxAdSdkInitConfig>& config) {
    auto& s = S();
    s.provider = config->BasicAdProvider;
    s.preferences = config->BasicPreferences;
    s.repository =
        std::make_unique<Repository::QxAdRepository>(config->IsDebugProduct, config->IBrindex, s.preferences);
    s.loadService = std::make_shared<AdLoad::QxAdLoadService>();
    s.report = std::make_shared<AdReport::AdAnalysisReport>();
    for (const auto& r : config->Reporters) {
        s.report->AddReporter(r);
        r->Init();
    }
    s.dispatcher = std::make_unique<AdListener::QxAdListenerDispatcher>();
    // The report is registered for four kinds of event ahead of the game's listeners, whose Add
    // functions do nothing until hasInit is set.
    s.dispatcher->AddQxAdListener(s.report);
    s.dispatcher->AddQxRequestStartedListener(s.report);
    s.dispatcher->AddQxRevenueListener(s.report);
    s.dispatcher->AddQxRewardedAdListener(s.report);
    s.context = std::make_unique<AdUnitId::QxAdUnitIdContext>();
    for (const auto& i : config->ShowInterceptors) s.showInterceptors.push_back(i);
    for (const auto& i : config->LoadInterceptors) s.loadService->AddLoadInterceptor(i);
    // Set last, because the public functions test only this flag and then use the report,
    // dispatcher and context without null checks.
    s.hasInit = true;
}

void QxAdManager::OnSdkInitialized(const std::function<void(bool)>& onSdkInitialized) {
    auto& s = S();
    // The call was queued, so the state may have been reset before it arrives.
    if (!s.hasInit) return;
    s.maxInitSuccess = true;
    // The host is told before consent is passed on and loads are scheduled, so a change it makes
    // to the shared config's IsGranted or InitSuccessStartRequest in this callback still counts.
    if (onSdkInitialized) onSdkInitialized(true);
    const std::string purposes = CMP::IabCmpV2DataStorage::getPurposesString();
    // Without stored purposes only the host's own consent may be passed on.
    if (purposes.empty()) Mediation::Sdk().SetHasUserConsent(s.config && s.config->IsGranted);
    if (auto es = s.report->GetEsAdReporter()) es->ReportEs("ad_initialization", AdReport::ReportParams{});
    s.context->OnSDKInitSuccess();
    SessionColdStartCreateBanner();
    // With this flag both full-screen formats are loaded at once. Otherwise a format is loaded
    // only if FirstRequest has marked it, in this session or an earlier one.
    if (s.config->InitSuccessStartRequest) {
        SessionColdStartLoadInterstitial();
        SessionColdStartLoadRewarded();
        return;
    }
    // FirstRequest stores 1, and 1 > 0 schedules the load. A format never asked for reads as the
    // default -1 and waits for its first request.
    if (s.preferences &&
        s.preferences->GetInt(std::string(HasClientRequestAdType) + AdTypeName(AdType::Reward), -1) > 0)
        SessionColdStartLoadRewarded();
    if (s.preferences &&
        s.preferences->GetInt(std::string(HasClientRequestAdType) + AdTypeName(AdType::Interstitial), -1) > 0)
        SessionColdStartLoadInterstitial();
}

// Runs after a delay, so it looks the load service up again instead of relying on one seen when it
// was scheduled.
void QxAdManager::LoadInterstitialAction() {
    if (auto l = S().loadService) l->LoadAdType(AdType::Interstitial, "session_start");
}
void QxAdManager::LoadRewardedAction() {
    if (auto l = S().loadService) l->LoadAdType(AdType::Reward, "session_start");
}
void QxAdManager::CreateBannerAction() {
    if (auto l = S().loadService) l->CreateBanner();
}
// Counterpart of the ProcessApplicationFocus(false) made before a full-screen show.
void QxAdManager::RestoreFocusAction() {
    if (auto p = S().provider) p->ProcessApplicationFocus(true);
}

// The delay comes from the repository and is 0 when not configured.
void QxAdManager::SessionColdStartLoadInterstitial() {
    if (!S().hasInit) return;
    S().provider->DispatchAfter(
        static_cast<float>(S().repository->GetAdTypeRequestStartTime(AdType::Interstitial)),
        App::AdAction(&QxAdManager::LoadInterstitialAction), "LoadInterstitial");
}

void QxAdManager::SessionColdStartLoadRewarded() {
    if (!S().hasInit) return;
    S().provider->DispatchAfter(static_cast<float>(S().repository->GetAdTypeRequestStartTime(AdType::Reward)),
                                App::AdAction(&QxAdManager::LoadRewardedAction), "LoadRewarded");
}

void QxAdManager::SessionColdStartCreateBanner() {
    if (!S().hasInit) return;
    S().provider->DispatchAfter(static_cast<float>(S().repository->GetAdTypeRequestStartTime(AdType::Banner)),
                                App::AdAction(&QxAdManager::CreateBannerAction), "CreateBanner");
}

// Marks a format as wanted by the game, once per stored preferences, and starts its first load if
// the SDK is up.
void QxAdManager::FirstRequest(AdType adType) {
    auto& s = S();
    if (!s.hasInit || !s.preferences) return;
    const std::string key = std::string(HasClientRequestAdType) + AdTypeName(adType);
    // A missing key reads as -1 and goes on to store 1; the next call reads 1, and 1 >= 0 returns
    // here, also in later sessions.
    if (s.preferences->GetInt(key, -1) >= 0) return;
    s.preferences->SetInt(key, 1);
    // Before the SDK is up the stored mark is enough: OnSdkInitialized reads it and schedules the
    // load.
    if (!s.maxInitSuccess) return;
    if (adType == AdType::Interstitial)
        SessionColdStartLoadInterstitial();
    else
        SessionColdStartLoadRewarded();
}

void QxAdManager::FirstRequestInterstitial() {
    FirstRequest(AdType::Interstitial);
}
void QxAdManager::FirstRequestReward() {
    FirstRequest(AdType::Reward);
}

// A listener given before initialisation is dropped, not kept for later. The earliest place to
// register is the first callback of InitSdk; the same holds for the three functions below.
void QxAdManager::AddQxAdListener(const std::shared_ptr<AdListener::QxAdListener>& l) {
    if (S().hasInit) S().dispatcher->AddQxAdListener(l);
}
void QxAdManager::AddQxAdWillShowListener(const std::shared_ptr<AdListener::QxAdWillShowListener>& l) {
    if (S().hasInit) S().dispatcher->AddQxAdWillShowListener(l);
}
void QxAdManager::AddQxRewardedAdListener(const std::shared_ptr<AdListener::QxRewardedAdListener>& l) {
    if (S().hasInit) S().dispatcher->AddQxRewardedAdListener(l);
}
void QxAdManager::AddQxAdRevenueListener(const std::shared_ptr<AdListener::QxAdRevenueListener>& l) {
    if (S().hasInit) S().dispatcher->AddQxRevenueListener(l);
}

// Asks every interceptor even after one has blocked, so that the report names all the reasons: two
// blocks with reasons a and b give "a|b|". With reportReason false the answer is the same but
// nothing is reported, which lets CanShowAd be asked freely.
bool QxAdManager::AdTypeShowIntercept(AdType adType, const std::string& adPlacement, bool reportReason) {
    std::string reasons;
    bool blocked = false;
    // Loops over a copy, so the iteration stays valid if the list changes while an interceptor
    // runs.
    const auto interceptors = S().showInterceptors;
    for (const auto& i : interceptors) {
        const bool r = i->OnAdShowInterceptor(adType, adPlacement);
        if (reportReason && r) reasons += i->InterceptorReason() + "|";
        blocked = blocked || r;
    }
    if (reportReason && blocked) {
        if (auto es = S().report->GetEsAdReporter()) es->OnAdWillShowHinder(adPlacement, adType, reasons);
        return true;
    }
    return blocked;
}

Ad::QxAd* QxAdManager::RetrieveQxAd(const std::string& adUnitId, AdType adType) {
    auto& s = S();
    // No unit configured: no ad object (and no SDK banner view for an empty id).
    if (!s.hasInit || adUnitId.empty()) return nullptr;
    // The unit id alone is the key; adType matters only when the object is first made.
    auto it = s.qxAds.find(adUnitId);
    if (it != s.qxAds.end()) return it->second.get();
    std::unique_ptr<Ad::QxAd> ad;
    // The banner class is chosen once, at creation. A later change of the manual refresh switch
    // takes effect only after DestroyBanner has removed the old object.
    if (adType == AdType::Reward)
        ad = std::make_unique<Ad::QxRewardedAd>(adUnitId);
    else if (adType == AdType::Interstitial)
        ad = std::make_unique<Ad::QxInterstitialAd>(adUnitId);
    else if (s.repository->IsBannerManualRefresh())
        ad = std::make_unique<Ad::QxBannerManualRefreshAd>(adUnitId);
    else
        ad = std::make_unique<Ad::QxBannerAd>(adUnitId);
    // Taken before the move, which leaves ad empty. The map becomes the owner.
    auto* raw = ad.get();
    s.qxAds.emplace(adUnitId, std::move(ad));
    return raw;
}

void QxAdManager::ShowBanner(const std::string& adPlacement) {
    if (!S().hasInit || AdTypeShowIntercept(AdType::Banner, adPlacement, true)) return;
    auto* ad = RetrieveQxAd(S().context->GetBannerId(), AdType::Banner);
    // Null when no banner id is configured.
    if (!ad) return;
    ad->SetAdPlacement(adPlacement);
    ad->Show();
}

void QxAdManager::HideBanner() {
    if (!S().hasInit) return;
    // The map holds the base type, so the cast is needed to reach Hide. A null from RetrieveQxAd
    // stays null through the cast and is skipped.
    if (auto* banner =
            dynamic_cast<Ad::QxBannerAd*>(RetrieveQxAd(S().context->GetBannerId(), AdType::Banner)))
        banner->Hide();
}

void QxAdManager::DestroyBanner() {
    auto& s = S();
    if (!s.hasInit) return;
    // Erasing inside the loop would invalidate its iterator, so the keys are collected first and
    // erased afterwards.
    std::vector<std::string> keys;
    for (auto& e : s.qxAds)
        if (auto* banner = dynamic_cast<Ad::QxBannerAd*>(e.second.get())) {
            // Destroy must come before the erase below, which deletes the object. The next
            // RetrieveQxAd for this id builds a new one.
            banner->Destroy();
            keys.push_back(e.first);
        }
    for (const auto& k : keys) s.qxAds.erase(k);
}

void QxAdManager::ShowInterstitial(const std::string& adChance) {
    auto& s = S();
    if (!s.hasInit) return;
    auto* es = s.report->GetEsAdReporter();
    // The chance is reported before the interceptors are asked, so blocked chances are counted
    // too.
    if (es) es->OnAdChance(adChance, AdType::Interstitial);
    if (AdTypeShowIntercept(AdType::Interstitial, adChance, true)) return;
    // Reported before a unit is looked for, so it also covers shows that end for lack of a ready
    // ad.
    s.report->ReportAdWillShow(adChance, AdType::Interstitial);
    std::string unit;
    if (!s.context->GetReadyAdTypeUnitID(AdType::Interstitial, unit)) return;
    s.provider->ProcessApplicationFocus(false);
    s.dispatcher->OnAdWillShow(AdType::Interstitial, adChance);
    auto* ad = RetrieveQxAd(unit, AdType::Interstitial);
    if (!ad) return;
    // The placement is set before Show so that it is already known when the ad starts.
    ad->SetAdPlacement(adChance);
    ad->Show();
    // Focus is given back by a fixed delay after Show and does not wait for the ad to be hidden.
    s.provider->DispatchAfter(1.0f, App::AdAction(&QxAdManager::RestoreFocusAction),
                              "ProcessApplicationFocus");
}

void QxAdManager::ShowRewarded(const std::string& adChance,
                               const std::shared_ptr<AdListener::QxAdRewardShowListener>& listener) {
    auto& s = S();
    if (!s.hasInit) return;
    if (auto* es = s.report->GetEsAdReporter()) es->OnAdChance(adChance, AdType::Reward);
    if (AdTypeShowIntercept(AdType::Reward, adChance, true)) return;
    s.report->ReportAdWillShow(adChance, AdType::Reward);
    auto wrapper = std::make_shared<AdListener::QxAdRewardShowListenerWrapper>(listener);
    std::string unit;
    // Without a ready unit the caller is answered at once, and the wrapper is never registered
    // with the dispatcher.
    if (!s.context->GetReadyAdTypeUnitID(AdType::Reward, unit)) {
        wrapper->OnRewardNotReady();
        return;
    }
    s.provider->ProcessApplicationFocus(false);
    s.dispatcher->OnAdWillShow(AdType::Reward, adChance);
    // Registered for both ad and reward events before Show, so that nothing raised during Show is
    // missed.
    s.dispatcher->AddQxAdListener(wrapper);
    s.dispatcher->AddQxRewardedAdListener(wrapper);
    auto* ad = RetrieveQxAd(unit, AdType::Reward);
    if (!ad) {
        wrapper->OnRewardNotReady();
        return;
    }
    ad->SetAdPlacement(adChance);
    ad->Show();
    // Waiting begins only once Show has been called; the not-ready paths return earlier and never
    // start it.
    wrapper->StartWaitAdEvent();
    s.provider->DispatchAfter(1.0f, App::AdAction(&QxAdManager::RestoreFocusAction),
                              "ProcessApplicationFocus");
}

// Answers for the interceptors only. Whether an ad is loaded is a separate question, put to
// IsReady.
bool QxAdManager::CanShowAd(AdType adType, const std::string& adPlacement) {
    return S().hasInit && !AdTypeShowIntercept(adType, adPlacement, false);
}

// The flag is tested first because the context is null before initialisation.
bool QxAdManager::IsReady(AdType adType) {
    return S().hasInit && S().context->IsReady(adType);
}

}  // namespace QxSdk
