#pragma once
// A descendant by the names on its way down, "Root/topbar/title": each part a child's name,
// empty parts skipped; null when a part names no child.
#include <string_view>

namespace engine {

class GameObject;

GameObject* FindByPath(GameObject* from, std::string_view path);

}  // namespace engine
