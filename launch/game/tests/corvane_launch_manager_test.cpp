/*
 * Checks the launch from its module graph to the work done after it. The graph tests build the
 * modules from a provider, put them through a small model of the scheduler, and compare the start
 * order, what a held or failed module blocks, and how bad providers are refused. The after-launch
 * tests run the manager's steps directly and read the result from log lines, preferences and acts;
 * the last group checks the launch picture. Much of the state is process-wide, so tests reset
 * singletons, preferences or the data path when they finish.
 */
#include "launch/game/corvane_launch_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/component/router.h"
#include "core/log/log_manager.h"
#include "core/logic/boot.h"
#include "core/pattern/singleton_registry.h"
#include "core/platform/qx_f_app_info.h"
#include "core/platform/qx_preferences.h"
#include "core/routines/ruvel_coroutine.h"
#include "core/ruvel_storage/storage.h"
#include "engine/app_paths.h"
#include "engine/content/content_catalogs.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/lifecycle.h"
#include "engine/platform/device_info.h"
#include "engine/platform/preferences.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "launch/framework/infrastructure/infrastructure_config_mgr.h"
#include "launch/framework/manager/i_after_launch.h"
#include "launch/framework/manager/launch_module_base.h"
#include "launch/framework/manager/sequence_scheduler.h"
#include "launch/game/launch_background.h"
#include "launch/game/tile_launch_modules_provider.h"
#include "launch/game/user_data_outside_durnel.h"
#include "launch/modules/common_manager_launch_module.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/context/i_zur_context.h"
#include "modules/tile_acts/zur_tile_acts.h"
#include "state/config/client_tables.h"
#include "testing/log/log_recorder.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"
#include "ui_kit/tests/act_recorder.h"
#include "ui_kit/widgets/bubble/bubble_manager.h"

namespace {

using Basic::Launch::ILaunchModule;
using Basic::Launch::LaunchModulePtr;
using Corvane::Launch::CorvaneLaunchManager;

// Keeps the order of the list, so a comparison with the result checks the order of dependencies
// too. The pointers must not be null.
std::vector<std::string> Uids(const std::vector<ILaunchModule*>& modules) {
    std::vector<std::string> uids;
    for (const ILaunchModule* module : modules) uids.push_back(module->Uid());
    return uids;
}

using Basic::Launch::LaunchState;
using Corvane::Launch::TileLaunchModulesProvider;

// The graph as the launch object's provider gives it, with the scheduler's arrangement (the
// modules that run off the main thread first) for the start-order checks.
class LaunchGraph : public ::testing::Test {
protected:
    // Calls the static builder directly, so no manager component takes part. It lets the builder's
    // std::logic_error through, which the table test relies on.
    std::vector<LaunchModulePtr> Build(Basic::Launch::ILaunchModulesProvider& provider) {
        return CorvaneLaunchManager::BuildGraph(provider);
    }
    // Copies the list but not the modules: the pointers are shared, so states set through the
    // arranged list show in the built one. The partition is stable, so ResourcesLoad and ArtAssets
    // move to the front and the rest keep their order.
    static std::vector<LaunchModulePtr> Arranged(std::vector<LaunchModulePtr> modules) {
        std::stable_partition(modules.begin(), modules.end(),
                              [](const LaunchModulePtr& m) { return !m->RunOnMainThread(); });
        return modules;
    }
    // Starts the first ready module in list order until none is ready: a module in `held` stays
    // Ongoing, one in `failing` fails, every other ends in the step it starts. Answers the starts.
    static std::vector<std::string> Simulate(const std::vector<LaunchModulePtr>& modules,
                                             const std::vector<std::string>& held = {},
                                             const std::vector<std::string>& failing = {}) {
        const auto in = [](const std::vector<std::string>& list, const std::string& uid) {
            return std::find(list.begin(), list.end(), uid) != list.end();
        };
        std::vector<std::string> started;
        // Each start goes back to the head of the list, because one module ending can make an
        // earlier one ready. After Basic and Brindex, DurnelSync starts; the next scan then picks
        // Gdpr, which stands before DurnelSync but depends on it. The loop ends because a module
        // whose state has been set no longer counts as ready.
        for (bool progressed = true; progressed;) {
            progressed = false;
            for (const auto& module : modules) {
                if (!Basic::Launch::SequenceScheduler::IsModuleReadyToGo(*module)) continue;
                started.push_back(module->Uid());
                // A uid in both lists is held, since that list is asked first. Setting the state
                // here takes the place of running the module's coroutine.
                module->State(in(held, module->Uid())      ? LaunchState::Ongoing
                              : in(failing, module->Uid()) ? LaunchState::Fail
                                                           : LaunchState::Success);
                progressed = true;
                break;
            }
        }
        return started;
    }
    // Answers in list order, not in the order of ending. A failed module counts as ended, an
    // Ongoing one does not.
    static std::vector<std::string> Ended(const std::vector<LaunchModulePtr>& modules) {
        std::vector<std::string> ended;
        for (const auto& module : modules)
            if (Basic::Launch::IsEnded(module->State())) ended.push_back(module->Uid());
        return ended;
    }

    void SetUp() override {
        // The recorder writes through this pointer, so TearDown resets the singletons while the
        // vector still exists.
        Basic::Log::LogManager::Instance().AddLogger(std::make_unique<corvane::testing::LogRecorder>(&lines));
    }
    void TearDown() override { QxLib::Basic::Pattern::ResetAllSingletonsForTests(); }
    bool Fatal(const std::string& containing) const {
        return std::any_of(lines.begin(), lines.end(), [&](const corvane::testing::LoggedLine& line) {
            return line.fatal && line.msg.find(containing) != std::string::npos;
        });
    }

    corvane::testing::LogCapture log;
    std::vector<corvane::testing::LoggedLine> lines;
    engine::Engine engine;
    // Members are built in the order written, so the engine already exists when this game object
    // is created.
    TileLaunchModulesProvider* provider =
        engine::GameObject::Create("launch")->AddComponent<TileLaunchModulesProvider>();
};

TEST_F(LaunchGraph, ListsTheTwentyFiveModulesInOrderWithTheirDependencies) {
    const std::vector<LaunchModulePtr> graph = Build(*provider);
    std::vector<std::string> order;
    std::map<std::string, std::vector<std::string>> dependencies;
    for (const auto& module : graph) {
        order.push_back(module->Uid());
        // Dependencies compare as ordered lists, so one moved within its module's list fails the
        // test. Two modules of one uid would fold into one entry here, but the order list would
        // still show both.
        dependencies[module->Uid()] = Uids(module->DependentModules());
        EXPECT_EQ(module->RunOnMainThread(), module->Uid() != "ResourcesLoad" && module->Uid() != "ArtAssets")
            << module->Uid();
        // Compares addresses, not uids: a dependency on another object of the same name would wait
        // on a module that the list does not start.
        for (const ILaunchModule* dependency : module->DependentModules())
            EXPECT_TRUE(std::any_of(graph.begin(), graph.end(),
                                    [&](const LaunchModulePtr& m) { return m.get() == dependency; }))
                << module->Uid() << " depends on a module outside the list";
    }
    // This is the order of the list, not of the starts: Gdpr leads although it waits for Brindex
    // and DurnelSync.
    EXPECT_EQ(order, (std::vector<std::string>{"Gdpr",
                                               "Basic",
                                               "Brindex",
                                               "EnableDkThreadLoopModule",
                                               "AppTrackingRequest",
                                               "DurnelSync",
                                               "Upgrade",
                                               "BonusSystem",
                                               "UI",
                                               "CommonManager",
                                               "Activity",
                                               "MainStory",
                                               "QxAdSDK",
                                               "AppsFlyerLaunchModule",
                                               "ResourcesLoad",
                                               "TeamModule",
                                               "MainStoryLaunchPrepareModule",
                                               "ArtAssets",
                                               "ArtAudio",
                                               "LogicBootstrap",
                                               "ConfigAndDurnelReady",
                                               "MiniGame",
                                               "AppBootstrap",
                                               "Zur",
                                               "ZurTile"}));
    using V = std::vector<std::string>;
    // Holds direct dependencies only. MainStoryLaunchPrepareModule, for example, names
    // AppBootstrap and MainStory and reaches ArtAssets and CommonManager through them.
    const std::map<std::string, V> expected{
        {"Gdpr", {"Brindex", "DurnelSync"}},
        {"Basic", {}},
        {"Brindex", {"Basic"}},
        {"EnableDkThreadLoopModule", {"Brindex", "Gdpr"}},
        {"AppTrackingRequest", {"Brindex", "QxAdSDK"}},
        {"DurnelSync", {"Brindex"}},
        {"Upgrade", {"DurnelSync"}},
        {"BonusSystem", {"ConfigAndDurnelReady"}},
        {"UI", {"CommonManager"}},
        {"CommonManager", {"BonusSystem"}},
        {"Activity", {"Zur", "AppBootstrap"}},
        {"MainStory", {"CommonManager", "ArtAssets", "ArtAudio", "LogicBootstrap"}},
        {"QxAdSDK", {"Gdpr", "ConfigAndDurnelReady", "Activity"}},
        {"AppsFlyerLaunchModule", {"QxAdSDK"}},
        {"ResourcesLoad", {"ArtAssets", "ConfigAndDurnelReady", "MainStory"}},
        {"TeamModule", {"ConfigAndDurnelReady"}},
        {"MainStoryLaunchPrepareModule", {"AppBootstrap", "MainStory"}},
        {"ArtAssets", {"ConfigAndDurnelReady"}},
        {"ArtAudio", {"ArtAssets", "CommonManager"}},
        {"LogicBootstrap", {"ArtAudio", "Gdpr"}},
        {"ConfigAndDurnelReady", {"DurnelSync", "Brindex", "Upgrade"}},
        {"MiniGame", {"CommonManager", "ArtAssets", "ArtAudio"}},
        {"AppBootstrap", {"ArtAssets", "CommonManager"}},
        {"Zur",
         {"CommonManager", "ConfigAndDurnelReady", "TeamModule", "ZurTile", "ArtAssets", "AppBootstrap"}},
        {"ZurTile", {"CommonManager", "ConfigAndDurnelReady", "TeamModule"}},
    };
    EXPECT_EQ(dependencies, expected);
}

TEST_F(LaunchGraph, ModulesThatEndAtOnceStartInTheGameOrder) {
    const auto graph = Arranged(Build(*provider));
    // ConfigAndDurnelReady frees ArtAssets, which runs next because the partition put it near the
    // front. ResourcesLoad stands even earlier but waits for MainStory, and then goes before
    // MiniGame. ZurTile, last in the list, starts before Zur, which depends on it.
    EXPECT_EQ(Simulate(graph), (std::vector<std::string>{"Basic",
                                                         "Brindex",
                                                         "DurnelSync",
                                                         "Gdpr",
                                                         "EnableDkThreadLoopModule",
                                                         "Upgrade",
                                                         "ConfigAndDurnelReady",
                                                         "ArtAssets",
                                                         "BonusSystem",
                                                         "CommonManager",
                                                         "UI",
                                                         "TeamModule",
                                                         "ArtAudio",
                                                         "LogicBootstrap",
                                                         "MainStory",
                                                         "ResourcesLoad",
                                                         "MiniGame",
                                                         "AppBootstrap",
                                                         "MainStoryLaunchPrepareModule",
                                                         "ZurTile",
                                                         "Zur",
                                                         "Activity",
                                                         "QxAdSDK",
                                                         "AppTrackingRequest",
                                                         "AppsFlyerLaunchModule"}));
    // With 25 ended, nothing was left waiting, so the dependencies contain no cycle.
    EXPECT_EQ(Ended(graph).size(), 25u);
}

TEST_F(LaunchGraph, TheRemoteConfigurationHoldsEverythingButBasic) {
    const auto graph = Arranged(Build(*provider));
    // Every chain but that of Basic leads to Brindex, for instance TeamModule through
    // ConfigAndDurnelReady, DurnelSync and then Brindex. Brindex itself has started but, being
    // Ongoing, is missing from the ended list.
    EXPECT_EQ(Simulate(graph, {"Brindex"}), (std::vector<std::string>{"Basic", "Brindex"}));
    EXPECT_EQ(Ended(graph), std::vector<std::string>{"Basic"});
}

TEST_F(LaunchGraph, AnOpenConsentDialogHoldsWhatSendsTheDeviceOrAdvertisingIds) {
    const auto graph = Arranged(Build(*provider));
    Simulate(graph, {"Gdpr"});
    // Collected in the arranged order, so ResourcesLoad comes first. It has no direct link to
    // Gdpr: it waits for MainStory, which waits for LogicBootstrap, which waits for Gdpr. Gdpr is
    // listed too because it is still Ongoing.
    std::vector<std::string> notEnded;
    for (const auto& module : graph)
        if (!Basic::Launch::IsEnded(module->State())) notEnded.push_back(module->Uid());
    // The log uploads, the ads, the attribution and the tracking prompt, and the route set-up that
    // starts the game server's check-in, with the story modules behind it.
    EXPECT_EQ(notEnded,
              (std::vector<std::string>{"ResourcesLoad", "Gdpr", "EnableDkThreadLoopModule",
                                        "AppTrackingRequest", "MainStory", "QxAdSDK", "AppsFlyerLaunchModule",
                                        "MainStoryLaunchPrepareModule", "LogicBootstrap"}));
}

// A dependency that failed counts as ended and lets its dependents start. Without that rule, a
// fault in the ad layer would hold AppTrackingRequest and AppsFlyerLaunchModule for good.
TEST_F(LaunchGraph, AttributionAndTrackingStartWhenTheAdLayerFails) {
    const auto graph = Arranged(Build(*provider));
    const auto started = Simulate(graph, {}, {"QxAdSDK"});
    // Stepping back two from the end needs at least two elements, so a shorter list has to stop
    // the test here.
    ASSERT_GE(started.size(), 2u);
    EXPECT_EQ((std::vector<std::string>(started.end() - 2, started.end())),
              (std::vector<std::string>{"AppTrackingRequest", "AppsFlyerLaunchModule"}));
    EXPECT_EQ(Ended(graph).size(), 25u);
}

// A provider of another game: one extra module after the feature-module host, and a server table
// of the given name.
class OtherGameProvider final : public engine::Behaviour, public Basic::Launch::ILaunchModulesProvider {
public:
    class Extra final : public Basic::Launch::LaunchModuleBase {
    public:
        std::string Uid() const override { return "Extra"; }
        bool RunOnMainThread() const override { return true; }
        // The co_return makes this a coroutine although it has nothing to wait for. Simulate sets
        // states by hand, so the graph tests do not run this body.
        engine::Routine DoLaunchCoroutine(Basic::Launch::LaunchModuleFinishCallback callback) override {
            Begin();
            Finish(callback);
            co_return;
        }
    };
    // The name varies but the row type does not, so a test can cause a clash with a client table
    // by choosing its name.
    class ServerTable final : public Corvane::Config::SingleCsvProvider {
    public:
        explicit ServerTable(const std::string& name) {
            SetCsvTypeMapper(
                {{name, &Corvane::Config::RawMetaTypeOf<Corvane::Config::ConfigClientTileRawMeta>()}});
        }
    };

    // Left empty, the provider offers no server table, which keeps its graph valid.
    std::string serverTable;
    // Grows with each call and is not cleared, so a count of 25 also shows that the provider was
    // asked once.
    std::vector<std::string> seen;

    // Returns only what it adds; the builder keeps the 25 common modules and appends this one. The
    // argument holds the modules of the graph being built, so Extra must link to the pointer found
    // there: a new ZurTile object would not be the one that runs.
    std::vector<LaunchModulePtr> GetLaunchModules(const std::vector<LaunchModulePtr>& modules) override {
        for (const auto& module : modules) seen.push_back(module->Uid());
        auto extra = std::make_shared<Extra>();
        for (const auto& module : modules)
            if (module->Uid() == "ZurTile") extra->DependentModules({module.get()});
        return {extra};
    }
    std::vector<Zur::ZurLaunchType> GetIZurLaunchBehaviourTypes() override { return {}; }
    std::vector<std::shared_ptr<Corvane::Home::Popup::IPrefabPathProvider>> GetPrefabPathProviders()
        override {
        return {};
    }
    std::vector<Corvane::Assets::LoadAssetMeta> GetPoolAssetMetas() override { return {}; }
    // Building the graph does not need a level manager, so null is enough here.
    std::shared_ptr<Corvane::Home::Level::LevelMgr::LevelBaseMgr> GetLevelBaseMgr() override {
        return nullptr;
    }
    // Takes the real game's tables, so that a server table can clash with a name the game does
    // claim. The returned pointers own the tables, which therefore outlive the temporary provider.
    std::vector<std::unique_ptr<Corvane::Config::ISingleCsvProvider>> ClientSingleCsvProviders() override {
        return TileLaunchModulesProvider().ClientSingleCsvProviders();
    }
    std::vector<std::unique_ptr<Corvane::Config::ISingleCsvProvider>> ServerSingleCsvProviders() override {
        std::vector<std::unique_ptr<Corvane::Config::ISingleCsvProvider>> tables;
        if (!serverTable.empty()) tables.push_back(std::make_unique<ServerTable>(serverTable));
        return tables;
    }
};

TEST_F(LaunchGraph, AppendsTheProvidersModulesWhichStartWhenReady) {
    auto* other = engine::GameObject::Create("other")->AddComponent<OtherGameProvider>();
    const auto built = Build(*other);
    ASSERT_EQ(built.size(), 26u);
    EXPECT_EQ(built.back()->Uid(), "Extra");
    EXPECT_EQ(other->seen.size(), 25u);
    const auto started = Simulate(Arranged(built));
    EXPECT_EQ(started.size(), 26u);
    // A missing uid gives end(), and the position of ZurTile would compare below that too. The
    // count of 26 above rules that case out.
    EXPECT_LT(std::find(started.begin(), started.end(), "ZurTile"),
              std::find(started.begin(), started.end(), "Extra"));
}

TEST_F(LaunchGraph, ATableOfBothTheClientAndTheServerIsAnErrorNamingIt) {
    auto* other = engine::GameObject::Create("other")->AddComponent<OtherGameProvider>();
    // The game's client tables already claim this name, so building the graph must throw.
    other->serverTable = "config_client_tile";
    try {
        Build(*other);
        FAIL() << "a table claimed twice was accepted";
    } catch (const std::logic_error& e) {
        // The quotes are part of the search, so the message has to give the table name whole, not
        // as part of a longer one.
        EXPECT_NE(std::string(e.what()).find("\"config_client_tile\""), std::string::npos) << e.what();
    }
    // The game's own tables claim no name twice.
    EXPECT_NO_THROW(Build(*provider));
}

// The set-up hook, reachable from a test.
class SetUpManager final : public CorvaneLaunchManager {
public:
    void RunSetUp() { SetupLaunchModulesAndTheirDependency(); }
};

TEST_F(LaunchGraph, WithoutItsGraphTheLaunchSaysWhyAndQuits) {
    auto* launch = engine::GameObject::Create("bare");
    auto* manager = launch->AddComponent<SetUpManager>();
    // The manager gets a recorder of its own beside the one in LogManager. Both write to the same
    // vector, so Fatal finds a record whichever way it went.
    manager->Logger(std::make_shared<corvane::testing::LogRecorder>(&lines));
    manager->RunSetUp();
    // A set-up that fails leaves the list empty, so there is no partial graph to start.
    EXPECT_TRUE(manager->Modules().empty());
    EXPECT_TRUE(Fatal("No ILaunchModulesProvider found"));
    EXPECT_TRUE(engine::Lifecycle::IsQuitting());
    // Clears the flag so that the second half shows its own quit, not the one left by the lack of
    // a provider.
    engine::Lifecycle::ResetForTests();

    // The same game object now has a provider, so this run gets past the first check and fails on
    // the table instead.
    auto* other = launch->AddComponent<OtherGameProvider>();
    other->serverTable = "config_level";
    manager->RunSetUp();
    EXPECT_TRUE(manager->Modules().empty());
    EXPECT_TRUE(Fatal("\"config_level\""));
    EXPECT_TRUE(engine::Lifecycle::IsQuitting());
    // TearDown does not touch this flag, so it is cleared here before the next test.
    engine::Lifecycle::ResetForTests();
}

TEST_F(LaunchGraph, TwoProvidersTheFirstServesWithAFatalLine) {
    auto* launch = engine::GameObject::Create("two");
    // Added first, so its answer is the one used: 25 common modules and Extra make 26, while the
    // game's provider alone gives 25.
    auto* first = launch->AddComponent<OtherGameProvider>();
    launch->AddComponent<TileLaunchModulesProvider>();
    auto* manager = launch->AddComponent<SetUpManager>();
    manager->Logger(std::make_shared<corvane::testing::LogRecorder>(&lines));
    manager->RunSetUp();
    EXPECT_EQ(manager->Modules().size(), 26u);
    EXPECT_EQ(first->seen.size(), 25u);
    // The fatal line does not mean that the set-up stopped: the list was still filled.
    EXPECT_TRUE(Fatal("Multiple ILaunchModulesProvider found "));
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
    // The call returns the function that removes this handler. The handler counts into a local by
    // reference, so off() must run before the test returns.
    auto off = bus->On<Zur::ZurTileActLaunchgameNewFirsttime>([&](auto, const std::string&, const auto&) {
        ++raised;
        return engine::Routine();
    });
    auto* manager = engine::GameObject::Create("launch")->AddComponent<OpenManager>();
    manager->RunAfterLaunch();
    // Handlers answer with a Routine, so the frames let started work run on before the count is
    // read.
    engine.RunFrames(2);
    EXPECT_EQ(raised, 1);
    // The stored key marks the act as raised. The preferences are kept for the second run, as a
    // restart of the same install would find them.
    EXPECT_TRUE(QxFramework::QxPreferences::HasKey(CorvaneLaunchManager::FirstLaunchActKey));
    // A later start of the same install.
    manager->RunAfterLaunch();
    // The second run gets the same two frames, so an act raised late would still be counted.
    engine.RunFrames(2);
    EXPECT_EQ(raised, 1);

    off();
    // The home scene it asked for is still loading: end that load with everything else.
    engine::catalog::ContentCatalogs::ResetForTests();
    // A plain TEST has no TearDown, so the statics that the launch work touched are dropped here
    // by hand. The data path is cleared last, while the temporary directory still exists.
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
    // Starts from a new BubbleManager, because a handler kept from earlier would spoil the count
    // of one below.
    QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    corvane::testing::LogCapture log;
    engine::Engine engine;
    Corvane::UI::testing::ActRecorder acts;
    auto* manager = engine::GameObject::Create("launch")->AddComponent<OpenManager>();
    manager->InitBubbleManager();
    // The second call must find the handler already there. Adding it again would announce each
    // bubble twice.
    manager->InitBubbleManager();
    auto& controller = Infrastructure::Bubble::BubbleManager::Instance().Controller();
    ASSERT_EQ(controller.OnBubbleWillShow.size(), 1u);
    // Calls the handler itself, so no bubble has to be shown.
    controller.OnBubbleWillShow.front()();
    ASSERT_EQ(acts.Acts().size(), 1u);
    EXPECT_EQ(acts.Acts()[0].type, ArtCore::ActType::CommonTipsShow);
    // Compared by address: the act names the controller itself as its source.
    EXPECT_EQ(acts.Acts()[0].source, &controller);
    QxLib::Basic::Pattern::ResetAllSingletonsForTests();
}

}  // namespace

namespace after {

// The value held exactly as a T; a default T when it holds anything else.
template <class T>
T Held(const Logic::Object& value) {
    // An expected 0 or empty text also matches a value of another type, while expecting anything
    // else checks the type as well.
    const T* held = value.As<T>();
    return held ? *held : T{};
}

using Corvane::Launch::CorvaneLaunchManagerType;

// A module with after-launch work that notes when it ran.
class NotingModule final : public Basic::Launch::LaunchModuleBase, public Basic::Launch::IAfterLaunch {
public:
    // The notes belong to the test and must outlive the module, as only their address is kept.
    NotingModule(std::string uid, std::vector<std::string>* notes) : uid_(std::move(uid)), notes_(notes) {}
    std::string Uid() const override { return uid_; }
    bool RunOnMainThread() const override { return true; }
    // Reports no end through the callback: the tests run only this module's after-launch work.
    engine::Routine DoLaunchCoroutine(Basic::Launch::LaunchModuleFinishCallback) override { co_return; }
    void AfterLaunch() override {
        // Noted before the throw, so a module that fails still appears in the list.
        notes_->push_back(uid_);
        if (uid_ == "Throws") throw std::runtime_error("after launch failed");
    }

private:
    std::string uid_;
    std::vector<std::string>* notes_;
};

class AfterLaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AppPaths::SetDataPath(data.Path());
        manager->Logger(std::make_shared<corvane::testing::LogRecorder>(&lines));
    }
    void TearDown() override {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        // Preferences outlive the fixture object; a first-launch key left in them would change
        // what the next after-launch run does.
        engine::Preferences::ResetForTests();
        engine::AppPaths::SetDataPath({});
    }
    // Returns whole messages, so a test can count the matches and also compare the exact text.
    std::vector<std::string> Fatals(const std::string& containing) const {
        std::vector<std::string> found;
        for (const auto& line : lines)
            if (line.fatal && line.msg.find(containing) != std::string::npos) found.push_back(line.msg);
        return found;
    }

    corvane::testing::LogCapture log;
    corvane::testing::TempDir data{"corvane-after-launch"};
    std::vector<corvane::testing::LoggedLine> lines;
    engine::Engine engine;
    // Built with the fixture, after the engine, so SetUp can already hand it the recorder.
    OpenManager* manager = engine::GameObject::Create("launch")->AddComponent<OpenManager>();
};

TEST_F(AfterLaunchTest, StepsRunInOrderWithTheHomeSceneBeforeNotificationsSurveyBonusesAndReport) {
    std::vector<std::string> names;
    // Reads only the names; the steps themselves are not run.
    for (const auto& step : manager->AfterLaunchSteps()) names.push_back(step.first);
    EXPECT_EQ(names,
              (std::vector<std::string>{"FreeMemory", "ThemeConfigManager", "LanguageDownloadManager",
                                        "PreloadLavaQuestIcon", "AccSys", "GotoHomeScene", "LocalPushHandler",
                                        "UserSurveyMgr", "ClaimAutoBonusWhenColdStart", "BubbleManager",
                                        "ReportUserInfoToEs", "FirstLaunchAct", "ClearSplashCache"}));
}

TEST_F(AfterLaunchTest, AStepThatThrowsIsLoggedAndTheNextRuns) {
    std::vector<std::string> ran;
    // The list is an argument, so made-up steps can show the error handling without running the
    // real ones.
    manager->RunSteps({{"First", [&] { ran.push_back("First"); }},
                       {"Broken",
                        [&] {
                            ran.push_back("Broken");
                            throw std::runtime_error("no theme");
                        }},
                       {"GotoHomeScene", [&] { ran.push_back("GotoHomeScene"); }}});
    EXPECT_EQ(ran, (std::vector<std::string>{"First", "Broken", "GotoHomeScene"}));
    ASSERT_EQ(Fatals("Broken").size(), 1u);
    // The whole message is compared: it names the step but leaves out the exception's own words,
    // "no theme".
    EXPECT_EQ(Fatals("Broken")[0], "Launch - after launch step Broken throw exception");
}

TEST_F(AfterLaunchTest, EditorRunsOnlyTheModulesAfterLaunchWorkInListOrder) {
    std::vector<std::string> notes;
    // The module in the middle throws, so the note from AppBootstrap shows that each module's
    // exception is caught by itself.
    manager->Modules() = {std::make_shared<NotingModule>("TeamModule", &notes),
                          std::make_shared<NotingModule>("Throws", &notes),
                          std::make_shared<NotingModule>("AppBootstrap", &notes)};
    // The type is read when the after-launch work runs, so setting it on an existing manager is
    // enough.
    manager->managerType = CorvaneLaunchManagerType::Editor;
    manager->RunAfterLaunch();
    EXPECT_EQ(notes, (std::vector<std::string>{"TeamModule", "Throws", "AppBootstrap"}));
    // A module's step is named by its uid with ".AfterLaunch" behind it.
    EXPECT_EQ(Fatals("Launch - after launch step Throws.AfterLaunch throw exception").size(), 1u);
    // No first-launch act, so no later step ran.
    EXPECT_FALSE(QxFramework::QxPreferences::HasKey(CorvaneLaunchManager::FirstLaunchActKey));
}

TEST_F(AfterLaunchTest, TheUserInformationCarriesItsTwentyThreeKeysInOrder) {
    // Puts the settings switches in place before UserInfoParams reports them.
    Corvane::Launch::CommonManagerLaunchModule::InitApplicationSwitch();
    const Logic::Dictionary params = CorvaneLaunchManager::UserInfoParams();
    std::vector<std::string> keys;
    // The dictionary is walked in the order of insertion, so this fixes the order of the report as
    // well as its content.
    for (const auto& entry : params) keys.push_back(entry.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"cuid",
                                              "cuid_type",
                                              "cuid_code",
                                              "gaid",
                                              "gaid_code",
                                              "idfa",
                                              "idfv",
                                              "appsflyer_id",
                                              "settings_music_switch_status",
                                              "settings_sound_switch_status",
                                              "settings_vibration_switch_status",
                                              "push_permission",
                                              "config_version_code",
                                              "cms_version_code",
                                              "support_astc",
                                              "total_disk_size",
                                              "total_memory_size",
                                              "udid_valid",
                                              "network_status",
                                              "product_name",
                                              "user_gender",
                                              "user_age",
                                              "available_disk_size"}));
    // The product name is the application identifier, not a display title.
    EXPECT_EQ(Held<std::string>(params.Get("product_name")), QxFramework::QxFAppInfo::GetAppIdentifier());
}

TEST_F(AfterLaunchTest, AppendParamKeepsOrderAndTheFirstValueOfAKey) {
    // A second capture counts only the warnings from here on, not those of the fixture's start.
    corvane::testing::LogCapture capture;
    Logic::Dictionary target{{"cuid", "a"}};
    // The target starts as cuid "a" and takes reward_base_id and interstitial_base_id in that
    // order, not sorted. The next append offers cuid again, which is refused with one warning, and
    // still adds extra.
    CorvaneLaunchManager::AppendParam(target,
                                      Logic::Dictionary{{"reward_base_id", 2}, {"interstitial_base_id", 1}});
    EXPECT_NO_THROW(
        CorvaneLaunchManager::AppendParam(target, Logic::Dictionary{{"cuid", "b"}, {"extra", 3}}));
    std::vector<std::string> keys;
    for (const auto& entry : target) keys.push_back(entry.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"cuid", "reward_base_id", "interstitial_base_id", "extra"}));
    EXPECT_EQ(Held<std::string>(target.Get("cuid")), "a");
    EXPECT_EQ(capture.Count(engine::LogType::Warning), 1u);
}

struct SwitchCase {
    const char* name;
    // No value means that the key is not written at all, which is a different case from a stored
    // 0.
    std::optional<int> preference;
    int reported;
};

class SwitchValue : public AfterLaunchTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchValue, ReportsOneOnlyForAPreferenceOfOne) {
    const char* key = "setting_music_init_status";
    // Written before the switches are set up, as on a device with an earlier choice. A stored 1
    // comes back as 1, so the set-up leaves an existing preference alone.
    if (GetParam().preference) QxFramework::QxPreferences::SetInt(key, *GetParam().preference);
    Corvane::Launch::CommonManagerLaunchModule::InitApplicationSwitch();
    // A stored 5 gives 0: the value is compared with 1, and a non-zero number does not count as
    // on.
    EXPECT_EQ(CorvaneLaunchManager::GetSwitchValueToReport(key), GetParam().reported);
    // The report uses another key than the preference: setting_music_init_status is sent as
    // settings_music_switch_status.
    EXPECT_EQ(Held<std::int32_t>(CorvaneLaunchManager::UserInfoParams().Get("settings_music_switch_status")),
              GetParam().reported);
}

// The case names become part of the test names, which Google Test limits to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Preferences, SwitchValue,
                         ::testing::Values(SwitchCase{"One", 1, 1}, SwitchCase{"Zero", 0, 0},
                                           SwitchCase{"Other", 5, 0},
                                           // No preference and no server row: the default is off.
                                           SwitchCase{"Absent", std::nullopt, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AfterLaunchTest, TheAccountSyncSeesTheDefaultStoreAndWritesBackTopLevelEntries) {
    Corvane::Launch::UserDataOutsideDurnel outside;
    auto& store = *RuvelStorage::Storage::Default().Data();
    // Seeds the default store directly, so a race of 3 in the upload shows that the data comes
    // from this store.
    store.Set(nullptr, {"race"}, Logic::Object(3));
    const Logic::Object upload = outside.GetNeedUploadData();
    ASSERT_TRUE(upload.Is<Logic::Dictionary>());
    EXPECT_EQ(Held<std::int32_t>(upload.As<Logic::Dictionary>()->Get("race")), 3);

    // An empty object is not a dictionary, so there is nothing to write and the 3 must stay.
    // Treating it as an empty account would lose local data.
    outside.OnRemoteDataSynced(Logic::Object());
    EXPECT_EQ(Held<std::int32_t>(store.Get({"race"})), 3);
    // A remote value wins over the local one, 3 becoming 5, and a key the store lacked is added.
    outside.OnRemoteDataSynced(Logic::Object(Logic::Dictionary{{"race", 5}, {"pet", "cat"}}));
    EXPECT_EQ(Held<std::int32_t>(store.Get({"race"})), 5);
    EXPECT_EQ(Held<std::string>(store.Get({"pet"})), "cat");
    // The default store is shared by the process, and TearDown has no reset of its own for it.
    RuvelStorage::Storage::ResetDefaultForTests();
}

}  // namespace after

namespace background {

using Corvane::Launch::LaunchBackground;

struct ModelCase {
    const char* name;
    const char* model;
    bool pad;
};

class Background : public ::testing::TestWithParam<ModelCase> {
protected:
    // Overrides are static: left in place, a made-up model would reach later tests.
    void TearDown() override { engine::DeviceInfo::ClearOverrides(); }
    corvane::testing::LogCapture log;
    engine::Engine engine;
};

TEST_P(Background, ShowsExactlyOneOfThePictures) {
    // Checks the name rule by itself first; the choice of picture that follows from it is checked
    // below.
    EXPECT_EQ(LaunchBackground::IsPad(GetParam().model), GetParam().pad);
    engine::DeviceFacts facts;
    facts.deviceModel = GetParam().model;
    // Has to come before Decide, which picks the picture by the device model.
    engine::DeviceInfo::SetOverrides(facts);
    auto* launch = engine::GameObject::Create("Launch");
    auto* phone = engine::GameObject::Create("BackgroundPhone", launch);
    auto* pad = engine::GameObject::Create("BackgroundPad", launch);
    auto* background = launch->AddComponent<LaunchBackground>();
    background->backgroundPhone = phone;
    background->backgroundPad = pad;
    // Called directly, so the result does not depend on a frame being run.
    background->Decide();
    EXPECT_EQ(pad->ActiveSelf(), GetParam().pad);
    // The two checks are opposites, so showing both pictures or none fails.
    EXPECT_EQ(phone->ActiveSelf(), !GetParam().pad);
}

// These models fix the rule: leading blanks and letter case are ignored, and the name must then
// begin with "ipad". So "  iPad8,1" counts as a pad while "my ipad" does not, and an empty or
// blank name falls back to the phone picture.
INSTANTIATE_TEST_SUITE_P(Models, Background,
                         ::testing::Values(ModelCase{"UpperCaseWithBlank", "IPAD Pro 11 ", true},
                                           ModelCase{"LeadingBlank", "  iPad8,1", true},
                                           ModelCase{"Phone", "iPhone14,2", false},
                                           ModelCase{"Empty", "", false}, ModelCase{"Blank", "   ", false},
                                           ModelCase{"PadLater", "my ipad", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace background
