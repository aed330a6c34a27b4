#pragma once
// The last modules of the launch: the ads layer, the attribution SDK and the tracking prompt.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "launch/framework/manager/launch_module_base.h"
#include "remote_config/analytics/ids.h"

namespace Corvane::Launch {

using Basic::Launch::LaunchModuleFinishCallback;

// Ends when the ads layer calls back, in the state it reports. The ads layer starts the ad-event
// helper itself, once the mediation SDK is up (in a consent region only after consent).
class QxAdSDKLaunchModule final : public Basic::Launch::LaunchModuleBase {
public:
    static constexpr const char* ModuleUid = "QxAdSDK";
    // Starts the ads layer; calls back once with Success or Fail.
    using AdLayerInit = std::function<void(std::function<void(Basic::Launch::LaunchState)>)>;

    // By default the game's ads layer (TileAdQxSDKUtil::InitQxAdSDK), with the game's facts
    // installed for its rules (InstallGameAdHooks).
    QxAdSDKLaunchModule();
    explicit QxAdSDKLaunchModule(AdLayerInit initAdLayer) : initAdLayer_(std::move(initAdLayer)) {}

    std::string Uid() const override { return ModuleUid; }
    bool RunOnMainThread() const override { return true; }
    engine::Routine DoLaunchCoroutine(LaunchModuleFinishCallback callback) override;

private:
    AdLayerInit initAdLayer_;
    LaunchModuleFinishCallback callback_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

// Asks for the advertising id and ends without waiting; the answer starts the attribution SDK.
class AppsFlyerLaunchModule final : public Basic::Launch::LaunchModuleBase {
public:
    static constexpr const char* ModuleUid = "AppsFlyerLaunchModule";

    // Any thread: touches only the attribution SDK. An empty id starts nothing, and nothing
    // asks again.
    class GAIDCB final : public ids::IGAIDCallback {
    public:
        void OnComplete(const std::string& advertisingId, QxFramework::IDsError error) override;
    };

    std::string Uid() const override { return ModuleUid; }
    bool RunOnMainThread() const override { return true; }
    engine::Routine DoLaunchCoroutine(LaunchModuleFinishCallback callback) override;

    static void initAppsFlyer();
};

// Ends when the tracking prompt calls back (at once on this platform).
class AppTrackingRequestLaunchModule final : public Basic::Launch::LaunchModuleBase {
public:
    static constexpr const char* ModuleUid = "AppTrackingRequest";

    std::string Uid() const override { return ModuleUid; }
    bool RunOnMainThread() const override { return true; }
    engine::Routine DoLaunchCoroutine(LaunchModuleFinishCallback callback) override;

private:
    LaunchModuleFinishCallback callback_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace Corvane::Launch
