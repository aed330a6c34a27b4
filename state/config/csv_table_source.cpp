/*
 * Serves configuration rows from memory. A load parses a table completely, swaps in a new entry
 * without a key index, then moves the generation on and drops the converted values, which came
 * from the old texts. Reads take the same lock, build the key index on first need and hand out
 * shared pointers, so rows a caller holds outlive a later load.
 */
#include "state/config/csv_table_source.h"

#include <exception>
#include <system_error>

#include "core/log/fatal_level.h"
#include "core/log/log_manager.h"
#include "core/log/log_modules.h"
#include "state/config/client_config.h"
#include "state/config/config_base.h"
#include "state/config/csv_utils.h"
#include "state/config/server_config.h"

namespace Corvane::Config {

namespace fs = std::filesystem;

namespace {
using Basic::Log::LogManager;
namespace FatalLevel = Basic::Log::Interface::FatalLevel;
namespace LogModules = Basic::Log::Interface::LogModules;

constexpr std::size_t kStartIndex = 3;  // the header and two lines that no reader uses
}  // namespace

CsvTableSource::CsvTableSource(CsvMapper tables) : tables_(std::move(tables)) {
    // When a type has several tables, emplace keeps the first name in map order, and
    // GroupConfigResult reads that table.
    for (const auto& [name, type] : tables_) nameOfType_.emplace(type, name);
}

CsvMapper CsvTableSource::FacadeTables() {
    CsvMapper joined = ClientConfig::GetConfigMapper();
    auto add = [&joined](const CsvMapper& more) {
        for (const auto& [name, type] : more)
            if (!joined.emplace(name, type).second)
                throw ConfigException("the table " + name + " is listed twice");
    };
    add(ServerConfig::GetConfigMapper());
    add(ClientConfig::GetCmsMapper());
    add(ServerConfig::GetCmsMapper());
    return joined;
}

std::shared_ptr<CsvTableSource> CsvTableSource::Install() {
    // A name listed twice throws here, before Set, so the source already in place stays.
    auto source = std::make_shared<CsvTableSource>(FacadeTables());
    ConfigTableSource::Set(source);
    return source;
}

std::size_t CsvTableSource::LoadFolder(const fs::path& folder) {
    std::lock_guard lock(lock_);
    std::size_t loaded = 0;
    for (const auto& [name, type] : tables_) {
        fs::path path = folder / (name + ".csv");
        std::error_code error;
        // With the error_code overload a failed check counts as a missing file instead of throwing
        // out of the loop.
        if (!fs::is_regular_file(path, error)) {
            LogManager::LogFatal("csv file missing: " + path.string(), nullptr, LogModules::Brindex,
                                 FatalLevel::P1);
            continue;
        }
        try {
            auto rows = CSVUtils::Key_ModelListWithPath(path, kStartIndex, *type, name + ".csv").second;
            loaded_[name] = Table{std::make_shared<const RawMetaRows>(rows.begin(), rows.end()), nullptr};
            ++loaded;
        } catch (const std::exception& e) {
            // The table keeps what it had: a broken file never replaces good rows.
            LogManager::LogFatal(std::string("csv table not loaded: ") + e.what(), std::current_exception(),
                                 LogModules::Brindex, FatalLevel::P0);
        }
    }
    // Runs once for the whole folder, even when nothing loaded: with three tables and one file
    // missing, the answer is 2 and the generation rises by 1.
    Applied();
    return loaded;
}

void CsvTableSource::SetTableText(std::string_view tableName, std::string_view csv) {
    std::lock_guard lock(lock_);
    auto it = tables_.find(tableName);
    if (it == tables_.end()) throw ConfigException("no table " + std::string(tableName));
    // Parsed before loaded_ is touched, so a throw leaves the rows, the generation and the
    // converted values as they were.
    auto rows =
        CSVUtils::ModelListWithContent(csv, kStartIndex, *it->second, std::string(tableName) + ".csv");
    loaded_[std::string(tableName)] =
        Table{std::make_shared<const RawMetaRows>(rows.begin(), rows.end()), nullptr};
    Applied();
}

void CsvTableSource::SetTableRows(std::string_view tableName,
                                  std::vector<std::shared_ptr<IPrimaryKey>> rows) {
    std::lock_guard lock(lock_);
    auto it = tables_.find(tableName);
    if (it == tables_.end()) throw ConfigException("no table " + std::string(tableName));
    // typeid gives the dynamic type, so a subclass of the table's row type is refused too, as is a
    // null row. All rows are checked before the swap; an empty list passes and empties the table.
    for (const auto& row : rows)
        if (!row || std::type_index(typeid(*row)) != it->second->TypeIndex())
            throw ConfigException("a row of another type for the table " + std::string(tableName));
    loaded_[std::string(tableName)] =
        Table{std::make_shared<const RawMetaRows>(rows.begin(), rows.end()), nullptr};
    Applied();
}

// The caller holds lock_. The reported names and keys are not cleared, so a miss already logged
// stays quiet after a reload.
void CsvTableSource::Applied() {
    ++generation_;
    values_.Clear();
}

// Null both for an unknown name and for a table with nothing loaded yet. The pointer leads into
// loaded_, so use it only while lock_ is held.
CsvTableSource::Table* CsvTableSource::Find(std::string_view tableName) {
    auto it = loaded_.find(tableName);
    return it == loaded_.end() ? nullptr : &it->second;
}

// A served table is valid even before its rows are loaded.
bool CsvTableSource::CheckCsvNameValid(std::string_view tableName) {
    std::lock_guard lock(lock_);
    if (tables_.contains(tableName)) return true;
    if (reportedNames_.emplace(tableName).second)
        LogManager::LogFatal("csv not found: " + std::string(tableName) + " ", nullptr, LogModules::Brindex,
                             FatalLevel::P0);
    return false;
}

std::shared_ptr<const IPrimaryKey> CsvTableSource::GetRawMeta(std::string_view tableName,
                                                              const PrimaryKey& key) {
    std::lock_guard lock(lock_);
    Table* table = Find(tableName);
    if (!table) return nullptr;
    if (!table->byKey) {
        table->byKey = std::make_unique<std::unordered_map<PrimaryKey, std::shared_ptr<const IPrimaryKey>>>();
        table->byKey->reserve(table->rows->size());
        for (const auto& row : *table->rows) table->byKey->emplace(row->GetKey(), row);
    }
    auto it = table->byKey->find(key);
    return it == table->byKey->end() ? nullptr : it->second;
}

std::shared_ptr<const RawMetaRows> CsvTableSource::GetRawMetas(std::string_view tableName) {
    std::lock_guard lock(lock_);
    Table* table = Find(tableName);
    // A table with nothing loaded gives an empty list, not null.
    return table ? table->rows : std::make_shared<const RawMetaRows>();
}

GameValue CsvTableSource::GroupConfigResult(const RawMetaType& rowType, std::string_view key,
                                            const GroupPredicate& predicate, const GameValue& defaultValue) {
    auto name = nameOfType_.find(&rowType);
    if (name == nameOfType_.end()) return defaultValue;
    // Null when the key has no row and also when the row is not of the group kind; both end in the
    // default value.
    auto row = std::dynamic_pointer_cast<const IGroupGameConfigRawMata>(
        GetRawMeta(name->second, PrimaryKey(std::string(key))));
    if (!row) {
        std::lock_guard lock(lock_);
        // At generation 0 no table has rows and every key would miss, so nothing is logged until a
        // first load.
        if (generation_ > 0 && reportedKeys_.emplace(rowType.Name() + "/" + std::string(key)).second)
            LogManager::LogFatal("config key 404 key: " + std::string(key) + " type: " + rowType.Name(),
                                 nullptr, LogModules::Brindex, FatalLevel::P2);
        return defaultValue;
    }
    // The row stays held until the conversion is done, so a text that views into it remains valid.
    std::string_view text = predicate(*row);
    if (text.empty()) return defaultValue;
    std::lock_guard lock(lock_);
    return values_.Convert(rowType, key, text, defaultValue);
}

}  // namespace Corvane::Config
