// The module configs at launch: the launch step puts one of each under the bootstrap root, and
// each module's App, found by its name, takes the game's config instead of its own default.
#include <gtest/gtest.h>

#include <memory>

#include "engine/game_object.h"
#include "launch/bootstrap/bootstrap.h"
#include "launch/bootstrap/bootstrap_system.h"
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

class AppBootstrapTest : public ConfigsTest {};

TEST_F(AppBootstrapTest, TheLaunchStepPlacesTheConfigsWhereTheModulesFindThem) {
    AppBootstrapLaunchModule module;
    bool finished = false;
    engine::Routine routine = module.DoLaunchCoroutine(
        [&](Basic::Launch::ILaunchModule&, Basic::Launch::LaunchDuration) { finished = true; });
    while (routine.MoveNext()) {
    }
    EXPECT_TRUE(finished);
    EXPECT_EQ(module.State(), Basic::Launch::LaunchState::Success);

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
