#pragma once
// Game values: small typed settings addressed by a snake_case key, answered by interceptors or
// by a game-value table row, with the caller's default when neither has one.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <variant>
#include <vector>

namespace Corvane::Config {

class IGroupGameConfigRawMata;
class RawMetaType;

// One game value; the alternative is its kind.
using GameValue = std::variant<bool, std::int32_t, float, std::vector<std::int32_t>, std::vector<float>,
                               std::string, std::vector<std::string>>;

// An override of game values by key. Interceptors are asked in ascending priority before the
// tables; the first that answers wins.
class IGameConfigInterceptor {
public:
    virtual ~IGameConfigInterceptor() = default;
    virtual std::int32_t GetPriority() = 0;
    // The value of `key`, of the kind the caller asks for, or none when this one does not answer.
    virtual std::optional<GameValue> GetConfigValue(std::string_view key) = 0;
};

// The value text of a game-value row for the current group.
using GroupPredicate = std::function<std::string_view(const IGroupGameConfigRawMata& row)>;

// The text as a value of `defaultValue`'s kind, or none when it does not convert: booleans
// "T", "TRUE", "1", "YES" and "F", "FALSE", "0", "NO" ignoring case; integers and floats by the
// invariant parses of ValueUtils; arrays cut at "|" with every piece converted; text unchanged;
// text arrays cut at "|" with empty pieces dropped. An empty text never converts.
std::optional<GameValue> ConvertGameValue(std::string_view text, const GameValue& defaultValue);

// The conversion cache of a table source: per row type, key, value text and kind. Only texts
// that convert are kept, so every caller of a text that does not gets its own default.
class GameValueCache {
public:
    GameValue Convert(const RawMetaType& rowType, std::string_view key, std::string_view text,
                      const GameValue& defaultValue);
    void Clear() { values_.clear(); }
    std::size_t Size() const { return values_.size(); }

private:
    using CacheKey = std::tuple<std::type_index, std::string, std::string, std::size_t>;
    std::map<CacheKey, GameValue> values_;
};

}  // namespace Corvane::Config
