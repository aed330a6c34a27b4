/*
 * Drives the once-a-second game tick, both through engine frames and by calling TimerTick
 * directly, and checks which callbacks run, in what order and how often. Receivers append their
 * names to one shared list, so a single vector comparison covers the order of a whole round, while
 * a recorder collects what the tick logs. The tick is a singleton scheduled through GameTimer, so
 * the fixture clears both around each test. Tests that run frames check the schedule; tests that
 * call TimerTick check one round of callbacks.
 */
#include "core/timer/grand_tick_timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "engine/engine.h"
#include "engine/time.h"
#include "testing/log/log_recorder.h"
#include "testing/log_capture.h"

namespace grand_tick_timer_test {

using core::LocalDateTime;
using Calls = std::vector<std::string>;

// A callback target that leaves its name in the shared list and keeps the times it was given. The
// list is borrowed, so it must outlive the receiver.
struct Receiver {
    Receiver(std::string n, Calls* c) : name(std::move(n)), calls(c) {}
    std::string name;
    Calls* calls;
    std::vector<LocalDateTime> times;
    void TimerTick(LocalDateTime now) {
        calls->push_back(name);
        times.push_back(now);
    }
    // Two results from the same receiver count as the same callback; adding again and removing
    // both depend on that.
    GrandTickTimer::TickCallback Callback() { return {this, &Receiver::TimerTick}; }
};

class GrandTick : public ::testing::Test {
protected:
    GrandTick() {
        GameTimer::DestroyAll();
        Basic::Log::LogManager::Instance().AddLogger(std::make_unique<corvane::testing::LogRecorder>(&lines));
    }
    // The body runs before the members are destroyed, so the recorder's pointer to lines and the
    // receivers' pointers to calls still have their targets while the singletons are reset.
    ~GrandTick() override {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        GameTimer::DestroyAll();
    }
    // Asks for the instance on each use instead of keeping a reference, because a test may reset
    // the singleton halfway.
    GrandTickTimer& Tick() { return GrandTickTimer::Instance(); }

    corvane::testing::LogCapture log;
    std::vector<corvane::testing::LoggedLine> lines;
    engine::Engine engine;
    Calls calls;
};

TEST_F(GrandTick, TicksOnceASecondOfGameTimeWithoutCatchingUp) {
    int ticks = 0;
    Tick().AddCallback(TimerCallbackType::Data, [&](LocalDateTime) { ++ticks; });
    // At sixty frames a second this is 3.5 seconds of game time. The spare half second keeps the
    // count away from a rounding edge.
    engine.RunFrames(60 * 3 + 30);
    EXPECT_EQ(ticks, 3);

    engine.AdvanceRealtime(600);  // ten minutes in the background
    // The one frame after the pause adds a sixtieth of a second, so game time is still short of
    // the fourth second.
    engine.Tick(1.0 / 60);
    EXPECT_EQ(ticks, 3);
    engine::Time::SetTimeScale(30);
    engine.Tick(1.0 / 3);  // a ten-second frame
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(ticks, 4);
    // After the long frame the next tick is a full second away: 59 frames do not reach it, and the
    // two after them pass it.
    engine.RunFrames(59);
    EXPECT_EQ(ticks, 4);
    engine.RunFrames(2);
    EXPECT_EQ(ticks, 5);
}

TEST_F(GrandTick, DataCallbacksRunBeforeUICallbacksWithOneTime) {
    Receiver ui1{"ui1", &calls}, data1{"data1", &calls}, ui2{"ui2", &calls}, data2{"data2", &calls};
    // Groups are added alternately, so plain order of adding would give ui1, data1, ui2, data2 and
    // fail the check.
    Tick().AddCallback(TimerCallbackType::UI, ui1.Callback());
    Tick().AddCallback(TimerCallbackType::Data, data1.Callback());
    Tick().AddCallback(TimerCallbackType::UI, ui2.Callback());
    Tick().AddCallback(TimerCallbackType::Data, data2.Callback());
    Tick().TimerTick();
    EXPECT_EQ(calls, (Calls{"data1", "data2", "ui1", "ui2"}));
    // The first and the last receiver called hold the same time, so one value serves both groups.
    EXPECT_EQ(data1.times, ui2.times);
}

TEST_F(GrandTick, AddingAgainKeepsOneRegistrationAtTheEnd) {
    Receiver a{"a", &calls}, b{"b", &calls};
    Tick().AddCallback(TimerCallbackType::Data, a.Callback());
    Tick().AddCallback(TimerCallbackType::Data, a.Callback());
    Tick().TimerTick();
    EXPECT_EQ(calls, (Calls{"a"}));

    calls.clear();
    Tick().AddCallback(TimerCallbackType::Data, b.Callback());
    // a was registered before b, and adding it again moves it behind b. The second a in the
    // expected list comes from the UI group.
    Tick().AddCallback(TimerCallbackType::Data, a.Callback());
    Tick().AddCallback(TimerCallbackType::UI, a.Callback());  // another group is another registration
    Tick().TimerTick();
    EXPECT_EQ(calls, (Calls{"b", "a", "a"}));

    calls.clear();
    Tick().RemoveCallback(TimerCallbackType::Data, a.Callback());
    // Removing a callback that is already gone does no harm, and the UI registration of a stays.
    Tick().RemoveCallback(TimerCallbackType::Data, a.Callback());
    Tick().TimerTick();
    EXPECT_EQ(calls, (Calls{"b", "a"}));
}

TEST_F(GrandTick, AThrowingCallbackIsLoggedAndTheRestOfItsGroupStillRuns) {
    Receiver after{"after", &calls}, ui{"ui", &calls};
    // The throwing callback comes first, so the rest of its group and the whole UI group still
    // have to run after the failure.
    Tick().AddCallback(TimerCallbackType::Data,
                       [](LocalDateTime) { throw std::runtime_error("daily reset failed"); });
    Tick().AddCallback(TimerCallbackType::Data, after.Callback());
    Tick().AddCallback(TimerCallbackType::UI, ui.Callback());
    Tick().TimerTick();
    EXPECT_EQ(calls, (Calls{"after", "ui"}));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].fatal);
    EXPECT_EQ(lines[0].module, "GrandTickTimer");
    EXPECT_EQ(lines[0].level, "P1");
    EXPECT_EQ(corvane::testing::WhatOf(lines[0].exception), "daily reset failed");
}

TEST_F(GrandTick, ACallbackRemovedDuringTheTickIsNotCalledAfterwards) {
    auto gone = std::make_unique<Receiver>("gone", &calls);
    Receiver added{"added", &calls};
    GrandTickTimer::TickCallback goneCallback = gone->Callback();
    Tick().AddCallback(TimerCallbackType::Data, [&](LocalDateTime) {
        calls.push_back("first");
        Tick().RemoveCallback(TimerCallbackType::Data, goneCallback);
        // From here a call to goneCallback would reach a destroyed receiver, so the removal has to
        // take effect within the running round.
        gone.reset();  // its owner goes with it
        // A callback added during a round waits for a later one, which is why the expected list
        // holds just "first".
        Tick().AddCallback(TimerCallbackType::Data, added.Callback());
    });
    Tick().AddCallback(TimerCallbackType::Data, goneCallback);
    Tick().TimerTick();
    EXPECT_EQ(calls, (Calls{"first"}));
}

TEST_F(GrandTick, ResettingTheTickEndsItsRepeatingEvent) {
    int ticks = 0;
    Tick().AddCallback(TimerCallbackType::UI, [&](LocalDateTime) { ++ticks; });
    engine.RunFrames(70);
    ASSERT_EQ(ticks, 1);
    GrandTickTimer::ResetForTests();
    engine.RunFrames(130);  // the old event would reach a destroyed tick
    EXPECT_EQ(ticks, 1);
    // No active timer is left, so the event itself was cancelled and does not keep firing without
    // effect.
    EXPECT_EQ(GameTimer::EditorGetStats().Active, 0);
}

}  // namespace grand_tick_timer_test
