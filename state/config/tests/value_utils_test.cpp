/*
 * Pins down which texts the value parsers accept and what they leave in the output when they
 * refuse. The number tests run tables of text, expected result and expected value through the
 * integer, float and double parsers. The date tests write one fixed moment in many formats and
 * read it back, then cover refused texts, two-digit years and malformed formats.
 */
#include "state/config/value_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace valueutilstest {

using Corvane::Config::ValueUtils;
using QxFramework::DateTime;

TEST(ValueUtilsTest, IntTryParseTakesBlanksAndOneLeadingSignOnly) {
    struct Case {
        std::string text;
        bool ok;
        std::int32_t value;
    };
    // The limits sit on both sides of the 32-bit range: -2147483648 is accepted while 2147483648,
    // one above the maximum, is refused. A sign is taken only in front, so "5-" fails here
    // although the double parser reads "12-".
    const std::vector<Case> cases = {{"12", true, 12},
                                     {" -7 ", true, -7},
                                     {"+3", true, 3},
                                     {"-2147483648", true, INT32_MIN},
                                     {"2147483647", true, INT32_MAX},
                                     {"2147483648", false, 0},
                                     {"1.5", false, 0},
                                     {"5-", false, 0},
                                     {"", false, 0},
                                     {"--1", false, 0},
                                     {"1 2", false, 0}};
    for (const Case& c : cases) {
        // Starts at a value no case expects, so a refusal that failed to reset the output to 0
        // would show.
        std::int32_t value = 99;
        EXPECT_EQ(ValueUtils::IntTryParse(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(ValueUtilsTest, FloatsTakeOnlyAPointAndDoublesEveryNumberStyle) {
    struct Case {
        std::string text;
        bool ok;
        double value;
    };
    // A comma is refused wherever it stands, so "1,000" does not become 1000, and a word such as
    // "inf" is not a number.
    const std::vector<Case> floats = {{"1.5", true, 1.5}, {" -2e3 ", true, -2000}, {".25", true, 0.25},
                                      {"1,5", false, 0},  {"1,000", false, 0},     {"abc", false, 0},
                                      {"inf", false, 0},  {"5-", false, 0}};
    for (const Case& c : floats) {
        float value = 99;
        EXPECT_EQ(ValueUtils::FloatTryParse(c.text, value), c.ok) << c.text;
        EXPECT_FLOAT_EQ(value, static_cast<float>(c.value)) << c.text;
    }
    // Parentheses and a trailing minus both mean negative, but parentheses around a signed number
    // are refused. The currency literal is split in two because a hex escape takes every hex digit
    // that follows it, and would swallow the "3".
    const std::vector<Case> doubles = {{"1,000.5", true, 1000.5},
                                       {"(12)", true, -12},
                                       {"12-", true, -12},
                                       {"\xC2\xA4"
                                        "3",
                                        true, 3},
                                       {"1.5,0", false, 0},
                                       {"(-1)", false, 0},
                                       {"x", false, 0}};
    for (const Case& c : doubles) {
        double value = 99;
        EXPECT_EQ(ValueUtils::DoubleTryParse(c.text, value), c.ok) << c.text;
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
    // 1e40 exceeds the largest float, about 3.4e38; this counts as a successful parse that yields
    // infinity.
    float huge = 0;
    EXPECT_TRUE(ValueUtils::FloatTryParse("1e40", huge));
    EXPECT_TRUE(std::isinf(huge));
}

TEST(ValueUtilsTest, ListTryParseNeedsMoreThanOnePiece) {
    std::vector<std::string> list;
    EXPECT_TRUE(ValueUtils::ListTryParse("a||b", list));
    EXPECT_EQ(list, (std::vector<std::string>{"a", "", "b"}));
    // A single piece returns false yet still fills the list, so callers can use the piece after a
    // refusal.
    EXPECT_FALSE(ValueUtils::ListTryParse("a", list));
    EXPECT_EQ(list, (std::vector<std::string>{"a"}));
}

struct DateTimeCase {
    const char* name;
    const char* format;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of raw
// bytes.
void PrintTo(const DateTimeCase& c, std::ostream* os) {
    *os << c.name;
}

class DateTimeTextTest : public ::testing::TestWithParam<DateTimeCase> {};

// 2024-02-29 (a Thursday) 07:05:09.120, written in each format and read back to itself.
TEST_P(DateTimeTextTest, WritesInTheInvariantCultureAndReadsItsOwnTextBack) {
    const DateTime time(2024, 2, 29, 7, 5, 9, 120);
    const DateTimeCase& c = GetParam();
    EXPECT_EQ(ValueUtils::DateTimeToString(time, c.format), c.text);
    DateTime read;
    // The format is passed again because reading does not infer it from the text.
    ASSERT_TRUE(ValueUtils::StringToDateTime(c.text, read, c.format));
    // Compares the rewritten text, not the whole DateTime, since many formats drop part of the
    // moment: "02/29/2024" carries no time of day. Only the date survives in every format listed.
    EXPECT_EQ(ValueUtils::DateTimeToString(read, c.format), c.text);
    EXPECT_EQ(read.Date(), time.Date());
}

// The formats cover custom fields, quoted and escaped literals, and one-letter standard formats. A
// lone letter is read as a standard format, so the percent case shows a single-letter day field
// used as a custom one. With FFFF, 120 milliseconds are written as .12, without trailing zeros.
INSTANTIATE_TEST_SUITE_P(
    Formats, DateTimeTextTest,
    ::testing::Values(DateTimeCase{"FullPatternByDefault", "dddd, dd MMMM yyyy HH:mm:ss",
                                   "Thursday, 29 February 2024 07:05:09"},
                      DateTimeCase{"SaveTimeStamp", "yyyy/MM/dd-HH-mm-ss", "2024/02/29-07-05-09"},
                      DateTimeCase{"ShortFieldsAndDesignator", "d/M/yy h:m:s tt", "29/2/24 7:5:9 AM"},
                      DateTimeCase{"AbbreviatedNames", "ddd dd MMM yyyy", "Thu 29 Feb 2024"},
                      DateTimeCase{"Fractions", "yyyyMMdd HH:mm:ss.fff", "20240229 07:05:09.120"},
                      DateTimeCase{"FractionsWithoutTrailingZeros", "yyyyMMdd ss.FFFF", "20240229 09.12"},
                      DateTimeCase{"QuotedAndEscapedLiterals", "yyyyMMdd 'at' HH\\h", "20240229 at 07h"},
                      DateTimeCase{"StandardSortable", "s", "2024-02-29T07:05:09"},
                      DateTimeCase{"StandardShortDate", "d", "02/29/2024"},
                      DateTimeCase{"SingleFieldWithPercent", "%d.MM.yyyy", "29.02.2024"}),
    [](const ::testing::TestParamInfo<DateTimeCase>& info) { return std::string(info.param.name); });

TEST(ValueUtilsTest, StringToDateTimeReadsExactlyTheFormat) {
    DateTime time;
    EXPECT_TRUE(ValueUtils::StringToDateTime("Thursday, 29 February 2024 07:05:09", time));
    EXPECT_EQ(time, DateTime(2024, 2, 29, 7, 5, 9));
    EXPECT_TRUE(ValueUtils::StringToDateTime("THURSDAY, 29 february 2024 07:05:09", time))
        << "names ignore case";

    // An empty format here selects the overload with the default pattern; it is never passed on as
    // a format.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"Thursday, 29 February 2024 07:05:09 ", ""},  // a blank the format does not have
        {"Friday, 29 February 2024 07:05:09", ""},     // the wrong week day
        {"Thursday, 30 February 2024 07:05:09", ""},   // no such date
        {"2024/2/29", "yyyy/MM/dd"},                   // MM takes two digits
        {"13:00 PM", "hh:mm tt"},
        {"24:00", "HH:mm"},
        {"2024", ""},
        {"2024", "Q"},  // no such standard format
    };
    for (const auto& [text, format] : refused) {
        // A non-default date is set before every case, so the check below proves that a refusal
        // resets the output to DateTime().
        time = DateTime(2000, 1, 1);
        const bool read = format.empty() ? ValueUtils::StringToDateTime(text, time)
                                         : ValueUtils::StringToDateTime(text, time, format);
        EXPECT_FALSE(read) << text << " / " << format;
        EXPECT_EQ(time, DateTime()) << text;
    }

    // 12 AM is hour 0, and the month comes first, so this is 2 January at 00:30.
    EXPECT_TRUE(ValueUtils::StringToDateTime("12:30 AM 01/02/2024", time, "hh:mm tt MM/dd/yyyy"));
    EXPECT_EQ(time, DateTime(2024, 1, 2, 0, 30));
    // Two-digit years run up to 2029.
    EXPECT_TRUE(ValueUtils::StringToDateTime("29-01-01", time, "yy-MM-dd"));
    EXPECT_EQ(time.Year(), 2029);
    EXPECT_TRUE(ValueUtils::StringToDateTime("30-01-01", time, "yy-MM-dd"));
    EXPECT_EQ(time.Year(), 1930);

    // An unknown standard format or an unclosed quote throws when writing, whereas reading with
    // "Q" above merely returns false.
    EXPECT_THROW(ValueUtils::DateTimeToString(time, "Q"), QxFramework::DateTimeFormatError);
    EXPECT_THROW(ValueUtils::DateTimeToString(time, "yyyy 'open"), QxFramework::DateTimeFormatError);
}

}  // namespace valueutilstest
