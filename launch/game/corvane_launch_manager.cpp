#include "launch/game/corvane_launch_manager.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "core/logic/boot.h"
#include "core/platform/qx_preferences.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "home/push/local_push_handler.h"
#include "home/survey/user_survey_mgr.h"
#include "launch/game/basic_dependent.h"
#include "launch/game/launch_splash_script.h"
#include "launch/game/level_calculate_link.h"
#include "launch/infrastructure/infrastructure_config_mgr.h"
#include "launch/modules/art_assets_launch_module.h"
#include "launch/modules/art_audio_launch_module.h"
#include "launch/modules/launch_graph.h"
#include "launch/modules/resources_load_launch_module.h"
#include "launch/modules/ui_launch_module.h"
#include "launch/routes/logic_bootstrap_launch_module.h"
#include "launch/scene/scene_actions.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/app/launch/zur_launch_module.h"
#include "modules/configs/app_bootstrap_launch_module.h"
#include "modules/host/launch/zur_module_launch_types.h"
#include "modules/host/launch/zur_tile_launch_module.h"
#include "modules/strategy/zur_strategy_launch.h"
#include "modules/tile_acts/zur_tile_acts.h"
#include "play/entry/game_player.h"
#include "remote_config/account/acc_sys.h"
#include "remote_config/brindex/brindex_table_source.h"
#include "remote_config/reporter/custom_audience_provider.h"
#include "remote_config/server_logs/server_log.h"
#include "state/config/client_config.h"
#include "state/config/client_tables.h"
#include "state/config/server_config.h"
#include "state/rules/game_actions.h"
#include "state/store/corvane_durnel.h"
#include "state/store/durnel_config.h"
#include "state/store/tile_root_attr_loaded.h"
#include "state/store/user_asset.h"
#include "ui_binding/views/act_type.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/theme/language_remote_manager.h"
#include "ui_kit/theme/theme_config_manager.h"
#include "ui_kit/views/art_screen.h"
#include "ui_kit/widgets/bubble/bubble_manager.h"

namespace Corvane::Launch {
namespace {

using Basic::Launch::LaunchModulePtr;
using Config::ClientConfig;
using Config::CsvMapper;
using Config::ServerConfig;

std::shared_ptr<::Infrastructure::Durnel::Durnel>& StoreSlot() {
    static std::shared_ptr<::Infrastructure::Durnel::Durnel> store;
    return store;
}

}  // namespace

const std::shared_ptr<::Infrastructure::Durnel::Durnel>& CorvaneLaunchManager::Store() {
    return StoreSlot();
}

void CorvaneLaunchManager::BeforeLaunch() {
    engine::Time::SetTargetFrameRate(60);
    Logic::Boot::OnInit();
    ServerData::Durnel::SetupProtoHierarchy();
    Basic::Infrastructure::InfrastructureConfigMgr::Instance().Init();
    // The packaged tables answer at once; remote updates come through the remote configuration.
    ::Infrastructure::Brindex::ArchCode::Brindex::InstallBrindexTableSource();
    ::Infrastructure::ServerLogs::ServerLog::Install();
    LinkLevelGameCalculate();
    // Count changes of assets reach the feature modules, before they are made.
    ServerData::UserAsset::SetAssetChangedActSender(
        [](ServerData::Actions::AssetEnum asset, std::int32_t changeCount, std::string_view reason) {
            if (auto* bus = Zur::IZurActService::GetInstance())
                bus->Act(Zur::ZurTileActAssetChanged(static_cast<std::int32_t>(asset), changeCount,
                                                     std::string(reason)));
        });
}

engine::Routine CorvaneLaunchManager::ShowSplash() {
    if (launchSplashScript) {
        engine::Routine splash = launchSplashScript->Splash();
        co_yield std::move(splash);
    }
}

std::vector<LaunchModulePtr> CorvaneLaunchManager::BuildGraph() {
    std::vector<std::unique_ptr<Config::ISingleCsvProvider>> clientTables;
    clientTables.push_back(std::make_unique<Config::TileClientSingleCsvProvider>());
    ClientConfig::Initialize({}, std::move(clientTables));
    ServerConfig::Initialize({}, {});

    if (!StoreSlot()) StoreSlot() = std::make_shared<ServerData::Durnel>();
    LaunchGraphInputs inputs;
    inputs.basicDependent = std::make_shared<BasicDependent>();
    inputs.configTables = Config::JoinCsvMappers(ClientConfig::GetConfigMapper(),
                                                 ServerConfig::GetConfigMapper(), "configuration");
    inputs.cmsTables =
        Config::JoinCsvMappers(ClientConfig::GetCmsMapper(), ServerConfig::GetCmsMapper(), "text");
    inputs.durnel = StoreSlot();
    inputs.rootAttrType = ServerData::Durnel::RootAttrType();
    inputs.actionCollectionType = [] { return std::make_unique<ServerData::Actions::ActionCollection>(); };
    inputs.rootAttrLoaded = std::make_shared<ServerData::TileRootAttrLoaded>();
    inputs.saveConfig = [] {
        ::Infrastructure::Durnel::SaveConfig save;
        save.SaveType = ServerConfig::GameIntValue("perf_opt_durnel_save_type", 0);
        save.SaveFrameCount = ServerConfig::GameIntValue("perf_opt_durnel_save_frame_count", 1);
        return save;
    };
    inputs.configBool = [](const std::string& key) { return ClientConfig::GameBoolValue(key, false); };
    inputs.audienceProvider = std::make_shared<KeyLog::CustomAudienceProvider>();
    std::vector<LaunchModulePtr> modules = BuildLaunchModules(std::move(inputs));

    // Until the presentation and feature modules come, the catalogs stand where the asset
    // bootstrap and the audio sit in the game's graph: after the configuration and the store.
    LaunchModulePtr ready = FindLaunchModule(modules, "ConfigAndDurnelReady");
    auto assets = std::make_shared<ArtAssetsLaunchModule>();
    assets->DependentModules({ready.get()});
    auto routes = std::make_shared<LogicBootstrapLaunchModule>();
    routes->DependentModules({assets.get()});
    // The pooled play-screen views and the common atlas.
    auto resources =
        std::make_shared<ResourcesLoadLaunchModule>(Corvane::GamePlayer::Service::GamePlayer::PoolAssets());
    resources->DependentModules({assets.get(), ready.get()});
    // The module configs read the tables and the player state when they are made.
    auto appBootstrap = std::make_shared<AppBootstrap::AppBootstrapLaunchModule>();
    appBootstrap->DependentModules({ready.get(), assets.get()});
    // The feature modules' host.
    auto tile = std::make_shared<Modules::ZurTileLaunchModule>();
    tile->DependentModules({ready.get()});
    // The feature modules, after the common managers, the configuration, the store, the host,
    // the catalogs and the module configs (teams come with their own modules): the race
    // statistics, activity and card groups, then the strategy host.
    LaunchModulePtr common = FindLaunchModule(modules, "CommonManager");
    // The popup system and the toast, once the common managers are up.
    auto ui = std::make_shared<UILaunchModule>();
    ui->DependentModules({common.get()});
    auto zur = std::make_shared<Zur::ZurLaunchModule>(
        std::vector<Zur::ZurLaunchType>{
            Zur::ZurLaunchType::Of<ZurStrategy::ZurStrategyLaunch>("ZurStrategy")},
        Modules::ZurModuleLaunchTypes(), &Modules::ZurLaunchSetUp);
    zur->DependentModules({common.get(), ready.get(), tile.get(), assets.get(), appBootstrap.get()});
    // The view layer's audio, after the catalogs and the common managers.
    auto audio = std::make_shared<ArtAudioLaunchModule>();
    audio->DependentModules({assets.get(), common.get()});
    LaunchModulePtr activity = FindLaunchModule(modules, "Activity");
    if (activity) activity->DependentModules({zur.get(), assets.get(), ready.get(), appBootstrap.get()});

    // The game's list order: the catalogs and the routes go before the join point, the audio, the
    // module configs, the host and the feature modules before the activities.
    std::vector<LaunchModulePtr> ordered;
    for (auto& module : modules) {
        if (module == ready) {
            ordered.push_back(assets);
            ordered.push_back(resources);
            ordered.push_back(routes);
        }
        if (module == activity) {
            ordered.push_back(audio);
            ordered.push_back(appBootstrap);
            ordered.push_back(tile);
            ordered.push_back(zur);
        }
        ordered.push_back(module);
        if (module == common) ordered.push_back(ui);
    }
    return ordered;
}

void CorvaneLaunchManager::SetupLaunchModulesAndTheirDependency() {
    if (Logger()) Logger()->LogInfo("Launch Manager Setup");
    Modules() = BuildGraph();
}

void CorvaneLaunchManager::AfterLaunch() {
    // The themes and the remote font load while the home scene comes up; marked places change
    // as they arrive.
    Infrastructure::Theme::ThemeConfigManager::Init();
    Infrastructure::RemoteLanguage::LanguageDownloadManager::Init();
    SceneActions::GotoHomeScene();
    Corvane::UserSurvey::UserSurveyMgr::Instance().Init();
    Corvane::Home::Push::LocalPushHandler::Init();
    InitBubbleManager();
    ::AccSys::AccSys::Instance().Init(nullptr, ClientConfig::GameBoolValue("user_data_sync_by_server", false),
                                      ClientConfig::GameIntValue("user_data_report_by_time", 0),
                                      ClientConfig::GameBoolValue("user_data_report_by_ex", false));
    // Once per install: the key is stored before the act, so it is raised at most once.
    if (!QxFramework::QxPreferences::HasKey(FirstLaunchActKey)) {
        QxFramework::QxPreferences::SetInt(FirstLaunchActKey, 1);
        if (auto* bus = Zur::IZurActService::GetInstance()) bus->Act(Zur::ZurTileActLaunchgameNewFirsttime{});
    }
}

void CorvaneLaunchManager::InitBubbleManager() {
    if (bubblesInitialized_) return;
    bubblesInitialized_ = true;
    // Every bubble that shows is announced on the view act stream (the sound player answers).
    using Infrastructure::Bubble::BubbleManager;
    BubbleManager::Instance().Initialize([] {
        ArtCore::ArtMonoBehaviour::Act(&BubbleManager::Instance().Controller(),
                                       ArtCore::ActType::CommonTipsShow, {});
    });
}

void RegisterLaunchScene(engine::SceneManager& scenes, std::function<void(CorvaneLaunchManager&)> configure) {
    scenes.Register(CorvaneLaunchManager::LaunchSceneName,
                    [configure = std::move(configure)](engine::Scene&) {
                        // The first scene records the screen before any view is laid out.
                        ArtCore::ArtScreen::CreateSceneCamera("LaunchCamera");
                        auto* manager = engine::GameObject::Create(CorvaneLaunchManager::LaunchSceneName)
                                            ->AddComponent<CorvaneLaunchManager>();
                        AddLaunchSplash(*manager);
                        if (configure) configure(*manager);
                    });
}

}  // namespace Corvane::Launch
