// Date and time texts of the tables and their readers, in the invariant culture only: English
// names, "/" between date parts, ":" between time parts, "AM"/"PM", two-digit years up to 2029.
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "state/config/value_utils.h"

namespace Corvane::Config {

namespace {

using QxFramework::DateTime;
using QxFramework::DateTimeFormatError;
using QxFramework::DateTimeKind;
using QxFramework::DateTimeUtils;

// DayOfWeek() indexes this directly, so Sunday stays at 0 and kDayAbbreviations keeps the same
// order; Name() hands the same index back when reading.
constexpr std::array<std::string_view, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 7> kDayAbbreviations = {"Sun", "Mon", "Tue", "Wed",
                                                               "Thu", "Fri", "Sat"};
// Indexed by Month() - 1, since months count from 1 and the array from 0; reading adds the 1 back.
constexpr std::array<std::string_view, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 12> kMonthAbbreviations = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// The last year that a year of one or two digits can stand for, which makes the range 1930 to
// 2029.
constexpr int kTwoDigitYearMax = 2029;
constexpr int kMaxFractionDigits = 7;

// The invariant culture's standard formats, by their letter.
std::optional<std::string_view> StandardPattern(char letter) {
    switch (letter) {
        case 'd':
            return "MM/dd/yyyy";
        case 'D':
            return "dddd, dd MMMM yyyy";
        case 'f':
            return "dddd, dd MMMM yyyy HH:mm";
        case 'F':
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g':
            return "MM/dd/yyyy HH:mm";
        case 'G':
            return "MM/dd/yyyy HH:mm:ss";
        case 'm':
        case 'M':
            return "MMMM dd";
        case 'o':
        case 'O':
            // The separators and the T are quoted literals, while the bare K at the end stands for
            // the zone, so this is the only standard pattern here that carries an offset.
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 's':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't':
            return "HH:mm";
        case 'T':
            return "HH:mm:ss";
        case 'u':
            return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'y':
        case 'Y':
            return "yyyy MMMM";
        default:
            return std::nullopt;
    }
}

// One piece of a format: a field letter repeated `count` times, or a literal text.
struct Token {
    char field = 0;  // 0: literal
    int count = 0;
    std::string literal;
};

// "/" and ":" are not in the list, so they end up as literals and are written and read as they
// stand.
bool IsField(char c) {
    return std::string_view("dfFghHKmMstyz").find(c) != std::string_view::npos;
}

// The format's pieces; none for a format that cannot be read.
std::optional<std::vector<Token>> Tokens(std::string_view format) {
    if (format.empty()) return std::nullopt;
    // A single character is looked up as a standard format, so "d" means MM/dd/yyyy; a lone custom
    // field has to be written with the percent sign.
    if (format.size() == 1) {
        auto pattern = StandardPattern(format[0]);
        if (!pattern) return std::nullopt;
        format = *pattern;
    }
    std::vector<Token> tokens;
    // Appends to a literal token at the end of the list, or opens a new one after a field, so
    // neighbouring literal pieces share one token: "yyyy'-'MM" gives yyyy, "-" and MM.
    auto literal = [&](std::string_view text) {
        if (tokens.empty() || tokens.back().field) tokens.push_back({});
        tokens.back().literal += text;
    };
    for (std::size_t i = 0; i < format.size();) {
        char c = format[i];
        if (IsField(c)) {
            // A run of one letter is one field: "HHmm" gives H with count 2, then m with count 2.
            std::size_t end = format.find_first_not_of(c, i);
            if (end == std::string_view::npos) end = format.size();
            const int count = static_cast<int>(end - i);
            // A longer fraction does not fit into ticks: reading scales short fractions up to
            // seven digits and has no step to scale an eighth digit down.
            if ((c == 'f' || c == 'F') && count > kMaxFractionDigits) return std::nullopt;
            tokens.push_back({c, count, {}});
            i = end;
        } else if (c == '%') {
            // A field letter on its own, as in "%d".
            if (i + 1 >= format.size() || !IsField(format[i + 1])) return std::nullopt;
            tokens.push_back({format[i + 1], 1, {}});
            i += 2;
        } else if (c == '\\') {
            if (i + 1 >= format.size()) return std::nullopt;
            literal(format.substr(i + 1, 1));
            i += 2;
        } else if (c == '\'' || c == '"') {
            std::string quoted;
            std::size_t j = i + 1;
            for (; j < format.size() && format[j] != c; ++j) {
                // A backslash inside the quotes takes the next character as it is, so a quote mark
                // can be part of the text without ending it.
                if (format[j] == '\\' && j + 1 < format.size()) ++j;
                quoted += format[j];
            }
            if (j >= format.size()) return std::nullopt;
            literal(quoted);
            i = j + 1;
        } else {
            literal(format.substr(i, 1));
            ++i;
        }
    }
    return tokens;
}

// The sign is taken off first so that the zeros go behind it: (5, 2) gives "05" and (-5, 2) gives
// "-05". The width is a minimum; longer numbers are not cut.
std::string Padded(long long value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

// The offset that "z" and "K" write: none for UTC times, the local zone's otherwise.
long long OffsetMinutes(const DateTime& time) {
    if (time.Kind() == DateTimeKind::Utc) return 0;
    // The offset is looked up for the time's own instant, because daylight saving can change it
    // within a year; dividing by 60 turns the count into minutes.
    return DateTimeUtils::LocalOffsetAt(time.ToUniversalTime()).count() / 60;
}

// For -330 minutes a count of 1 gives "-5", 2 gives "-05" and 3 or more "-05:30". Dividing the
// magnitude keeps the sign out of both parts.
std::string Offset(long long minutes, int count) {
    std::string text = minutes < 0 ? "-" : "+";
    const long long magnitude = minutes < 0 ? -minutes : minutes;
    if (count == 1) return text + std::to_string(magnitude / 60);
    text += Padded(magnitude / 60, 2);
    if (count >= 3) text += ":" + Padded(magnitude % 60, 2);
    return text;
}

// Reads `min` to `max` decimal digits at `at`.
bool Digits(std::string_view text, std::size_t& at, int min, int max, int& value) {
    // Stopping at max is what separates fields with nothing between them: "0130" read as HHmm
    // gives 01, then 30. On failure `at` may already have moved, so a caller has to give up the
    // text, as the callers here do.
    value = 0;
    int read = 0;
    while (read < max && at < text.size() && text[at] >= '0' && text[at] <= '9') {
        value = value * 10 + (text[at++] - '0');
        ++read;
    }
    return read >= min;
}

// The index of the name at `at` (ignoring case), the longest first; -1 when none.
template <std::size_t N>
int Name(std::string_view text, std::size_t& at, const std::array<std::string_view, N>& names) {
    int found = -1;
    std::size_t length = 0;
    for (std::size_t k = 0; k < N; ++k) {
        const std::string_view name = names[k];
        // Only a name longer than the best one so far replaces it, and the size check keeps a text
        // that ends too early from matching.
        if (name.size() > length && at + name.size() <= text.size() &&
            core::EqualsIgnoreCase(text.substr(at, name.size()), name)) {
            found = static_cast<int>(k);
            length = name.size();
        }
    }
    at += length;
    return found;
}

// Moves `at` only on a match, so a caller can try one word after another at the same place, as
// with "AM" and then "PM".
bool Word(std::string_view text, std::size_t& at, std::string_view word) {
    if (at + word.size() > text.size() || !core::EqualsIgnoreCase(text.substr(at, word.size()), word))
        return false;
    at += word.size();
    return true;
}

// "+h", "+hh" or "+hh:mm" (as `count` asks) in minutes.
bool ReadOffset(std::string_view text, std::size_t& at, int count, long long& minutes) {
    if (at >= text.size() || (text[at] != '+' && text[at] != '-')) return false;
    const bool negative = text[at++] == '-';
    int hours = 0, rest = 0;
    if (!Digits(text, at, count == 1 ? 1 : 2, 2, hours) || hours > 14) return false;
    if (count >= 3) {
        if (at >= text.size() || text[at++] != ':' || !Digits(text, at, 2, 2, rest) || rest > 59)
            return false;
    }
    // The sign covers the minutes too: "-05:30" gives hours 5 and rest 30, hence -(300 + 30) =
    // -330.
    minutes = (negative ? -1 : 1) * (hours * 60LL + rest);
    return true;
}

}  // namespace

std::string ValueUtils::DateTimeToString(const DateTime& time, std::string_view format) {
    auto tokens = Tokens(format);
    if (!tokens)
        throw DateTimeFormatError("Input string '" + std::string(format) + "' was not in a correct format.");
    const long long fraction = time.Ticks() % DateTime::TicksPerSecond;
    std::string text;
    for (const Token& t : *tokens) {
        const int n = t.count;
        switch (t.field) {
            case 0:
                text += t.literal;
                break;
            case 'd':
                // One or two letters give the number, three the short name, four or more the full
                // name.
                if (n <= 2)
                    text += Padded(time.Day(), n);
                else
                    text += (n == 3 ? kDayAbbreviations : kDayNames)[time.DayOfWeek()];
                break;
            case 'M':
                if (n <= 2)
                    text += Padded(time.Month(), n);
                else
                    text += (n == 3 ? kMonthAbbreviations : kMonthNames)[time.Month() - 1];
                break;
            case 'y':
                // 2024 gives "24" for yy, and 2005 gives "5" for y; from three letters on the
                // whole year is written, padded to at least that width.
                text += n <= 2 ? Padded(time.Year() % 100, n) : Padded(time.Year(), n);
                break;
            case 'h':
                // Hours 0 and 12 both show as 12, and 13 shows as 1.
                text += Padded(time.Hour() % 12 == 0 ? 12 : time.Hour() % 12, n >= 2 ? 2 : 1);
                break;
            case 'H':
                text += Padded(time.Hour(), n >= 2 ? 2 : 1);
                break;
            case 'm':
                text += Padded(time.Minute(), n >= 2 ? 2 : 1);
                break;
            case 's':
                text += Padded(time.Second(), n >= 2 ? 2 : 1);
                break;
            case 'f':
            case 'F': {
                // Padding to seven digits first keeps the leading zeros: 500000 ticks become
                // "0500000", and ff cuts that to "05". Further digits are cut off, not rounded.
                std::string digits = Padded(fraction, kMaxFractionDigits).substr(0, n);
                if (t.field == 'F') {
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                    // No digits left: the point before them goes too.
                    if (digits.empty() && !text.empty() && text.back() == '.') text.pop_back();
                }
                text += digits;
                break;
            }
            case 't': {
                const std::string_view designator = time.Hour() < 12 ? "AM" : "PM";
                text += n == 1 ? designator.substr(0, 1) : designator;
                break;
            }
            case 'g':
                text += "A.D.";
                break;
            case 'K':
                // A time whose kind is neither UTC nor local writes nothing for K, while z writes
                // an offset for it too.
                if (time.Kind() == DateTimeKind::Utc)
                    text += "Z";
                else if (time.Kind() == DateTimeKind::Local)
                    text += Offset(OffsetMinutes(time), 3);
                break;
            case 'z':
                text += Offset(OffsetMinutes(time), n);
                break;
        }
    }
    return text;
}

// Walks the tokens with one position, `at`, in the text; a field that does not match ends the read
// with false. Most values are only collected in the loop, since fields may come in any order, and
// are combined after it. `time` gets its zero value first and the result only at the very end, so
// each failure leaves it at zero.
bool ValueUtils::StringToDateTime(std::string_view text, DateTime& time, std::string_view format) {
    time = DateTime();
    auto tokens = Tokens(format);
    if (!tokens) return false;
    // Optional, so that a part that was not in the format can be told from one that was read.
    std::optional<int> year, month, day, dayOfWeek, minutesOffset;
    int hour = 0, minute = 0, second = 0;
    long long fraction = 0;
    bool twelveHour = false;
    std::optional<bool> afternoon;
    bool utc = false;
    std::size_t at = 0;
    for (const Token& t : *tokens) {
        const int n = t.count;
        int value = 0;
        switch (t.field) {
            case 0:
                // Literals have to match exactly, letter case included, while names and
                // designators are matched ignoring case.
                if (text.substr(at, t.literal.size()) != t.literal) return false;
                at += t.literal.size();
                break;
            case 'd':
                if (n <= 2) {
                    if (!Digits(text, at, n, 2, value)) return false;
                    day = value;
                } else {
                    const int found = n == 3 ? Name(text, at, kDayAbbreviations) : Name(text, at, kDayNames);
                    if (found < 0) return false;
                    dayOfWeek = found;
                }
                break;
            case 'M':
                if (n <= 2) {
                    if (!Digits(text, at, n, 2, value)) return false;
                    month = value;
                } else {
                    const int found =
                        n == 3 ? Name(text, at, kMonthAbbreviations) : Name(text, at, kMonthNames);
                    if (found < 0) return false;
                    month = found + 1;
                }
                break;
            case 'y':
                if (n <= 2) {
                    if (!Digits(text, at, n, 2, value)) return false;
                    // The century is 2029 / 100 * 100 = 2000. "24" becomes 2024 and stays; "85"
                    // becomes 2085, which is past the limit, and drops to 1985.
                    const int century = kTwoDigitYearMax / 100 * 100;
                    value += century;
                    if (value > kTwoDigitYearMax) value -= 100;
                } else if (!Digits(text, at, n, n, value)) {
                    return false;
                }
                year = value;
                break;
            case 'h':
            case 'H':
            case 'm':
            case 's':
                // One letter takes one or two digits, more letters take exactly two. A value such
                // as minute 75 is not stopped here but goes on to the DateTime constructor.
                if (!Digits(text, at, n >= 2 ? 2 : 1, 2, value)) return false;
                if (t.field == 'm') {
                    minute = value;
                } else if (t.field == 's') {
                    second = value;
                } else {
                    hour = value;
                    twelveHour = t.field == 'h';
                }
                break;
            case 'f':
            case 'F': {
                const std::size_t start = at;
                // f needs all n digits, while F takes any number up to n, none included.
                if (!Digits(text, at, t.field == 'f' ? n : 0, n, value)) return false;
                // Turns the digits into ticks: "25" read for ff is multiplied by 10 five times,
                // giving 2500000.
                long long scaled = value;
                for (std::size_t k = at - start; k < kMaxFractionDigits; ++k) scaled *= 10;
                fraction = scaled;
                break;
            }
            case 't':
                if (n == 1) {
                    if (Word(text, at, "A"))
                        afternoon = false;
                    else if (Word(text, at, "P"))
                        afternoon = true;
                    else
                        return false;
                } else if (Word(text, at, "AM")) {
                    afternoon = false;
                } else if (Word(text, at, "PM")) {
                    afternoon = true;
                } else {
                    return false;
                }
                break;
            case 'g':
                if (!Word(text, at, "A.D.") && !Word(text, at, "AD")) return false;
                break;
            case 'K':
                // The zone may be absent for K: with neither a Z nor a sign the read goes on
                // without an offset.
                if (Word(text, at, "Z")) {
                    utc = true;
                } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
                    long long minutes = 0;
                    if (!ReadOffset(text, at, 3, minutes)) return false;
                    minutesOffset = static_cast<int>(minutes);
                }
                break;
            case 'z': {
                long long minutes = 0;
                if (!ReadOffset(text, at, n, minutes)) return false;
                minutesOffset = static_cast<int>(minutes);
                break;
            }
        }
    }
    if (at != text.size()) return false;

    // Done after the loop because the designator may stand before or after the hour. 12 AM becomes
    // 0, 12 PM stays 12 and 1 PM becomes 13.
    if (afternoon) {
        if (hour > 12) return false;
        if (*afternoon && hour < 12) hour += 12;
        if (!*afternoon && hour == 12) hour = 0;
    } else if (twelveHour && hour > 12) {
        return false;
    }
    // Today is used only when no part of the date was read. With at least one part present, a
    // missing month or day becomes 1 and a missing year the current one.
    if (!year && !month && !day) {
        const DateTime today = DateTime::Now();
        year = today.Year();
        month = today.Month();
        day = today.Day();
    }
    // An out_of_range exception raised while the date is built or shifted counts as a text that
    // does not match.
    try {
        DateTime parsed(year ? *year : DateTime::Now().Year(), month.value_or(1), day.value_or(1), hour,
                        minute, second);
        // The weekday is compared with the date as written, before an offset can move the time to
        // another day.
        if (dayOfWeek && parsed.DayOfWeek() != *dayOfWeek) return false;
        parsed = DateTime::FromTicks(parsed.Ticks() + fraction);
        if (utc || minutesOffset) {
            // A time with its offset is the local time of that instant.
            const long long offsetTicks =
                (minutesOffset ? *minutesOffset : 0) * 60LL * DateTime::TicksPerSecond;
            // Subtracting the offset gives UTC: 12:00 with "+02:00" is 10:00 UTC, which is then
            // turned into local time. A Z on its own subtracts 0.
            parsed = DateTime::FromTicks(parsed.Ticks() - offsetTicks, DateTimeKind::Utc).ToLocalTime();
        }
        time = parsed;
        return true;
    } catch (const std::out_of_range&) {
        return false;
    }
}

}  // namespace Corvane::Config
