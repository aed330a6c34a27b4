#include "net/download/file_finisher.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/atomic_file.h"

namespace Basic::Downloader::ArchCode {
// A file to finish, or, without a job, a descriptor whose writeback to start (then closed).
struct FileFinisher::Queued {
    std::string from;
    std::string to;
    std::shared_ptr<FileFinisher::Job> job;
    int writebackFd = -1;
};

namespace {

constexpr std::size_t kSyncThreads = 8;

// "" when the bytes of `path` are on the disk. fsync covers the file, whichever descriptor
// wrote it. `fd` is the file opened for reading, or -1 with `openError` saying why not.
std::string SyncBytes(const std::string& path, int fd, int openError) {
    int error = fd < 0 ? openError : 0;
    if (fd >= 0) {
        if (::fsync(fd) != 0) error = errno;
        if (::close(fd) != 0 && error == 0) error = errno;
    }
    return error == 0 ? std::string() : "cannot write " + path + ": " + std::strerror(error);
}

}  // namespace

class FileFinisher::Worker {
public:
    // Never destroyed: the web worker may hand in writebacks while statics are torn down. A job
    // cut off by the end of the process is like a crash, which the rename is safe against.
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
            // Everything queued so far goes as one batch: files finish together, so their syncs
            // share the disk's commits instead of waiting for one each.
            std::deque<Queued> batch;
            batch.swap(queue_);
            lock.unlock();
            std::vector<Queued*> jobs;
            for (Queued& next : batch) {
                if (next.job)
                    jobs.push_back(&next);
                else
                    StartWriteback(next.writebackFd);
            }
            if (!jobs.empty()) CompleteAll(jobs);
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<Queued> queue_;
    std::thread thread_;
};

void FileFinisher::CompleteAll(const std::vector<Queued*>& batch) {
    // Every file's bytes, then every rename, then each folder once; a job reads done only when
    // all three steps that concern it are on the disk. The syncs run side by side, a few threads
    // taking the files in turn: the file system commits syncs that wait together at once, where
    // one after another costs a commit each.
    std::atomic<std::size_t> nextFile{0};
    auto syncSome = [&] {
        for (std::size_t i; (i = nextFile.fetch_add(1)) < batch.size();) {
            const std::string& from = batch[i]->from;
            const int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
            batch[i]->job->syncError_ = SyncBytes(from, fd, fd < 0 ? errno : 0);
        }
    };
    {
        std::vector<std::jthread> helpers;
        const std::size_t threads = std::min<std::size_t>(batch.size(), kSyncThreads);
        try {
            for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(syncSome);
        } catch (const std::system_error&) {
            // No thread to spare: the ones there are take the rest.
        }
        syncSome();
    }
    std::vector<std::filesystem::path> folders;
    for (Queued* queued : batch) {
        Job& job = *queued->job;
        if (!job.syncError_.empty()) continue;
        try {
            engine::MoveIntoPlace(queued->from, queued->to, engine::Durability::Unsynced);
            std::filesystem::path folder = std::filesystem::path(queued->to).parent_path();
            if (std::find(folders.begin(), folders.end(), folder) == folders.end())
                folders.push_back(std::move(folder));
        } catch (...) {
            job.moveError_ = std::current_exception();
        }
    }
    for (const auto& folder : folders) engine::SyncFolder(folder);
    for (Queued* queued : batch) queued->job->done_.store(true, std::memory_order_release);
}

void FileFinisher::StartWriteback(int fd) {
#ifdef __linux__
    // The dirty pages only; pages already written or on their way are skipped. It may wait for
    // the disk's queue, which is why it runs here and not on the web worker.
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    ::close(fd);
}

bool WriteBehind::Wrote(std::FILE* file, std::size_t size) {
    pending_ += static_cast<std::int64_t>(size);
    if (pending_ < kStepBytes) return true;
    pending_ = 0;
    if (std::fflush(file) != 0) return false;
    // A descriptor of its own, so the file may close before the finishing thread gets to it.
    if (int fd = ::fcntl(::fileno(file), F_DUPFD_CLOEXEC, 0); fd >= 0)
        FileFinisher::Worker::Instance().Queue(FileFinisher::Queued{{}, {}, nullptr, fd});
    return true;
}

std::shared_ptr<const FileFinisher::Job> FileFinisher::Finish(std::string from, std::string to) {
    auto job = std::make_shared<Job>();
    Worker::Instance().Queue(Queued{std::move(from), std::move(to), job});
    return job;
}

}  // namespace Basic::Downloader::ArchCode
