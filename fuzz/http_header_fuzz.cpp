// Feeds arbitrary text to the readers of the reply headers that downloads rely on. A length is
// the value's digits and nothing else, a range start the digits after "bytes " that a "-"
// follows; both read back to the same digits, and blanks around a value change nothing.
// Anything else, or a crash, is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/platform/http_header_values.h"

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// The digits as written, without leading zeros.
std::string Canonical(std::string_view digits) {
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    return std::string(digits);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string_view value = Trimmed(text);

    const auto length = engine::ParseContentLength(text);
    if (length) {
        Check(*length >= 0);
        Check(value.find_first_not_of("0123456789") == std::string_view::npos);
        Check(std::to_string(*length) == Canonical(value));
    }
    Check(engine::ParseContentLength(" \t" + text + "\t \r\n") == length);
    Check(!engine::ParseContentLength(text + "x"));

    const auto start = engine::ContentRangeStart(text);
    if (start) {
        Check(*start >= 0);
        Check(value.starts_with("bytes "));
        const std::string_view rest = value.substr(6);
        const std::size_t digits = rest.find_first_not_of("0123456789");
        Check(digits != std::string_view::npos && digits > 0 && rest[digits] == '-');
        Check(std::to_string(*start) == Canonical(rest.substr(0, digits)));
    }
    Check(engine::ContentRangeStart(" " + text + " ") == start);
    return 0;
}
