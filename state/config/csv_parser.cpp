#include "state/config/csv_parser.h"

#include <array>
#include <string>

#include "core/log/fatal_level.h"
#include "core/log/log_manager.h"
#include "core/log/log_modules.h"
#include "core/text.h"
#include "state/config/csv_scan.h"
#include "state/config/value_utils.h"

namespace Corvane::Config {

namespace {

using Basic::Log::LogManager;
namespace FatalLevel = Basic::Log::Interface::FatalLevel;
namespace LogModules = Basic::Log::Interface::LogModules;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string Describe(std::string fileName, int line, const std::string& column, const std::string& detail) {
    std::string text = "csv " + (fileName.empty() ? std::string("(unnamed)") : fileName);
    if (line > 0) text += " line " + std::to_string(line);
    if (!column.empty()) text += " column " + column;
    return text + ": " + detail;
}

// The header's name of column `index` (from 0).
std::string HeaderCell(std::string_view header, std::size_t index) {
    std::size_t start = 0;
    for (std::size_t k = 0; k < index; ++k) start = header.find(',', start) + 1;
    return std::string(header.substr(start, header.find(',', start) - start));
}

template <class N, bool (*Parse)(std::string_view, N&)>
std::vector<N> NumberArray(std::string_view cell) {
    std::vector<N> values;
    values.reserve(detail::CountOf(cell, '|') + 1);
    bool good = true;
    detail::ForEachPiece(cell, '|', [&](std::string_view piece) {
        N value{};
        good = Parse(piece, value);
        if (good) values.push_back(value);
        return good;
    });
    if (!good) return {};
    return values;
}

std::vector<std::string> TextArray(std::string_view cell, bool keepEmpty) {
    std::vector<std::string> pieces;
    pieces.reserve(detail::CountOf(cell, '|') + 1);
    detail::ForEachPiece(cell, '|', [&](std::string_view piece) {
        if (keepEmpty || !piece.empty()) pieces.emplace_back(piece);
        return true;
    });
    return pieces;
}

}  // namespace

CsvException::CsvException(std::string fileName, int line, std::string column, const std::string& detail)
    : std::runtime_error(Describe(fileName, line, column, detail)),
      fileName_(std::move(fileName)),
      line_(line),
      column_(std::move(column)) {}

namespace detail {

void AssignCell(std::string& member, std::string_view cell) {
    member.assign(cell);
}

void AssignCell(std::int32_t& member, std::string_view cell) {
    if (cell.empty()) {
        member = 0;
        return;
    }
    // Up to nine plain digits always fit; anything else takes the full rules.
    if (cell.size() <= 9) {
        std::uint32_t value = 0;
        bool digits = true;
        for (char c : cell) {
            digits = digits && c >= '0' && c <= '9';
            value = value * 10 + static_cast<std::uint32_t>(c - '0');
        }
        if (digits) {
            member = static_cast<std::int32_t>(value);
            return;
        }
    }
    // A stray character must not turn "3.9" into 39 or "1-2" into -12.
    if (!ValueUtils::IntTryParse(cell, member))
        throw CsvCellError("\"" + std::string(cell) + "\" is not an integer");
}

void AssignCell(bool& member, std::string_view cell) {
    char c = cell.empty() ? '\0' : cell.front();
    member = c == 'T' || c == 't' || c == 'Y' || c == 'y' || c == '1';
}

void AssignCell(float& member, std::string_view cell) {
    ValueUtils::FloatTryParse(cell, member);
}

void AssignCell(double& member, std::string_view cell) {
    ValueUtils::DoubleTryParse(cell, member);
}

void AssignCell(std::vector<std::string>& member, std::string_view cell) {
    member = TextArray(cell, false);
}

void AssignCell(std::vector<std::int32_t>& member, std::string_view cell) {
    member = cell.empty() ? std::vector<std::int32_t>{}
                          : NumberArray<std::int32_t, &ValueUtils::IntTryParse>(cell);
}

void AssignCell(std::vector<float>& member, std::string_view cell) {
    member = cell.empty() ? std::vector<float>{} : NumberArray<float, &ValueUtils::FloatTryParse>(cell);
}

std::int64_t EnumCellNumber(const Logic::Type& type, std::string_view cell) {
    if (cell.empty()) return 0;
    std::string_view name = core::Trim(cell);
    for (const Logic::EnumMember& member : type.Members())
        if (core::EqualsIgnoreCase(member.Name, name)) return member.Number;
    std::int32_t number = 0;
    if (ValueUtils::IntTryParse(name, number)) return number;
    throw CsvCellError("Requested value '" + std::string(cell) + "' was not found in " + type.Name());
}

}  // namespace detail

CsvParser& CsvParser::Instance() {
    static CsvParser parser;
    return parser;
}

CsvValue CsvParser::ParseValueFromStr(std::string_view text, const ValueKind& kind) {
    if (text.empty()) return {};
    switch (kind.kind) {
        case CellKind::Text:
            return std::string(text);
        case CellKind::Int: {
            std::int32_t value = 0;
            detail::AssignCell(value, text);
            return value;
        }
        case CellKind::Bool: {
            bool value = false;
            detail::AssignCell(value, text);
            return value;
        }
        case CellKind::Float: {
            float value = 0;
            ValueUtils::FloatTryParse(text, value);
            return value;
        }
        case CellKind::Double: {
            double value = 0;
            ValueUtils::DoubleTryParse(text, value);
            return value;
        }
        case CellKind::Enum:
            if (kind.enumType) return detail::EnumCellNumber(*kind.enumType, text);
            break;
        case CellKind::TextList:
            return TextArray(text, true);
        case CellKind::TextArray:
            return TextArray(text, false);
        case CellKind::IntArray: {
            auto values = NumberArray<std::int32_t, &ValueUtils::IntTryParse>(text);
            if (values.empty()) return {};
            return values;
        }
        case CellKind::FloatArray: {
            auto values = NumberArray<float, &ValueUtils::FloatTryParse>(text);
            if (values.empty()) return {};
            return values;
        }
    }
    throw CsvCellError("data type not supported\xEF\xBC\x9A" + std::to_string(static_cast<int>(kind.kind)) +
                       "  val\xEF\xBC\x9A" + std::string(text));
}

std::vector<std::shared_ptr<IPrimaryKey>> CsvParser::ModelListWithContentWithMainThread(
    const std::vector<std::string>& lines, std::size_t startIndex, const RawMetaType& rowType,
    std::string_view fileName) {
    std::vector<CsvLine> views;
    views.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) views.push_back({lines[i], static_cast<int>(i + 1)});
    return ParseLines(views, startIndex, rowType, fileName);
}

std::vector<std::shared_ptr<IPrimaryKey>> CsvParser::ParseLines(const std::vector<CsvLine>& lines,
                                                                std::size_t startIndex,
                                                                const RawMetaType& rowType,
                                                                std::string_view fileName) {
    if (lines.empty() || lines.size() <= startIndex) return {};
    std::string_view header = lines[0].text;
    if (header.starts_with(kByteOrderMark)) header.remove_prefix(kByteOrderMark.size());
    const std::size_t columnCount = detail::CountOf(header, ',') + 1;

    // The member each column binds to, and where the commas of the line just cut stood. Tables
    // have a few dozen columns at most, so the usual table needs no allocation for them.
    constexpr std::size_t kLocalColumns = 64;
    constexpr std::size_t kSlack = 16;  // the comma search writes up to sixteen past the last
    std::array<const RawMetaColumn*, kLocalColumns> localBound;
    std::array<std::size_t, kLocalColumns + kSlack> localCommas;
    std::vector<const RawMetaColumn*> heapBound;
    std::vector<std::size_t> heapCommas;
    const RawMetaColumn** bound = localBound.data();
    std::size_t* commas = localCommas.data();
    if (columnCount > kLocalColumns) {
        heapBound.resize(columnCount);
        heapCommas.resize(columnCount + kSlack);
        bound = heapBound.data();
        commas = heapCommas.data();
    }
    {
        // Headers mostly list the columns in declaration order: each name is tried against the
        // column after the one bound before it first.
        const RawMetaColumn* firstColumn = rowType.Columns().data();
        std::size_t expected = 0;
        std::size_t index = 0;
        std::size_t start = 0;
        auto bind = [&](std::size_t end) {
            const RawMetaColumn* column = rowType.FindColumn(header.substr(start, end - start), expected);
            bound[index++] = column;
            expected = column ? static_cast<std::size_t>(column - firstColumn) + 1 : expected + 1;
            start = end + 1;
            return true;
        };
        detail::ForEachOf(header, ',', ',', bind);
        bind(header.size());
    }

    const std::size_t first = startIndex == 0 ? 1 : startIndex;  // the header is never a row
    if (lines.size() <= first) return {};
    // Rows that stay are moved to the front of the made ones, so the list is sized once.
    std::vector<std::shared_ptr<IPrimaryKey>> rows = rowType.Make(lines.size() - first);
    std::size_t kept = 0;

    for (std::size_t li = first; li < lines.size(); ++li) {
        const CsvLine& line = lines[li];
        const std::string_view text = line.text;
        if (text.empty()) continue;
        // One scan: a cell ends at each comma; the line is valid with exactly K - 1 commas.
        if (detail::CommaPositions(text, columnCount - 1, commas) != columnCount - 1) {
            const std::size_t found = detail::CountOf(text, ',');
            // Where the line goes wrong: the first column without a cell, or the last column,
            // whose cell runs on past another comma.
            const std::size_t wrong = found + 1 < columnCount ? found + 1 : columnCount - 1;
            LogManager::LogFatal(
                "Error --- " + std::string(fileName) + "  values:" + std::to_string(found + 1) +
                    "  keys:" + std::to_string(columnCount) + "  line:" + std::string(text) +
                    "  at line:" + std::to_string(line.number) + "  column:" + HeaderCell(header, wrong),
                nullptr, LogModules::Utils, FatalLevel::P1);
            continue;
        }
        commas[columnCount - 1] = text.size();

        IPrimaryKey& row = *rows[li - first];
        bool good = true;
        for (std::size_t c = 0; c < columnCount && good; ++c) {
            const RawMetaColumn* column = bound[c];
            if (!column) continue;
            const std::size_t start = c == 0 ? 0 : commas[c - 1] + 1;
            const std::string_view value(text.data() + start, commas[c] - start);
            try {
                column->Assign(row, value);
            } catch (const CsvCellError& e) {
                // An enumeration that names nothing fails the table; a bad number only its row.
                if (column->Kind().kind == CellKind::Enum)
                    throw CsvException(std::string(fileName), line.number, column->ColumnName(), e.what());
                LogManager::LogFatal("Error --- " + std::string(fileName) +
                                         "  line:" + std::to_string(line.number) +
                                         "  column:" + column->ColumnName() + "  " + e.what(),
                                     nullptr, LogModules::Utils, FatalLevel::P1);
                good = false;
            }
        }
        if (good) {
            if (kept != li - first) rows[kept] = std::move(rows[li - first]);
            ++kept;
        }
    }
    rows.resize(kept);
    return rows;
}

}  // namespace Corvane::Config
