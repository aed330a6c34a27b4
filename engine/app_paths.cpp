#include "engine/app_paths.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

#include "engine/log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

struct Paths {
    std::mutex mutex;
    fs::path data, content, keys;
};

Paths& State() {
    static Paths p;
    return p;
}

fs::path XdgFolder(const char* variable, const char* fallbackUnderHome) {
    if (const char* v = std::getenv(variable); v && *v) return fs::path(v) / "corvane";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / fallbackUnderHome / "corvane";
}

fs::path Ensure(fs::path dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) Debug::LogError("cannot create folder " + dir.string() + ": " + ec.message());
    return dir;
}

}  // namespace

fs::path AppPaths::DataPath() {
    fs::path data;
    {
        std::lock_guard lock(State().mutex);
        data = State().data;
    }
    return Ensure(data.empty() ? XdgFolder("XDG_DATA_HOME", ".local/share") : data);
}

fs::path AppPaths::CachePath() {
    fs::path data;
    {
        std::lock_guard lock(State().mutex);
        data = State().data;
    }
    return Ensure(data.empty() ? XdgFolder("XDG_CACHE_HOME", ".cache") : data / "cache");
}

fs::path AppPaths::KeysPath() {
    fs::path keys;
    {
        std::lock_guard lock(State().mutex);
        keys = State().keys;
    }
    if (keys.empty()) keys = XdgFolder("XDG_CONFIG_HOME", ".config") / "keys";
    Ensure(keys);
    std::error_code ec;
    fs::permissions(keys, fs::perms::owner_all, fs::perm_options::replace, ec);
    if (ec) Debug::LogError("cannot make folder " + keys.string() + " owner-only: " + ec.message());
    return keys;
}

fs::path AppPaths::ContentPath() {
    {
        std::lock_guard lock(State().mutex);
        if (!State().content.empty()) return State().content;
    }
    if (const char* v = std::getenv("CORVANE_CONTENT_DIR"); v && *v) return v;
    auto candidates = ContentCandidates();
    std::error_code ec;
    for (const auto& dir : candidates) {
        if (fs::is_directory(dir, ec)) return dir;
    }
    return candidates.back();
}

std::vector<fs::path> AppPaths::ContentCandidates() {
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    fs::path dir = ec ? fs::current_path(ec) : program.parent_path();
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
