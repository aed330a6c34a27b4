// The main thread never waits on the disk itself: from an empty data folder through the launch,
// level 1 won from the play button, the pass popup and home again, no fsync or fdatasync is made
// on the thread that runs the frames. What it changes still reaches the disk, from other threads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/app_paths.h"
#include "engine/platform/preferences.h"
#include "launch/game/tests/e2e_road.h"
#include "testing/power_cut/sync_callers.h"
#include "testing/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string Joined(const std::vector<std::string>& paths) {
    std::string all;
    for (const auto& path : paths) all += "\n  " + path;
    return all;
}

TEST(MainThreadSyncs, NoneInALaunchALevelAndTheWayHome) {
    corvane::testing::TempDir data("main-thread-syncs");
    engine::AppPaths::SetDataPath(data.Path());
    engine::Preferences::ResetForTests();
    engine::Engine engine;
    e2e::GameRoad road(engine);
    const auto main = std::this_thread::get_id();
    {
        corvane::testing::SyncCallers syncs;
        ASSERT_NO_FATAL_FAILURE(road.StartToHome());
        EXPECT_EQ(syncs.On(main), std::vector<std::string>{}) << "synced by the launch:" << Joined(syncs.On(main));
        ASSERT_NO_FATAL_FAILURE(road.TapPlayAndEnterTheLevel());
        ASSERT_NO_FATAL_FAILURE(road.PlayToTheEnd());
        ASSERT_NO_FATAL_FAILURE(road.WaitForThePassPopup());
        road.GoHomeAndWatchTheCoins();
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        EXPECT_EQ(syncs.On(main), std::vector<std::string>{}) << "synced on the main thread:" << Joined(syncs.On(main));
        EXPECT_GT(syncs.Elsewhere(main), 0u) << "nothing reached the disk";
    }
    // The milestones of the won level are in the file when the game has quit.
    road.Quit();
    engine::Preferences::ResetForTests();
    engine::Preferences stored(data / "qx_default_prefs.prefs");
    EXPECT_TRUE(stored.HasKey("KeyDataReport_KeyDataAfLevelPassRepeated10_SavedValueKey"));
    engine::AppPaths::SetDataPath({});
}

}  // namespace
