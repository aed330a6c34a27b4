#pragma once
// A whole file read into memory in one go: its size taken first, then read in as few calls as the
// system allows. A stream iterator copies one character at a time, which cost the launch more
// than parsing what it read.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The file's bytes; nothing when it cannot be opened or read (a folder, no permission, an I/O
// error). A file that grows or shrinks while it is read is read to where it then ends.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

}  // namespace engine
