#pragma once
// The strategy host's module "zur.strategy.interface": its App, the service that runs or
// prepares a strategy script by name, and the two routes through which other modules and
// scripts reach it:
//   "^zur://zur.strategy.interface/IStrategyService/Exec"   data {"name", "inputData"}
//   "^zur://zur.strategy.interface/IStrategyService/Ready"  data {"name"}
// Main thread only.
#include <exception>
#include <memory>
#include <string>

#include "core/component/i_router.h"
#include "core/logic/object.h"
#include "engine/component.h"
#include "engine/routine.h"
#include "modules/app/zur_app.h"
#include "modules/app/zur_callback.h"
#include "modules/app/zur_service.h"
#include "modules/context/i_zur_context.h"

namespace ZurStrategyInterface {

class IZurStrategyInterfaceConfig {
public:
    virtual ~IZurStrategyInterfaceConfig() = default;
};

// The default config: the module has no values.
class ZurStrategyInterfaceConfig : public engine::Component, public IZurStrategyInterfaceConfig {};

// The module's data record has no keys.
struct ZurStrategyInterfaceData {};

class App : public Zur::ZurApp<IZurStrategyInterfaceConfig, ZurStrategyInterfaceConfig> {
public:
    static constexpr const char* ModuleName = "zur.strategy.interface";
    // Made at the first call, kept for the whole process; registers the routes on the root
    // component router.
    static App& Instance();

private:
    friend struct AppHolder;
    App() : ZurApp(ModuleName) {}
};

class IStrategyService : public virtual Zur::IZurAppService<App> {
public:
    // Runs the script `name` (its asset path) with `inputData`; cb gets its result as a host
    // value, or the failure.
    virtual engine::Routine Exec(Zur::ZurResultCallback<Logic::Object> cb,
                                 std::shared_ptr<Zur::IZurContext> ctx, std::string name,
                                 Logic::Object inputData) = 0;
    // Loads the script and the scripts it requires; cb gets true, or false with the failure.
    virtual engine::Routine Ready(Zur::ZurResultCallback<bool> cb, std::shared_ptr<Zur::IZurContext> ctx,
                                  std::string name) = 0;

    static constexpr const char* PatternExec = "^zur://zur.strategy.interface/IStrategyService/Exec";
    static constexpr const char* PatternReady = "^zur://zur.strategy.interface/IStrategyService/Ready";
    // Registers both routes on `router`, Exec first. The service is the first IStrategyService
    // under the bootstrap root, looked up at a request and kept while it lives.
    static void Use(RouterCore::IRouter& router);
};

class ZurStrategyInterfaceRouter {
public:
    static void Use(RouterCore::IRouter& router) { IStrategyService::Use(router); }
};

}  // namespace ZurStrategyInterface
