// A process killed at any moment, in the middle of a save included, always leaves a save file
// that loads, holding either the last completed save or the one being written.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "state/store/tests/store_support.h"
#include "testing/child_process.h"

namespace {

using namespace storetest;

TEST_F(StoreTest, AKilledWriterAlwaysLeavesTheOldOrTheNewTree) {
    constexpr int kRuns = 15;
    std::mt19937 random(20260310);
    std::int32_t floor = 0;  // every later load holds at least this level
    int midSave = 0;
    const fs::path tmp = path + ".tmp";
    for (int run = 1; run <= kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        std::int32_t saved = 0;
        {
            corvane::testing::ChildProcess writer(corvane::testing::BesideThisProgram("durnel_crash_writer"),
                                                  {path, std::to_string(run)});
            std::string line;
            if (run % 3 == 1) {
                // Anywhere in the start, the load or the first saves.
                std::this_thread::sleep_for(std::chrono::microseconds(random() % 150000));
            } else {
                ASSERT_TRUE(writer.ReadLine(line));
                ASSERT_TRUE(line.starts_with("ready")) << line;
                if (run % 3 == 2) {
                    // While a save's temporary file is being written.
                    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                    while (!fs::exists(tmp) && std::chrono::steady_clock::now() < limit) {
                    }
                    std::this_thread::sleep_for(std::chrono::microseconds(random() % 2000));
                } else {
                    std::this_thread::sleep_for(std::chrono::microseconds(random() % 150000));
                }
            }
            ASSERT_TRUE(writer.Kill()) << "the writer failed by itself";
            midSave += fs::exists(tmp);
            while (writer.ReadLine(line))
                if (line.starts_with("saved ")) saved = std::stoi(line.substr(6));
        }

        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        engine.RunFrames(1);
        lines.clear();
        AddRecorder();
        Start();
        const std::int32_t level = Root().level().current_level();
        EXPECT_TRUE(Fatal("Durnel Attr还原失败").empty()) << "the save file was torn";
        EXPECT_GE(level, std::max(floor, saved));
        EXPECT_LE(level, saved ? saved + 1 : std::max<std::int32_t>(floor, run * 1000000 + 1));
        floor = std::max(floor, level);
    }
    std::printf("killed %d writers, %d of them while a save was being written\n", kRuns, midSave);
    EXPECT_GT(midSave, 0);
}

}  // namespace
