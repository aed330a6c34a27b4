#pragma once
// Where the configuration facades get their rows. The remote configuration keeps the loaded
// tables and answers these reads; until it is there, CsvTableSource reads CSV files from a folder
// (see csv_table_source.h). Main thread only.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "state/config/game_value.h"
#include "state/config/raw_meta.h"

namespace Corvane::Config {

using RawMetaRows = std::vector<std::shared_ptr<const IPrimaryKey>>;

class IConfigTableSource {
public:
    virtual ~IConfigTableSource() = default;

    // 0 until the tables have been loaded; a new number every time configuration is applied
    // again, so that readers drop what they cached.
    virtual std::uint64_t Generation() const = 0;
    // Whether the table is known; an unknown name is recorded "csv not found: " + name + " "
    // (module "Brindex", "P0", once per name).
    virtual bool CheckCsvNameValid(std::string_view tableName) = 0;
    // The row of the table whose key equals `key` (the earlier row when a key repeats), or null;
    // null as well before loading or for an unknown table.
    virtual std::shared_ptr<const IPrimaryKey> GetRawMeta(std::string_view tableName,
                                                          const PrimaryKey& key) = 0;
    // All rows of the table in file order; empty before loading or for an unknown table. Never null.
    virtual std::shared_ptr<const RawMetaRows> GetRawMetas(std::string_view tableName) = 0;
    // The game value `key` of the game-value table of `rowType`: the row's text picked by
    // `predicate`, converted to the kind of `defaultValue`; `defaultValue` when the row is
    // missing ("config key 404 key: " + key + " type: " + row type name, "Brindex", "P2", once
    // per key), the text is empty or does not convert.
    virtual GameValue GroupConfigResult(const RawMetaType& rowType, std::string_view key,
                                        const GroupPredicate& predicate, const GameValue& defaultValue) = 0;
};

// The one source both facades read; null until one is set (reads then answer as before loading).
class ConfigTableSource {
public:
    static void Set(std::shared_ptr<IConfigTableSource> source);
    static IConfigTableSource* Get();
};

}  // namespace Corvane::Config
