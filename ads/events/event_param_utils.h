#pragma once
// The small conversions of the ad-event records: event names and types, ad formats, network
// names, the SDK's error codes, the time stamp.
#include <cstdint>
#include <string>
#include <string_view>

namespace com::plovra::helper {

enum class EventName : std::int32_t {
    request_summary = 0,
    ad_chance = 1,
    ad_impression = 2,
    ad_click = 3,
    ad_return = 4,
    ad_reward = 5,
    device_event = 6,
    slot_event = 7,
    session_duration_event = 8,
};

enum class AdFormat : std::int32_t {
    interstitial = 0,
    banner = 1,
    mrec = 2,
    native = 3,
    rewardedvideo = 4,
    splash = 5
};

// Value names as records carry them; a value outside the list as its decimal number.
std::string ToString(EventName name);
std::string ToString(AdFormat format);

struct AdNetworkName {
    static constexpr const char* ADMOB = "admob";
    static constexpr const char* APPLOVIN = "applovin";
    static constexpr const char* FACEBOOK = "facebook";
    static constexpr const char* UNITY = "unity";
    static constexpr const char* INMOBI = "inmobi";
    static constexpr const char* IRONSOURCE = "ironsource";
    static constexpr const char* VUNGLE = "vungle";
    static constexpr const char* TAPJOY = "tapjoy";
    static constexpr const char* ADCOLONY = "adcolony";
    static constexpr const char* PUBNATIVE = "pubnative";
    static constexpr const char* INNERACTIVE = "inneractive";
    static constexpr const char* SMAATO = "smaato";
    static constexpr const char* AMAZON = "amazon";
    static constexpr const char* MINTEGRAL = "mintegral";
    static constexpr const char* ADMANAGER = "dfp";
};

class EventParamUtils {
public:
    static constexpr std::int32_t APIV = 3;

    static std::string GetGdprStatus() { return "0"; }
    // Now in ms since the Unix epoch (UTC).
    static std::int64_t GetCurrentTimestamp();
    static std::uint32_t GetEventType(EventName name);
    // From the SDK's format text; anything unknown is splash.
    static AdFormat GetAdFormat(std::string_view maxFormat);
    // Fills the known-name list once.
    static void initNetworkNameToList();
    static std::string ConvertNetworkName(std::string_view name);
    // The SDK error code's name, or its decimal number.
    static std::string ErrorCodeName(std::int32_t code);

    // Tests only: the known-name list empty again.
    static void ResetNetworkNamesForTests();

    EventParamUtils() = delete;
};

}  // namespace com::plovra::helper
