/*
 * Works out where the game's data, cache, keys and content live. A folder given through a setter
 * wins over environment variables, and those win over the built-in defaults. The setters share one
 * mutex-guarded state with the lookups, which resolve the path again at each call, so a setter
 * affects later lookups but moves no existing files. Folders the game writes to are created on the
 * way out; the content folder is only searched for.
 */
#include "engine/app_paths.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>

#include "engine/log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// An empty path means "not set". The one mutex guards all three.
struct Paths {
    std::mutex mutex;
    fs::path data, content, keys;
};

// Built on first use, so a call during static initialisation finds it ready.
Paths& State() {
    static Paths p;
    return p;
}

// A variable set to an empty string counts as unset. With HOME=/home/p and no XDG_DATA_HOME, the
// data folder is /home/p/.local/share/corvane; without HOME it starts from the current folder.
fs::path XdgFolder(const char* variable, const char* fallbackUnderHome) {
    if (const char* v = std::getenv(variable); v && *v) return fs::path(v) / "corvane";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / fallbackUnderHome / "corvane";
}

// Takes the lock itself, and the mutex is not recursive: do not call it with the lock held.
fs::path DataFolder() {
    std::lock_guard lock(State().mutex);
    return State().data.empty() ? XdgFolder("XDG_DATA_HOME", ".local/share") : State().data;
}

fs::path CacheFolder() {
    std::lock_guard lock(State().mutex);
    return State().data.empty() ? XdgFolder("XDG_CACHE_HOME", ".cache") : State().data / "cache";
}

// Why `dir` cannot take new files, or empty; makes it when missing.
std::string WriteProblem(const fs::path& dir) {
    std::error_code ec;
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) return "it is not a folder";
    fs::create_directories(dir, ec);
    // create_directories returns false for a folder that already exists, so the error code and the
    // folder itself are tested instead.
    if (ec || !fs::is_directory(dir, ec)) return "it cannot be made (" + ec.message() + ")";
    // Permission bits do not tell (a read-only mount, or a user that ignores them): try.
    std::string probe = (dir / ".write-check-XXXXXX").string();
    // mkstemp writes the chosen name into probe, which is the name to unlink afterwards.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return "it cannot be written (" + std::error_code(errno, std::generic_category()).message() + ")";
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

// A failure is only logged and the path returned all the same, so the caller meets the error when
// it uses the folder.
fs::path Ensure(fs::path dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) Debug::LogError("cannot create folder " + dir.string() + ": " + ec.message());
    return dir;
}

}  // namespace

fs::path AppPaths::DataPath() {
    return Ensure(DataFolder());
}

fs::path AppPaths::DataFolderPath() {
    return DataFolder();
}

fs::path AppPaths::CachePath() {
    return Ensure(CacheFolder());
}

std::optional<std::string> AppPaths::UnwritableDataFolder() {
    const fs::path data = DataFolder();
    if (std::string problem = WriteProblem(data); !problem.empty())
        return "the data folder " + data.string() + " cannot hold the player's files: " + problem;
    const fs::path cache = CacheFolder();
    if (std::string problem = WriteProblem(cache); !problem.empty())
        return "the cache folder " + cache.string() + " cannot hold the game's downloads: " + problem;
    return std::nullopt;
}

fs::path AppPaths::KeysPath() {
    fs::path keys;
    {
        // Only the copy is made under the lock; the disk work comes after its release.
        std::lock_guard lock(State().mutex);
        keys = State().keys;
    }
    if (keys.empty()) keys = XdgFolder("XDG_CONFIG_HOME", ".config") / "keys";
    Ensure(keys);
    std::error_code ec;
    // Replaces the whole mode, so a folder that already existed with wider permissions is narrowed
    // too.
    fs::permissions(keys, fs::perms::owner_all, fs::perm_options::replace, ec);
    if (ec) Debug::LogError("cannot make folder " + keys.string() + " owner-only: " + ec.message());
    return keys;
}

fs::path AppPaths::ContentPath() {
    {
        std::lock_guard lock(State().mutex);
        if (!State().content.empty()) return State().content;
    }
    // Taken as it is, without checking that the folder exists.
    if (const char* v = std::getenv("CORVANE_CONTENT_DIR"); v && *v) return v;
    auto candidates = ContentCandidates();
    std::error_code ec;
    for (const auto& dir : candidates) {
        if (fs::is_directory(dir, ec)) return dir;
    }
    // With no candidate present the last one is returned, so the caller gets a path to name in its
    // error rather than an empty one.
    return candidates.back();
}

std::vector<fs::path> AppPaths::ContentCandidates() {
    // The program's own file stays where it is while it runs: read once, not at every lookup.
    static const fs::path program = [] {
        std::error_code ec;
        fs::path path = fs::read_symlink("/proc/self/exe", ec);
        return ec ? fs::path() : path;
    }();
    std::error_code ec;
    fs::path dir = program.empty() ? fs::current_path(ec) : program.parent_path();
    // For /opt/g/bin/game these are /opt/g/bin/content, /opt/g/content and
    // /opt/g/share/corvane/content.
    return {dir / "content", (dir / ".." / "content").lexically_normal(),
            (dir / ".." / "share" / "corvane" / "content").lexically_normal()};
}

void AppPaths::SetDataPath(fs::path dir) {
    std::lock_guard lock(State().mutex);
    State().data = std::move(dir);
}

void AppPaths::SetKeysPath(fs::path dir) {
    std::lock_guard lock(State().mutex);
    State().keys = std::move(dir);
}

void AppPaths::SetContentPath(fs::path dir) {
    std::lock_guard lock(State().mutex);
    State().content = std::move(dir);
}

}  // namespace engine
