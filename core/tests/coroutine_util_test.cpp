/*
 * Tests three utilities: delayed actions and hosted coroutines, threads that run posted actions
 * from a queue, and reports of network changes. The coroutine and network tests own an engine and
 * step its frames by hand, so a delay of seconds passes without real waiting. The loop thread
 * tests run real threads and block on counters until the posted work is done. The coroutine and
 * network utilities are used through static calls, so their fixtures reset them before and after
 * each test.
 */
#include "core/platform/coroutine_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "core/platform/handler.h"
#include "core/platform/loop.h"
#include "core/platform/loop_thread.h"
#include "core/platform/network_utils.h"
#include "core/timer/game_timer.h"
#include "engine/engine.h"
#include "engine/platform/connectivity.h"
#include "engine/time.h"
#include "engine/waits.h"
#include "testing/log/log_recorder.h"
#include "testing/log_capture.h"
#include "testing/waiting.h"

namespace coroutine_util_test {

using QxFramework::CoroutineUtil;
using QxFramework::CoroutineUtilMono;
using QxFramework::LoopThread;
using QxFramework::NetworkUtils;

constexpr double kFrame = 1.0 / 60;

// Counts its calls and the game time of each.
struct Target {
    std::vector<double> calls;
    void Fire() { calls.push_back(engine::Time::GameTime()); }
    // Builds a new action on each call. Results for the same object compare equal as keys, so a
    // test can replace or cancel a dispatch without keeping the action it passed.
    CoroutineUtil::Action Action() { return {this, &Target::Fire}; }
};

// A free function has no object to count in, so the count is global and the fixture sets it back
// to zero.
int g_freeCalls = 0;
void FreeAction() {
    ++g_freeCalls;
}

class CoroutineUtilTest : public ::testing::Test {
protected:
    // Members are built before this body and destroyed after the destructor's body, so both resets
    // happen while the engine and the target exist.
    CoroutineUtilTest() {
        CoroutineUtil::ResetForTests();
        g_freeCalls = 0;
    }
    ~CoroutineUtilTest() override { CoroutineUtil::ResetForTests(); }
    // Adding 0.5 rounds to the nearest frame: 0.9 gives 54 frames. Plain truncation would lose a
    // frame whenever the product fell just below a whole number. At another time scale, s is not
    // game time.
    void Seconds(double s) { engine.RunFrames(static_cast<int>(s * 60 + 0.5), kFrame); }

    corvane::testing::LogCapture log;
    engine::Engine engine;
    Target target;
};

TEST_F(CoroutineUtilTest, ANewDispatchOfTheSameActionReplacesThePendingOne) {
    CoroutineUtil::DispatchAfter(1, target.Action());
    std::size_t routines = engine.RoutineCount();
    Seconds(0.5);
    CoroutineUtil::DispatchAfter(1, target.Action());  // an equal action, made anew
    // The count would be one higher if the replaced routine were still waiting beside the new one.
    EXPECT_EQ(engine.RoutineCount(), routines);
    // The second dispatch, made at 0.5, moves the due time from 1.0 to 1.5. The clock now goes to
    // 1.4, past the old due time, and then to 1.6, past the new one.
    Seconds(0.9);
    EXPECT_TRUE(target.calls.empty());
    Seconds(0.2);
    ASSERT_EQ(target.calls.size(), 1u);
    // Routines are stepped once a frame, so the call may come a little after the exact due time.
    EXPECT_NEAR(target.calls[0], 1.5, 2 * kFrame);
    Seconds(2);
    EXPECT_EQ(target.calls.size(), 1u);

    // A free function is one key too.
    CoroutineUtil::DispatchAfter(0.2f, &FreeAction);
    CoroutineUtil::DispatchAfter(0.2f, &FreeAction);
    Seconds(1);
    EXPECT_EQ(g_freeCalls, 1);
}

TEST_F(CoroutineUtilTest, DifferentActionsAllRunAndCopiesOfOneLambdaShareAKey) {
    int a = 0, b = 0, c = 0;
    // Each lambda expression has a type of its own, so these two are separate keys although they
    // look alike.
    CoroutineUtil::DispatchAfter(0.5f, [&] { ++a; });
    CoroutineUtil::DispatchAfter(0.5f, [&] { ++b; });
    CoroutineUtil::Action once = [&] { ++c; };
    CoroutineUtil::DispatchAfter(0.5f, once);
    CoroutineUtil::DispatchAfter(0.5f, once);
    Target other;
    CoroutineUtil::DispatchAfter(0.5f, target.Action());
    CoroutineUtil::DispatchAfter(0.5f, other.Action());  // same function, another object
    Seconds(1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(target.calls.size(), 1u);
    EXPECT_EQ(other.calls.size(), 1u);
}

TEST_F(CoroutineUtilTest, CancelledOrEmptyDispatchesNeverRun) {
    CoroutineUtil::DispatchAfter(1, target.Action());
    CoroutineUtil::CancelDispatch(target.Action());
    // An empty action is accepted by both calls and leaves nothing to run.
    CoroutineUtil::DispatchAfter(1, nullptr);
    CoroutineUtil::CancelDispatch(nullptr);
    Seconds(2);
    EXPECT_TRUE(target.calls.empty());

    // Cancelling one that has run does nothing, and the action can be dispatched again.
    CoroutineUtil::DispatchAfter(0.1f, target.Action());
    Seconds(0.5);
    CoroutineUtil::CancelDispatch(target.Action());
    CoroutineUtil::DispatchAfter(0.1f, target.Action());
    Seconds(0.5);
    EXPECT_EQ(target.calls.size(), 2u);
}

TEST_F(CoroutineUtilTest, ADelayOfZeroRunsWhenTheEngineNextStepsTheRoutine) {
    CoroutineUtil::DispatchAfter(0, target.Action());
    // The call is not made inside DispatchAfter, even without a delay, so the dispatching code
    // finishes first.
    EXPECT_TRUE(target.calls.empty());
    engine.Tick(kFrame);
    EXPECT_EQ(target.calls.size(), 1u);
}

TEST_F(CoroutineUtilTest, DelaysFollowTheGameClock) {
    CoroutineUtil::DispatchAfter(1, target.Action());
    engine.AdvanceRealtime(100);  // in the background: no frames, no game time
    engine.Tick(kFrame);
    EXPECT_TRUE(target.calls.empty());
    engine::Time::SetTimeScale(0.5);
    // The tick above gave about 0.017 s of game time. At half speed 1.9 s adds 0.95, in all about
    // 0.967 and still short of 1. The next 0.2 s adds 0.1 and passes it.
    Seconds(1.9);
    EXPECT_TRUE(target.calls.empty());
    Seconds(0.2);
    EXPECT_EQ(target.calls.size(), 1u);
    // The scale is set by a static call and not on this test's engine, so it is put back for the
    // tests that follow.
    engine::Time::SetTimeScale(1);
}

// Dispatches itself again from its own call, as a repeating timer would.
struct Repeater {
    int runs = 0;
    void Fire() {
        // Runs 1 and 2 dispatch again and run 3 does not, so the calls come at about 0.25, 0.5 and
        // 0.75 s. The new dispatch uses the key of the action now running, which must not block or
        // cancel it.
        if (++runs < 3) CoroutineUtil::DispatchAfter(0.25f, {this, &Repeater::Fire});
    }
};

TEST_F(CoroutineUtilTest, AnActionMayDispatchItselfAgain) {
    Repeater r;
    CoroutineUtil::DispatchAfter(0.25f, {&r, &Repeater::Fire});
    Seconds(2);
    EXPECT_EQ(r.runs, 3);
    CoroutineUtil::CancelDispatch({&r, &Repeater::Fire});
}

TEST_F(CoroutineUtilTest, AThrowingActionEndsOnlyItsOwnRoutine) {
    CoroutineUtil::DispatchAfter(0.1f, [] { throw std::runtime_error("action failed"); });
    // Due after the throwing action, so its call shows that the host and its other routines
    // outlast the failure.
    CoroutineUtil::DispatchAfter(0.2f, target.Action());
    Seconds(0.5);
    EXPECT_EQ(target.calls.size(), 1u);
    EXPECT_GE(log.Count(engine::LogType::Exception) + log.Count(engine::LogType::Error), 1u);
    CoroutineUtil::DispatchAfter(0.1f, target.Action());
    Seconds(0.5);
    EXPECT_EQ(target.calls.size(), 2u);
}

// Adds an entry each time it is resumed. It holds a bare pointer, so the vector must outlive the
// routine.
engine::Routine TwoFrames(std::vector<std::string>* trace) {
    trace->push_back("step 1");
    co_yield engine::NextFrame;
    trace->push_back("step 2");
    co_yield engine::NextFrame;
    trace->push_back("end");
}

TEST_F(CoroutineUtilTest, HostedRoutinesStartAtOnceOnAKeptHost) {
    std::vector<std::string> trace;
    // An empty routine is no error: it gives a handle that is not running.
    EXPECT_FALSE(CoroutineUtil::StartCoroutine(engine::Routine()).Running());
    // The wrapper calls back only after the inner routine has ended, so "callback" must follow
    // "end" in the trace.
    auto running = CoroutineUtil::StartCoroutine(
        CoroutineUtil::CoroutineWithCallback(TwoFrames(&trace), [&] { trace.push_back("callback"); }));
    // The first step runs inside StartCoroutine, before any frame.
    EXPECT_EQ(trace, std::vector<std::string>{"step 1"});
    EXPECT_TRUE(running.Running());
    engine::GameObject* host = CoroutineUtil::HostObject();
    EXPECT_EQ(host->Name(), "CoroutineUtil");
    EXPECT_EQ(host->GetComponent<CoroutineUtilMono>(), CoroutineUtil::HostBehaviour());

    // Changes the scene while the routine is halfway. The finished trace and the unchanged host
    // pointer show that both outlast the load.
    engine.Scenes().Register("home", [](engine::Scene&) {});
    engine.Scenes().LoadScene("home");
    engine.RunFrames(3, kFrame);
    EXPECT_EQ(trace, (std::vector<std::string>{"step 1", "step 2", "end", "callback"}));
    EXPECT_EQ(CoroutineUtil::HostObject(), host);

    // Stopped routines go no further; the delayed routine on its own just calls.
    trace.clear();
    auto stopped = CoroutineUtil::StartCoroutine(TwoFrames(&trace));
    CoroutineUtil::StopCoroutine(stopped);
    CoroutineUtil::StartCoroutine(CoroutineUtil::DispatchAction(0.1f, target.Action()));
    CoroutineUtil::StartCoroutine(CoroutineUtil::DispatchAction(0.1f, nullptr));
    // Ten frames are about 0.167 s, enough for the 0.1 s delays to end.
    engine.RunFrames(10, kFrame);
    EXPECT_EQ(trace, std::vector<std::string>{"step 1"});
    EXPECT_EQ(target.calls.size(), 1u);
}

TEST_F(CoroutineUtilTest, ALostHostIsMadeAgainWithoutItsPendingCalls) {
    CoroutineUtil::DispatchAfter(0.5f, target.Action());
    engine::GameObject* host = CoroutineUtil::HostObject();
    // The pending call is a routine on the host and is lost with it.
    engine::Object::Destroy(host);
    engine.Tick(kFrame);
    Seconds(1);
    EXPECT_TRUE(target.calls.empty());
    // The same key is used again, so whatever was remembered of the lost call must not stand in
    // the way of a new one.
    CoroutineUtil::DispatchAfter(0.5f, target.Action());
    Seconds(1);
    EXPECT_EQ(target.calls.size(), 1u);
    EXPECT_NE(CoroutineUtil::HostObject(), nullptr);
}

TEST_F(CoroutineUtilTest, OnlyTheMainThreadMayUseIt) {
    bool threw = false;
    std::thread other([&] {
        // Caught inside the thread, because an exception that leaves a thread's function
        // terminates the program. The join makes it sound to read the plain bool afterwards.
        try {
            CoroutineUtil::DispatchAfter(1, target.Action());
        } catch (const std::logic_error&) {
            threw = true;
        }
    });
    other.join();
    EXPECT_TRUE(threw);
}

// --- loop threads ----------------------------------------------------------------------------

class LoopThreadTest : public ::testing::Test {
protected:
    LoopThreadTest() {
        // The log manager owns the recorder, which writes into this fixture's vector. The
        // destructor resets the singletons while that vector still exists.
        Basic::Log::LogManager::Instance().AddLogger(std::make_unique<corvane::testing::LogRecorder>(&lines));
    }
    ~LoopThreadTest() override { QxLib::Basic::Pattern::ResetAllSingletonsForTests(); }

    corvane::testing::LogCapture log;
    std::vector<corvane::testing::LoggedLine> lines;  // read only once the thread is idle or gone
};

// A type of its own, so its name can be looked for in the log. Exit is called here so that the
// thread ends before the derived part is gone.
struct UploadThread : LoopThread {
    ~UploadThread() override { Exit(); }
};

TEST_F(LoopThreadTest, ActionsFromManyThreadsRunOneAtATimeInPostingOrder) {
    constexpr int kThreads = 3, kEach = 300;
    std::atomic<int> inFlight{0};
    std::atomic<bool> overlapped{false};
    std::vector<std::vector<int>> seen(kThreads);  // written on the loop thread only
    corvane::testing::Counter done;
    // Declared after the state its actions use, so it is destroyed first, even when an assertion
    // returns early.
    UploadThread thread;
    thread.Start();
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            auto handler = thread.Handler();
            for (int i = 0; i < kEach; ++i)
                handler.Post([&, t, i] {
                    // A second action running at the same time would raise the count to 2.
                    if (++inFlight > 1) overlapped = true;
                    seen[t].push_back(i);
                    --inFlight;
                    // Counted last, so once all 900 are in, no action is still writing to seen.
                    done.Add();
                });
        });
    }
    for (auto& p : posters) p.join();
    ASSERT_TRUE(done.WaitFor(kThreads * kEach));
    EXPECT_FALSE(overlapped);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kEach));
        // Order is checked for each poster separately; how the three interleave is left open.
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(seen[t][i], i);
    }
    EXPECT_TRUE(corvane::testing::Eventually([&] {
        for (const auto& e : log.Entries())
            if (e.message.rfind("LoopThread coroutine_util_test::UploadThread-", 0) == 0 &&
                e.message.size() > 6 && e.message.substr(e.message.size() - 6) == " Start")
                return true;
        return false;
    }));
}

TEST_F(LoopThreadTest, PausedActionsWaitAndRunInOrderAtTheFirstWakeAfterResuming) {
    std::vector<int> order;  // loop thread only until the pause holds it
    corvane::testing::Counter paused, done;
    LoopThread thread;
    thread.Start();
    auto handler = thread.Handler();
    // The first action pauses the thread; the ones queued behind it must wait.
    handler.Post([&] {
        order.push_back(0);
        // Set from within an action, so it holds back what is queued behind this one and not the
        // action itself.
        thread.NeedPause = true;
        paused.Add();
    });
    for (int i = 1; i <= 3; ++i)
        handler.Post([&, i] {
            order.push_back(i);
            done.Add();
        });
    ASSERT_TRUE(paused.WaitFor(1));
    handler.Post([&] {
        order.push_back(4);
        done.Add();
    });  // wakes the thread, which stays paused
    EXPECT_EQ(done.Get(), 0);
    // Clearing the flag is followed by a post, which wakes the thread to work through the actions
    // held back.
    thread.NeedPause = false;
    handler.Post([&] {
        order.push_back(5);
        done.Add();
    });
    // Actions 1 to 5 count here; action 0 counted on paused instead.
    ASSERT_TRUE(done.WaitFor(5));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(LoopThreadTest, ExitDropsQueuedActionsAndStartMakesAFreshQueue) {
    std::vector<std::string> ran;  // loop thread only, read once it has ended
    corvane::testing::Counter exited, done;
    LoopThread thread;
    // Before the first Start, trying to post throws instead of keeping the action for later.
    EXPECT_THROW(thread.Handler().Post([] {}), std::logic_error);
    thread.Start();
    // Kept past the restart below, to show that it stays tied to the first queue.
    auto first = thread.Handler();
    // Queued together while paused, then woken: the first one exits the thread.
    thread.NeedPause = true;
    first.Post([&] {
        ran.push_back("exit");
        thread.Exit();  // from its own action: the thread ends once this returns
        exited.Add();
    });
    first.Post([&] { ran.push_back("queued"); });
    thread.NeedPause = false;
    first.Post([&] { ran.push_back("wake"); });
    // Makes sure the action has called Exit itself before the test does. Only the outer Exit waits
    // for the thread to end, after which ran can be read.
    ASSERT_TRUE(exited.WaitFor(1));
    thread.Exit();  // waits for the thread
    thread.Exit();
    EXPECT_EQ(ran, std::vector<std::string>{"exit"});

    thread.Start();
    first.Post([&] { ran.push_back("old queue"); });
    // Posted after the old handler's action. If both handlers shared a queue, "old queue" would be
    // in ran before done is counted.
    thread.Handler().Post([&] { done.Add(); });
    ASSERT_TRUE(done.WaitFor(1));
    thread.Exit();
    EXPECT_EQ(ran, std::vector<std::string>{"exit"});
}

TEST_F(LoopThreadTest, AThrowingActionIsLoggedWithItsInnermostExceptionAndTheThreadGoesOn) {
    corvane::testing::Counter done;
    LoopThread thread;
    thread.Start();
    thread.Handler().Post([] {
        try {
            throw std::runtime_error("inner failure");
        } catch (...) {
            // Wraps the exception being handled inside the new one. The log must carry the inner
            // one, "inner failure", and not the wrapper.
            std::throw_with_nested(std::logic_error("outer failure"));
        }
    });
    thread.Handler().Post([&] { done.Add(); });
    ASSERT_TRUE(done.WaitFor(1));
    // Ends the thread so that lines can be read without a race.
    thread.Exit();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].fatal);
    EXPECT_EQ(lines[0].module, "Utils");
    EXPECT_EQ(lines[0].level, "P1");
    EXPECT_EQ(lines[0].msg, "Utils - LoopThread execute action failed");
    EXPECT_EQ(corvane::testing::WhatOf(lines[0].exception), "inner failure");
}

// --- network --------------------------------------------------------------------------------

class NetworkUtilsTest : public ::testing::Test {
protected:
    NetworkUtilsTest() {
        GameTimer::DestroyAll();
        NetworkUtils::ResetForTests();
        // A fixed starting state, so that results do not depend on the network of the machine
        // running the tests.
        engine::Connectivity::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    ~NetworkUtilsTest() override {
        NetworkUtils::ResetForTests();
        engine::Connectivity::ClearOverride();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        GameTimer::DestroyAll();
    }
    void Seconds(double s) { engine.RunFrames(static_cast<int>(s * 60 + 0.5), kFrame); }

    corvane::testing::LogCapture log;
    engine::Engine engine;
};

struct Listener {
    std::vector<bool> seen;
    void OnNetwork(bool available) { seen.push_back(available); }
    // Like an action, a callback made anew equals the earlier one, which is how b is removed
    // below.
    NetworkUtils::StateChange Callback() { return {this, &Listener::OnNetwork}; }
};

TEST_F(NetworkUtilsTest, ChangesAreReportedOnceAtTheNextTick) {
    EXPECT_TRUE(NetworkUtils::IsNetworkAvailable());
    Listener a, b;
    NetworkUtils::AddNetworkAvailableHandle(a.Callback());
    NetworkUtils::AddNetworkAvailableHandle(b.Callback());
    Seconds(2.5);
    EXPECT_TRUE(a.seen.empty());  // no change yet

    engine::Connectivity::SetOverride(engine::NetworkReachability::NotReachable);
    // The query sees the change at once, while listeners hear of it only as frames run.
    EXPECT_FALSE(NetworkUtils::IsNetworkAvailable());
    Seconds(1.1);
    EXPECT_EQ(a.seen, std::vector<bool>{false});
    EXPECT_EQ(b.seen, std::vector<bool>{false});
    // The state stays the same for three more seconds, so no second report may come.
    Seconds(3);
    EXPECT_EQ(a.seen.size(), 1u);

    NetworkUtils::RemoveNetworkAvailableHandle(b.Callback());
    // Carrier data counts as available just as the local network does, so a gets true. The removed
    // b keeps its single entry.
    engine::Connectivity::SetOverride(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    Seconds(1.1);
    EXPECT_EQ(a.seen, (std::vector<bool>{false, true}));
    EXPECT_EQ(b.seen, std::vector<bool>{false});
}

}  // namespace coroutine_util_test
