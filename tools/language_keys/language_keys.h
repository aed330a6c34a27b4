#pragma once
// The text ids of the packaged text table, read at build time into the LanguageKey enumeration:
//
//     std::vector<std::int32_t> ids = ReadTextIds(csvText, "cms_language.csv");
//     WriteFile(header, LanguageKeyHeader(ids));
//     WriteFile(source, LanguageKeySource(ids));
//
// The table is read the way the game reads it (line 0 the column names, lines 1 and 2 the type
// and comment lines, then one row per line; empty lines are dropped), but strictly: a row the
// game would drop or misread is an error here, so the packaged table never ships broken.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tools::language_keys {

// A fault of the table; the text begins with the file name and, for a row, the line ("FILE:7: ").
class TableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every row's "TextId", ascending. Throws TableError for a missing "TextId" column, a row whose
// cell count differs from the header's, an id that is not a positive 32-bit decimal integer and
// an id given twice.
std::vector<std::int32_t> ReadTextIds(std::string_view csv, const std::string& fileName);

// The header "ui_binding/views/language_key.h" and its source over those ids.
std::string LanguageKeyHeader(const std::vector<std::int32_t>& ids);
std::string LanguageKeySource(const std::vector<std::int32_t>& ids);

}  // namespace tools::language_keys
