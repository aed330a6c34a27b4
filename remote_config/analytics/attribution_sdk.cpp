#include "remote_config/analytics/attribution_sdk.h"

#include <utility>

namespace Infrastructure::Analytics {

void AttributionSdkStandIn::SetHost(const std::string& hostPrefix, const std::string& hostName) {
    Record("SetHost " + hostPrefix + " " + hostName);
}

void AttributionSdkStandIn::InitSDK(const std::string& devKey, const std::string& appId,
                                    engine::Ref<AppsFlyerTrackerCallbacks> callbacks) {
    {
        std::lock_guard lock(lock_);
        callbacks_ = callbacks;
    }
    Record("InitSDK " + devKey + " " + appId);
}

void AttributionSdkStandIn::SetCustomerUserId(const std::string& id) {
    Record("SetCustomerUserId " + id);
}

void AttributionSdkStandIn::StartSDK() {
    Record("StartSDK");
}

std::vector<std::string> AttributionSdkStandIn::Calls() const {
    std::lock_guard lock(lock_);
    return calls_;
}

engine::Ref<AppsFlyerTrackerCallbacks> AttributionSdkStandIn::Callbacks() const {
    std::lock_guard lock(lock_);
    return callbacks_;
}

void AttributionSdkStandIn::Record(std::string call) {
    std::lock_guard lock(lock_);
    calls_.push_back(std::move(call));
}

}  // namespace Infrastructure::Analytics
