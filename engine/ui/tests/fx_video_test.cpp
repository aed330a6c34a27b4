// Video playback on the manual clock: preparing, starting, reaching the end (once or looping),
// pausing, stopping and the errors of a missing or broken video. Frames of 1/8 s keep every sum
// exact; the sample video lasts 2 s at 30 frames a second.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app_paths.h"
#include "engine/tests/test_support.h"
#include "engine/ui/fx/video.h"
#include "testing/temp_dir.h"

namespace engine::fx {
namespace {

// Drives a VideoPlayer frame by frame and checks the notices it sends against its state. The
// fixture writes each notice into a trace with its frame number, so one comparison shows both the
// order and the timing. Preparing is only asked for by a call and done in the next frame, which is
// why each test runs a frame before it expects a notice or an error.
constexpr double kDt = 0.125;

class FxVideoTest : public testing::EngineTest {
protected:
    void SetUp() override {
        video = GameObject::Create("video")->AddComponent<VideoPlayer>();
        auto frame = [] { return std::to_string(Time::FrameCount()) + " "; };
        video->PrepareCompleted().Add([this, frame](VideoPlayer&) { trace.push_back(frame() + "prepared"); });
        video->Started().Add([this, frame](VideoPlayer&) { trace.push_back(frame() + "started"); });
        video->LoopPointReached().Add([this, frame](VideoPlayer&) { trace.push_back(frame() + "end"); });
        video->ErrorReceived().Add([this, frame](VideoPlayer&, const std::string& why) {
            // Only the missing file's message is shortened, so that the trace can be compared with
            // a fixed line; other errors keep their full text for the searches below.
            trace.push_back(frame() + "error " +
                            (why.find("missing.json") != std::string::npos ? "missing" : why));
        });
    }
    void Frames(int n) { engine.RunFrames(n, kDt); }

    VideoPlayer* video = nullptr;
};

TEST_F(FxVideoTest, PreparesInTheNextFrameAndKnowsItsLengthOnlyThen) {
    video->SetUrl("Fx/Videos/story_start.json");
    video->Prepare();
    EXPECT_FALSE(video->IsPrepared());
    EXPECT_EQ(video->Length(), 0);
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"1 prepared"}));
    EXPECT_TRUE(video->IsPrepared());
    EXPECT_FALSE(video->IsPlaying());
    EXPECT_DOUBLE_EQ(video->Length(), 2.0);
    EXPECT_EQ(video->Width(), 720);
    EXPECT_EQ(video->Height(), 1280);
    // 2 s at 30 frames a second make 60.
    EXPECT_EQ(video->FrameCount(), 60u);
    video->Prepare();  // prepared already: no second notice
    Frames(2);
    EXPECT_EQ(trace.size(), 1u);
}

// Frame 1 prepares and starts, with the time still 0, so the 2 s need 16 more frames and the end
// comes in frame 17. The player then rests at its full length and sends nothing more.
TEST_F(FxVideoTest, PlayingUnpreparedStartsOnceReadyAndEndsOnTheFrameItsLengthIsReached) {
    video->SetUrl("file://" + (AppPaths::ContentPath() / "Fx/Videos/story_start.json").string());
    video->Play();
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"1 prepared", "1 started"}));
    EXPECT_TRUE(video->IsPlaying());
    EXPECT_EQ(video->Time(), 0);  // time counts from the frame after the start
    Frames(8);
    EXPECT_DOUBLE_EQ(video->Time(), 1.0);
    EXPECT_EQ(video->Frame(), 30);
    Frames(8);  // frame 17: 2 s played
    EXPECT_EQ(trace.back(), "17 end");
    EXPECT_FALSE(video->IsPlaying());
    EXPECT_DOUBLE_EQ(video->Time(), 2.0);
    Frames(4);
    EXPECT_EQ(trace.size(), 3u);

    // Played again from the end, it starts over.
    video->Play();
    // The video is still prepared, so Play reports the start itself, in frame 21, without waiting
    // for a frame. The end follows 16 frames later.
    EXPECT_EQ(trace.back(), "21 started");
    Frames(16);
    EXPECT_EQ(trace.back(), "37 end");
}

TEST_F(FxVideoTest, LoopingReachesTheLoopPointEachTimeRound) {
    video->SetUrl("Fx/Videos/story_start.json");
    video->SetLooping(true);
    video->Play();
    // The first frame starts the video and each round takes 16, so the loop point comes in frames
    // 17 and 33. The last 4 frames leave the time at 0.5 s, and going round sends no new
    // "started".
    Frames(1 + 16 + 16 + 4);
    EXPECT_EQ(trace, (std::vector<std::string>{"1 prepared", "1 started", "17 end", "33 end"}));
    EXPECT_TRUE(video->IsPlaying());
    EXPECT_DOUBLE_EQ(video->Time(), 0.5);
}

TEST_F(FxVideoTest, PauseHoldsAndStopUnpreparesWithoutAnEnd) {
    video->SetUrl("Fx/Videos/story_start.json");
    video->Play();
    // One frame to start and four of playing: 4 x 1/8 = 0.5 s.
    Frames(5);
    video->Pause();
    EXPECT_TRUE(video->IsPaused());
    Frames(10);
    EXPECT_DOUBLE_EQ(video->Time(), 0.5);
    video->Play();
    Frames(2);
    EXPECT_DOUBLE_EQ(video->Time(), 0.75);

    video->Stop();
    EXPECT_FALSE(video->IsPlaying());
    EXPECT_FALSE(video->IsPrepared());
    EXPECT_EQ(video->Time(), 0);
    Frames(30);
    // Going on after a pause counts as a start, sent at once in frame 5 + 10 = 15. Neither the
    // pause nor the stop leaves a notice.
    EXPECT_EQ(trace, (std::vector<std::string>{"1 prepared", "1 started", "15 started"}));

    // A new url drops a pending play of the old one.
    video->Play();
    video->SetUrl("Fx/Videos/other.json");
    // The trace keeps its three lines: the dropped play brings no preparing, start or error.
    Frames(2);
    EXPECT_EQ(trace.size(), 3u);
}

TEST_F(FxVideoTest, MissingOrBrokenVideoReportsAnErrorAndNeverPlays) {
    video->SetUrl("Fx/Videos/missing.json");
    video->Play();
    // Three frames, but one error: a failed video is not tried again in each frame.
    Frames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"1 error missing"}));
    EXPECT_FALSE(video->IsPrepared());
    EXPECT_FALSE(video->IsPlaying());
    EXPECT_GE(log.Count(LogType::Warning), 1u);

    const corvane::testing::TempDir dir{"fx-video"};
    const std::vector<std::pair<std::string, std::string>> broken = {
        {"{\"duration\": ", "not valid JSON"},
        {"{\"width\": 4}", "\"duration\" is missing"},
        {"{\"duration\": -1}", "negative"},
        {"{\"duration\": 1, \"frameRate\": 0}", "\"frameRate\""},
        {"{\"duration\": 1, \"width\": 1.5}", "picture size"},
    };
    for (const auto& [text, expected] : broken) {
        dir.Write("bad.json", text);
        trace.clear();
        // The file keeps one path while its text changes, so another url goes in between and the
        // next call is a change again.
        video->SetUrl("");
        video->SetUrl((dir / "bad.json").string());
        video->Prepare();
        Frames(1);
        // Stops here unless exactly one notice came, since the next line reads the first.
        ASSERT_EQ(trace.size(), 1u) << text;
        EXPECT_NE(trace[0].find(expected), std::string::npos) << trace[0];
        EXPECT_FALSE(video->IsPrepared());
    }
    trace.clear();
    // A path that climbs out of the content folder is reported like other failures, through the
    // error notice in the next frame.
    video->SetUrl("../../etc/passwd");
    video->Prepare();
    Frames(1);
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_NE(trace[0].find("outside the content folder"), std::string::npos);
}

}  // namespace
}  // namespace engine::fx
