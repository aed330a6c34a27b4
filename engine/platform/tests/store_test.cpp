/*
 * Checks a decimal number held as a whole count of ten-thousandths, made from text, from a float
 * or by multiplying, and written back plain or grouped.
 */
#include "engine/platform/store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Decimal;

TEST(DecimalTest, ReadsAndWritesExactly) {
    struct Case {
        const char* text;
        std::int64_t units;
        const char* plain;
        const char* grouped;
    };
    // 4.99 is 49900 units. Grouped text keeps two decimals, so 1234567.125 rounds up to
    // 1,234,567.13.
    for (const Case& c : std::vector<Case>{{"4.99", 49900, "4.99", "4.99"},
                                           {"1234.5", 12345000, "1234.5", "1,234.50"},
                                           {"1234567.125", 12345671250, "1234567.125", "1,234,567.13"},
                                           {"-0.5", -5000, "-0.5", "-0.50"},
                                           {"0", 0, "0", "0.00"},
                                           {".5", 5000, "0.5", "0.50"}}) {
        SCOPED_TRACE(c.text);
        auto d = Decimal::Parse(c.text);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->Units(), c.units);
        EXPECT_EQ(d->ToString(), c.plain);
        EXPECT_EQ(d->ToGroupedString(), c.grouped);
    }
    // 4.99999 has more decimals than a unit can hold, and the last number would overflow 64 bits
    // once scaled by 10000.
    for (const char* bad : {"", ".", "4.", "4.99999", "1e3", "4,99", "- 1", "12345678901234567"})
        EXPECT_FALSE(Decimal::Parse(bad)) << bad;
}

TEST(DecimalTest, FloatsAreTakenAsTheirShortestTextAndProductsRound) {
    // The float nearest to 4.99 isn't exactly 4.99; going through its shortest text removes the
    // difference.
    EXPECT_EQ(Decimal::FromFloat(4.99f).ToString(), "4.99");
    EXPECT_EQ(Decimal::FromFloat(0.1f).ToString(), "0.1");
    EXPECT_EQ(Decimal::FromFloat(19.99f).ToString(), "19.99");
    EXPECT_EQ((Decimal::FromFloat(4.99f) * *Decimal::Parse("2")).ToString(), "9.98");
    // 1 unit times 5000, divided by 10000, is half a unit and becomes 1.
    EXPECT_EQ((*Decimal::Parse("0.0001") * *Decimal::Parse("0.5")).ToString(), "0.0001")
        << "half away from zero";
    EXPECT_EQ((*Decimal::Parse("-0.0001") * *Decimal::Parse("0.5")).ToString(), "-0.0001");
}

}  // namespace
