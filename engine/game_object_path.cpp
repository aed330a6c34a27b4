/*
 * Walks down from a starting object, one FindChild for each nonempty part of the path; an empty
 * path gives the start itself, a null start gives null.
 */
#include "engine/game_object_path.h"

#include <string>

#include "engine/game_object.h"

namespace engine {

GameObject* FindByPath(GameObject* from, std::string_view path) {
    GameObject* at = from;
    while (at && !path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (!part.empty()) at = at->FindChild(std::string(part));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

}  // namespace engine
