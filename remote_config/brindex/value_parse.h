#pragma once
// The grammar of typed configuration values:
//   bool    "T", "TRUE", "1", "YES" / "F", "FALSE", "0", "NO", ignoring case
//   int32   optional blanks and sign, decimal digits (ValueUtils::IntTryParse)
//   float   optional blanks and sign, decimal point, exponent (ValueUtils::FloatTryParse)
//   arrays of int32 or float: cut at "|" keeping empty pieces, every piece converted
//   text    unchanged; text array: cut at "|", empty pieces dropped
// Anything that does not convert, an empty text and any other type give the default.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "state/config/game_value.h"

namespace Infrastructure::Brindex::ArchCode::Brindex {

class ValueParse {
public:
    ValueParse() = delete;

    static std::optional<bool> ParseBool(std::string_view text);
    static std::optional<std::int32_t> ParseInt(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<std::vector<std::int32_t>> ParseIntArray(std::string_view text);
    static std::optional<std::vector<float>> ParseFloatArray(std::string_view text);
    static std::vector<std::string> ParseStringArray(std::string_view text);

    template <class T>
    static T GetValueWithStr(std::string_view str, T defaultVal) {
        if (str.empty()) return defaultVal;
        std::optional<T> value;
        if constexpr (std::is_same_v<T, bool>)
            value = ParseBool(str);
        else if constexpr (std::is_same_v<T, std::int32_t>)
            value = ParseInt(str);
        else if constexpr (std::is_same_v<T, std::vector<std::int32_t>>)
            value = ParseIntArray(str);
        else if constexpr (std::is_same_v<T, float>)
            value = ParseFloat(str);
        else if constexpr (std::is_same_v<T, std::vector<float>>)
            value = ParseFloatArray(str);
        else if constexpr (std::is_same_v<T, std::string>)
            value = std::string(str);
        else if constexpr (std::is_same_v<T, std::vector<std::string>>)
            value = ParseStringArray(str);
        return value ? std::move(*value) : std::move(defaultVal);
    }

    // The text as a value of the default's kind.
    static Corvane::Config::GameValue GetValueWithStr(std::string_view str,
                                                      const Corvane::Config::GameValue& defaultVal);
};

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
