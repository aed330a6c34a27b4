#pragma once
// Script addresses: a script asset path optionally followed by "?" and "&"-joined key=value
// pairs ("Packages/pm.tile.strategy/Assets/Lua/daily.lua?slot=morning").
#include <string>
#include <string_view>

#include "core/logic/object.h"

namespace ZurStrategy {

class Strategy {
public:
    // `name` is the part before the first "?" (all of `url` without one); `data` a new
    // Dictionary of the pairs after it: each non-empty piece split at "=", the first part the key as
    // written, the second the value URL-decoded ("" without "="); a repeated key keeps its last value.
    static void ParseURL(std::string_view url, std::string& name, Logic::Object& data);
};

}  // namespace ZurStrategy
