#include "ads/tile_ad_qx_sdk_util.h"

#include <utility>

#include "core/platform/qx_preferences.h"
#include "remote_config/key_data/key_data_report.h"
#include "remote_config/server_logs/server_log.h"

namespace Corvane::Ads {

namespace {

using Infrastructure::ServerLogs::ServerLog;

std::shared_ptr<IAdService>& Slot() {
    // Never destroyed: ads may be asked for while statics go away at exit.
    static auto* slot = new std::shared_ptr<IAdService>(std::make_shared<AdServiceStandIn>());
    return *slot;
}

}  // namespace

void TileAdQxSDKUtil::InitQxAdSDK(const InitCallback& callback) {
    if (callback) callback(Basic::Launch::LaunchState::Success);
}

void TileAdQxSDKUtil::OnInterstitialDisplayed(const std::string&) {
    Infrastructure::KeyData::KeyDataReport::CheckToReportInterstitial();
}

void TileAdQxSDKUtil::OnRewardDisplayed(const std::string&) {
    Infrastructure::KeyData::KeyDataReport::CheckToReportRewardClick();
}

std::int32_t TileAdQxSDKUtil::GetUserAdRewardCount() {
    return Infrastructure::KeyData::KeyDataReport::RewardedAdsShown();
}

float TileAdQxSDKUtil::GetUserAdTypeRevenue() {
    return Service().GetUserAdTypeRevenue();
}

Logic::Dictionary TileAdQxSDKUtil::GetEsCommonParams() {
    return Service().GetEsCommonParams();
}

IAdService& TileAdQxSDKUtil::Service() {
    return *Slot();
}

void TileAdQxSDKUtil::SetService(std::shared_ptr<IAdService> service) {
    Slot() = service ? std::move(service) : std::make_shared<AdServiceStandIn>();
}

void TileAdQxSDKUtil::ShowInterstitial(const std::string& adChance) {
    Service().ShowInterstitial(adChance);
}

void TileAdQxSDKUtil::ShowReward(const std::string& chance, Done onSuccess, Done onFail) {
    // Keep the service alive while it runs, even if a callback replaces it.
    auto service = Slot();
    service->ShowReward(chance, std::move(onSuccess), std::move(onFail));
}

bool TileAdQxSDKUtil::CanShowReward(const std::string& chance) {
    return Service().CanShowReward(chance);
}

bool TileAdQxSDKUtil::CanShowRewardAndReady(const std::string& chance) {
    return Service().CanShowRewardAndReady(chance);
}

void TileAdQxSDKUtil::ShowBanner() {
    Service().ShowBanner();
}

void TileAdQxSDKUtil::HideBanner() {
    Service().HideBanner();
}

float TileAdQxSDKUtil::AdBannerHeight() {
    return Service().AdBannerHeight();
}

void TileAdQxSDKUtil::EnterGamePlayerView() {
    Service().EnterGamePlayerView();
}

void TileAdQxSDKUtil::ReportRewardPageShowSuccess(const std::string& chance) {
    Logic::Dictionary param;
    param["rv_page_status"] = std::string("success");
    param["source"] = chance;
    ServerLog::Log(Infrastructure::ServerLogs::ES, "rv_page_show_chance", param);
}

void TileAdQxSDKUtil::ReportRewardPageShowFail(const std::string& chance) {
    const std::string reason = Service().RewardBlockReason(chance);
    if (reason.empty()) return;
    Logic::Dictionary param;
    param["rv_page_status"] = std::string("fail");
    param["rv_fail_reason"] = reason;
    param["source"] = chance;
    ServerLog::Log(Infrastructure::ServerLogs::ES, "rv_page_show_chance", param);
}

void TileAdLog::RewardAdEntranceShow(const std::string& chance) {
    Logic::Dictionary param;
    param["source"] = chance;
    ServerLog::Log(Infrastructure::ServerLogs::ES, "reward_button_show", param);
}

}  // namespace Corvane::Ads
