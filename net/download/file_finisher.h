#pragma once
// Finished downloads are moved into place on a thread of their own, in the order they were handed
// in: a rename may wait for the file system's journal, which must hold up neither the frame nor
// the web worker's other transfers. A job reads done once its file stands under its final name
// (or the move failed), and a routine waiting on Wait() resumes in that same frame.
//
// Downloads can be fetched again, so they are not synced (engine::Durability::Unsynced): a process
// killed at any point leaves a whole file or none under the final name; after a power cut a file
// may have to be fetched again.
#include <atomic>
#include <exception>
#include <memory>
#include <string>

#include "engine/routine.h"

namespace Basic::Downloader::ArchCode {

class FileFinisher {
public:
    class Job {
    public:
        // Acquire: once true, MoveError is final.
        bool Done() const { return done_.load(std::memory_order_acquire); }
        // What the rename threw (std::filesystem::filesystem_error); null when it succeeded. The
        // file is then left where it was.
        const std::exception_ptr& MoveError() const { return moveError_; }

    private:
        friend class FileFinisher;
        std::atomic<bool> done_{false};
        std::exception_ptr moveError_;
    };

    // Queues `from` to be renamed over `to`. Any thread; jobs end in the order queued.
    static std::shared_ptr<const Job> Finish(std::string from, std::string to);
    // For a routine to co_yield: ends in the frame in which `job` is done. Main thread.
    static std::shared_ptr<engine::Wait> Wait(std::shared_ptr<const Job> job);

private:
    class Worker;
};

}  // namespace Basic::Downloader::ArchCode
