#pragma once
// The snapshot file: one text in UTF-8 behind a byte-order mark, no line end. It is replaced
// whole, so that a reader (or a process killed mid-save) finds either the old or the new text.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Logic::Storage {

// The text without its byte-order mark (a file without one reads the same); nullopt when the
// file does not exist. Throws std::system_error when it exists but cannot be read.
std::optional<std::string> ReadSnapshotFile(const std::filesystem::path& path);

// Writes `text` behind a byte-order mark to `path` + ".tmp", flushes it to the disk and moves
// it over `path`, then flushes the folder so that the move itself survives. Throws
// std::system_error; `path` is then untouched.
void WriteSnapshotFile(const std::filesystem::path& path, std::string_view text);

// The same text written to `path` + ".tmp" and flushed. When `path` exists, the new file takes
// its place and the replaced one is kept as `path` + ".bak" (an older ".bak" goes); the name
// `path` never stands empty on the way. When it does not, `path` receives a copy and the
// ".tmp" stays; `path` is never seen half written. Throws std::system_error; a failure before the move leaves
// `path` as it was.
void WriteSnapshotFileKeepingBackup(const std::filesystem::path& path, std::string_view text);

// Renames an unreadable snapshot to "<name>.corrupt", so that the next save neither overwrites it
// nor keeps it as a backup, and whoever can read it still has it.
void KeepAside(const std::filesystem::path& path);

}  // namespace Logic::Storage
