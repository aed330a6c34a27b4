#pragma once
// The real ad layer over the game's packaged local ads network, started as the launch starts it,
// for the scenarios of the play scene. Frames are stepped through the harness.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ads/game_ad_hooks.h"
#include "ads/mediation/local_ad_network.h"
#include "ads/sdk/qx_ad_manager.h"
#include "ads/tile_ad_qx_sdk_util.h"
#include "engine/app_paths.h"
#include "engine/platform/preferences.h"
#include "launch/framework/infrastructure/infrastructure_config_mgr.h"
#include "launch/modules/game_ad_hooks_install.h"
#include "testing/temp_dir.h"

namespace playscene {

class LocalAdLayer {
public:
    // `runFor` steps the game by the given seconds.
    explicit LocalAdLayer(std::function<void(double)> runFor) : runFor_(std::move(runFor)) {
        engine::AppPaths::SetDataPath(data_.Path());
        engine::Preferences::ResetForTests();
        QxSdk::QxAdManager::ResetForTests();
        Corvane::Ads::TileAdQxSDKUtil::ResetForTests();
        Basic::Infrastructure::InfrastructureConfigMgr::Instance().Init();
        network = std::make_shared<Corvane::Ads::Mediation::LocalAdNetwork>(
            Corvane::Ads::Mediation::LocalAdScript::Read(
                Corvane::Ads::Mediation::LocalAdScript::PackagedFile()));
        Corvane::Ads::Mediation::SetSdk(network);
    }
    ~LocalAdLayer() {
        network->WaitForCallbacks();
        QxSdk::QxAdManager::ResetForTests();
        Corvane::Ads::TileAdQxSDKUtil::ResetForTests();
        Corvane::Ads::GameAdHooks::Instance() = Corvane::Ads::GameAdHooks{};
        Corvane::Ads::Mediation::SetSdk(nullptr);
        engine::Preferences::ResetForTests();
        engine::AppPaths::SetDataPath({});
    }
    void Start() {
        Corvane::Launch::InstallGameAdHooks();
        Corvane::Ads::TileAdQxSDKUtil::InitQxAdSDK([](Basic::Launch::LaunchState) {});
        Seconds(1);
        ASSERT_TRUE(QxSdk::QxAdManager::MaxInitSuccess());
    }
    // Steps the game, letting the network's callbacks land between frames.
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 50 + 0.5); ++i) {
            network->WaitForCallbacks();
            runFor_(0.02);
        }
    }

    std::shared_ptr<Corvane::Ads::Mediation::LocalAdNetwork> network;

private:
    corvane::testing::TempDir data_{"local-ad-layer"};
    std::function<void(double)> runFor_;
};

}  // namespace playscene
