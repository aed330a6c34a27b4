#include "engine/deferred_syncs.h"

#include <pthread.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/log.h"
#include "engine/time.h"

namespace engine {

namespace {

class SyncThread {
public:
    static SyncThread& Instance() {
        static SyncThread thread;
        return thread;
    }

    // The number of the sync handed over.
    std::uint64_t Add(std::function<void()> sync, std::function<void(std::exception_ptr)> done) {
        std::lock_guard lock(mutex_);
        queue_.push_back({std::move(sync), std::move(done)});
        if (!thread_) thread_ = std::make_unique<std::thread>([this] { Run(); });
        wake_->notify_all();
        return ++added_;
    }

    void WaitFor(std::uint64_t count) {
        std::unique_lock lock(mutex_);
        finished_->wait(lock, [&] { return ran_ >= count; });
    }

    void WaitIdle() {
        std::unique_lock lock(mutex_);
        finished_->wait(lock, [&] { return ran_ >= added_; });
    }

    ~SyncThread() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            wake_->notify_all();
        }
        if (thread_ && thread_->joinable()) thread_->join();
    }

private:
    struct Job {
        std::function<void()> sync;
        std::function<void(std::exception_ptr)> done;
    };

    SyncThread() {
        // The syncs handed over before a fork are the parent's: a child starts with none, and
        // with no sync thread until its own first sync. No wait here: a sync's record may set a
        // preference, whose writer waits for its own writes before a fork.
        ::pthread_atfork([] { Instance().mutex_.lock(); }, [] { Instance().mutex_.unlock(); },
                         [] { Instance().InChild(); });
    }

    void InChild() {
        // The thread and anyone waiting on the signals stayed in the parent.
        [[maybe_unused]] auto* gone = thread_.release();
        [[maybe_unused]] auto* wake = wake_.release();
        [[maybe_unused]] auto* finished = finished_.release();
        wake_ = std::make_unique<std::condition_variable>();
        finished_ = std::make_unique<std::condition_variable>();
        queue_.clear();
        ran_ = added_;
        mutex_.unlock();
    }

    void Run() {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_->wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            Job job = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            std::exception_ptr failed;
            try {
                job.sync();
            } catch (...) {
                failed = std::current_exception();
            }
            try {
                if (job.done) job.done(failed);
            } catch (const std::exception& e) {
                Debug::LogError(std::string("deferred sync: the step after a sync failed: ") + e.what());
            } catch (...) {
                Debug::LogError("deferred sync: the step after a sync failed");
            }
            lock.lock();
            ++ran_;
            finished_->notify_all();
        }
    }

    std::mutex mutex_;
    std::unique_ptr<std::condition_variable> wake_ = std::make_unique<std::condition_variable>();
    std::unique_ptr<std::condition_variable> finished_ = std::make_unique<std::condition_variable>();
    std::deque<Job> queue_;
    std::uint64_t added_ = 0;  // syncs handed over
    std::uint64_t ran_ = 0;    // syncs that ran with their `done`
    bool stopping_ = false;
    std::unique_ptr<std::thread> thread_;  // started with the first sync
};

}  // namespace

void DeferredSyncs::Add(std::function<void()> sync, std::function<void(std::exception_ptr)> done) {
    auto& thread = SyncThread::Instance();
    const std::uint64_t number = thread.Add(std::move(sync), std::move(done));
    if (!Time::RealClock()) thread.WaitFor(number);
}

void DeferredSyncs::WaitIdle() {
    SyncThread::Instance().WaitIdle();
}

}  // namespace engine
