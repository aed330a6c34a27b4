/*
 * Pins down how routines are started, resumed, nested and ended. Most tests start a routine on a
 * host behaviour, step the engine with Tick, RunFrames or AdvanceRealtime, and then compare a
 * trace or some flags that the routine body wrote through references. The last two tests drive a
 * Routine by hand with MoveNext, with no engine involved. A coroutine lambda keeps its captures in
 * the closure object and not in the coroutine frame, so capturing lambdas are named locals that
 * live as long as the routine may be resumed.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/waits.h"
#include "test_support.h"

namespace engine::testing {
namespace {

using Trace = std::vector<std::string>;

// The name is taken by value so that the coroutine frame owns it; a reference to the caller's
// temporary would dangle after the first suspension. The trace is a reference and must outlive the
// routine. With frames = 2 the body suspends twice, so ":end" is written on the third step; with 0
// both entries come from one step.
Routine Steps(Trace& t, std::string name, int frames) {
    t.push_back(name + ":begin");
    for (int i = 0; i < frames; ++i) co_yield NextFrame;
    t.push_back(name + ":end");
}

using RoutineRunner = EngineTest;

TEST_F(RoutineRunner, FirstStepRunsInsideStartAndLaterStepsOncePerFrame) {
    Trace t;
    auto* host = MakeHost();
    auto handle = host->StartRoutine(Steps(t, "a", 2));
    // No tick has happened yet: StartRoutine itself ran the body up to its first yield.
    EXPECT_EQ(t, Trace{"a:begin"});
    engine.Tick(1 / 60.0);
    // This tick only carries the loop from its first yield to its second, so nothing is added.
    EXPECT_EQ(t.size(), 1u);
    engine.Tick(1 / 60.0);
    EXPECT_EQ(t, (Trace{"a:begin", "a:end"}));
    EXPECT_FALSE(handle.Running());
}

TEST_F(RoutineRunner, NestedRoutineRunsAtOnceAndResumesItsParentInTheFrameItEnds) {
    Trace t;
    auto parent = [&]() -> Routine {
        t.push_back("parent:begin");
        // Yielding a Routine hands control to the child and holds the parent here until the child
        // has ended.
        co_yield Steps(t, "child", 2);
        t.push_back("parent:after-child@" + std::to_string(Time::FrameCount()));
    };
    MakeHost()->StartRoutine(parent());
    EXPECT_EQ(t, (Trace{"parent:begin", "child:begin"}));
    engine.RunFrames(2);
    // The child's two yields are used up by frames 1 and 2. The parent goes on in the frame that
    // ends the child, hence "@2"; a resume one frame later would read "@3".
    EXPECT_EQ(t, (Trace{"parent:begin", "child:begin", "child:end", "parent:after-child@2"}));
}

TEST_F(RoutineRunner, WaitSecondsFollowsGameTimeAndWaitRealtimeFollowsRealTime) {
    // At half speed 60 frames give 1.0 s of real time but 0.5 s of game time, so the two waits of
    // equal length must end at different moments. After 120 frames game time has reached 1.0 s as
    // well.
    Time::SetTimeScale(0.5);
    bool game = false, real = false;
    auto* host = MakeHost();
    auto routine1 = [&]() -> Routine {
        co_yield WaitSeconds(1.0);
        game = true;
    };
    host->StartRoutine(routine1());
    auto routine2 = [&]() -> Routine {
        co_yield WaitRealtime(1.0);
        real = true;
    };
    host->StartRoutine(routine2());
    engine.RunFrames(60);  // one second of real time, half a second of game time
    EXPECT_TRUE(real);
    EXPECT_FALSE(game);
    engine.RunFrames(60);
    EXPECT_TRUE(game);
}

TEST_F(RoutineRunner, RealtimeWaitsSeeTimeThatPassesWithoutFrames) {
    bool real = false, game = false;
    auto* host = MakeHost();
    auto routine3 = [&]() -> Routine {
        co_yield WaitRealtime(5.0);
        real = true;
    };
    host->StartRoutine(routine3());
    auto routine4 = [&]() -> Routine {
        co_yield WaitSeconds(5.0);
        game = true;
    };
    host->StartRoutine(routine4());
    engine.AdvanceRealtime(10);  // in the background: the game clock stands still
    // The tick gives both routines their chance to resume. Real time is past 10 s by now, while
    // the game clock has gained a sixtieth of a second of the 5 s it needs.
    engine.Tick(1 / 60.0);
    EXPECT_TRUE(real);
    EXPECT_FALSE(game);
}

TEST_F(RoutineRunner, ExceptionEndsOnlyThatRoutineAndIsReported) {
    Trace t;
    auto* host = MakeHost();
    auto routine5 = [&]() -> Routine {
        co_yield NextFrame;
        throw std::runtime_error("boom");
    };
    auto failing = host->StartRoutine(routine5());
    host->StartRoutine(Steps(t, "other", 3));
    // The first routine throws in frame 1. The other needs all three frames to reach its end, so
    // its last entry shows that it kept being stepped after the failure.
    engine.RunFrames(3);
    EXPECT_FALSE(failing.Running());
    EXPECT_EQ(t.back(), "other:end");
    auto entries = log.Entries();
    // A fatal assertion, because the back() below needs a non-empty list.
    ASSERT_EQ(log.Count(LogType::Exception), 1u);
    EXPECT_NE(entries.back().message.find("boom"), std::string::npos);
}

TEST_F(RoutineRunner, ParentCanCatchItsNestedRoutinesFailure) {
    std::string caught;
    auto child = []() -> Routine {
        co_yield NextFrame;
        throw std::runtime_error("child failed");
    };
    auto routine6 = [&]() -> Routine {
        try {
            // The child throws in frame 1, when it is resumed. Its exception comes out of this
            // co_yield in the parent, so an ordinary try block around the yield can catch it.
            co_yield child();
        } catch (const std::exception& e) {
            caught = e.what();
        }
    };
    MakeHost()->StartRoutine(routine6());
    engine.RunFrames(1);
    EXPECT_EQ(caught, "child failed");
    // A failure that a parent handles is not reported; only one that leaves the outermost routine
    // is logged.
    EXPECT_EQ(log.Count(LogType::Exception), 0u);
}

TEST_F(RoutineRunner, UncaughtNestedFailureEndsTheWholeChainOnce) {
    bool parentResumed = false;
    auto child = []() -> Routine {
        throw std::runtime_error("x");
        // Never reached, but it makes the lambda a coroutine. The throw therefore happens when the
        // child is first stepped, not when child() is called.
        co_return;
    };
    auto routine7 = [&]() -> Routine {
        co_yield child();
        parentResumed = true;
    };
    // The child fails on its very first step, so the whole chain is already over when StartRoutine
    // returns, and no tick is needed. The single log entry shows that the parent does not report
    // the same failure again.
    auto handle = MakeHost()->StartRoutine(routine7());
    EXPECT_FALSE(parentResumed);
    EXPECT_FALSE(handle.Running());
    EXPECT_EQ(log.Count(LogType::Exception), 1u);
}

TEST_F(RoutineRunner, RoutinesStopWhenTheirHostIsDisabledDeactivatedOrDestroyed) {
    struct Case {
        const char* name;
        void (*act)(Behaviour*);
    };
    const Case cases[] = {
        {"disabled", [](Behaviour* b) { b->SetEnabled(false); }},
        {"deactivated", [](Behaviour* b) { b->GetGameObject()->SetActive(false); }},
        {"destroyed", [](Behaviour* b) { Object::Destroy(b->GetGameObject()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int steps = 0;
        auto* host = MakeHost(c.name);
        auto routine8 = [&]() -> Routine {
            // The loop has no exit of its own, so only the fate of the host can end this routine.
            for (;;) {
                ++steps;
                co_yield NextFrame;
            }
        };
        auto handle = host->StartRoutine(routine8());
        engine.Tick(1 / 60.0);
        c.act(host);
        engine.Tick(1 / 60.0);
        // The count is taken one tick after the act, which leaves room for a stop that takes
        // effect during that tick. From here on three more frames must not add a step.
        int seen = steps;
        engine.RunFrames(3);
        EXPECT_EQ(steps, seen);
        EXPECT_FALSE(handle.Running());
    }
    // Stopped routines must also leave the engine's list, not just stay there unresumed.
    EXPECT_EQ(engine.RoutineCount(), 0u);
}

TEST_F(RoutineRunner, InactiveHostStartsNothing) {
    auto* host = MakeHost();
    host->SetEnabled(false);
    bool ran = false;
    auto routine9 = [&]() -> Routine {
        ran = true;
        co_return;
    };
    // The start is refused without an exception: the body never begins, the handle is simply not
    // running, and one error is logged.
    auto handle = host->StartRoutine(routine9());
    EXPECT_FALSE(ran);
    EXPECT_FALSE(handle.Running());
    EXPECT_EQ(log.Count(LogType::Error), 1u);
}

TEST_F(RoutineRunner, ARoutineCanStopItself) {
    int steps = 0;
    auto* host = MakeHost();
    auto routine10 = [&]() -> Routine {
        for (;;) {
            // The routine is stopped from inside its own body, so its frame has to stay alive
            // until the body suspends at the yield below. Step 1 runs in StartRoutine and step 2
            // in frame 1; the remaining four frames add nothing.
            if (++steps == 2) host->StopAllRoutines();
            co_yield NextFrame;
        }
    };
    host->StartRoutine(routine10());
    engine.RunFrames(5);
    EXPECT_EQ(steps, 2);
}

TEST_F(RoutineRunner, WaitUntilAndAsyncOperationResumeOnceSatisfied) {
    bool flag = false, afterFlag = false, afterOp = false;
    auto op = std::make_shared<AsyncOperation>();
    auto* host = MakeHost();
    auto routine11 = [&]() -> Routine {
        auto flagSet = WaitUntil([&] { return flag; });
        co_yield std::move(flagSet);
        afterFlag = true;
        co_yield op;
        afterOp = true;
    };
    host->StartRoutine(routine11());
    engine.RunFrames(3);
    EXPECT_FALSE(afterFlag);
    // The flag changes between frames, and the waiting routine notices it at the next tick. The
    // operation below works the same way: completing it by hand lets the following tick resume the
    // routine.
    flag = true;
    engine.Tick(1 / 60.0);
    EXPECT_TRUE(afterFlag);
    op->Complete();
    engine.Tick(1 / 60.0);
    EXPECT_TRUE(afterOp);
}

// Marks where the late updates fall within each frame. The trace pointer is not owned and not
// checked, so it must be set before the first frame runs.
struct LateTracer : Behaviour {
    Trace* trace = nullptr;
    void LateUpdate() override { trace->push_back("late@" + std::to_string(Time::FrameCount())); }
};

Routine EndsOfFrames(Trace& t) {
    co_yield WaitForEndOfFrame();
    t.push_back("end@" + std::to_string(Time::FrameCount()));
    co_yield WaitForEndOfFrame();  // made at the end of a frame: the end of the next one
    t.push_back("end@" + std::to_string(Time::FrameCount()));
    // Yielded at the end of frame 2, so the routine comes back in the ordinary step of frame 3,
    // ahead of that frame's late updates.
    co_yield NextFrame;
    t.push_back("step@" + std::to_string(Time::FrameCount()));
    co_yield WaitForEndOfFrame();
    t.push_back("end@" + std::to_string(Time::FrameCount()));
}

TEST_F(RoutineRunner, WaitForEndOfFrameResumesAfterTheRestOfTheFrameOncePerFrame) {
    Trace t;
    GameObject::Create("late")->AddComponent<LateTracer>()->trace = &t;
    MakeHost()->StartRoutine(EndsOfFrames(t));
    engine.RunFrames(4);
    // In each frame the late update precedes the end-of-frame resume. The routine finishes at
    // "end@3", which leaves frame 4 with the tracer's entry alone.
    EXPECT_EQ(t, (Trace{"late@1", "end@1", "late@2", "end@2", "step@3", "late@3", "end@3", "late@4"}));
}

// MoveNext returns true when the body has stopped at a yield and false once it has ended. What was
// yielded is then read through CurrentKind, CurrentRoutine or CurrentWait.
TEST(RoutineByHand, MoveNextReportsEachYieldAndTheEnd) {
    auto nested = []() -> Routine { co_return; };
    auto body = [&]() -> Routine {
        co_yield NextFrame;
        co_yield Continue;
        co_yield nested();
        co_yield WaitSeconds(1);
    };
    auto r = body();
    using K = Routine::YieldKind;
    EXPECT_EQ(r.CurrentKind(), K::None);
    ASSERT_TRUE(r.MoveNext());
    EXPECT_EQ(r.CurrentKind(), K::NextFrame);
    ASSERT_TRUE(r.MoveNext());
    EXPECT_EQ(r.CurrentKind(), K::Continue);
    ASSERT_TRUE(r.MoveNext());
    ASSERT_NE(r.CurrentRoutine(), nullptr);
    // MoveNext on the outer routine does not run the nested one; that is left to the caller. This
    // one has no yields, so its first step already reports the end.
    EXPECT_FALSE(r.CurrentRoutine()->MoveNext());
    ASSERT_TRUE(r.MoveNext());
    EXPECT_NE(r.CurrentWait(), nullptr);
    // The wait is only reported, not enforced: stepping by hand passes it without a second going
    // by.
    EXPECT_FALSE(r.MoveNext());
    EXPECT_TRUE(r.Done());
}

TEST(RoutineByHand, ExceptionIsRethrownByMoveNextAndEndsTheRoutine) {
    // The closure is a temporary that is gone before the first step, which is fine only because
    // the body captures nothing.
    auto r = []() -> Routine {
        co_yield NextFrame;
        throw std::logic_error("bad step");
    }();
    EXPECT_TRUE(r.MoveNext());
    EXPECT_THROW(r.MoveNext(), std::logic_error);
    EXPECT_TRUE(r.Done());
    // The exception is delivered once. Further calls return false and do not throw again.
    EXPECT_FALSE(r.MoveNext());
}

}  // namespace
}  // namespace engine::testing
