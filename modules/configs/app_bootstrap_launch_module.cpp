#include "modules/configs/app_bootstrap_launch_module.h"

#include "core/log/fatal_level.h"
#include "core/log/log_manager.h"
#include "core/routines/ruvel_coroutine.h"
#include "launch/bootstrap/bootstrap.h"
#include "level/difficulty/module/dda_service.h"
#include "level/difficulty/module/zur_dda_config.h"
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

namespace Corvane::AppBootstrap {

namespace {

// One config that cannot be made leaves its module on its default config, not the others.
template <class T>
void Add(engine::GameObject& object) {
    try {
        object.AddComponent<T>();
    } catch (...) {
        Basic::Log::LogManager::LogFatal("AppBootstrap.AddConfig.Failed", std::current_exception(), "Launch",
                                         Basic::Log::Interface::FatalLevel::P0);
    }
}

}  // namespace

void AppBootstrapLaunchModule::AddModuleConfigs(engine::GameObject& object) {
    // First: configs look the reward service up when they are made.
    Add<ZurRewardService>(object);
    Add<TileZurActivityFlowerFestivalInterfaceConfig>(object);
    Add<TileZurActivityGoldenCupInterfaceConfig>(object);
    Add<TileZurActivityGoldenTreasureInterfaceConfig>(object);
    Add<TileZurActivityViziReruvInterfaceConfig>(object);
    Add<TileZurActivityDuzeVezuInterfaceConfig>(object);
    Add<TileZurActivityEndlessRichesInterfaceConfig>(object);
    Add<TileZurActivityDivozAdudozInterfaceConfig>(object);
    Add<TileZurActivityZodidAzodadevInterfaceConfig>(object);
    Add<TileZurActivityPiggyBankInterfaceConfig>(object);
    Add<TileZurActivityDivoVaruvInterfaceConfig>(object);
    Add<TileZurActivityShoppingRaceInterfaceConfig>(object);
    Add<TileZurActivityLoopInterfaceConfig>(object);
    Add<TileZurActivityBotInterfaceConfig>(object);
    Add<TileZurActivityReportConfig>(object);
    Add<TileZurActivityStoryConfig>(object);
    Add<ZurStoryService>(object);
    Add<TileActivityStoryGameService>(object);
    Add<ZurLevelDda::Config::ZurDdaConfig>(object);
    Add<ZurLevelDda::DDAService>(object);
}

void AppBootstrapLaunchModule::RegisterConfigApps() {
    ZurActivityFlowerFestivalInterface::App::Instance();
    ZurActivityGoldenCupInterface::App::Instance();
    ZurActivityGoldenTreasureInterface::App::Instance();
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
}

engine::Routine AppBootstrapLaunchModule::DoLaunchCoroutine(
    Basic::Launch::LaunchModuleFinishCallback callback) {
    Begin();
    RegisterConfigApps();
    AddModuleConfigs(*engine::GameObject::Create(KObjectName, Assets::Bootstrap::RootObject()));
    Finish(callback);
    co_return;
}

void AppBootstrapLaunchModule::AfterLaunch() {
    RuvelCoroutine::StartCoroutine(Assets::Bootstrap::After());
}

}  // namespace Corvane::AppBootstrap
