#include "state/config/value_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace valueutilstest {

using Corvane::Config::ValueUtils;

TEST(ValueUtilsTest, IntTryParseTakesBlanksAndOneLeadingSignOnly) {
    struct Case {
        std::string text;
        bool ok;
        std::int32_t value;
    };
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
    const std::vector<Case> floats = {{"1.5", true, 1.5}, {" -2e3 ", true, -2000}, {".25", true, 0.25},
                                      {"1,5", false, 0},  {"1,000", false, 0},     {"abc", false, 0},
                                      {"inf", false, 0},  {"5-", false, 0}};
    for (const Case& c : floats) {
        float value = 99;
        EXPECT_EQ(ValueUtils::FloatTryParse(c.text, value), c.ok) << c.text;
        EXPECT_FLOAT_EQ(value, static_cast<float>(c.value)) << c.text;
    }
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
    float huge = 0;
    EXPECT_TRUE(ValueUtils::FloatTryParse("1e40", huge));
    EXPECT_TRUE(std::isinf(huge));
}

TEST(ValueUtilsTest, ListTryParseNeedsMoreThanOnePiece) {
    std::vector<std::string> list;
    EXPECT_TRUE(ValueUtils::ListTryParse("a||b", list));
    EXPECT_EQ(list, (std::vector<std::string>{"a", "", "b"}));
    EXPECT_FALSE(ValueUtils::ListTryParse("a", list));
    EXPECT_EQ(list, (std::vector<std::string>{"a"}));
}

}  // namespace valueutilstest
