#include "core/logic/storage/snapshot_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "engine/atomic_file.h"

namespace Logic::Storage {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

[[noreturn]] void Fail(const char* what, const std::filesystem::path& path) {
    throw std::system_error(errno, std::generic_category(), std::string(what) + " " + path.string());
}

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// The byte-order mark, then `text`.
void WriteSnapshot(int fd, std::string_view text, const std::filesystem::path& file) {
    engine::WriteAll(fd, kBom, file);
    engine::WriteAll(fd, text, file);
}

// Writes the byte-order mark and `text` to a new `file` and flushes it to the disk; a failure
// removes the file.
void WriteFlushed(const std::filesystem::path& file, std::string_view text) {
    Fd out{::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
    if (out.fd < 0) Fail("cannot create", file);
    try {
        WriteSnapshot(out.fd, text, file);
        if (::fsync(out.fd) != 0) Fail("cannot flush", file);
    } catch (...) {
        ::unlink(file.c_str());
        throw;
    }
    int fd = std::exchange(out.fd, -1);
    if (::close(fd) != 0) {
        ::unlink(file.c_str());
        Fail("cannot close", file);
    }
}

// A new name reaches the disk with its folder.
void FlushFolder(const std::filesystem::path& path) {
    engine::SyncFolder(path.parent_path());
}

}  // namespace

std::optional<std::string> ReadSnapshotFile(const std::filesystem::path& path) {
    Fd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        Fail("cannot open", path);
    }
    std::string text;
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(file.fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("cannot read", path);
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    if (text.starts_with(kBom)) text.erase(0, kBom.size());
    return text;
}

void WriteSnapshotFile(const std::filesystem::path& path, std::string_view text) {
    engine::AtomicWrite how;
    how.durability = engine::Durability::Synced;
    how.mode = 0644;
    engine::WriteFileAtomically(
        path, [text](int fd, const std::filesystem::path& temporary) { WriteSnapshot(fd, text, temporary); },
        how);
}

void WriteSnapshotFileKeepingBackup(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    std::filesystem::path backup = path;
    backup += ".bak";
    WriteFlushed(temp, text);
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) {
        // The backup is a second name of the old file, so the snapshot's own name always
        // holds a whole snapshot until the rename swaps in the new one.
        if (::unlink(backup.c_str()) != 0 && errno != ENOENT) Fail("cannot remove", backup);
        if (::link(path.c_str(), backup.c_str()) != 0) {
            if (errno != EPERM && errno != EOPNOTSUPP) Fail("cannot keep", backup);
            std::error_code ec;
            std::filesystem::copy_file(path, backup, std::filesystem::copy_options::overwrite_existing, ec);
            if (ec) throw std::system_error(ec, "cannot keep " + backup.string());
        }
        if (::rename(temp.c_str(), path.c_str()) != 0) Fail("cannot replace", path);
    } else {
        if (errno != ENOENT) Fail("cannot stat", path);
        // The copy is made by moving the temporary file in and writing it again, so that a
        // process killed meanwhile never leaves a torn snapshot.
        if (::rename(temp.c_str(), path.c_str()) != 0) Fail("cannot replace", path);
        WriteFlushed(temp, text);
    }
    FlushFolder(path);
}

void KeepAside(const std::filesystem::path& path) {
    std::filesystem::path aside = path;
    aside += ".corrupt";
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
}

}  // namespace Logic::Storage
