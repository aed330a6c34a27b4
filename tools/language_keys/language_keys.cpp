#include "tools/language_keys/language_keys.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <limits>
#include <map>
#include <sstream>

namespace tools::language_keys {
namespace {

struct Line {
    std::size_t number;  // 1-based, as an editor shows it
    std::string_view text;
};

// Line ends "\r\n", "\n" or "\r"; empty lines keep their numbers but are left out.
std::vector<Line> SplitLines(std::string_view csv) {
    if (csv.starts_with("\xEF\xBB\xBF")) csv.remove_prefix(3);
    std::vector<Line> lines;
    std::size_t number = 1;
    std::size_t start = 0;
    while (start <= csv.size()) {
        std::size_t end = csv.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = csv.size();
        std::string_view text = csv.substr(start, end - start);
        lines.push_back({number, text});
        if (end == csv.size()) break;
        start = end + (csv[end] == '\r' && end + 1 < csv.size() && csv[end + 1] == '\n' ? 2 : 1);
        ++number;
    }
    return lines;
}

std::vector<std::string_view> SplitCells(std::string_view line) {
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = line.find(',', start);
        if (at == std::string_view::npos) {
            cells.push_back(line.substr(start));
            return cells;
        }
        cells.push_back(line.substr(start, at - start));
        start = at + 1;
    }
}

[[noreturn]] void Fail(const std::string& fileName, std::size_t line, const std::string& message) {
    throw TableError(fileName + ":" + std::to_string(line) + ": " + message);
}

}  // namespace

std::vector<std::int32_t> ReadTextIds(std::string_view csv, const std::string& fileName) {
    std::vector<Line> lines = SplitLines(csv);
    if (lines.empty() || lines.front().text.empty())
        throw TableError(fileName + ":1: the first line must name the columns");
    std::vector<std::string_view> header = SplitCells(lines.front().text);
    auto column = std::find(header.begin(), header.end(), std::string_view("TextId"));
    if (column == header.end()) Fail(fileName, 1, "no \"TextId\" column");
    const auto idColumn = static_cast<std::size_t>(column - header.begin());

    std::map<std::int32_t, std::size_t> lineOfId;
    // Lines 1 and 2 (the type and comment lines) are not rows, as in the game's reader.
    for (std::size_t i = 3; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (line.text.empty()) continue;
        std::vector<std::string_view> cells = SplitCells(line.text);
        if (cells.size() != header.size())
            Fail(fileName, line.number,
                 "the row has " + std::to_string(cells.size()) + " cells, the header " +
                     std::to_string(header.size()) + " (a comma in a text is written \"^\")");
        std::string_view cell = cells[idColumn];
        std::int32_t id = 0;
        auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), id);
        bool digits = !cell.empty() &&
                      std::all_of(cell.begin(), cell.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!digits || error != std::errc() || end != cell.data() + cell.size() || id <= 0)
            Fail(fileName, line.number,
                 "the text id \"" + std::string(cell) + "\" is not a positive 32-bit integer");
        auto [at, added] = lineOfId.emplace(id, line.number);
        if (!added)
            Fail(fileName, line.number,
                 "the text id " + std::to_string(id) + " is given on line " + std::to_string(at->second) +
                     " already");
    }
    std::vector<std::int32_t> ids;
    ids.reserve(lineOfId.size());
    for (const auto& entry : lineOfId) ids.push_back(entry.first);
    return ids;
}

std::string LanguageKeyHeader(const std::vector<std::int32_t>& ids) {
    std::ostringstream out;
    out << "#pragma once\n"
           "// Generated at build time from the packaged text table \"cms_language\"; do not edit.\n"
           "// One member per text id: \"Key_\" and the id, whose value is the id.\n"
           "#include <cstdint>\n\n"
           "namespace ArtConst {\n\n"
           "enum class LanguageKey : std::int32_t {\n"
           "    None = 0,\n";
    for (std::int32_t id : ids) out << "    Key_" << id << " = " << id << ",\n";
    out << "};\n\n"
           "class LanguageKeyName {\n"
           "public:\n"
           "    // The number of a member (None is 0); 0 for a value that is no member.\n"
           "    static std::int32_t Get(LanguageKey key);\n"
           "};\n\n"
           "}  // namespace ArtConst\n";
    return out.str();
}

std::string LanguageKeySource(const std::vector<std::int32_t>& ids) {
    std::ostringstream out;
    out << "// Generated at build time from the packaged text table \"cms_language\"; do not edit.\n"
           "#include \"ui_binding/views/language_key.h\"\n\n"
           "#include <unordered_map>\n\n"
           "namespace ArtConst {\n"
           "namespace {\n\n"
           "const std::unordered_map<LanguageKey, std::int32_t>& Names() {\n"
           "    static const std::unordered_map<LanguageKey, std::int32_t> names = {\n"
           "        {LanguageKey::None, 0},\n";
    for (std::int32_t id : ids) out << "        {LanguageKey::Key_" << id << ", " << id << "},\n";
    out << "    };\n"
           "    return names;\n"
           "}\n\n"
           "}  // namespace\n\n"
           "std::int32_t LanguageKeyName::Get(LanguageKey key) {\n"
           "    auto it = Names().find(key);\n"
           "    return it == Names().end() ? 0 : it->second;\n"
           "}\n\n"
           "}  // namespace ArtConst\n";
    return out.str();
}

}  // namespace tools::language_keys
