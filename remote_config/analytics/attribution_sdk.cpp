/*
 * Stands in for an attribution SDK by logging what the game asks of it. Set-up calls go through
 * Record, which keeps them in memory for Calls() and appends them to the local file; events go to
 * the file alone. One mutex guards the call list, the callback object and the making of the device
 * id.
 */
#include "remote_config/analytics/attribution_sdk.h"

#include <utility>

#include "core/logic/value.h"
#include "core/platform/qx_preferences.h"
#include "engine/uuid.h"
#include "remote_config/analytics/local_sdk_file.h"

namespace Infrastructure::Analytics {

void AttributionSdkStandIn::SetHost(const std::string& hostPrefix, const std::string& hostName) {
    const std::string call = "SetHost " + hostPrefix + " " + hostName;
    Record(call, call);
}

void AttributionSdkStandIn::InitSDK(const std::string& devKey, const std::string& appId,
                                    engine::Ref<AppsFlyerTrackerCallbacks> callbacks) {
    {
        // This block ends before Record, which locks the same mutex; std::mutex is not recursive,
        // so still holding it there would deadlock.
        std::lock_guard lock(lock_);
        callbacks_ = callbacks;
    }
    // Memory keeps the key in full, the file only its length: a four-character key is written as
    // "<4 chars>".
    Record("InitSDK " + devKey + " " + appId, "InitSDK " + LocalSdkFile::Masked(devKey) + " " + appId);
}

void AttributionSdkStandIn::SetCustomerUserId(const std::string& id) {
    Record("SetCustomerUserId " + id, "SetCustomerUserId " + id);
}

void AttributionSdkStandIn::StartSDK() {
    Record("StartSDK", "StartSDK");
}

std::string AttributionSdkStandIn::GetAppsFlyerId() {
    // Held across both the read and the write, so two threads asking first at once get the same
    // id.
    std::lock_guard lock(lock_);
    using QxFramework::QxPreferences;
    std::string id = QxPreferences::GetString(DeviceIdKey);
    if (id.empty()) {
        id = engine::NewUuid(true);
        QxPreferences::SetString(DeviceIdKey, id);
    }
    return id;
}

void AttributionSdkStandIn::LogEvent(const std::string& eventName, const Logic::Dictionary& params) {
    std::string line = "event ";
    line += eventName;
    line += " ";
    line += Logic::Value::ToJson(Logic::Object(params));
    LocalSdkFile::Append(LocalSdkFile::Attribution, line);
}

std::vector<std::string> AttributionSdkStandIn::Calls() const {
    std::lock_guard lock(lock_);
    return calls_;
}

engine::Ref<AppsFlyerTrackerCallbacks> AttributionSdkStandIn::Callbacks() const {
    std::lock_guard lock(lock_);
    return callbacks_;
}

void AttributionSdkStandIn::Record(std::string call, const std::string& fileLine) {
    {
        std::lock_guard lock(lock_);
        calls_.push_back(std::move(call));
    }
    LocalSdkFile::Append(LocalSdkFile::Attribution, fileLine);
}

}  // namespace Infrastructure::Analytics
