/*
 * Scans C++ text for co_yield expressions that hold a brace or a lambda's opening bracket.
 * CheckTree gathers the source files below the given folders and hands their text to Check, which
 * searches a copy whose comments and literals StripNoise has turned into spaces. That copy keeps
 * the length and the newlines of the source, so a position found in it gives the source line
 * directly. The match is textual: brackets are counted, and nothing is parsed as C++.
 */
#include "tools/co_yield_check/co_yield_check.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace tools::co_yield_check {

namespace {

// The text with comments, string and character literals blanked out (newlines kept), so that
// offsets and line numbers stay the same.
std::string StripNoise(std::string_view in) {
    std::string out(in);
    std::size_t i = 0;
    // The bound on out.size() matters: a literal left open on the last line gives an end one past
    // the text.
    auto blank = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to && k < out.size(); ++k)
            if (out[k] != '\n') out[k] = ' ';
    };
    while (i < in.size()) {
        if (in.compare(i, 2, "//") == 0) {
            std::size_t end = in.find('\n', i);
            if (end == std::string_view::npos) end = in.size();
            blank(i, end);
            i = end;
        } else if (in.compare(i, 2, "/*") == 0) {
            std::size_t end = in.find("*/", i + 2);
            end = end == std::string_view::npos ? in.size() : end + 2;
            blank(i, end);
            i = end;
        } else if (in[i] == 'R' && i + 1 < in.size() && in[i + 1] == '"' &&
                   (i == 0 || !(std::isalnum(static_cast<unsigned char>(in[i - 1])) || in[i - 1] == '_'))) {
            std::size_t open = in.find('(', i + 2);
            if (open == std::string_view::npos) break;
            // The delimiter belongs to the closing mark: for R"x( it is )x", so a plain )" inside
            // the literal does not end it.
            const std::string close = ")" + std::string(in.substr(i + 2, open - i - 2)) + "\"";
            std::size_t end = in.find(close, open);
            end = end == std::string_view::npos ? in.size() : end + close.size();
            blank(i, end);
            i = end;
        } else if (in[i] == '"' || in[i] == '\'') {
            const char quote = in[i];
            // A digit separator (1'000) is no literal.
            if (quote == '\'' && i > 0 && std::isxdigit(static_cast<unsigned char>(in[i - 1]))) {
                ++i;
                continue;
            }
            // A backslash takes the next character with it, so the quote in "a\"b" does not close
            // the literal. The scan also stops at a newline, which keeps a stray quote from
            // blanking the lines after it.
            std::size_t k = i + 1;
            while (k < in.size() && in[k] != quote && in[k] != '\n') k += in[k] == '\\' ? 2 : 1;
            blank(i, k + 1);
            i = k + 1;
        } else {
            ++i;
        }
    }
    return out;
}

bool IsWordChar(char c) {
    // The cast is needed because std::isalnum is undefined for a negative char, which a UTF-8 byte
    // can be.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The character before `at` that is not white space, or 0.
char PreviousNonSpace(const std::string& text, std::size_t at, std::size_t from) {
    // Stopping at `from` keeps the keyword out of the search: in "co_yield [x] {}" nothing
    // precedes the bracket, so the result is 0 and not the "d" of co_yield.
    while (at > from) {
        --at;
        if (!std::isspace(static_cast<unsigned char>(text[at]))) return text[at];
    }
    return 0;
}

// Turns each run of white space into one space and drops it at both ends. The space is held back
// until another character follows, so "a \n  b " becomes "a b".
std::string Squeeze(std::string_view text) {
    std::string out;
    bool space = false;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += c;
    }
    return out;
}

}  // namespace

std::vector<Finding> Check(std::string_view source) {
    const std::string text = StripNoise(source);
    std::vector<Finding> findings;
    constexpr std::string_view keyword = "co_yield";
    for (std::size_t at = text.find(keyword); at != std::string::npos; at = text.find(keyword, at + 1)) {
        // Rejects longer identifiers such as my_co_yield_count, where the keyword is just a part
        // of the name.
        if ((at > 0 && IsWordChar(text[at - 1])) ||
            (at + keyword.size() < text.size() && IsWordChar(text[at + keyword.size()])))
            continue;
        const std::size_t begin = at + keyword.size();
        // The expression runs to the first ';' outside brackets.
        int depth = 0;
        std::size_t end = begin;
        bool offending = false;
        // In "co_yield Load(p, [x] { f(x); });" the first ';' stands at depth 2 and is passed
        // over; the last, at depth 0, ends the expression. The depth goes below zero when the
        // co_yield itself stands inside brackets, hence the test for <= 0. Without a ';' the
        // expression runs to the end of the text.
        for (; end < text.size(); ++end) {
            const char c = text[end];
            if (c == '(' || c == '[' || c == '{') {
                if (c == '{') offending = true;
                if (c == '[') {
                    const char before = PreviousNonSpace(text, end, begin);
                    // A subscript follows a name or a closing bracket; anything else opens a lambda.
                    if (!(IsWordChar(before) || before == ')' || before == ']')) offending = true;
                }
                ++depth;
            } else if (c == ')' || c == ']' || c == '}') {
                --depth;
            } else if (c == ';' && depth <= 0) {
                break;
            }
        }
        if (!offending) continue;
        Finding finding;
        finding.line =
            1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
        finding.expression = Squeeze(std::string_view(text).substr(at, end - at));
        findings.push_back(std::move(finding));
    }
    return findings;
}

std::vector<std::string> CheckTree(const std::filesystem::path& root,
                                   const std::vector<std::string>& folders) {
    std::vector<std::string> out;
    for (const auto& folder : folders) {
        const auto base = root / folder;
        if (!std::filesystem::is_directory(base)) continue;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(base)) {
            const auto ext = entry.path().extension();
            if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(entry.path());
        }
        // Directory iteration has no specified order; sorting makes the report the same on every
        // run.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            std::ifstream in(file, std::ios::binary);
            std::stringstream buffer;
            buffer << in.rdbuf();
            for (const auto& finding : Check(buffer.str()))
                out.push_back(std::filesystem::relative(file, root).generic_string() + ":" +
                              std::to_string(finding.line) + ": " + finding.expression);
        }
    }
    return out;
}

}  // namespace tools::co_yield_check
