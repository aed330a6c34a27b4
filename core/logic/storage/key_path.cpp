/*
 * Splits a dotted path into keys and joins keys back into a path.
 */
#include "core/logic/storage/key_path.h"

namespace Logic::Storage {

std::vector<std::string> SplitKeyPath(std::string_view path) {
    std::vector<std::string> keys;
    // Without this the loop would return one empty key.
    if (path.empty()) return keys;
    for (;;) {
        std::size_t dot = path.find('.');
        // With no dot left, this takes the whole rest.
        keys.emplace_back(path.substr(0, dot));
        if (dot == std::string_view::npos) return keys;
        path.remove_prefix(dot + 1);
    }
}

std::string JoinKeyPath(const std::vector<std::string>& keys) {
    std::string path;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i) path += '.';
        path += keys[i];
    }
    return path;
}

}  // namespace Logic::Storage
