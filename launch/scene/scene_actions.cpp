/*
 * Moves between scenes by posting page routines on the boot and by switching the visible parts of
 * the scenes left and entered. Going to a level stores the level info, opens the play scene over
 * the home scene and hides the home scene once the play scene is active. Coming back does the
 * reverse: it hides the active scene, closes what is on top and shows the home scene, which stayed
 * loaded throughout. Scenes are matched by short name, since a setting may hold a build name or a
 * full catalog address.
 */
#include "launch/scene/scene_actions.h"

#include <filesystem>
#include <utility>

#include "core/log/fatal_level.h"
#include "core/log/log_manager.h"
#include "core/logic/pb/boot.h"
#include "core/logic/pb/route_context.h"
#include "engine/content/catalog_types.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "home/popup_stack/tab_bar_config.h"
#include "launch/framework/infrastructure/infrastructure_config_mgr.h"
#include "launch/scene/scene_switch.h"
#include "level/session/game_player.h"
#include "level/session/level_manager.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/tile_acts/zur_tile_game_acts.h"
#include "state/store/durnel.h"
#include "ui_binding/app.h"
#include "ui_binding/ui_page.h"

namespace Corvane::Launch {

namespace {

using Basic::Infrastructure::InfrastructureConfigMgr;

// Callers pass their own name for the log line and return or skip the post on null, so a missing
// boot costs the scene change but does not crash.
std::shared_ptr<Logic::Pb::IBoot> BootFor(const char* action) {
    auto boot = Logic::Pb::IBoot::GetInstance();
    if (!boot) engine::Debug::LogError(std::string("SceneActions.") + action + ": no boot is published");
    return boot;
}

// Null when no engine is running; callers test for it before touching scenes.
engine::SceneManager* Scenes() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? &engine->Scenes() : nullptr;
}

// The first loaded scene with this short name, or null.
engine::Scene* FindLoaded(const engine::SceneManager& scenes, const std::string& shortName) {
    for (std::size_t i = 0; i < scenes.SceneCount(); ++i) {
        engine::Scene* scene = scenes.GetSceneAt(i);
        if (SceneActions::ShortName(scene->Name()) == shortName) return scene;
    }
    return nullptr;
}

// The last entry counts as the top: with three scenes loaded it is index 2. The count is tested
// first because subtracting 1 from an unsigned zero would wrap round.
engine::Scene* TopMost(const engine::SceneManager& scenes) {
    return scenes.SceneCount() ? scenes.GetSceneAt(scenes.SceneCount() - 1) : nullptr;
}

void UnloadByName(engine::SceneManager& scenes, const std::string& sceneName) {
    if (engine::Scene* scene = FindLoaded(scenes, SceneActions::ShortName(sceneName))) {
        scenes.UnloadScene(scene);
    } else {
        engine::Debug::LogWarning("SceneActions: no loaded scene '" + sceneName + "' to unload");
    }
}

}  // namespace

std::string SceneActions::HomeSceneName() {
    if (Home::TabBarConfig::IsTabBar())
        return std::string(TeamHomeScene) + std::string(engine::catalog::kSceneExtension);
    return InfrastructureConfigMgr::Instance().ProductConfig().homeScene;
}

std::string SceneActions::GameSceneName() {
    return InfrastructureConfigMgr::Instance().ProductConfig().playerScene;
}

std::string SceneActions::SyncLoadingScene() {
    return InfrastructureConfigMgr::Instance().ProductConfig().syncLoadingScene;
}

// A build name such as "GameScene" comes back unchanged, while an address ending in the scene
// extension is cut down to its file stem, so ".../Prefab/TeamHomeScene.scene" gives
// "TeamHomeScene". Only the scene extension triggers the cut; other names with dots or slashes
// stay whole.
std::string SceneActions::ShortName(const std::string& sceneName) {
    if (!sceneName.ends_with(engine::catalog::kSceneExtension)) return sceneName;
    return std::filesystem::path(sceneName).stem().string();
}

void SceneActions::GotoHomeScene() {
    auto boot = BootFor("GotoHomeScene");
    if (!boot) return;
    auto context = boot->NewContext("SceneActions.GotoHomeScene");
    boot->Post(Logic::Ui::App::Replace(context, HomeSceneName(), {}));
}

void SceneActions::GotoGameScene(std::shared_ptr<Home::Level::LevelInfo> levelInfo) {
    Infrastructure::Durnel::Durnel::DoAction("level_enter");
    const std::int32_t level = Home::Level::LevelManager::Instance().GetCurrentLevelIndex();
    if (auto bus = Zur::IZurActService::GetInstance()) {
        Zur::ZurActTileLevelClick act;
        act.BaseInfo.LevelIndex = level;
        bus->Act(std::move(act));
    }
    // Stored before the open routine is posted, because that routine starts at once and the play
    // scene takes its level from here. It is stored even when no boot is found.
    Home::Level::GamePlayer::SetLevelInfo(std::move(levelInfo));
    auto boot = BootFor("GotoGameScene");
    if (!boot) return;
    auto context = boot->NewContext("SceneActions.GotoGameScene");
    boot->Post(OpenGameScene(std::move(context)));
}

engine::Routine SceneActions::OpenGameScene(std::shared_ptr<Logic::Pb::IContext> context) {
    auto open = Logic::Ui::App::Open(std::move(context), GameSceneName(), {});
    // Waits for the play page to open; the lines below run afterwards, possibly frames later. That
    // is why the scenes are looked up here and not before the wait, when a pointer could go stale.
    co_yield std::move(open);
    engine::SceneManager* scenes = Scenes();
    engine::Scene* home = scenes ? FindLoaded(*scenes, ShortName(HomeSceneName())) : nullptr;
    // If the open failed or the player has already left, the play scene is not active, and hiding
    // the home scene would leave nothing visible.
    if (!home || !IsInGameScene()) co_return;
    if (SceneSwitch* sceneSwitch = GetSceneSwitch(*home)) sceneSwitch->SetSceneDisable();
}

void SceneActions::BackToHomeScene() {
    engine::SceneManager* scenes = Scenes();
    if (!scenes) return;
    engine::Scene* active = scenes->ActiveScene();
    const std::string homeName = HomeSceneName();
    const std::string homeShort = ShortName(homeName);
    // The scene being left is hidden first, because its unload ends in a later frame and it would
    // otherwise show together with the home scene. If the home scene is already active it is left
    // alone.
    if (active && ShortName(active->Name()) != homeShort) {
        if (SceneSwitch* sceneSwitch = GetSceneSwitch(*active)) sceneSwitch->SetSceneDisable();
    }
    engine::Scene* home = FindLoaded(*scenes, homeShort);
    engine::Scene* top = TopMost(*scenes);
    // Comparing with the home scene keeps it from being closed when it is itself on top.
    if (top && top != home) {
        if (auto page = Logic::Ui::UiPage::GetPage(top)) {
            if (auto boot = BootFor("BackToHomeScene"))
                boot->Post(page->Close(boot->NewContext("BackToHomeScene")));
        } else {
            // A top scene without a page cannot be closed through the page stack, so the play
            // scene is unloaded by name and the home scene made active by hand.
            UnloadByName(*scenes, GameSceneName());
            if (home) scenes->SetActiveScene(home);
        }
    } else if (home) {
        scenes->SetActiveScene(home);
    }
    // Checked only after the closing steps, so the top scene is closed even when there is no home
    // scene to show.
    if (!home) {
        engine::Debug::LogError("SceneActions.BackToHomeScene: the home scene '" + homeName +
                                "' is not loaded");
        return;
    }
    if (SceneSwitch* sceneSwitch = GetSceneSwitch(*home)) sceneSwitch->SetSceneEnable();
}

bool SceneActions::IsInGameScene() {
    engine::SceneManager* scenes = Scenes();
    engine::Scene* active = scenes ? scenes->ActiveScene() : nullptr;
    return active && ShortName(active->Name()) == ShortName(GameSceneName());
}

void SceneActions::GotoSycLoadingScene() {
    auto boot = BootFor("GotoSycLoadingScene");
    if (!boot) return;
    auto context = boot->NewContext("SceneActions.GotoSyncLoadingScene");
    boot->Post(Logic::Ui::App::Open(context, SyncLoadingScene(), {}));
}

void SceneActions::CloseSyncLoadingScene() {
    engine::SceneManager* scenes = Scenes();
    if (!scenes) return;
    // A page on top is closed through its own routine; the unload by name is for a loading scene
    // that was not opened as a page.
    if (auto page = Logic::Ui::UiPage::GetPage(TopMost(*scenes))) {
        if (auto boot = BootFor("CloseSyncLoadingScene"))
            boot->Post(page->Close(boot->NewContext("SceneActions.CloseSyncLoadingScene")));
        return;
    }
    UnloadByName(*scenes, SyncLoadingScene());
}

// Root names are tried in a fixed order, so "Main Camera" counts only when there is no
// "HomeCamera". A "HomeCamera" root without a switch does not fall back to the other one. Callers
// must test the result for null.
SceneSwitch* SceneActions::GetSceneSwitch(engine::Scene& scene) {
    engine::GameObject* root = scene.FindRoot("HomeCamera");
    if (!root) root = scene.FindRoot("Main Camera");
    SceneSwitch* sceneSwitch = root ? root->GetComponent<SceneSwitch>() : nullptr;
    if (!sceneSwitch) {
        Basic::Log::LogManager::LogFatal("SceneSwitch is null " + scene.Name(), nullptr, std::string("Home"),
                                         Basic::Log::Interface::FatalLevel::P0);
    }
    return sceneSwitch;
}

}  // namespace Corvane::Launch
