#include "launch/game/corvane_launch_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/component/router.h"
#include "core/logic/boot.h"
#include "core/pattern/singleton_registry.h"
#include "core/platform/qx_preferences.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/app_paths.h"
#include "engine/content/content_catalogs.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/platform/preferences.h"
#include "launch/bootstrap/bootstrap.h"
#include "launch/infrastructure/infrastructure_config_mgr.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/context/i_zur_context.h"
#include "modules/tile_acts/zur_tile_acts.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"
#include "ui_kit/tests/act_recorder.h"
#include "ui_kit/widgets/bubble/bubble_manager.h"

namespace {

using Basic::Launch::ILaunchModule;
using Basic::Launch::LaunchModulePtr;
using Corvane::Launch::CorvaneLaunchManager;

std::vector<std::string> Uids(const std::vector<ILaunchModule*>& modules) {
    std::vector<std::string> uids;
    for (const ILaunchModule* module : modules) uids.push_back(module->Uid());
    return uids;
}

const ILaunchModule* Find(const std::vector<LaunchModulePtr>& modules, const std::string& uid) {
    for (const auto& module : modules)
        if (module->Uid() == uid) return module.get();
    return nullptr;
}

TEST(CorvaneLaunchGraph, IsClosedAndOrdersTheStoreRoutesAndFeatureModulesAfterWhatTheyRead) {
    corvane::testing::LogCapture log;
    const std::vector<LaunchModulePtr> graph = CorvaneLaunchManager::BuildGraph();
    std::vector<std::string> order;
    for (const auto& module : graph) order.push_back(module->Uid());
    EXPECT_EQ(order, (std::vector<std::string>{"Gdpr",
                                               "Basic",
                                               "Brindex",
                                               "EnableDkThreadLoopModule",
                                               "AppTrackingRequest",
                                               "DurnelSync",
                                               "Upgrade",
                                               "BonusSystem",
                                               "CommonManager",
                                               "UI",
                                               "ArtAudio",
                                               "AppBootstrap",
                                               "ZurTile",
                                               "Zur",
                                               "Activity",
                                               "QxAdSDK",
                                               "AppsFlyerLaunchModule",
                                               "ArtAssets",
                                               "ResourcesLoad",
                                               "LogicBootstrap",
                                               "ConfigAndDurnelReady"}));
    // Every dependency is in the list.
    for (const auto& module : graph)
        for (const ILaunchModule* dependency : module->DependentModules())
            EXPECT_TRUE(std::any_of(graph.begin(), graph.end(),
                                    [&](const LaunchModulePtr& m) { return m.get() == dependency; }))
                << module->Uid() << " depends on a module outside the list";
    EXPECT_EQ(Uids(Find(graph, "DurnelSync")->DependentModules()), (std::vector<std::string>{"Brindex"}));
    EXPECT_EQ(Uids(Find(graph, "UI")->DependentModules()), (std::vector<std::string>{"CommonManager"}));
    EXPECT_EQ(Uids(Find(graph, "LogicBootstrap")->DependentModules()),
              (std::vector<std::string>{"ArtAssets"}));
    EXPECT_EQ(Uids(Find(graph, "ResourcesLoad")->DependentModules()),
              (std::vector<std::string>{"ArtAssets", "ConfigAndDurnelReady"}));
    EXPECT_EQ(Uids(Find(graph, "AppBootstrap")->DependentModules()),
              (std::vector<std::string>{"ConfigAndDurnelReady", "ArtAssets"}));
    EXPECT_EQ(Uids(Find(graph, "ArtAudio")->DependentModules()),
              (std::vector<std::string>{"ArtAssets", "CommonManager"}));
    EXPECT_EQ(Uids(Find(graph, "ZurTile")->DependentModules()),
              (std::vector<std::string>{"ConfigAndDurnelReady"}));
    EXPECT_EQ(Uids(Find(graph, "Zur")->DependentModules()),
              (std::vector<std::string>{"CommonManager", "ConfigAndDurnelReady", "ZurTile", "ArtAssets",
                                        "AppBootstrap"}));
    EXPECT_EQ(Uids(Find(graph, "Activity")->DependentModules()),
              (std::vector<std::string>{"Zur", "ArtAssets", "ConfigAndDurnelReady", "AppBootstrap"}));
}

// The after-launch hook, reachable from a test.
class OpenManager final : public CorvaneLaunchManager {
public:
    void RunAfterLaunch() { AfterLaunch(); }
};

TEST(CorvaneLaunchManagerAfterLaunch, RaisesTheFirstLaunchActOncePerInstall) {
    corvane::testing::LogCapture log;
    corvane::testing::TempDir data("corvane-launch-game");
    engine::AppPaths::SetDataPath(data.Path());
    engine::Engine engine;
    // The build settings are read before the launch manager runs.
    Basic::Infrastructure::InfrastructureConfigMgr::Instance().Init();
    int raised = 0;
    auto* bus = Zur::IZurActService::GetInstance();
    ASSERT_NE(bus, nullptr);
    auto off = bus->On<Zur::ZurTileActLaunchgameNewFirsttime>([&](auto, const std::string&, const auto&) {
        ++raised;
        return engine::Routine();
    });
    auto* manager = engine::GameObject::Create("launch")->AddComponent<OpenManager>();
    manager->RunAfterLaunch();
    engine.RunFrames(2);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(QxFramework::QxPreferences::HasKey(CorvaneLaunchManager::FirstLaunchActKey));
    // A later start of the same install.
    manager->RunAfterLaunch();
    engine.RunFrames(2);
    EXPECT_EQ(raised, 1);

    off();
    // The home scene it asked for is still loading: end that load with everything else.
    engine::catalog::ContentCatalogs::ResetForTests();
    Logic::Boot::ResetForTests();
    Zur::IZurActService::ResetForTests();
    Zur::IZurContext::ResetAppContextForTests();
    RuvelCoroutine::ResetForTests();
    Corvane::Assets::Bootstrap::ResetForTests();
    RouterCore::Router::ResetRootForTests();
    QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    engine::Preferences::ResetForTests();
    engine::AppPaths::SetDataPath({});
}

TEST(CorvaneLaunchManagerAfterLaunch, AnnouncesEveryBubbleOnTheViewActStreamOnce) {
    QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    corvane::testing::LogCapture log;
    engine::Engine engine;
    Corvane::UI::testing::ActRecorder acts;
    auto* manager = engine::GameObject::Create("launch")->AddComponent<OpenManager>();
    manager->InitBubbleManager();
    manager->InitBubbleManager();
    auto& controller = Infrastructure::Bubble::BubbleManager::Instance().Controller();
    ASSERT_EQ(controller.OnBubbleWillShow.size(), 1u);
    controller.OnBubbleWillShow.front()();
    ASSERT_EQ(acts.Acts().size(), 1u);
    EXPECT_EQ(acts.Acts()[0].type, ArtCore::ActType::CommonTipsShow);
    EXPECT_EQ(acts.Acts()[0].source, &controller);
    QxLib::Basic::Pattern::ResetAllSingletonsForTests();
}

}  // namespace
