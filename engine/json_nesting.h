#pragma once
// JSON readers and writers recurse once per nesting level, so text from outside the program is
// checked for hostile nesting before it is parsed or written back.
#include <string_view>

namespace engine {

// True when no object or array in `text` lies deeper than `limit` levels; brackets inside strings
// do not count. The text need not be valid JSON.
bool JsonNestingWithin(std::string_view text, int limit);

}  // namespace engine
