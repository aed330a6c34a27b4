/*
 * Makes a uniquely named temporary folder, writes files into it and removes it on destruction.
 */
#include "testing/temp_dir.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

#include "testing/files.h"

namespace corvane::testing {

TempDir::TempDir(std::string_view prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp fills in the X's in place, so afterwards pattern is the real folder's name.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder " + pattern);
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void TempDir::Write(const std::filesystem::path& relative, const std::string& bytes) const {
    WriteFile(path_ / relative, bytes);
}

}  // namespace corvane::testing
