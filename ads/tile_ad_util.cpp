/*
 * Forwards each static call of the game's facade to one of two implementations, chosen at compile
 * time by CORVANE_AD_SDK. Only the header of the chosen one is included, and the forwarding
 * functions name it through the Facade alias, so a function missing from it fails to compile. No
 * state is kept here.
 */
#include "ads/tile_ad_util.h"

#include <utility>

#if CORVANE_AD_SDK
#include "ads/tile_ad_qx_sdk_util.h"
#else
#include "ads/tile_ad_no_sdk_util.h"
#endif

namespace Corvane::Ads {

namespace {
#if CORVANE_AD_SDK
using Facade = TileAdQxSDKUtil;
#else
using Facade = TileAdNoSDKUtil;
#endif
}  // namespace

// Needs CORVANE_AD_SDK defined as a number: the #if lines would read an undefined name as 0, but
// this expression would not compile.
bool TileAdUtil::Built() {
    return CORVANE_AD_SDK != 0;
}
void TileAdUtil::InitQxAdSDK(const InitCallback& callback) {
    Facade::InitQxAdSDK(callback);
}
bool TileAdUtil::AdSDKEnable() {
    return Facade::AdSDKEnable();
}
void TileAdUtil::ShowInterstitial(const std::string& adChance) {
    Facade::ShowInterstitial(adChance);
}
// The callbacks arrive by value and are moved on, which avoids a second copy; they must not be
// used here after the call.
void TileAdUtil::ShowReward(const std::string& chance, Done onSuccess, Done onFail) {
    Facade::ShowReward(chance, std::move(onSuccess), std::move(onFail));
}
bool TileAdUtil::CanShowReward(const std::string& chance) {
    return Facade::CanShowReward(chance);
}
bool TileAdUtil::CanShowRewardAndReady(const std::string& chance) {
    return Facade::CanShowRewardAndReady(chance);
}
void TileAdUtil::ShowBanner() {
    Facade::ShowBanner();
}
void TileAdUtil::HideBanner() {
    Facade::HideBanner();
}
float TileAdUtil::AdBannerHeight() {
    return Facade::AdBannerHeight();
}
void TileAdUtil::EnterGamePlayerView() {
    Facade::EnterGamePlayerView();
}
bool TileAdUtil::BannerAdTypeEnable() {
    return Facade::BannerAdTypeEnable();
}
void TileAdUtil::ReportRewardPageShowSuccess(const std::string& chance) {
    Facade::ReportRewardPageShowSuccess(chance);
}
void TileAdUtil::ReportRewardPageShowFail(const std::string& chance) {
    Facade::ReportRewardPageShowFail(chance);
}
std::int32_t TileAdUtil::GetUserAdRewardCount() {
    return Facade::GetUserAdRewardCount();
}
float TileAdUtil::GetUserAdTypeRevenue() {
    return Facade::GetUserAdTypeRevenue();
}
Logic::Dictionary TileAdUtil::GetEsCommonParams() {
    return Facade::GetEsCommonParams();
}
Logic::Dictionary TileAdUtil::GetUploadUserInfoDict() {
    return Facade::GetUploadUserInfoDict();
}
bool TileAdUtil::HasShownIntersitial() {
    return Facade::HasShownIntersitial();
}
void TileAdUtil::ShowMediationDebugger() {
    Facade::ShowMediationDebugger();
}

}  // namespace Corvane::Ads
