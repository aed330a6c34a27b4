/*
 * Renames files on one background thread. Finish queues the two paths with a fresh job; the loop
 * takes all that is queued, moves each file with the lock released and marks its job done. Caller
 * and worker share the job, so either may let go of it first.
 */
#include "net/download/file_finisher.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/atomic_file.h"
#include "engine/woken_wait.h"

namespace Basic::Downloader::ArchCode {
namespace {

struct Queued {
    std::string from;
    std::string to;
    std::shared_ptr<FileFinisher::Job> job;
};

}  // namespace

class FileFinisher::Worker {
public:
    // Never destroyed: a job cut off by the end of the process is like a kill, which the rename
    // is safe against.
    static Worker& Instance() {
        static Worker* const instance = new Worker();
        return *instance;
    }

    void Queue(Queued queued) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(queued));
        }
        cv_.notify_one();
    }

private:
    Worker() : thread_([this] { Loop(); }) {}

    void Loop() {
        std::unique_lock lock(mutex_);
        for (;;) {
            cv_.wait(lock, [&] { return !queue_.empty(); });
            std::deque<Queued> batch;
            // Taking the whole queue at once lets callers go on queueing during the renames; what
            // they add forms the next batch, which keeps the order.
            batch.swap(queue_);
            lock.unlock();
            for (Queued& next : batch) {
                try {
                    engine::MoveIntoPlace(next.from, next.to, engine::Durability::Unsynced);
                } catch (...) {
                    // An exception leaving the thread's function would terminate the process, so
                    // it is kept for the caller.
                    next.job->moveError_ = std::current_exception();
                }
                // Must follow the write of moveError_, which readers look at without a lock.
                next.job->done_.store(true, std::memory_order_release);
            }
            // One wake for all the files that waited together.
            engine::WaitUntilWoken::WakeWaiting();
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<Queued> queue_;
    // Must stay the last member: the thread uses the others as soon as it is constructed.
    std::thread thread_;
};

std::shared_ptr<const FileFinisher::Job> FileFinisher::Finish(std::string from, std::string to) {
    auto job = std::make_shared<Job>();
    Worker::Instance().Queue(Queued{std::move(from), std::move(to), job});
    return job;
}

std::shared_ptr<engine::Wait> FileFinisher::Wait(std::shared_ptr<const Job> job) {
    return std::make_shared<engine::WaitUntilWoken>([job = std::move(job)] { return job->Done(); });
}

}  // namespace Basic::Downloader::ArchCode
