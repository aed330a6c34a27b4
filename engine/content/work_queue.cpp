/*
 * Hands callbacks from other threads to the main thread and counts the jobs that still owe one.
 * One mutex guards the deque and the count; the generation is a separate atomic. ToMain also posts
 * a Drain, so a call runs at a frame or in PumpOnce, whichever empties the deque first.
 */
#include "engine/content/work_queue.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/thread_pool.h"

namespace engine::catalog::detail {

namespace {

struct WorkQueue {
    std::mutex mutex;
    std::condition_variable cv;
    std::deque<std::function<void()>> calls;
    int inFlight = 0;  // background jobs that will still queue a call
};

WorkQueue& Queue() {
    static WorkQueue queue;
    return queue;
}

std::atomic<int> g_generation{0};

bool Drain() {
    std::deque<std::function<void()>> calls;
    {
        std::lock_guard lock(Queue().mutex);
        // Swapped out so the calls run unlocked: one may use ToMain, which takes the same mutex.
        calls.swap(Queue().calls);
    }
    for (auto& call : calls) {
        try {
            call();
        } catch (...) {
            Debug::LogException(std::current_exception(), "content catalogs");
        }
    }
    return !calls.empty();
}

}  // namespace

int Generation() {
    return g_generation.load();
}

void NextGeneration() {
    // Raised before the clear, so a call pushed just after it still fails the check in its
    // wrapper.
    g_generation.fetch_add(1);
    std::lock_guard lock(Queue().mutex);
    Queue().calls.clear();
}

void ToMain(std::function<void()> call, int generation) {
    if (generation != g_generation.load()) return;
    auto& q = Queue();
    {
        std::lock_guard lock(q.mutex);
        q.calls.push_back([call = std::move(call), generation] {
            if (generation == g_generation.load()) call();
        });
    }
    q.cv.notify_all();
    MainThread::Post([] { Drain(); });
}

bool PumpOnce() {
    if (Drain()) return true;
    auto& q = Queue();
    std::unique_lock lock(q.mutex);
    if (!q.calls.empty()) return true;
    if (q.inFlight == 0) return false;
    q.cv.wait_for(lock, std::chrono::milliseconds(20));
    return true;
}

void InBackground(std::function<void()> work) {
    JobStarted();
    ThreadPool::Run([work = std::move(work)] {
        try {
            work();
        } catch (...) {
            Debug::LogException(std::current_exception(), "content catalogs background work");
        }
        // Comes after the work has queued its call, so PumpOnce cannot see an empty deque and a
        // zero count while an answer is pending.
        JobEnded();
    });
}

void JobStarted() {
    std::lock_guard lock(Queue().mutex);
    ++Queue().inFlight;
}

void JobEnded() {
    {
        std::lock_guard lock(Queue().mutex);
        --Queue().inFlight;
    }
    Queue().cv.notify_all();
}

}  // namespace engine::catalog::detail
