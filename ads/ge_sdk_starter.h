#pragma once
// Starts the ad-event helper from the game's launch when the client switch "ge_ad_sdk" is on:
// the helper's configuration from the client configuration (the bidding network's slot ids of
// the game's ad units, the third network's app name) and the analytics app-instance id, manual
// and test mode off, fed by the installed mediation SDK's callbacks (ad_event_feed.h). When the
// analytics SDK delivers a new app-instance id ("GEConfigIdChange" on the root event emitter) the
// helper's configuration takes it. Main thread.
#include "ads/events/ad_helper.h"

namespace Corvane::Ads {

class GESDKStarter {
public:
    static constexpr const char* SwitchKey = "ge_ad_sdk";

    // Does nothing when switched off or when the helper runs already.
    static void InitGESDK();
    static com::plovra::helper::AdHelperConfigParam BuildConfig();

    GESDKStarter() = delete;
};

}  // namespace Corvane::Ads
