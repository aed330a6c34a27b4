/*
 * Reads and writes whole files as raw bytes, and records a file's inode, size and time so that two
 * looks can be compared.
 */
#include "testing/files.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <utility>

namespace corvane::testing {

std::string ReadFile(const std::filesystem::path& file) {
    // In blocks, not a character at a time: kill tests read files of megabytes often.
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    // A bare name such as "a.txt" has no parent, so there is no folder to make.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

FileState StateOf(const std::filesystem::path& file) {
    struct stat st;
    if (::stat(file.c_str(), &st) != 0) return {};
    // Seconds and nanoseconds join into one count: 2 s and 5 ns give 2000000005.
    return {st.st_ino, st.st_size, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
}

}  // namespace corvane::testing
