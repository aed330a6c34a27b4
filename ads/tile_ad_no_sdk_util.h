#pragma once
// The game's ad facade for a build without ads: the launch's ads step succeeds at once, nothing
// is ever allowed or shown, and a rewarded ad fails at once. Same calls as TileAdQxSDKUtil, so
// TileAdUtil can be either.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ads/sdk/ad_type.h"
#include "core/logic/object.h"
#include "launch/framework/manager/i_launch_module.h"
#include "state/store/asset_enum.h"

namespace Corvane::Ads {

class TileAdNoSDKUtil {
public:
    using InitCallback = std::function<void(Basic::Launch::LaunchState state)>;
    using Done = std::function<void()>;

    static constexpr float AdBannerHeightValue = 1.7f;
    static constexpr const char* FirstAdRequestKey = "ad_first_request_";

    static void InitQxAdSDK(const InitCallback& callback) {
        if (callback) callback(Basic::Launch::LaunchState::Success);
    }
    static bool AdSDKEnable() { return false; }

    static void ShowInterstitial(const std::string&) {}
    static void ShowReward(const std::string&, const Done&, const Done& failAction) {
        if (failAction) failAction();
    }
    static bool CanShowReward(const std::string&) { return false; }
    static bool CanShowRewardAndReady(const std::string&) { return false; }
    static void ShowBanner() {}
    static void HideBanner() {}
    // No banner, so the play screen keeps no room for one.
    static float AdBannerHeight() { return 0.0f; }
    static void EnterGamePlayerView() {}
    static bool InnerBannerAdTypeEnable() { return false; }
    static bool BannerAdTypeEnable() { return false; }
    static void ReportRewardPageShowSuccess(const std::string&) {}
    static void ReportRewardPageShowFail(const std::string&) {}
    static std::string GetRewardChanceFailReason(const std::string&) { return {}; }
    static bool NoChance(const std::string&, ServerData::Actions::AssetEnum) { return false; }
    static bool ShouldInitSuccessRequest() { return false; }
    static void PromiseAdFirstTimeRequest() {}
    static std::int32_t GetUserAdRewardCount() { return 0; }
    static float GetUserAdTypeRevenue() { return 0.0f; }
    static Logic::Dictionary GetEsCommonParams();
    static Logic::Dictionary GetUploadUserInfoDict() { return {}; }
    static bool HasShownIntersitial() { return false; }
    static void ShowMediationDebugger() {}
    static void ChangeBase(QxSdk::AdType, std::int32_t) {}
    static QxSdk::AdType GetAdType() { return QxSdk::AdType::Banner; }
    // The ads build's debugging hooks, answered with nothing here.
    static void SetNetWorkName(const std::string&) {}
    static void InputSuccessOrder(QxSdk::AdType, const std::vector<std::string>&) {}
    static void InputEcpmOrder(QxSdk::AdType, const std::vector<std::string>&) {}
    static void DoDebugEcpmAction(QxSdk::AdType) {}

    TileAdNoSDKUtil() = delete;
};

}  // namespace Corvane::Ads
