#pragma once
// Readable names of C++ types, for messages that name a type ("Corvane::Home::PopupManager").
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace core {

// Header-only, like the singletons that use it (see core/pattern/singleton_registry.h).

// The full name, namespaces included, as the compiler spells it after demangling.
inline std::string TypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

// The name without its namespaces or enclosing classes ("PopupManager"); template
// arguments are kept.
inline std::string ShortTypeName(const std::type_info& type) {
    std::string full = TypeName(type);
    // The last "::" outside template arguments starts the short name.
    std::size_t start = 0;
    int depth = 0;
    for (std::size_t i = 0; i + 1 < full.size(); ++i) {
        char c = full[i];
        if (c == '<') {
            ++depth;
        } else if (c == '>') {
            --depth;
        } else if (depth == 0 && c == ':' && full[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    return full.substr(start);
}

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}
template <class T>
std::string ShortTypeName() {
    return ShortTypeName(typeid(T));
}

}  // namespace core
