// The main thread does not wait on the disk itself: through a level won from the play button,
// its pass popup and the way home, and through a launch on a played folder, it makes no fsync or
// fdatasync; the first launch of an install makes only the syncs of the few files it makes once
// (the advertising id and the store's key, which what is written after them depends on), none of
// the tables it unpacks nor the log rings it makes. What the frames change still reaches the
// disk, from other threads, and is in the files once the game has quit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/app_paths.h"
#include "engine/platform/preferences.h"
#include "launch/game/tests/e2e_road.h"
#include "testing/child_process.h"
#include "testing/power_cut/sync_callers.h"
#include "testing/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Set for the second process: the data folder the first one played on.
constexpr const char* kPlayedData = "CORVANE_SYNCS_PLAYED_DATA";

std::string Joined(const std::vector<std::string>& paths) {
    std::string all;
    for (const auto& path : paths) all += "\n  " + path;
    return all;
}

// The main thread's syncs but those of the files an install's first launch makes once.
std::vector<std::string> BeyondTheFirstFiles(const std::vector<std::string>& paths, const fs::path& data) {
    // The install's storage key too: what is written right after is sealed with it.
    const std::vector<fs::path> once = {data / "advertising_id.tmp", data / "sandbox_store", data,
                                        engine::AppPaths::KeysPath()};
    std::vector<std::string> left;
    for (const auto& path : paths) {
        bool first = false;
        for (const auto& made : once)
            first =
                first || path == made.string() || (made != data && path.rfind(made.string() + "/", 0) == 0);
        if (!first) left.push_back(path);
    }
    return left;
}

// From the home screen: level 1 or 2 won, its pass popup and home again.
void PlayALevelAndGoHome(e2e::GameRoad& road) {
    ASSERT_NO_FATAL_FAILURE(road.TapPlayAndEnterTheLevel());
    ASSERT_NO_FATAL_FAILURE(road.PlayToTheEnd());
    ASSERT_NO_FATAL_FAILURE(road.WaitForThePassPopup());
    road.GoHomeAndWatchTheCoins();
}

TEST(MainThreadSyncs, NoneInALevelAndTheWayHomeAndOnlyTheFirstFilesAtTheFirstLaunch) {
    corvane::testing::TempDir data("main-thread-syncs");
    engine::AppPaths::SetDataPath(data.Path());
    engine::Preferences::ResetForTests();
    const auto main = std::this_thread::get_id();
    {
        engine::Engine engine;
        e2e::GameRoad road(engine);
        {
            corvane::testing::SyncCallers syncs;
            ASSERT_NO_FATAL_FAILURE(road.StartToHome());
            EXPECT_EQ(BeyondTheFirstFiles(syncs.On(main), data.Path()), std::vector<std::string>{})
                << "synced by the first launch:" << Joined(syncs.On(main));
        }
        {
            corvane::testing::SyncCallers syncs;
            ASSERT_NO_FATAL_FAILURE(PlayALevelAndGoHome(road));
            EXPECT_EQ(syncs.On(main), std::vector<std::string>{})
                << "synced by the level and the way home:" << Joined(syncs.On(main));
            EXPECT_GT(syncs.Elsewhere(main), 0u) << "nothing reached the disk";
        }
        road.Quit();
    }
    // The won level's milestones are in the file once the game has quit.
    engine::Preferences::ResetForTests();
    EXPECT_EQ(engine::Preferences(data / "qx_default_prefs.prefs")
                  .GetInt("KeyDataReport_KeyDataAfLevelPassRepeated10_SavedValueKey", -1),
              2);

    // A new process on the played folder.
    ::setenv(kPlayedData, data.Path().c_str(), 1);
    std::string out;
    bool passed = false;
    {
        corvane::testing::ChildProcess child("/proc/self/exe",
                                             {"--gtest_filter=MainThreadSyncs.NoneInALaunchOnAPlayedFolder"});
        for (std::string line; child.ReadLine(line);) {
            out += line + "\n";
            passed = passed || line.rfind("[  PASSED  ] 1 test", 0) == 0;
        }
    }
    ::unsetenv(kPlayedData);
    EXPECT_TRUE(passed) << out;
    engine::AppPaths::SetDataPath({});
}

TEST(MainThreadSyncs, NoneInALaunchOnAPlayedFolder) {
    const char* played = std::getenv(kPlayedData);
    if (!played || !*played) GTEST_SKIP() << "the second process of the test above";
    engine::AppPaths::SetDataPath(played);
    const auto main = std::this_thread::get_id();
    engine::Engine engine;
    e2e::GameRoad road(engine);
    {
        corvane::testing::SyncCallers syncs;
        ASSERT_NO_FATAL_FAILURE(road.StartToHome());
        ASSERT_NO_FATAL_FAILURE(PlayALevelAndGoHome(road));
        EXPECT_EQ(syncs.On(main), std::vector<std::string>{})
            << "synced on the main thread:" << Joined(syncs.On(main));
    }
    road.Quit();
}

}  // namespace
