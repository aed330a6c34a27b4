#include "core/routines/ruvel_task_queue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <latch>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/thread_pool.h"
#include "testing/log_capture.h"
#include "testing/waiting.h"

namespace {

using Queue = RuvelCoroutine::TaskQueue;

// What the jobs saw, written from pool threads.
struct Journal {
    std::mutex lock;
    std::vector<std::string> order;
    std::vector<std::thread::id> threads;
    int active = 0;
    int maxActive = 0;

    void Begin(const std::string& name) {
        std::lock_guard guard(lock);
        order.push_back(name);
        threads.push_back(std::this_thread::get_id());
        maxActive = std::max(maxActive, ++active);
    }
    void End() {
        std::lock_guard guard(lock);
        --active;
    }
};

TEST(RuvelTaskQueue, JobsFromTwoThreadsRunOneAtATimeInQueueOrder) {
    Queue queue;
    Journal journal;
    corvane::testing::Counter finished;
    std::latch release(1);

    // The first job holds the runner while the others queue up behind it.
    queue.Run([&] {
        journal.Begin("first");
        return engine::ThreadPool::Run([&] {
            release.wait();
            journal.End();
            finished.Add();
        });
    });

    std::mutex submitLock;  // records the queue order: Run and the record happen together
    std::vector<std::string> submitted{"first"};
    constexpr int kEach = 20;
    auto post = [&](const std::string& prefix) {
        for (int i = 0; i < kEach; ++i) {
            std::string name = prefix + std::to_string(i);
            std::lock_guard guard(submitLock);
            queue.Run([&, name] {
                journal.Begin(name);
                // The job goes on after it returns; the next one must wait for its task.
                return engine::ThreadPool::Run([&] {
                    journal.End();
                    finished.Add();
                });
            });
            submitted.push_back(name);
        }
    };
    std::thread a(post, "a"), b(post, "b");
    a.join();
    b.join();
    release.count_down();
    ASSERT_TRUE(finished.WaitFor(1 + 2 * kEach));

    std::lock_guard guard(journal.lock);
    EXPECT_EQ(journal.order, submitted);
    EXPECT_EQ(journal.maxActive, 1);
    for (auto id : journal.threads) EXPECT_NE(id, std::this_thread::get_id());
}

TEST(RuvelTaskQueue, AJobQueuedByARunningJobRunsAfterTheQueuedOnes) {
    Queue queue;
    Journal journal;
    corvane::testing::Counter finished;
    std::latch secondQueued(1);
    auto job = [&](const std::string& name) {
        return [&, name] {
            journal.Begin(name);
            journal.End();
            finished.Add();
            return engine::Task::Completed();
        };
    };
    queue.Run([&] {
        secondQueued.wait();
        journal.Begin("a");
        queue.Run(job("c"));
        journal.End();
        finished.Add();
        return engine::Task::Completed();
    });
    queue.Run(job("b"));
    secondQueued.count_down();
    ASSERT_TRUE(finished.WaitFor(3));
    std::lock_guard guard(journal.lock);
    EXPECT_EQ(journal.order, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(RuvelTaskQueue, FailuresAndMissingTasksAreLoggedAsHandledAndTheNextJobRuns) {
    corvane::testing::LogCapture log;
    Queue queue;
    engine::Task::Source later;
    corvane::testing::Counter reached, done;

    queue.Run([]() -> engine::Task { throw std::runtime_error("job threw"); });
    queue.Run(
        [] { return engine::Task::Failed(std::make_exception_ptr(std::runtime_error("task failed"))); });
    queue.Run([] { return engine::Task(); });  // no task at all
    queue.Run([] { return engine::Task::Completed(); });
    queue.Run([&] {
        reached.Add();
        return later.GetTask();
    });
    queue.Run([&] {
        done.Add();
        return engine::Task::Completed();
    });

    ASSERT_TRUE(reached.WaitFor(1));
    EXPECT_EQ(done.Get(), 0);
    later.SetException(std::make_exception_ptr(std::runtime_error("failed later")));
    ASSERT_TRUE(done.WaitFor(1));

    std::vector<std::string> messages;
    for (auto& e : log.Entries())
        if (e.type == engine::LogType::Exception) messages.push_back(e.message);
    EXPECT_EQ(messages, (std::vector<std::string>{"Handled?module=TaskQueue&ex_msg=job threw",
                                                  "Handled?module=TaskQueue&ex_msg=task failed",
                                                  "Handled?module=TaskQueue&ex_msg=the job returned no task",
                                                  "Handled?module=TaskQueue&ex_msg=failed later"}));
    EXPECT_THROW(queue.Run(Queue::Job()), std::invalid_argument);
}

class RuvelTaskQueueStop : public ::testing::Test {
protected:
    void SetUp() override { RuvelCoroutine::ResetForTests(); }
    void TearDown() override { RuvelCoroutine::ResetForTests(); }

    corvane::testing::LogCapture log;
    engine::Engine engine;
};

engine::Routine Flag(engine::Routine routine, bool* ended) {
    co_yield std::move(routine);
    *ended = true;
}

TEST_F(RuvelTaskQueueStop, WaitForStopEndsOnceTheLastTaskHasCompleted) {
    auto queue = std::make_unique<Queue>();
    engine::Routine idle = queue->WaitForStop();
    EXPECT_FALSE(idle.MoveNext());

    engine::Task::Source gate;
    corvane::testing::Counter called;
    queue->Run([&] {
        called.Add();
        return gate.GetTask();
    });
    ASSERT_TRUE(called.WaitFor(1));
    bool stopped = false;
    RuvelCoroutine::StartCoroutine(Flag(queue->WaitForStop(), &stopped));
    queue.reset();  // the waiting routine and the busy runner keep what they need
    engine.RunFrames(3);
    EXPECT_FALSE(stopped);

    gate.SetResult();
    EXPECT_TRUE(corvane::testing::Eventually([&] {
        engine.Tick(1.0 / 60.0);
        return stopped;
    }));
}

}  // namespace
