/*
 * Receives the attribution SDK's answers, moves them to the main thread and passes them on.
 * Conversion data is first stored in AppsFlyerInfo, then announced to the subscribers, then handed
 * to ids::IDs and finally reported as a player action. Storing comes first so that the later steps
 * can read the new values. App-open data goes straight to ids::IDs.
 */
#include "remote_config/analytics/apps_flyer_tracker_callbacks.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/log/log_manager.h"
#include "core/logic/object.h"
#include "core/platform/qx_f_app_info.h"
#include "engine/main_thread.h"
#include "remote_config/analytics/apps_flyer_helper.h"
#include "remote_config/analytics/apps_flyer_info.h"
#include "remote_config/analytics/ids.h"
#include "state/store/corvane_durnel.h"

namespace Infrastructure::Analytics {

// Malformed text or JSON that is not an object gives a meta with nothing filled in. Members are
// texts, so a JSON true becomes "true", and a missing or null value becomes empty.
AppsFlyerMeta AppsFlyerMeta::FromJson(const std::string& text) {
    AppsFlyerMeta meta;
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return meta;
    const auto field = [&json](const char* key, std::string& into) {
        into = DictionaryExtensions::GetValueAsType<std::string>(json, key, "");
    };
    field("install_time", meta.install_time);
    field("af_click_lookback", meta.af_click_lookback);
    field("cost_cents_USD", meta.cost_cents_USD);
    field("iscache", meta.iscache);
    field("click_time", meta.click_time);
    field("orig_cost", meta.orig_cost);
    field("advertising_id", meta.advertising_id);
    field("media_source", meta.media_source);
    field("campaign", meta.campaign);
    field("http_referrer", meta.http_referrer);
    field("af_status", meta.af_status);
    field("is_first_launch", meta.is_first_launch);
    field("adgroup_id", meta.adgroup_id);
    field("agency", meta.agency);
    field("is_fb", meta.is_fb);
    field("ad", meta.ad);
    field("ad_id", meta.ad_id);
    field("adset_id", meta.adset_id);
    field("adset", meta.adset);
    field("af_channel", meta.af_channel);
    field("is_mobile_data_terms_signed", meta.is_mobile_data_terms_signed);
    field("is_paid", meta.is_paid);
    field("adgroup", meta.adgroup);
    field("campaign_id", meta.campaign_id);
    return meta;
}

void AppsFlyerTrackerCallbacks::onConversionDataSuccess(const std::string& conversionData) {
    using QxLib::appsflyer::AppsFlyerInfo;
    // The SDK answers on a thread of its own; the stored values, the subscribers and the player
    // state belong to the main thread.
    if (!engine::MainThread::IsCurrent()) {
        // The text is captured by value because the reference may be gone when the posted call
        // runs.
        engine::MainThread::Post([conversionData] { Instance()->onConversionDataSuccess(conversionData); });
        return;
    }
    const AppsFlyerMeta meta = AppsFlyerMeta::FromJson(conversionData);
    AppsFlyerInfo::set_media_source(meta.media_source.empty() ? AppsFlyerHelper::Organic : meta.media_source);
    // SetValue ignores empty texts, so an answer without a campaign or ad set leaves the earlier
    // stored one in place.
    AppsFlyerInfo::set_campaign(meta.campaign);
    AppsFlyerInfo::set_adset(meta.adset);
    // A subscriber may unsubscribe while called.
    const std::vector<ConversionCallback> callbacks = conversionCallbacks_;
    // Walking a copy keeps the iteration valid when the list changes, but a subscriber removed
    // during this round is still called once more.
    for (const auto& callback : callbacks)
        if (callback) callback();
    ids::IDs::Instance().onConversionDataSuccess(conversionData);
    // Before initialisation has finished the action is skipped, not queued. The campaign is read
    // back from the store, so it may be an earlier one or "af_initializing" when this answer had
    // none.
    if (Corvane::ServerData::Durnel::InitFinished())
        Corvane::ServerData::Durnel::DoAction(
            "update_user_group", Logic::List{Logic::Object(AppsFlyerInfo::campaign()),
                                             Logic::Object(QxFramework::QxFAppInfo::GetLoginDaysAbsolute())});
}

void AppsFlyerTrackerCallbacks::onAppOpenAttribution(const std::string& attributionData) {
    if (!engine::MainThread::IsCurrent()) {
        engine::MainThread::Post([attributionData] { Instance()->onAppOpenAttribution(attributionData); });
        return;
    }
    ids::IDs::Instance().onAppOpenAttribution(attributionData);
}

void AppsFlyerTrackerCallbacks::onOpenStoreLinkGenerated(const std::string& link) {
    Basic::Log::LogManager::LogInfo("[Attribution] store link: " + link);
}

// Duplicates are kept, and a callback added twice is called twice.
void AppsFlyerTrackerCallbacks::AddConversionCallback(ConversionCallback callback) {
    conversionCallbacks_.push_back(std::move(callback));
}

void AppsFlyerTrackerCallbacks::RemoveConversionCallback(const ConversionCallback& callback) {
    // The search runs from the back, so one call removes the latest equal entry: removing A from
    // A, B, A leaves A, B. An unknown callback changes nothing.
    const auto it = std::find(conversionCallbacks_.rbegin(), conversionCallbacks_.rend(), callback);
    // A reverse iterator's base() points one past its element, so it is advanced first to make
    // erase hit the element found.
    if (it != conversionCallbacks_.rend()) conversionCallbacks_.erase(std::next(it).base());
}

}  // namespace Infrastructure::Analytics
