#pragma once
// Builds the ad-event records: every builder sets the event's name and type, the common device
// and attribution fields, and a meta with the event's own values. Serial thread.
#include <cstdint>
#include <string>

#include "ads/events/ad_event_port.h"
#include "ads/events/event_param_utils.h"
#include "ads/events/g_event.pb.h"
#include "ads/events/wrap_ad.h"

namespace com::plovra::helper {

class EventFactory {
public:
    static EventV1::GEvent BuildRequestEvent(const WrapAd& geAd, AdFormat adFormat, std::int64_t eventTime);
    static EventV1::GEvent BuildRequestFailedEvent(const std::string& adUnitId, AdFormat adFormat,
                                                   const MaxErrorInfo& errorInfo, std::int64_t eventTime);
    static EventV1::GEvent BuildAdEvent(EventName eventName, WrapAd& geAd, AdFormat adFormat,
                                        std::int64_t eventTime);
    static EventV1::GEvent BuildAdChance(EventName eventName, const std::string& adChanceName,
                                         const std::string& adPlacement, const std::string& adPlacementId,
                                         AdFormat adFormat, std::int64_t eventTime);
    static EventV1::GEvent BuildSlotEvent(std::int32_t slotId, float value, std::int64_t eventTime);
    static EventV1::GEvent BuildDeviceInfoEvent();
    static EventV1::GEvent BuildSessionDurationEvent(double duration, std::int64_t eventTime);
    static void BuildDeviceInfo(EventV1::GEvent& eventObj, std::int64_t eventTime);
    // An ad_return consumes the matched click and return of `geAd`.
    static std::int64_t GetAdDuration(EventName eventName, WrapAd& geAd);
    static std::string GetMaxCallBackId(const MaxAdInfo& info);

    EventFactory() = delete;
};

}  // namespace com::plovra::helper
