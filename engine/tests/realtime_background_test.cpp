// The real-time loop runs no frame while the app is in the background: the game clock stands
// still and the first frame back counts as one frame, however long the app was away.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/lifecycle.h"
#include "engine/renderer.h"
#include "test_support.h"

namespace engine::testing {
namespace {

// Draws nothing; what it does when the loop polls it in the background is up to the test.
class PollingRenderer final : public IRenderer {
public:
    explicit PollingRenderer(std::function<void()> onPoll) : onPoll_(std::move(onPoll)) {}
    void Draw(Engine&) override {}
    void PollEvents(Engine&) override { onPoll_(); }

private:
    std::function<void()> onPoll_;
};

// Goes to the background in the update of frame `pauseAt`, and notes every frame's delta. The
// loop's end destroys it, so what it notes lives in the test.
struct Pauser : Behaviour {
    std::int64_t pauseAt = 0;
    std::vector<double>* deltas = nullptr;
    std::vector<std::string>* trace = nullptr;
    void Update() override {
        deltas->push_back(Time::UnscaledDeltaTime());
        if (Time::FrameCount() == pauseAt) Lifecycle::Pause();
    }
    void OnApplicationPause(bool paused) override { trace->push_back(paused ? "paused" : "resumed"); }
};

class RealtimeBackground : public EngineTest {
protected:
    RealtimeBackground() { Lifecycle::ResetForTests(); }
    ~RealtimeBackground() override { Lifecycle::ResetForTests(); }

    void AddPauser(std::int64_t pauseAt) {
        auto* pauser = GameObject::Create("pauser")->AddComponent<Pauser>();
        pauser->pauseAt = pauseAt;
        pauser->deltas = &deltas;
        pauser->trace = &trace;
    }

    std::vector<double> deltas;
};

TEST_F(RealtimeBackground, NoFrameRunsUntilTheAppComesBackAndThenOneFrameCounts) {
    AddPauser(2);
    std::vector<std::int64_t> framesAtPoll;
    engine.SetRenderer(std::make_unique<PollingRenderer>([&] {
        framesAtPoll.push_back(Time::FrameCount());
        if (framesAtPoll.size() == 2) Lifecycle::Resume();  // away for two polls
    }));
    engine.RunRealtime(4);

    EXPECT_EQ(framesAtPoll, (std::vector<std::int64_t>{2, 2}));
    EXPECT_EQ(trace, (std::vector<std::string>{"paused", "resumed"}));
    ASSERT_EQ(deltas.size(), 4u);
    EXPECT_EQ(deltas[0], 1.0 / 60) << "the first frame";
    EXPECT_EQ(deltas[2], 1.0 / 60) << "the first frame back from the background";
}

TEST_F(RealtimeBackground, AQuitInTheBackgroundEndsTheLoopWithoutAnotherFrame) {
    AddPauser(1);
    int quits = 0;
    Lifecycle::AddQuitListener([&] { ++quits; });
    engine.SetRenderer(
        std::make_unique<PollingRenderer>([] { Lifecycle::RaiseFromSignal(Lifecycle::Move::Quit); }));
    engine.RunRealtime();  // no frame limit: only the quit ends it
    EXPECT_EQ(Time::FrameCount(), 1);
    EXPECT_EQ(quits, 1);
}

}  // namespace
}  // namespace engine::testing
