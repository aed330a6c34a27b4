#include "tools/table_check/table_check.h"

#include <algorithm>
#include <exception>
#include <iterator>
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
    return std::any_of(std::begin(kWords), std::end(kWords),
                       [cell](std::string_view word) { return core::EqualsIgnoreCase(cell, word); });
}

// Why the cell does not read as the column's type, or empty when it does.
std::string CellFault(const RawMetaColumn& column, std::string_view cell) {
    if (cell.empty()) return {};  // the member keeps its zero value, as the game reads it
    const auto kind = column.Kind();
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
                good = false;
            }
            break;
        default:
            break;
    }
    if (good) return {};
    return "\"" + std::string(cell) + "\" is not " + std::string(KindName(kind.kind));
}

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
    if (lines.size() < kFirstRow) {
        fault(0, {}, {},
              "holds " + std::to_string(lines.size()) + " lines; a table has a header and two more");
        return problems;
    }
    const std::vector<std::string_view> header = Cells(lines[0].text);
    std::vector<const RawMetaColumn*> bound;
    bound.reserve(header.size());
    for (std::string_view name : header) bound.push_back(rowType.FindColumn(name));

    const std::vector<std::string_view> declared = Cells(lines[kTypeLine].text);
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

    for (std::size_t li = kFirstRow; li < lines.size(); ++li) {
        const CsvLine& line = lines[li];
        if (line.text.empty()) continue;  // a blank line carries no row
        const std::vector<std::string_view> cells = Cells(line.text);
        const std::string row(cells.front());
        if (cells.size() != header.size()) {
            // Where the row goes wrong: its first column without a cell, or its last column,
            // whose cell would run on past another comma.
            const std::size_t wrong = std::min(cells.size(), header.size() - 1);
            fault(line.number, row, std::string(header[wrong]),
                  "the row has " + std::to_string(cells.size()) + " cells, the header " +
                      std::to_string(header.size()) + " columns");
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
    for (const auto& [name, rowType] : tables) {
        const std::string fileName = name + ".csv";
        const fs::path path = folder / fileName;
        std::error_code error;
        if (!fs::is_regular_file(path, error)) {
            problems.push_back({fileName, 0, {}, {}, "missing from " + folder.string()});
            continue;
        }
        std::string text;
        try {
            text = CSVUtils::GetDiskFileContent(path);
        } catch (const std::exception& e) {
            problems.push_back({fileName, 0, {}, {}, e.what()});
            continue;
        }
        for (auto& problem : CheckTable(fileName, text, *rowType)) problems.push_back(std::move(problem));
    }
    return problems;
}

}  // namespace tools::table_check
