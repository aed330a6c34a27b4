#pragma once
// The one place where the game moves between its top-level scenes: the home scene, the play
// scene and the sync loading scene. Scenes open as pages through "app://" (Logic::Ui::App), each
// additively on top of those loaded; the scene switches on their root objects show and hide the
// home and play scenes' visible parts.
//
// Scene names come from the product settings; a name is a build scene name or a catalog address
// (ending with the scene-file extension). Loaded scenes are compared by short name: the name, or
// for a catalog address its file name without folders and extension.
//
// The product settings are read through InfrastructureConfigMgr, which throws std::logic_error
// before its Init. Main thread only. Page routines are posted on the boot's queue and start at
// once, but a scene load or unload ends in a later frame.
#include <memory>
#include <string>

#include "level/progress/level_info.h"

namespace engine {
class Scene;
class Routine;
}  // namespace engine

namespace Logic::Pb {
class IContext;
}

namespace Corvane::Launch {

class SceneSwitch;

class SceneActions {
public:
    SceneActions() = delete;

    // The tab-bar home scene's catalog address, without the scene-file extension.
    static constexpr const char* TeamHomeScene =
        "Packages/art.team/Assets/UI/Addressable/Prefab/TeamHomeScene";

    // With the tab bar, TeamHomeScene with the scene-file extension; else the product settings'
    // homeScene.
    static std::string HomeSceneName();
    static std::string GameSceneName();
    static std::string SyncLoadingScene();
    static std::string ShortName(const std::string& sceneName);

    // Replaces the current page with the home scene.
    static void GotoHomeScene();
    // Runs "level_enter", tells the act bus (when there is one) which level is entered, keeps
    // `levelInfo` for the play screen and opens the play scene on top of the home scene.
    static void GotoGameScene(std::shared_ptr<Home::Level::LevelInfo> levelInfo);
    // Leaves the play scene and shows the home scene again. The home scene itself is never
    // closed on the way.
    static void BackToHomeScene();
    // The active scene is the play scene.
    static bool IsInGameScene();
    static void GotoSycLoadingScene();
    static void CloseSyncLoadingScene();

private:
    // The switch on the scene's first root named "HomeCamera", else "Main Camera"; without one
    // the error log gets "SceneSwitch is null <scene>" and the answer is null.
    static SceneSwitch* GetSceneSwitch(engine::Scene& scene);
    // Opens the play scene over the home scene, then switches the home scene's visible parts off
    // (its view is disabled and keeps its state) until the player comes back.
    static engine::Routine OpenGameScene(std::shared_ptr<Logic::Pb::IContext> context);
};

}  // namespace Corvane::Launch
