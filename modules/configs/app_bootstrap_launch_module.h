#pragma once
// The launch module "AppBootstrap": puts the game's module configs under the bootstrap root,
// where each module's App finds the config of its interface, and makes those Apps known by
// module name. The configs read the configuration tables and the player state when they are
// made, so it runs after both are ready, and before the modules are launched.
//
// The bootstrap asset that will carry these components (and the module services) is not
// built yet; until it is, they sit on one object, "AppBootstrap", under the bootstrap root.
#include <string>

#include "engine/game_object.h"
#include "launch/manager/i_after_launch.h"
#include "launch/manager/launch_module_base.h"

namespace Corvane::AppBootstrap {

class AppBootstrapLaunchModule final : public Basic::Launch::LaunchModuleBase,
                                       public Basic::Launch::IAfterLaunch {
public:
    static constexpr const char* ModuleUid = "AppBootstrap";
    static constexpr const char* KObjectName = "AppBootstrap";

    std::string Uid() const override { return ModuleUid; }
    bool RunOnMainThread() const override { return true; }
    engine::Routine DoLaunchCoroutine(Basic::Launch::LaunchModuleFinishCallback callback) override;
    // Starts the bootstrap's after phase (catalog updates and entry-point loads queued during
    // launch) on the routine host and returns at once.
    void AfterLaunch() override;

    // Adds one of each of the game's module configs to `object`.
    static void AddModuleConfigs(engine::GameObject& object);
    // Makes the Apps of the modules these configs serve known by module name.
    static void RegisterConfigApps();
};

}  // namespace Corvane::AppBootstrap
