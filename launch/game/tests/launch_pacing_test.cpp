// The game's own start-up on the real clock, from an empty data folder: the launch's frames run
// back to back, with no wait for the frame rate between them, until the home scene has come;
// from there on the loop waits for the frame rate again. With the paced launch (the reference
// the launch's speed is measured by) every frame waits.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/frame_pacer.h"
#include "engine/time.h"
#include "launch/game/game_start.h"
#include "testing/temp_dir.h"

namespace {

// Sleeps not at all: notes after which frame the loop would have slept, and ends the run a few
// paced frames after the home scene has come.
class RecordingPacer final : public engine::IFramePacer {
public:
    RecordingPacer(engine::Engine& engine, const std::int64_t* homeFrame, std::vector<std::int64_t>* waits)
        : engine_(engine), homeFrame_(homeFrame), waits_(waits) {}
    void WaitUntil(Clock::time_point) override {
        waits_->push_back(engine::Time::FrameCount());
        if (*homeFrame_ > 0 && ++afterHome_ >= 3) engine_.RequestQuit();
    }

private:
    engine::Engine& engine_;
    const std::int64_t* homeFrame_;
    std::vector<std::int64_t>* waits_;
    int afterHome_ = 0;
};

class LaunchPacingTest : public ::testing::TestWithParam<bool> {
protected:
    LaunchPacingTest() { engine::AppPaths::SetDataPath(data_.Path()); }
    ~LaunchPacingTest() override { engine::AppPaths::SetDataPath({}); }

    corvane::testing::TempDir data_{"launch-pacing"};
};

TEST_P(LaunchPacingTest, TheLaunchWaitsForNoFrameAndThePaceComesBackAtHome) {
    const bool pacedLaunch = GetParam();
    std::int64_t homeFrame = 0;
    std::vector<std::int64_t> waits;
    {
        engine::Engine engine;
        engine::FramePacing::SetPacer(std::make_unique<RecordingPacer>(engine, &homeFrame, &waits));
        Corvane::Launch::GameStartOptions options;
        options.acceptConsent = true;  // nobody answers the consent dialog here
        options.pacedLaunch = pacedLaunch;
        Corvane::Launch::GameStart game(engine, options);
        game.onHome = [&homeFrame] { homeFrame = engine::Time::FrameCount(); };
        // A frame limit in case the pacer never sees the home scene.
        engine.RunRealtime(20000);
        Corvane::Launch::GameStart::Finish();
    }
    ASSERT_GT(homeFrame, 0) << "the launch never reached home";
    ASSERT_FALSE(waits.empty());
    if (pacedLaunch) {
        EXPECT_EQ(waits.front(), 1) << "a paced launch waits after its first frame";
        return;
    }
    EXPECT_GE(waits.front(), homeFrame) << "a frame of the launch waited for the frame rate";
    EXPECT_EQ(waits.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Cases, LaunchPacingTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "PacedLaunch" : "UnpacedLaunch");
                         });

}  // namespace
