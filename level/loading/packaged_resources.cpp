/*
 * Resolves relative resource paths against at most two root folders. The roots are worked out
 * again on each lookup, so a changed override or a newly created folder counts from the next call
 * on. The override is the only state kept here, and its reader and writer both take the mutex.
 */
#include "level/loading/packaged_resources.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <system_error>

#include "engine/app_paths.h"

namespace Corvane {
namespace fs = std::filesystem;
namespace {

std::mutex& BuiltMutex() {
    static std::mutex mutex;
    return mutex;
}

// Hands out a reference to the shared path, so hold BuiltMutex for as long as it is used.
fs::path& BuiltOverride() {
    static fs::path dir;
    return dir;
}

bool IsDirectory(const fs::path& dir) {
    std::error_code ec;
    return !dir.empty() && fs::is_directory(dir, ec);
}

}  // namespace

fs::path PackagedResources::BuiltContentPath() {
    {
        std::lock_guard lock(BuiltMutex());
        // The path is copied into the result while the lock is still held.
        if (!BuiltOverride().empty()) return BuiltOverride();
    }
    // A variable that is set but empty counts as unset.
    if (const char* v = std::getenv("CORVANE_BUILT_CONTENT_DIR"); v && *v) return v;
    return engine::AppPaths::ContentPath();
}

void PackagedResources::SetBuiltContentPath(fs::path dir) {
    std::lock_guard lock(BuiltMutex());
    BuiltOverride() = std::move(dir);
}

std::vector<fs::path> PackagedResources::Roots() {
    std::vector<fs::path> roots;
    fs::path content = engine::AppPaths::ContentPath();
    if (IsDirectory(content)) roots.push_back(content);
    fs::path built = BuiltContentPath();
    std::error_code ec;
    // Compares the folders themselves, not their spelling, so one folder reached by two paths is
    // searched once. Otherwise ListFiles would return its files twice.
    if (IsDirectory(built) && !(IsDirectory(content) && fs::equivalent(content, built, ec)))
        roots.push_back(built);
    return roots;
}

std::optional<fs::path> PackagedResources::FindFile(const fs::path& relative) {
    for (const auto& root : Roots()) {
        fs::path file = root / relative;
        std::error_code ec;
        if (fs::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

std::vector<fs::path> PackagedResources::ListFiles(const fs::path& relative, std::string_view extension) {
    std::vector<fs::path> files;
    for (const auto& root : Roots()) {
        fs::path dir = root / relative;
        if (!IsDirectory(dir)) continue;
        std::vector<fs::path> here;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            std::error_code typeError;
            if (!entry.is_regular_file(typeError)) continue;
            std::string name = entry.path().filename().string();
            // The length test has to come first: the sizes are unsigned, so a name shorter than
            // the extension would wrap to a huge position. For "a.json" and ".json" the comparison
            // starts at 6 - 5 = 1.
            if (name.size() >= extension.size() &&
                name.compare(name.size() - extension.size(), extension.size(), extension) == 0) {
                here.push_back(entry.path());
            }
        }
        // Directory iteration has no specified order. Sorting each root before appending keeps the
        // result repeatable and the first root's files in front.
        std::sort(here.begin(), here.end());
        files.insert(files.end(), here.begin(), here.end());
    }
    return files;
}

}  // namespace Corvane
