/*
 * Prepares and runs the asset bootstrap as one launch step. DoLaunchCoroutine first installs the
 * row source, the Apps and the component makers, then waits for the bootstrap, and only then lets
 * the makers left through SetModuleObjectMaker build under the root object. A config, a maker or
 * the bootstrap run that fails is logged where it fails, and the launch goes on to Finish. A maker
 * has to be set before that point, since the stored makers are run once per launch coroutine.
 */
#include "modules/configs/app_bootstrap_launch_module.h"

#include <exception>
#include <map>
#include <memory>
#include <utility>

#include "core/log/fatal_level.h"
#include "core/log/log_manager.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/ui/view/component_registry.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "level/difficulty/module/dda_service.h"
#include "level/difficulty/module/zur_dda_config.h"
#include "modules/configs/activity_loop_service.h"
#include "modules/configs/activity_rows.h"
#include "modules/configs/ball_blitz_config.h"
#include "modules/configs/bot_config.h"
#include "modules/configs/event_configs.h"
#include "modules/configs/loop_config.h"
#include "modules/configs/offer_configs.h"
#include "modules/configs/pass_event_configs.h"
#include "modules/configs/report_config.h"
#include "modules/configs/story_config.h"
#include "modules/configs/story_services.h"
#include "modules/configs/zur_reward_service.h"
#include "shop/retention/remain_service.h"

namespace Corvane::AppBootstrap {

namespace {

// A config that cannot be made is logged and left out; its module keeps its default config and
// the entry point the others. The object's transform stands in for the missing component.
template <class T>
void Register(const char* typeName) {
    // The lambda captures nothing: T is fixed by the template instance, so one generic function
    // yields a separate factory for each class.
    engine::view::ComponentRegistry::Register(
        typeName,
        [](engine::GameObject& object) -> engine::Component* {
            try {
                return object.AddComponent<T>();
            } catch (...) {
                Basic::Log::LogManager::LogFatal("AppBootstrap.AddConfig.Failed", std::current_exception(),
                                                 "Launch", Basic::Log::Interface::FatalLevel::P0);
                return object.GetTransform();
            }
        },
        [](engine::Component&, const engine::view::ComponentFields&) {});
}

// Built on first use, so a maker can be set from another file's static initialisation without
// depending on the order in which files are initialised. The reference lets SetModuleObjectMaker
// and MakeModuleObjects share the one map.
std::map<std::string, AppBootstrapLaunchModule::ModuleObjectMaker>& ModuleObjectMakers() {
    static std::map<std::string, AppBootstrapLaunchModule::ModuleObjectMaker> makers;
    return makers;
}

// A module whose objects cannot be made is logged and left out; the others still come.
void MakeModuleObjects() {
    engine::GameObject* root = Assets::Bootstrap::RootObject();
    // Without a root there is nothing to attach to, and the makers are skipped without a log
    // entry.
    if (!root) return;
    // The try block is the loop's whole body, so an exception ends one maker's turn and not the
    // loop. Makers run in the map's name order, not in the order they were set: "A" runs before
    // "B" even if "B" was set first. A maker must not replace its own entry while it runs, as that
    // would overwrite the function being executed.
    for (const auto& [name, make] : ModuleObjectMakers()) try {
            // Calling an empty std::function would throw, so an empty maker is passed over instead
            // of being logged as a failure.
            if (make) make(*root);
        } catch (...) {
            Basic::Log::LogManager::LogFatal("AppBootstrap.AddModule.Failed " + name,
                                             std::current_exception(), "Launch",
                                             Basic::Log::Interface::FatalLevel::P0);
        }
}

}  // namespace

void AppBootstrapLaunchModule::SetModuleObjectMaker(const std::string& name, ModuleObjectMaker maker) {
    // Assigning through the index adds a new name or replaces the old maker. Setting an empty
    // maker therefore switches that name off.
    ModuleObjectMakers()[name] = std::move(maker);
}

void AppBootstrapLaunchModule::RegisterConfigComponents() {
    // Each string is the bare class name without its namespace, as view assets refer to it.
    // Renaming a class here without its assets would leave them asking for a name that is not
    // registered.
    Register<ZurRewardService>("ZurRewardService");
    Register<TileZurActivityFlowerFestivalInterfaceConfig>("TileZurActivityFlowerFestivalInterfaceConfig");
    Register<TileZurActivityGoldenCupInterfaceConfig>("TileZurActivityGoldenCupInterfaceConfig");
    Register<TileZurActivityGoldenTreasureInterfaceConfig>("TileZurActivityGoldenTreasureInterfaceConfig");
    Register<TileZurActivityViziReruvInterfaceConfig>("TileZurActivityViziReruvInterfaceConfig");
    Register<TileZurActivityDuzeVezuInterfaceConfig>("TileZurActivityDuzeVezuInterfaceConfig");
    Register<TileZurActivityEndlessRichesInterfaceConfig>("TileZurActivityEndlessRichesInterfaceConfig");
    Register<TileZurActivityDivozAdudozInterfaceConfig>("TileZurActivityDivozAdudozInterfaceConfig");
    Register<TileZurActivityZodidAzodadevInterfaceConfig>("TileZurActivityZodidAzodadevInterfaceConfig");
    Register<TileZurActivityPiggyBankInterfaceConfig>("TileZurActivityPiggyBankInterfaceConfig");
    Register<TileZurActivityDivoVaruvInterfaceConfig>("TileZurActivityDivoVaruvInterfaceConfig");
    Register<TileZurActivityShoppingRaceInterfaceConfig>("TileZurActivityShoppingRaceInterfaceConfig");
    Register<TileZurActivityLoopInterfaceConfig>("TileZurActivityLoopInterfaceConfig");
    Register<ZurActivityLoop::ActivityLoopService>("ActivityLoopService");
    Register<TileZurActivityBotInterfaceConfig>("TileZurActivityBotInterfaceConfig");
    Register<TileZurActivityReportConfig>("TileZurActivityReportConfig");
    Register<TileZurActivityStoryConfig>("TileZurActivityStoryConfig");
    Register<ZurStoryService>("ZurStoryService");
    Register<TileActivityStoryGameService>("TileActivityStoryGameService");
    Register<ZurLevelDda::Config::ZurDdaConfig>("ZurDdaConfig");
    Register<ZurLevelDda::DDAService>("DDAService");
    ArtRemain::RegisterRemainComponents();
}

Assets::Environment AppBootstrapLaunchModule::LaunchEnvironment() {
    // Platform and package type are fixed values, not read from the running device or build.
    return Assets::Environment{
        {std::string(Assets::Environment::kBaseUrl), Assets::Environment::DefaultBaseURL},
        {std::string(Assets::Environment::kPlatform), "Android"},
        {std::string(Assets::Environment::kPackageType), "release"}};
}

void AppBootstrapLaunchModule::RegisterConfigApps() {
    // Instance() is called for its effect and the result is dropped: touching each App here makes
    // it known by module name before anything looks it up that way.
    ZurActivityFlowerFestivalInterface::App::Instance();
    ZurActivityGoldenCupInterface::App::Instance();
    ZurActivityViziReruvInterface::App::Instance();
    ZurActivityDuzeVezuInterface::App::Instance();
    ZurActivityEndlessRichesInterface::App::Instance();
    ZurActivityDivozAdudozInterface::App::Instance();
    ZurActivityZodidAzodadevInterface::App::Instance();
    ZurActivityPiggyBankInterface::App::Instance();
    ZurActivityDivoVaruvInterface::App::Instance();
    ZurActivitySpaceRaceInterface::App::Instance();
    ZurActivityLoopInterface::App::Instance();
    ZurBotInterface::App::Instance();
    ZurActivityReportInterface::App::Instance();
    ZurActivityStoryInterface::App::Instance();
    ZurRewardInterface::App::Instance();
    ZurLevelDdaInterface::App::Instance();
    ZurRemainInterface::App::Instance();
}

engine::Routine AppBootstrapLaunchModule::DoLaunchCoroutine(
    Basic::Launch::LaunchModuleFinishCallback callback) {
    Begin();
    // The art of an activity is packaged or downloaded as its server row says.
    Assets::ActivityDataHelper::SetSource(std::make_shared<ServerActivityRowSource>());
    // Apps and component makers have to be in place before Run, because loading the entry point
    // creates components by their registered names.
    RegisterConfigApps();
    RegisterConfigComponents();
    engine::Routine running =
        Assets::Bootstrap::Run(LaunchEnvironment(), EntryPoint, [](std::exception_ptr error) {
            // The callback also comes with a null error, which means success and is not logged. A
            // real error stops here, so it does not reach the launch as a failure.
            if (error)
                Basic::Log::LogManager::LogFatal("Bootstrap.Run.Failed", error, "Launch",
                                                 Basic::Log::Interface::FatalLevel::P0);
        });
    // The routine is handed to the host, and the lines below run once it has ended.
    co_yield std::move(running);
    // Runs after the bootstrap because the root object comes from it, and before Finish so that
    // later launch steps find the objects already made. After a failed run this line is still
    // reached, and a missing root is handled inside.
    MakeModuleObjects();
    Finish(callback);
}

void AppBootstrapLaunchModule::AfterLaunch() {
    // Started as a routine of its own and not waited for, so slow catalog work does not hold up
    // the caller.
    RuvelCoroutine::StartCoroutine(Assets::Bootstrap::After());
}

}  // namespace Corvane::AppBootstrap
