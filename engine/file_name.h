#pragma once
// Names and paths that come from downloaded or remotely configured text, or from an archive, are
// used only when they cannot point outside the folder they are meant for.
#include <string_view>

namespace engine {

// True for a non-empty name without '/', '\\' or NUL that is not "." or "..".
inline bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

// True for a relative, "/"-separated path whose every part is a plain file name and that has no
// "C:" style drive prefix (absolute elsewhere).
inline bool IsSafeRelativePath(std::string_view path) {
    if (path.size() >= 2 && path[1] == ':') return false;
    for (;;) {
        const auto slash = path.find('/');
        if (!IsPlainFileName(path.substr(0, slash))) return false;
        if (slash == std::string_view::npos) return true;
        path.remove_prefix(slash + 1);
    }
}

}  // namespace engine
