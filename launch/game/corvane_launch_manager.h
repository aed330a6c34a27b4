#pragma once
// The game's launch manager, the behaviour of the launch scene that the engine starts first: it
// prepares the process, builds the game's launch-module graph and, once every module has ended,
// goes to the home scene and starts what runs on every cold start.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/logic/object.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "launch/framework/manager/launch_manager.h"
#include "launch/modules/brindex_module.h"
#include "launch/modules/durnel_launch_module_sync.h"
#include "launch/modules/launch_graph.h"

namespace Infrastructure::Durnel {
class Durnel;
}

namespace Corvane::Launch {

class LaunchSplashScript;

enum class CorvaneLaunchManagerType : std::int32_t { Game = 0, Editor = 1 };

class CorvaneLaunchManager : public Basic::Launch::LaunchManager {
public:
    static constexpr const char* LaunchSceneName = "Launch";
    // The preference that marks that the first-launch act has been raised.
    static constexpr const char* FirstLaunchActKey = "ZurTileActLaunchgameNewFirsttime";
    static constexpr const char* UserInfoEventName = "upload_user_info";

    // The 25 modules in list order, each with its dependencies, then the provider's extra
    // modules. A table name that both the client and the server configuration claim throws
    // std::logic_error naming it.
    static std::vector<Basic::Launch::LaunchModulePtr> BuildGraph(
        Basic::Launch::ILaunchModulesProvider& provider);
    // The remote configuration over the provider's tables (the two configuration facades learn
    // them first).
    static std::shared_ptr<Basic::Launch::BrindexModule> CreateBrindexModule(
        Basic::Launch::ILaunchModulesProvider& provider);
    static std::shared_ptr<Basic::Launch::DurnelLaunchModule_Sync> CreateDurnelLaunchModule_Sync();

    // The game's player-state store, made by the graph and kept for the whole process (the
    // launch scene, and this manager with it, goes when the home scene replaces it).
    static const std::shared_ptr<::Infrastructure::Durnel::Durnel>& Store();

    // The launch object's one provider; with several, the first (and a fatal line). None throws
    // std::logic_error after a fatal line: the graph cannot be built.
    Basic::Launch::ILaunchModulesProvider& FetchLaunchModulesProvider();

    // The user-information event's parameters, in order, then the ad layer's map.
    static Logic::Dictionary UserInfoParams();
    // Sends them to the ES platform.
    static void ReportUserInfoToEs();
    // 1 when the application switch is on, else 0.
    static std::int32_t GetSwitchValueToReport(const std::string& switchKey);
    // Every entry of `more` appended in order; a key `target` already has keeps its value (with an
    // engine warning), so the report is never lost.
    static void AppendParam(Logic::Dictionary& target, const Logic::Dictionary& more);

    // One named step of a hook: what it throws is logged and the next step runs.
    using Step = std::pair<std::string, std::function<void()>>;
    void RunSteps(const std::vector<Step>& steps);
    // The after-launch steps from the garbage collection on, in order.
    std::vector<Step> AfterLaunchSteps();

    // The splash the splash step runs; may be absent.
    LaunchSplashScript* launchSplashScript = nullptr;
    // With Editor the after-launch hook stops after the modules' own after-launch work.
    CorvaneLaunchManagerType managerType = CorvaneLaunchManagerType::Game;
    // An in-game debug console, hidden at launch; may be absent.
    engine::GameObject* debugConsoleObject = nullptr;

protected:
    void BeforeLaunch() override;
    engine::Routine ShowSplash() override;
    // A graph that cannot be built is a start-up error: logged, and the application quits.
    void SetupLaunchModulesAndTheirDependency() override;
    void AfterLaunch() override;
    // The game's manager goes to the home scene after the launch.
    bool LeavesTheLaunchScene() const override { return managerType == CorvaneLaunchManagerType::Game; }

public:
    // After launch, once for this manager: the bubbles' will-show listener that sends
    // CommonTipsShow.
    void InitBubbleManager();

private:
    void LogFatal(const std::string& message, std::exception_ptr exception);

    bool bubblesInitialized_ = false;
};

// The launch scene: one root "Launch" carrying the manager, the game's modules provider and the
// background. `configure` (may be empty) sees the manager before the engine starts it.
void RegisterLaunchScene(engine::SceneManager& scenes,
                         std::function<void(CorvaneLaunchManager&)> configure = {});

}  // namespace Corvane::Launch
