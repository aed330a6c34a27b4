#pragma once
// Finished downloads reach the disk on a thread of their own: the web worker carries every
// transfer, and a file's fsync there would hold all of them up. One thread takes the files in the
// order they were handed in, all that wait at once as one batch: it syncs the bytes of each, renames
// each into place and syncs each folder once, so a file is durable under its final name before
// its job reads done, and many small files share the disk's commits.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace Basic::Downloader::ArchCode {

class FileFinisher {
public:
    class Job {
    public:
        // Acquire: once true, the fields below are final.
        bool Done() const { return done_.load(std::memory_order_acquire); }
        // Why the bytes could not be synced; the file is then left where it was.
        const std::string& SyncError() const { return syncError_; }
        // What the rename threw (std::filesystem::filesystem_error); null when it succeeded.
        const std::exception_ptr& MoveError() const { return moveError_; }

    private:
        friend class FileFinisher;
        std::atomic<bool> done_{false};
        std::string syncError_;
        std::exception_ptr moveError_;
    };

    // Queues `from` to be synced and renamed over `to`. Any thread; jobs end in the order queued.
    static std::shared_ptr<const Job> Finish(std::string from, std::string to);

private:
    friend class WriteBehind;
    class Worker;
    struct Queued;
    // The files of one batch, in the order they were queued.
    static void CompleteAll(const std::vector<Queued*>& batch);
    static void StartWriteback(int fd);
};

// Has the disk start on a download's bytes while the rest still arrives, so the sync at the end
// waits for the last stretch only. The finishing thread asks the disk; the writer never waits
// for it, and durability still comes from the sync at the end alone.
class WriteBehind {
public:
    static constexpr std::int64_t kStepBytes = 8 * 1024 * 1024;

    // After `size` more bytes went to `file`. False when flushing them failed (errno says why).
    bool Wrote(std::FILE* file, std::size_t size);

private:
    std::int64_t pending_ = 0;
};

}  // namespace Basic::Downloader::ArchCode
