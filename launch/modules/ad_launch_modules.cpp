#include "launch/modules/ad_launch_modules.h"

#include <utility>

#include "ads/tile_ad_util.h"
#include "launch/framework/switches/ad_tracking_requester.h"
#include "launch/modules/game_ad_hooks_install.h"
#include "remote_config/analytics/attribution_sdk.h"

namespace Corvane::Launch {

using Basic::Launch::LaunchState;

QxAdSDKLaunchModule::QxAdSDKLaunchModule()
    : initAdLayer_([](std::function<void(LaunchState)> done) {
          InstallGameAdHooks();
          Ads::TileAdUtil::InitQxAdSDK(done);
      }) {}

engine::Routine QxAdSDKLaunchModule::DoLaunchCoroutine(LaunchModuleFinishCallback callback) {
    Begin();
    callback_ = std::move(callback);
    std::weak_ptr<char> alive = alive_;
    initAdLayer_([this, alive](LaunchState state) {
        if (alive.expired() || Basic::Launch::IsEnded(State())) return;
        // Only an ended state can end the module; anything else from the ads layer is a failure.
        Finish(callback_, state == LaunchState::Success ? LaunchState::Success : LaunchState::Fail);
    });
    co_return;
}

void AppsFlyerLaunchModule::GAIDCB::OnComplete(const std::string& advertisingId, QxFramework::IDsError) {
    if (advertisingId.empty()) return;
    auto& sdk = ::Infrastructure::Analytics::AttributionSdk::Instance();
    sdk.SetCustomerUserId(advertisingId);
    sdk.StartSDK();
}

void AppsFlyerLaunchModule::initAppsFlyer() {
    ids::IDs::Instance().GetGAIDAsync(std::make_shared<GAIDCB>());
}

engine::Routine AppsFlyerLaunchModule::DoLaunchCoroutine(LaunchModuleFinishCallback callback) {
    Begin();
    initAppsFlyer();
    Finish(callback);
    co_return;
}

engine::Routine AppTrackingRequestLaunchModule::DoLaunchCoroutine(LaunchModuleFinishCallback callback) {
    using Basic::Tracking::AdTrackingRequester;
    using Basic::Tracking::AdTrackingRequesterRequestOpportunity;
    Begin();
    callback_ = std::move(callback);
    std::weak_ptr<char> alive = alive_;
    AdTrackingRequester::RequestWhenNeededWithOpportunity(
        AdTrackingRequesterRequestOpportunity::ColdStart, [this, alive] {
            if (alive.expired() || Basic::Launch::IsEnded(State())) return;
            Finish(callback_);
        });
    co_return;
}

}  // namespace Corvane::Launch
