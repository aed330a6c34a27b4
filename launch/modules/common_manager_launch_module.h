#pragma once
// The game-wide managers that later modules and every screen use: the texts (the language
// manager reads the client configuration's text table, and the views' language service and
// "lang" converter answer from it), the views' data-format evaluator, the level manager, the
// player's switches, the analytics common fields and reporters, the tile configuration, the
// audio manager with its resident sounds, the vibration manager, the player's user group, the
// provider of the shared bubble views, and the life managers (the recovery clock and unlimited
// lives). Each step is guarded on its own, so one failing manager never keeps the others from
// starting; the module always ends in its first step, in success.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "launch/framework/manager/launch_module_base.h"
#include "launch/framework/switches/application_switch_manager.h"
#include "level/progress/mgr/level_base_mgr.h"

namespace Corvane::Launch {

class CommonManagerLaunchModule final : public Basic::Launch::LaunchModuleBase {
public:
    static constexpr const char* ModuleUid = "CommonManager";
    using LevelBaseMgrPtr = std::shared_ptr<Home::Level::LevelMgr::LevelBaseMgr>;

    // Null makes a new TileLevelMgr.
    explicit CommonManagerLaunchModule(LevelBaseMgrPtr levelBaseMgr = nullptr);

    std::string Uid() const override { return ModuleUid; }
    bool RunOnMainThread() const override { return true; }
    engine::Routine DoLaunchCoroutine(Basic::Launch::LaunchModuleFinishCallback callback) override;

    // Runs one step; what it throws is logged ("冷启动异常：" and the step's name, "Launch",
    // "P0") and swallowed.
    static void SafelyDoAction(const std::string& name, const std::function<void()>& action);

    // The player's sound, music and vibration switches, each defaulting to the server game value
    // of its own key (false when absent).
    class CorvaneApplicationSwitchProvider final : public Basic::Switches::IApplicationSwitchsProvider {
    public:
        Basic::Switches::ApplicationSwitchMap ProvideSwitches() override;
    };

    // The language manager's text table is the client configuration's "cms_language", read when
    // it asks; the views' language service becomes an ArtLanguageService.
    static void InitLanguage();
    // The bindings' "DataFormat" evaluator under the bootstrap root, unless one is there.
    static void InitDataFormatEvaluate();
    // The store service and the purchase road over the store the app installed.
    static void InitIAP();
    // The level manager over `levelBaseMgr`.
    static void InitLevelManager(const LevelBaseMgrPtr& levelBaseMgr);
    // The tile table joined into the board models; only for a TileLevelMgr.
    static void InitTileConfig();
    // The player-state action "update_user_group" with the saved campaign and the login day.
    static void InitUserGroup();
    // The switch manager over a CorvaneApplicationSwitchProvider, before anything reads a switch.
    static void InitApplicationSwitch();
    // The audio manager with the player's sound and music switches, the volumes of the client
    // configuration and the audio table, then the resident sounds' loads (nothing waits for them).
    static void InitAudio();
    // One DefaultPrefabBubbleProvider for the shared bubble views' names, in its order; then the
    // tile bubbles' BubblePrefabProvider for "ArtTextBubble".
    static void InitBubbles();
    // The vibration manager with the player's vibration switch and the configured weak and strong
    // patterns.
    static void InitVibration();
    // Opportunity to audio file name, from the enabled rows of the client audio table in order
    // (a later row replaces an earlier one).
    static std::map<std::string, std::string> GetAudioConfig();
    // The sounds kept loaded for the whole process.
    static const std::vector<std::string>& ResidentSounds();

    const LevelBaseMgrPtr& LevelManager() const { return levelBaseMgr_; }

private:
    LevelBaseMgrPtr levelBaseMgr_;
};

}  // namespace Corvane::Launch
