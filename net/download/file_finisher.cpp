#include "net/download/file_finisher.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/atomic_file.h"

namespace Basic::Downloader::ArchCode {
namespace {

// A file to finish, or, without a job, a descriptor whose writeback to start (then closed).
struct Queued {
    std::string from;
    std::string to;
    std::shared_ptr<FileFinisher::Job> job;
    int writebackFd = -1;
};

// "" when the bytes of `path` are on the disk. fsync covers the file, whichever descriptor
// wrote it.
std::string SyncBytes(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    int error = fd < 0 ? errno : 0;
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
            Queued next = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            if (next.job)
                Complete(*next.job, next.from, next.to);
            else
                StartWriteback(next.writebackFd);
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<Queued> queue_;
    std::thread thread_;
};

void FileFinisher::Complete(Job& job, const std::string& from, const std::string& to) {
    job.syncError_ = SyncBytes(from);
    if (job.syncError_.empty()) {
        try {
            engine::MoveIntoPlace(from, to, engine::Durability::Synced);
        } catch (...) {
            job.moveError_ = std::current_exception();
        }
    }
    job.done_.store(true, std::memory_order_release);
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
        FileFinisher::Worker::Instance().Queue(Queued{{}, {}, nullptr, fd});
    return true;
}

std::shared_ptr<const FileFinisher::Job> FileFinisher::Finish(std::string from, std::string to) {
    auto job = std::make_shared<Job>();
    Worker::Instance().Queue(Queued{std::move(from), std::move(to), job});
    return job;
}

}  // namespace Basic::Downloader::ArchCode
