#pragma once
// Number and list parsing of the configuration tables, the same in every locale.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform/date_time_utils.h"

namespace Corvane::Config {

class ValueUtils {
public:
    // Optional blanks around, an optional leading sign, decimal digits only, within 32 bits.
    static bool IntTryParse(std::string_view text, std::int32_t& value);
    // Optional blanks around, an optional leading sign, a decimal point ".", an exponent; no
    // group separators. 0 on failure.
    static bool FloatTryParse(std::string_view text, float& value);
    // Every number style: blanks, a leading or trailing sign, parentheses for negative, a decimal
    // point, "," group separators, an exponent, the currency sign "¤". 0 on failure.
    static bool DoubleTryParse(std::string_view text, double& value);
    // The text cut at every "|" (empty pieces kept); true only for more than one piece.
    static bool ListTryParse(std::string_view text, std::vector<std::string>& list);

    // The invariant culture's full date and time.
    static constexpr std::string_view FullDateTimePattern = "dddd, dd MMMM yyyy HH:mm:ss";

    // The time in a custom date and time format (d, M, y, H, h, m, s, f, F, t, K, z, g, quoted
    // and escaped literals) or a one-letter standard format, with the invariant culture's names,
    // "/" and ":". QxFramework::DateTimeFormatError for a format that is neither.
    static std::string DateTimeToString(const QxFramework::DateTime& time,
                                        std::string_view format = FullDateTimePattern);
    // The text read exactly in that format with the invariant culture and no blanks allowed
    // beyond the format's own; a format without a date reads today's date, one without a year
    // the current year. False, with `time` at its zero value, when the text does not match.
    static bool StringToDateTime(std::string_view text, QxFramework::DateTime& time,
                                 std::string_view format = FullDateTimePattern);

    // The text cut at every `separator`, empty pieces kept (one empty piece for an empty text).
    static std::vector<std::string_view> Split(std::string_view text, char separator);
};

}  // namespace Corvane::Config
