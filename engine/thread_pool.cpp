/*
 * Runs queued jobs on one set of worker threads shared by the process. Run wraps the work so that
 * its end or its exception reaches a Task, and Push hands it to the queue, where Work takes jobs
 * in order. One mutex guards the queue, the running count and the stop flag. The pool is built on
 * first use, whichever ThreadPool method comes first.
 */
#include "engine/thread_pool.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

class Pool {
public:
    explicit Pool(std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) threads_.emplace_back([this] { Work(); });
    }

    ~Pool() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        // All workers must wake to see the flag; they finish the queued jobs before they return
        // and can be joined.
        cv_.notify_all();
        for (auto& t : threads_) t.join();
    }

    void Push(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        cv_.notify_one();
    }

    std::size_t Size() const { return threads_.size(); }

    bool WaitIdle(std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        return idle_.wait_for(lock, limit, [&] { return jobs_.empty() && running_ == 0; });
    }

private:
    void Work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                cv_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
                if (jobs_.empty()) return;  // stopping, and everything queued has run
                job = std::move(jobs_.front());
                jobs_.pop_front();
                // Counted under the same lock that empties the queue, so WaitIdle cannot take a
                // job in hand for idleness.
                ++running_;
            }
            job();
            // Destroys what the job captured, outside the lock and before the pool can count as
            // idle.
            job = nullptr;
            {
                std::lock_guard lock(mutex_);
                --running_;
                if (jobs_.empty() && running_ == 0) idle_.notify_all();
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable cv_;
    std::condition_variable idle_;
    std::size_t running_ = 0;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    // Declared last, so the mutex, queue and flags exist before a worker starts using them.
    std::vector<std::thread> threads_;
};

Pool& SharedPool() {
    // hardware_concurrency may return 0; the minimum of 4 covers that.
    static Pool pool(std::max(4u, std::thread::hardware_concurrency()));
    return pool;
}

}  // namespace

Task ThreadPool::Run(std::function<void()> work) {
    Task::Source source;
    SharedPool().Push([source, work = std::move(work)] {
        // An exception leaving a worker thread would end the process, so it goes into the task
        // instead.
        try {
            work();
            source.SetResult();
        } catch (...) {
            source.SetException(std::current_exception());
        }
    });
    return source.GetTask();
}

bool ThreadPool::WaitIdle(std::chrono::milliseconds limit) {
    return SharedPool().WaitIdle(limit);
}

std::size_t ThreadPool::ThreadCount() {
    return SharedPool().Size();
}

}  // namespace engine
