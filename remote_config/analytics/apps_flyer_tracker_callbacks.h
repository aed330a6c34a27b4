#pragma once
// The scene singleton that receives the attribution SDK's callbacks; the SDK is started with it
// as its callback object. Conversion data stores the three attribution values, runs the
// conversion subscribers, refreshes the attribution cache and, once the store has started,
// updates the player's user group from the campaign.
//
//   AppsFlyerTrackerCallbacks::Instance()->AddConversionCallback({this, &Ads::OnConversion});
//
// The SDK may call on any thread; the data callbacks are handled on the main thread (at the
// start of the next frame when they come from another thread).
#include <string>
#include <vector>

#include "core/delegate.h"
#include "core/pattern/mono_singleton.h"

namespace Infrastructure::Analytics {

// The conversion data's members, each as text (absent: empty).
struct AppsFlyerMeta {
    std::string install_time, af_click_lookback, cost_cents_USD, iscache, click_time, orig_cost,
        advertising_id, media_source, campaign, http_referrer, af_status, is_first_launch, adgroup_id, agency,
        is_fb, ad, ad_id, adset_id, adset, af_channel, is_mobile_data_terms_signed, is_paid, adgroup,
        campaign_id;

    // A text that is not a JSON object gives an empty meta.
    static AppsFlyerMeta FromJson(const std::string& text);
};

class AppsFlyerTrackerCallbacks : public QxLib::Basic::Pattern::MonoSingleton<AppsFlyerTrackerCallbacks> {
public:
    using ConversionCallback = core::Delegate<void()>;

    void onConversionDataSuccess(const std::string& conversionData);
    void onConversionDataFail(const std::string&) {}
    void onAppOpenAttribution(const std::string& attributionData);
    void onAppOpenAttributionFailure(const std::string&) {}
    void onInviteLinkGenerated(const std::string&) {}
    void onInviteLinkGeneratedFailure(const std::string&) {}
    // There is no URL opener on this platform: the link is logged.
    void onOpenStoreLinkGenerated(const std::string& link);
    void requestResponseReceived(const std::string&) {}

    void AddConversionCallback(ConversionCallback callback);
    void RemoveConversionCallback(const ConversionCallback& callback);

private:
    std::vector<ConversionCallback> conversionCallbacks_;
};

}  // namespace Infrastructure::Analytics
