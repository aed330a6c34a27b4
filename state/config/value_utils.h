#pragma once
// Number and list parsing of the configuration tables, the same in every locale.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

    // The text cut at every `separator`, empty pieces kept (one empty piece for an empty text).
    static std::vector<std::string_view> Split(std::string_view text, char separator);
};

}  // namespace Corvane::Config
