/*
 * Checks date fields, conversions between date-times and Unix time, and text forms of dates and
 * durations, mostly through tables of inputs and expected results. Many cases sit right at a
 * limit, such as one tick before the epoch or a result too large for 32 bits. The clock and the
 * local offset are shared static state: a test may replace them, and the fixture's destructor puts
 * the real ones back, so no replacement leaks into the next test.
 */
#include "core/platform/date_time_utils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

namespace date_time_utils_test {

using QxFramework::DateTime;
using QxFramework::DateTimeArgumentError;
using QxFramework::DateTimeFormatError;
using QxFramework::DateTimeKind;
using QxFramework::DateTimeUtils;
using QxFramework::TimeUnit;
using namespace std::chrono_literals;

// Ticks in a millisecond, 10000: the rounding table below treats 5000 ticks as exactly half.
constexpr std::int64_t kMs = DateTime::TicksPerMillisecond;

class DateTimeUtilsTest : public ::testing::Test {
protected:
    // Runs after a failed check too, so an injected clock or offset ends with its test.
    ~DateTimeUtilsTest() override { DateTimeUtils::ResetClockForTests(); }
};

TEST_F(DateTimeUtilsTest, FieldsRoundTripAndBadFieldsAreRefused) {
    DateTime t(2024, 2, 29, 23, 59, 58, 999, DateTimeKind::Utc);
    EXPECT_EQ(t.Year(), 2024);
    EXPECT_EQ(t.Month(), 2);
    EXPECT_EQ(t.Day(), 29);
    EXPECT_EQ(t.Hour(), 23);
    EXPECT_EQ(t.Minute(), 59);
    EXPECT_EQ(t.Second(), 58);
    EXPECT_EQ(t.Millisecond(), 999);
    EXPECT_EQ(t.DayOfWeek(), 4);  // a Thursday
    EXPECT_EQ(t.DayOfYear(), 60);
    EXPECT_EQ(t.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    // Fields reach down to milliseconds, so the latest time they can express lies kMs - 1 ticks
    // short of MaxTicks.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + kMs - 1, DateTime::MaxTicks);
    EXPECT_EQ(DateTimeUtils::UnixEpoch, DateTime(1970, 1, 1));

    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 24), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(9999, 12, 31).AddDays(1), std::out_of_range);
}

TEST_F(DateTimeUtilsTest, UnixMillisecondsTruncateAndRefuseTimesBeforeTheEpoch) {
    EXPECT_EQ(DateTimeUtils::DateTimeToUnixMs(DateTime(2024, 3, 1, 12, 34, 56, 789)), 1709296496789);
    // 1970-01-01 00:00:00.0009
    EXPECT_EQ(DateTimeUtils::DateTimeToUnixMs(DateTimeUtils::UnixEpoch.Add(DateTime::Duration(9 * kMs / 10))),
              0);
    // Fields are taken as they are, whatever the marker.
    EXPECT_EQ(DateTimeUtils::DateTimeToUnixMs(DateTime(1970, 1, 2, 0, 0, 0, 0, DateTimeKind::Local)),
              86400000);
    // Caught by hand because the message and the parameter name are checked as well as the type.
    try {
        DateTimeUtils::DateTimeToUnixMs(DateTime(1969, 12, 31));
        FAIL() << "no error";
    } catch (const DateTimeArgumentError& e) {
        EXPECT_STREQ(e.what(), "DateTime value may not be before the epoch");
        EXPECT_EQ(e.ParamName(), "dateTime");
    }
    // One tick early is refused, where truncation toward zero would have turned it into 0.
    EXPECT_THROW(DateTimeUtils::DateTimeToUnixMs(DateTimeUtils::UnixEpoch.Add(DateTime::Duration(-1))),
                 DateTimeArgumentError);

    DateTime back = DateTimeUtils::UnixMsToDateTime(1709296496789);
    EXPECT_EQ(back, DateTime(2024, 3, 1, 12, 34, 56, 789));
    EXPECT_EQ(back.Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(DateTimeUtils::ConvertLongToDateTime(1709296496789).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTimeUtils::ConvertLongToDateTime(1709296496789), back);
    EXPECT_THROW(DateTimeUtils::UnixMsToDateTime(std::numeric_limits<std::int64_t>::max()),
                 std::out_of_range);
    // Year 1 starts at -62135596800000 ms, so this is one millisecond too early.
    EXPECT_THROW(DateTimeUtils::ConvertLongToDateTime(-62135596800001), std::out_of_range);  // before year 1
}

TEST_F(DateTimeUtilsTest, ConvertDataTimeToLongRoundsHalvesToEven) {
    struct Case {
        std::int64_t ticks;  // from the epoch
        std::int64_t ms;
    };
    // Exact halves go to the even neighbour: 5000 ticks (0.5 ms) give 0, 15000 (1.5) give 2 and
    // 25000 (2.5) give 2, while one tick more than 2.5 gives 3. Negative ticks follow the same
    // rule, so -5000 gives 0 and -15000 gives -2.
    const Case cases[] = {
        {0, 0},
        {4999, 0},
        {5000, 0},
        {5001, 1},
        {14999, 1},
        {15000, 2},
        {25000, 2},
        {25001, 3},
        {-5000, 0},
        {-15000, -2},
        {-15001, -2},
        {-14999, -1},
        {1709296496789 * kMs + 5000, 1709296496790},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            DateTimeUtils::ConvertDataTimeToLong(DateTimeUtils::dtStart.Add(DateTime::Duration(c.ticks))),
            c.ms)
            << c.ticks;
}

TEST_F(DateTimeUtilsTest, Since1970CountsTheSameInstantAlikeInEveryZone) {
    DateTimeUtils::SetLocalOffsetForTests(8h);
    // With the zone at UTC+8, 08:00 local and 00:00 UTC are one instant. A value without a marker
    // counts as local, milliseconds are dropped, and year 3000 exceeds 32 bits and is held at the
    // maximum.
    const std::int32_t newYear = 1704067200;  // 2024-01-01 00:00 UTC
    EXPECT_EQ(DateTimeUtils::Since1970(DateTime(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc)), newYear);
    EXPECT_EQ(DateTimeUtils::Since1970(DateTime(2024, 1, 1, 8, 0, 0, 0, DateTimeKind::Local)), newYear);
    EXPECT_EQ(DateTimeUtils::Since1970(DateTime(2024, 1, 1, 8, 0, 0, 0)), newYear);  // unmarked: local
    EXPECT_EQ(DateTimeUtils::Since1970(DateTime(2024, 1, 1, 0, 0, 0, 999, DateTimeKind::Utc)), newYear);
    EXPECT_EQ(DateTimeUtils::Since1970(DateTime(3000, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc)),
              std::numeric_limits<std::int32_t>::max());

    DateTimeUtils::ResetClockForTests();  // the system zone
    DateTime utc = DateTime(2024, 7, 1, 12, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(DateTimeUtils::Since1970(utc.ToLocalTime()), DateTimeUtils::Since1970(utc));
}

TEST_F(DateTimeUtilsTest, SystemZoneConversionsFollowDaylightSaving) {
    const char* old = std::getenv("TZ");
    // Copied now because setenv may invalidate the text getenv returned; the old pointer serves
    // afterwards just to tell whether the variable was set.
    std::string saved = old ? old : "";
    setenv("TZ", "America/New_York", 1);
    tzset();
    // New York is 4 hours behind UTC in July and 5 in January, so noon maps to 16:00 and 17:00.
    // One fixed offset would fail one of the two.
    DateTime summer(2024, 7, 1, 12, 0, 0, 0, DateTimeKind::Local);
    DateTime winter(2024, 1, 1, 12, 0, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(summer.ToUniversalTime(), DateTime(2024, 7, 1, 16, 0, 0));
    EXPECT_EQ(winter.ToUniversalTime(), DateTime(2024, 1, 1, 17, 0, 0));
    EXPECT_EQ(summer.ToUniversalTime().ToLocalTime(), summer);
    EXPECT_EQ(DateTimeUtils::LocalOffsetAt(DateTime(2024, 1, 1, 17, 0, 0, 0, DateTimeKind::Utc)), -5h);
    // TZ belongs to the whole process, so it is put back, or removed if it was not set. The checks
    // above are EXPECT, not ASSERT, so a failed one still gets here.
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(DateTimeUtilsTest, YmdTextsAreExactlyEightDigitsOfAValidDate) {
    EXPECT_EQ(DateTimeUtils::YmdDateTimeToString(DateTime(2024, 3, 5, 23, 59, 59)), "20240305");
    EXPECT_EQ(DateTimeUtils::YmdDateTimeToString(DateTime(12, 1, 2)), "00120102");

    struct Case {
        const char* text;
        bool valid;
    };
    // The text must be eight digits with no trimming, and they must name a real day: 20230229
    // fails because 2023 is no leap year, and 2024O229 because it holds the letter O.
    const Case cases[] = {
        {"20240229", true},   {"00010101", true},   {"99991231", true},   {"20230229", false},
        {"20241301", false},  {"20240100", false},  {"00000101", false},  {"2024022", false},
        {"202402290", false}, {" 20240229", false}, {"20240229 ", false}, {"2024-2-1", false},
        {"", false},          {"2024O229", false},
    };
    for (const auto& c : cases) {
        if (c.valid) {
            DateTime d = DateTimeUtils::YmdStringToDateTime(c.text);
            EXPECT_EQ(DateTimeUtils::YmdDateTimeToString(d), c.text);
            EXPECT_EQ(d, d.Date()) << c.text;
            EXPECT_EQ(d.Kind(), DateTimeKind::Unspecified);
        } else {
            EXPECT_THROW(DateTimeUtils::YmdStringToDateTime(c.text), DateTimeFormatError) << c.text;
        }
    }
}

TEST_F(DateTimeUtilsTest, WeeksStartOnSundayWithWeekOneHoldingJanuaryFirst) {
    struct Case {
        DateTime date;
        int week;
    };
    // Week 1 may be short. 2015 starts on a Thursday, so week 1 ends on Saturday the 3rd and the
    // 4th opens week 2. In 2016 week 1 has two days, the other 364 make 52 full weeks, and
    // December 31 closes week 53.
    const Case cases[] = {
        {DateTime(2015, 1, 3), 1},     // Saturday
        {DateTime(2015, 1, 4), 2},     // Sunday
        {DateTime(2015, 1, 1), 1},     // Thursday
        {DateTime(2016, 12, 31), 53},  // Saturday of a leap year starting on a Friday
        {DateTime(2017, 1, 1), 1},     // Sunday
        {DateTime(2017, 1, 8), 2},    {DateTime(2017, 12, 31), 53},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateTimeUtils::GetWeekOfYear(c.date), c.week) << DateTimeUtils::YmdDateTimeToString(c.date);
}

TEST_F(DateTimeUtilsTest, TimeIntervalTruncatesTowardZeroInUnits) {
    struct Case {
        std::int64_t min, max;
        TimeUnit unit;
        std::int32_t expected;
    };
    // The result is max minus min, divided by the unit: 90000 / 60000 gives 1, and -90000 gives
    // -1. A unit outside the enum divides by 1. Results beyond 32 bits are held at the limits. In
    // the last case even the 64-bit difference overflows; a wrapped one would be 1 and give 0
    // days.
    const Case cases[] = {
        {0, 90000, TimeUnit::Minute, 1},
        {90000, 0, TimeUnit::Minute, -1},
        {0, 1999, TimeUnit::Second, 1},
        {0, DateTimeUtils::OneDay - 1, TimeUnit::Day, 0},
        {0, 3 * DateTimeUtils::OneHour, TimeUnit::Hour, 3},
        {0, 1234, static_cast<TimeUnit>(7), 1234},
        {0, std::numeric_limits<std::int64_t>::max(), TimeUnit::Second,
         std::numeric_limits<std::int32_t>::max()},
        {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min(), TimeUnit::Day,
         std::numeric_limits<std::int32_t>::min()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateTimeUtils::TimeInterval(c.min, c.max, c.unit), c.expected) << c.min << " " << c.max;

    EXPECT_EQ(DateTimeUtils::GetUnit(TimeUnit::Second), 1000);
    EXPECT_EQ(DateTimeUtils::GetUnit(static_cast<TimeUnit>(-1)), 1);
    EXPECT_EQ(
        DateTimeUtils::TimeInterval(DateTime(2024, 1, 1), DateTime(2024, 1, 3, 23, 0, 0), TimeUnit::Day), 2);

    // The overload without an end time measures up to the injected now: 10 h minus 1 h is 9.
    DateTimeUtils::SetUtcNowForTests(10 * DateTimeUtils::OneHour);
    EXPECT_EQ(DateTimeUtils::TimeInterval(DateTimeUtils::OneHour, TimeUnit::Hour), 9);
}

TEST_F(DateTimeUtilsTest, DurationAndAnalyticsTexts) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    // Hours appear from 3600 seconds on and may grow past two digits, as 360000 / 3600 = 100
    // shows; negative input counts as zero.
    const Case cases[] = {
        {-5, "00:00"},      {0, "00:00"},         {59, "00:59"},         {61, "01:01"},      {3599, "59:59"},
        {3600, "01:00:00"}, {359999, "99:59:59"}, {360000, "100:00:00"}, {3723, "01:02:03"},
    };
    for (const auto& c : cases) EXPECT_EQ(DateTimeUtils::SecToTime(c.seconds), c.text) << c.seconds;

    DateTime t(2024, 3, 5, 7, 8, 9, 12, DateTimeKind::Local);  // fields are written unconverted
    EXPECT_EQ(DateTimeUtils::ToEsString(t), "2024-03-05T07:08:09Z");
    EXPECT_EQ(DateTimeUtils::ToEsMillSecondsString(t), "2024-03-05T07:08:09.012Z");

    DateTime start = DateTimeUtils::ToStartOfDay(t);
    DateTime end = DateTimeUtils::ToJustBeforeEndOfDay(t);
    EXPECT_EQ(start, DateTime(2024, 3, 5));
    EXPECT_EQ(end, DateTime(2024, 3, 5, 23, 59, 59));
    EXPECT_EQ(start.Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(end.Kind(), DateTimeKind::Unspecified);
}

TEST_F(DateTimeUtilsTest, TheInjectedClockDrivesNowTodayAndLocalTimestamps) {
    const std::int64_t evening = 1704139200000;  // 2024-01-01 20:00 UTC
    DateTimeUtils::SetUtcNowForTests(evening);
    DateTimeUtils::SetLocalOffsetForTests(8h);
    EXPECT_EQ(DateTimeUtils::GetUtcTimestamp(), evening);
    EXPECT_EQ(DateTimeUtils::GetUtcNowTimeStamp(), evening);
    // The local timestamp is the UTC one shifted by the offset, so 20:00 becomes 04:00 on January
    // 2 and is no longer a true count from the epoch.
    EXPECT_EQ(DateTimeUtils::GetCurrentTimestamp(), evening + 8 * DateTimeUtils::OneHour);
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTimeUtils::GetCurrentDateTime().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTimeUtils::YmdDateTimeToString(DateTimeUtils::GetCurrentDateTime()), "20240102");
    EXPECT_EQ(DateTimeUtils::ConvertUtcLongToDateTime(evening), DateTime(2024, 1, 2, 4, 0, 0));

    DateTimeUtils::SetLocalOffsetForTests(-5h);
    EXPECT_EQ(DateTimeUtils::YmdDateTimeToString(DateTimeUtils::GetCurrentDateTime()), "20240101");
    // UTC passes midnight while local time moves from 15:00 to 20:00, so now the UTC date is the
    // later one, the reverse of the +8 case.
    DateTimeUtils::AdvanceUtcNowForTests(5 * DateTimeUtils::OneHour);  // 01:00 UTC, 20:00 local
    EXPECT_EQ(DateTimeUtils::GetUtcTimestamp(), evening + 5 * DateTimeUtils::OneHour);
    EXPECT_EQ(DateTimeUtils::YmdDateTimeToString(DateTimeUtils::GetCurrentDateTime()), "20240101");
    EXPECT_EQ(DateTimeUtils::YmdDateTimeToString(DateTime::UtcNow()), "20240102");

    DateTimeUtils::ResetClockForTests();
    auto system = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
    // The two clock reads happen at different moments, so up to a minute of difference is
    // accepted.
    EXPECT_NEAR(static_cast<double>(DateTimeUtils::GetUtcTimestamp()), static_cast<double>(system), 60000.0);
}

}  // namespace date_time_utils_test
