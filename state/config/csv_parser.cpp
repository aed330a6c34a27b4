#include "state/config/csv_parser.h"

#include <algorithm>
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

void AssignIntCell(std::int32_t& member, std::string_view cell) {
    if (cell.empty()) {
        member = 0;
        return;
    }
    // A stray character must not turn "3.9" into 39 or "1-2" into -12.
    if (!ValueUtils::IntTryParse(cell, member))
        throw CsvCellError("\"" + std::string(cell) + "\" is not an integer");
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

namespace {

// A table's header bound to the row type's members, and the reading of one line into a row.
class RowReader {
public:
    RowReader(std::string_view header, const RawMetaType& rowType, std::string_view fileName)
        : rowType_(rowType), header_(header), fileName_(fileName) {
        if (header_.starts_with(kByteOrderMark)) header_.remove_prefix(kByteOrderMark.size());
        columnCount_ = detail::CountOf(header_, ',') + 1;
        if (columnCount_ > kLocalColumns) {
            heapBound_.resize(columnCount_);
            heapCells_.resize(columnCount_);
            heapEdges_.resize(columnCount_ + 1 + kSlack);
            bound_ = heapBound_.data();
            cells_ = heapCells_.data();
            edges_ = heapEdges_.data();
        }
        // Headers mostly list the columns in declaration order: each name is tried against the
        // column after the one bound before it first.
        const RawMetaColumn* firstColumn = rowType.Columns().data();
        std::size_t expected = 0;
        std::size_t index = 0;
        std::size_t start = 0;
        auto bind = [&](std::size_t end) {
            const RawMetaColumn* column = rowType.FindColumn(header_.substr(start, end - start), expected);
            bound_[index++] = column;
            expected = column ? static_cast<std::size_t>(column - firstColumn) + 1 : expected + 1;
            start = end + 1;
            return true;
        };
        detail::ForEachOf(header_, ',', ',', bind);
        bind(header_.size());
        plan_ = rowType.Plan(bound_, columnCount_, cells_);
    }
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;

    // A line is valid with exactly this many commas.
    std::size_t Commas() const { return columnCount_ - 1; }
    // Where the comma positions of a line go: room for Commas() + 16.
    std::size_t* CommaSlots() { return edges_ + 1; }

    // Fills `row` from the line `whole[start, end)` whose first `found` (at most Commas() + 1)
    // comma positions, counted in `whole`, are in CommaSlots(). False when the line is dropped,
    // which is logged; an enumeration that names nothing throws CsvException.
    bool Fill(IPrimaryKey& row, std::string_view whole, std::size_t start, std::size_t end, std::size_t found,
              int number) {
        if (found != columnCount_ - 1) [[unlikely]] {
            DropLine(whole.substr(start, end - start), number);
            return false;
        }
        // Each cell between two edges: one before the line's start, the commas, the line's end.
        edges_[0] = start - 1;
        edges_[columnCount_] = end;
        const std::size_t filled = rowType_.Fill(row, plan_, whole, edges_, error_);
        if (filled == columnCount_) [[likely]]
            return true;
        DropCell(filled, number);
        return false;
    }

private:
    // The failures, kept out of the line's way.
    [[gnu::cold, gnu::noinline]] void DropLine(std::string_view text, int number) const {
        const std::size_t last = columnCount_ - 1;
        const std::size_t cells = detail::CountOf(text, ',') + 1;
        // Where the line goes wrong: the first column without a cell, or the last column, whose
        // cell runs on past another comma.
        const std::size_t wrong = cells < columnCount_ ? cells : last;
        LogManager::LogFatal("Error --- " + std::string(fileName_) + "  values:" + std::to_string(cells) +
                                 "  keys:" + std::to_string(columnCount_) + "  line:" + std::string(text) +
                                 "  at line:" + std::to_string(number) +
                                 "  column:" + HeaderCell(header_, wrong),
                             nullptr, LogModules::Utils, FatalLevel::P1);
    }
    [[gnu::cold, gnu::noinline]] void DropCell(std::size_t filled, int number) const {
        const RawMetaColumn& column = *bound_[filled];
        // An enumeration that names nothing fails the table; a bad number only its row.
        if (column.Kind().kind == CellKind::Enum)
            throw CsvException(std::string(fileName_), number, column.ColumnName(), error_);
        LogManager::LogFatal("Error --- " + std::string(fileName_) + "  line:" + std::to_string(number) +
                                 "  column:" + column.ColumnName() + "  " + error_,
                             nullptr, LogModules::Utils, FatalLevel::P1);
    }

    // Tables have a few dozen columns at most, so the usual table needs no allocation for them.
    static constexpr std::size_t kLocalColumns = 64;
    static constexpr std::size_t kSlack = 16;  // the comma search writes up to sixteen past the last

    const RawMetaType& rowType_;
    std::string_view header_;
    std::string_view fileName_;
    std::string error_;  // a failed cell's message
    std::size_t columnCount_ = 0;
    std::array<const RawMetaColumn*, kLocalColumns> localBound_;
    std::array<FillPlan::Cell, kLocalColumns> localCells_;
    std::array<std::size_t, kLocalColumns + 1 + kSlack> localEdges_;
    std::vector<const RawMetaColumn*> heapBound_;
    std::vector<FillPlan::Cell> heapCells_;
    std::vector<std::size_t> heapEdges_;
    const RawMetaColumn** bound_ = localBound_.data();
    FillPlan::Cell* cells_ = localCells_.data();
    std::size_t* edges_ = localEdges_.data();
    FillPlan plan_;
};

// The rows of one read, made as the lines come in one block sized for the lines counted: a
// row is filled while the memory it was made in is still in the cache, which making every row
// of a large table first undoes, and a table is one allocation, not one per few hundred rows. A
// dropped line leaves its row unused in the block (it may hold part of the line).
class RowSlots {
public:
    RowSlots(const RawMetaType& rowType, std::size_t expected) : rowType_(rowType), expected_(expected) {
        rows_.reserve(expected);
    }

    IPrimaryKey& Next() {
        if (!row_ && (!block_ || !(row_ = block_->MakeRow()))) {
            // The rows expected, or, past them, a quarter more than made so far.
            const std::size_t made = rows_.size();
            block_ =
                rowType_.Block(made < expected_ ? expected_ - made : std::max<std::size_t>(made / 4, 16));
            row_ = block_->MakeRow();
        }
        return *row_;
    }
    void Keep() {
        rows_.emplace_back(block_, row_);
        row_ = nullptr;
    }
    void Drop() { row_ = nullptr; }
    std::vector<std::shared_ptr<IPrimaryKey>> Take() && { return std::move(rows_); }

private:
    const RawMetaType& rowType_;
    std::size_t expected_;
    std::vector<std::shared_ptr<IPrimaryKey>> rows_;
    std::shared_ptr<RowBlock> block_;
    IPrimaryKey* row_ = nullptr;  // made and not yet kept or dropped
};

}  // namespace

std::vector<std::shared_ptr<IPrimaryKey>> CsvParser::ParseLines(const std::vector<CsvLine>& lines,
                                                                std::size_t startIndex,
                                                                const RawMetaType& rowType,
                                                                std::string_view fileName) {
    if (lines.empty() || lines.size() <= startIndex) return {};
    RowReader reader(lines[0].text, rowType, fileName);
    const std::size_t first = startIndex == 0 ? 1 : startIndex;  // the header is never a row
    if (lines.size() <= first) return {};
    RowSlots rows(rowType, lines.size() - first);
    for (std::size_t li = first; li < lines.size(); ++li) {
        const CsvLine& line = lines[li];
        if (line.text.empty()) continue;
        const std::size_t found = detail::CommaPositions(line.text, reader.Commas(), reader.CommaSlots());
        if (reader.Fill(rows.Next(), line.text, 0, line.text.size(), found, line.number))
            rows.Keep();
        else
            rows.Drop();
    }
    return std::move(rows).Take();
}

std::vector<std::shared_ptr<IPrimaryKey>> CsvParser::ParseText(std::string_view text, LineCut cut,
                                                               std::size_t startIndex,
                                                               const RawMetaType& rowType,
                                                               std::string_view fileName,
                                                               std::size_t* lineCount) {
    const bool keepBlank = cut == LineCut::KeepBlank;
    const std::size_t size = text.size();
    detail::LineCutter cutter(text);
    int number = 1;  // of the line at the cutter's position

    std::string_view header;
    bool haveHeader = false;
    while (!cutter.Done() && !haveHeader) {
        const std::size_t start = cutter.Position();
        const std::size_t end = cutter.Next(0, nullptr).end;
        if (keepBlank || end > start) {
            header = text.substr(start, end - start);
            haveHeader = true;
        }
        ++number;
    }
    if (lineCount) *lineCount = haveHeader ? 1 : 0;
    if (!haveHeader) return {};

    RowReader reader(header, rowType, fileName);
    const std::size_t first = startIndex == 0 ? 1 : startIndex;  // the header is never a row
    // A row for each line after the header that a "\n" ends or that runs to the end, less the
    // skipped ones, as a usual table has them; more are made when needed. A large text's lines are
    // counted in its first bytes only and the rest taken to be alike: a pass of its own over all
    // of a text that no longer fits the cache costs as much as a tenth of the reading.
    std::size_t index = 1;  // of the line at the cutter's position
    std::size_t expected = 0;
    if (const std::size_t pos = cutter.Position(); pos < size) {
        constexpr std::size_t kCounted = std::size_t{1} << 16;
        const std::string_view rest = text.substr(pos);
        std::size_t lines = 0;
        if (rest.size() <= kCounted) {
            lines = detail::CountOf(rest, '\n') + (text.back() != '\n' ? 1 : 0);
        } else {
            const std::size_t counted = detail::CountOf(rest.substr(0, kCounted), '\n');
            lines = static_cast<std::size_t>(static_cast<double>(counted) * static_cast<double>(rest.size()) /
                                             static_cast<double>(kCounted)) +
                    1;
        }
        expected = lines > first - 1 ? lines - (first - 1) : 0;
    }
    RowSlots rows(rowType, expected);
    while (!cutter.Done()) {
        const std::size_t start = cutter.Position();
        const int lineNumber = number++;
        const detail::LineScan scan = cutter.Next(reader.Commas(), reader.CommaSlots());
        if (scan.end == start) {
            if (keepBlank) ++index;
            continue;
        }
        if (index++ < first) continue;
        if (reader.Fill(rows.Next(), text, start, scan.end, scan.commas, lineNumber))
            rows.Keep();
        else
            rows.Drop();
    }
    if (lineCount) *lineCount = index;
    if (index <= startIndex) return {};
    return std::move(rows).Take();
}

}  // namespace Corvane::Config
