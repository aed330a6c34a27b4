#pragma once
// The game's entry to the ads layer: the launch starts ads here, the play screen, the level
// session and the level and home popups ask here for interstitials, rewarded ads and the banner by
// ad chance. By default the ad layer answers (QxAdLayerService over QxSdk::QxAdManager); with
// "ad_initialization" off it was never started, so nothing shows and a rewarded ad fails at
// once. Tests may put another IAdService in its place. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ads/sdk/ad_type.h"
#include "ads/sdk/qx_ad_listeners.h"
#include "core/logic/object.h"
#include "launch/framework/manager/i_launch_module.h"
#include "state/store/asset_enum.h"

namespace Corvane::Ads {

class IAdService {
public:
    using Done = std::function<void()>;

    virtual ~IAdService() = default;

    virtual void ShowInterstitial(const std::string& adChance) = 0;
    // `onSuccess` once the reward is earned; otherwise `onFail` (at once when ads are off).
    virtual void ShowReward(const std::string& chance, Done onSuccess, Done onFail) = 0;
    virtual bool CanShowReward(const std::string& chance) = 0;
    virtual bool CanShowRewardAndReady(const std::string& chance) = 0;
    virtual void ShowBanner() = 0;
    // Hides the banner, or destroys it when "banner_hidden_switch" is off.
    virtual void HideBanner() = 0;
    // The extra bottom inset of the play screen: the banner's height when banners show, else 0.
    virtual float AdBannerHeight() = 0;
    virtual void EnterGamePlayerView() = 0;
    // Why no rewarded ad may show for the chance; empty when the layer names none.
    virtual std::string RewardBlockReason(const std::string& chance) = 0;
    // The summed revenue of the rewarded ads shown on this installation; none without ads.
    virtual float GetUserAdTypeRevenue() { return 0.0f; }
    // Rewarded ads shown on this installation.
    virtual std::int32_t GetUserAdRewardCount();
    // The ad layer's fields for every log-collector event; none without ads.
    virtual Logic::Dictionary GetEsCommonParams() { return {}; }
};

// The ad layer itself.
class QxAdLayerService final : public IAdService {
public:
    void ShowInterstitial(const std::string& adChance) override;
    void ShowReward(const std::string& chance, Done onSuccess, Done onFail) override;
    bool CanShowReward(const std::string& chance) override;
    bool CanShowRewardAndReady(const std::string& chance) override;
    void ShowBanner() override;
    void HideBanner() override;
    float AdBannerHeight() override;
    void EnterGamePlayerView() override;
    std::string RewardBlockReason(const std::string& chance) override;
    float GetUserAdTypeRevenue() override;
    std::int32_t GetUserAdRewardCount() override;
    Logic::Dictionary GetEsCommonParams() override;
};

class TileAdQxSDKUtil {
public:
    using InitCallback = std::function<void(Basic::Launch::LaunchState state)>;
    using Done = IAdService::Done;

    static constexpr float AdBannerHeightValue = 1.7f;
    static constexpr const char* FirstAdRequestKey = "ad_first_request_";
    static constexpr const char* RemoveAdInterstitialShowPersistKey = "RemoveAdInterstitialShowPersistKey";
    static constexpr std::int32_t NotReadyTipId = 400000;
    static constexpr const char* NotReadyTip = "Oops! AD is not available, please try again later.";
    static constexpr std::int32_t ClosedEarlyTipId = 400001;
    static constexpr const char* ClosedEarlyTip =
        "Uh-oh! You closed the reward window before collecting your award.";

    // Starts the ads layer (once per process) and calls `callback` once.
    static void InitQxAdSDK(const InitCallback& callback);
    // "ad_initialization" is 1.
    static bool AdSDKEnable();

    static void ShowInterstitial(const std::string& adChance);
    static void ShowReward(const std::string& chance, Done onSuccess, Done onFail);
    static bool CanShowReward(const std::string& chance);
    static bool CanShowRewardAndReady(const std::string& chance);
    static void ShowBanner();
    static void HideBanner();
    static float AdBannerHeight();
    static void EnterGamePlayerView();
    static bool InnerBannerAdTypeEnable();
    static bool BannerAdTypeEnable();
    // ES "rv_page_show_chance": "success", or "fail" with the blocking reason when there is one.
    static void ReportRewardPageShowSuccess(const std::string& chance);
    static void ReportRewardPageShowFail(const std::string& chance);
    static std::string GetRewardChanceFailReason(const std::string& rewardChance);
    // The daily limit `key` (-1 unlimited, missing: none) is used up for the asset today.
    static bool NoChance(const std::string& key, ServerData::Actions::AssetEnum asset);

    // First requests of the session: both released on an earlier launch.
    static bool ShouldInitSuccessRequest();
    static void PromiseAdFirstTimeRequest();
    static void OnLevelChangeInterstitial();
    static void OnTimeChangeInterstitial();
    static bool InterstitialFirstTimeRequestCheck();
    static void OnLevelChangeReward();
    static std::int32_t GetRewardMinLimitLevel();
    static std::string FirstInterstitialKey();
    static std::string FirstRewardKey();

    // The ad service calls these when an ad is actually on screen; the attribution milestones
    // count them.
    static void OnInterstitialDisplayed(const std::string& adChance);
    static void OnRewardDisplayed(const std::string& chance);
    static std::int32_t GetUserAdRewardCount();
    static float GetUserAdTypeRevenue();
    static Logic::Dictionary GetEsCommonParams();
    static Logic::Dictionary GetUploadUserInfoDict();
    static bool HasShownIntersitial();
    static void SetHasShownIntersitial(bool shown);
    static void ShowMediationDebugger();
    static void ChangeBase(QxSdk::AdType, std::int32_t) {}
    static QxSdk::AdType GetAdType(std::int32_t adType);

    static IAdService& Service();
    // Null puts the ad layer back.
    static void SetService(std::shared_ptr<IAdService> service);
    // Tests: forgets the started module, the banner permission and the displayed flag.
    static void ResetForTests();

    TileAdQxSDKUtil() = delete;
};

// The outcome of one rewarded show: the reward, or a tip and the failure.
class TileAdRewardShowListener final : public QxSdk::AdListener::QxAdRewardShowListener {
public:
    TileAdRewardShowListener(IAdService::Done successAction, IAdService::Done failAction)
        : successAction_(std::move(successAction)), failAction_(std::move(failAction)) {}
    void OnRewardNotReady() override;
    void OnRewardedReceived() override;
    void OnRewardCloseBeforeRewarded() override;

private:
    IAdService::Done successAction_;
    IAdService::Done failAction_;
};

// Counts displayed interstitials and rewarded ads for the attribution milestones.
class TileAdListener final : public QxSdk::Interceptor::QxAdDefaultListener {
public:
    TileAdListener();
    void OnAdDisplayed(const QxSdk::Ad::QxAdInfo& info) override;
};

class TileAdLog {
public:
    // ES "reward_button_show" with "source".
    static void RewardAdEntranceShow(const std::string& chance);

    TileAdLog() = delete;
};

}  // namespace Corvane::Ads
