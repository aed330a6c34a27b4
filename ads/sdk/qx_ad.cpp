/*
 * Turns the ad objects' operations into mediation SDK calls keyed by ad unit id. With Amazon on,
 * creating a banner and loading a full-screen ad are passed to the Amazon mediation as a callback
 * instead of running directly. The manual-refresh banner adds a routine that counts seconds on
 * screen: each load starts the count from zero, hiding pauses it, and reaching the interval asks
 * the load service for a reload.
 */
#include "ads/sdk/qx_ad.h"

#include "ads/mediation/mediation_sdk.h"
#include "ads/sdk/amazon_max_mediation.h"
#include "ads/sdk/qx_ad_manager.h"
#include "engine/waits.h"

namespace QxSdk::Ad {

namespace Mediation = Corvane::Ads::Mediation;

namespace {
bool AmazonOn() {
    // Without a repository Amazon counts as off, and callers go straight to the mediation SDK.
    auto repository = QxAdManager::AdRepository();
    return repository && repository->EnableAmazon();
}
}  // namespace

QxBannerAd::QxBannerAd(std::string adUnitId) : QxAd(std::move(adUnitId)) {
    if (AmazonOn())
        AmazonMaxMediation::Instance().RequestBanner(adUnitID(), [this] { CreateBanner(); });
    else
        CreateBanner();
}

void QxBannerAd::CreateBanner() {
    auto& sdk = Mediation::Sdk();
    sdk.CreateBanner(adUnitID(), Mediation::BannerPosition::BottomCenter);
    sdk.SetBannerBackgroundColor(adUnitID(), Mediation::Color{0, 0, 0, 0});
}

void QxBannerAd::SetAdPlacement(const std::string& placement) {
    QxAd::SetAdPlacement(placement);
    // ShowBanner takes no placement, so the SDK is told in advance; full-screen ads pass theirs
    // with each show.
    Mediation::Sdk().SetBannerPlacement(adUnitID(), placement);
}

void QxBannerAd::Load() {
    Mediation::Sdk().LoadBanner(adUnitID());
}
void QxBannerAd::Show() {
    Mediation::Sdk().ShowBanner(adUnitID());
}
void QxBannerAd::Hide() {
    Mediation::Sdk().HideBanner(adUnitID());
}
void QxBannerAd::Destroy() {
    Mediation::Sdk().DestroyBanner(adUnitID());
}

QxBannerManualRefreshAd::QxBannerManualRefreshAd(std::string adUnitId) : QxBannerAd(std::move(adUnitId)) {
    Mediation::Sdk().StopBannerAutoRefresh(adUnitID());
}

QxBannerManualRefreshAd::~QxBannerManualRefreshAd() {
    // The counting routine works on this object's members, so it has to stop before they go.
    StopCounting();
}

void QxBannerManualRefreshAd::Show() {
    QxBannerAd::Show();
    bannerIsShowing_ = true;
    ManualBannerShow();
}

void QxBannerManualRefreshAd::Hide() {
    QxBannerAd::Hide();
    bannerIsShowing_ = false;
    ManualBannerHide();
}

void QxBannerManualRefreshAd::Destroy() {
    QxBannerAd::Destroy();
    bannerIsShowing_ = false;
    ResetManualBannerTime();
}

void QxBannerManualRefreshAd::OnLoaded(const QxAdInfo& info) {
    auto repository = QxAdManager::AdRepository();
    // The interval belongs to the network that filled this load, so it is looked up on every load;
    // with no repository it is 14 seconds.
    netWorkBannerRefreshSecond_ =
        repository ? repository->GetBannerManualRefreshSecond(info.NetworkName) : 14;
    bannerTotalShowSecond_ = 0;
    // Lets this load's interval end in a reload request of its own.
    hasSendManualRefreshBannerRequest_ = false;
    StopCounting();
    if (bannerIsShowing_) StartCounting();
}

void QxBannerManualRefreshAd::ManualBannerShow() {
    // The interval is zero before the first load and after Destroy; OnLoaded then starts the count
    // if the banner is showing.
    if (netWorkBannerRefreshSecond_ <= 0) return;
    // The count survives a hide: with an interval of 14, a banner hidden after 9 counted seconds
    // needs 5 more once shown again.
    if (bannerTotalShowSecond_ >= netWorkBannerRefreshSecond_) {
        ManualBannerRefresh();
        return;
    }
    StartCounting();
}

void QxBannerManualRefreshAd::ResetManualBannerTime() {
    hasSendManualRefreshBannerRequest_ = false;
    netWorkBannerRefreshSecond_ = 0;
    bannerTotalShowSecond_ = 0;
    StopCounting();
}

void QxBannerManualRefreshAd::ManualBannerRefresh() {
    if (hasSendManualRefreshBannerRequest_) return;
    // Set before the call, so a load that reports back during it can still clear the flag.
    hasSendManualRefreshBannerRequest_ = true;
    if (auto service = QxAdManager::LoadService())
        service->LoadAdUnitID(adUnitID(), AdType::Banner, "banner_refresh");
}

void QxBannerManualRefreshAd::StartCounting() {
    // Two routines at once would count every second twice.
    StopCounting();
    if (auto provider = QxAdManager::BasicAdProvider())
        runningEnumerator_ = provider->StartCoroutine(StartBannerShowTime());
}

void QxBannerManualRefreshAd::StopCounting() {
    if (!runningEnumerator_) return;
    auto id = *runningEnumerator_;
    runningEnumerator_.reset();
    if (auto provider = QxAdManager::BasicAdProvider()) provider->StopCoroutine(id);
}

engine::Routine QxBannerManualRefreshAd::StartBannerShowTime() {
    // Never ends by itself: a hide, a load, Destroy or the destructor stops it. A second cut short
    // by the stop is not counted.
    for (;;) {
        co_yield engine::WaitSeconds(OneSecond);
        ++bannerTotalShowSecond_;
        if (bannerTotalShowSecond_ >= netWorkBannerRefreshSecond_ && !hasSendManualRefreshBannerRequest_)
            ManualBannerRefresh();
    }
}

void QxInterstitialAd::Load() {
    // Holds a copy of the id, not the object, so a late callback does not need the ad to exist
    // still.
    auto load = [id = adUnitID()] { Mediation::Sdk().LoadInterstitial(id); };
    if (AmazonOn())
        AmazonMaxMediation::Instance().RequestInterstitial(adUnitID(), load);
    else
        load();
}

void QxInterstitialAd::Show() {
    Mediation::Sdk().ShowInterstitial(adUnitID(), adPlacement(), "");
}

void QxRewardedAd::Load() {
    auto load = [id = adUnitID()] { Mediation::Sdk().LoadRewardedAd(id); };
    if (AmazonOn())
        AmazonMaxMediation::Instance().RequestReward(adUnitID(), load);
    else
        load();
}

void QxRewardedAd::Show() {
    Mediation::Sdk().ShowRewardedAd(adUnitID(), adPlacement(), "");
}

}  // namespace QxSdk::Ad
