#pragma once
// The launch module "AppBootstrap": runs the asset bootstrap on the main entry point
// "Assets/AppBootstrap/Main.view", which carries the game's module configs (where each module's
// App finds the config of its interface) and the catalog systems, and makes those Apps known by
// module name. The configs read the configuration tables and the player state when they are
// made, so it runs after both are ready, and before the modules are launched. A failed bootstrap
// is logged and does not fail the launch.
#include <functional>
#include <string>

#include "engine/game_object.h"
#include "launch/framework/bootstrap/environment.h"
#include "launch/framework/manager/i_after_launch.h"
#include "launch/framework/manager/launch_module_base.h"

namespace Corvane::AppBootstrap {

class AppBootstrapLaunchModule final : public Basic::Launch::LaunchModuleBase,
                                       public Basic::Launch::IAfterLaunch {
public:
    static constexpr const char* ModuleUid = "AppBootstrap";
    static constexpr const char* EntryPoint = "Assets/AppBootstrap/Main.view";

    std::string Uid() const override { return ModuleUid; }
    bool RunOnMainThread() const override { return true; }
    engine::Routine DoLaunchCoroutine(Basic::Launch::LaunchModuleFinishCallback callback) override;
    // Starts the bootstrap's after phase (catalog updates and entry-point loads queued during
    // launch) on the routine host and returns at once.
    void AfterLaunch() override;

    // Makes the game's module configs known to view assets by class name.
    static void RegisterConfigComponents();
    // "baseURL" (the catalogs' delivery address), "platform" and "packageType".
    static Assets::Environment LaunchEnvironment();
    // Makes the Apps of the modules these configs serve known by module name.
    static void RegisterConfigApps();
    // Feature modules above this library put their objects under the bootstrap root, beside the
    // configs, once the bootstrap has run; one maker per name, a second one replaces it.
    using ModuleObjectMaker = std::function<void(engine::GameObject& root)>;
    static void SetModuleObjectMaker(const std::string& name, ModuleObjectMaker maker);
};

}  // namespace Corvane::AppBootstrap
