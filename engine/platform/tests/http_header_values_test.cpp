/*
 * Checks two header parsers with tables that pair raw text with the number expected, where an
 * empty optional means the text is refused.
 */
#include "engine/platform/http_header_values.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct ValueCase {
    std::string text;
    std::optional<std::int64_t> value;
};

TEST(HttpHeaderValuesTest, ContentLengthIsDigitsOnly) {
    // Outer whitespace is dropped, but signs, inner spaces and more than 18 digits are refused, so
    // an accepted number fits 64 bits.
    const std::vector<ValueCase> cases = {
        {"0", 0},    {"1024", 1024}, {" 7\t\r\n", 7}, {"999999999999999999", 999999999999999999},
        {"", {}},    {" ", {}},      {"-1", {}},      {"+1", {}},
        {"1 2", {}}, {"12a", {}},    {"0x10", {}},    {"1000000000000000000", {}},  // 19 digits
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::ParseContentLength(c.text), c.value) << '"' << c.text << '"';
}

TEST(HttpHeaderValuesTest, ContentRangeStartIsTheFirstByteOfABytesRange) {
    // Only the start matters: "bytes 5-" gives 5 without an end, while "bytes 5/10" has no dash
    // and is refused.
    const std::vector<ValueCase> cases = {
        {"bytes 0-9/10", 0},
        {" bytes 1000-1999/5000 ", 1000},
        {"bytes 5-", 5},
        {"bytes */10", {}},
        {"bytes -5-9/10", {}},
        {"bytes 5/10", {}},
        {"items 0-9/10", {}},
        {"bytes  0-9/10", {}},
        {"bytes 1000000000000000000-1/2", {}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::ContentRangeStart(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
