/*
 * Turns times into text and back for saving and display. The save format has fixed positions, so
 * reading checks the shape first and then lets DateTime judge the date; both kinds of failure
 * leave as DateTimeFormatError. The duration formatters use whole-number division and share Pad2
 * for their two-digit parts.
 */
#include "state/rules/time_helper.h"

#include <stdexcept>

namespace Corvane::ServerData::Helper {

namespace {

using QxFramework::DateTime;
using QxFramework::DateTimeFormatError;

// At least two digits, the sign before them: -5 gives "-05", 123 gives "123".
std::string Pad2(std::int64_t value) {
    // The 64-bit parameter matters here: negating the lowest 32-bit value would overflow in 32
    // bits.
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

// Fills with zeros up to the width but does not cut, so a longer number keeps its digits.
std::string Fixed(std::int64_t value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

// `count` ASCII digits at `pos`; false when any is missing.
bool ReadDigits(std::string_view text, std::size_t pos, std::size_t count, int& out) {
    if (pos + count > text.size()) return false;
    int value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    // Written on success only, so a failed read leaves the caller's value as it was.
    out = value;
    return true;
}

}  // namespace

std::string TimeHelper::DateTimeToString(const DateTime& time) {
    return Fixed(time.Year(), 4) + "/" + Fixed(time.Month(), 2) + "/" + Fixed(time.Day(), 2) + "-" +
           Fixed(time.Hour(), 2) + "-" + Fixed(time.Minute(), 2) + "-" + Fixed(time.Second(), 2);
}

DateTime TimeHelper::DateTimeFromString(std::string_view text) {
    // yyyy/MM/dd-HH-mm-ss: 19 characters with the separators at fixed places.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The length test has to come first: the fixed positions are read without any check of their
    // own.
    bool shaped = text.size() == 19 && text[4] == '/' && text[7] == '/' && text[10] == '-' &&
                  text[13] == '-' && text[16] == '-' && ReadDigits(text, 0, 4, year) &&
                  ReadDigits(text, 5, 2, month) && ReadDigits(text, 8, 2, day) &&
                  ReadDigits(text, 11, 2, hour) && ReadDigits(text, 14, 2, minute) &&
                  ReadDigits(text, 17, 2, second);
    if (!shaped)
        throw DateTimeFormatError("String '" + std::string(text) +
                                  "' was not recognized as a valid DateTime.");
    // ReadDigits checks digits, not ranges, so month 13 or 29 February 2023 gets this far and is
    // refused by the constructor. Callers then have one exception type to catch.
    try {
        return DateTime(year, month, day, hour, minute, second);
    } catch (const std::out_of_range&) {
        throw DateTimeFormatError("String '" + std::string(text) +
                                  "' was not recognized as a valid DateTime.");
    }
}

// Once the first number is capped at 99 the second stays a clock reading (0 to 59), so a long
// time shows "99:40" rather than "99:1060".
std::string TimeHelper::GetMinAndSecondBySeconds(std::int32_t seconds) {
    std::int64_t s = seconds;
    // 6000 seconds are 100 minutes, the first value that needs three digits.
    std::int64_t minutes = s >= 6000 ? 99 : s / 60;
    std::int64_t rest = s >= 6000 ? s % 60 : s - minutes * 60;
    return Pad2(minutes) + ":" + Pad2(rest);
}

std::string TimeHelper::GetHourAndMinBySeconds(std::int32_t seconds) {
    std::int64_t s = seconds;
    std::int64_t hours = s >= 360000 ? 99 : s / 3600;
    // Same rule as above, with the cap at 100 hours: 400000 seconds are 6666 minutes, and 6666 %
    // 60 is 6, so the text is "99:06".
    std::int64_t minutes = s >= 360000 ? (s / 60) % 60 : s / 60 - hours * 60;
    return Pad2(hours) + ":" + Pad2(minutes);
}

std::string TimeHelper::GetAssetTimeByMin(std::int32_t minutes) {
    std::int32_t hours = minutes / 60;
    std::int32_t rest = minutes % 60;
    std::string text;
    if (minutes >= 60) text += std::to_string(hours) + "h";
    // Minutes are left out only after full hours: 60 gives "1h", while 0 keeps its "0m" so that
    // the text is not empty.
    if (!(hours != 0 && rest == 0)) text += std::to_string(rest) + "m";
    return text;
}

std::string TimeHelper::GetTimerStrForActivity(std::int32_t seconds) {
    std::int64_t s = seconds;
    // From a full day on, minutes and seconds are dropped: 190859 seconds are 53 hours, which
    // gives "2d 5h".
    if (s > 86399) {
        std::int64_t days = s / 86400;
        std::int64_t hours = s / 3600 - days * 24;
        return std::to_string(days) + "d " + std::to_string(hours) + "h";
    }
    std::int64_t hours = s / 3600;
    std::int64_t minutes = s / 60 - hours * 60;
    std::int64_t rest = s - (s / 60) * 60;
    return Pad2(hours) + ":" + Pad2(minutes) + ":" + Pad2(rest);
}

}  // namespace Corvane::ServerData::Helper
