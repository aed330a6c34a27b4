/*
 * Tests GameTimer, a static scheduler that runs callbacks by game time from a sweep made once a
 * frame. Schedule adds an event and may bind it to a Handle; the sweep, driven here by Tick and
 * RunFrames, visits events from the newest to the oldest, up to 500 a frame, and returns finished
 * ones to a pool. A cancelled event stays listed until the next sweep removes it. Events and pool
 * are shared by the whole process, so the fixture clears them before and after each test.
 */
#include "core/timer/game_timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "testing/log/log_recorder.h"
#include "testing/log_capture.h"

namespace game_timer_test {

constexpr double kFrame = 1.0 / 60;

class GameTimerTest : public ::testing::Test {
protected:
    GameTimerTest() {
        GameTimer::DestroyAll();
        Basic::Log::LogManager::Instance().AddLogger(std::make_unique<corvane::testing::LogRecorder>(&lines));
    }
    ~GameTimerTest() override {
        GameTimer::DestroyAll();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }

    // A callback that notes the frame of each run under a name.
    GameTimer::Callback Note(std::string name) {
        return [this, name] { runs.push_back(name + "@" + std::to_string(engine::Time::FrameCount())); };
    }
    int Active() const { return GameTimer::EditorGetStats().Active; }

    corvane::testing::LogCapture log;
    // Declared before the engine and so destroyed after it; the recorder and the Note callbacks
    // write into these vectors.
    std::vector<corvane::testing::LoggedLine> lines;
    std::vector<std::string> runs;
    engine::Engine engine;
};

using Runs = std::vector<std::string>;

TEST_F(GameTimerTest, RunsAfterItsDelayAndRepeatsAtItsInterval) {
    int once = 0, atDelay = 0, everyVisit = 0, now = 0;
    // 0.51 s falls between frame 30 (0.500 s) and frame 31 (0.517 s), so rounding cannot move the
    // first run to another frame.
    GameTimer::Schedule(0.51, [&] { ++once; });
    GameTimer::Schedule(
        0.51, [&] { ++atDelay; }, 3);  // interval -1: the delay
    GameTimer::Schedule(
        0.51, [&] { ++everyVisit; }, 0, 0.0);  // unlimited, at every visit
    GameTimer::Schedule(-2, [&] { ++now; });   // due at its first visit
    engine.Tick(kFrame);
    EXPECT_EQ(now, 1);
    EXPECT_EQ(once, 0);
    engine.RunFrames(30);  // game time 0.517
    EXPECT_EQ(once, 1);
    EXPECT_EQ(atDelay, 1);
    EXPECT_EQ(everyVisit, 1);
    engine.RunFrames(90);  // 2.02 s
    EXPECT_EQ(once, 1);
    EXPECT_EQ(atDelay, 3);  // about 0.5, 1.0 and 1.5 s, and then it ends
    // One run by frame 31 and one in each of the 90 frames after it.
    EXPECT_EQ(everyVisit, 91);
    EXPECT_EQ(Active(), 1);
    EXPECT_EQ(GameTimer::EditorGetStats().Inactive, 3);  // pooled
}

TEST_F(GameTimerTest, EventsDueTogetherRunNewestFirstAndNewOnesWaitAFrame) {
    GameTimer::Schedule(0, Note("a"));
    GameTimer::Schedule(0, [this] {
        runs.push_back("b@" + std::to_string(engine::Time::FrameCount()));
        // Added during the sweep, it is first visited in frame 2, so a callback that schedules
        // with no delay cannot keep one sweep going for ever.
        GameTimer::Schedule(0, Note("added"));
    });
    GameTimer::Schedule(0, Note("c"));
    engine.RunFrames(2);
    EXPECT_EQ(runs, (Runs{"c@1", "b@1", "a@1", "added@2"}));
}

TEST_F(GameTimerTest, VisitsAtMost500EventsAFrameAndCarriesOnWhereItStopped) {
    std::vector<int> frameOf(600, 0);
    for (int i = 0; i < 600; ++i)
        GameTimer::Schedule(0, [&, i] { frameOf[i] = static_cast<int>(engine::Time::FrameCount()); });
    engine.Tick(kFrame);
    // Frame 1 visits the newest 500, numbers 599 down to 100, and frame 2 the remaining 99 to 0.
    EXPECT_EQ(Active(), 100);
    engine.Tick(kFrame);
    EXPECT_EQ(Active(), 0);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(frameOf[i], 2) << i;  // the oldest hundred
    for (int i = 100; i < 600; ++i) EXPECT_EQ(frameOf[i], 1) << i;
}

TEST_F(GameTimerTest, EventsThatAreNotDueCountAsVisits) {
    int ranAt = 0;
    GameTimer::Schedule(0, [&] { ranAt = static_cast<int>(engine::Time::FrameCount()); });
    // These are newer than the due event and use up the whole budget of 500 in frame 1, so it has
    // to wait until frame 2 though it was due at once.
    for (int i = 0; i < 500; ++i) GameTimer::Schedule(100, [] {});
    engine.Tick(kFrame);
    EXPECT_EQ(ranAt, 0);
    engine.Tick(kFrame);
    EXPECT_EQ(ranAt, 2);
    EXPECT_EQ(Active(), 500);
}

TEST_F(GameTimerTest, RunsOnceAfterAPauseOrALongFrameWithoutCatchingUp) {
    int runs = 0;
    GameTimer::Handle handle;
    GameTimer::Schedule(
        1, [&] { ++runs; }, 0, 1.0, &handle);
    engine.RunFrames(70);
    ASSERT_EQ(runs, 1);

    engine.AdvanceRealtime(3600);  // in the background: the game clock stands still
    engine.Tick(kFrame);
    EXPECT_EQ(runs, 1);

    // 30 times a third of a second is 10 s, about ten intervals, yet the event runs once more and
    // not ten times. The scale is put back so that the last tick is a plain frame again.
    engine::Time::SetTimeScale(30);
    engine.Tick(1.0 / 3);  // ten seconds of game time in one frame
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(runs, 2);
    // The next run counts from now and not from the missed times.
    EXPECT_NEAR(handle.TimeOfNextIteration(), engine::Time::GameTime() + 1, 1e-9);
    engine.Tick(kFrame);
    EXPECT_EQ(runs, 2);
}

TEST_F(GameTimerTest, HandleCancelsAndRebindingCancelsTheOldEvent) {
    int first = 0, second = 0;
    GameTimer::Handle handle;
    EXPECT_FALSE(handle.Active());
    GameTimer::Schedule(
        1, [&] { ++first; }, 4, 0.5, &handle);
    ASSERT_TRUE(handle.Active());
    EXPECT_EQ(handle.IterationsTotal(), 4);
    EXPECT_EQ(handle.IterationsLeft(), 4);
    EXPECT_DOUBLE_EQ(handle.Delay(), 1.0);
    // The delay and the three intervals after the first run: 1 + 3 * 0.5.
    EXPECT_DOUBLE_EQ(handle.DurationTotal(), 2.5);
    EXPECT_DOUBLE_EQ(handle.DurationLeft(), 2.5);

    GameTimer::Schedule(
        0.1, [&] { ++second; }, &handle);  // the old event never runs
    engine.RunFrames(200);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    GameTimer::Schedule(
        1, [&] { ++first; }, &handle);
    handle.Cancel();
    EXPECT_FALSE(handle.Active());
    EXPECT_EQ(handle.TimeOfNextIteration(), 0);
    // The handle lets go at once, but the event stays in the list until the next sweep takes it
    // out.
    EXPECT_EQ(Active(), 1);
    engine.Tick(kFrame);
    EXPECT_EQ(Active(), 0);
    engine.RunFrames(100);
    EXPECT_EQ(first, 0);
}

TEST_F(GameTimerTest, APooledEventReusedUnderANewIdNoLongerAnswersToAnOldHandle) {
    GameTimer::Handle old, fresh;
    GameTimer::Schedule(
        0, [] {}, &old);
    engine.Tick(kFrame);
    ASSERT_FALSE(old.Active());
    GameTimer::Schedule(
        5, [] {}, &fresh);
    EXPECT_EQ(GameTimer::EditorGetStats().Created, 1);  // the same event, reused
    EXPECT_TRUE(fresh.Active());
    EXPECT_FALSE(old.Active());
    // Both calls go through a stale handle and must leave the event now bound to fresh alone.
    old.SetPaused(true);
    old.Cancel();
    EXPECT_FALSE(fresh.Paused());
    EXPECT_TRUE(fresh.Active());
}

TEST_F(GameTimerTest, APausedEventIsDelayedByThePause) {
    int runs = 0;
    GameTimer::Handle handle;
    GameTimer::Schedule(
        1, [&] { ++runs; }, &handle);
    engine.RunFrames(30);
    handle.SetPaused(true);
    engine.RunFrames(180);  // paused for 3 s
    EXPECT_EQ(runs, 0);
    handle.SetPaused(false);
    // Half a second had passed before the pause of 3 s, so the run moves from 1 s to 4 s. The
    // tolerance is a little over one frame, about 0.017 s.
    EXPECT_NEAR(handle.TimeOfNextIteration(), 4.0, 0.02);
    // Frame 238 is at 3.97 s and frame 242 at 4.03 s, just before and just after the due time.
    engine.RunFrames(28);
    EXPECT_EQ(runs, 0);
    engine.RunFrames(4);
    EXPECT_EQ(runs, 1);
}

TEST_F(GameTimerTest, LifeTimeEndsWithTheFinalCallbackOrWithoutOne) {
    int ticks = 0, finals = 0, quiet = 0;
    GameTimer::Schedule(
        1, [&] { ++ticks; }, [&] { ++finals; }, 10, 1);
    // No final callback: once its life is over the event ends instead of running at every visit.
    GameTimer::Schedule(
        5, [&] { ++quiet; }, nullptr, nullptr, nullptr, nullptr, 0, 5, 2);
    engine.RunFrames(60 * 15);
    // The tenth run and the end of the life both fall at about 10 s, so either 9 or 10 runs are
    // accepted.
    EXPECT_GE(ticks, 9);
    EXPECT_LE(ticks, 10);
    EXPECT_EQ(finals, 1);
    EXPECT_EQ(quiet, 0);
    EXPECT_EQ(Active(), 0);
}

TEST_F(GameTimerTest, CancellingItselfInsideItsCallbackHolds) {
    int runs = 0, next = 0;
    GameTimer::Handle handle;
    // Unlimited and due at every visit: if the sweep kept the event going after its callback, the
    // cancel would be lost and runs would grow with each frame.
    GameTimer::Schedule(
        0,
        [&] {
            ++runs;
            handle.Cancel();
        },
        0, 0.0, &handle);
    GameTimer::Handle again;
    GameTimer::Schedule(
        0,
        [&] {
            ++runs;
            GameTimer::Schedule(
                0.5, [&] { ++next; }, &again);  // replaces this very event
        },
        0, 0.0, &again);
    engine.RunFrames(60);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(next, 1);
    EXPECT_EQ(Active(), 0);
}

TEST_F(GameTimerTest, AThrowingCallbackIsReportedAndTheSweepGoesOn) {
    int throws = 0, others = 0;
    // Older than the throwing event, so it is visited after it; it shows that the exception does
    // not end the sweep.
    GameTimer::Schedule(
        0, [&] { ++others; }, 0, 0.0);
    GameTimer::Schedule(
        0,
        [&] {
            ++throws;
            throw std::runtime_error("broken callback");
        },
        0, 0.0);
    engine.RunFrames(3);
    EXPECT_EQ(throws, 3);
    EXPECT_EQ(others, 3);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(corvane::testing::WhatOf(lines[0].exception), "broken callback");
}

TEST_F(GameTimerTest, BadRequestsGetAnErrorLine) {
    GameTimer::Handle handle;
    GameTimer::Schedule(1, GameTimer::Callback(), &handle);
    EXPECT_EQ(Active(), 0);
    EXPECT_EQ(handle.Id(), 0);
    // The handle keeps the id it was given although no event has it, and reports the failure.
    handle.SetId(12345);
    EXPECT_EQ(handle.Id(), 12345);
    EXPECT_FALSE(handle.Active());
    auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].message, "Error: (GameTimer) Aborted event because function is null.");
    EXPECT_EQ(entries[1].message, "Error: (GameTimer.Handle) Failed to assign event with Id '12345'.");
}

struct Shop {
    int refreshes = 0;
    void Refresh() { ++refreshes; }
    void Restock(const Logic::Object&) {}
};

TEST_F(GameTimerTest, CancelsByCallbackByNameOrAll) {
    Shop shop;
    // Built from object, method and name, so the one made separately below compares equal to it. A
    // lambda is given no name and is listed as "delegate".
    GameTimer::Callback refresh({&shop, &Shop::Refresh}, "Refresh");
    int anonymous = 0;
    GameTimer::Schedule(0.5, refresh);
    GameTimer::Schedule(0.5, GameTimer::Callback({&shop, &Shop::Refresh}, "Refresh"));
    GameTimer::Schedule(0.5, [&] { ++anonymous; });
    GameTimer::Schedule(0.5, [&] { ++anonymous; });
    GameTimer::Schedule(0.5, GameTimer::ArgCallback({&shop, &Shop::Restock}, "Restock"),
                        Logic::Object(Logic::List{1, "two"}));
    // Indexes follow the order of scheduling, so the five events are 0 to 4. The items of a List
    // argument are printed as separate arguments.
    EXPECT_EQ(GameTimer::EditorGetMethodInfo(4), "Restock(1, two)");
    EXPECT_EQ(GameTimer::EditorGetMethodInfo(2), "delegate()");
    EXPECT_EQ(GameTimer::EditorGetMethodInfo(5), "Argument out of range.");
    EXPECT_EQ(GameTimer::EditorGetMethodId(-1), 0);

    EXPECT_TRUE(GameTimer::Cancel(refresh));  // an equal delegate: the newest of the two
    // The cancelled event keeps its place for now, but answers with id 0.
    EXPECT_EQ(GameTimer::EditorGetMethodId(1), 0);
    EXPECT_NE(GameTimer::EditorGetMethodId(0), 0);
    EXPECT_TRUE(GameTimer::CancelAll("delegate"));
    EXPECT_FALSE(GameTimer::CancelAll("Missing"));
    engine.RunFrames(40);
    EXPECT_EQ(shop.refreshes, 1);
    EXPECT_EQ(anonymous, 0);

    GameTimer::Schedule(0.5, refresh);
    GameTimer::CancelAll();
    engine.RunFrames(40);
    EXPECT_EQ(shop.refreshes, 1);
    EXPECT_FALSE(GameTimer::Cancel(refresh));
}

TEST_F(GameTimerTest, PlaceholderAndDestroyAll) {
    GameTimer::Handle placeholder, live;
    // Takes no callback; the event just makes the handle active until the next sweep.
    GameTimer::Schedule(placeholder);
    EXPECT_TRUE(placeholder.Active());
    engine.Tick(kFrame);
    EXPECT_FALSE(placeholder.Active());

    GameTimer::Schedule(
        10, [] {}, &live);
    GameTimer::DestroyAll();
    EXPECT_FALSE(live.Active());
    // The pool is emptied too, so the count of created events starts again.
    EXPECT_EQ(GameTimer::EditorGetStats().Created, 0);
}

TEST_F(GameTimerTest, LivesOnOneKeptObjectAndAStrayTimerRemovesItself) {
    int runs = 0, later = 0;
    GameTimer::Schedule(
        0, [&] { ++runs; }, 0, 0.0);
    engine.Scenes().Register("next", [](engine::Scene&) {});
    engine.Scenes().LoadScene("next");
    engine.RunFrames(2);
    EXPECT_EQ(runs, 2);  // kept across the single load
    engine::GameObject* kept = engine.Scenes().PersistentScene()->FindRoot("GameTimers");
    ASSERT_NE(kept, nullptr);

    engine::GameObject* stray = engine::GameObject::Create("stray");
    stray->AddComponent<GameTimer>();
    engine.RunFrames(2);
    // Two frames add two runs, where a second sweep by the stray timer would have added more.
    EXPECT_EQ(runs, 4);  // still one sweep a frame
    EXPECT_EQ(stray->GetComponent<GameTimer>(), nullptr);

    engine::Object::Destroy(kept);
    engine.RunFrames(3);
    EXPECT_EQ(runs, 5);                        // gone at the end of the first of these frames
    GameTimer::Schedule(0, [&] { ++later; });  // a new object; the lists survived
    engine.Tick(kFrame);
    // The unlimited event from the start of the test goes on under the new object.
    EXPECT_EQ(runs, 6);
    EXPECT_EQ(later, 1);
}

}  // namespace game_timer_test
