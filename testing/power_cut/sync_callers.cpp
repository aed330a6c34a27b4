#include "testing/power_cut/sync_callers.h"

#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <system_error>

namespace corvane::testing {

namespace {

std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

SyncCallers*& Watching() {
    static SyncCallers* watching = nullptr;
    return watching;
}

}  // namespace

SyncCallers::SyncCallers() {
    std::lock_guard guard(Lock());
    if (Watching()) throw std::logic_error("sync callers: one at a time");
    Watching() = this;
}

SyncCallers::~SyncCallers() {
    std::lock_guard guard(Lock());
    Watching() = nullptr;
}

std::vector<SyncCallers::Call> SyncCallers::Calls() const {
    std::lock_guard guard(Lock());
    return calls_;
}

std::vector<std::string> SyncCallers::On(std::thread::id thread) const {
    std::lock_guard guard(Lock());
    std::vector<std::string> paths;
    for (const auto& call : calls_)
        if (call.thread == thread) paths.push_back(call.path);
    return paths;
}

std::size_t SyncCallers::Elsewhere(std::thread::id thread) const {
    std::lock_guard guard(Lock());
    std::size_t n = 0;
    for (const auto& call : calls_) n += call.thread != thread;
    return n;
}

void SyncCallers::Seen(int fd) {
    {
        std::lock_guard guard(Lock());
        // Leaves early so that unwatched syncs skip reading the link. The lock is dropped during
        // that read, and the instance may be destroyed meanwhile, hence the second check before
        // the list is touched.
        if (!Watching()) return;
    }
    std::error_code ec;
    const auto path = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
    std::lock_guard guard(Lock());
    if (!Watching()) return;
    Watching()->calls_.push_back(
        {std::this_thread::get_id(), ec ? "fd " + std::to_string(fd) : path.string()});
}

}  // namespace corvane::testing
