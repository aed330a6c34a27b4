/*
 * Pins down the exact texts of TimeHelper: the save format for dates, which must read back to the
 * same time, and the short forms for durations. The duration cases sit on both sides of each
 * limit, where the format changes or a number is capped.
 */
#include "state/rules/time_helper.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Corvane::ServerData::Helper::TimeHelper;
using QxFramework::DateTime;
using QxFramework::DateTimeFormatError;

// 2024 is a leap year, so its 29 February is accepted while that of 2023 is refused although its
// shape is right. The other texts fail on a separator, a missing digit, an extra space, a sign or
// a value out of range.
TEST(TimeHelperTest, SaveTextRoundTripsAndRefusesOtherForms) {
    DateTime time(2024, 2, 29, 7, 5, 9);
    EXPECT_EQ(TimeHelper::DateTimeToString(time), "2024/02/29-07-05-09");
    EXPECT_EQ(TimeHelper::DateTimeFromString("2024/02/29-07-05-09"), time);
    EXPECT_EQ(TimeHelper::DateTimeToString(DateTime(1, 1, 1)), "0001/01/01-00-00-00");

    for (const char* bad :
         {"", "2024/02/29 07:05:09", "2024/2/29-07-05-09", " 2024/02/29-07-05-09", "2024/02/29-07-05-09 ",
          "2023/02/29-07-05-09", "2024/13/01-00-00-00", "2024/01/01-24-00-00", "2024/01/01-00-60-00",
          "2024/0a/01-00-00-00", "+024/01/01-00-00-00"}) {
        EXPECT_THROW(TimeHelper::DateTimeFromString(bad), DateTimeFormatError) << bad;
    }
}

TEST(TimeHelperTest, DurationTexts) {
    struct Case {
        // All four formatters share this signature, so one table of cases can drive them through a
        // function pointer.
        std::string (*format)(std::int32_t);
        std::int32_t input;
        const char* expected;
    };
    const Case cases[] = {
        {&TimeHelper::GetMinAndSecondBySeconds, 0, "00:00"},
        {&TimeHelper::GetMinAndSecondBySeconds, 65, "01:05"},
        {&TimeHelper::GetMinAndSecondBySeconds, 5999, "99:59"},
        {&TimeHelper::GetMinAndSecondBySeconds, 6000, "99:00"},
        {&TimeHelper::GetMinAndSecondBySeconds, 7000, "99:40"},  // the seconds stay a clock reading
        {&TimeHelper::GetHourAndMinBySeconds, 3660, "01:01"},
        {&TimeHelper::GetHourAndMinBySeconds, 359999, "99:59"},
        {&TimeHelper::GetHourAndMinBySeconds, 400000, "99:06"},
        {&TimeHelper::GetAssetTimeByMin, 0, "0m"},
        {&TimeHelper::GetAssetTimeByMin, 45, "45m"},
        {&TimeHelper::GetAssetTimeByMin, 60, "1h"},
        {&TimeHelper::GetAssetTimeByMin, 61, "1h1m"},
        {&TimeHelper::GetAssetTimeByMin, 90, "1h30m"},
        {&TimeHelper::GetAssetTimeByMin, 1500, "25h"},
        {&TimeHelper::GetTimerStrForActivity, 0, "00:00:00"},
        {&TimeHelper::GetTimerStrForActivity, 3661, "01:01:01"},
        {&TimeHelper::GetTimerStrForActivity, 86399, "23:59:59"},
        {&TimeHelper::GetTimerStrForActivity, 86400, "1d 0h"},
        {&TimeHelper::GetTimerStrForActivity, 2 * 86400 + 5 * 3600 + 59, "2d 5h"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.format(c.input), c.expected) << c.input;
}

}  // namespace
