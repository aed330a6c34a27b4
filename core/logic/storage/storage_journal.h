#pragma once
// The journal of a key-path store: one row per write since the last snapshot, in an SQLite
// table of (id integer primary key autoincrement, key path, encrypted value). Compaction keeps
// one row per key path. Ids are never reused, so every new row sorts after what a snapshot
// has absorbed. Not locked: a store uses it from its serial queue only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/sqlite/database.h"

namespace Logic::Storage {

class StorageJournal {
public:
    // The table must exist; `keyColumn` names the key-path column ("key").
    StorageJournal(core::sqlite::Database& db, std::string table, std::string keyColumn);

    // Inserts a row and deletes the older rows of the same key path, in one transaction;
    // answers the new row's id. Throws core::sqlite::Error and then changes nothing.
    std::int64_t Append(std::string_view keyPath, std::string_view value);
    // Rows with an id above `afterId`, in id order.
    void Replay(std::int64_t afterId, const std::function<void(std::int64_t id, const std::string& keyPath,
                                                               const std::string& value)>& row);
    // Deletes the rows a snapshot has absorbed.
    void DeleteThrough(std::int64_t id);
    // Makes the next id larger than `id`: a journal made anew beside an older snapshot would
    // otherwise hand out ids that the snapshot seems to hold already.
    void KeepIdsAbove(std::int64_t id);

private:
    core::sqlite::Database& db_;
    std::string table_;
    std::string replay_, deleteThrough_;
    // Kept prepared: they run for every write.
    core::sqlite::Statement insert_, compact_;
};

}  // namespace Logic::Storage
