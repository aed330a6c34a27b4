#pragma once
// The launch module "Zur": brings up the feature modules. It makes the module apps of the
// framework known by name, puts the level calculation service under the bootstrap root when
// the bootstrap asset brought none, then runs the launch behaviours under "ZurParent" one
// after another.
//
// The launch behaviours of the module groups (the game gives the race statistics, activity and
// card ones, which live with the host) come first, then the extra types.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "launch/framework/manager/launch_module_base.h"
#include "modules/app/launch/i_zur_launch.h"

namespace Zur {

// A launch behaviour type: its name (the child object's name) and how to add it to an object.
struct ZurLaunchType {
    std::string name;
    std::function<IZurLaunch*(engine::GameObject& object)> add;

    template <class T>
    static ZurLaunchType Of(std::string name) {
        static_assert(std::is_base_of_v<IZurLaunch, T>, "a launch behaviour is an IZurLaunch");
        return {std::move(name),
                [](engine::GameObject& object) -> IZurLaunch* { return object.AddComponent<T>(); }};
    }
};

class ZurLaunchModule final : public Basic::Launch::LaunchModuleBase {
public:
    static constexpr const char* ModuleUid = "Zur";

    // Replaces the class-wide lists of extra launch types and of the groups' launch types.
    // `setUp` runs first in each launch: the game registers what the modules read of it (the
    // activities' analytics fields, the team services' lookup).
    explicit ZurLaunchModule(std::vector<ZurLaunchType> subModuleTypes = {},
                             std::vector<ZurLaunchType> launchTypes = {}, std::function<void()> setUp = {});

    std::string Uid() const override { return ModuleUid; }
    bool RunOnMainThread() const override { return true; }
    engine::Routine DoLaunchCoroutine(Basic::Launch::LaunchModuleFinishCallback callback) override;

    static const std::vector<ZurLaunchType>& SubModuleTypes();
    static const std::vector<ZurLaunchType>& LaunchTypes();
    // Makes the module apps of the framework, and the services their bootstrap asset would
    // carry, present.
    static void RegisterApps();
    // One new child of the module parent per launch type, the groups' then the extra ones, in
    // order, with its behaviour.
    static std::vector<IZurLaunch*> ZurLaunchModules();
    // Launches every behaviour of ZurLaunchModules(), one after another.
    static engine::Routine DoZurLaunch();
    // Tears the launch behaviours down (each told first) and launches them again.
    static engine::Routine ReLaunchZur();

private:
    std::function<void()> setUp_;
};

}  // namespace Zur
