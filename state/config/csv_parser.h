#pragma once
// The reader of configuration tables: a header line of column names, lines skipped up to the
// start index, then one row per line. A cell is everything between two commas: no quoting, no
// escaping, no trimming. Lists inside a cell use "|".
//
// A line with the wrong number of cells is dropped and logged ("Utils", "P1"); so is a line
// whose integer cell is no integer. An enumeration cell that names no member fails the whole
// table with CsvException. Main thread only.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "state/config/raw_meta.h"

namespace Corvane::Config {

// A table that cannot be read: the file, the line (from 1, 0 when none) and the column (empty
// when none) are in the message and kept.
class CsvException : public std::runtime_error {
public:
    CsvException(std::string fileName, int line, std::string column, const std::string& detail);
    explicit CsvException(const std::string& message) : std::runtime_error(message) {}

    const std::string& FileName() const noexcept { return fileName_; }
    int Line() const noexcept { return line_; }
    const std::string& Column() const noexcept { return column_; }

private:
    std::string fileName_;
    int line_ = 0;
    std::string column_;
};

// A converted cell: none, a text, an integer, a boolean, a float, a double, an enumeration's
// number, or a list of texts, integers or floats.
using CsvValue = std::variant<std::monostate, std::string, std::int32_t, bool, float, double, std::int64_t,
                              std::vector<std::string>, std::vector<std::int32_t>, std::vector<float>>;

// One line of a table and its line number in the text (from 1).
struct CsvLine {
    std::string_view text;
    int number = 0;
};

class CsvParser {
public:
    static CsvParser& Instance();

    // One cell converted by kind; none for an empty text. A text that is no integer for Int, and
    // an enumeration text that names no member, throw CsvCellError.
    static CsvValue ParseValueFromStr(std::string_view text, const ValueKind& kind);

    // Rows of the lines from `startIndex` on, line 0 the header. The caller makes sure there are
    // more than `startIndex` lines. `fileName` names the table in messages.
    std::vector<std::shared_ptr<IPrimaryKey>> ModelListWithContentWithMainThread(
        const std::vector<std::string>& lines, std::size_t startIndex, const RawMetaType& rowType,
        std::string_view fileName);
    // The same over views with their line numbers.
    std::vector<std::shared_ptr<IPrimaryKey>> ParseLines(const std::vector<CsvLine>& lines,
                                                         std::size_t startIndex, const RawMetaType& rowType,
                                                         std::string_view fileName);

    // How a whole text is cut into lines: at every "\r\n", "\n" and "\r", either with the
    // empty pieces dropped before lines are counted, or with blank lines counting as lines (a
    // final line end starts no further line). Line numbers count every line end either way.
    enum class LineCut { DropBlank, KeepBlank };
    // The same rows as ParseLines over the text's lines cut as `cut` says, read in one pass
    // without a list of lines. `lineCount`, when given, gets the number of lines.
    std::vector<std::shared_ptr<IPrimaryKey>> ParseText(std::string_view text, LineCut cut,
                                                        std::size_t startIndex, const RawMetaType& rowType,
                                                        std::string_view fileName,
                                                        std::size_t* lineCount = nullptr);
};

}  // namespace Corvane::Config
