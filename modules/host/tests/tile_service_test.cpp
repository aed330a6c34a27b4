/*
 * Checks how TileService is filled: by hand through Init, and by ZurTileLaunchModule as part of a
 * launch. Init takes ownership of all seven apis at once, publishes the instance and then calls
 * the ready hook. It works once per process state: a second direct Init throws, while a second
 * launch leaves the existing instance in place.
 */
#include "modules/host/tile_service.h"

#include <gtest/gtest.h>

#include <memory>

#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/host/launch/zur_tile_launch_module.h"
#include "modules/host/tests/host_support.h"
#include "modules/host/tile_data_base.h"
#include "modules/host/tile_durnel.h"
#include "modules/host/tile_game_config.h"
#include "modules/host/tile_game_event.h"
#include "modules/host/tile_home.h"
#include "modules/host/tile_prefs.h"
#include "modules/host/tile_provider.h"
#include "modules/host/zur_tile_temp.h"

namespace {

using namespace Corvane::Launch::Modules;
using ZurTile::TileService;

class TileServiceTest : public hosttest::HostTest {
protected:
    // Passes a full set of host apis; calling it twice in one test is the way to reach the second
    // Init error.
    static void Fill() {
        TileService::Init(std::make_unique<TileHome>(), std::make_unique<TileDurnel>(),
                          std::make_unique<TileProvider>(), std::make_unique<TileGameConfig>(),
                          std::make_unique<TileGameEvent>(), std::make_unique<TileDataBase>(),
                          std::make_unique<TilePrefs>());
    }
};

TEST_F(TileServiceTest, InitCallsApiReadyOnceAfterTheInstanceIsSet) {
    int ready = 0;
    // The hook must be set before Init. It checks the instance from inside, because a module that
    // reacts to the hook will use the service at once.
    TileService::ApiReady() = [&ready] {
        EXPECT_NE(TileService::Instance(), nullptr);
        ++ready;
    };
    EXPECT_EQ(TileService::Instance(), nullptr);
    Fill();
    EXPECT_EQ(ready, 1);
    // The refused call must not run the hook again, so the count stays at 1.
    EXPECT_THROW(Fill(), std::logic_error);
    EXPECT_EQ(ready, 1);
}

TEST_F(TileServiceTest, EveryApiMustBeGiven) {
    // One null among otherwise valid apis is enough to refuse the whole set, and no partly filled
    // instance may be left behind.
    EXPECT_THROW(TileService::Init(std::make_unique<TileHome>(), nullptr, std::make_unique<TileProvider>(),
                                   std::make_unique<TileGameConfig>(), std::make_unique<TileGameEvent>(),
                                   std::make_unique<TileDataBase>(), std::make_unique<TilePrefs>()),
                 std::invalid_argument);
    EXPECT_EQ(TileService::Instance(), nullptr);
}

TEST_F(TileServiceTest, TheLaunchModuleFillsTheServiceAndPlacesTheSecondHostApi) {
    ZurTileLaunchModule module;
    bool reported = false;
    engine::Routine routine = module.DoLaunchCoroutine(
        [&reported](Basic::Launch::ILaunchModule&, Basic::Launch::LaunchDuration) { reported = true; });
    // Steps the coroutine by hand to its end, without an engine frame loop.
    while (routine.MoveNext()) {
    }
    EXPECT_TRUE(reported);
    EXPECT_EQ(module.State(), Basic::Launch::LaunchState::Success);
    ASSERT_NE(TileService::Instance(), nullptr);
    // The second host api is not part of the service: it is a component found under the bootstrap
    // object.
    auto* temp = Corvane::Assets::Bootstrap::GetComponentInChildren<ZurTile::IZurTileTemp>();
    ASSERT_NE(temp, nullptr);

    // The host reaches the store: a module record and a module preference.
    TileService::Instance()->DurnelApi().SaveBytes("ZurKey_ActivityRaceStatsData", "r");
    EXPECT_EQ(TileService::Instance()->DurnelApi().LoadBytes("ZurKey_ActivityRaceStatsData"), "r");
    TileService::Instance()->UserPrefsApi().SetInt("zur_pref", 4);
    EXPECT_EQ(TileService::Instance()->UserPrefsApi().GetInt("zur_pref", 0), 4);

    // A second launch keeps what the first one gave.
    TileService* first = TileService::Instance();
    ZurTileLaunchModule again;
    // The report callback may be null.
    engine::Routine second = again.DoLaunchCoroutine(nullptr);
    while (second.MoveNext()) {
    }
    EXPECT_EQ(TileService::Instance(), first);
    // The component must not be added twice either, or a lookup would have two to choose from.
    EXPECT_EQ(Corvane::Assets::Bootstrap::GetComponentsInChildren<ZurTile::IZurTileTemp>().size(), 1u);
}

}  // namespace
