#pragma once
// Installs the views' asset service (remote images first, then the content catalogs) and sets up
// the content catalogs (the shipped catalog first) so that addressed assets and scenes, the home
// scene among them, can be loaded. Starts background work only, so it runs early.
#include <string>

#include "launch/framework/manager/launch_module_base.h"

namespace Corvane::Launch {

class ArtAssetsLaunchModule final : public Basic::Launch::LaunchModuleBase {
public:
    static constexpr const char* ModuleUid = "ArtAssets";

    std::string Uid() const override { return ModuleUid; }
    bool RunOnMainThread() const override { return false; }
    engine::Routine DoLaunchCoroutine(Basic::Launch::LaunchModuleFinishCallback callback) override;

    // The standard service as IArtAssetsService::Instance, plain "http://" images as the build
    // settings allow. Needs the settings loaded and the boot published.
    static void InstallAssetsService();
};

}  // namespace Corvane::Launch
