// Checks the packaged tables against the row types the game binds them to; the build runs it
// before it packs the table archive, so a broken table fails the build.
//
//   table_check --tables CONTENT/config_tables [--sources SOURCE_ROOT]
//
// With --sources it checks only that every game-value key the code asks for by name has its row.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "state/config/csv_table_source.h"
#include "tools/table_check/table_check.h"

int main(int argc, char** argv) {
    std::filesystem::path tables, sources;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--tables" && i + 1 < argc) {
            tables = argv[++i];
        } else if (arg == "--sources" && i + 1 < argc) {
            sources = argv[++i];
        } else {
            tables.clear();
            break;
        }
    }
    if (tables.empty()) {
        std::cerr << "usage: table_check --tables TABLE_DIR [--sources SOURCE_ROOT]\n";
        return 2;
    }
    try {
        const auto problems =
            sources.empty()
                ? tools::table_check::CheckFolder(tables, Corvane::Config::CsvTableSource::FacadeTables())
                : tools::table_check::CheckAskedKeys(tables, tools::table_check::FindAskedKeys(sources));
        for (const auto& problem : problems) std::cerr << "table_check: " << problem.Describe() << "\n";
        return problems.empty() ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "table_check: " << e.what() << "\n";
        return 1;
    }
}
