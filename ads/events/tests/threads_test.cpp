/*
 * Checks, on real queues and threads, the order and failure rules of the serial-thread and
 * main-thread helpers. The looper tests drive a Looper from the test thread itself under a manual
 * clock, so a message becomes due only when the test advances time. The ThreadSwitcher test uses
 * the process-wide serial thread and waits on futures instead. The main loom tests step an engine
 * frame by frame, because queued work there runs as frames pass.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <vector>

#include "ads/events/ad_helper_clock.h"
#include "ads/events/ad_helper_log.h"
#include "ads/events/ad_helper_main_loom.h"
#include "ads/events/thread_safe_list.h"
#include "ads/events/thread_switcher.h"
#include "engine/engine.h"

namespace com::plovra::helper {
namespace {

class ManualClock : public ::testing::Test {
protected:
    // Time stands still from here until a test advances it, so a message due in 100 ms can be
    // checked at exactly 99 and 100.
    void SetUp() override { AdHelperClock::UseManualForTests(1'700'000'000'000); }
    void TearDown() override { AdHelperClock::UseRealForTests(); }
};

using LooperTest = ManualClock;

// Runs what is due now and never waits: Next() gives null both for an empty queue and for a head
// that is not due yet, and either ends the loop.
std::vector<std::string> Drain(Looper& looper) {
    std::vector<std::string> order;
    while (auto msg = looper.Queue().Next()) msg->action();
    return order;
}

TEST_F(LooperTest, MessagesRunByDueTimeAndEqualTimesInPostingOrder) {
    Looper looper;
    Handler handler(&looper);
    std::vector<std::string> order;
    handler.Post([&] { order.push_back("a@100"); }, 100);
    handler.Post([&] { order.push_back("b@100"); }, 100);
    handler.Post([&] { order.push_back("c@50"); }, 50);  // posted later, due earlier
    handler.Post([&] { order.push_back("d@-5"); }, -5);  // a negative delay is due at once
    handler.Post([&] { order.push_back("e@0"); }, 0);
    // Nothing has advanced yet, so only the two immediate messages are due. The delay of -5 is
    // raised to 0, which ties it with e@0, and the tie goes to the one posted first.
    Drain(looper);
    EXPECT_EQ(order, (std::vector<std::string>{"d@-5", "e@0"}));
    AdHelperClock::AdvanceForTests(99);
    Drain(looper);
    EXPECT_EQ(order.back(), "c@50");
    EXPECT_EQ(order.size(), 3u);
    // 99 + 1 = 100, the exact due time: a message runs once the clock equals its time, not only
    // after it.
    AdHelperClock::AdvanceForTests(1);
    Drain(looper);
    EXPECT_EQ(order, (std::vector<std::string>{"d@-5", "e@0", "c@50", "a@100", "b@100"}));
}

TEST_F(LooperTest, AThrowingActionIsLoggedAndTheNextStillRuns) {
    AdHelperLog::ResetForTests();
    // Static, so the logger lambda can reach it without a capture; it outlives the test, hence the
    // clear before use.
    static std::vector<std::string> warnings;
    warnings.clear();
    AdHelperLog::AddLogger(
        AdHelperLogLevel::Warn,
        AdHelperLog::Logger::Of([](AdHelperLogLevel, const std::string& m) { warnings.push_back(m); }));
    Looper looper;
    Handler handler(&looper);
    bool ran = false;
    handler.Post([] { throw std::runtime_error("boom"); }, 0);
    handler.Post([&] { ran = true; }, 0);
    // A message whose action threw still counts as executed, so Execute reports true and the
    // second call goes on to the next message.
    EXPECT_TRUE(looper.Execute());
    EXPECT_TRUE(looper.Execute());
    EXPECT_TRUE(ran);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "ThreadSwitcher call action error: boom");
    AdHelperLog::ResetForTests();
}

TEST_F(LooperTest, AHandlerRemovesOnlyItsOwnMessages) {
    Looper looper;
    Handler mine(&looper);
    Handler other(&looper);
    std::vector<std::string> order;
    mine.Post([&] { order.push_back("mine1"); }, 0);
    other.Post([&] { order.push_back("other1"); }, 0);
    mine.Post([&] { order.push_back("mine2"); }, 10);
    other.Post([&] { order.push_back("other2"); }, 20);
    // Messages are matched by the handler that posted them, so this drops mine1, already due, as
    // well as mine2, due in 10 ms, and leaves both of the other handler.
    mine.RemoveMessages();
    AdHelperClock::AdvanceForTests(20);
    Drain(looper);
    EXPECT_EQ(order, (std::vector<std::string>{"other1", "other2"}));
}

TEST(ThreadSwitcherTest, ZeroDelayRunsInlineOnTheSerialThreadAndIsPostedFromElsewhere) {
    std::promise<std::pair<bool, bool>> result;
    ThreadSwitcher::RunOnSerialThread(
        [&] {
            bool inner = false;
            ThreadSwitcher::RunOnSerialThread([&] { inner = true; }, 0);
            // Ran before RunOnSerialThread returned.
            result.set_value({ThreadSwitcher::IsOnSerialThread(), inner});
        },
        0);
    // Blocks until the posted lambda has set the result, which also keeps the promise it captured
    // by reference alive long enough.
    auto [onSerial, inline_] = result.get_future().get();
    EXPECT_TRUE(onSerial);
    EXPECT_TRUE(inline_);
    EXPECT_FALSE(ThreadSwitcher::IsOnSerialThread());

    std::atomic<bool> posted{false};
    ThreadSwitcher::RunOnSerialThread([&] { posted = true; }, 0);
    // The flush posts its own marker with no delay behind the action above, so once it returns
    // that action has run.
    ThreadSwitcher::FlushForTests();
    EXPECT_TRUE(posted);
}

TEST(ThreadSafeListTest, OperationsAndTheirErrors) {
    ThreadSafeList<int> list;
    list.Add(1);
    list.Add(3);
    // The list is 1, 3 before this and 1, 2, 3 after it, so the 3 moves to index 2.
    list.Insert(1, 2);
    EXPECT_EQ(list.Count(), 3u);
    EXPECT_EQ(list.Get(1), 2);
    EXPECT_TRUE(list.Remove(3));
    EXPECT_FALSE(list.Remove(3));
    EXPECT_FALSE(list.Contains(3));
    EXPECT_THROW(list.RemoveAt(5), std::out_of_range);
    list.Add(4);  // the lock was released after the error
    EXPECT_EQ(list.Count(), 3u);
}

class MainLoomTest : public ::testing::Test {
protected:
    void SetUp() override { AdHelperMainLoom::ResetForTests(); }
    void TearDown() override { AdHelperMainLoom::ResetForTests(); }
};

// Work queued before Initialize is kept and runs in the first frame afterwards; once a frame has
// run, a call without delay from the main thread runs inline, taking runs from 1 to 1 + 10 = 11.
TEST_F(MainLoomTest, BeforeThePumpExistsWorkWaitsForTheNextFrame) {
    engine::Engine engine;
    int runs = 0;
    AdHelperMainLoom::QueueOnMainThread([&](std::any) { ++runs; }, {});
    EXPECT_EQ(runs, 0) << "no main thread is known yet";
    AdHelperMainLoom::Initialize();
    engine.RunFrames(1);
    EXPECT_EQ(runs, 1);
    // Now known: on the main thread it runs at once.
    AdHelperMainLoom::QueueOnMainThread([&](std::any p) { runs += std::any_cast<int>(p); }, 10);
    EXPECT_EQ(runs, 11);
}

TEST_F(MainLoomTest, DelayedWorkRunsOnTheFirstFrameThatReachedItsTime) {
    engine::Engine engine;
    AdHelperMainLoom::Initialize();
    engine.RunFrames(1);
    int runs = 0;
    AdHelperMainLoom::QueueOnMainThread([&](std::any) { ++runs; }, {}, 0.5f);
    EXPECT_EQ(runs, 0) << "a delay is kept even on the main thread";
    engine.RunFrames(29, 1.0 / 60.0);  // 0.483 s
    EXPECT_EQ(runs, 0);
    // 31 frames of 1/60 s come to about 0.517 s. Going one frame past the 30th keeps the check
    // from depending on how thirty additions of 1/60 round against 0.5.
    engine.RunFrames(2, 1.0 / 60.0);
    EXPECT_EQ(runs, 1);
}

TEST_F(MainLoomTest, WorkFromAnotherThreadRunsInTheNextFrameAndOneFailureSparesTheRest) {
    engine::Engine engine;
    AdHelperMainLoom::Initialize();
    engine.RunFrames(1);
    std::vector<int> ran;
    // The thread is joined before ran is read, so the vector needs no lock. The failing work is
    // queued first, so the 2 can only appear if the frame goes on after the exception.
    std::thread([&] {
        AdHelperMainLoom::QueueOnMainThread([](std::any) { throw std::runtime_error("bad"); }, {});
        AdHelperMainLoom::QueueOnMainThread([&](std::any) { ran.push_back(2); }, {});
    }).join();
    EXPECT_TRUE(ran.empty());
    engine.RunFrames(1);
    EXPECT_EQ(ran, std::vector<int>{2});
}

}  // namespace
}  // namespace com::plovra::helper
