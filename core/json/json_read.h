#pragma once
// The one reader of JSON texts that come from outside the program (game-server answers, AB-test
// answers and records, remote files, server copies of the player state). Everything that walks a
// parsed tree afterwards (copies, writers, converters) recurses once per nesting level, so a text
// nested deeper than the limit is refused while it is read, before any of them can run out of stack.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace core {

// Objects and arrays inside one another; more is never a text the game or its servers write.
inline constexpr std::size_t kJsonMaxDepth = 64;

// A text that is not JSON, or one nested deeper than the limit.
class JsonReadError : public std::runtime_error {
public:
    explicit JsonReadError(const std::string& what) : std::runtime_error(what) {}
};
// A text nested deeper than the limit (whether or not the rest would read).
class JsonTooDeep : public JsonReadError {
public:
    using JsonReadError::JsonReadError;
};

namespace detail {
struct DepthExceeded {};
[[noreturn]] void ThrowTooDeep(std::size_t maxDepth);
}  // namespace detail

// The parsed text (as `Json`, nlohmann::json or ordered_json); throws JsonReadError, JsonTooDeep
// for the nesting.
template <class Json = nlohmann::json>
Json ReadJson(std::string_view text, std::size_t maxDepth = kJsonMaxDepth) {
    // The parser keeps its own levels on the heap; the callback sees each container as it opens,
    // with the number of containers around it.
    const auto limit = [maxDepth](int depth, typename Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            static_cast<std::size_t>(depth) >= maxDepth)
            throw detail::DepthExceeded{};
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), limit);
    } catch (const detail::DepthExceeded&) {
        detail::ThrowTooDeep(maxDepth);
    } catch (const nlohmann::json::exception& e) {
        throw JsonReadError(e.what());
    }
}

// The parsed text, or a discarded value (`is_discarded()`) with the reason in `error` when given.
template <class Json = nlohmann::json>
Json TryReadJson(std::string_view text, std::string* error = nullptr, std::size_t maxDepth = kJsonMaxDepth) {
    try {
        return ReadJson<Json>(text, maxDepth);
    } catch (const JsonReadError& e) {
        if (error) *error = e.what();
        return Json(Json::value_t::discarded);
    }
}

}  // namespace core
