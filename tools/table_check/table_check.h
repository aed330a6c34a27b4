#pragma once
// The check of the packaged tables that runs before they are packed into the table archive: each
// table is read against the row type the game binds it to, and what the game's reader would drop
// or misread fails the build instead:
//
//   - a data line with more or fewer cells than the header has columns (a shifted row);
//   - a cell of a bound column that does not read as the column's type (a text in an integer
//     column, "maybe" in a boolean one, an enumeration name the type lacks);
//   - a declared type (the table's second line) that is not the bound column's type.
//
//   for (const auto& problem : CheckFolder(dir, CsvTableSource::FacadeTables()))
//       std::cerr << problem.Describe() << "\n";
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "state/config/raw_meta.h"

namespace tools::table_check {

// One fault of a table: the file, the line (from 1) and the row's first cell, and the column.
struct TableProblem {
    std::string table;
    int line = 0;
    std::string row;
    std::string column;
    std::string detail;

    // "config_x.csv:4: row \"home_enter\", column \"Id\": ..." for the build log.
    std::string Describe() const;
};

// The faults of one table's text read as `rowType`, in line order; none for a good table. Lines
// are cut and counted as the game reads the file: the header, a type line, one more skipped
// line, then the rows; blank lines carry no row.
std::vector<TableProblem> CheckTable(std::string_view fileName, std::string_view text,
                                     const Corvane::Config::RawMetaType& rowType);

// The faults of every "<name>.csv" in the folder that `tables` binds to a row type, by table name.
// A file the folder lacks is a fault too: the game would read nothing in its place.
std::vector<TableProblem> CheckFolder(const std::filesystem::path& folder,
                                      const Corvane::Config::CsvMapper& tables);

// A game-value key that the game's code asks a configuration facade for by its literal name.
struct AskedKey {
    std::string table;  // "config_client_game" or "config_server_game"
    std::string key;
    std::string where;  // "home/view/top_view.cpp:40"
};

// The keys asked with ClientConfig::Game...Value("key", ...) or ServerConfig::Game...Value(...) in
// the .cpp and .h files under `sourceRoot`, leaving out tests, fuzz targets, benchmarks, test
// libraries, build folders and the content; in file order. Keys passed by a variable are not seen.
std::vector<AskedKey> FindAskedKeys(const std::filesystem::path& sourceRoot);

// A fault for every asked key that its game-value table in `folder` has no row for: the game
// would log the key as missing and run on the code's default.
std::vector<TableProblem> CheckAskedKeys(const std::filesystem::path& folder,
                                         const std::vector<AskedKey>& asked);

}  // namespace tools::table_check
