// The real-time loop keeps the target frame rate through its pacer, except while someone holds
// unpaced frames; and a routine waiting on a WaitUntilWoken resumes in the frame in which it is
// woken, also when that comes after its turn.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/frame_pacer.h"
#include "engine/renderer.h"
#include "engine/waits.h"
#include "engine/woken_wait.h"
#include "test_support.h"

namespace engine::testing {
namespace {

// Waits for nothing; notes the frame after which the loop asked it to wait.
class RecordingPacer final : public IFramePacer {
public:
    explicit RecordingPacer(std::vector<std::int64_t>* waits) : waits_(waits) {}
    void WaitUntil(Clock::time_point) override { waits_->push_back(Time::FrameCount()); }

private:
    std::vector<std::int64_t>* waits_;
};

// Notes, for each frame it draws, whether it should wait for the display (as the window does).
class PaceNotingRenderer final : public IRenderer {
public:
    explicit PaceNotingRenderer(std::vector<bool>* paced) : paced_(paced) {}
    void Draw(Engine&) override { paced_->push_back(!FramePacing::Unpaced()); }

private:
    std::vector<bool>* paced_;
};

// Holds unpaced frames from its start until the update of frame `releaseAt`.
struct Holder : Behaviour {
    std::int64_t releaseAt = 0;
    UnpacedFrames hold;
    void Start() override { hold = FramePacing::HoldUnpacedFrames(); }
    void Update() override {
        if (Time::FrameCount() == releaseAt) hold.Release();
    }
};

class FramePacingTest : public EngineTest {};

TEST_F(FramePacingTest, NoWaitWhileUnpacedFramesAreHeld) {
    std::vector<std::int64_t> waits;
    std::vector<bool> paced;
    FramePacing::SetPacer(std::make_unique<RecordingPacer>(&waits));
    engine.SetRenderer(std::make_unique<PaceNotingRenderer>(&paced));
    GameObject::Create("holder")->AddComponent<Holder>()->releaseAt = 4;
    engine.RunRealtime(7);

    // Held from the start of frame 1 to the update of frame 4; no wait after the last frame.
    EXPECT_EQ(waits, (std::vector<std::int64_t>{4, 5, 6}));
    EXPECT_EQ(paced, (std::vector<bool>{false, false, false, true, true, true, true}));
}

TEST_F(FramePacingTest, ThePaceComesBackOnlyWhenTheLastHoldGoes) {
    UnpacedFrames first = FramePacing::HoldUnpacedFrames();
    UnpacedFrames second = FramePacing::HoldUnpacedFrames();
    EXPECT_TRUE(FramePacing::Unpaced());
    first.Release();
    first.Release();  // twice is once
    EXPECT_TRUE(FramePacing::Unpaced());
    UnpacedFrames moved = std::move(second);
    EXPECT_FALSE(second.Held());
    EXPECT_TRUE(moved.Held());
    EXPECT_TRUE(FramePacing::Unpaced());
    moved = UnpacedFrames();
    EXPECT_FALSE(FramePacing::Unpaced());
}

TEST(FramePacingWithoutEngine, AHoldMayOutliveItsEngine) {
    UnpacedFrames hold;
    {
        Engine engine;
        hold = FramePacing::HoldUnpacedFrames();
        EXPECT_TRUE(hold.Held());
    }
    EXPECT_FALSE(hold.Held());
    hold.Release();
    Engine next;
    EXPECT_FALSE(FramePacing::Unpaced());
}

// Routines in the order they are started; `late` is started after `waiter`, so its steps come
// after the waiter's turn in each frame.
class WokenWait : public EngineTest {
protected:
    std::int64_t resumedAt = -1;
    bool ready = false;

    Routine Waiter(bool wakeable) {
        // Named first: a temporary holding a lambda must not span the suspension.
        std::shared_ptr<Wait> wait;
        if (wakeable)
            wait = std::make_shared<WaitUntilWoken>([this] { return ready; });
        else
            wait = std::make_shared<WaitUntil>([this] { return ready; });
        co_yield std::move(wait);
        resumedAt = Time::FrameCount();
    }
};

struct LateUpdater : Behaviour {
    std::function<void()> onLateUpdate;
    void LateUpdate() override {
        if (onLateUpdate) onLateUpdate();
    }
};

struct WakeCase {
    const char* name;
    bool wakeable;
    bool fromLateUpdate;  // else from a routine stepped after the waiter's
    std::int64_t resumeFrameAfterReady;
};

class WokenWaitCases : public WokenWait, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(WokenWaitCases, ResumesInTheFrameItIsWoken) {
    const WakeCase& c = GetParam();
    Host* host = MakeHost();
    host->StartRoutine(Waiter(c.wakeable));
    const std::int64_t readyFrame = 3;
    auto makeReady = [this, readyFrame] {
        if (Time::FrameCount() != readyFrame) return;
        ready = true;
        WaitUntilWoken::WakeWaiting();
    };
    if (c.fromLateUpdate) {
        GameObject::Create("late")->AddComponent<LateUpdater>()->onLateUpdate = makeReady;
    } else {
        host->StartRoutine([](std::function<void()> step) -> Routine {
            for (;;) {
                step();
                co_yield NextFrame;
            }
        }(makeReady));
    }
    engine.RunFrames(5);
    EXPECT_EQ(resumedAt, readyFrame + c.resumeFrameAfterReady);
}

INSTANTIATE_TEST_SUITE_P(Cases, WokenWaitCases,
                         ::testing::Values(WakeCase{"WokenFromALaterRoutine", true, false, 0},
                                           WakeCase{"WokenFromLateUpdate", true, true, 0},
                                           // A plain predicate wait is asked once a frame, at its turn.
                                           WakeCase{"PlainWaitFromALaterRoutine", false, false, 1},
                                           WakeCase{"PlainWaitFromLateUpdate", false, true, 1}),
                         [](const ::testing::TestParamInfo<WakeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(WokenWait, AWakeWhileTheConditionIsFalseResumesNothing) {
    Host* host = MakeHost();
    host->StartRoutine(Waiter(true));
    engine.Tick(1.0 / 60);
    WaitUntilWoken::WakeWaiting();
    engine.Tick(1.0 / 60);
    EXPECT_EQ(resumedAt, -1);
    ready = true;
    engine.Tick(1.0 / 60);
    EXPECT_EQ(resumedAt, 3);
}

}  // namespace
}  // namespace engine::testing
