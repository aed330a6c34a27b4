#pragma once
// The ad layer's static facade: starts the layer and then the mediation SDK, shows banners,
// interstitials and rewarded ads after asking the show interceptors, answers whether a format
// may show and whether one is ready, schedules the session's first loads and registers the
// game's listeners. It owns the other objects of the layer. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ads/sdk/ad_analysis_report.h"
#include "ads/sdk/qx_ad.h"
#include "ads/sdk/qx_ad_listener_dispatcher.h"
#include "ads/sdk/qx_ad_load_service.h"
#include "ads/sdk/qx_ad_repository.h"
#include "ads/sdk/qx_ad_sdk_init_config.h"
#include "ads/sdk/qx_ad_unit_id_context.h"

namespace QxSdk {

class QxAdManager {
public:
    static constexpr const char* HasClientRequestAdType = "adSDk_first_request_";

    static void InitSdk(const std::shared_ptr<App::QxAdSdkInitConfig>& config,
                        const std::function<void(bool)>& OnQxAdSDKInitializedEvent,
                        const std::function<void(bool)>& OnSdkInitializedEvent);

    static void AddQxAdListener(const std::shared_ptr<AdListener::QxAdListener>& listener);
    static void AddQxAdWillShowListener(const std::shared_ptr<AdListener::QxAdWillShowListener>& listener);
    static void AddQxRewardedAdListener(const std::shared_ptr<AdListener::QxRewardedAdListener>& listener);
    static void AddQxAdRevenueListener(const std::shared_ptr<AdListener::QxAdRevenueListener>& listener);

    static void ShowBanner(const std::string& adPlacement);
    static void HideBanner();
    static void DestroyBanner();
    static void ShowInterstitial(const std::string& adChance);
    static void ShowRewarded(const std::string& adChance,
                             const std::shared_ptr<AdListener::QxAdRewardShowListener>& listener);
    static bool CanShowAd(AdType adType, const std::string& adPlacement);
    static bool IsReady(AdType adType);
    static Ad::QxAd* RetrieveQxAd(const std::string& adUnitId, AdType adType);
    static void FirstRequestInterstitial();
    static void FirstRequestReward();

    static bool hasInit();
    static bool MaxInitSuccess();
    static std::shared_ptr<App::QxAdSdkInitConfig> Config();
    static std::shared_ptr<App::IBasicAdProvider> BasicAdProvider();
    static void SetBasicAdProvider(std::shared_ptr<App::IBasicAdProvider> provider);
    static std::shared_ptr<App::IBasicPreferences> BasicPreferences();
    static void SetBasicPreferences(std::shared_ptr<App::IBasicPreferences> preferences);
    static Repository::QxAdRepository* AdRepository();
    static std::shared_ptr<AdLoad::QxAdLoadService> LoadService();
    static AdUnitId::QxAdUnitIdContext* AdUnitIdContext();
    static AdReport::AdAnalysisReport* AdAnalysisReport();
    static AdListener::QxAdListenerDispatcher* Dispatcher();
    // Every ad object made so far, by unit id.
    static std::size_t AdCount();

    // Tests only: back to the state before InitSdk (as a new process).
    static void ResetForTests();

    QxAdManager() = delete;

private:
    static void InitQxSDK(const std::shared_ptr<App::QxAdSdkInitConfig>& config);
    static void OnSdkInitialized(const std::function<void(bool)>& onSdkInitialized);
    static bool AdTypeShowIntercept(AdType adType, const std::string& adPlacement, bool reportReason);
    static void SessionColdStartLoadInterstitial();
    static void SessionColdStartLoadRewarded();
    static void SessionColdStartCreateBanner();
    static void LoadInterstitialAction();
    static void LoadRewardedAction();
    static void CreateBannerAction();
    static void RestoreFocusAction();
    static void FirstRequest(AdType adType);
};

}  // namespace QxSdk
