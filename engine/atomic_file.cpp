/*
 * Replaces files by writing a temporary one and renaming it over the target, so a reader finds
 * either the old contents or the complete new ones. Replace holds the whole sequence, and the
 * string, callback and copy writers differ only in how they fill the temporary file.
 * TryWriteFileAtomically returns a failed step, while the other writers throw it as a
 * filesystem_error. The remaining functions flush files and folders to disk, for callers that
 * write by other means.
 */
#include "engine/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::error_code Errno(int error) {
    return {error, std::generic_category()};
}

// 0, or the errno of the write that failed.
int WriteBytes(int fd, std::string_view bytes) {
    // write may take only part of the bytes, so the loop goes on with the rest.
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        // A result of 0 sets no errno and could repeat forever, so it is reported as EIO.
        if (n <= 0) return n < 0 ? errno : EIO;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

// The file about to be replaced, under a second name beside the backup (a second link, else a
// copy); the name, or empty when none could be made. The old backup stays until the new save is
// in place.
fs::path StageBackup(const fs::path& file, const fs::path& backup) {
    std::error_code ec;
    // On a first save there is nothing to back up, and an existing backup stays as it is.
    if (!fs::is_regular_file(file, ec)) return {};
    fs::path staged = backup;
    staged += ".tmp";
    ::unlink(staged.c_str());
    // Some file systems take no second link.
    if (::link(file.c_str(), staged.c_str()) == 0) return staged;
    if (fs::copy_file(file, staged, fs::copy_options::overwrite_existing, ec) && !ec) return staged;
    ::unlink(staged.c_str());
    return {};
}

// The whole protocol; `fill` returns 0 or an errno for "write", and may throw.
template <class Fill>
std::optional<AtomicWriteFailure> Replace(const fs::path& file, Fill&& fill, const AtomicWrite& how) {
    fs::path temporary = how.temporary;
    // Beside the target by default ("a.sav" gives "a.sav.tmp"), because rename works only within
    // one file system. A temporary chosen by the caller must keep to that.
    if (temporary.empty()) (temporary = file) += ".tmp";
    // The error arrives by value, read before unlink can overwrite errno.
    auto failed = [&](const char* step, const fs::path& path, int error) {
        ::unlink(temporary.c_str());
        return AtomicWriteFailure{step, path, Errno(error)};
    };
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, how.mode);
    if (fd < 0) return AtomicWriteFailure{"open", temporary, Errno(errno)};
    int error = 0;
    try {
        error = fill(fd, temporary);
    } catch (...) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    if (error != 0) {
        ::close(fd);
        return failed("write", temporary, error);
    }
    // The contents must reach the disk before the rename, or a power cut could leave the new name
    // on an incomplete file.
    if (how.durability == Durability::Synced && ::fsync(fd) != 0) {
        error = errno;
        ::close(fd);
        return failed("fsync", temporary, error);
    }
    // close can still report a failed write, so the target is not replaced until it succeeds.
    if (::close(fd) != 0) return failed("close", temporary, errno);
    // Staged only once the new contents are complete, so a failed write touches neither the file
    // nor its backup. A link keeps the old contents because the rename below changes only which
    // file the name points to.
    const fs::path staged = how.backup.empty() ? fs::path() : StageBackup(file, how.backup);
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        error = errno;
        if (!staged.empty()) ::unlink(staged.c_str());
        return failed("rename", file, error);
    }
    // The rename itself must reach the disk, or a power cut could bring back the old name.
    if (how.durability == Durability::Synced) SyncFolder(file.parent_path());
    // The backup is replaced last. If that fails, the save still counts as done and the previous
    // backup remains.
    if (!staged.empty() && ::rename(staged.c_str(), how.backup.c_str()) != 0) ::unlink(staged.c_str());
    return std::nullopt;
}

void ThrowIfFailed(const std::optional<AtomicWriteFailure>& failure) {
    if (failure) throw fs::filesystem_error(failure->step, failure->path, failure->error);
}

}  // namespace

std::optional<AtomicWriteFailure> TryWriteFileAtomically(const fs::path& file, std::string_view bytes,
                                                         const AtomicWrite& how) {
    return Replace(
        file, [bytes](int fd, const fs::path&) { return WriteBytes(fd, bytes); }, how);
}

void WriteFileAtomically(const fs::path& file, std::string_view bytes, const AtomicWrite& how) {
    ThrowIfFailed(TryWriteFileAtomically(file, bytes, how));
}

// fill reports errors by throwing; Replace removes the temporary file and lets the exception
// through unchanged.
void WriteFileAtomically(const fs::path& file, const FileFill& fill, const AtomicWrite& how) {
    ThrowIfFailed(Replace(
        file,
        [&fill](int fd, const fs::path& temporary) {
            fill(fd, temporary);
            return 0;
        },
        how));
}

void CopyFileAtomically(const fs::path& from, const fs::path& to, const AtomicWrite& how) {
    // The source is opened and checked first, so a bad source leaves nothing behind at the target.
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) throw fs::filesystem_error("open", from, Errno(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{in};
    struct stat info {};
    if (::fstat(in, &info) != 0) throw fs::filesystem_error("stat", from, Errno(errno));
    // Opening a folder read-only succeeds, so it has to be refused here.
    if (S_ISDIR(info.st_mode)) throw fs::filesystem_error("copy", from, Errno(EISDIR));
    WriteFileAtomically(
        to,
        [&](int out, const fs::path& temporary) {
            // Copied in chunks, so memory use does not grow with the file.
            char chunk[65536];
            for (;;) {
                const ssize_t n = ::read(in, chunk, sizeof chunk);
                if (n < 0) {
                    if (errno == EINTR) continue;
                    throw fs::filesystem_error("read", from, Errno(errno));
                }
                if (n == 0) return;
                WriteAll(out, std::string_view(chunk, static_cast<std::size_t>(n)), temporary);
            }
        },
        how);
}

void WriteAll(int fd, std::string_view bytes, const fs::path& path) {
    if (int error = WriteBytes(fd, bytes)) throw fs::filesystem_error("write", path, Errno(error));
}

// Best effort: errors are dropped, since the callers here have already renamed the file. A bare
// file name has an empty parent path, which stands for the current folder.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

namespace {

void SyncOrThrow(const fs::path& path, int flags) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | flags);
    if (fd < 0) throw fs::filesystem_error("open", path, Errno(errno));
    const int synced = ::fsync(fd);
    // Saved before close, which may change errno.
    const int error = errno;
    ::close(fd);
    if (synced != 0) throw fs::filesystem_error("fsync", path, Errno(error));
}

}  // namespace

void SyncFile(const fs::path& file) {
    SyncOrThrow(file, 0);
}

void SyncTree(const fs::path& folder) {
    // Each folder after what it names.
    for (const auto& entry : fs::directory_iterator(folder)) {
        // is_directory follows links, so without this a link could lead out of the tree or round
        // in a circle.
        if (entry.is_symlink()) continue;
        if (entry.is_directory())
            SyncTree(entry.path());
        else if (entry.is_regular_file())
            SyncOrThrow(entry.path(), 0);
    }
    SyncOrThrow(folder, O_DIRECTORY);
}

// Returns the first error, or 0. The stream is closed in either case, so the caller must not use
// it again.
int CloseFile(std::FILE* file, Durability durability) {
    int error = 0;
    // fsync sees only what has left the stream's own buffer, so the flush comes first.
    if (std::fflush(file) != 0)
        error = errno;
    else if (durability == Durability::Synced && ::fsync(::fileno(file)) != 0)
        error = errno;
    if (std::fclose(file) != 0 && error == 0) error = errno;
    return error;
}

// Syncs the folder entry, not the contents: a caller that needs those on disk must sync them
// before the move. A failed rename throws.
void MoveIntoPlace(const fs::path& from, const fs::path& to, Durability durability) {
    fs::rename(from, to);
    if (durability == Durability::Synced) SyncFolder(to.parent_path());
}

}  // namespace engine
