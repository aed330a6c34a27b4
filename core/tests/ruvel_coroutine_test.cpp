/*
 * Tests a coroutine helper that hosts routines on one engine object, steps nested routines as a
 * stack, combines them, and can run one in a blocking way within a time budget. Routines posted
 * from worker threads wait for the next frame, while those started on the main thread take their
 * first step at once. Engine waits count when the frame loop drives a routine, and pass unhonoured
 * when a stack is stepped by hand or blocked on. Host, contexts and blocking mode are shared
 * state, so the fixture resets them around each test. Fixed frame times make the frame numbers
 * exact.
 */
#include "core/routines/ruvel_coroutine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/tests/support.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/main_thread.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/waits.h"
#include "testing/log_capture.h"

namespace {

using engine::Routine;
using Stack = RuvelCoroutine::RoutineStack;
using Trace = std::vector<std::string>;

constexpr double kFrame = 1.0 / 64;  // exact in binary: sums of frame times stay exact
// Frame counts start at 0, so -1 cannot be taken for a frame.
constexpr std::int64_t kNotYet = -1;

// Tags an event with the current frame, so "root:begin" in frame 0 becomes "root:begin@0" and a
// trace shows both order and timing.
std::string At(const std::string& what) {
    return what + "@" + std::to_string(engine::Time::FrameCount());
}

// Runs a routine as its child and notes the frame in which it ended. If the child throws, the line
// after the yield is not reached and the value stays as it was.
Routine Watch(Routine routine, std::int64_t* endedAt) {
    co_yield std::move(routine);
    *endedAt = engine::Time::FrameCount();
}

// Ends one step after its last yield: Frames(3, ...) yields three times and sets the flag on the
// fourth step.
Routine Frames(int frames, bool* ended) {
    for (int i = 0; i < frames; ++i) co_yield engine::NextFrame;
    *ended = true;
}

// Has no end of its own, so a test has to stop it. The first step runs at the start, which makes
// the count one higher than the frames passed: after Tick(2) it stands at 3.
Routine CountSteps(int* steps) {
    for (;;) {
        ++*steps;
        co_yield engine::NextFrame;
    }
}

// An asset load that can be finished on the spot.
struct Load : engine::AsyncOperation, RuvelCoroutine::IBlockingWait {
    int forced = 0;
    // Called in place of waiting while blocking is on. The counter tells a forced load from one
    // that is merely waited for.
    void WaitForCompletion() override {
        ++forced;
        Complete();
    }
};

Routine AwaitLoad(std::shared_ptr<Load> load, bool* after) {
    co_yield load;
    *after = true;
}

class RuvelCoroutineTest : public ::testing::Test {
protected:
    void SetUp() override { RuvelCoroutine::ResetForTests(); }
    // Runs while `engine` is still alive, since members are destroyed after TearDown, so the
    // shared host is let go before its engine ends.
    void TearDown() override { RuvelCoroutine::ResetForTests(); }
    void Tick(int frames = 1) { engine.RunFrames(frames, kFrame); }
    // Returns false when `maxFrames` pass without `done` holding, so a routine that hangs fails
    // its test instead of stalling it.
    bool TickUntil(const std::function<bool()>& done, int maxFrames) {
        return engine.RunUntil(done, maxFrames, kFrame);
    }

    // Declared before the engine and so destroyed after it: the engine's shutdown still happens
    // under the capture.
    corvane::testing::LogCapture log;
    engine::Engine engine;
};

// --- the host ---------------------------------------------------------------------------------

using RuvelCoroutineHost = RuvelCoroutineTest;

struct Start {
    int index;
    std::int64_t frame;
    bool mainThread;
};

// Records the circumstances of its first step. The yield that follows keeps the routine alive into
// the next frame.
Routine Record(std::vector<Start>* starts, int index) {
    starts->push_back({index, engine::Time::FrameCount(), engine::MainThread::IsCurrent()});
    co_yield engine::NextFrame;
}

TEST_F(RuvelCoroutineHost, MainThreadPostsStartAtOnceAndOthersNextFrameInPostingOrder) {
    std::vector<Start> starts;  // written only on the main thread
    // On the main thread the first step runs inside the call, so the entry is there before any
    // frame passes.
    RuvelCoroutine::PostCoroutine(Record(&starts, 100));
    ASSERT_EQ(starts.size(), 1u);

    std::thread poster([&] {
        for (int i = 0; i < 10; ++i) RuvelCoroutine::PostCoroutine(Record(&starts, i));
    });
    poster.join();
    // Still the one entry: the worker's ten posts are queued and wait for a frame, although the
    // worker has ended.
    EXPECT_EQ(starts.size(), 1u);

    Tick();
    ASSERT_EQ(starts.size(), 11u);
    for (int i = 0; i < 10; ++i) {
        // Offset by one, because entry 0 is the routine the main thread posted.
        EXPECT_EQ(starts[i + 1].index, i);
        EXPECT_EQ(starts[i + 1].frame, starts[1].frame);
        EXPECT_TRUE(starts[i + 1].mainThread);
    }
}

TEST_F(RuvelCoroutineHost, OneHostKeptAcrossSceneLoads) {
    engine::GameObject* host = RuvelCoroutine::HostObject();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->Name(), "RuvelCoroutine");
    EXPECT_EQ(RuvelCoroutine::HostBehaviour(), host->GetComponent<RuvelCoroutineScript>());

    engine.Scenes().Register("home", [](engine::Scene&) {});
    engine.Scenes().LoadScene("home");
    // Lets the scene change go through. Unless the host is kept across loads, it would be
    // destroyed with the old scene and the pointer would no longer match.
    Tick(2);
    ASSERT_EQ(RuvelCoroutine::HostObject(), host);

    // The pump and started routines still run on it.
    std::vector<Start> starts;
    std::thread poster([&] { RuvelCoroutine::PostCoroutine(Record(&starts, 1)); });
    poster.join();
    Tick();
    EXPECT_EQ(starts.size(), 1u);

    int steps = 0;
    engine::RoutineHandle handle = RuvelCoroutine::StartCoroutine(CountSteps(&steps));
    EXPECT_EQ(steps, 1);
    Tick();
    // The count is 2 here, one step at the start and one in the frame. Stopping must prevent a
    // third.
    RuvelCoroutine::StopCoroutine(handle);
    Tick();
    EXPECT_FALSE(handle.Running());
    EXPECT_EQ(steps, 2);
}

TEST_F(RuvelCoroutineHost, AFailingRoutineEndsAloneAndThePumpGoesOn) {
    auto failing = []() -> Routine {
        co_yield engine::NextFrame;
        throw std::runtime_error("hosted routine failed");
    };
    std::vector<Start> starts;
    // The first use is a worker's: the host is built on the main thread in the next frame.
    std::thread poster([&] {
        RuvelCoroutine::PostCoroutine(failing());
        RuvelCoroutine::PostCoroutine(Record(&starts, 1));
    });
    poster.join();
    // The first frame builds the host and starts both routines; in the second the failing one
    // resumes and throws.
    Tick(2);
    ASSERT_EQ(starts.size(), 1u);
    // The failure is logged once by the host and does not come out of Tick, so the other routines
    // are unaffected.
    ASSERT_EQ(log.Count(engine::LogType::Exception), 1u);
    EXPECT_NE(log.Entries().back().message.find("hosted routine failed"), std::string::npos);

    std::thread later([&] { RuvelCoroutine::PostCoroutine(Record(&starts, 2)); });
    later.join();
    Tick();
    ASSERT_EQ(starts.size(), 2u);
}

// A routine bound to a behaviour ends when the behaviour is disabled, its object is deactivated,
// or the object is destroyed. In all three cases no further step may run.
TEST_F(RuvelCoroutineHost, BoundToABehaviourTheRoutineEndsInTheFirstStepAfterItGoes) {
    struct Case {
        const char* name;
        std::function<void(coretest::Host*)> end;
    };
    const std::vector<Case> cases = {
        {"disabled", [](coretest::Host* b) { b->SetEnabled(false); }},
        {"deactivated", [](coretest::Host* b) { b->GetGameObject()->SetActive(false); }},
        {"destroyed",
         [this](coretest::Host* b) {
             engine::Object::Destroy(b->GetGameObject());
             Tick();  // destruction comes at the end of the frame
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* behaviour = engine::GameObject::Create(c.name)->AddComponent<coretest::Host>();
        int steps = 0;
        engine::RoutineHandle handle = RuvelCoroutine::StartCoroutine(CountSteps(&steps), behaviour);
        EXPECT_EQ(steps, 1);
        Tick(2);
        EXPECT_EQ(steps, 3);
        c.end(behaviour);
        // Taken after the ending action, because the destroyed case runs a frame of its own in
        // which the routine may still step.
        const int before = steps;
        Tick();
        EXPECT_EQ(steps, before);
        EXPECT_FALSE(handle.Running());
    }
}

TEST_F(RuvelCoroutineHost, BadInputIsRefused) {
    // A proper routine, so the refusals below come from the null behaviour or predicate and not
    // from the routine.
    auto idle = []() -> Routine { co_return; };
    EXPECT_THROW(RuvelCoroutine::PostCoroutine(Routine()), std::invalid_argument);
    EXPECT_THROW(RuvelCoroutine::StartCoroutine(Routine()), std::invalid_argument);
    EXPECT_THROW(RuvelCoroutine::StartCoroutine(idle(), nullptr), std::invalid_argument);
    EXPECT_THROW(RuvelCoroutine::IsActive(idle(), nullptr), std::invalid_argument);
    EXPECT_THROW(RuvelCoroutine::IsAvailable(idle(), nullptr), std::invalid_argument);
    EXPECT_THROW(RuvelCoroutine::IsBehaviour(idle(), nullptr), std::invalid_argument);
    EXPECT_THROW(RuvelCoroutine::WaitBlockForSeconds(Routine(), 1, nullptr), std::invalid_argument);
    Stack empty;
    EXPECT_THROW(empty.Top(), std::logic_error);
    EXPECT_THROW(empty.Pop(), std::logic_error);

    // Off the main thread only posting is allowed.
    int offThread = 0;
    // The exceptions are caught inside the worker, since one that left the thread function would
    // end the program. Two catches mean that both calls were refused.
    std::thread worker([&] {
        try {
            RuvelCoroutine::StartCoroutine(idle());
        } catch (const std::logic_error&) {
            ++offThread;
        }
        try {
            RuvelCoroutine::WaitBlockForSeconds(idle(), 1, nullptr);
        } catch (const std::logic_error&) {
            ++offThread;
        }
    });
    worker.join();
    EXPECT_EQ(offThread, 2);
}

TEST(RuvelCoroutineNoEngine, FirstUseNeedsTheRunningEngine) {
    RuvelCoroutine::ResetForTests();
    EXPECT_THROW(RuvelCoroutine::HostObject(), std::logic_error);
    // Asking for a context does not create the host, so without an engine it gives null instead of
    // throwing.
    EXPECT_EQ(RuvelCoroutine::GetContext<int>(), nullptr);
}

// --- the step rule ----------------------------------------------------------------------------

TEST(RuvelCoroutineStep, NestedRoutinesStartAndEndWithinTheStep) {
    Trace t;
    // A routine made by a capturing lambda reads its captures through the lambda object. The
    // lambdas are therefore named locals that outlive the stack.
    auto leaf = [&]() -> Routine {
        t.push_back("leaf");
        co_return;
    };
    auto child = [&]() -> Routine {
        t.push_back("child:begin");
        co_yield engine::WaitSeconds(100);
        t.push_back("child:end");
    };
    auto root = [&]() -> Routine {
        t.push_back("root:begin");
        co_yield leaf();
        t.push_back("root:after-leaf");
        co_yield child();
        t.push_back("root:end");
    };
    Stack stack(root());
    // One step goes as far as it can: the leaf starts and ends, the root resumes, and the child
    // runs up to its wait. Root and child are then on the stack.
    EXPECT_TRUE(RuvelCoroutine::MoveNext(stack));
    EXPECT_EQ(t, (Trace{"root:begin", "leaf", "root:after-leaf", "child:begin"}));
    // The stack waits on what its top yielded; stepping by hand does not honour it.
    ASSERT_EQ(stack.Count(), 2u);
    EXPECT_NE(stack.Top().CurrentWait(), nullptr);

    // The child resumes despite its 100-second wait, ends, and lets the root finish in the same
    // step, which empties the stack.
    EXPECT_FALSE(RuvelCoroutine::MoveNext(stack));
    EXPECT_EQ(t.back(), "root:end");
    EXPECT_TRUE(stack.Empty());
    // Stepping an empty stack reports the end again, whereas Top and Pop on it throw.
    EXPECT_FALSE(RuvelCoroutine::MoveNext(stack));
}

TEST(RuvelCoroutineStep, AFailureLeavesTheRoutineThatThrewOnTop) {
    auto child = []() -> Routine {
        co_yield engine::NextFrame;
        throw std::runtime_error("child failed");
    };
    auto root = [&]() -> Routine { co_yield child(); };
    Stack stack(root());
    EXPECT_TRUE(RuvelCoroutine::MoveNext(stack));
    EXPECT_THROW(RuvelCoroutine::MoveNext(stack), std::runtime_error);
    // The failed child is not popped: root and child are both still there, with the child
    // finished. A caller that catches the error can thus see which routine threw.
    ASSERT_EQ(stack.Count(), 2u);
    EXPECT_TRUE(stack.Top().Done());
}

// --- combinators ------------------------------------------------------------------------------

using RuvelCoroutineCombinators = RuvelCoroutineTest;

TEST_F(RuvelCoroutineCombinators, WaitForSecondsCountsFrameTime) {
    struct Case {
        float seconds;
        int frames;
    };
    // At 1/64 second a frame, 0.25 seconds take 16 frames. 0.01 is less than one frame but still
    // costs one, and zero or a negative time ends without yielding.
    for (Case c : {Case{-1, 0}, Case{0, 0}, Case{0.01f, 1}, Case{0.25f, 16}, Case{1, 64}}) {
        SCOPED_TRACE(c.seconds);
        Routine wait = RuvelCoroutine::WaitForSeconds(c.seconds);
        int frames = 0;
        while (wait.MoveNext()) {
            Tick();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames);
    }
}

TEST_F(RuvelCoroutineCombinators, AllStepsEveryRunningRoutineAgainWhileOneAsksToContinue) {
    std::vector<std::int64_t> a, b, c;  // the frame of each step
    auto asking = [&]() -> Routine {
        a.push_back(engine::Time::FrameCount());
        // Asks All for another pass within the same frame. That pass steps the other routines too,
        // not just this one.
        co_yield WaitForContinue();
        a.push_back(engine::Time::FrameCount());
        co_yield WaitForContinue();
        a.push_back(engine::Time::FrameCount());
        co_yield engine::NextFrame;
        a.push_back(engine::Time::FrameCount());
    };
    auto frames = [&]() -> Routine {
        for (int i = 0; i < 4; ++i) {
            b.push_back(engine::Time::FrameCount());
            co_yield engine::NextFrame;
        }
        b.push_back(engine::Time::FrameCount());
    };
    auto waiting = [&]() -> Routine {
        c.push_back(engine::Time::FrameCount());
        co_yield engine::WaitSeconds(100);  // a frame wait here: All hands nothing to the frame loop
        c.push_back(engine::Time::FrameCount());
    };
    std::vector<Routine> routines;
    routines.push_back(asking());
    routines.push_back(frames());
    routines.push_back(waiting());
    std::int64_t ended = kNotYet;
    RuvelCoroutine::StartCoroutine(Watch(RuvelCoroutine::All(std::move(routines)), &ended));

    using F = std::vector<std::int64_t>;
    // Frame 0 has three passes, because `asking` requests another one twice. `waiting` ends in the
    // second pass, its 100 seconds counting as one step. Frame 1 ends `asking`, and frame 2 ends
    // `frames` and with it the whole.
    EXPECT_EQ(a, (F{0, 0, 0}));
    EXPECT_EQ(b, (F{0, 0, 0}));
    EXPECT_EQ(c, (F{0, 0}));
    ASSERT_TRUE(TickUntil([&] { return ended != kNotYet; }, 10));
    EXPECT_EQ(a, (F{0, 0, 0, 1}));
    EXPECT_EQ(b, (F{0, 0, 0, 1, 2}));
    EXPECT_EQ(ended, 2);

    // With nothing to run, All ends on its first step.
    Routine none = RuvelCoroutine::All({});
    EXPECT_FALSE(none.MoveNext());
}

TEST_F(RuvelCoroutineCombinators, DurationTakesExactlyItsFrameTime) {
    struct Case {
        const char* name;
        float inner;  // frame time the wrapped routine needs
        float duration;
        std::int64_t endsAt;       // frame
        std::int64_t innerEndsAt;  // frame, or kNotYet when it is dropped or never runs
        bool innerRuns;
    };
    // The end frames follow from the frame time: 1 second is 64 frames and 0.25 seconds are 16.
    // With a duration of zero or less the wrapped routine is not even started.
    const std::vector<Case> cases = {
        {"pads a routine that ends early", 0.25f, 1, 64, 16, true},
        {"drops one that needs longer", 5, 1, 64, kNotYet, true},
        {"zero ends at once", 0.25f, 0, 0, kNotYet, false},
        {"negative ends at once", 0.25f, -1, 0, kNotYet, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one engine whose frame count keeps rising, so the end frames are taken
        // relative to this.
        const std::int64_t start = engine::Time::FrameCount();
        bool ran = false, released = false;
        std::int64_t innerEnded = kNotYet, ended = kNotYet;
        // Its destructor runs when the routine's frame goes, whether the routine finished or was
        // dropped halfway. This is how the test sees that a dropped routine is really destroyed.
        struct Release {
            bool* flag;
            ~Release() { *flag = true; }
        };
        auto inner = [&](float seconds) -> Routine {
            Release release{&released};
            ran = true;
            co_yield RuvelCoroutine::WaitForSeconds(seconds);
            innerEnded = engine::Time::FrameCount() - start;
        };
        RuvelCoroutine::StartCoroutine(Watch(RuvelCoroutine::Duration(inner(c.inner), c.duration), &ended));
        // The limit lies above the 320 frames that 5 seconds need. A wrapper that waited for its
        // inner routine would therefore fail on the end frame and not on the limit.
        ASSERT_TRUE(TickUntil([&] { return ended != kNotYet; }, 400));
        EXPECT_EQ(ended - start, c.endsAt);
        EXPECT_EQ(innerEnded, c.innerEndsAt);
        EXPECT_EQ(ran, c.innerRuns);
        // An unfinished routine is dropped with the wrapper.
        if (c.innerRuns) {
            EXPECT_TRUE(released);
        }
    }
}

// Wait resolves same-frame markers itself and passes real waits on to the frame loop. Markers
// therefore cost no frame, the half second costs 32, and a parent resumes in the frame in which
// its child ends.
TEST_F(RuvelCoroutineCombinators, WaitConsumesContinuesAndHandsEngineWaitsToTheFrameLoop) {
    Trace t;
    auto child = [&]() -> Routine {
        t.push_back(At("child:begin"));
        co_yield WaitForContinue();
        t.push_back(At("child:continued"));
        co_yield engine::WaitSeconds(0.5);  // 32 frames
        t.push_back(At("child:end"));
    };
    auto root = [&]() -> Routine {
        t.push_back(At("root:begin"));
        co_yield WaitForContinue();
        t.push_back(At("root:continued"));
        co_yield child();
        t.push_back(At("root:after-child"));
        co_yield engine::NextFrame;
        t.push_back(At("root:end"));
    };
    std::int64_t ended = kNotYet;
    RuvelCoroutine::StartCoroutine(Watch(RuvelCoroutine::Wait(root()), &ended));
    EXPECT_EQ(t, (Trace{"root:begin@0", "root:continued@0", "child:begin@0", "child:continued@0"}));
    ASSERT_TRUE(TickUntil([&] { return ended != kNotYet; }, 100));
    EXPECT_EQ(t, (Trace{"root:begin@0", "root:continued@0", "child:begin@0", "child:continued@0",
                        "child:end@32", "root:after-child@32", "root:end@33"}));
    EXPECT_EQ(ended, 33);
}

TEST_F(RuvelCoroutineCombinators, IsActiveIdlesAFrameAndIsAvailableEnds) {
    bool on = false;
    int active = 0;
    RuvelCoroutine::StartCoroutine(RuvelCoroutine::IsActive(CountSteps(&active), [&] { return on; }));
    EXPECT_EQ(active, 0);
    // On a false answer the wrapper idles one frame and then steps without asking again. Of these
    // six frames the first, third and fifth step the routine.
    Tick(6);
    EXPECT_EQ(active, 3);  // a predicate that stays false halves the rate
    on = true;
    Tick(4);
    EXPECT_EQ(active, 7);

    // Asked before every step, the first one included.
    int available = 0;
    bool open = false;
    engine::RoutineHandle closed = RuvelCoroutine::StartCoroutine(
        RuvelCoroutine::IsAvailable(CountSteps(&available), [&] { return open; }));
    // The predicate was false at the first question, so the routine ended inside StartCoroutine
    // without taking a step.
    EXPECT_FALSE(closed.Running());
    EXPECT_EQ(available, 0);
    open = true;
    engine::RoutineHandle handle = RuvelCoroutine::StartCoroutine(
        RuvelCoroutine::IsAvailable(CountSteps(&available), [&] { return open; }));
    Tick(2);
    EXPECT_EQ(available, 3);
    open = false;
    // The question comes before the step, so the closing frame adds nothing to the count and ends
    // the routine.
    Tick();
    EXPECT_EQ(available, 3);
    EXPECT_FALSE(handle.Running());
}

TEST_F(RuvelCoroutineCombinators, WaitForExceptionReportsAFailureAndTheParentGoesOn) {
    Trace t;
    struct Report {
        std::size_t depth;
        bool ended;
        std::string what;
    };
    std::vector<Report> reports;
    // Called while the failed routine is still on top of the stack, which is why the depth is 2,
    // parent and child, and the top reads as done. The failed one is taken off afterwards and the
    // parent resumes in the same frame.
    auto handler = [&](Stack& stack, std::exception_ptr ex) {
        reports.push_back({stack.Count(), stack.Top().Done(), engine::Debug::Describe(ex)});
    };
    auto failing = [&]() -> Routine {
        t.push_back(At("child:begin"));
        co_yield engine::NextFrame;
        throw std::runtime_error("child failed");
    };
    auto parent = [&]() -> Routine {
        t.push_back(At("parent:begin"));
        co_yield failing();
        t.push_back(At("parent:after-child"));
        co_yield engine::NextFrame;
        t.push_back(At("parent:end"));
    };
    std::int64_t ended = kNotYet;
    RuvelCoroutine::StartCoroutine(Watch(RuvelCoroutine::WaitForException(parent(), handler), &ended));
    ASSERT_TRUE(TickUntil([&] { return ended != kNotYet; }, 10));
    EXPECT_EQ(t, (Trace{"parent:begin@0", "child:begin@0", "parent:after-child@1", "parent:end@2"}));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].depth, 2u);
    EXPECT_TRUE(reports[0].ended);
    EXPECT_EQ(reports[0].what, "child failed");

    // A failing root ends the wrapper quietly; without a handler nothing is reported.
    auto failingRoot = []() -> Routine {
        throw std::runtime_error("root failed");
        // Not reached, but needed: without a co_ keyword the lambda would be a plain function and
        // throw when called, before the wrapper had a routine to guard.
        co_return;
    };
    Routine wrapper = RuvelCoroutine::WaitForException(failingRoot(), nullptr);
    EXPECT_FALSE(wrapper.MoveNext());
    // The failure is swallowed completely here: neither thrown, nor reported, nor logged.
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0u);
}

// GetContext looks at the innermost context alone. Under a Popup it finds no Page, although a Page
// lies further out.
TEST_F(RuvelCoroutineCombinators, ContextsAreOnTheStackOnlyDuringTheirSteps) {
    struct Page {
        std::string name;
    };
    struct Popup {};
    Trace t;
    auto seen = [&](const std::string& who) {
        std::shared_ptr<Page> page = RuvelCoroutine::GetContext<Page>();
        t.push_back(who + ":" + (page ? page->name : "-"));
    };
    auto inner = [&]() -> Routine {
        seen("inner");
        co_yield WaitForContinue();
        seen("inner");
        co_yield engine::NextFrame;
        seen("inner");
    };
    auto popup = [&]() -> Routine {
        seen("popup");  // the top is a Popup, so there is no Page
        t.push_back(RuvelCoroutine::GetContext<Popup>() ? "popup:found" : "popup:missing");
        co_return;
    };
    auto outer = [&]() -> Routine {
        seen("outer");
        // While `inner` runs its own page covers the outer one; once it ends, the next line sees
        // the outer page again.
        co_yield RuvelCoroutine::WaitForContext(inner(), std::make_shared<Page>("inner"));
        seen("outer");
        co_yield RuvelCoroutine::WaitForContext(popup(), std::make_shared<Popup>());
    };
    std::int64_t ended = kNotYet;
    RuvelCoroutine::StartCoroutine(
        Watch(RuvelCoroutine::WaitForContext(outer(), std::make_shared<Page>("outer")), &ended));
    EXPECT_EQ(t, (Trace{"outer:outer", "inner:inner", "inner:inner"}));
    EXPECT_EQ(RuvelCoroutine::GetContext<Page>(), nullptr);  // between steps
    // One frame is enough for the rest: `inner` ends, `outer` resumes, and the popup starts and
    // ends without waiting.
    Tick();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(t, (Trace{"outer:outer", "inner:inner", "inner:inner", "inner:inner", "outer:outer", "popup:-",
                        "popup:found"}));

    // A failing step takes its context off again.
    auto failing = [&]() -> Routine {
        seen("failing");
        co_yield engine::NextFrame;
        throw std::runtime_error("step failed");
    };
    Routine wrapper = RuvelCoroutine::WaitForContext(failing(), std::make_shared<Page>("failing"));
    EXPECT_TRUE(wrapper.MoveNext());
    // The failure passes through the wrapper, which must still remove its context. Otherwise the
    // page would stay visible to code that runs later.
    EXPECT_THROW(wrapper.MoveNext(), std::runtime_error);
    EXPECT_EQ(t.back(), "failing:failing");
    EXPECT_EQ(RuvelCoroutine::GetContext<Page>(), nullptr);
}

// --- blocking ---------------------------------------------------------------------------------

class RuvelCoroutineBlock : public RuvelCoroutineTest {
protected:
    void SetUp() override {
        RuvelCoroutineTest::SetUp();
        Tick();  // frame-time waits add the current frame's delta time, here kFrame
    }
};

TEST_F(RuvelCoroutineBlock, FrameAndTimeWaitsDoNotHoldABlockedRoutine) {
    struct Case {
        const char* name;
        std::function<Routine(bool*)> make;
    };
    const std::vector<Case> cases = {
        {"three frame waits", [](bool* ended) { return Frames(3, ended); }},
        {"engine time waits",
         [](bool* ended) -> Routine {
             co_yield engine::WaitSeconds(100);
             co_yield engine::WaitRealtime(100);
             // A condition that is never met. If blocking honoured it, the routine could not end
             // within the budget.
             auto never = engine::WaitUntil([] { return false; });
             co_yield std::move(never);
             *ended = true;
         }},
        {"same-frame marker",
         [](bool* ended) -> Routine {
             co_yield WaitForContinue();
             co_yield WaitForContinue();
             *ended = true;
         }},
        // Each step adds one whole frame time: 16 steps for a quarter second.
        {"frame-time wait",
         [](bool* ended) -> Routine {
             co_yield RuvelCoroutine::WaitForSeconds(0.25f);
             *ended = true;
         }},
        {"fixed duration",
         [](bool* ended) -> Routine {
             co_yield RuvelCoroutine::Duration(RuvelCoroutine::WaitForSeconds(0.1f), 0.25f);
             *ended = true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int64_t frame = engine::Time::FrameCount();
        // Compared after the call, to show that nothing was handed to the frame loop along the
        // way.
        const std::size_t routines = engine.RoutineCount();
        bool ended = false, done = false;
        // The budget is never reached: the call returns as soon as the routine ends.
        RuvelCoroutine::WaitBlockForSeconds(c.make(&ended), 30, [&] { done = ended; });
        EXPECT_TRUE(done);
        EXPECT_EQ(engine::Time::FrameCount(), frame);
        EXPECT_EQ(engine.RoutineCount(), routines);
    }
}

TEST_F(RuvelCoroutineBlock, OverBudgetTheRoutineFinishesAsAHostedRoutine) {
    std::int64_t doneAt = kNotYet;
    int calls = 0;
    const std::int64_t start = engine::Time::FrameCount();
    // The wait needs 64 frame times, far more than the budget allows. The rest goes to the host
    // and continues frame by frame.
    RuvelCoroutine::WaitBlockForSeconds(RuvelCoroutine::WaitForSeconds(1), 0.001f, [&] {
        ++calls;
        doneAt = engine::Time::FrameCount();
    });
    // Giving up is not completion: the callback waits for the routine's real end.
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(TickUntil([&] { return calls > 0; }, 200));
    // One or two blocking steps and the first hosted one added their frame times already.
    EXPECT_GE(doneAt - start, 62);
    EXPECT_LE(doneAt - start, 63);
    // Further frames after the end must not bring a second call.
    Tick(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(RuvelCoroutineBlock, OverBudgetEngineWaitsReachTheFrameLoop) {
    int passed = 0;
    bool done = false;
    auto waits = [&]() -> Routine {
        for (int i = 0; i < 3; ++i) {
            co_yield engine::WaitSeconds(10);
            ++passed;
        }
    };
    RuvelCoroutine::WaitBlockForSeconds(waits(), 0.001f, [&] { done = true; });
    // Each step after the first passed a wait unhonoured: one or two blocking, one hosted.
    const int before = passed;
    EXPECT_GE(before, 1);
    EXPECT_LE(before, 2);
    // Nine seconds of frames, less than the 10-second wait now in force, so the count must not
    // move. While blocking the same wait passed at once.
    Tick(64 * 9);
    EXPECT_EQ(passed, before);
    // At most two waits, 20 seconds in all, were left at the handover and 9 have passed, so 25
    // more are enough.
    ASSERT_TRUE(TickUntil([&] { return done; }, 64 * 25));
    EXPECT_EQ(passed, 3);
}

TEST_F(RuvelCoroutineBlock, AFailingStepEscapesAndTheBlockingModeEnds) {
    auto failing = []() -> Routine {
        co_yield engine::NextFrame;
        throw std::runtime_error("blocked step failed");
    };
    bool done = false;
    // The error goes straight to the caller and the completion callback is skipped. The blocking
    // mode must be switched off on this path too, which the load below checks.
    EXPECT_THROW(RuvelCoroutine::WaitBlockForSeconds(failing(), 30, [&] { done = true; }),
                 std::runtime_error);
    EXPECT_FALSE(done);

    // Not blocking any more: a load is waited on, not forced.
    auto load = std::make_shared<Load>();
    bool after = false;
    Stack stack(AwaitLoad(load, &after));
    // True, because the load is unfinished and the routine stays suspended on it. With blocking
    // still on, the load would have been forced and the routine would have ended.
    EXPECT_TRUE(RuvelCoroutine::MoveNext(stack));
    EXPECT_EQ(load->forced, 0);
    EXPECT_FALSE(after);
}

TEST_F(RuvelCoroutineBlock, LoadsAreForcedToCompleteWhileBlocking) {
    auto load = std::make_shared<Load>();
    bool after = false, done = false;
    // No frame runs here and nothing else completes the load, so forcing it is the one way to get
    // past the yield.
    RuvelCoroutine::WaitBlockForSeconds(AwaitLoad(load, &after), 30, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(load->forced, 1);
    EXPECT_TRUE(load->IsDone());

    // A block inside a blocked step does not end the outer one's blocking mode.
    auto second = std::make_shared<Load>();
    bool innerDone = false;
    auto outer = [&]() -> Routine {
        // This inner block starts and ends before the yield below. If its end switched the mode
        // off for the outer one, `second` would not be forced. A null callback is accepted.
        RuvelCoroutine::WaitBlockForSeconds(Frames(1, &innerDone), 30, nullptr);
        co_yield second;
    };
    RuvelCoroutine::WaitBlockForSeconds(outer(), 30, nullptr);
    EXPECT_TRUE(innerDone);
    EXPECT_EQ(second->forced, 1);
}

}  // namespace
