#pragma once
// The five per-format trackers on the mediation port's callbacks. A callback only takes the
// time, writes its info line and posts one step to the serial thread, where the tracked-ad
// register is updated and the record built and uploaded. In manual mode nothing is attached and
// the host calls the report operations itself.
#include <cstdint>
#include <string>

#include "ads/events/ad_event_port.h"
#include "ads/events/ad_helper_ad_manager.h"
#include "ads/events/event_param_utils.h"

namespace com::plovra::helper {

class AdTracker {
public:
    AdTracker(MaxAdKind kind, AdFormat format, const char* word, const char* initText)
        : kind_(kind), format_(format), word_(word), initText_(initText) {}

    void AutoListenMaxEvent() const;

    void ReportAdLoaded(const std::string& adUnitId, const MaxAdInfo& info, std::int64_t eventTime) const;
    void ReportAdLoadedFailed(const std::string& adUnitId, const MaxErrorInfo& errorInfo,
                              std::int64_t eventTime) const;
    void ReportAdDisplayed(const std::string& adUnitId, const MaxAdInfo& info, std::int64_t eventTime) const;
    void ReportAdClicked(const std::string& adUnitId, const MaxAdInfo& info, std::int64_t eventTime) const;
    void ReportAdRewarded(const std::string& adUnitId, const MaxAdInfo& info, std::int64_t eventTime) const;
    void ReportAdClose(const std::string& adUnitId, const MaxAdInfo& info, std::int64_t eventTime) const;
    // MREC: its revenue counts as its impression.
    void OnAdRevenuePaid(const std::string& adUnitId, const MaxAdInfo& info, std::int64_t eventTime) const;

    AdFormat Format() const { return format_; }

private:
    void Attach(MaxCallback callback) const;
    void Handle(MaxCallback callback, const MaxCallbackArgs& args) const;
    void Log(const char* callbackWord, std::int64_t eventTime, bool withTime) const;
    // On the serial thread: marks the ad in the register, then uploads its event.
    using MarkAd = AdHelperAdManager::Ad (*)(const MaxAdInfo&, AdFormat, std::int64_t);
    void UploadMarkedAd(MarkAd mark, EventName eventName, const MaxAdInfo& info,
                        std::int64_t eventTime) const;

    MaxAdKind kind_;
    AdFormat format_;
    const char* word_;
    const char* initText_;
};

struct InterstitialEvent {
    static const AdTracker& Tracker();
};
struct RewardedEvent {
    static const AdTracker& Tracker();
};
struct BannerEvent {
    static const AdTracker& Tracker();
};
struct MRecEvent {
    static const AdTracker& Tracker();
};
struct AppOpenEvent {
    static const AdTracker& Tracker();
};

}  // namespace com::plovra::helper
