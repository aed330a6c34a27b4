/*
 * Wraps PCRE2: the constructor compiles the pattern and copies its table of group names, and each
 * search then runs with match data of its own. Match copies the captured text into a RegexMatch,
 * so a result stays valid after the subject and the Regex are gone. The compiled pattern and the
 * names are immutable and shared, which makes copying a Regex cheap.
 */
#include "core/regex.h"

// Must be defined before pcre2.h is included, because it decides which code unit width the
// unsuffixed PCRE2 names refer to.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <stdexcept>
#include <utility>

namespace core {

namespace {

// Takes both the positive codes of the compiler and the negative ones of the matcher. A negative
// length means PCRE2 gave no complete message, so the bare number is reported.
std::string ErrorText(int code) {
    PCRE2_UCHAR buffer[256];
    int n = pcre2_get_error_message(code, buffer, sizeof buffer);
    if (n < 0) return "error " + std::to_string(code);
    return std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
}

struct MatchData {
    // Sized from the pattern, so there is a slot for every group and pcre2_match cannot run out of
    // them.
    explicit MatchData(const pcre2_code* code) : data(pcre2_match_data_create_from_pattern(code, nullptr)) {
        if (!data) throw std::bad_alloc();
    }
    ~MatchData() { pcre2_match_data_free(data); }
    MatchData(const MatchData&) = delete;
    MatchData& operator=(const MatchData&) = delete;
    pcre2_match_data* data;
};

}  // namespace

struct Regex::Code {
    explicit Code(pcre2_code* c) : code(c) {}
    ~Code() { pcre2_code_free(code); }
    Code(const Code&) = delete;
    Code& operator=(const Code&) = delete;

    // Runs one unanchored match; false when nothing matches.
    bool Run(std::string_view text, MatchData& md) const {
        int rc =
            pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, md.data, nullptr);
        // No match is also a negative code, so it must be told apart before the general error
        // test. Other failures, such as reaching the backtracking limit, throw and are not
        // reported as "no match".
        if (rc == PCRE2_ERROR_NOMATCH) return false;
        if (rc < 0) throw std::runtime_error("core::Regex: matching failed: " + ErrorText(rc));
        return true;
    }

    pcre2_code* code;
};

// Group numbers by name; a name may be given to more than one group with (?J).
struct RegexMatch::Names {
    std::vector<std::pair<std::string, std::size_t>> entries;
};

Regex::Regex(std::string_view pattern) : pattern_(pattern) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* compiled = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern_.data()), pattern_.size(),
                                         PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &error, &offset, nullptr);
    if (!compiled) {
        throw std::invalid_argument("core::Regex: bad pattern \"" + pattern_ + "\" at offset " +
                                    std::to_string(offset) + ": " + ErrorText(error));
    }
    // Code takes ownership before the names are read, so an exception while copying them still
    // frees the compiled pattern.
    code_ = std::make_shared<const Code>(compiled);

    auto names = std::make_shared<RegexMatch::Names>();
    uint32_t count = 0, entrySize = 0;
    PCRE2_SPTR table = nullptr;
    pcre2_pattern_info(compiled, PCRE2_INFO_NAMECOUNT, &count);
    pcre2_pattern_info(compiled, PCRE2_INFO_NAMEENTRYSIZE, &entrySize);
    pcre2_pattern_info(compiled, PCRE2_INFO_NAMETABLE, &table);
    for (uint32_t i = 0; i < count; ++i) {
        PCRE2_SPTR entry = table + static_cast<std::size_t>(i) * entrySize;
        // An entry starts with the group number in two bytes, high byte first, followed by the
        // zero-terminated name. Bytes 1 and 2 give 1 * 256 + 2 = 258.
        std::size_t number = (static_cast<std::size_t>(entry[0]) << 8) | entry[1];
        names->entries.emplace_back(reinterpret_cast<const char*>(entry + 2), number);
    }
    names_ = std::move(names);
}

bool Regex::Search(std::string_view text) const {
    MatchData md(code_->code);
    return code_->Run(text, md);
}

RegexMatch Regex::Match(std::string_view text) const {
    MatchData md(code_->code);
    RegexMatch result;
    result.names_ = names_;
    // groups_ stays empty here, which is what Success tests. Looking up a defined name on such a
    // result therefore throws as well, from At.
    if (!code_->Run(text, md)) return result;

    // Counts the groups of the pattern, not just those that were set. For (a)|(b) on "a" it is 3,
    // and group 2 is stored as nullopt.
    uint32_t pairs = pcre2_get_ovector_count(md.data);
    PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(md.data);
    result.groups_.reserve(pairs);
    for (uint32_t i = 0; i < pairs; ++i) {
        PCRE2_SIZE begin = ovector[2 * i], end = ovector[2 * i + 1];
        // An end before the begin is possible when \K is used inside a lookaround. Treating it as
        // unset keeps end - begin from wrapping around.
        if (begin == PCRE2_UNSET || end < begin) {
            result.groups_.emplace_back(std::nullopt);
        } else {
            result.groups_.emplace_back(std::string(text.substr(begin, end - begin)));
        }
    }
    return result;
}

const std::optional<std::string>& RegexMatch::At(std::size_t index) const {
    if (index >= groups_.size()) {
        throw std::out_of_range("core::RegexMatch: no group " + std::to_string(index) + " (the match has " +
                                std::to_string(groups_.size()) + ")");
    }
    return groups_[index];
}

// With a repeated name the first group that took part wins. If none did, the last one is returned
// unset, so the name still counts as defined.
const std::optional<std::string>* RegexMatch::Named(std::string_view name) const {
    const std::optional<std::string>* found = nullptr;
    if (names_) {
        for (auto& [entryName, number] : names_->entries) {
            if (entryName != name) continue;
            const auto& group = At(number);
            if (group) return &group;
            found = &group;
        }
    }
    if (!found) throw std::out_of_range("core::RegexMatch: no group named \"" + std::string(name) + "\"");
    return found;
}

bool RegexMatch::HasGroup(std::size_t index) const {
    return At(index).has_value();
}

bool RegexMatch::HasGroup(std::string_view name) const {
    return Named(name)->has_value();
}

std::string RegexMatch::Group(std::size_t index) const {
    return At(index).value_or(std::string());
}

std::string RegexMatch::Group(std::string_view name) const {
    return Named(name)->value_or(std::string());
}

}  // namespace core
