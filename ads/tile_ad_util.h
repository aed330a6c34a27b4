#pragma once
// The facade the game calls: TileAdQxSDKUtil in a build with the ad SDK, TileAdNoSDKUtil in one
// built without it (CMake option CORVANE_AD_SDK). The choice is made in one file of the ads
// library, so the option recompiles nothing else.
#include <cstdint>
#include <functional>
#include <string>

#include "core/logic/object.h"
#include "launch/framework/manager/i_launch_module.h"

namespace Corvane::Ads {

class TileAdUtil {
public:
    using InitCallback = std::function<void(Basic::Launch::LaunchState state)>;
    using Done = std::function<void()>;

    // Whether this build carries the ad SDK.
    static bool Built();

    static void InitQxAdSDK(const InitCallback& callback);
    static bool AdSDKEnable();
    static void ShowInterstitial(const std::string& adChance);
    static void ShowReward(const std::string& chance, Done onSuccess, Done onFail);
    static bool CanShowReward(const std::string& chance);
    static bool CanShowRewardAndReady(const std::string& chance);
    static void ShowBanner();
    static void HideBanner();
    static float AdBannerHeight();
    static void EnterGamePlayerView();
    static bool BannerAdTypeEnable();
    static void ReportRewardPageShowSuccess(const std::string& chance);
    static void ReportRewardPageShowFail(const std::string& chance);
    static std::int32_t GetUserAdRewardCount();
    static float GetUserAdTypeRevenue();
    static Logic::Dictionary GetEsCommonParams();
    static Logic::Dictionary GetUploadUserInfoDict();
    static bool HasShownIntersitial();
    static void ShowMediationDebugger();

    TileAdUtil() = delete;
};

}  // namespace Corvane::Ads
