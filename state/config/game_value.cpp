/*
 * Converts the text of a game value into the kind its default has, and caches the results.
 * ConvertGameValue answers none for text that does not fit; GameValueCache::Convert turns that
 * into the caller's default and remembers only real conversions.
 */
#include "state/config/game_value.h"

#include "core/text.h"
#include "state/config/raw_meta.h"
#include "state/config/value_utils.h"

namespace Corvane::Config {

namespace {

template <class N, bool (*Parse)(std::string_view, N&)>
std::optional<GameValue> NumberArray(std::string_view text) {
    std::vector<N> values;
    for (std::string_view piece : ValueUtils::Split(text, '|')) {
        N value{};
        // One bad piece rejects the whole array; no shortened list is returned.
        if (!Parse(piece, value)) return std::nullopt;
        values.push_back(value);
    }
    return GameValue(std::in_place_type<std::vector<N>>, std::move(values));
}

}  // namespace

std::optional<GameValue> ConvertGameValue(std::string_view text, const GameValue& defaultValue) {
    if (text.empty()) return std::nullopt;
    // The cases are the positions of the alternatives in GameValue, so reordering the variant
    // means renumbering them. Only the default's kind is read, not its value.
    switch (defaultValue.index()) {
        case 0: {  // bool
            for (std::string_view yes : {"T", "TRUE", "1", "YES"})
                if (core::EqualsIgnoreCase(text, yes)) return GameValue(true);
            for (std::string_view no : {"F", "FALSE", "0", "NO"})
                if (core::EqualsIgnoreCase(text, no)) return GameValue(false);
            return std::nullopt;
        }
        case 1: {
            std::int32_t value = 0;
            if (!ValueUtils::IntTryParse(text, value)) return std::nullopt;
            return GameValue(std::in_place_type<std::int32_t>, value);
        }
        case 2: {
            float value = 0;
            if (!ValueUtils::FloatTryParse(text, value)) return std::nullopt;
            return GameValue(std::in_place_type<float>, value);
        }
        case 3:
            return NumberArray<std::int32_t, &ValueUtils::IntTryParse>(text);
        case 4:
            return NumberArray<float, &ValueUtils::FloatTryParse>(text);
        case 5:
            return GameValue(std::in_place_type<std::string>, text);
        case 6: {
            std::vector<std::string> pieces;
            // "a||b" gives a and b, while "|" gives an empty list, which still counts as
            // converted.
            for (std::string_view piece : ValueUtils::Split(text, '|'))
                if (!piece.empty()) pieces.emplace_back(piece);
            return GameValue(std::in_place_type<std::vector<std::string>>, std::move(pieces));
        }
    }
    return std::nullopt;
}

GameValue GameValueCache::Convert(const RawMetaType& rowType, std::string_view key, std::string_view text,
                                  const GameValue& defaultValue) {
    // The kind is part of the key because one text can convert differently: "1" is true as a
    // boolean and 1 as an integer. A changed text gets a new entry, and the old one stays until
    // Clear().
    CacheKey cacheKey{rowType.TypeIndex(), std::string(key), std::string(text), defaultValue.index()};
    if (auto it = values_.find(cacheKey); it != values_.end()) return it->second;
    std::optional<GameValue> value = ConvertGameValue(text, defaultValue);
    if (!value) return defaultValue;
    return values_.emplace(std::move(cacheKey), std::move(*value)).first->second;
}

}  // namespace Corvane::Config
