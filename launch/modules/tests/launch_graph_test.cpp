#include "launch/modules/launch_graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "launch/framework/consent/qx_gdpr.h"
#include "launch/framework/manager/launch_manager.h"
#include "launch/modules/tests/modules_support.h"
#include "remote_config/brindex/qx_brindex.h"
#include "remote_config/drosk/dk_loop_thread.h"

namespace modulestest {
namespace {

using Corvane::Launch::BuildLaunchModules;
using Corvane::Launch::FindLaunchModule;

class LaunchGraphTest : public ModulesTest {
protected:
    // Dependencies come back as raw pointers to other modules of the graph, so a test must hold
    // the returned vector for as long as it follows them. The remote configuration gets empty
    // mappers.
    std::vector<LaunchModulePtr> Graph() {
        Corvane::ServerData::Durnel::SetupProtoHierarchy();
        Corvane::Launch::LaunchGraphInputs inputs;
        inputs.brindex = std::make_shared<Basic::Launch::BrindexModule>(
            Corvane::Config::CsvMapper{}, Corvane::Config::CsvMapper{}, nullptr);
        inputs.durnelSync = StoreModule();
        // Every configuration switch reads false, so the graph under test is the one built with
        // all of them off.
        inputs.configBool = [](const std::string&) { return false; };
        return BuildLaunchModules(std::move(inputs));
    }
    static std::vector<std::string> Uids(const std::vector<ILaunchModule*>& modules) {
        std::vector<std::string> uids;
        for (const auto* module : modules) uids.push_back(module->Uid());
        return uids;
    }
};

// List order is not start order: Gdpr stands first yet depends on Brindex and DurnelSync. The
// order inside each dependency list is compared as well, so reordering one fails the test.
TEST_F(LaunchGraphTest, ListsTheModulesInTheGameOrderWithTheirDependencies) {
    const auto modules = Graph();
    std::vector<std::string> order;
    std::map<std::string, std::vector<std::string>> dependencies;
    for (const auto& module : modules) {
        order.push_back(module->Uid());
        // The map would merge two modules with the same uid into one entry. The order list, which
        // keeps duplicates, is what would expose them.
        dependencies[module->Uid()] = Uids(module->DependentModules());
        EXPECT_TRUE(module->RunOnMainThread()) << module->Uid();
        EXPECT_EQ(module->State(), LaunchState::Waiting) << module->Uid();
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Gdpr", "Basic", "Brindex", "EnableDkThreadLoopModule",
                                               "AppTrackingRequest", "DurnelSync", "Upgrade", "BonusSystem",
                                               "CommonManager", "Activity", "QxAdSDK",
                                               "AppsFlyerLaunchModule", "ConfigAndDurnelReady"}));
    const std::map<std::string, std::vector<std::string>> expected{
        {"Gdpr", {"Brindex", "DurnelSync"}},
        {"Basic", {}},
        {"Brindex", {"Basic"}},
        {"EnableDkThreadLoopModule", {"Brindex", "Gdpr"}},
        {"AppTrackingRequest", {"Brindex", "QxAdSDK"}},
        {"DurnelSync", {"Brindex"}},
        {"Upgrade", {"DurnelSync"}},
        {"BonusSystem", {"ConfigAndDurnelReady"}},
        {"CommonManager", {"BonusSystem"}},
        {"Activity", {}},
        {"QxAdSDK", {"Gdpr", "ConfigAndDurnelReady", "Activity"}},
        {"AppsFlyerLaunchModule", {"QxAdSDK"}},
        {"ConfigAndDurnelReady", {"DurnelSync", "Brindex", "Upgrade"}},
    };
    EXPECT_EQ(dependencies, expected);
    // Counting from zero, Upgrade is the seventh entry of the order above, hence index 6. An
    // unknown uid gives null.
    EXPECT_EQ(FindLaunchModule(modules, "Upgrade"), modules[6]);
    EXPECT_EQ(FindLaunchModule(modules, "Nope"), nullptr);
}

// The store must never load while the remote configuration still serves its empty early tables.
TEST_F(LaunchGraphTest, WhileTheRemoteConfigurationRunsOnlyModulesOutsideItsReachMayStart) {
    const auto modules = Graph();
    // The states are set by hand and nothing runs. Basic is done and Brindex is under way, so
    // whatever needs Brindex, directly or through another module, has to wait. Basic has no
    // dependencies but must not be listed either, because it has already ended.
    FindLaunchModule(modules, "Basic")->State(LaunchState::Success);
    FindLaunchModule(modules, "Brindex")->State(LaunchState::Ongoing);
    std::vector<std::string> ready;
    for (const auto& module : modules)
        if (Ready(*module)) ready.push_back(module->Uid());
    // Activity's own dependencies come from the rest of the graph.
    EXPECT_EQ(ready, std::vector<std::string>{"Activity"});

    FindLaunchModule(modules, "Brindex")->State(LaunchState::Success);
    // Brindex is DurnelSync's only dependency, so its success alone is enough.
    EXPECT_TRUE(Ready(*FindLaunchModule(modules, "DurnelSync")));
}

TEST_F(LaunchGraphTest, EveryModuleEndsWithOneFinishCallbackInDependencyOrder) {
    const auto modules = Graph();
    const auto started = RunAll(modules);
    // The streamed message is evaluated only when the expectation fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(failures.empty()) << failures.front();
    for (const auto& module : modules) {
        EXPECT_EQ(module->State(), LaunchState::Success) << module->Uid();
        // A second finish callback would be as wrong as none, so the count must be exactly one.
        EXPECT_EQ(Calls(*module), 1) << module->Uid();
    }
    // The start order follows from the dependencies. Gdpr needs DurnelSync as well as Brindex and
    // so comes after both, Upgrade precedes ConfigAndDurnelReady, and QxAdSDK waits for that
    // module, Gdpr and Activity before the last two can follow it.
    EXPECT_EQ(started, (std::vector<std::string>{"Basic", "Brindex", "DurnelSync", "Gdpr",
                                                 "EnableDkThreadLoopModule", "Upgrade", "Activity",
                                                 "ConfigAndDurnelReady", "BonusSystem", "CommonManager",
                                                 "QxAdSDK", "AppTrackingRequest", "AppsFlyerLaunchModule"}));
    EXPECT_TRUE(Corvane::ServerData::Durnel::InitFinished());
    EXPECT_TRUE(Infrastructure::Brindex::ArchCode::Brindex::QxBrindex::IsInitializeFinished());
}

// The launch manager over the graph, as the launch scene runs it.
class GraphManager final : public Basic::Launch::LaunchManager {
public:
    // Must be filled before the manager sets up its modules, because the override below copies it
    // at that moment.
    std::vector<LaunchModulePtr> graph;

protected:
    void SetupLaunchModulesAndTheirDependency() override { Modules() = graph; }
};

TEST_F(LaunchGraphTest, AnOpenConsentDialogIsNeverTimedOutAndHoldsTheAdsUntilThePlayerAnswers) {
    // The policy addresses and the country are set before the graph is built. Together they give
    // the case in which exactly one dialog is shown.
    Settings(R"({"PrivacyPolicy": "https://p/privacy", "TermsOfService": "https://p/terms"})");
    Countries("FR");
    // The flag is static and may still be set by an earlier launch, which would make the final
    // wait end at once.
    Basic::Launch::LaunchManager::ResetAllDoneForTests();
    const auto modules = Graph();
    auto* manager = engine::GameObject::Create("launch")->AddComponent<GraphManager>();
    manager->Logger(std::make_shared<corvane::testing::LogRecorder>(&lines));
    manager->graph = modules;
    // What sends the device's or the advertising ids: the ads, the attribution, the tracking
    // prompt and the log uploads.
    const std::vector<std::string> held{"Gdpr", "QxAdSDK", "AppsFlyerLaunchModule", "AppTrackingRequest",
                                        "EnableDkThreadLoopModule"};
    // Apart from Gdpr itself, the held modules follow from the graph: QxAdSDK and
    // EnableDkThreadLoopModule depend on Gdpr, and the other two depend on QxAdSDK.
    const auto isHeld = [&held](const std::string& uid) {
        return std::find(held.begin(), held.end(), uid) != held.end();
    };
    // Waits for the other modules only. Waiting for all of them could not succeed while the dialog
    // is open.
    ASSERT_TRUE(RunUntil([&] {
        for (const auto& module : modules)
            if (!isHeld(module->Uid()) && !IsEnded(module->State())) return false;
        return true;
    }));
    // An assertion, because the steps below answer this dialog and make no sense without it.
    ASSERT_EQ(dialogs->Shown().size(), 1u);

    // The player reads the terms for far longer than the launch lets a module take.
    for (int minute = 0; minute < 3; ++minute) {
        // Three steps of 60 seconds make 180 seconds in total. The frames after each step give the
        // manager a chance to notice the elapsed time and, if it were going to, report a timeout.
        engine.AdvanceRealtime(60);
        engine.RunFrames(2);
    }
    EXPECT_EQ(FindLaunchModule(modules, "Gdpr")->State(), LaunchState::Ongoing);
    for (const char* uid :
         {"QxAdSDK", "AppsFlyerLaunchModule", "AppTrackingRequest", "EnableDkThreadLoopModule"})
        EXPECT_EQ(FindLaunchModule(modules, uid)->State(), LaunchState::Waiting) << uid;
    EXPECT_TRUE(Infrastructure::Drosk::ArchCode::DKLoopThread::Instance().NeedPause);
    EXPECT_TRUE(Fatals("timed out").empty()) << Fatals("timed out").front();
    EXPECT_FALSE(Basic::Launch::LaunchManager::AllDone());

    // The first choice is the one that grants consent, as the IsGranted check below confirms. It
    // releases Gdpr and, through it, the held modules.
    dialogs->Choose(0);
    ASSERT_TRUE(RunUntil([] { return Basic::Launch::LaunchManager::AllDone(); }));
    for (const auto& module : modules) EXPECT_EQ(module->State(), LaunchState::Success) << module->Uid();
    EXPECT_TRUE(Basic::Consent::QxGdpr::IsGranted());
    EXPECT_FALSE(Infrastructure::Drosk::ArchCode::DKLoopThread::Instance().NeedPause);
    // Leaves the flag clear for the next test. A failed assertion above returns before this line,
    // which is why the test also resets it at its start.
    Basic::Launch::LaunchManager::ResetAllDoneForTests();
}

}  // namespace
}  // namespace modulestest
