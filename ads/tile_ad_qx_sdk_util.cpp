/*
 * Answers the game's calls for interstitials, rewarded ads and the banner by passing them from a
 * static facade to a replaceable service, which by default forwards to the ad manager. One
 * process-wide state holds that service, the start-up module, the banner permission and two flags.
 * EnterGamePlayerView has to run before ShowBanner or AdBannerHeight, since it grants the
 * permission. The first request of an ad type waits until the level, and for interstitials also
 * the play time, is near its configured start; that progress lives in preferences and outlasts the
 * process. Listeners turn ad events into callbacks, tips and reports.
 */
#include "ads/tile_ad_qx_sdk_util.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "ads/game_ad_hooks.h"
#include "ads/mediation/mediation_sdk.h"
#include "ads/qx_sdk_module.h"
#include "ads/sdk/qx_ad_manager.h"
#include "ads/sdk/qx_ad_utils.h"
#include "core/event_bus/event_bus.h"
#include "core/platform/coroutine_util.h"
#include "core/platform/qx_f_session_mgr.h"
#include "core/platform/qx_preferences.h"
#include "home/popup_stack/popup/tips_manager.h"
#include "launch/language/language_manager.h"
#include "remote_config/key_data/key_data_report.h"
#include "remote_config/server_logs/server_log.h"
#include "state/config/client_config.h"
#include "state/rules/request.h"

namespace Corvane::Ads {

namespace {

using Config::ClientConfig;
using Infrastructure::ServerLogs::ServerLog;
using QxFramework::QxPreferences;
using QxSdk::AdType;
using QxSdk::QxAdManager;
using ServerData::Actions::AssetEnum;

struct FacadeState {
    std::shared_ptr<IAdService> service = std::make_shared<QxAdLayerService>();
    std::shared_ptr<Ad::QxSDKModule> module;
    // A snapshot taken by EnterGamePlayerView; a later change of configuration does not reach it
    // until the next entry.
    bool canShowBanner = false;
    // In-memory copy of a persisted preference: TileAdListener loads it when built and sets it
    // once an interstitial is displayed.
    bool hasShownIntersitial = false;
    // Set by the first PromiseAdFirstTimeRequest, so that repeated calls do not add the
    // LevelFinish listeners twice.
    bool promiseSubscribed = false;
};

FacadeState& S() {
    // Never destroyed: ads may be asked for while statics go away at exit.
    static auto* state = new FacadeState();
    return *state;
}

void ShowTip(std::int32_t id, const char* defaultText) {
    const std::string text = Basic::Language::LanguageManager::Instance().GetTextWithId(id, defaultText);
    if (auto* tips = Home::Popup::TipsManager::Instance()) tips->ShowTips(text, 3);
}

void OnLevelFinishInterstitial(Basic::EventBus::EventParam*) {
    TileAdQxSDKUtil::OnLevelChangeInterstitial();
}

void OnLevelFinishReward(Basic::EventBus::EventParam*) {
    TileAdQxSDKUtil::OnLevelChangeReward();
}

// The play-time half of the interstitial gate. It does not measure the time again: whoever calls
// or schedules it has already settled when the wait is over.
void InterstitialTimeStep() {
    QxPreferences::SetInt(TileAdQxSDKUtil::FirstInterstitialKey() + "_time", 1);
    TileAdQxSDKUtil::InterstitialFirstTimeRequestCheck();
}

}  // namespace

std::int32_t IAdService::GetUserAdRewardCount() {
    return Infrastructure::KeyData::KeyDataReport::RewardedAdsShown();
}

// --- the ad layer ---

void QxAdLayerService::ShowInterstitial(const std::string& adChance) {
    if (TileAdQxSDKUtil::AdSDKEnable()) QxAdManager::ShowInterstitial(adChance);
}

void QxAdLayerService::ShowReward(const std::string& chance, Done onSuccess, Done onFail) {
    if (!TileAdQxSDKUtil::AdSDKEnable()) {
        if (onFail) onFail();
        return;
    }
    // The ad manager says nothing about a show it refuses; the caller still gets its answer.
    const bool refused = !QxAdManager::CanShowAd(AdType::Reward, chance);
    // onSuccess is moved into the listener but onFail is copied, because the refusal path below
    // still needs it. The refusal was read before this call, as showing an ad may change what
    // CanShowAd answers.
    QxAdManager::ShowRewarded(chance,
                              std::make_shared<TileAdRewardShowListener>(std::move(onSuccess), onFail));
    if (refused && onFail) onFail();
}

bool QxAdLayerService::CanShowReward(const std::string& chance) {
    return QxAdManager::CanShowAd(AdType::Reward, chance);
}

bool QxAdLayerService::CanShowRewardAndReady(const std::string& chance) {
    return CanShowReward(chance) && QxAdManager::IsReady(AdType::Reward);
}

void QxAdLayerService::ShowBanner() {
    if (S().canShowBanner) QxAdManager::ShowBanner("banner");
}

// Neither branch clears canShowBanner, so AdBannerHeight still returns 1.7 after the banner is
// hidden, and ShowBanner can bring it back.
void QxAdLayerService::HideBanner() {
    if (ClientConfig::GameBoolValue("banner_hidden_switch", false))
        QxAdManager::HideBanner();
    else
        QxAdManager::DestroyBanner();
}

float QxAdLayerService::AdBannerHeight() {
    return S().canShowBanner ? TileAdQxSDKUtil::AdBannerHeightValue : 0.0f;
}

void QxAdLayerService::EnterGamePlayerView() {
    S().canShowBanner = TileAdQxSDKUtil::InnerBannerAdTypeEnable();
}

std::string QxAdLayerService::RewardBlockReason(const std::string& chance) {
    return TileAdQxSDKUtil::GetRewardChanceFailReason(chance);
}

float QxAdLayerService::GetUserAdTypeRevenue() {
    return QxPreferences::GetFloat(QxSdk::QxAdUtils::GetAdTypeRevenueKey(AdType::Reward), 0.0f);
}

std::int32_t QxAdLayerService::GetUserAdRewardCount() {
    return QxPreferences::GetInt(QxSdk::QxAdUtils::GetAdTypeShowCountKey(AdType::Reward), 0);
}

Logic::Dictionary QxAdLayerService::GetEsCommonParams() {
    return Ad::QxSDKModule::EsCommonParams();
}

// --- the facade ---

void TileAdQxSDKUtil::InitQxAdSDK(const InitCallback& callback) {
    auto& s = S();
    // The module is created once and kept, so a second call reaches the same object and not a
    // fresh one that would know nothing of the first start.
    if (!s.module) s.module = std::make_shared<Ad::QxSDKModule>();
    s.module->InitQxAdSDK(callback);
}

bool TileAdQxSDKUtil::AdSDKEnable() {
    return ClientConfig::GameIntValue("ad_initialization", 0) == 1;
}

bool TileAdQxSDKUtil::InnerBannerAdTypeEnable() {
    return AdSDKEnable() && QxAdManager::CanShowAd(AdType::Banner, "banner");
}

bool TileAdQxSDKUtil::BannerAdTypeEnable() {
    return S().canShowBanner;
}

void TileAdQxSDKUtil::OnInterstitialDisplayed(const std::string&) {
    Infrastructure::KeyData::KeyDataReport::CheckToReportInterstitial();
}

void TileAdQxSDKUtil::OnRewardDisplayed(const std::string&) {
    Infrastructure::KeyData::KeyDataReport::CheckToReportRewardClick();
}

std::int32_t TileAdQxSDKUtil::GetUserAdRewardCount() {
    return Service().GetUserAdRewardCount();
}

float TileAdQxSDKUtil::GetUserAdTypeRevenue() {
    return Service().GetUserAdTypeRevenue();
}

Logic::Dictionary TileAdQxSDKUtil::GetEsCommonParams() {
    return Service().GetEsCommonParams();
}

Logic::Dictionary TileAdQxSDKUtil::GetUploadUserInfoDict() {
    return Ad::QxSDKModule::GetUploadUserInfoDict();
}

bool TileAdQxSDKUtil::HasShownIntersitial() {
    return S().hasShownIntersitial;
}

void TileAdQxSDKUtil::SetHasShownIntersitial(bool shown) {
    S().hasShownIntersitial = shown;
}

void TileAdQxSDKUtil::ShowMediationDebugger() {
    Mediation::Sdk().ShowMediationDebugger();
}

// Guards the cast: 0, 1 and 2 become the enum value with that number, while anything else, such as
// -1 or 3, becomes Interstitial.
AdType TileAdQxSDKUtil::GetAdType(std::int32_t adType) {
    return adType >= 0 && adType <= 2 ? static_cast<AdType>(adType) : AdType::Interstitial;
}

// Returns a reference without sharing ownership, so it must not be kept across a SetService or
// ResetForTests call.
IAdService& TileAdQxSDKUtil::Service() {
    return *S().service;
}

void TileAdQxSDKUtil::SetService(std::shared_ptr<IAdService> service) {
    S().service = service ? std::move(service) : std::make_shared<QxAdLayerService>();
}

// Resets memory only. First-request progress and the persisted interstitial flag stay in
// preferences, and a play-time step already scheduled is not cancelled.
void TileAdQxSDKUtil::ResetForTests() {
    auto& s = S();
    s.service = std::make_shared<QxAdLayerService>();
    s.module.reset();
    s.canShowBanner = false;
    s.hasShownIntersitial = false;
    // The flag does not say which listeners were added, as an ad type already released adds none,
    // so both are removed.
    if (s.promiseSubscribed) {
        Basic::EventBus::EventBus::RemoveListener("LevelFinish", &OnLevelFinishInterstitial);
        Basic::EventBus::EventBus::RemoveListener("LevelFinish", &OnLevelFinishReward);
    }
    s.promiseSubscribed = false;
}

void TileAdQxSDKUtil::ShowInterstitial(const std::string& adChance) {
    Service().ShowInterstitial(adChance);
}

void TileAdQxSDKUtil::ShowReward(const std::string& chance, Done onSuccess, Done onFail) {
    // Keep the service alive while it runs, even if a callback replaces it.
    auto service = S().service;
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
    // A chance with nothing blocking it, or one the rules do not know, gives an empty reason, and
    // then no event is sent.
    if (reason.empty()) return;
    Logic::Dictionary param;
    param["rv_page_status"] = std::string("fail");
    param["rv_fail_reason"] = reason;
    param["source"] = chance;
    ServerLog::Log(Infrastructure::ServerLogs::ES, "rv_page_show_chance", param);
}

// With a limit of 3 the chance is used up at a count of 3, since 3 >= 3. A missing key reads as 0,
// which a count of 0 already reaches, so an unconfigured chance is blocked; -1 skips the count.
bool TileAdQxSDKUtil::NoChance(const std::string& key, AssetEnum asset) {
    const std::int32_t limit = ClientConfig::GameIntValue(key, 0);
    return limit != -1 && ServerData::Requests::Request::GetRewardAdBuyTimes(asset) >= limit;
}

// Each chance has its own rules, and the reasons that apply are joined in the order tested: a bag
// spring past both limits gives "reach_daily_limit|reach_game_limit". A chance without a branch
// here gives an empty string.
std::string TileAdQxSDKUtil::GetRewardChanceFailReason(const std::string& rewardChance) {
    std::string reasons;
    auto add = [&reasons](bool when, const char* word) {
        if (!when) return;
        if (!reasons.empty()) reasons += "|";
        reasons += word;
    };
    if (rewardChance == "reward_buy_life") {
        add(NoChance("reward_buy_life_daily_count", AssetEnum::life), "reach_daily_limit");
    } else if (rewardChance == "reward_buy_ad_bag_spring") {
        add(NoChance("reward_buy_ad_bag_spring_daily_count", AssetEnum::bag_spring_ad), "reach_daily_limit");
        add(!GameAdHooks::BagSpringAdAllowed(), "reach_game_limit");
    } else if (rewardChance == "reward_more_level_coin") {
        add(NoChance("reward_more_level_coin_daily_count", AssetEnum::coin), "reach_daily_limit");
        add(GameAdHooks::LevelMultiple() < 1, "cooldown");
    } else if (rewardChance == "reward_retry_extra_space") {
        add(NoChance("reward_retry_extra_space_daily_count", AssetEnum::extra_space), "reach_daily_limit");
        add(!QxAdManager::IsReady(AdType::Reward), "no_ad");
    }
    return reasons;
}

std::string TileAdQxSDKUtil::FirstInterstitialKey() {
    return std::string(FirstAdRequestKey) + QxSdk::AdTypeName(AdType::Interstitial);
}

std::string TileAdQxSDKUtil::FirstRewardKey() {
    return std::string(FirstAdRequestKey) + QxSdk::AdTypeName(AdType::Reward);
}

bool TileAdQxSDKUtil::ShouldInitSuccessRequest() {
    return QxPreferences::GetInt(FirstInterstitialKey(), 0) > 0 &&
           QxPreferences::GetInt(FirstRewardKey(), 0) > 0;
}

// May be called repeatedly: each call tests the stored progress again, but only the first in the
// process subscribes. The level and time steps, once met, both end in
// InterstitialFirstTimeRequestCheck, so the request goes out from whichever completes the pair.
void TileAdQxSDKUtil::PromiseAdFirstTimeRequest() {
    auto& s = S();
    // Read before the flag is set on the next line; the other way round no listener would ever be
    // added.
    const bool subscribe = !s.promiseSubscribed;
    s.promiseSubscribed = true;
    if (QxPreferences::GetInt(FirstInterstitialKey(), 0) < 1) {
        if (QxPreferences::GetInt(FirstInterstitialKey() + "_level", 0) < 1) {
            if (subscribe) Basic::EventBus::EventBus::AddListener("LevelFinish", &OnLevelFinishInterstitial);
            OnLevelChangeInterstitial();
        }
        OnTimeChangeInterstitial();
    }
    if (QxPreferences::GetInt(FirstRewardKey(), 0) > 0) return;
    if (subscribe) Basic::EventBus::EventBus::AddListener("LevelFinish", &OnLevelFinishReward);
    OnLevelChangeReward();
}

// With a start level of 10 and an advance of 2, level 7 is too early (3 > 2) and level 8 passes (2
// > 2 is false). The step is stored before the check, which reads it back.
void TileAdQxSDKUtil::OnLevelChangeInterstitial() {
    const std::int32_t level = GameAdHooks::Level();
    const std::int32_t advance = ClientConfig::GameIntValue("interstitial_request_advance_level", 0);
    const std::int32_t start = ClientConfig::GameIntValue("interstitial_start_level", 0);
    if (start - level > advance) return;
    QxPreferences::SetInt(FirstInterstitialKey() + "_level", 1);
    InterstitialFirstTimeRequestCheck();
}

// The configured values are minutes, turned into milliseconds to compare with the played time.
// With start 50, advance 5 and 600000 played, 2400000 remain, which is more than 300000, so the
// step is scheduled (2400000 - 300000) / 1000 = 2100 seconds ahead. The 64-bit types keep the
// products from overflowing.
void TileAdQxSDKUtil::OnTimeChangeInterstitial() {
    const std::int64_t played = QxFramework::QxFSessionMgr::Instance()->GetTotalSessionTime();
    const std::int64_t start = ClientConfig::GameIntValue("interstitial_start_time", 50);
    const std::int64_t advance = ClientConfig::GameIntValue("interstitial_request_advance_time", 0);
    const std::int64_t remaining = start * 60000 - played;
    if (remaining > advance * 60000) {
        const auto seconds = static_cast<float>((remaining - advance * 60000) / 1000);
        QxFramework::CoroutineUtil::DispatchAfter(seconds,
                                                  QxFramework::CoroutineUtil::Action(&InterstitialTimeStep));
    } else {
        InterstitialTimeStep();
    }
}

// Needs both halves. The main key is written as soon as they are met, and from then on
// PromiseAdFirstTimeRequest skips the interstitial part, on later launches too.
bool TileAdQxSDKUtil::InterstitialFirstTimeRequestCheck() {
    if (QxPreferences::GetInt(FirstInterstitialKey() + "_level", 0) < 1 ||
        QxPreferences::GetInt(FirstInterstitialKey() + "_time", 0) < 1)
        return false;
    QxPreferences::SetInt(FirstInterstitialKey(), 1);
    QxAdManager::FirstRequestInterstitial();
    return true;
}

void TileAdQxSDKUtil::OnLevelChangeReward() {
    const std::int32_t level = GameAdHooks::Level();
    const std::int32_t advance = ClientConfig::GameIntValue("reward_request_advance_level", 0);
    const std::int32_t start = GetRewardMinLimitLevel();
    // With no chance switched on, start is INT_MAX, and the 64-bit subtraction keeps even a
    // negative level from overflowing it. At level 5 with an advance of 3 the difference is
    // 2147483642, far above 3, so no request is released.
    if (static_cast<std::int64_t>(start) - level > advance) return;
    QxPreferences::SetInt(FirstRewardKey(), 1);
    QxAdManager::FirstRequestReward();
}

// Finds the lowest start level among the chances set to 1. If life starts at 12, coin at 8 and the
// others are off, the result is 8. An enabled chance without a start level counts as 0, and
// INT_MAX means none is enabled.
std::int32_t TileAdQxSDKUtil::GetRewardMinLimitLevel() {
    static const std::pair<const char*, const char*> chances[] = {
        {"reward_buy_life", "reward_buy_life_start_level"},
        {"reward_more_level_coin", "reward_more_level_coin_start_level"},
        {"reward_buy_ad_bag_spring", "reward_buy_ad_bag_spring_start_level"},
        {"reward_retry_extra_space", "reward_retry_extra_space_start_level"},
    };
    std::int32_t least = INT_MAX;
    for (const auto& [chance, startKey] : chances)
        least = std::min(least, ClientConfig::GameIntValue(chance, 0) == 1
                                    ? ClientConfig::GameIntValue(startKey, 0)
                                    : INT_MAX);
    return least;
}

// --- the listeners ---

void TileAdRewardShowListener::OnRewardNotReady() {
    ShowTip(TileAdQxSDKUtil::NotReadyTipId, TileAdQxSDKUtil::NotReadyTip);
    if (failAction_) failAction_();
}

void TileAdRewardShowListener::OnRewardedReceived() {
    if (successAction_) successAction_();
}

void TileAdRewardShowListener::OnRewardCloseBeforeRewarded() {
    ShowTip(TileAdQxSDKUtil::ClosedEarlyTipId, TileAdQxSDKUtil::ClosedEarlyTip);
    if (failAction_) failAction_();
}

// Building the listener overwrites the in-memory flag with the stored one, so an interstitial
// displayed in an earlier run still counts.
TileAdListener::TileAdListener() {
    TileAdQxSDKUtil::SetHasShownIntersitial(
        QxPreferences::GetInt(TileAdQxSDKUtil::RemoveAdInterstitialShowPersistKey, 0) == 1);
}

void TileAdListener::OnAdDisplayed(const QxSdk::Ad::QxAdInfo& info) {
    if (info.AdType == AdType::Interstitial) {
        TileAdQxSDKUtil::OnInterstitialDisplayed(info.Placement);
        QxPreferences::SetInt(TileAdQxSDKUtil::RemoveAdInterstitialShowPersistKey, 1);
        TileAdQxSDKUtil::SetHasShownIntersitial(true);
    } else if (info.AdType == AdType::Reward) {
        TileAdQxSDKUtil::OnRewardDisplayed(info.Placement);
    }
}

void TileAdLog::RewardAdEntranceShow(const std::string& chance) {
    Logic::Dictionary param;
    param["source"] = chance;
    ServerLog::Log(Infrastructure::ServerLogs::ES, "reward_button_show", param);
}

}  // namespace Corvane::Ads
