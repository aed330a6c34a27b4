/*
 * Checks how engine pause and resume reports reach the lifecycle manager's listeners.
 * Current-thread listeners run inside the report, on whichever thread makes it, while main-thread
 * listeners wait for the next engine tick. Recorders write into one shared call list, so its order
 * shows how the two kinds interleave, and each recorder also keeps the thread ids of its own
 * calls. The remaining tests cover the platform queries and actions started on a new thread.
 */
#include <gtest/gtest.h>

#include <functional>
#include <latch>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "core/platform/qx_lifecycle_manager.h"
#include "engine/engine.h"
#include "engine/lifecycle.h"
#include "testing/log/log_recorder.h"
#include "testing/log_capture.h"
#include "testing/waiting.h"

namespace qx_lifecycle_test {

using QxFramework::QxLifecycleManager;
using Calls = std::vector<std::string>;

// A listener that notes its calls, with the thread it ran on.
struct Recorder {
    Recorder(std::string n, Calls* c) : name(std::move(n)), calls(c) {}
    std::string name;
    // Borrowed from the fixture and shared between recorders. There is no lock, so calls from
    // another thread must be joined before the test thread reads the list.
    Calls* calls;
    std::vector<std::thread::id> threads;
    // The flag ends up in the entry, so one comparison checks the listener, the order and the
    // parameter. A report made without an argument arrives as ":game".
    void On(bool isInGameScene) {
        calls->push_back(name + (isInGameScene ? ":game" : ":home"));
        threads.push_back(std::this_thread::get_id());
    }
    // Builds a fresh value from the same object and method on each call. Removal relies on such
    // values comparing equal, so a recorder must keep its address while registered.
    QxLifecycleManager::Action Action() { return {this, &Recorder::On}; }
};

void OnOtherThread(const std::function<void()>& report) {
    std::thread(report).join();
}

class QxLifecycleTest : public ::testing::Test {
protected:
    // The members, including the engine, are already built when this body runs. The recorder is
    // added before a test can make a listener fail.
    QxLifecycleTest() {
        engine::Lifecycle::ResetForTests();
        Basic::Log::LogManager::Instance().AddLogger(std::make_unique<corvane::testing::LogRecorder>(&lines));
    }
    // This body runs before the members are destroyed, so the log manager's recorder is dropped
    // while lines, which it points to, still exists.
    ~QxLifecycleTest() override {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        engine::Lifecycle::ResetForTests();
    }
    QxLifecycleManager& Manager() { return QxLifecycleManager::Instance(); }

    corvane::testing::LogCapture log;
    std::vector<corvane::testing::LoggedLine> lines;
    Calls calls;
    engine::Engine engine;
};

TEST_F(QxLifecycleTest, CurrentThreadListenersRunAtOnceAndMainThreadOnesInALaterFrame) {
    Recorder current("current", &calls), main("main", &calls), late("late", &calls);
    Manager().AddApplicationToBackgroundOnCurrentThreadAction(current.Action());
    Manager().AddApplicationToBackgroundOnMainThreadAction(main.Action());

    std::thread::id reporter;
    OnOtherThread([&] {
        reporter = std::this_thread::get_id();
        // The main thread is blocked in the join here, so the reporting thread can read calls
        // without a race.
        engine::Lifecycle::Pause(false);
        EXPECT_EQ(calls, Calls{"current:home"});  // before the report returns
    });
    ASSERT_EQ(current.threads, std::vector<std::thread::id>{reporter});
    // The main-thread listener was posted by the report and needs this tick to run.
    engine.Tick(1 / 60.0);
    EXPECT_EQ(calls, (Calls{"current:home", "main:home"}));
    EXPECT_EQ(main.threads, std::vector<std::thread::id>{std::this_thread::get_id()});

    // The posted call reads the list as it stands when it runs.
    calls.clear();
    Manager().AddApplicationToForegroundOnMainThreadAction(main.Action());
    // Even when the report comes from the main thread itself, the call is posted and not made at
    // once, which leaves room to change the list before the tick.
    engine::Lifecycle::Resume(true);
    Manager().RemoveApplicationToForegroundOnMainThreadAction(main.Action());
    Manager().AddApplicationToForegroundOnMainThreadAction(late.Action());
    EXPECT_TRUE(calls.empty());
    engine.Tick(1 / 60.0);
    // Had the list been copied when Resume was reported, the entry would be "main:game".
    EXPECT_EQ(calls, Calls{"late:game"});
}

TEST_F(QxLifecycleTest, RemovingTakesOutTheLastRegistrationOfThatListener) {
    Recorder a("a", &calls), b("b", &calls), stranger("stranger", &calls);
    Manager().AddApplicationToForegroundOnCurrentThreadAction(a.Action());
    Manager().AddApplicationToForegroundOnCurrentThreadAction(b.Action());
    Manager().AddApplicationToForegroundOnCurrentThreadAction(a.Action());
    Manager().AddApplicationToForegroundOnCurrentThreadAction(b.Action());
    // The list is a, b, a, b. Taking out the last a leaves a, b, b; taking out the first would
    // leave b, a, b.
    Manager().RemoveApplicationToForegroundOnCurrentThreadAction(a.Action());
    // Removing an unregistered listener changes nothing, and neither does removing b from the
    // background list, which is separate from the foreground one.
    Manager().RemoveApplicationToForegroundOnCurrentThreadAction(stranger.Action());
    Manager().RemoveApplicationToBackgroundOnCurrentThreadAction(b.Action());  // the other direction
    engine::Lifecycle::Pause();
    engine::Lifecycle::Resume();
    EXPECT_EQ(calls, (Calls{"a:game", "b:game", "b:game"}));
}

TEST_F(QxLifecycleTest, AThrowingCurrentThreadListenerSkipsTheRestOfThatMoveAndIsLogged) {
    struct Case {
        bool toForeground;
        std::string logged;
    };
    for (const Case& c : {Case{false, "SessionMgr - QxLifecycleManager To Background Crash"},
                          Case{true, "SessionMgr - QxLifecycleManager To Foreground Crash "}}) {
        calls.clear();
        lines.clear();
        // Drops the listeners of the previous case. The log manager is reset as well, so the
        // recorder has to be added again.
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        Basic::Log::LogManager::Instance().AddLogger(std::make_unique<corvane::testing::LogRecorder>(&lines));
        Recorder first("first", &calls), after("after", &calls), main("main", &calls);
        QxLifecycleManager::Action thrower = [](bool) { throw std::runtime_error("listener failed"); };
        // Picks the registration method for the direction under test, so the order first, thrower,
        // after is the same in both cases.
        auto add = c.toForeground ? &QxLifecycleManager::AddApplicationToForegroundOnCurrentThreadAction
                                  : &QxLifecycleManager::AddApplicationToBackgroundOnCurrentThreadAction;
        (Manager().*add)(first.Action());
        (Manager().*add)(thrower);
        (Manager().*add)(after.Action());
        if (c.toForeground)
            Manager().AddApplicationToForegroundOnMainThreadAction(main.Action());
        else
            Manager().AddApplicationToBackgroundOnMainThreadAction(main.Action());

        // A resume needs a pause before it. In the foreground case no background listener is
        // registered, so this pause leaves no entry.
        engine::Lifecycle::Pause();
        if (c.toForeground) engine::Lifecycle::Resume();
        engine.Tick(1 / 60.0);
        // The listener after the thrower is missing, but the main-thread one still runs on the
        // tick: the exception cuts short just the current-thread round.
        EXPECT_EQ(calls, (Calls{"first:game", "main:game"})) << c.logged;
        ASSERT_EQ(lines.size(), 1u) << c.logged;
        EXPECT_EQ(lines[0].msg, c.logged);
        EXPECT_EQ(lines[0].module, "SessionMgr");
        EXPECT_EQ(lines[0].level, "P1");
        EXPECT_EQ(corvane::testing::WhatOf(lines[0].exception), "listener failed");
        // The background case ends paused, so this returns the lifecycle to its starting state for
        // the next one.
        engine::Lifecycle::ResetForTests();
    }
}

TEST_F(QxLifecycleTest, ThePlatformAnswersFollowTheEngineLifecycle) {
    auto& api = Manager().PlatformApi();
    // Both answers are true before any report is made, and a pause turns both false.
    EXPECT_TRUE(api.IsApplicationInForeground());
    EXPECT_TRUE(api.IsPlayerRunning());
    engine::Lifecycle::Pause();
    EXPECT_FALSE(api.IsApplicationInForeground());
    EXPECT_FALSE(api.IsPlayerRunning());
}

TEST_F(QxLifecycleTest, AnActionStartedInANewThreadGetsItsParameterThere) {
    std::latch done(1);
    std::thread::id ranOn;
    bool got = false;
    QxLifecycleManager::StartActionInNewAndroidThread(
        [&](bool param) {
            ranOn = std::this_thread::get_id();
            got = param;
            // Counting down comes last, so both results are written before the waiting thread can
            // read them.
            done.count_down();
        },
        true);
    // The action captures locals by reference, so the test must not go on or return until it has
    // finished.
    done.wait();
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(got);

    // A failing action is logged instead of ending the process.
    QxLifecycleManager::StartActionInNewAndroidThread(
        [](bool) { throw std::runtime_error("thread action failed"); }, false);
    // Nothing signals the end of this action, so the log is polled. The exception is looked for in
    // the engine log, not in the recorder's lines.
    EXPECT_TRUE(corvane::testing::Eventually([&] { return log.Count(engine::LogType::Exception) == 1; }));
}

}  // namespace qx_lifecycle_test
