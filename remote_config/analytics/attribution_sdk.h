#pragma once
// The attribution SDK as the game calls it, in the order start-up uses: host, init with the
// developer key, app id and callback object, then (from the advertising-id answer) the customer
// user id and the start.
//
//   auto& sdk = AttributionSdk::Instance();
//   sdk.SetHost("", sdk.DefaultHost());
//   sdk.InitSDK(key, appId, AppsFlyerTrackerCallbacks::Instance());
//
// There is no attribution SDK on this platform: AttributionSdkStandIn only records the calls.
// Any thread (the advertising-id answer arrives on its own).
#include <mutex>
#include <string>
#include <vector>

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

    // "SetHost <prefix> <name>", "InitSDK <key> <app id>", "SetCustomerUserId <id>", "StartSDK".
    std::vector<std::string> Calls() const;
    engine::Ref<AppsFlyerTrackerCallbacks> Callbacks() const;

private:
    void Record(std::string call);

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
