#pragma once
// The configuration tables held in memory and read from CSV files or texts: the table source of
// both facades until the remote configuration provides them. For a test:
//
//     auto tables = CsvTableSource::Install();   // both facades' tables, set as the source
//     tables->SetTableText("config_server_game", "Key,Value\n-,-\n-,-\nlife_max_count,5\n");
//
// or, for the game and for tests with files, tables->LoadFolder(dir) reads "<name>.csv" of every
// table. A table that does not read keeps its earlier rows. Main thread only.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "state/config/config_table_source.h"
#include "state/config/csv_parser.h"
#include "state/config/game_value.h"
#include "state/config/raw_meta.h"

namespace Corvane::Config {

class CsvTableSource : public IConfigTableSource {
public:
    // Serves the given tables (name → row type), all empty and not loaded yet.
    explicit CsvTableSource(CsvMapper tables);

    // The joined table maps of both facades as the game's start-up builds them: the client's then
    // the server's "config_" tables, and both "cms_" tables. A name in both throws ConfigException.
    static CsvMapper FacadeTables();
    // A source over FacadeTables(), set as the facades' source.
    static std::shared_ptr<CsvTableSource> Install();

    // Reads "<folder>/<name>.csv" of every table, as the remote configuration reads its files
    // (header, two skipped lines, then rows; blank lines count). Missing and broken files are
    // logged (module "Brindex") and keep their tables as they were. Answers how many tables were
    // read. Counts as applying the configuration again.
    std::size_t LoadFolder(const std::filesystem::path& folder);
    // One table from CSV text (cut like CSVUtils::ModelListWithContent, start index 3). Throws
    // ConfigException for a table it does not serve and CsvException for a broken table, which
    // then keeps its rows. Counts as applying the configuration again.
    void SetTableText(std::string_view tableName, std::string_view csv);
    // Replaces a table's rows (rows of another type than the table's are refused with
    // ConfigException). Counts as applying the configuration again.
    void SetTableRows(std::string_view tableName, std::vector<std::shared_ptr<IPrimaryKey>> rows);

    const CsvMapper& Tables() const { return tables_; }

    std::uint64_t Generation() const override { return generation_; }
    bool CheckCsvNameValid(std::string_view tableName) override;
    std::shared_ptr<const IPrimaryKey> GetRawMeta(std::string_view tableName, const PrimaryKey& key) override;
    std::shared_ptr<const RawMetaRows> GetRawMetas(std::string_view tableName) override;
    GameValue GroupConfigResult(const RawMetaType& rowType, std::string_view key,
                                const GroupPredicate& predicate, const GameValue& defaultValue) override;

private:
    struct Table {
        std::shared_ptr<const RawMetaRows> rows;
        // Built at the first lookup by key; the earlier row wins a repeated key.
        std::unique_ptr<std::unordered_map<PrimaryKey, std::shared_ptr<const IPrimaryKey>>> byKey;
    };

    void Applied();
    Table* Find(std::string_view tableName);

    CsvMapper tables_;
    // Reads fill caches (rows by key, converted values, reported names): games on several threads
    // read at once, so every use of the tables and caches below holds it.
    mutable std::recursive_mutex lock_;
    std::map<const RawMetaType*, std::string> nameOfType_;
    std::map<std::string, Table, std::less<>> loaded_;
    std::uint64_t generation_ = 0;
    GameValueCache values_;
    std::set<std::string, std::less<>> reportedNames_;
    std::set<std::string, std::less<>> reportedKeys_;
};

}  // namespace Corvane::Config
