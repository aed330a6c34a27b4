/*
 * Simulates a disk that keeps only what was synced. The constructor snapshots the folder by inode;
 * the fsync and fdatasync defined here pass their descriptor to Synced, and Record appends what
 * that file or folder holds at the moment. After lays the first recordings over the snapshot and
 * walks the result from the root's inode, and Restore writes such a tree into a real folder. One
 * process-wide lock guards the watched instance and its list of syncs.
 */
#include "testing/power_cut/power_cut.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "testing/power_cut/sync_callers.h"

namespace corvane::testing {

namespace fs = std::filesystem;

namespace {

std::mutex& Lock() {
    // Made on first use, so a sync during the construction of other statics already finds a usable
    // lock.
    static std::mutex lock;
    return lock;
}

PowerCut*& Watching() {
    static PowerCut* watching = nullptr;
    return watching;
}

using SyncCall = int (*)(int);

SyncCall Real(const char* name) {
    auto call = reinterpret_cast<SyncCall>(::dlsym(RTLD_NEXT, name));
    if (!call) std::abort();
    return call;
}

ino_t InodeOf(const fs::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        throw std::runtime_error("power cut: cannot stat " + path.string());
    return info.st_ino;
}

bool Inside(const fs::path& path, const fs::path& root) {
    // Compares whole path components, so /tmp/ab is not inside /tmp/a, while the root counts as
    // inside itself.
    auto [r, p] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return r == root.end();
}

}  // namespace

PowerCut::PowerCut(fs::path root) {
    fs::create_directories(root);
    // The links in /proc/self/fd give resolved paths. A root that still held a symlink would not
    // match them in Inside.
    root_ = fs::canonical(root);
    rootInode_ = InodeOf(root_);
    start_[rootInode_] = Read(root_, true);
    for (const auto& entry : fs::recursive_directory_iterator(root_)) {
        if (entry.is_symlink()) continue;
        start_[InodeOf(entry.path())] = Read(entry.path(), entry.is_directory());
    }
    std::lock_guard guard(Lock());
    // A constructor that throws runs no destructor, so the instance watched before stays watched.
    if (Watching()) throw std::logic_error("power cut: one at a time");
    Watching() = this;
}

PowerCut::~PowerCut() {
    std::lock_guard guard(Lock());
    Watching() = nullptr;
}

std::size_t PowerCut::Syncs() const {
    std::lock_guard guard(Lock());
    return syncs_.size();
}

PowerCut::Node PowerCut::Read(const fs::path& path, bool folder) {
    Node node;
    node.folder = folder;
    if (folder) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(path, ec)) {
            struct stat info {};
            if (::lstat(entry.path().c_str(), &info) != 0) continue;
            node.names[entry.path().filename().string()] = {info.st_ino, S_ISDIR(info.st_mode)};
        }
        return node;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return node;
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        node.bytes.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return node;
}

bool PowerCut::Synced(int fd) {
    std::lock_guard guard(Lock());
    if (!Watching()) return false;
    if (::fcntl(fd, F_GETFD) < 0) return false;  // let the real call answer EBADF
    Watching()->Record(fd);
    // Also true when Record passed the descriptor over, as for a file outside the root: the real
    // call is skipped either way.
    return true;
}

void PowerCut::Record(int fd) {
    // The file as it is named now; its bytes read through a descriptor of our own, since the
    // synced one may be open for writing only.
    std::error_code ec;
    const fs::path path = fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
    if (ec || !Inside(path, root_)) return;
    struct stat info {};
    if (::fstat(fd, &info) != 0) return;
    if (!S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode)) return;
    syncs_.push_back({info.st_ino, Read(path, S_ISDIR(info.st_mode))});
}

void PowerCut::Build(const std::map<ino_t, Node>& disk, ino_t inode, const fs::path& at, Image& image,
                     int depth) const {
    // The disk mixes recordings of different moments, so after folders were moved two of them may
    // name each other. The limit ends such a circle.
    if (depth > 64) return;
    auto found = disk.find(inode);
    if (found == disk.end()) return;  // a folder never synced names nothing
    for (const auto& [name, child] : found->second.names) {
        const fs::path path = at / name;
        const auto& [childInode, folder] = child;
        if (folder) {
            image[path] = std::nullopt;
            Build(disk, childInode, path, image, depth + 1);
            continue;
        }
        auto file = disk.find(childInode);
        // A file entry whose inode was recorded as a folder has had its number taken again, so
        // that recording says nothing about its bytes.
        image[path] = file == disk.end() || file->second.folder ? std::string() : file->second.bytes;
    }
}

PowerCut::Image PowerCut::After(std::size_t syncs) const {
    std::map<ino_t, Node> disk;
    {
        std::lock_guard guard(Lock());
        disk = start_;
        // A later recording replaces the whole node of its inode. With a file synced as "a" first
        // and as "ab" third, After(2) holds "a" and After(3) holds "ab". A count beyond the list
        // applies all of it.
        for (std::size_t i = 0; i < syncs && i < syncs_.size(); ++i) disk[syncs_[i].inode] = syncs_[i].node;
    }
    Image image;
    // The empty start keeps the keys relative. Restore joins them to its root, and an absolute key
    // would replace that root.
    Build(disk, rootInode_, {}, image, 0);
    return image;
}

void PowerCut::Restore(const fs::path& root, const Image& image) {
    fs::create_directories(root);
    for (const auto& entry : fs::directory_iterator(root)) fs::remove_all(entry.path());
    for (const auto& [relative, bytes] : image) {
        const fs::path path = root / relative;
        if (!bytes) {
            fs::create_directories(path);
            continue;
        }
        fs::create_directories(path.parent_path());
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) throw std::runtime_error("power cut: cannot write " + path.string());
        std::size_t done = 0;
        // write may take fewer bytes than asked, so the rest is offered again until all are
        // written or it fails.
        while (done < bytes->size()) {
            const ssize_t n = ::write(fd, bytes->data() + done, bytes->size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::close(fd);
        if (done != bytes->size()) throw std::runtime_error("power cut: cannot write " + path.string());
    }
}

}  // namespace corvane::testing

// The process's syncs pass through here first. Their callers are noted when watched; while a
// cut is watched they only are recorded: its disk is simulated, and a test that replays many cuts
// would wait on the real one for nothing.
extern "C" int fsync(int fd) {
    static const corvane::testing::SyncCall real = corvane::testing::Real("fsync");
    // Noted before Synced, which may return early, so callers are seen even while a cut is
    // watched.
    corvane::testing::SyncCallers::Seen(fd);
    if (corvane::testing::PowerCut::Synced(fd)) return 0;
    return real(fd);
}

extern "C" int fdatasync(int fd) {
    static const corvane::testing::SyncCall real = corvane::testing::Real("fdatasync");
    corvane::testing::SyncCallers::Seen(fd);
    if (corvane::testing::PowerCut::Synced(fd)) return 0;
    return real(fd);
}
