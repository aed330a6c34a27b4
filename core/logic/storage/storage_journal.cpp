#include "core/logic/storage/storage_journal.h"

#include "core/logic/storage/table_type.h"
#include "core/sqlite/transaction.h"

namespace Logic::Storage {

StorageJournal::StorageJournal(core::sqlite::Database& db, std::string table, std::string keyColumn)
    : db_(db), table_(std::move(table)) {
    const std::string t = QuoteIdentifier(table_);
    const std::string key = QuoteIdentifier(keyColumn);
    insert_ = db_.Prepare("INSERT INTO " + t + " (" + key + ", \"value\") VALUES (?, ?)");
    compact_ = db_.Prepare("DELETE FROM " + t + " WHERE " + key + " = ? AND \"id\" < ?");
    replay_ = "SELECT \"id\", " + key + ", \"value\" FROM " + t + " WHERE \"id\" > ? ORDER BY \"id\" ASC";
    deleteThrough_ = "DELETE FROM " + t + " WHERE \"id\" <= ?";
}

std::int64_t StorageJournal::Append(std::string_view keyPath, std::string_view value) {
    core::sqlite::Transaction transaction(db_, core::sqlite::Transaction::Kind::Immediate);
    insert_.Reset();
    insert_.BindAll(keyPath, value).Execute();
    std::int64_t id = db_.LastInsertRowId();
    compact_.Reset();
    compact_.BindAll(keyPath, id).Execute();
    transaction.Commit();
    return id;
}

void StorageJournal::Replay(
    std::int64_t afterId,
    const std::function<void(std::int64_t id, const std::string& keyPath, const std::string& value)>& row) {
    core::sqlite::Statement replay = db_.Prepare(replay_);
    replay.Bind(1, afterId);
    while (replay.Step()) row(replay.ColumnInt64(0), replay.ColumnText(1), replay.ColumnText(2));
}

void StorageJournal::DeleteThrough(std::int64_t id) {
    core::sqlite::Statement remove = db_.Prepare(deleteThrough_);
    remove.Bind(1, id).Execute();
}

void StorageJournal::KeepIdsAbove(std::int64_t id) {
    core::sqlite::Transaction transaction(db_, core::sqlite::Transaction::Kind::Immediate);
    core::sqlite::Statement read = db_.Prepare("SELECT seq FROM sqlite_sequence WHERE name = ?");
    read.Bind(1, table_);
    if (read.Step()) {
        std::int64_t seq = read.ColumnInt64(0);
        read.Reset();
        if (seq >= id) return;
        core::sqlite::Statement raise = db_.Prepare("UPDATE sqlite_sequence SET seq = ? WHERE name = ?");
        raise.BindAll(id, table_).Execute();
    } else {
        core::sqlite::Statement add = db_.Prepare("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)");
        add.BindAll(table_, id).Execute();
    }
    transaction.Commit();
}

}  // namespace Logic::Storage
