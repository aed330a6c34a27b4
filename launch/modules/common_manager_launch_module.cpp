/*
 * Brings up the shared managers in one synchronous pass: DoLaunchCoroutine runs a fixed series of
 * Init steps through SafelyDoAction and then reports the module finished. The steps hand results
 * to each other through process-wide instances, not through return values, so a dependency between
 * them shows only in their order. The clearest case is the switch manager, which has to be filled
 * before the sound and vibration steps query it. A step that throws is cut short where it stood,
 * and the later ones run with whatever it had already set up.
 */
#include "launch/modules/common_manager_launch_module.h"

#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "activities/activity_zur_helper.h"
#include "board/config/tile_config_manager.h"
#include "core/evaluate/i_evaluate_service.h"
#include "core/log/fatal_level.h"
#include "core/log/log_manager.h"
#include "core/log/log_modules.h"
#include "core/logic/object.h"
#include "core/platform/qx_f_app_info.h"
#include "home/bubbles/tile_bubble_provider.h"
#include "home/view/game_home_services.h"
#include "home/view/life_recover_manager.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "launch/framework/switches/application_switch.h"
#include "launch/framework/switches/application_switch_manager.h"
#include "launch/language/language_manager.h"
#include "launch/modules/art_language_service.h"
#include "level/progress/mgr/tile_level_mgr.h"
#include "level/session/level_manager.h"
#include "remote_config/analytics/apps_flyer_info.h"
#include "remote_config/reporter/game_reports.h"
#include "shop/banner/ui/iap_banner_view.h"
#include "shop/iap_manager.h"
#include "shop/offers/offers_install.h"
#include "shop/purchase/iap_popups.h"
#include "shop/purchase/sandbox/sandbox_sheet.h"
#include "shop/purchase/store_iap_helper.h"
#include "shop/purchase/store_iap_manager.h"
#include "shop/shop_view/iap_shop_view_service.h"
#include "state/config/client_config.h"
#include "state/config/client_tables.h"
#include "state/config/server_config.h"
#include "state/store/corvane_durnel.h"
#include "teams/team_module.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_binding/views/art_app.h"
#include "ui_binding/views/art_data_format_evaluate_service.h"
#include "ui_binding/views/i_art_language_service.h"
#include "ui_kit/audio/audio_manager.h"
#include "ui_kit/audio/vibration_manager.h"
#include "ui_kit/widgets/bubble/bubble_manager.h"
#include "ui_kit/widgets/bubble/default_prefab_bubble_provider.h"

namespace Corvane::Launch {

// The null test is evaluated before the move, so a manager that was passed in is taken over and
// only a null one is replaced. levelBaseMgr_ is therefore never null after construction.
CommonManagerLaunchModule::CommonManagerLaunchModule(LevelBaseMgrPtr levelBaseMgr)
    : levelBaseMgr_(levelBaseMgr ? std::move(levelBaseMgr)
                                 : std::make_shared<Home::Level::LevelMgr::TileLevelMgr>()) {}

void CommonManagerLaunchModule::SafelyDoAction(const std::string& name, const std::function<void()>& action) {
    try {
        // Runs before SafelyDoAction returns, so an action may capture locals or this by
        // reference. Nothing is rolled back if it throws halfway.
        action();
    } catch (...) {
        // The catch takes any thrown type, not just std::exception, and current_exception passes
        // the original on to the log with its type intact.
        Basic::Log::LogManager::LogFatal("冷启动异常：" + name, std::current_exception(),
                                         Basic::Log::Interface::LogModules::Launch,
                                         Basic::Log::Interface::FatalLevel::P0);
    }
}

void CommonManagerLaunchModule::InitLanguage() {
    Basic::Language::LanguageManager::Instance().SetCmsProvider(
        [] { return Config::ClientConfig::GetRawMetas<Config::CmsLanguageRawMeta>(); });
    ArtCore::IArtLanguageService::SetInstance(std::make_shared<ArtLanguageService>());
    // The shared view app (which hands open contexts to the views opened in them) and the act
    // service are there before the first view opens or acts.
    ArtCore::ArtApp::Default();
    ArtCore::IArtActService::Instance();
}

void CommonManagerLaunchModule::InitIAP() {
    // A function-local static runs its initializer once per process, so a second InitIAP does not
    // register the components again. If a registration throws, the static stays uninitialized and
    // the next call tries once more.
    static const bool registered = [] {
        Shop::Popups::RegisterIAPPopupComponents();
        Shop::Sandbox::RegisterSandboxSheetComponents();
        return true;
    }();
    (void)registered;
    // The shop view service that screens and feature modules open the shop through.
    Assets::Bootstrap::EnsureRegistered();
    // A service that is already under the root is kept, so repeated calls do not stack up
    // components.
    if (!Assets::Bootstrap::GetComponentInChildren<IAP::Shop::IAPShopViewService>(true))
        Assets::Bootstrap::RootObject()->AddComponent<IAP::Shop::IAPShopViewService>();
    // The same manager goes into the IAPManager slot and into the helper, so purchases started
    // through either one work on one store state.
    auto manager = std::make_shared<Shop::StoreIAPManager>();
    Shop::IAPManager::SetInstance(manager);
    Shop::IIAPHelper::SetInstance(std::make_shared<Shop::StoreIAPHelper>(manager));
    // The popups' offer banners, over this store.
    IAP::IAPBanner::Ui::InstallIAPBanner();
    Shop::IAPBannerManager::SetInstance(nullptr);
    // Comes after both instances are set, so code reached from Init can already look up the
    // manager and the helper.
    manager->Init();
    Shop::Offers::InstallOffers();
}

void CommonManagerLaunchModule::InitDataFormatEvaluate() {
    // The bootstrap's entry point may carry one; the bindings build their table of evaluators
    // from the root at their first lookup, so it must be there before any view binds.
    Assets::Bootstrap::EnsureRegistered();
    // The match is on Type(), not on the class: an evaluator of another class that reports the
    // same type also counts, and then none is added.
    for (auto* service : Assets::Bootstrap::GetComponentsInChildren<RuvelEvaluate::IEvaluateService>())
        if (service->Type() == ArtCore::ArtDataFormatEvaluateService::EvaluateType) return;
    Assets::Bootstrap::RootObject()->AddComponent<ArtCore::ArtDataFormatEvaluateService>();
}

std::map<std::string, std::string> CommonManagerLaunchModule::GetAudioConfig() {
    std::map<std::string, std::string> config;
    auto rows = Config::ClientConfig::GetRawMetas<Config::ConfigClientAudioRawMeta>();
    // Without the table the map is empty, and InitAudio still starts the audio manager with it.
    if (!rows) return config;
    // Null rows and rows that are switched off are skipped before the assignment, so a disabled
    // later row does not erase an enabled earlier one for the same opportunity.
    for (const auto& row : *rows)
        if (row && row->OpportunitySwitch) config[row->Opportunity] = row->Filename;
    return config;
}

const std::vector<std::string>& CommonManagerLaunchModule::ResidentSounds() {
    // Built on the first call and kept until the process ends, so the returned reference stays
    // valid for callers that hold on to it.
    static const std::vector<std::string> names = {"coreplay_bgm",
                                                   "water_race_background",
                                                   "button_click",
                                                   "coreplay_match",
                                                   "coreplay_win",
                                                   "coreplay_enemy_closet",
                                                   "coreplay_enemy_ice",
                                                   "coreplay_enemy_sand",
                                                   "coreplay_enemy_stone",
                                                   "coreplay_enemy_golden_tile",
                                                   "coreplay_begin",
                                                   "coreplay_click",
                                                   "coin_add",
                                                   "common_popup_show",
                                                   "common_treasure_appear",
                                                   "common_treasure_claim",
                                                   "common_treasure_collect",
                                                   "common_begin_reward_life",
                                                   "story_action_click",
                                                   "story_star_consume",
                                                   "story_house_renovation",
                                                   "story_dress_up",
                                                   "story_finish",
                                                   "story_star_collect",
                                                   "story_action_finish",
                                                   "prop_undo",
                                                   "prop_propeller",
                                                   "prop_magnet",
                                                   "prop_shuffle",
                                                   "duze_vezu_unlocked_reward",
                                                   "duze_vezu_click_locked_reward",
                                                   "duze_vezu_click_progress",
                                                   "duze_vezu_click_progress_full",
                                                   "duze_vezu_click_collect",
                                                   "duze_vezu_click_received_reward",
                                                   "duze_vezu_get_reward",
                                                   "golden_cup_common_treasure_tips",
                                                   "golden_cup_common_reward_claim",
                                                   "golden_cup_special_reward_claim",
                                                   "golden_cup_click_collect",
                                                   "golden_cup_reward_claim",
                                                   "flower_festival_begin_reward",
                                                   "flower_festival_click_collect",
                                                   "water_race_progress",
                                                   "water_race_end",
                                                   "water_race_end_reward",
                                                   "piggy_bank_open"};
    return names;
}

void CommonManagerLaunchModule::InitAudio() {
    using Basic::Switches::ApplicationSwitchManager;
    namespace Keys = Basic::Switches::ApplicationSwitchConst;
    auto& switches = ApplicationSwitchManager::Instance();
    // The setting is a percentage: 80 gives 0.8, and an absent value falls back to 100, which
    // gives 1.0. The cast has to come before the division, since 80 / 100 in integers would be 0.
    // Nothing is clamped here, so 150 is passed on as 1.5.
    const float soundVolume =
        static_cast<float>(Config::ClientConfig::GameIntValue("sound_volume", 100)) / 100.0f;
    const float musicVolume =
        static_cast<float>(Config::ClientConfig::GameIntValue("music_volume", 100)) / 100.0f;
    auto& audio = Infrastructure::Audio::AudioManager::Instance();
    // The switch states are read once at this point, which is why InitApplicationSwitch has to
    // come first. The keys go along with the states so that each state stays tied to its switch.
    audio.Init(switches.IsSwitchOn(Keys::SoundKey), Keys::SoundKey, soundVolume,
               switches.IsSwitchOn(Keys::MusicKey), Keys::MusicKey, musicVolume, GetAudioConfig());
    audio.LoadResidentResources(ResidentSounds(), nullptr);
}

void CommonManagerLaunchModule::InitBubbles() {
    using Infrastructure::Bubble::DefaultPrefabBubbleProvider;
    // One shared provider object is registered under every name in the loop, so the names do not
    // each get a provider of their own.
    auto provider = std::make_shared<DefaultPrefabBubbleProvider>();
    for (const auto& name : DefaultPrefabBubbleProvider::BubbleNames())
        Infrastructure::Bubble::BubbleManager::Instance().RegisterPrefabPath(name, provider);
    // The tile bubbles' provider serves the text bubble from the same view asset; the reward
    // bubbles stay with the home screen's views.
    Infrastructure::Bubble::BubbleManager::Instance().RegisterPrefabPath(
        "ArtTextBubble", std::make_shared<ArtTile::ArtBubble::Bubble::BubblePrefabProvider>());
}

void CommonManagerLaunchModule::InitLevelManager(const LevelBaseMgrPtr& levelBaseMgr) {
    Home::Level::LevelManager::Instance().Init(levelBaseMgr);
}

void CommonManagerLaunchModule::InitTileConfig() {
    Config::TileConfigManager::Instance().InitAfterBrindex();
}

void CommonManagerLaunchModule::InitUserGroup() {
    // A launch without the store (tools' scenes) has no group to keep.
    if (!ServerData::Durnel::InitFinished()) return;
    // The arguments go by position: the campaign first, the login day second.
    ServerData::Durnel::DoAction("update_user_group",
                                 Logic::List{Logic::Object(QxLib::appsflyer::AppsFlyerInfo::campaign()),
                                             Logic::Object(QxFramework::QxFAppInfo::GetLoginDaysAbsolute())});
}

Basic::Switches::ApplicationSwitchMap
CommonManagerLaunchModule::CorvaneApplicationSwitchProvider::ProvideSwitches() {
    namespace Keys = Basic::Switches::ApplicationSwitchConst;
    Basic::Switches::ApplicationSwitchMap map;
    // The same key names the map entry, the switch and the server game value that supplies its
    // default, so another switch of this kind takes one more key in this list.
    for (const char* key : {Keys::SoundKey, Keys::MusicKey, Keys::VibrationKey})
        map.emplace(key,
                    Basic::Switches::ApplicationSwitch(key, Config::ServerConfig::GameBoolValue(key, false)));
    return map;
}

void CommonManagerLaunchModule::InitApplicationSwitch() {
    // The provider lives on the stack and is gone when this function returns, so the manager has
    // to take the switches from it during Init and must not keep a pointer to it.
    CorvaneApplicationSwitchProvider provider;
    Basic::Switches::ApplicationSwitchManager::Instance().Init(provider);
}

void CommonManagerLaunchModule::InitVibration() {
    namespace Keys = Basic::Switches::ApplicationSwitchConst;
    // The light pattern goes before the heavy one. Both are plain integers, so swapping them would
    // compile and go unnoticed; 4 and 7 apply only when the configuration lacks the keys.
    Infrastructure::Vibration::VibrationManager::Instance().Init(
        Basic::Switches::ApplicationSwitchManager::Instance().IsSwitchOn(Keys::VibrationKey),
        Keys::VibrationKey, Config::ClientConfig::GameIntValue("setting_vibration_light", 4),
        Config::ClientConfig::GameIntValue("setting_vibration_heavy", 7));
}

// The body has no suspension point between Begin and Finish, so all steps run back to back on the
// thread that resumes it, and a slow step holds up that thread. New steps belong after the ones
// whose instances they read.
engine::Routine CommonManagerLaunchModule::DoLaunchCoroutine(
    Basic::Launch::LaunchModuleFinishCallback callback) {
    Begin();
    SafelyDoAction("InitLanguage", &InitLanguage);
    SafelyDoAction("InitDataFormatEvaluate", &InitDataFormatEvaluate);
    SafelyDoAction("InitIAP", &InitIAP);
    // Wrapped in a lambda because this step takes an argument, while the other Init steps can be
    // passed by address.
    SafelyDoAction("InitLevelManager", [this] { InitLevelManager(levelBaseMgr_); });
    // Has to stay ahead of InitAudio and InitVibration. If it throws, those two still run and
    // query a switch manager that was not filled.
    SafelyDoAction("InitApplicationSwitch", &InitApplicationSwitch);
    // The analytics common fields, the active-user log, the key-data and persisted-info reporters.
    SafelyDoAction("InitGameReports", [] {
        // The sources are functions, not values, so the reporters can ask for the team and task
        // state of the moment instead of a snapshot taken at launch.
        Corvane::KeyLog::GameFieldSources sources;
        sources.teamFields = [] { return Teams::TeamModule::EsCommonFields(); };
        sources.activityPve = []() -> std::optional<Corvane::KeyLog::CommonFields::PveTaskProgress> {
            const auto task = Corvane::Activities::ActivityZurHelper::GetZodidAzodadevTask();
            // No current task is passed on as an absent value, which stays distinct from a task
            // whose progress is 0.
            if (!task) return std::nullopt;
            // The fields are filled by position, with the requirement ahead of the progress.
            return Corvane::KeyLog::CommonFields::PveTaskProgress{task->activityId, task->taskIndex,
                                                                  task->requirement, task->progress};
        };
        Corvane::KeyLog::StartGameReports(std::move(sources));
    });
    // The cast also accepts classes derived from TileLevelMgr, and the constructor's default
    // always passes. With another kind of level manager the step is left out without a log entry.
    if (dynamic_cast<Home::Level::LevelMgr::TileLevelMgr*>(levelBaseMgr_.get()))
        SafelyDoAction("InitTileConfig", &InitTileConfig);
    SafelyDoAction("InitAudio", &InitAudio);
    SafelyDoAction("InitVibration", &InitVibration);
    // Reads the store, so its own check on InitFinished decides whether the action runs; when it
    // does not, the step still counts as done.
    SafelyDoAction("InitUserGroup", &InitUserGroup);
    SafelyDoAction("InitBubbles", &InitBubbles);
    SafelyDoAction("InitLifeManagers", &Corvane::Home::View::StartLifeManagers);
    SafelyDoAction("InitHomeServices", &Corvane::Home::View::InstallHomeServices);
    // Reached after failed steps too, because SafelyDoAction does not rethrow: the callback's
    // receiver cannot tell from it that a step failed, only the log shows that.
    Finish(callback);
    co_return;
}

}  // namespace Corvane::Launch
