// The game keeps its data under the XDG folders (engine/app_paths.cpp). A test that does not name
// a data folder would write into the user's own save, and tests running side by side would read
// each other's files: every test process gets a fresh home below the temporary folder, shared
// only with the processes it starts itself (the restart roads), and removed when it ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

constexpr const char* kHome = "CORVANE_TEST_HOME";
// Plain storage: it must outlive every static the tests make.
char ownHome[4096] = {};

// Registered first thing in main, so it runs after the statics the tests made are gone (a
// preference store may write its file as it is destroyed).
void RemoveOwnHome() {
    std::error_code ec;
    std::filesystem::remove_all(ownHome, ec);
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (const char* inherited = std::getenv(kHome); !inherited || !*inherited) {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "corvane-test-home-XXXXXX").string();
        if (pattern.size() < sizeof ownHome && ::mkdtemp(pattern.data())) {
            std::memcpy(ownHome, pattern.c_str(), pattern.size() + 1);
            std::atexit(RemoveOwnHome);
            const fs::path home(ownHome);
            ::setenv(kHome, ownHome, 1);
            ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
            ::setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
            ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        }
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
