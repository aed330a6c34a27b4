/*
 * Checks that the queue runs its jobs one after another on pool threads, where a job lasts until
 * the task it returned has completed and not just until the runnable returns. The runnables note
 * what they see in a locked Journal or in counters, and the test thread waits on those counters
 * before it looks. Jobs refer to locals of the test, so those locals must outlive the last job;
 * several tests therefore also wait until the queue reports that it is idle. The last tests cover
 * the small Atomic holder, whose value can be supplied by a callback.
 */
#include "core/logic/task_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/logic/atomic.h"
#include "engine/thread_pool.h"
#include "testing/log_capture.h"
#include "testing/waiting.h"

namespace {

// What the runnables saw, written from pool threads.
struct Journal {
    // Guards every other member, since runnables, their pool jobs and the test thread all touch
    // them.
    std::mutex lock;
    std::vector<std::string> order;
    std::vector<std::thread::id> threads;
    int active = 0;
    int maxActive = 0;
    // Once false it stays false, so a single overlap among the 80 jobs is still visible at the
    // end.
    bool previousWasDone = true;
    engine::Task previous;

    // Called at the start of a runnable. The count is raised before it is compared, so a lone job
    // records 1 and a second one starting too early records 2. The first call asks a default-made
    // task, which has to count as completed for the test to pass.
    void Begin(const std::string& name) {
        std::lock_guard guard(lock);
        order.push_back(name);
        threads.push_back(std::this_thread::get_id());
        maxActive = std::max(maxActive, ++active);
        previousWasDone = previousWasDone && previous.IsCompleted();
    }
    // Called from the inner pool job and not from the runnable, so a job stays active after its
    // runnable has returned.
    void End() {
        std::lock_guard guard(lock);
        --active;
    }
    // The inner job may already have finished by the time its task is stored here; the next Begin
    // just needs to find it completed.
    void Remember(const engine::Task& task) {
        std::lock_guard guard(lock);
        previous = task;
    }
};

TEST(LogicTaskQueue, RunsOneAtATimeInOrderFromManyThreads) {
    Logic::TaskQueue queue;
    Journal journal;
    corvane::testing::Counter finished;
    constexpr int kEach = 40;
    auto post = [&](const std::string& prefix) {
        for (int i = 0; i < kEach; ++i) {
            // The name is built now and kept by value, because i has moved on by the time the job
            // runs.
            queue.Run([&, name = prefix + std::to_string(i)] {
                journal.Begin(name);
                // The job goes on after the runnable returns; the next must wait for it.
                engine::Task task = engine::ThreadPool::Run([&] {
                    journal.End();
                    finished.Add();
                });
                journal.Remember(task);
                return task;
            });
        }
    };
    std::thread a(post, "a"), b(post, "b");
    a.join();
    b.join();
    ASSERT_TRUE(finished.WaitFor(2 * kEach));
    // Idle only once the last runnable has returned: it still writes the journal.
    ASSERT_TRUE(corvane::testing::Eventually([&] { return !queue.Running(); }));

    std::lock_guard guard(journal.lock);
    EXPECT_EQ(journal.maxActive, 1);
    EXPECT_TRUE(journal.previousWasDone);
    ASSERT_EQ(journal.order.size(), static_cast<std::size_t>(2 * kEach));
    // Each poster's jobs keep their order; the two interleave as their Run calls did.
    for (const char* prefix : {"a", "b"}) {
        std::vector<std::string> mine;
        for (auto& n : journal.order)
            if (n[0] == prefix[0]) mine.push_back(n);
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(mine[i], prefix + std::to_string(i));
    }
    // Run must hand the work over; it may not execute a runnable on the thread that is now
    // checking.
    for (auto id : journal.threads) EXPECT_NE(id, std::this_thread::get_id());
}

TEST(LogicTaskQueue, FailuresAreLoggedAndTheNextJobRuns) {
    corvane::testing::LogCapture log;
    Logic::TaskQueue queue;
    engine::Task::Source later;
    corvane::testing::Counter reached, done;
    std::thread::id lastThread;

    // The return type is spelled out because a body that only throws would otherwise be deduced as
    // returning void.
    queue.Run([]() -> engine::Task { throw std::runtime_error("runnable threw"); });
    queue.Run(
        [] { return engine::Task::Failed(std::make_exception_ptr(std::runtime_error("task failed"))); });
    queue.Run([&] {
        reached.Add();
        return later.GetTask();
    });
    queue.Run([&] {
        lastThread = std::this_thread::get_id();
        done.Add();
        return engine::Task::Completed();
    });

    ASSERT_TRUE(reached.WaitFor(1));
    // The third runnable has returned, but its task is still open, so the fourth job must not have
    // started.
    EXPECT_EQ(done.Get(), 0);
    // Failed from this thread: the queue must not carry on on the completing thread.
    later.SetException(std::make_exception_ptr(std::runtime_error("failed later")));
    ASSERT_TRUE(done.WaitFor(1));
    // Reading lastThread here is ordered by the counter: the job writes it before it adds to done.
    EXPECT_NE(lastThread, std::this_thread::get_id());
    ASSERT_TRUE(corvane::testing::Eventually([&] { return !queue.Running(); }));
    // One entry for each way to fail: a throw, a task that had already failed, and a task that
    // fails later.
    EXPECT_EQ(log.Count(engine::LogType::Exception), 3u);
    for (const char* text : {"runnable threw", "task failed", "failed later"}) {
        bool found = false;
        for (auto& e : log.Entries()) found = found || e.message.find(text) != std::string::npos;
        EXPECT_TRUE(found) << text;
    }
}

TEST(LogicTaskQueue, StartsAgainAfterGoingIdle) {
    Logic::TaskQueue queue;
    corvane::testing::Counter ran;
    auto job = [&] {
        ran.Add();
        return engine::Task::Completed();
    };
    EXPECT_FALSE(queue.Running());
    queue.Run(job);
    ASSERT_TRUE(ran.WaitFor(1));
    // Waiting for idle makes the second Run start the queue afresh instead of joining a run still
    // in progress.
    ASSERT_TRUE(corvane::testing::Eventually([&] { return !queue.Running(); }));
    queue.Run(job);
    ASSERT_TRUE(ran.WaitFor(2));
    // An empty runnable is refused at the call, not when its turn comes.
    EXPECT_THROW(queue.Run(Logic::TaskQueueRunnable()), std::invalid_argument);
}

TEST(LogicTaskQueue, QueuedJobsOutliveTheQueue) {
    engine::Task::Source gate;
    corvane::testing::Counter ran;
    {
        Logic::TaskQueue queue;
        // Holds the queue on an open task, so the second job is still waiting when the queue
        // object is destroyed.
        queue.Run([&] { return gate.GetTask(); });
        queue.Run([&] {
            ran.Add();
            return engine::Task::Completed();
        });
    }
    // The queue is already gone here. The gate and the counter are declared outside the block
    // because the jobs still use them.
    gate.SetResult();
    EXPECT_TRUE(ran.WaitFor(1));
}

TEST(LogicAtomic, GetAndSet) {
    Logic::Atomic<std::string> value("a");
    EXPECT_EQ(value.Get(), "a");
    value.Set("b");
    EXPECT_EQ(value.Get(), "b");
}

TEST(LogicAtomic, RunnableAnsweringAtOnce) {
    Logic::Atomic<int> value(1);
    // The value passed to set is both returned from this call and kept for later reads.
    int result = value.Get([](const std::function<void(int)>& set) { set(42); });
    EXPECT_EQ(result, 42);
    EXPECT_EQ(value.Get(), 42);
}

TEST(LogicAtomic, RunnableAnsweringFromAnotherThread) {
    Logic::Atomic<int> value(1);
    std::thread answer;
    int result = value.Get([&](const std::function<void(int)>& set) {
        // The thread takes its own copy of set, because the reference may not outlive the runnable
        // that received it.
        answer = std::thread([set] { set(7); });  // blocks until the runnable has returned
    });
    answer.join();
    EXPECT_EQ(result, 7);
}

}  // namespace
