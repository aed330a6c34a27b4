#include "modules/app/zur_app.h"

#include <map>
#include <stdexcept>

namespace Zur {

namespace {

std::map<std::string, IZurApp<>*, std::less<>>& Apps() {
    static std::map<std::string, IZurApp<>*, std::less<>> apps;
    return apps;
}

}  // namespace

IZurApp<>* IZurApp<>::Find(std::string_view name) {
    auto it = Apps().find(name);
    return it == Apps().end() ? nullptr : it->second;
}

namespace detail {

void RegisterApp(const std::string& name, IZurApp<>& app) {
    if (name.empty()) throw std::logic_error("Zur: a module app needs a name");
    if (!Apps().emplace(name, &app).second)
        throw std::logic_error("Zur: a module app named \"" + name + "\" exists already");
}

void UnregisterApp(const std::string& name, IZurApp<>& app) {
    auto it = Apps().find(name);
    if (it != Apps().end() && it->second == &app) Apps().erase(it);
}

RuvelData::KeyPath AppKeys(const std::string& name) {
    RuvelData::KeyPath keys;
    std::string::size_type start = 0;
    for (;;) {
        auto dot = name.find('.', start);
        keys.push_back(name.substr(start, dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return keys;
}

}  // namespace detail

}  // namespace Zur
