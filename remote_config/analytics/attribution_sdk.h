#pragma once
// The attribution SDK as the game calls it, in the order start-up uses: host, init with the
// developer key, app id and callback object, then (from the advertising-id answer) the customer
// user id and the start.
//
//   auto& sdk = AttributionSdk::Instance();
//   sdk.SetHost("", sdk.DefaultHost());
//   sdk.InitSDK(key, appId, AppsFlyerTrackerCallbacks::Instance());
//
// There is no attribution SDK on this platform: AttributionSdkStandIn records the calls and
// appends them to its local file (the developer key masked); its device id is made once and
// kept in the preferences. Any thread (the advertising-id answer arrives on its own).
#include <mutex>
#include <string>
#include <vector>

#include "core/logic/object.h"
#include "core/pattern/singleton.h"
#include "engine/ref.h"
#include "remote_config/analytics/apps_flyer_tracker_callbacks.h"

namespace Infrastructure::Analytics {

class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;
    // The SDK's own default domain.
    virtual std::string DefaultHost() const = 0;
    virtual void SetHost(const std::string& hostPrefix, const std::string& hostName) = 0;
    virtual void InitSDK(const std::string& devKey, const std::string& appId,
                         engine::Ref<AppsFlyerTrackerCallbacks> callbacks) = 0;
    virtual void SetCustomerUserId(const std::string& id) = 0;
    virtual void StartSDK() = 0;
    // The SDK's id of this device; empty while it has none.
    virtual std::string GetAppsFlyerId() = 0;
    // One event, sent with its parameters.
    virtual void LogEvent(const std::string& eventName, const Logic::Dictionary& params) = 0;
};

class AttributionSdkStandIn final : public IAttributionSdk,
                                    public QxLib::Basic::Pattern::Singleton<AttributionSdkStandIn> {
public:
    AttributionSdkStandIn() = default;

    std::string DefaultHost() const override { return {}; }
    void SetHost(const std::string& hostPrefix, const std::string& hostName) override;
    void InitSDK(const std::string& devKey, const std::string& appId,
                 engine::Ref<AppsFlyerTrackerCallbacks> callbacks) override;
    void SetCustomerUserId(const std::string& id) override;
    void StartSDK() override;
    std::string GetAppsFlyerId() override;
    void LogEvent(const std::string& eventName, const Logic::Dictionary& params) override;

    static constexpr const char* DeviceIdKey = "LocalAttributionSdk_DeviceId";

    // "SetHost <prefix> <name>", "InitSDK <key> <app id>", "SetCustomerUserId <id>", "StartSDK".
    std::vector<std::string> Calls() const;
    engine::Ref<AppsFlyerTrackerCallbacks> Callbacks() const;

private:
    void Record(std::string call, const std::string& fileLine);

    mutable std::mutex lock_;
    std::vector<std::string> calls_;
    engine::Ref<AppsFlyerTrackerCallbacks> callbacks_;
};

class AttributionSdk {
public:
    static IAttributionSdk& Instance() { return AttributionSdkStandIn::Instance(); }

    AttributionSdk() = delete;
};

}  // namespace Infrastructure::Analytics
