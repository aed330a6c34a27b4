#pragma once
// Loads what the play screen takes without waiting: the pooled views with their warmed pools
// and the common sprite atlas (LoadAssetsManager). Ends when the asset manager calls back; a
// failed load is logged there and does not fail the launch.
#include <memory>
#include <string>
#include <vector>

#include "launch/framework/manager/launch_module_base.h"
#include "launch/loading/load_asset_meta.h"

namespace Corvane::Launch {

class ResourcesLoadLaunchModule final : public Basic::Launch::LaunchModuleBase {
public:
    static constexpr const char* ModuleUid = "ResourcesLoad";

    explicit ResourcesLoadLaunchModule(std::vector<Assets::LoadAssetMeta> poolAssets)
        : poolAssets_(std::move(poolAssets)) {}

    std::string Uid() const override { return ModuleUid; }
    bool RunOnMainThread() const override { return false; }
    engine::Routine DoLaunchCoroutine(Basic::Launch::LaunchModuleFinishCallback callback) override;

private:
    std::vector<Assets::LoadAssetMeta> poolAssets_;
    Basic::Launch::LaunchModuleFinishCallback callback_;
    // The asset manager may call back after this module is gone.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace Corvane::Launch
