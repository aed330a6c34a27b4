/*
 * Finds faults in CSV tables and reports them as TableProblem values, in two separate checks.
 * CheckFolder reads each bound table and passes its text to CheckTable, which compares the type
 * line with the bound columns and then tries every bound cell through CellFault. The other check
 * runs in two steps: FindAskedKeys scans source text for literal keys, and CheckAskedKeys looks
 * each one up among the first cells that RowKeys collects. Faults are gathered rather than thrown,
 * so one run can show many of them, though an error while walking or reading the sources does end
 * the scan.
 */
#include "tools/table_check/table_check.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <iterator>
#include <map>
#include <set>
#include <utility>
#include <variant>

#include "core/text.h"
#include "state/config/csv_parser.h"
#include "state/config/csv_utils.h"
#include "state/config/value_utils.h"

namespace tools::table_check {

namespace {

namespace fs = std::filesystem;
using Corvane::Config::CellKind;
using Corvane::Config::CsvCellError;
using Corvane::Config::CsvLine;
using Corvane::Config::CsvParser;
using Corvane::Config::CSVUtils;
using Corvane::Config::CsvValue;
using Corvane::Config::RawMetaColumn;
using Corvane::Config::RawMetaType;
using Corvane::Config::ValueUtils;

// The header, the type line and one more line come before the rows, as the game reads tables.
constexpr std::size_t kTypeLine = 1;
// Also the least number of lines CheckTable accepts: a table of exactly three lines is good and
// has no rows.
constexpr std::size_t kFirstRow = 3;

// The word of the type line that a column of this kind declares.
std::string_view DeclaredWord(CellKind kind) {
    switch (kind) {
        case CellKind::Int:
            return "int";
        case CellKind::Bool:
            return "bool";
        case CellKind::Float:
        case CellKind::Double:
            return "float";
        case CellKind::Enum:
            return "enum";
        default:
            return "string";  // texts, and lists written as texts joined by "|"
    }
}

// Completes the sentence that CellFault builds, as in "1.5" is not an integer, so each phrase
// carries its own article.
std::string_view KindName(CellKind kind) {
    switch (kind) {
        case CellKind::Int:
            return "an integer";
        case CellKind::Bool:
            return "a boolean";
        case CellKind::Float:
        case CellKind::Double:
            return "a number";
        case CellKind::Enum:
            return "a member of the enumeration";
        case CellKind::IntArray:
            return "integers joined by \"|\"";
        case CellKind::FloatArray:
            return "numbers joined by \"|\"";
        default:
            return "a text";
    }
}

bool IsBoolText(std::string_view cell) {
    // The reader takes a leading T, Y or 1 as true and anything else as false; only the usual
    // spellings are meant, so a word that is no boolean (a shifted text) is a fault.
    static constexpr std::string_view kWords[] = {"true", "false", "t", "f", "yes", "no", "y", "n", "1", "0"};
    // The whole cell must match one of the words, in any case: "TRUE" passes, while "total" does
    // not, although it starts with a T.
    return std::any_of(std::begin(kWords), std::end(kWords),
                       [cell](std::string_view word) { return core::EqualsIgnoreCase(cell, word); });
}

// Why the cell does not read as the column's type, or empty when it does.
std::string CellFault(const RawMetaColumn& column, std::string_view cell) {
    if (cell.empty()) return {};  // the member keeps its zero value, as the game reads it
    const auto kind = column.Kind();
    // Kinds that the switch does not name, such as plain texts, keep this value, so any content
    // passes for them.
    bool good = true;
    switch (kind.kind) {
        case CellKind::Bool:
            good = IsBoolText(cell);
            break;
        case CellKind::Float: {
            float value = 0;
            good = ValueUtils::FloatTryParse(cell, value);
            break;
        }
        case CellKind::Double: {
            double value = 0;
            good = ValueUtils::DoubleTryParse(cell, value);
            break;
        }
        case CellKind::Int:
        case CellKind::Enum:
        case CellKind::IntArray:
        case CellKind::FloatArray:
            try {
                // The game's own conversion: a bad integer or name throws, a bad list reads as none.
                good = !std::holds_alternative<std::monostate>(CsvParser::ParseValueFromStr(cell, kind));
            } catch (const CsvCellError&) {
                // Caught here so that a bad cell becomes one fault and the cells after it are
                // still checked.
                good = false;
            }
            break;
        default:
            break;
    }
    if (good) return {};
    return "\"" + std::string(cell) + "\" is not " + std::string(KindName(kind.kind));
}

// Empty cells count: "1,a,,10" gives four. The results are views, so the line's text must outlive
// them.
std::vector<std::string_view> Cells(std::string_view line) {
    return ValueUtils::Split(line, ',');
}

}  // namespace

std::string TableProblem::Describe() const {
    std::string text = table;
    if (line > 0) text += ":" + std::to_string(line);
    text += ":";
    if (!row.empty()) text += " row \"" + row + "\",";
    if (!column.empty()) text += " column \"" + column + "\":";
    return text + " " + detail;
}

std::vector<TableProblem> CheckTable(std::string_view fileName, std::string_view text,
                                     const RawMetaType& rowType) {
    std::vector<TableProblem> problems;
    auto fault = [&](int line, std::string row, std::string column, std::string detail) {
        problems.push_back(
            {std::string(fileName), line, std::move(row), std::move(column), std::move(detail)});
    };
    const std::vector<CsvLine> lines = CSVUtils::FileLines(text);
    // The code below indexes the header and the type line directly, so a shorter text has to leave
    // here.
    if (lines.size() < kFirstRow) {
        fault(0, {}, {},
              "holds " + std::to_string(lines.size()) + " lines; a table has a header and two more");
        return problems;
    }
    const std::vector<std::string_view> header = Cells(lines[0].text);
    // Runs parallel to the header: bound[c] is the row type's column for header cell c, or null
    // when the type has no such column. The null entries are skipped below, so extra columns in a
    // table are no fault.
    std::vector<const RawMetaColumn*> bound;
    bound.reserve(header.size());
    for (std::string_view name : header) bound.push_back(rowType.FindColumn(name));

    const std::vector<std::string_view> declared = Cells(lines[kTypeLine].text);
    // Without equal counts the cells cannot be paired by position, so only the mismatch is
    // reported. The rows are still checked, since they depend on the header alone.
    if (declared.size() != header.size()) {
        fault(lines[kTypeLine].number, {}, {},
              "the type line has " + std::to_string(declared.size()) + " cells, the header " +
                  std::to_string(header.size()));
    } else {
        for (std::size_t c = 0; c < header.size(); ++c) {
            if (!bound[c]) continue;
            const std::string_view want = DeclaredWord(bound[c]->Kind().kind);
            if (declared[c] != want)
                fault(lines[kTypeLine].number, {}, std::string(header[c]),
                      "declared \"" + std::string(declared[c]) + "\", but " + rowType.Name() + "." +
                          bound[c]->MemberName() + " is " + std::string(want));
        }
    }

    // The index li only walks the list; messages use line.number, the line's own number in the
    // file.
    for (std::size_t li = kFirstRow; li < lines.size(); ++li) {
        const CsvLine& line = lines[li];
        if (line.text.empty()) continue;  // a blank line carries no row
        const std::vector<std::string_view> cells = Cells(line.text);
        const std::string row(cells.front());
        if (cells.size() != header.size()) {
            // Where the row goes wrong: its first column without a cell, or its last column,
            // whose cell would run on past another comma.
            const std::size_t wrong = std::min(cells.size(), header.size() - 1);
            // With 5 columns, 6 cells give min(6, 4) = 4, the last column; 3 cells give 3, the
            // first column left without a cell.
            fault(line.number, row, std::string(header[wrong]),
                  "the row has " + std::to_string(cells.size()) + " cells, the header " +
                      std::to_string(header.size()) + " columns");
            // Its cells may stand under the wrong columns, so checking their types would add
            // misleading faults for the same mistake.
            continue;
        }
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (!bound[c]) continue;
            std::string why = CellFault(*bound[c], cells[c]);
            if (!why.empty()) fault(line.number, row, std::string(header[c]), std::move(why));
        }
    }
    return problems;
}

std::vector<TableProblem> CheckFolder(const fs::path& folder, const Corvane::Config::CsvMapper& tables) {
    std::vector<TableProblem> problems;
    // Goes by the bindings and not by the folder's contents: a CSV file there that no row type is
    // bound to is not looked at.
    for (const auto& [name, rowType] : tables) {
        const std::string fileName = name + ".csv";
        const fs::path path = folder / fileName;
        std::error_code error;
        // The overload with an error code does not throw on a file system error; it returns false,
        // so such a path is reported as missing too.
        if (!fs::is_regular_file(path, error)) {
            problems.push_back({fileName, 0, {}, {}, "missing from " + folder.string()});
            continue;
        }
        std::string text;
        try {
            text = CSVUtils::GetDiskFileContent(path);
        } catch (const std::exception& e) {
            // A file that cannot be read is one more fault, and the remaining tables are still
            // checked.
            problems.push_back({fileName, 0, {}, {}, e.what()});
            continue;
        }
        for (auto& problem : CheckTable(fileName, text, *rowType)) problems.push_back(std::move(problem));
    }
    return problems;
}

namespace {

// Folders whose code the game does not run, or that hold no code.
bool SkippedFolder(const std::string& name) {
    static const std::set<std::string> skipped = {"tests",   "fuzz",    "bench",
                                                  "testing", "content", "third_party"};
    // rfind with position 0 tests the start of the name, so "build" and "build-x" are both
    // skipped, as are names that start with a dot.
    return skipped.count(name) > 0 || name.rfind("build", 0) == 0 || (!name.empty() && name[0] == '.');
}

// The first cells of a table's rows (after the header, the type line and the skipped line).
std::set<std::string> RowKeys(const fs::path& path) {
    std::set<std::string> keys;
    const std::string text = CSVUtils::GetDiskFileContent(path);
    std::size_t pos = 0;
    // Counts every line, blank ones too, so the first three are passed over whatever they hold. A
    // last line without a newline is still read, because its end becomes the end of the text.
    for (std::size_t line = 0; pos < text.size(); ++line) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string_view row(text.data() + pos, end - pos);
        pos = end + 1;
        if (line < kFirstRow) continue;
        // In a row without a comma find gives npos, and min turns that into the row's length, so
        // the whole row is the key. Such a key may end in a carriage return, which the trimming
        // removes before the quotes are tested.
        std::string_view key = row.substr(0, std::min(row.find(','), row.size()));
        while (!key.empty() && (key.back() == '\r' || key.back() == ' ')) key.remove_suffix(1);
        if (key.size() >= 2 && key.front() == '"' && key.back() == '"') key = key.substr(1, key.size() - 2);
        if (!key.empty()) keys.emplace(key);
    }
    return keys;
}

}  // namespace

std::vector<AskedKey> FindAskedKeys(const fs::path& sourceRoot) {
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(sourceRoot); it != fs::recursive_directory_iterator();
         ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory()) {
            // Must be called before the iterator advances: it cancels the descent that the next
            // ++it would make into this folder.
            if (SkippedFolder(name)) it.disable_recursion_pending();
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (it->is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(it->path());
    }
    // Directory iteration has no fixed order; sorting gives the same list of keys, and so the same
    // messages, on each run.
    std::sort(files.begin(), files.end());
    // The cast matters here and in isSpace: the character functions are undefined for negative
    // values, which a plain char can hold for bytes above 127.
    auto isWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    std::vector<AskedKey> asked;
    for (const auto& file : files) {
        const std::string text = CSVUtils::GetDiskFileContent(file);
        const std::string where = fs::relative(file, sourceRoot).generic_string();
        constexpr std::string_view mark = "Config::Game";
        // A plain text search, not a parse: each hit of the mark is tested step by step below and
        // dropped at the first thing that does not fit.
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) {
            // <Client|Server>Config::Game<Kind>Value( "<key>"
            std::string table;
            // The name is looked for just before the mark and must start a word:
            // "Config::ClientConfig::Game" fits because a colon comes before "Client", while
            // "MyClientConfig::Game" does not.
            for (const std::string_view facade : {"Client", "Server"})
                if (at >= facade.size() && text.compare(at - facade.size(), facade.size(), facade) == 0 &&
                    (at == facade.size() || !isWord(text[at - facade.size() - 1])))
                    table = facade == "Client" ? "config_client_game" : "config_server_game";
            if (table.empty()) continue;
            std::size_t p = at + mark.size();
            while (p < text.size() && std::isalpha(static_cast<unsigned char>(text[p]))) ++p;
            // p stands after the run of letters that follows the mark: "IntValue(" passes, as the
            // five letters before p are "Value" and the next character opens the call.
            if (p < 5 || text.compare(p - 5, 5, "Value") != 0 || p >= text.size() || text[p] != '(') continue;
            ++p;
            while (p < text.size() && isSpace(text[p])) ++p;
            // Only a literal as the first argument is taken; a variable ends the attempt here.
            if (p >= text.size() || text[p] != '"') continue;
            const std::size_t close = text.find('"', p + 1);
            if (close == std::string::npos || close == p + 1) continue;
            const std::string key = text.substr(p + 1, close - p - 1);
            // The search for the closing quote does not know escapes: in "a\"b" it stops at the
            // inner quote and leaves a key ending in a backslash, which this test discards.
            if (key.find_first_of("\\\n") != std::string::npos) continue;
            // Counts the newlines before the mark, so the line is that of the call, even when the
            // key itself stands on a later one.
            const auto line =
                1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
            asked.push_back({table, key, where + ":" + std::to_string(line)});
        }
    }
    return asked;
}

std::vector<TableProblem> CheckAskedKeys(const fs::path& folder, const std::vector<AskedKey>& asked) {
    std::vector<TableProblem> problems;
    // The keys of each table asked for, read on first need and kept, so a file is read once
    // however many keys it serves.
    std::map<std::string, std::set<std::string>> rows;
    for (const auto& a : asked) {
        const std::string fileName = a.table + ".csv";
        auto found = rows.find(a.table);
        if (found == rows.end()) {
            try {
                found = rows.emplace(a.table, RowKeys(folder / fileName)).first;
            } catch (const std::exception& e) {
                problems.push_back({fileName, 0, {}, {}, e.what()});
                // The empty set keeps the file from being read again. Later keys of this table are
                // then each reported as having no row, while the key that met the error gets only
                // the error's message.
                rows.emplace(a.table, std::set<std::string>{});
                continue;
            }
        }
        if (!found->second.count(a.key))
            problems.push_back(
                {fileName, 0, {}, {}, "no row \"" + a.key + "\", which " + a.where + " asks for"});
    }
    return problems;
}

}  // namespace tools::table_check
