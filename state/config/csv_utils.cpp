/*
 * Turns configuration tables, given as text or as files, into rows and line lists, and sets,
 * copies and writes table data. ModelListWithContent has CsvParser drop blank lines, while the two
 * path readers have it keep them. Text read from disk passes through GetDiskFileContent, which
 * takes off a leading byte-order mark. The line cutters return views, so the text they are given
 * must outlive the list.
 */
#include "state/config/csv_utils.h"

#include <algorithm>
#include <sstream>
#include <system_error>

#include "core/crypto/md5.h"
#include "engine/atomic_file.h"
#include "engine/read_file.h"
#include "state/config/csv_scan.h"
#include "state/config/value_utils.h"

namespace Corvane::Config {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// How many lines the text can hold at most, so that the list is sized once.
std::size_t LineEndCount(std::string_view content) {
    return detail::CountOf(content, '\n', '\r');
}

// Cut at every "\n" and "\r", empty pieces dropped, each piece with its line number.
std::vector<CsvLine> NonEmptyLines(std::string_view content) {
    std::vector<CsvLine> lines;
    // A non-empty line takes at least two bytes with its end.
    lines.reserve(std::min(LineEndCount(content) + 1, content.size() / 2 + 1));
    int number = 1;
    std::size_t start = 0;
    detail::ForEachOf(content, '\n', '\r', [&](std::size_t i) {
        if (i > start) lines.push_back({content.substr(start, i - start), number});
        // "\r\n" is one line end: its "\r" does not count a line.
        if (content[i] == '\n' || i + 1 >= content.size() || content[i + 1] != '\n') ++number;
        start = i + 1;
        return true;
    });
    if (content.size() > start) lines.push_back({content.substr(start), number});
    return lines;
}

// Line by line, as a text reader gives them: ends "\r\n", "\n" or "\r"; blank lines count; a
// final line end does not start another line.
std::vector<CsvLine> AllLines(std::string_view content) {
    std::vector<CsvLine> lines;
    lines.reserve(LineEndCount(content) + 1);
    std::size_t start = 0;
    detail::ForEachOf(content, '\n', '\r', [&](std::size_t i) {
        if (i < start) return true;  // the "\n" of a "\r\n" already taken
        lines.push_back({content.substr(start, i - start), static_cast<int>(lines.size() + 1)});
        start = i + ((content[i] == '\r' && i + 1 < content.size() && content[i + 1] == '\n') ? 2 : 1);
        return true;
    });
    if (start < content.size()) lines.push_back({content.substr(start), static_cast<int>(lines.size() + 1)});
    return lines;
}

std::string FileLabel(std::string_view fileName, const fs::path& path) {
    return fileName.empty() ? path.filename().string() : std::string(fileName);
}

}  // namespace

CSVUtils::Rows CSVUtils::ModelListWithContent(std::string_view content, std::size_t startIndex,
                                              const RawMetaType& rowType, std::string_view fileName) {
    // Only the view is narrowed; left in, the mark would become part of the first line's first
    // cell.
    if (content.starts_with(kByteOrderMark)) content.remove_prefix(kByteOrderMark.size());
    return CsvParser::Instance().ParseText(content, CsvParser::LineCut::DropBlank, startIndex, rowType,
                                           fileName);
}

CSVUtils::Rows CSVUtils::ModelListWithPath(const fs::path& path, std::size_t startIndex,
                                           const RawMetaType& rowType, std::string_view fileName) {
    std::string content = GetDiskFileContent(path);
    return CsvParser::Instance().ParseText(content, CsvParser::LineCut::KeepBlank, startIndex, rowType,
                                           FileLabel(fileName, path));
}

std::pair<std::vector<std::string>, CSVUtils::Rows> CSVUtils::Key_ModelListWithPath(
    const fs::path& path, std::size_t startIndex, const RawMetaType& rowType, std::string_view fileName) {
    std::string content = GetDiskFileContent(path);
    std::size_t lineCount = 0;
    Rows rows = CsvParser::Instance().ParseText(content, CsvParser::LineCut::KeepBlank, startIndex, rowType,
                                                FileLabel(fileName, path), &lineCount);
    // The header counts as a line: with `startIndex` 1, a file holding just its header gives
    // neither names nor rows.
    if (lineCount <= startIndex) return {};
    std::vector<std::string> header;
    const std::string_view text(content);
    // Without a line end find_first_of answers npos and substr takes the whole text. The names are
    // copied because `content` ends with this call.
    for (std::string_view name : ValueUtils::Split(text.substr(0, text.find_first_of("\r\n")), ','))
        header.emplace_back(name);
    return {std::move(header), std::move(rows)};
}

std::vector<CsvLine> CSVUtils::FileLines(std::string_view content) {
    return AllLines(content);
}

std::pair<bool, std::string> CSVUtils::ResetPropertyValues(
    IPrimaryKey& row, const RawMetaType& rowType,
    const std::vector<std::pair<std::string, std::string>>& columnToText) {
    for (const auto& [column, text] : columnToText) {
        const RawMetaColumn* bound = rowType.FindColumn(column);
        if (!bound) return {false, column + " 代码中无对应字段"};
        // The row is cast without a check, so it must be of `rowType`.
        bound->Assign(row, text);
    }
    return {true, std::string()};
}

void CSVUtils::ResetObjectProperties(IPrimaryKey* target, const IPrimaryKey* source,
                                     const RawMetaType& rowType) {
    if (!target || !source) return;
    // The key column is copied as well, so the target answers the source's key afterwards; members
    // without a column stay as they were.
    for (const RawMetaColumn& column : rowType.Columns()) column.Copy(*target, *source);
}

std::string CSVUtils::GetDiskFileContent(const fs::path& path) {
    std::optional<std::string> content = engine::ReadWholeFile(path);
    if (!content) throw CsvException(path.filename().string(), 0, {}, "cannot open " + path.string());
    if (std::string_view(*content).starts_with(kByteOrderMark)) content->erase(0, kByteOrderMark.size());
    // The text sits inside the optional, so without the move it would be copied on return.
    return std::move(*content);
}

void CSVUtils::WriteDiskFileContent(const fs::path& path, std::string_view text) {
    // Written beside and renamed over, so that a failed write never leaves half a file.
    auto failure = engine::TryWriteFileAtomically(path, text, {engine::Durability::Synced});
    if (!failure) return;
    if (failure->step != "rename")
        throw CsvException(path.filename().string(), 0, {}, "cannot write " + path.string());
    // Here the rename itself failed, so the system's reason is added to the message.
    throw CsvException(path.filename().string(), 0, {},
                       "cannot replace " + path.string() + ": " + failure->error.message());
}

std::string CSVUtils::MD5EncryptString(std::string_view text) {
    return core::Md5Hex(text);
}

void CSVUtils::SpiltCsvFileByLine(const fs::path& path, int& lineNum, std::vector<std::string>& before,
                                  std::vector<std::string>& after) {
    std::string content = GetDiskFileContent(path);
    std::vector<CsvLine> lines = NonEmptyLines(content);
    const int count = static_cast<int>(lines.size());
    // Cleared after the read, so a file that cannot be read leaves both lists as they were.
    before.clear();
    after.clear();
    // `lineNum` is a zero-based position among the non-empty lines, not a line number of the file.
    if (lineNum >= count) {
        for (const CsvLine& line : lines) before.emplace_back(line.text);
        lineNum = count;
        return;
    }
    if (lineNum < 1) {
        for (const CsvLine& line : lines) after.emplace_back(line.text);
        lineNum = 0;
        return;
    }
    // With lines a, b, c, d and `lineNum` 2, `before` gets a and b, `after` gets d, and c is left
    // out.
    for (int i = 0; i < lineNum; ++i) before.emplace_back(lines[i].text);
    for (int i = lineNum + 1; i < count; ++i) after.emplace_back(lines[i].text);
}

}  // namespace Corvane::Config
