#pragma once
// What the helper hears of the ads-mediation SDK: the ad information of one ad (with its
// waterfall of network responses), the error information of a failed load, and the per-format
// callbacks. The game's feed (ads/ad_event_feed.h) raises them here on the main thread; the
// trackers (ad_trackers.h) listen. Nothing here knows the mediation SDK itself.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace com::plovra::helper {

struct MaxNetworkResponse {
    enum class AdLoadState { AdLoadNotAttempted, AdLoaded, FailedToLoad };
    AdLoadState loadState = AdLoadState::AdLoadNotAttempted;
    std::string mediatedNetworkName;
    std::string adapterVersion;
    // Text values of the network's credentials ("placement_id", "game_id", ...).
    std::map<std::string, std::string> credentials;
    std::int64_t latencyMillis = 0;
    // On a failed load.
    std::int32_t errorCode = 0;
    std::string errorMessage;
};

struct MaxWaterfallInfo {
    std::vector<MaxNetworkResponse> networkResponses;
};

struct MaxAdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;  // "BANNER", "MREC", "INTER", "REWARDED", "NATIVE", "APPOPEN", ...
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeIdentifier;
    double revenue = 0;
    std::string revenuePrecision;
    std::optional<MaxWaterfallInfo> waterfallInfo;

    std::string ToString() const;
};

struct MaxErrorInfo {
    std::int32_t code = 0;
    std::string message;
    std::optional<MaxWaterfallInfo> waterfallInfo;
};

// The mediation SDK's formats and callbacks, as the trackers attach to them.
enum class MaxAdKind { Interstitial, Rewarded, Banner, MRec, AppOpen };
enum class MaxCallback {
    Loaded,
    LoadFailed,
    Displayed,
    Clicked,
    Hidden,
    Collapsed,
    RewardReceived,
    RevenuePaid,
    DisplayFailed,
    Expanded,
};

// One callback of the SDK: the ad unit id and either the ad information or, for a failed load
// or display, the error information.
struct MaxCallbackArgs {
    std::string adUnitId;
    const MaxAdInfo* info = nullptr;
    const MaxErrorInfo* error = nullptr;
};

class AdEventPort {
public:
    using Handler = std::function<void(const MaxCallbackArgs&)>;
    using Token = std::size_t;

    // Main thread. Handlers of one callback run in the order added.
    static Token Listen(MaxAdKind kind, MaxCallback callback, Handler handler);
    static void Remove(Token token);
    // The mediation port's side.
    static void Raise(MaxAdKind kind, MaxCallback callback, const std::string& adUnitId,
                      const MaxAdInfo& info);
    static void RaiseError(MaxAdKind kind, MaxCallback callback, const std::string& adUnitId,
                           const MaxErrorInfo& error);
    static bool HasListeners(MaxAdKind kind, MaxCallback callback);

    // Tests only.
    static void ResetForTests();

    AdEventPort() = delete;
};

}  // namespace com::plovra::helper
