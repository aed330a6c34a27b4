#pragma once
// Regular expressions with the look-behind and named groups that the game's patterns use.
// Patterns are UTF-8; a subject that is not valid UTF-8 simply fails to match where it is broken.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

class RegexMatch {
public:
    bool Success() const { return !groups_.empty(); }
    explicit operator bool() const { return Success(); }

    // Groups including the whole match at index 0; 0 for a failed match.
    std::size_t GroupCount() const { return groups_.size(); }
    // Whether the group took part in the match.
    bool HasGroup(std::size_t index) const;
    bool HasGroup(std::string_view name) const;
    // The captured text, empty for a group that did not take part. An index past GroupCount()
    // or a name the pattern does not define throws std::out_of_range.
    std::string Group(std::size_t index) const;
    std::string Group(std::string_view name) const;

private:
    friend class Regex;
    struct Names;
    const std::optional<std::string>& At(std::size_t index) const;
    const std::optional<std::string>* Named(std::string_view name) const;

    std::vector<std::optional<std::string>> groups_;
    std::shared_ptr<const Names> names_;
};

class Regex {
public:
    // Compiles once; a bad pattern throws std::invalid_argument with the compiler's message.
    explicit Regex(std::string_view pattern);

    const std::string& Pattern() const { return pattern_; }

    // Whether the pattern matches anywhere in `text` (anchored only if the pattern says so).
    bool Search(std::string_view text) const;
    // The first match in `text` with its groups; a failed match when there is none.
    RegexMatch Match(std::string_view text) const;

private:
    struct Code;
    std::string pattern_;
    std::shared_ptr<const Code> code_;
    std::shared_ptr<const RegexMatch::Names> names_;
};

}  // namespace core
