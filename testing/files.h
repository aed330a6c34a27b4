#pragma once
// Whole files for tests, and the identity of a file between two looks.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace corvane::testing {

// The bytes of a file; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& file);

// Replaces the file with the bytes, making the folders on its way.
void WriteFile(const std::filesystem::path& file, const std::string& bytes);

// What changes when a file is replaced or rewritten; the default state when there is no file.
struct FileState {
    ino_t inode = 0;
    off_t size = -1;
    std::int64_t modified = 0;
    bool operator==(const FileState&) const = default;
};
FileState StateOf(const std::filesystem::path& file);

}  // namespace corvane::testing
