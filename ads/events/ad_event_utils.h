#pragma once
// Sends ad-event records to the ad-event collector: one record, one POST of its protobuf bytes
// to the collector's "/api/v1/g_event?gdpr=0". A failed send is tried once more five seconds
// later from the serial thread; the caller hears the outcome through an optional completion
// (on an HTTP worker). The collector's address is a build setting ("https://" and the host)
// that the environment variable CORVANE_AD_EVENT_URL overrides; plain "http://" is taken only
// for a loopback host. Without an address nothing leaves the device and each send fails.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/events/ad_event_port.h"
#include "ads/events/ad_helper_event_info_db.h"
#include "ads/events/event_param_utils.h"
#include "ads/events/g_event.pb.h"

namespace com::plovra::helper {

class AdEventUtils {
public:
    static constexpr const char* UrlVariable = "CORVANE_AD_EVENT_URL";
    static constexpr const char* Path = "/api/v1/g_event?gdpr=";
    static constexpr std::int64_t kRetryDelayMs = 5000;
    // Rows one replay sends, in batches of kReplayBatch, kRetryDelayMs apart.
    static constexpr int kReplayRows = 200;
    static constexpr int kReplayBatch = 5;

    using FinishAction = std::function<void(bool)>;

    // The collector's address prefix ("https://host" + Path), empty when there is none.
    static std::string ADEventUrl();
    static std::string ADEventDebugUrl();
    // "scheme://host[:port]" with https, or http for a loopback host; anything else is refused.
    static bool IsAcceptedCollectorBase(const std::string& base);
    // Tests only: in place of the build setting and the environment (empty: back to them).
    static void SetCollectorBaseForTests(std::string base);

    static void UploadEvent(EventV1::GEvent gEvent, FinishAction finishAction);
    static void UploadEvent(std::int64_t dbEventId, const std::optional<EventV1::GEvent>& gEvent,
                            const std::string& eventData, std::int32_t retryCount, FinishAction finishAction);
    static std::string CreateUploadData(EventV1::GEvent& gEvent);
    static std::int64_t SaveEventToDB(EventV1::GEvent gEvent);
    static void UploadAllDatabaseEvent();
    static void UploadPartDatabaseEvent(std::shared_ptr<const std::vector<EventInfoData>> events, int start,
                                        int end, std::int64_t delayMillis, bool pruneAfter);
    static void RetryCheckWrapAdAndRunOnSerialThread(const MaxAdInfo& adInfo, AdFormat adFormat,
                                                     std::int32_t retryCount, std::function<void()> action);
    static std::string Serialize(const google::protobuf::Message& data);
    template <class T>
    static T Deserialize(const std::string& data) {
        T out;
        if (!out.ParseFromString(data)) throw std::invalid_argument("not a " + out.GetTypeName());
        return out;
    }
    // Test mode: every field of the record as a debug line (ids shortened).
    static void LogGEvent(const EventV1::GEvent& gEvent);
    static void AddObjectInfo2Dic(const google::protobuf::Message& obj,
                                  std::map<std::string, std::string>& dic, const std::string& prefix);

    AdEventUtils() = delete;
};

}  // namespace com::plovra::helper
