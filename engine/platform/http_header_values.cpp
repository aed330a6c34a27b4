/*
 * Reads numbers out of reply header values by trimming the view, taking digits off its front and
 * then checking what is left. The views only shrink over the caller's text, so nothing is copied.
 */
#include "engine/platform/http_header_values.h"

namespace engine {

namespace {

constexpr std::size_t kMaxDigits = 18;  // always within 64 bits

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// The digits at the front of `text`, taken off it; none without any or with too many.
std::optional<std::int64_t> TakeNumber(std::string_view& text) {
    std::size_t count = 0;
    std::int64_t value = 0;
    while (count < text.size() && text[count] >= '0' && text[count] <= '9') {
        // A 19th digit rejects the whole number instead of cutting it short; leading zeros count
        // too.
        if (count == kMaxDigits) return std::nullopt;
        value = value * 10 + (text[count] - '0');
        ++count;
    }
    if (count == 0) return std::nullopt;
    text.remove_prefix(count);
    return value;
}

}  // namespace

std::optional<std::int64_t> ParseContentLength(std::string_view value) {
    value = Trim(value);
    auto length = TakeNumber(value);
    // "42x" leaves "x" behind and is refused.
    if (!length || !value.empty()) return std::nullopt;
    return length;
}

std::optional<std::int64_t> ContentRangeStart(std::string_view value) {
    constexpr std::string_view unit = "bytes ";
    value = Trim(value);
    if (!value.starts_with(unit)) return std::nullopt;
    value.remove_prefix(unit.size());
    auto start = TakeNumber(value);
    if (!start || !value.starts_with('-')) return std::nullopt;
    return start;
}

}  // namespace engine
