#pragma once
// Files that a crash never leaves torn. A file is replaced whole through a temporary file beside
// it and a rename, so a reader, or a process killed mid-write, finds the old content or the new
// one; `Durability` says whether the new content must also survive a power cut.
#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

enum class Durability {
    // On the disk when the call returns: the file is fsynced, then the folder that names it.
    Synced,
    // Whole for readers only; after a power cut the old file may be back or the new one torn.
    // For what can be made again: caches, downloads, generated art.
    Unsynced,
};

struct AtomicWrite {
    // Implicit, so that a durability alone says how to write.
    AtomicWrite(Durability durability = Durability::Synced) : durability(durability) {}

    Durability durability;
    // Empty for the target's name + ".tmp": one fixed name, so a write cut short leaves one file
    // that the next write truncates.
    std::filesystem::path temporary;
    // When set and the target is a file, the replaced file stays under this name (a second link
    // to it, else a copy). It is made under this name + ".tmp" before the rename and takes the
    // backup's name only once the new file is in place (and, when synced, on the disk), so a
    // write that fails keeps the old backup. Best effort: a backup that cannot be made does not
    // fail the write.
    std::filesystem::path backup;
    // Permission bits of the new file, before the umask.
    mode_t mode = 0666;
};

// Why a write failed: the step ("open", "write", "fsync", "close" or "rename"), the file it
// failed on and the error.
struct AtomicWriteFailure {
    std::string step;
    std::filesystem::path path;
    std::error_code error;
};

// Writes the open temporary file (`fd`); `temporary` names it in errors.
using FileFill = std::function<void(int fd, const std::filesystem::path& temporary)>;

// Replaces `file` with `bytes`. On failure `file` is as it was and the temporary file is gone.
// The folder must exist.
std::optional<AtomicWriteFailure> TryWriteFileAtomically(const std::filesystem::path& file,
                                                         std::string_view bytes, const AtomicWrite& how = {});
// The same, throwing std::filesystem::filesystem_error(step, path, error); with `fill`, what it
// throws passes through (the temporary file removed).
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         const AtomicWrite& how = {});
void WriteFileAtomically(const std::filesystem::path& file, const FileFill& fill,
                         const AtomicWrite& how = {});

// Replaces `to` with a copy of the file `from` (which must not be a folder); throws
// filesystem_error.
void CopyFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to,
                        const AtomicWrite& how = {});

// All of `bytes` to `fd`; throws filesystem_error("write", path).
void WriteAll(int fd, std::string_view bytes, const std::filesystem::path& path);

// A new or renamed entry of `folder` reaches the disk; best effort ("" is the working folder).
void SyncFolder(const std::filesystem::path& folder);

// A file written with plain writes reaches the disk; throws filesystem_error("fsync", path).
void SyncFile(const std::filesystem::path& file);

// Every file and folder under `folder`, and the folder itself, reach the disk: for what was
// written with plain writes (an unpacked archive) before anything records that it is there.
// Throws filesystem_error("fsync", path) for a file that cannot be synced.
void SyncTree(const std::filesystem::path& folder);

// Flushes and closes a file written through stdio (a download's partial file); with
// Durability::Synced its bytes reach the disk first. 0, or the errno of the first step that
// failed; the file is closed either way.
int CloseFile(std::FILE* file, Durability durability);

// Renames a finished file (a download) over `to`; with Durability::Synced the rename reaches the
// disk too. Throws filesystem_error as std::filesystem::rename does.
void MoveIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to, Durability durability);

}  // namespace engine
