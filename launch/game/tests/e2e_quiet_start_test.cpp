// A start on the save of a player past the first levels, headless: the game reaches home at
// level 8 and writes no error or exception line on the way. The save is made by a first start
// that moves the player to level 8 and quits; a second process of this test binary starts on it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "launch/game/tests/e2e_road.h"
#include "state/store/attr_setters.h"
#include "state/store/corvane_durnel.h"
#include "state/store/durnel_loop_thread.h"
#include "state/store/root_attr.pb.h"
#include "testing/child_process.h"

namespace {

namespace fs = std::filesystem;

// Set for the second process: the data folder the first one saved.
constexpr const char* kSavedData = "CORVANE_E2E_LEVEL_EIGHT_DATA";

// Every error and exception entry of the engine's log while it lives.
class ErrorLines {
public:
    ErrorLines()
        : token_(engine::Debug::AddListener([this](const engine::LogEntry& entry) {
              if (entry.type != engine::LogType::Error && entry.type != engine::LogType::Exception) return;
              std::lock_guard lock(mutex_);
              lines_.push_back(entry.message);
          })) {}
    ~ErrorLines() { engine::Debug::RemoveListener(token_); }
    std::vector<std::string> Lines() {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
    std::size_t token_;
};

TEST(HeadlessQuietStart, AStartAtLevelEightReachesHomeWithoutAnErrorLine) {
    const fs::path data = fs::path(CORVANE_E2E_ARTIFACTS) / "level_eight_start" / "data";
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(data);
    engine::AppPaths::SetDataPath(data);
    {
        engine::Engine engine;
        e2e::GameRoad road(engine);
        ASSERT_NO_FATAL_FAILURE(road.StartToHome());
        auto& level = *Corvane::ServerData::Durnel::RootAttr()->mutable_level();
        Infrastructure::Durnel::Attr::SetLeaf(level, "current_level", 8);
        Infrastructure::Durnel::DurnelLoopThread::Instance().SaveSync("level eight", true);
        road.Quit();
    }
    ::setenv(kSavedData, data.c_str(), 1);
    std::string out;
    bool passed = false;
    {
        corvane::testing::ChildProcess child("/proc/self/exe",
                                             {"--gtest_filter=HeadlessQuietStart.StartsOnTheSavedFolder"});
        for (std::string line; child.ReadLine(line);) {
            out += line + "\n";
            passed = passed || line.rfind("[  PASSED  ] 1 test", 0) == 0;
        }
    }
    ::unsetenv(kSavedData);
    EXPECT_TRUE(passed) << out;
}

TEST(HeadlessQuietStart, StartsOnTheSavedFolder) {
    const char* data = std::getenv(kSavedData);
    if (!data || !*data) GTEST_SKIP() << "the second process of the start above";
    engine::AppPaths::SetDataPath(data);
    ErrorLines errors;
    engine::Engine engine;
    e2e::GameRoad road(engine);
    ASSERT_NO_FATAL_FAILURE(road.StartToHome());
    EXPECT_EQ(Corvane::Home::Level::LevelManager::Instance().GetCurrentLevelIndex(), 8);
    EXPECT_EQ(errors.Lines(), std::vector<std::string>{});
    road.Quit();
}

}  // namespace
