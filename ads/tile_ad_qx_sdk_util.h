#pragma once
// The game's entry to the ads layer: the play screen, the level session and the level popups
// ask here for interstitials, rewarded ads and the banner. What answers is an IAdService; there
// is no ad SDK yet, so AdServiceStandIn answers as a build with ads off: nothing is loaded,
// a rewarded ad fails at once, interstitials and banners show nothing. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/logic/object.h"
#include "launch/manager/i_launch_module.h"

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
    virtual float AdBannerHeight() = 0;
    virtual void EnterGamePlayerView() = 0;
    // Why no rewarded ad may show for the chance; empty when the layer names none.
    virtual std::string RewardBlockReason(const std::string& chance) = 0;
    // The summed revenue of the rewarded ads shown on this installation; none without ads.
    virtual float GetUserAdTypeRevenue() { return 0.0f; }
    // The ad layer's fields for every log-collector event; none without ads.
    virtual Logic::Dictionary GetEsCommonParams() { return {}; }
};

class AdServiceStandIn final : public IAdService {
public:
    void ShowInterstitial(const std::string&) override {}
    void ShowReward(const std::string&, Done, Done onFail) override {
        if (onFail) onFail();
    }
    bool CanShowReward(const std::string&) override { return false; }
    bool CanShowRewardAndReady(const std::string&) override { return false; }
    void ShowBanner() override {}
    void HideBanner() override {}
    float AdBannerHeight() override { return 0.0f; }
    void EnterGamePlayerView() override {}
    std::string RewardBlockReason(const std::string&) override { return {}; }
};

class TileAdQxSDKUtil {
public:
    using InitCallback = std::function<void(Basic::Launch::LaunchState state)>;
    using Done = IAdService::Done;

    // Starts the ads layer and calls `callback` once.
    static void InitQxAdSDK(const InitCallback& callback);

    static void ShowInterstitial(const std::string& adChance);
    static void ShowReward(const std::string& chance, Done onSuccess, Done onFail);
    static bool CanShowReward(const std::string& chance);
    static bool CanShowRewardAndReady(const std::string& chance);
    static void ShowBanner();
    static void HideBanner();
    static float AdBannerHeight();
    static void EnterGamePlayerView();
    // ES "rv_page_show_chance": "success", or "fail" with the blocking reason when there is one.
    static void ReportRewardPageShowSuccess(const std::string& chance);
    static void ReportRewardPageShowFail(const std::string& chance);

    // The ad service calls these when an ad is actually on screen; the attribution milestones
    // count them (the stand-in never shows one).
    static void OnInterstitialDisplayed(const std::string& adChance);
    static void OnRewardDisplayed(const std::string& chance);
    // Rewarded ads shown on this installation.
    static std::int32_t GetUserAdRewardCount();
    // Their summed revenue, and the ad layer's common event fields (the service's).
    static float GetUserAdTypeRevenue();
    static Logic::Dictionary GetEsCommonParams();

    static IAdService& Service();
    // Null puts the stand-in back.
    static void SetService(std::shared_ptr<IAdService> service);

    TileAdQxSDKUtil() = delete;
};

class TileAdLog {
public:
    // ES "reward_button_show" with "source".
    static void RewardAdEntranceShow(const std::string& chance);

    TileAdLog() = delete;
};

}  // namespace Corvane::Ads
