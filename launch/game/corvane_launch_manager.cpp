/*
 * Takes the game from process start to the home scene in three stages that build on one another.
 * BeforeLaunch installs the tables, registers and object makers that launch modules read later.
 * The set-up hook then finds the provider on the launch object and has BuildGraph join the base
 * modules with the game's own through dependency edges. AfterLaunch runs the follow-up work as
 * named steps, where one failure is logged and the next step still runs. The player-state store
 * sits in a process-wide slot outside the manager, which the graph fills and Store() reads.
 */
#include "launch/game/corvane_launch_manager.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "activities/blitz_quest/ball_blitz/ball_blitz_module.h"
#include "activities/blitz_quest/lava_quest/vizi_reruv_remain_plugin.h"
#include "activities/blitz_quest/lava_quest/vizi_reruv_system.h"
#include "activities/contests/contest_activities.h"
#include "activities/contests/reminders/contest_module_objects.h"
#include "activities/contests/star_chest/ui/collect_star_settlement.h"
#include "activities/contests/treasure/screens/treasure_popups.h"
#include "activities/contests/treasure_fever/screens/treasure_fever_popup_flow.h"
#include "activities/contests/weekly_contest/tab/team_rank_weekly_contest_script.h"
#include "activities/contests/weekly_contest/tab/weekly_contest_helpers.h"
#include "activities/race_stats/activity_race_stats.h"
#include "activities/races/bumper_duel/bumper_duel_system.h"
#include "activities/races/space_race/space_race_system.h"
#include "activities/races/water_race/water_race_popup_flow.h"
#include "activities/streaks/props_carnival/props_carnival_module.h"
#include "activities/streaks/sweet_flight/sweet_flight_module.h"
#include "ads/tile_ad_util.h"
#include "cards/logic/card_logic_script.h"
#include "cards/logic/card_pack_show_logic_script.h"
#include "cards/views/art_card_views.h"
#include "core/log/log_manager.h"
#include "core/logic/boot.h"
#include "core/platform/device_id_info.h"
#include "core/platform/qx_f_app_info.h"
#include "core/platform/qx_ids.h"
#include "core/platform/qx_preferences.h"
#include "core/platform/resources_util.h"
#include "engine/content/catalog_types.h"
#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/lifecycle.h"
#include "engine/log.h"
#include "engine/platform/connectivity.h"
#include "engine/time.h"
#include "home/push/local_push_handler.h"
#include "home/survey/user_survey_mgr.h"
#include "home/view/disk_utils.h"
#include "launch/framework/assets/download_asset_helper.h"
#include "launch/framework/infrastructure/infrastructure_config_mgr.h"
#include "launch/framework/manager/i_after_launch.h"
#include "launch/framework/switches/application_switch.h"
#include "launch/framework/switches/application_switch_manager.h"
#include "launch/game/basic_dependent.h"
#include "launch/game/launch_background.h"
#include "launch/game/launch_splash_script.h"
#include "launch/game/level_calculate_link.h"
#include "launch/game/tile_launch_modules_provider.h"
#include "launch/game/user_data_outside_durnel.h"
#include "launch/modules/art_assets_launch_module.h"
#include "launch/modules/art_audio_launch_module.h"
#include "launch/modules/launch_graph.h"
#include "launch/modules/main_story_launch_modules.h"
#include "launch/modules/mini_game_launch_module.h"
#include "launch/modules/resources_load_launch_module.h"
#include "launch/modules/team_launch_module.h"
#include "launch/modules/ui_launch_module.h"
#include "launch/routes/logic_bootstrap_launch_module.h"
#include "launch/scene/scene_actions.h"
#include "level/bonus/bonus_manager.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/app/launch/zur_launch_module.h"
#include "modules/configs/app_bootstrap_launch_module.h"
#include "modules/host/launch/zur_module_launch_types.h"
#include "modules/host/launch/zur_tile_launch_module.h"
#include "modules/strategy/zur_strategy_launch.h"
#include "modules/tile_acts/zur_tile_acts.h"
#include "play/entry/game_player.h"
#include "remote_config/account/acc_sys.h"
#include "remote_config/analytics/apps_flyer_info.h"
#include "remote_config/brindex/brindex_table_source.h"
#include "remote_config/brindex/qx_brindex.h"
#include "remote_config/reporter/custom_audience_provider.h"
#include "remote_config/server_logs/server_log.h"
#include "shop/offers/endless_riches/ui/endless_riches_home.h"
#include "shop/offers/piggy_bank/piggy_bank_home.h"
#include "shop/offers/piggy_bank/piggy_bank_launch.h"
#include "shop/offers/weekend_deal/ui/weekend_deal_popup_flow.h"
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

// The slot is a function-local static, made empty on first use. It is returned by mutable
// reference, so that CreateDurnelLaunchModule_Sync can fill it and Store() can hand out the same
// pointer.
std::shared_ptr<::Infrastructure::Durnel::Durnel>& StoreSlot() {
    static std::shared_ptr<::Infrastructure::Durnel::Durnel> store;
    return store;
}

// The "Zur" launch's set-up: the host's, then the scripts the packaged race statistics module,
// card module and pack presentation assets carry, the card views, the weekend deal's and the offer
// chain's views, the weekly contest's rank tips and the piggy bank's, endless riches' and ball
// blitz's components.
void ZurSetUp() {
    Modules::ZurLaunchSetUp();
    Shop::Offers::RegisterWeekendDealViews();
    Activity::Systems::WaterRace::RegisterWaterRaceScreens();
    Activity::Systems::Treasure::RegisterTreasurePopupFlows();
    Activity::Systems::TreasureFever::RegisterTreasureFeverScreens();
    ::Teams::UI::Scripts::ActivitySystem::WeeklyContest::WeeklyContestIconHelper::Install();
    Activity::Systems::WeeklyContest::RegisterTeamRankWeeklyContestScript();
    ActivityRaceStats::ActivityRaceStatsLogicScript::Register();
    ZurCard::CardLogicScript::Register();
    ZurCard::LogicSystem::CardPackShowLogicScript::Register();
    ArtCardCollection::Art::RegisterCardViews();
    ZurActivityPiggyBank::RegisterPiggyBankComponents();
    ZurActivityEndlessRiches::RegisterEndlessRichesComponents();
    ZurActivityDivoVaruv::RegisterDivoVaruvComponents();
}

// The host's types come first, then those of the piggy bank, endless riches and ball blitz.
// ZurSetUp registers the components of the same three features, so the two lists belong together
// when a feature is added or removed.
std::vector<Zur::ZurLaunchType> ZurLaunchTypes() {
    auto types = Modules::ZurModuleLaunchTypes();
    types.push_back(ZurActivityPiggyBank::LaunchType());
    types.push_back(ZurActivityEndlessRiches::LaunchType());
    types.push_back(ZurActivityDivoVaruv::LaunchType());
    return types;
}

}  // namespace

// Null until CreateDurnelLaunchModule_Sync has run for the first time. The result refers to the
// slot itself, so a reference taken before that sees the store once it is made, while a copied
// pointer would stay null.
const std::shared_ptr<::Infrastructure::Durnel::Durnel>& CorvaneLaunchManager::Store() {
    return StoreSlot();
}

// Uses the manager's own logger when it has one and the process-wide log manager otherwise, so a
// failure before the logger exists is still recorded. The two calls take the tag and the exception
// in a different order. The exception may be null, as in the provider check below.
void CorvaneLaunchManager::LogFatal(const std::string& message, std::exception_ptr exception) {
    if (Logger())
        Logger()->LogFatal(message, "Launch", exception, "P0");
    else
        Basic::Log::LogManager::LogFatal(message, exception, "Launch", "P0");
}

// The try block sits inside the loop, so a throw ends only its own step. If the second of three
// steps, named "AccSys", throws, the log gets "Launch - after launch step AccSys throw exception"
// with the exception attached, and the third step runs as usual. The catch takes every type, not
// just std::exception.
void CorvaneLaunchManager::RunSteps(const std::vector<Step>& steps) {
    for (const auto& [name, step] : steps) {
        try {
            step();
        } catch (...) {
            LogFatal(std::string("Launch - after launch step ") + name + " throw exception",
                     std::current_exception());
        }
    }
}

// Mostly registration: what is installed here is picked up by launch modules later, so a new table
// row, register row or object maker has to be added before the module that reads it starts. Unlike
// the after-launch steps, these calls are not wrapped one by one, so an exception from any of them
// leaves the hook and the rest are not made.
void CorvaneLaunchManager::BeforeLaunch() {
    engine::Time::SetTargetFrameRate(60);
    Logic::Boot::OnInit();
    if (debugConsoleObject) debugConsoleObject->SetActive(false);
    ServerData::Durnel::SetupProtoHierarchy();
    // The web client already holds at most six connections per server.
    Basic::Infrastructure::InfrastructureConfigMgr::Instance().Init();
    // The packaged tables answer at once; remote updates come through the remote configuration.
    ::Infrastructure::Brindex::ArchCode::Brindex::InstallBrindexTableSource();
    ::Infrastructure::ServerLogs::ServerLog::Install();
    LinkLevelGameCalculate();
    // The contest rows are in the activity table before the activity launch step builds it.
    Activities::Contests::Install();
    Activity::Systems::CollectStar::CollectStarArtHelper::Install();
    // The lava race's register row, before the activity launch step reads the register.
    ActivityViziReruv::RegisterViziReruv();
    // Hands over only a name and a function address. The plug-in's objects are made later, when
    // the bootstrap module calls the maker.
    AppBootstrap::AppBootstrapLaunchModule::SetModuleObjectMaker(ActivityViziReruv::ModuleObjectName,
                                                                 &ActivityViziReruv::AddModuleObject);
    ActivitySpaceRace::RegisterSpaceRace();
    ActivityBumperDuel::RegisterBumperDuel();
    // The streak events' module objects stand under the bootstrap root beside their configs.
    AppBootstrap::AppBootstrapLaunchModule::SetModuleObjectMaker(ZurActivityZodidAzodadev::ModuleObjectName,
                                                                 &ZurActivityZodidAzodadev::AddModuleObject);
    AppBootstrap::AppBootstrapLaunchModule::SetModuleObjectMaker(ZurActivityDivozAdudoz::ModuleObjectName,
                                                                 &ZurActivityDivozAdudoz::AddModuleObject);
    // The contest events' collect and reminder plug-ins; made after the streak events' objects,
    // which their reminders join.
    AppBootstrap::AppBootstrapLaunchModule::SetModuleObjectMaker(
        Activities::Contests::ModuleObjectsName, &Activities::Contests::AddContestModuleObjects);
    // Count changes of assets reach the feature modules, before they are made.
    ServerData::UserAsset::SetAssetChangedActSender(
        [](ServerData::Actions::AssetEnum asset, std::int32_t changeCount, std::string_view reason) {
            // The service is looked up at each change and not captured, so a change that comes
            // while there is none is not announced. The lambda holds nothing of this manager and
            // can therefore outlive the launch scene. The reason arrives as a view and is copied
            // into a string for the act.
            if (auto* bus = Zur::IZurActService::GetInstance())
                bus->Act(Zur::ZurTileActAssetChanged(static_cast<std::int32_t>(asset), changeCount,
                                                     std::string(reason)));
        });
}

// A coroutine that yields the splash's own routine as one nested step. Without a splash script it
// ends at once and yields nothing.
engine::Routine CorvaneLaunchManager::ShowSplash() {
    if (launchSplashScript) {
        engine::Routine splash = launchSplashScript->Splash();
        co_yield std::move(splash);
    }
}

Basic::Launch::ILaunchModulesProvider& CorvaneLaunchManager::FetchLaunchModulesProvider() {
    const auto providers = GetGameObject()->GetComponents<Basic::Launch::ILaunchModulesProvider>();
    if (providers.empty()) {
        LogFatal("No ILaunchModulesProvider found", nullptr);
        // SetupLaunchModulesAndTheirDependency catches this, so a launch object without a provider
        // leaves two fatal lines, the one above and the set-up's own, before the application
        // quits.
        throw std::logic_error("No ILaunchModulesProvider found");
    }
    if (providers.size() > 1) LogFatal("Multiple ILaunchModulesProvider found ", nullptr);
    // The reference points at a component of the launch object and is good only as long as that
    // object lives. BuildGraph uses it during the call, and the lambdas made there do not capture
    // it.
    return *providers.front();
}

std::shared_ptr<Basic::Launch::BrindexModule> CorvaneLaunchManager::CreateBrindexModule(
    Basic::Launch::ILaunchModulesProvider& provider) {
    // Both facades must take the provider's tables before their mappers are read below, because
    // the joined mappers are made from what the facades hold at that moment.
    ClientConfig::Initialize({}, provider.ClientSingleCsvProviders());
    ServerConfig::Initialize({}, provider.ServerSingleCsvProviders());
    // Configuration tables and text tables are joined separately, each from the client's and the
    // server's half, and go to the module as two mappers.
    return std::make_shared<Basic::Launch::BrindexModule>(
        Config::JoinCsvMappers(ClientConfig::GetConfigMapper(), ServerConfig::GetConfigMapper(),
                               "configuration"),
        Config::JoinCsvMappers(ClientConfig::GetCmsMapper(), ServerConfig::GetCmsMapper(), "text"),
        std::make_shared<KeyLog::CustomAudienceProvider>());
}

std::shared_ptr<Basic::Launch::DurnelLaunchModule_Sync>
CorvaneLaunchManager::CreateDurnelLaunchModule_Sync() {
    auto rootAttrLoaded = std::make_shared<ServerData::TileRootAttrLoaded>();
    // Made once per process. A second graph gets the store that already exists, so code that took
    // it from Store() earlier keeps working on the same player state.
    if (!StoreSlot()) StoreSlot() = std::make_shared<ServerData::Durnel>();
    return std::make_shared<Basic::Launch::DurnelLaunchModule_Sync>(
        StoreSlot(), ServerData::Durnel::RootAttrType(),
        [] { return std::make_unique<ServerData::Actions::ActionCollection>(); }, std::move(rootAttrLoaded),
        [] {
            ::Infrastructure::Durnel::SaveConfig save;
            // Read when the module asks for its save settings, not while the graph is built, so
            // values the configuration has gained in between count. Without the keys the save type
            // is 0 and the frame count 1.
            save.SaveType = ServerConfig::GameIntValue("perf_opt_durnel_save_type", 0);
            save.SaveFrameCount = ServerConfig::GameIntValue("perf_opt_durnel_save_frame_count", 1);
            return save;
        });
}

// Works in two stages: BuildLaunchModules makes the base graph, then the game's modules are
// created here and tied to it. Thirteen modules are taken from the base and twelve are made here,
// which gives the 25 of the final list. To add a module, create it, set its edges and put it in
// that list as well; an edge alone does not add it.
std::vector<LaunchModulePtr> CorvaneLaunchManager::BuildGraph(
    Basic::Launch::ILaunchModulesProvider& provider) {
    LaunchGraphInputs inputs;
    inputs.basicDependent = std::make_shared<BasicDependent>();
    // This call initialises ClientConfig, which the configBool lambda below reads, so it has to
    // come before BuildLaunchModules, the first function that is given that lambda.
    inputs.brindex = CreateBrindexModule(provider);
    inputs.durnelSync = CreateDurnelLaunchModule_Sync();
    // Looks the key up at each call, so the answer follows the configuration as it stands then. A
    // missing key counts as false.
    inputs.configBool = [](const std::string& key) { return ClientConfig::GameBoolValue(key, false); };
    inputs.levelBaseMgr = provider.GetLevelBaseMgr();
    const std::vector<LaunchModulePtr> base = BuildLaunchModules(std::move(inputs));
    const auto find = [&base](const char* uid) { return FindLaunchModule(base, uid); };
    // Base modules are found by uid, so these strings must match the uids the base graph gives
    // them. Only the modules named here reach the final list: the base vector is local and dropped
    // on return.
    LaunchModulePtr gdpr = find("Gdpr"), basic = find("Basic"), brindex = find("Brindex"),
                    enableDk = find("EnableDkThreadLoopModule"), tracking = find("AppTrackingRequest"),
                    durnelSync = find("DurnelSync"), upgrade = find("Upgrade"), bonus = find("BonusSystem"),
                    common = find("CommonManager"), activity = find("Activity"), ads = find("QxAdSDK"),
                    appsFlyer = find("AppsFlyerLaunchModule"), ready = find("ConfigAndDurnelReady");

    auto ui = std::make_shared<UILaunchModule>(provider.GetPrefabPathProviders());
    // Edges are raw pointers and carry no ownership. The shared pointers in the returned vector
    // keep the modules alive, so whatever an edge names has to be in that vector too.
    ui->DependentModules({common.get()});
    auto assets = std::make_shared<ArtAssetsLaunchModule>();
    assets->DependentModules({ready.get()});
    auto appBootstrap = std::make_shared<AppBootstrap::AppBootstrapLaunchModule>();
    appBootstrap->DependentModules({assets.get(), common.get()});
    auto audio = std::make_shared<ArtAudioLaunchModule>();
    audio->DependentModules({assets.get(), common.get()});
    auto routes = std::make_shared<LogicBootstrapLaunchModule>();
    // The route set-up starts the game server's check-in, which sends the device's and the
    // advertising ids: not before the player has answered the consent dialog.
    routes->DependentModules({audio.get(), gdpr.get()});
    auto story = std::make_shared<MainStoryLaunchModule>();
    // The edge to routes is the one that adds waiting, since routes waits for audio, and audio for
    // assets and common. Through routes the story also waits for the consent dialog, and so do
    // resources and storyPrepare, which wait for the story.
    story->DependentModules({common.get(), assets.get(), audio.get(), routes.get()});
    auto miniGame = std::make_shared<MiniGameLaunchModule>();
    // The mini-game registers its sounds with the audio service at its start.
    miniGame->DependentModules({common.get(), assets.get(), audio.get()});
    auto resources = std::make_shared<ResourcesLoadLaunchModule>(provider.GetPoolAssetMetas());
    resources->DependentModules({assets.get(), ready.get(), story.get()});
    auto team = std::make_shared<TeamLaunchModule>();
    team->DependentModules({ready.get()});
    auto tile = std::make_shared<Modules::ZurTileLaunchModule>();
    tile->DependentModules({common.get(), ready.get(), team.get()});
    // ZurSetUp is passed by address, so its registrations run when this module calls it and not
    // while the graph is being built.
    auto zur = std::make_shared<Zur::ZurLaunchModule>(provider.GetIZurLaunchBehaviourTypes(),
                                                      ZurLaunchTypes(), &ZurSetUp);
    zur->DependentModules(
        {common.get(), ready.get(), team.get(), tile.get(), assets.get(), appBootstrap.get()});
    // Activity comes from the base graph, but zur and appBootstrap are made only here, so its
    // edges to them can be set no earlier. They put the activity step after the bootstrap module
    // that receives the object makers set in BeforeLaunch.
    activity->DependentModules({zur.get(), appBootstrap.get()});
    auto storyPrepare = std::make_shared<MainStoryLaunchPrepareModule>();
    storyPrepare->DependentModules({appBootstrap.get(), story.get()});

    // Position in this list does not stand for waiting: activity is eleventh and zur
    // twenty-fourth, although activity depends on zur. What a module needs must be stated as an
    // edge.
    std::vector<LaunchModulePtr> modules{
        gdpr,   basic,    brindex, enableDk, tracking,     durnelSync, upgrade, bonus,        ui,
        common, activity, story,   ads,      appsFlyer,    resources,  team,    storyPrepare, assets,
        audio,  routes,   ready,   miniGame, appBootstrap, zur,        tile};
    // The provider sees the 25 modules before its own are added, so its extras can depend on any
    // of them. Null entries are skipped: three extras of which one is null make a list of 27.
    std::vector<LaunchModulePtr> extra = provider.GetLaunchModules(modules);
    for (auto& module : extra)
        if (module) modules.push_back(std::move(module));
    return modules;
}

void CorvaneLaunchManager::SetupLaunchModulesAndTheirDependency() {
    if (Logger()) Logger()->LogInfo("Launch Manager Setup");
    try {
        // The list is assigned only after BuildGraph has returned, so a throw never leaves half a
        // graph in it. A missing provider and a table name claimed by both configurations both end
        // up in the handler below.
        Modules() = BuildGraph(FetchLaunchModulesProvider());
    } catch (...) {
        // Without the graph the game cannot start: say why and end, rather than wait on nothing.
        LogFatal("Launch - the launch modules cannot be set up: " +
                     engine::ExceptionMessage(std::current_exception()),
                 std::current_exception());
        // Empties whatever the list held before, so that no module is left to start while the
        // application is quitting.
        Modules().clear();
        engine::Lifecycle::Quit();
    }
}

std::int32_t CorvaneLaunchManager::GetSwitchValueToReport(const std::string& switchKey) {
    return Basic::Switches::ApplicationSwitchManager::Instance().IsSwitchOn(switchKey) ? 1 : 0;
}

void CorvaneLaunchManager::AppendParam(Logic::Dictionary& target, const Logic::Dictionary& more) {
    // Keys are checked one at a time, so a clash costs only its own entry. If `more` holds
    // "user_age" and one new key, and `target` already has "user_age", the new key is still added.
    for (const auto& entry : more) {
        // The report still goes out: the value set first stays.
        if (target.ContainsKey(entry.key)) {
            engine::Debug::LogWarning("upload_user_info: the parameter \"" + entry.key +
                                      "\" is set already; the later value is left out");
            continue;
        }
        target.Set(entry.key, entry.value);
    }
}

Logic::Dictionary CorvaneLaunchManager::UserInfoParams() {
    using QxFramework::QxIDs;
    namespace Keys = Basic::Switches::ApplicationSwitchConst;
    using Home::View::DiskUtils;
    // Gives the connection type as the text the event carries. The default branch reports every
    // value other than the two named ones as "NotReachable".
    const auto network = [] {
        switch (engine::Connectivity::Reachability()) {
            case engine::NetworkReachability::ReachableViaCarrierDataNetwork:
                return "ReachableViaCarrierDataNetwork";
            case engine::NetworkReachability::ReachableViaLocalAreaNetwork:
                return "ReachableViaLocalAreaNetwork";
            default:
                return "NotReachable";
        }
    };
    auto& survey = Corvane::UserSurvey::UserSurveyMgr::Instance();
    Logic::Dictionary params;
    // Matches the 23 Set calls below and should change with them. The ad layer's entries come on
    // top.
    params.Reserve(23);
    params.Set("cuid", QxIDs::GetCUID());
    params.Set("cuid_type", QxIDs::GetCUIDType());
    params.Set("cuid_code", QxIDs::GetCUIDCode());
    params.Set("gaid", QxIDs::GetGAID());
    params.Set("gaid_code", QxIDs::GetGAIDCode());
    params.Set("idfa", QxIDs::GetIDFA());
    params.Set("idfv", QxIDs::GetIDFV());
    params.Set("appsflyer_id", QxLib::appsflyer::AppsFlyerInfo::flyerId());
    params.Set("settings_music_switch_status", GetSwitchValueToReport(Keys::MusicKey));
    params.Set("settings_sound_switch_status", GetSwitchValueToReport(Keys::SoundKey));
    params.Set("settings_vibration_switch_status", GetSwitchValueToReport(Keys::VibrationKey));
    params.Set("push_permission", Home::Push::LocalPushHandler::GetAuthStatus());
    params.Set("config_version_code",
               ::Infrastructure::Brindex::ArchCode::Brindex::QxBrindex::GetConfigVersion());
    params.Set("cms_version_code", ::Infrastructure::Brindex::ArchCode::Brindex::QxBrindex::GetCmsVersion());
    // The desktop renderer takes no ASTC textures.
    params.Set("support_astc", 0);
    params.Set("total_disk_size", DiskUtils::GetTotalSpace());
    params.Set("total_memory_size", QxFramework::QxFAppInfo::GetMemSize());
    params.Set("udid_valid", QxFramework::DeviceIdInfo::IsDeviceUniqueIdentifierValid() ? 1 : 0);
    params.Set("network_status", network());
    params.Set("product_name", QxFramework::QxFAppInfo::GetAppIdentifier());
    params.Set("user_gender", survey.GetUserGender());
    params.Set("user_age", survey.GetUserAge());
    // The same reading that BasicDependent gives to fatal records, so it can be negative: -1 after
    // a failed read and -2 before the first one.
    params.Set("available_disk_size", DiskUtils::GetAvailableSpace());
    // Joined last, so that on a shared key the value set above wins over the ad layer's.
    AppendParam(params, Ads::TileAdUtil::GetUploadUserInfoDict());
    return params;
}

void CorvaneLaunchManager::ReportUserInfoToEs() {
    ::Infrastructure::ServerLogs::ServerLog::Log(2, UserInfoEventName, UserInfoParams());
}

// Only builds the list; RunSteps carries it out in this order. The user report comes after the
// push handler and the survey manager have been initialised, since its parameters read the push
// permission and the survey's gender and age. The bubble step captures this manager, so the list
// must not be kept longer than the manager lives.
std::vector<CorvaneLaunchManager::Step> CorvaneLaunchManager::AfterLaunchSteps() {
    return {
        {"FreeMemory",
         [] {
             for (int i = 0; i < 8; ++i) QxFramework::ResourcesUtil::GCCollect();
             for (int i = 0; i < 3; ++i) QxFramework::ResourcesUtil::UnloadUnusedAsset();
         }},
        // The themes and the remote font load while the home scene comes up; marked places
        // change as they arrive.
        {"ThemeConfigManager", [] { Infrastructure::Theme::ThemeConfigManager::Init(); }},
        {"LanguageDownloadManager", [] { Infrastructure::RemoteLanguage::LanguageDownloadManager::Init(); }},
        {"PreloadLavaQuestIcon",
         [] {
             // Asked for ahead of the GotoHomeScene step, so the icon can already be on its way
             // when the home scene comes up.
             Assets::DownloadAssetHelper::Preload(
                 "art.lava.quest", 13,
                 std::string("ArtViziReruvIcon") + std::string(engine::catalog::kViewAssetExtension));
         }},
        {"AccSys",
         [] {
             ::AccSys::AccSys::Instance().Init(std::make_shared<UserDataOutsideDurnel>(),
                                               ClientConfig::GameBoolValue("user_data_sync_by_server", false),
                                               ClientConfig::GameIntValue("user_data_report_by_time", 0),
                                               ClientConfig::GameBoolValue("user_data_report_by_ex", false));
         }},
        {"GotoHomeScene", [] { SceneActions::GotoHomeScene(); }},
        {"LocalPushHandler", [] { Corvane::Home::Push::LocalPushHandler::Init(); }},
        {"UserSurveyMgr", [] { Corvane::UserSurvey::UserSurveyMgr::Instance().Init(); }},
        {"ClaimAutoBonusWhenColdStart",
         [] { Home::BonusSystem::BonusManager::Instance().ClaimAutoBonusWhenColdStart(); }},
        {"BubbleManager", [this] { InitBubbleManager(); }},
        {"ReportUserInfoToEs", [] { ReportUserInfoToEs(); }},
        // Once per install: the key is stored before the act, so it is raised at most once.
        {"FirstLaunchAct",
         [] {
             // Only the presence of the key counts, not its value.
             if (QxFramework::QxPreferences::HasKey(FirstLaunchActKey)) return;
             QxFramework::QxPreferences::SetInt(FirstLaunchActKey, 1);
             // The key is already stored at this point, so if there is no act service now, a later
             // start does not raise the act either.
             if (auto* bus = Zur::IZurActService::GetInstance())
                 bus->Act(Zur::ZurTileActLaunchgameNewFirsttime{});
         }},
        {"ClearSplashCache", [] { SplashCache::ClearSplashCache(); }},
    };
}

void CorvaneLaunchManager::AfterLaunch() {
    // Each step is guarded, so that a failing one never keeps the player from the home scene.
    std::vector<Step> modules;
    // Collects the modules that implement IAfterLaunch, in list order, and runs them afterwards.
    // The step name is built from the uid, so a module with uid "Team" would be logged as
    // "Team.AfterLaunch". The captured raw pointer is valid because Modules() owns the module
    // while the steps run.
    for (const auto& module : Modules())
        if (auto* after = dynamic_cast<Basic::Launch::IAfterLaunch*>(module.get()))
            modules.emplace_back(module->Uid() + ".AfterLaunch", [after] { after->AfterLaunch(); });
    RunSteps(modules);
    // Goes together with LeavesTheLaunchScene, which is true only for Game. With Editor neither
    // the home scene nor any of the steps below is started.
    if (managerType != CorvaneLaunchManagerType::Game) return;
    RunSteps(AfterLaunchSteps());
}

void CorvaneLaunchManager::InitBubbleManager() {
    // The flag is set before Initialize is called, so if that throws, a second call does not try
    // again. It belongs to this manager and not to the process.
    if (bubblesInitialized_) return;
    bubblesInitialized_ = true;
    // Every bubble that shows is announced on the view act stream (the sound player answers).
    using Infrastructure::Bubble::BubbleManager;
    // The listener captures nothing and fetches the bubble manager each time it fires, so it does
    // not depend on this launch manager, which goes with the launch scene.
    BubbleManager::Instance().Initialize([] {
        ArtCore::ArtMonoBehaviour::Act(&BubbleManager::Instance().Controller(),
                                       ArtCore::ActType::CommonTipsShow, {});
    });
}

// Only registers a builder. The objects are made when the engine builds the scene, and `configure`
// is moved into the builder and kept until then, so whatever it refers to must still be alive at
// that time.
void RegisterLaunchScene(engine::SceneManager& scenes, std::function<void(CorvaneLaunchManager&)> configure) {
    scenes.Register(CorvaneLaunchManager::LaunchSceneName,
                    [configure = std::move(configure)](engine::Scene&) {
                        // The first scene records the screen before any view is laid out.
                        ArtCore::ArtScreen::CreateSceneCamera("LaunchCamera");
                        auto* launch = engine::GameObject::Create(CorvaneLaunchManager::LaunchSceneName);
                        // Has to be on the same object as the manager, because
                        // FetchLaunchModulesProvider searches only the manager's own game object.
                        launch->AddComponent<TileLaunchModulesProvider>();
                        auto* background = launch->AddComponent<LaunchBackground>();
                        background->backgroundPhone = engine::GameObject::Create("BackgroundPhone", launch);
                        background->backgroundPad = engine::GameObject::Create("BackgroundPad", launch);
                        auto* manager = launch->AddComponent<CorvaneLaunchManager>();
                        AddLaunchSplash(*manager);
                        // Called last, when the splash has been added, so it can still change
                        // managerType, debugConsoleObject or the splash before the launch begins.
                        if (configure) configure(*manager);
                    });
}

}  // namespace Corvane::Launch
