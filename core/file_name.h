#pragma once
// File names that come from downloaded or remotely configured text are used only when they are a
// plain name, so they cannot point outside the folder they are meant for.
#include <string_view>

namespace core {

// True for a non-empty name without '/', '\\' or NUL that is not "." or "..".
inline bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

}  // namespace core
