// The module configs at launch: the launch step runs the bootstrap on the shipped entry point,
// which puts one of each under the bootstrap root, and each module's App, found by its name,
// takes the game's config instead of its own default.
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/content_catalogs.h"
#include "engine/game_object.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/assets/snap_error.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "launch/framework/bootstrap/bootstrap_snap_system.h"
#include "launch/framework/bootstrap/bootstrap_system.h"
#include "level/difficulty/module/dda_service.h"
#include "level/difficulty/module/zur_dda_config.h"
#include "modules/configs/app_bootstrap_launch_module.h"
#include "modules/configs/event_configs.h"
#include "modules/configs/loop_config.h"
#include "modules/configs/story_config.h"
#include "modules/configs/tests/configs_support.h"

namespace configstest {
namespace {

using namespace Corvane::AppBootstrap;

class AppBootstrapTest : public ConfigsTest {
protected:
    void TearDown() override {
        ConfigsTest::TearDown();
        Corvane::Assets::SnapAddressable::ResetForTests();
        engine::catalog::ContentCatalogs::ResetForTests();
    }

    // On the game's routine host, where the launch runs it.
    bool Run(engine::Routine routine) {
        engine::RoutineHandle handle = RuvelCoroutine::StartCoroutine(std::move(routine));
        return engine.RunUntil([&] { return !handle.Running(); }, 3000);
    }
    // The catalog built from content/ at build time, as the game's asset module loads it.
    void InitialiseCatalogs() {
        std::string error = "not called";
        ASSERT_TRUE(Run(Corvane::Assets::SnapAddressable::InitializeAsync(
            [&error](std::exception_ptr e) { error = e ? Corvane::Assets::ErrorMessage(e) : ""; })));
        ASSERT_EQ(error, "");
    }
    bool Launch(AppBootstrapLaunchModule& module) {
        bool finished = false;
        EXPECT_TRUE(Run(module.DoLaunchCoroutine(
            [&](Basic::Launch::ILaunchModule&, Basic::Launch::LaunchDuration) { finished = true; })));
        EXPECT_EQ(module.State(), Basic::Launch::LaunchState::Success);
        return finished;
    }
};

TEST_F(AppBootstrapTest, TheShippedEntryPointCarriesTheConfigsWhereTheModulesFindThem) {
    InitialiseCatalogs();
    AppBootstrapLaunchModule module;
    ASSERT_TRUE(Launch(module));
    for (const auto& line : lines)
        EXPECT_FALSE(line.fatal) << line.msg << ": " << Corvane::Assets::ErrorMessage(line.exception);

    auto* flower = Zur::IZurApp<>::Find("zur.activity.flower.festival.interface");
    ASSERT_NE(flower, nullptr);
    EXPECT_NE(Zur::IZurApp<>::Find("zur.activity.story.interface"), nullptr);
    auto* festival = ZurActivityFlowerFestivalInterface::App::Instance().Config();
    // Each App looks its config up once per process.
    ASSERT_NE(dynamic_cast<TileZurActivityFlowerFestivalInterfaceConfig*>(festival), nullptr);
    EXPECT_EQ(festival->CurrencyType(), 400003);
    EXPECT_NE(
        dynamic_cast<TileZurActivityLoopInterfaceConfig*>(ZurActivityLoopInterface::App::Instance().Config()),
        nullptr);
    EXPECT_NE(dynamic_cast<TileZurActivityStoryConfig*>(ZurActivityStoryInterface::App::Instance().Config()),
              nullptr);
    EXPECT_NE(dynamic_cast<TileZurActivityShoppingRaceInterfaceConfig*>(
                  ZurActivitySpaceRaceInterface::App::Instance().Config()),
              nullptr);
    EXPECT_NE(
        dynamic_cast<ZurLevelDda::Config::ZurDdaConfig*>(ZurLevelDdaInterface::App::Instance().Config()),
        nullptr);
    EXPECT_NE(Zur::IZurService::Get<ZurLevelDdaInterface::IDDAService>(), nullptr);

    // The entry point stays under the root with its catalog system; the after phase runs clean.
    auto* config = Corvane::Assets::Bootstrap::GetComponentInChildren<TileZurActivityStoryConfig>();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->GetGameObject()->Name(), "ModuleConfigs");
    EXPECT_EQ(config->GetGameObject()->Parent()->Parent(), Corvane::Assets::Bootstrap::RootObject());
    EXPECT_EQ(
        Corvane::Assets::Bootstrap::GetComponentsInChildren<Corvane::Assets::BootstrapSnapSystem>().size(),
        1u);
    EXPECT_TRUE(Run(Corvane::Assets::Bootstrap::After()));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}

TEST_F(AppBootstrapTest, AnEntryPointThatCannotBeLoadedIsLoggedAndTheLaunchGoesOn) {
    // No catalogs: the entry point is not found.
    AppBootstrapLaunchModule module;
    ASSERT_TRUE(Launch(module));
    ASSERT_EQ(Fatal("Bootstrap.Run.Failed").size(), 1u);
    EXPECT_EQ(Corvane::Assets::Bootstrap::GetComponentInChildren<TileZurActivityStoryConfig>(), nullptr);
}

// A system whose work is done; only its after phase is of interest.
class DoneSystem final : public Corvane::Assets::BootstrapSystem {
protected:
    engine::Routine OnExec(Corvane::Assets::Environment, Result) override { co_return; }
};

engine::Routine Note(int* ran) {
    ++*ran;
    co_return;
}

TEST_F(AppBootstrapTest, AfterLaunchStartsTheBootstrapsAfterPhaseAndReturnsAtOnce) {
    auto* system = engine::GameObject::Create("Entry", Corvane::Assets::Bootstrap::RootObject())
                       ->AddComponent<DoneSystem>();
    int ran = 0;
    system->After(Note(&ran));
    AppBootstrapLaunchModule module;
    module.AfterLaunch();
    engine.RunFrames(2);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(system->AfterCount(), 0u);
}

}  // namespace
}  // namespace configstest
