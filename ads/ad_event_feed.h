#pragma once
// Feeds the ad-event helper's port (ads/events/ad_event_port.h) from the installed mediation SDK:
// each SDK callback, which comes on the SDK's own thread, is converted and raised again on the
// engine's main thread through the helper's pump, in the order the SDK called. Main thread.
#include "ads/events/ad_event_port.h"
#include "ads/mediation/mediation_sdk.h"

namespace Corvane::Ads {

class AdEventFeed {
public:
    // Subscribes to the SDK installed now; again only once another SDK is installed (the earlier
    // one's subscriptions are dropped).
    static void Install();
    static void Uninstall();
    static bool IsInstalled();

    static com::plovra::helper::MaxAdInfo ToMaxAdInfo(const Mediation::AdInfo& info);
    static com::plovra::helper::MaxErrorInfo ToMaxErrorInfo(const Mediation::ErrorInfo& error);

    AdEventFeed() = delete;
};

}  // namespace Corvane::Ads
