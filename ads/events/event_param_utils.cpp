#include "ads/events/event_param_utils.h"

#include <array>
#include <cctype>
#include <mutex>
#include <utility>
#include <vector>

#include "ads/events/ad_helper_clock.h"
#include "ads/events/ad_helper_log.h"

namespace com::plovra::helper {

namespace {

struct NetworkNames {
    std::mutex lock;
    std::vector<std::string> names;
};

NetworkNames& Known() {
    static auto* known = new NetworkNames();
    return *known;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string ToString(EventName name) {
    static constexpr std::array<const char*, 9> names = {
        "request_summary", "ad_chance",  "ad_impression",         "ad_click", "ad_return", "ad_reward",
        "device_event",    "slot_event", "session_duration_event"};
    const auto i = static_cast<std::int32_t>(name);
    if (i < 0 || i >= static_cast<std::int32_t>(names.size())) return std::to_string(i);
    return names[static_cast<std::size_t>(i)];
}

std::string ToString(AdFormat format) {
    static constexpr std::array<const char*, 6> names = {"interstitial", "banner",        "mrec",
                                                         "native",       "rewardedvideo", "splash"};
    const auto i = static_cast<std::int32_t>(format);
    if (i < 0 || i >= static_cast<std::int32_t>(names.size())) return std::to_string(i);
    return names[static_cast<std::size_t>(i)];
}

std::int64_t EventParamUtils::GetCurrentTimestamp() {
    return AdHelperClock::WallMs();
}

std::uint32_t EventParamUtils::GetEventType(EventName name) {
    switch (name) {
        case EventName::request_summary:
            return 0;
        case EventName::ad_chance:
            return 1;
        case EventName::ad_impression:
            return 2;
        case EventName::ad_click:
            return 3;
        case EventName::ad_return:
            return 4;
        case EventName::ad_reward:
            return 5;
        case EventName::device_event:
            return 7;
        case EventName::slot_event:
            return 8;
        default:
            return 9;
    }
}

AdFormat EventParamUtils::GetAdFormat(std::string_view maxFormat) {
    if (AdHelperLog::CanDebugLog()) AdHelperLog::D("MAX ad format: " + std::string(maxFormat));
    if (maxFormat == "BANNER") return AdFormat::banner;
    if (maxFormat == "NATIVE") return AdFormat::native;
    if (maxFormat == "MREC") return AdFormat::mrec;
    if (maxFormat == "INTER") return AdFormat::interstitial;
    if (maxFormat == "REWARDED") return AdFormat::rewardedvideo;
    return AdFormat::splash;
}

void EventParamUtils::initNetworkNameToList() {
    auto& known = Known();
    std::lock_guard guard(known.lock);
    if (!known.names.empty()) return;
    known.names = {AdNetworkName::ADMOB,     AdNetworkName::APPLOVIN,    AdNetworkName::FACEBOOK,
                   AdNetworkName::UNITY,     AdNetworkName::INMOBI,      AdNetworkName::IRONSOURCE,
                   AdNetworkName::VUNGLE,    AdNetworkName::TAPJOY,      AdNetworkName::ADCOLONY,
                   AdNetworkName::PUBNATIVE, AdNetworkName::INNERACTIVE, AdNetworkName::SMAATO,
                   AdNetworkName::AMAZON,    AdNetworkName::MINTEGRAL,   AdNetworkName::ADMANAGER};
}

std::string EventParamUtils::ConvertNetworkName(std::string_view name) {
    if (name.empty()) return {};
    const auto lowered = Lower(name);
    {
        auto& known = Known();
        std::lock_guard guard(known.lock);
        for (const auto& k : known.names)
            if (lowered.find(k) != std::string::npos) return k;
    }
    static const std::array<std::pair<const char*, const char*>, 5> aliases = {{
        {"verve", AdNetworkName::PUBNATIVE},
        {"fyber", AdNetworkName::INNERACTIVE},
        {"dt exchange", AdNetworkName::INNERACTIVE},
        {"google ad manager", AdNetworkName::ADMANAGER},
        {"liftoff monetize", AdNetworkName::VUNGLE},
    }};
    for (const auto& [part, result] : aliases)
        if (lowered.find(part) != std::string::npos) return result;
    return lowered;
}

std::string EventParamUtils::ErrorCodeName(std::int32_t code) {
    switch (code) {
        case -1:
            return "Unspecified";
        case 204:
            return "NoFill";
        case -5001:
            return "AdLoadFailed";
        case -4205:
            return "AdDisplayFailed";
        case -1000:
            return "NetworkError";
        case -1001:
            return "NetworkTimeout";
        case -1009:
            return "NoNetwork";
        case -23:
            return "FullscreenAdAlreadyShowing";
        case -24:
            return "FullscreenAdNotReady";
        case -5601:
            return "NoActivity";
        case -5602:
            return "DontKeepActivitiesEnabled";
        default:
            return std::to_string(code);
    }
}

void EventParamUtils::ResetNetworkNamesForTests() {
    auto& known = Known();
    std::lock_guard guard(known.lock);
    known.names.clear();
}

}  // namespace com::plovra::helper
