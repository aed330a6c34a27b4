#include "remote_config/brindex/value_parse.h"

#include <variant>

#include "state/config/value_utils.h"

namespace Infrastructure::Brindex::ArchCode::Brindex {

namespace {

using Corvane::Config::ValueUtils;

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

template <class T, class Parse>
std::optional<std::vector<T>> ParseArray(std::string_view text, Parse parse) {
    std::vector<T> values;
    for (std::string_view piece : ValueUtils::Split(text, '|')) {
        T value{};
        if (!parse(piece, value)) return std::nullopt;
        values.push_back(value);
    }
    return values;
}

}  // namespace

std::optional<bool> ValueParse::ParseBool(std::string_view text) {
    const std::string upper = Upper(text);
    if (upper == "T" || upper == "TRUE" || upper == "1" || upper == "YES") return true;
    if (upper == "F" || upper == "FALSE" || upper == "0" || upper == "NO") return false;
    return std::nullopt;
}

std::optional<std::int32_t> ValueParse::ParseInt(std::string_view text) {
    std::int32_t value = 0;
    if (!ValueUtils::IntTryParse(text, value)) return std::nullopt;
    return value;
}

std::optional<float> ValueParse::ParseFloat(std::string_view text) {
    float value = 0;
    if (!ValueUtils::FloatTryParse(text, value)) return std::nullopt;
    return value;
}

std::optional<std::vector<std::int32_t>> ValueParse::ParseIntArray(std::string_view text) {
    return ParseArray<std::int32_t>(
        text, [](std::string_view p, std::int32_t& v) { return ValueUtils::IntTryParse(p, v); });
}

std::optional<std::vector<float>> ValueParse::ParseFloatArray(std::string_view text) {
    return ParseArray<float>(text,
                             [](std::string_view p, float& v) { return ValueUtils::FloatTryParse(p, v); });
}

std::vector<std::string> ValueParse::ParseStringArray(std::string_view text) {
    std::vector<std::string> values;
    for (std::string_view piece : ValueUtils::Split(text, '|'))
        if (!piece.empty()) values.emplace_back(piece);
    return values;
}

Corvane::Config::GameValue ValueParse::GetValueWithStr(std::string_view str,
                                                       const Corvane::Config::GameValue& defaultVal) {
    return std::visit([&](const auto& d) -> Corvane::Config::GameValue { return GetValueWithStr(str, d); },
                      defaultVal);
}

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
