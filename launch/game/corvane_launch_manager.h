#pragma once
// The game's launch manager, the behaviour of the launch scene that the engine starts first: it
// prepares the process, builds the game's launch-module graph and, once every module has ended,
// goes to the home scene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "launch/manager/launch_manager.h"

namespace Infrastructure::Durnel {
class Durnel;
}

namespace Corvane::Launch {

class LaunchSplashScript;

class CorvaneLaunchManager : public Basic::Launch::LaunchManager {
public:
    static constexpr const char* LaunchSceneName = "Launch";
    // The preference that marks that the first-launch act has been raised.
    static constexpr const char* FirstLaunchActKey = "ZurTileActLaunchgameNewFirsttime";

    // The game's modules in list order, each with its dependencies. A table name that both the
    // client and the server configuration claim throws std::logic_error.
    static std::vector<Basic::Launch::LaunchModulePtr> BuildGraph();

    // The game's player-state store, made by the graph and kept for the whole process (the
    // launch scene, and this manager with it, goes when the home scene replaces it).
    static const std::shared_ptr<::Infrastructure::Durnel::Durnel>& Store();

    // The splash the splash step runs; may be absent.
    LaunchSplashScript* launchSplashScript = nullptr;

protected:
    void BeforeLaunch() override;
    engine::Routine ShowSplash() override;
    void SetupLaunchModulesAndTheirDependency() override;
    void AfterLaunch() override;

public:
    // After launch, once for this manager: the bubbles' will-show listener that sends
    // CommonTipsShow.
    void InitBubbleManager();

private:
    bool bubblesInitialized_ = false;
};

// The launch scene: one root "Launch" carrying the manager. `configure` (may be empty) sees the
// manager before the engine starts it.
void RegisterLaunchScene(engine::SceneManager& scenes,
                         std::function<void(CorvaneLaunchManager&)> configure = {});

}  // namespace Corvane::Launch
