#include "remote_config/analytics/social_sdk.h"

#include <utility>

namespace Infrastructure::Analytics {

namespace {

std::string Flag(bool on) {
    return on ? "true" : "false";
}

}  // namespace

void SocialSdkStandIn::Init(InitDelegate onInitComplete, HideUnityDelegate) {
    calls_.push_back("Init");
    onInit_ = std::move(onInitComplete);
}

void SocialSdkStandIn::SetAutoLogAppEventsEnabled(bool enabled) {
    calls_.push_back("SetAutoLogAppEventsEnabled " + Flag(enabled));
}

void SocialSdkStandIn::SetAdvertiserIDCollectionEnabled(bool enabled) {
    calls_.push_back("SetAdvertiserIDCollectionEnabled " + Flag(enabled));
}

void SocialSdkStandIn::CompleteInit() {
    initialized_ = true;
    if (auto done = std::exchange(onInit_, nullptr)) done();
}

}  // namespace Infrastructure::Analytics
