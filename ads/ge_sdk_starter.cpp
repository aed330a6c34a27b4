/*
 * Starts the ad helper from client configuration when its switch is on, then installs the event
 * feed and subscribes to changes of the configuration id. BuildConfig assembles the parameters for
 * AdHelper::Init, and OnConfigIdChange later replaces them with an updated set. A switch that is
 * off leaves everything undone, so a later call can still start the helper.
 */
#include "ads/ge_sdk_starter.h"

#include <string>
#include <utility>

#include "ads/ad_event_feed.h"
#include "core/logic/pb/boot.h"
#include "remote_config/analytics/firebase_initializer.h"
#include "state/config/client_config.h"

namespace Corvane::Ads {

namespace {

using com::plovra::helper::AdHelper;
using com::plovra::helper::AdHelperConfigParam;
using Infrastructure::FirebaseRelated::FirebaseInitializer;

// Starts the builder from the configuration in use, not an empty one, so that the slots and app
// name carry over while the instance id is read afresh.
void OnConfigIdChange(const std::shared_ptr<Logic::Pb::IContext>&, const std::string&, const Logic::Object&) {
    auto config = AdHelperConfigParam::AdHelperConfigParamBuild(AdHelper::GetConfigParam())
                      .SetAppInstanceId(FirebaseInitializer::GetAppInstanceID())
                      .Build();
    AdHelper::SetConfigParam(config);
}

}  // namespace

AdHelperConfigParam GESDKStarter::BuildConfig() {
    using Config::ClientConfig;
    // Pairs of configuration keys, not ids: the loop looks up both. The two units ending in _w
    // share the slot keys of the request units.
    static const std::pair<const char*, const char*> slots[] = {
        {"request_ad_banner_id", "amazon_slot_id_banner"},
        {"request_ad_interstitial_id", "amazon_slot_id_int"},
        {"request_ad_reward_id", "amazon_slot_id_rew"},
        {"ad_interstitial_id_w", "amazon_slot_id_int"},
        {"ad_reward_id_w", "amazon_slot_id_rew"},
    };
    AdHelperConfigParam::AdHelperConfigParamBuild builder;
    for (const auto& [unit, slot] : slots)
        builder.AddAmazonSlotId(ClientConfig::GameStringValue(unit, ""),
                                ClientConfig::GameStringValue(slot, ""));
    builder.SetAppInstanceId(FirebaseInitializer::GetAppInstanceID());
    builder.SetVerveAppName("_" + ClientConfig::GameStringValue("verve_id_3", ""));
    return builder.Build();
}

void GESDKStarter::InitGESDK() {
    // Repeat calls end at HasInit, which also keeps the feed and the subscription from being set
    // up twice.
    if (!Config::ClientConfig::GameBoolValue(SwitchKey, false) || AdHelper::HasInit()) return;
    AdHelper::Init(BuildConfig(), false, false);
    AdEventFeed::Install();
    if (auto boot = Logic::Pb::IBoot::GetInstance())
        boot->On(FirebaseInitializer::EventConfigIdChange, &OnConfigIdChange);
}

}  // namespace Corvane::Ads
