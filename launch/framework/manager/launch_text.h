#pragma once
// Numbers in the launch's log lines.
#include <charconv>
#include <string>

namespace Basic::Launch {

// The shortest text that reads back as the same number ("12.5", "3", "0.016666666666666666").
inline std::string FormatNumber(double value) {
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

}  // namespace Basic::Launch
