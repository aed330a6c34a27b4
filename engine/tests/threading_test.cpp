/*
 * Covers the code that works across threads: posting to the main thread, the thread pool and its
 * tasks, and the engine log, with a short check of the data folder in between. Values written on
 * one thread while another may look at them are atomics; plain containers are touched by one
 * thread or read after a join. Many of the lambdas capture locals by reference, so a test has to
 * join or wait before it returns.
 */
#include <atomic>
#include <chrono>
#include <thread>

#include "engine/app_paths.h"
#include "engine/main_thread.h"
#include "engine/thread_pool.h"
#include "test_support.h"
#include "testing/temp_dir.h"

namespace engine::testing {
namespace {

using MainThreadTest = EngineTest;

TEST_F(MainThreadTest, PostsFromOtherThreadsRunAtTheStartOfTheNextFrameInOrder) {
    std::vector<int> order;
    std::int64_t frame = -1;
    EXPECT_TRUE(MainThread::IsCurrent());
    // Posting from the worker only queues the calls. They run on the main thread during the tick,
    // so the vector needs no lock, and the join ensures that all five are queued by then.
    std::thread worker([&] {
        EXPECT_FALSE(MainThread::IsCurrent());
        for (int i = 0; i < 5; ++i)
            MainThread::Post([&, i] {
                EXPECT_TRUE(MainThread::IsCurrent());
                order.push_back(i);
                frame = Time::FrameCount();
            });
    });
    worker.join();
    EXPECT_TRUE(order.empty());
    engine.Tick(1 / 60.0);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    // The frame counter has already moved on to 1 when the queued calls run.
    EXPECT_EQ(frame, 1);
}

TEST(ThreadPoolTest, RunCompletesTasksAndCarriesFailures) {
    std::atomic<int> sum = 0;
    std::vector<Task> tasks;
    for (int i = 1; i <= 10; ++i) tasks.push_back(ThreadPool::Run([&, i] { sum += i; }));
    // The tasks use a local by reference and may run in parallel, hence the atomic sum and the
    // wait for each one. 1 + 2 + ... + 10 is 55.
    for (auto& t : tasks) t.Wait();
    EXPECT_EQ(sum, 55);
    auto failed = ThreadPool::Run([] { throw std::runtime_error("worker failed"); });
    // Wait returns normally even though the job threw. The failure is kept in the task and has to
    // be fetched through Exception.
    failed.Wait();
    EXPECT_THROW(std::rethrow_exception(failed.Exception()), std::runtime_error);
}

TEST(TaskTest, ContinuationsRunOnceOnCompletionOrAtOnceWhenDone) {
    Task::Source source;
    int calls = 0;
    source.GetTask().Then([&](const Task& t) {
        EXPECT_TRUE(t.IsCompleted());
        ++calls;
    });
    EXPECT_EQ(calls, 0);
    source.SetResult();
    source.SetException(std::make_exception_ptr(std::runtime_error("late")));  // ignored: already done
    // The callback ran inside SetResult. The later SetException neither calls it again nor
    // replaces the result.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(source.GetTask().Exception(), nullptr);
    // The task is already complete, so the callback runs before Then returns.
    Task::Completed().Then([&](const Task&) { ++calls; });
    EXPECT_EQ(calls, 2);
}

TEST(AppPathsTest, DataFolderOptionAlsoHoldsTheCache) {
    const corvane::testing::TempDir temp{"corvane-paths"};
    const auto dir = temp / "data";
    AppPaths::SetDataPath(dir);
    EXPECT_EQ(AppPaths::DataPath(), dir);
    EXPECT_EQ(AppPaths::CachePath(), dir / "cache");
    // The cache folder must exist on disk by now, not just be named.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "cache"));
    AppPaths::SetDataPath({});
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// A listener removed while another thread is inside it: the removal waits for that call, so
// whatever the listener captured may be destroyed as soon as RemoveListener returns.
TEST(EngineLog, RemovingAListenerWaitsForItsCallOnAnotherThread) {
    // inCall tells the main thread that the listener has been entered, and release lets it leave.
    // Between the two the logger thread is held inside the callback.
    std::atomic<bool> inCall = false, release = false, removed = false;
    std::atomic<int> calls = 0;
    auto token = Debug::AddListener([&](const LogEntry&) {
        ++calls;
        inCall = true;
        while (!release) std::this_thread::yield();
    });
    Debug::SetConsoleOutput(false);
    std::thread logger([] { Debug::Log("from a worker"); });
    while (!inCall) std::this_thread::yield();
    // The removal blocks until the listener returns, so it needs its own thread. On the main
    // thread it would wait for a release that nobody is left to set.
    std::thread remover([&] {
        Debug::RemoveListener(token);
        removed = true;
    });
    // Gives a removal that does not wait the time to return and be noticed. One that does wait
    // cannot fail the check, however slowly its thread starts.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(removed) << "returned while the listener was still running";
    release = true;
    logger.join();
    remover.join();
    EXPECT_TRUE(removed);
    Debug::Log("after the removal");
    Debug::SetConsoleOutput(true);
    // The second message, logged after the removal, did not reach the listener.
    EXPECT_EQ(calls, 1);
}

TEST(EngineLog, ListenersHearEveryThreadAndErrorsCarryAStack) {
    corvane::testing::LogCapture capture;
    std::thread worker([] {
        Debug::Log("from a worker");
        Debug::LogException(std::make_exception_ptr(std::runtime_error("bad")), "job");
    });
    worker.join();
    auto entries = capture.Entries();
    // Both entries come from one thread, so their order is fixed. The assertion is fatal because
    // the entries are indexed below.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].type, LogType::Info);
    EXPECT_TRUE(entries[0].stackTrace.empty());
    EXPECT_EQ(entries[1].type, LogType::Exception);
    // The context passed to LogException is put in front of the exception's own text.
    EXPECT_EQ(entries[1].message, "job: bad");
    EXPECT_FALSE(entries[1].stackTrace.empty());
}

TEST(EngineLog, TheConsoleThresholdHidesLowerKindsFromTheConsoleOnly) {
    std::vector<LogType> heard;
    auto token = Debug::AddListener([&](const LogEntry& e) { heard.push_back(e.type); });
    Debug::SetConsoleThreshold(LogType::Warning);
    ::testing::internal::CaptureStderr();
    Debug::Log("an info line");
    Debug::LogWarning("a warning line");
    Debug::LogError("an error line");
    std::string console = ::testing::internal::GetCapturedStderr();
    // The threshold is a global setting, so it is put back before the checks.
    Debug::SetConsoleThreshold(LogType::Info);
    Debug::RemoveListener(token);
    EXPECT_EQ(console.find("an info line"), std::string::npos) << console;
    EXPECT_NE(console.find("warning: a warning line"), std::string::npos) << console;
    EXPECT_NE(console.find("error: an error line"), std::string::npos) << console;
    // The listener heard the info line too, although the console did not show it.
    EXPECT_EQ(heard, (std::vector<LogType>{LogType::Info, LogType::Warning, LogType::Error}));
}

TEST(EngineThreadPool, WaitIdleReturnsOnceEveryJobHasRunOrTheLimitHasPassed) {
    std::atomic<bool> release = false, ran = false;
    ThreadPool::Run([&] {
        while (!release) std::this_thread::yield();
        ran = true;
    });
    // The job spins until it is released, so this wait can only run out of time and return false.
    EXPECT_FALSE(ThreadPool::WaitIdle(std::chrono::milliseconds(20)));
    release = true;
    // The ten seconds are an upper limit; the call returns as soon as the pool is idle. The job
    // uses locals by reference, so it has to be finished before the test ends.
    EXPECT_TRUE(ThreadPool::WaitIdle(std::chrono::seconds(10)));
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace engine::testing
