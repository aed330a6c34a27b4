#pragma once
// The launch module "ZurTile": fills the feature modules' host service with the game's seven
// host APIs, and puts the game's second host API (ZurTileTemp) under the bootstrap root when
// the bootstrap asset brought none.
#include <string>

#include "launch/framework/manager/launch_module_base.h"

namespace Corvane::Launch::Modules {

class ZurTileLaunchModule final : public Basic::Launch::LaunchModuleBase {
public:
    static constexpr const char* ModuleUid = "ZurTile";

    std::string Uid() const override { return ModuleUid; }
    bool RunOnMainThread() const override { return true; }
    // An API that cannot be made (the user database does not open) fails the module.
    engine::Routine DoLaunchCoroutine(Basic::Launch::LaunchModuleFinishCallback callback) override;
};

}  // namespace Corvane::Launch::Modules
