#pragma once
// Act names. An act type names itself with a constant: `ActName`, the name itself, or
// `TypeName`, its simple type name, from which the type-name rule makes the name
// (`ActStoryWillEnter` gives "act.story.will.enter"). Handlers of any data use Logic::Object,
// whose name is "object".
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/logic/object.h"

namespace Zur {

// Every ASCII capital lower-cased, with a "." before each one but a leading one; every other
// character unchanged.
std::string ActNameFromTypeName(std::string_view simpleName);

template <class T>
concept NamedAct = requires {
    { T::ActName } -> std::convertible_to<const char*>;
};
template <class T>
concept TypeNamedAct = requires {
    { T::TypeName } -> std::convertible_to<const char*>;
};

// The act name for data type T: `actName` when given, else T's own name.
template <class T>
std::string GetActName(const std::optional<std::string>& actName = std::nullopt) {
    if (actName) return *actName;
    if constexpr (NamedAct<T>) {
        return T::ActName;
    } else if constexpr (TypeNamedAct<T>) {
        return ActNameFromTypeName(T::TypeName);
    } else {
        static_assert(std::is_same_v<T, Logic::Object>, "an act type declares ActName or TypeName");
        return "object";
    }
}

}  // namespace Zur
