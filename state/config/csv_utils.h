#pragma once
// Table readers over texts and files, and a few file and member operations of the tables.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "state/config/csv_parser.h"
#include "state/config/raw_meta.h"

namespace Corvane::Config {

class CSVUtils {
public:
    using Rows = std::vector<std::shared_ptr<IPrimaryKey>>;

    // The text cut at every "\n" and "\r", empty pieces dropped; rows from `startIndex` on.
    static Rows ModelListWithContent(std::string_view content, std::size_t startIndex,
                                     const RawMetaType& rowType, std::string_view fileName = {});
    // The file read line by line (ends "\r\n", "\n", "\r"; blank lines count). File errors throw
    // CsvException.
    static Rows ModelListWithPath(const std::filesystem::path& path, std::size_t startIndex,
                                  const RawMetaType& rowType, std::string_view fileName = {});
    // The header's column names and the rows; both empty when the file has no more than
    // `startIndex` lines.
    static std::pair<std::vector<std::string>, Rows> Key_ModelListWithPath(const std::filesystem::path& path,
                                                                           std::size_t startIndex,
                                                                           const RawMetaType& rowType,
                                                                           std::string_view fileName = {});
    // Rows of T from a file read whole and cut like ModelListWithContent.
    template <class T>
    static std::vector<std::shared_ptr<T>> GetDataList(const std::filesystem::path& path,
                                                       std::size_t startIndex) {
        std::vector<std::shared_ptr<T>> typed;
        for (auto& row : ModelListWithContent(GetDiskFileContent(path), startIndex, RawMetaTypeOf<T>(),
                                              path.filename().string()))
            typed.push_back(std::static_pointer_cast<T>(row));
        return typed;
    }

    static const RawMetaColumn* GetPkPropertyInfo(const RawMetaType& rowType) { return &rowType.KeyColumn(); }
    static const RawMetaColumn* GetPropertyInfo(const RawMetaType& rowType, std::string_view columnName) {
        return rowType.FindColumn(columnName);
    }
    // Sets each column's text in map order; stops at the first column the row type lacks with
    // (false, name + " 代码中无对应字段"), earlier columns staying set. A text that does not
    // convert throws CsvCellError.
    static std::pair<bool, std::string> ResetPropertyValues(
        IPrimaryKey& row, const RawMetaType& rowType,
        const std::vector<std::pair<std::string, std::string>>& columnToText);
    // Copies every column from `source` to `target` (both of `rowType`); nothing when either is null.
    static void ResetObjectProperties(IPrimaryKey* target, const IPrimaryKey* source,
                                      const RawMetaType& rowType);

    // A file's text cut into lines as the file readers cut it (ends "\r\n", "\n", "\r"; blank
    // lines count), each with its number from 1.
    static std::vector<CsvLine> FileLines(std::string_view content);
    // The whole file as text, a leading byte-order mark removed. Throws CsvException.
    static std::string GetDiskFileContent(const std::filesystem::path& path);
    // Replaces the file with the text. Throws CsvException.
    static void WriteDiskFileContent(const std::filesystem::path& path, std::string_view text);
    // 32 lower-case hexadecimal digits.
    static std::string MD5EncryptString(std::string_view text);
    // The file's non-empty lines split at `lineNum` (which itself goes to neither side); see the
    // table reader's notes for the ends. `lineNum` is clamped to the line count.
    static void SpiltCsvFileByLine(const std::filesystem::path& path, int& lineNum,
                                   std::vector<std::string>& before, std::vector<std::string>& after);
};

}  // namespace Corvane::Config
