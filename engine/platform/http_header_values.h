#pragma once
// The values of the reply headers that downloads rely on, as a server sends them: blanks, tabs
// and line ends around a value are not part of it. Anything else that is not the expected form
// reads as none, never as a guess.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// "Content-Length": decimal digits only, at most 18 of them (no sign).
std::optional<std::int64_t> ParseContentLength(std::string_view value);

// The first byte of a "Content-Range" value "bytes START-END/TOTAL": START, decimal digits
// followed by "-".
std::optional<std::int64_t> ContentRangeStart(std::string_view value);

}  // namespace engine
