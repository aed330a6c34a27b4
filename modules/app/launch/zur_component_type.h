#pragma once
// A component type handed to a module in its open data: the module adds one to its own objects
// and uses it as a host API or config.
#include <functional>
#include <string>
#include <type_traits>

#include "core/pattern/type_name.h"
#include "engine/game_object.h"

namespace Zur {

struct ZurComponentType {
    std::string name;
    std::function<engine::Component*(engine::GameObject& object)> add;

    template <class T>
    static ZurComponentType Of() {
        static_assert(std::is_base_of_v<engine::Component, T>, "a handed type is a component");
        return {core::TypeName<T>(),
                [](engine::GameObject& object) -> engine::Component* { return object.AddComponent<T>(); }};
    }
};

}  // namespace Zur
