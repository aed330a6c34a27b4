/*
 * Opens SQLite databases by name and writes rows through connections that serialise their callers.
 * A write takes the connection's lock, creates the row type's table if its name is not registered
 * yet, then inserts; a standard exception on that path is logged and becomes -1, while one from
 * opening a database reaches the caller. g_lockObj guards only the map of connections, and each
 * connection's own mutex guards its database, tables and kept inserters.
 */
#include "remote_config/brindex/qx_db_util.h"

#include <filesystem>
#include <map>
#include <optional>
#include <system_error>

#include "core/platform/file_utils.h"
#include "core/sqlite/statement.h"
#include "core/sqlite/transaction.h"
#include "remote_config/brindex/brindex_log.h"
#include "remote_config/brindex/qx_config_path_util.h"

namespace Infrastructure::Brindex::ArchCode::Brindex {

namespace fs = std::filesystem;
using Basic::Log::Interface::FatalLevel::P2;
using Logic::Storage::TableType;
using QxFramework::FileUtils;

namespace {

std::mutex g_lockObj;
// Keyed by the name as passed: "a" and "a.db" lead to the same file but to two connections, so
// callers share one only by spelling the name alike.
std::map<std::string, std::shared_ptr<QxSqliteConnection>> g_dbDictionary;

int WriteRow(core::sqlite::Database& db, const TableType& type, const Logic::Object& row, bool replace) {
    return Logic::Storage::InsertRow(
        db, type, row, replace ? Logic::Storage::OnConflict::Replace : Logic::Storage::OnConflict::Fail);
}

}  // namespace

// Every use of the database goes through the connection's own lock.
QxSqliteConnection::QxSqliteConnection(std::string path)
    : path_(std::move(path)),
      db_(path_, core::sqlite::OpenMode::ReadWriteCreate, core::sqlite::Locking::ByOwner) {}

void QxSqliteConnection::CreateTable(const TableType& type) {
    std::lock_guard lock(mutex_);
    CreateTableLocked(type);
}

// The caller holds mutex_, normally by running inside Use.
void QxSqliteConnection::CreateTableLocked(const TableType& type) {
    // Only the name is compared, so a second type under a registered name leaves the table as it
    // is.
    if (tables_.Find(type.Name())) return;
    tables_.Create(db_, type);
}

Logic::Storage::RowInserter* QxSqliteConnection::ReplacingInserterLocked(const TableType& type) {
    const TableType* registered = tables_.Find(type.Name());
    // The kept inserter is built from the registered type, so a type with another row type or
    // column count gets null and the caller prepares its own.
    if (!registered || registered->RowType() != type.RowType() ||
        registered->Columns().size() != type.Columns().size())
        return nullptr;
    auto& inserter = replacingInserters_[type.Name()];
    if (!inserter)
        inserter = std::make_unique<Logic::Storage::RowInserter>(db_, *registered,
                                                                 Logic::Storage::OnConflict::Replace);
    return inserter.get();
}

std::string QxDBUtil::GetDbFullPath(const std::string& dbName) {
    std::string name = dbName;
    if (!name.ends_with(".db")) name += ".db";
    const std::string internal = QxConfigPathUtil::Join(
        QxConfigPathUtil::Join(FileUtils::InternalPersistentDataPath(), "Databases"), name);
    std::string chosen = internal;
    std::error_code ec;
    // With the error_code overload a failed check counts as missing instead of throwing.
    if (!fs::exists(internal, ec)) {
        const std::string root = QxConfigPathUtil::Join(
            QxConfigPathUtil::Join(FileUtils::RootPersistentDataPath(), "Databases"), name);
        if (fs::exists(root, ec)) chosen = root;
    }
    fs::create_directories(fs::path(chosen).parent_path(), ec);
    return chosen;
}

std::shared_ptr<QxSqliteConnection> QxDBUtil::GetSqLiteConnection(const std::string& dbName) {
    std::lock_guard lock(g_lockObj);
    auto it = g_dbDictionary.find(dbName);
    if (it != g_dbDictionary.end()) return it->second;
    // Opened under the lock, so two threads asking for a new name cannot both open it. If opening
    // throws, nothing is stored and the next call tries again.
    auto connection = std::make_shared<QxSqliteConnection>(GetDbFullPath(dbName));
    g_dbDictionary.emplace(dbName, connection);
    return connection;
}

int QxDBUtil::Insert(const TableType& type, const Logic::Object& obj, QxSqliteConnection& db) {
    try {
        return db.Use([&](core::sqlite::Database& database) {
            db.CreateTableLocked(type);
            return WriteRow(database, type, obj, false);
        });
    } catch (const std::exception&) {
        BrindexFatal("Insert err", std::current_exception(), P2);
        return -1;
    }
}

int QxDBUtil::InsertOrReplace(const TableType& type, const Logic::Object& obj, QxSqliteConnection& db) {
    try {
        return db.Use([&](core::sqlite::Database& database) {
            db.CreateTableLocked(type);
            return WriteRow(database, type, obj, true);
        });
    } catch (const std::exception&) {
        BrindexFatal("InsertOrReplace err", std::current_exception(), P2);
        return -1;
    }
}

int QxDBUtil::InsertOrReplaceList(const TableType& type, const Logic::List& objects, QxSqliteConnection& db) {
    try {
        return db.Use([&](core::sqlite::Database& database) {
            // Before the transaction, so that rolling back a failed list cannot remove a table
            // that tables_ already counts as created.
            db.CreateTableLocked(type);
            core::sqlite::Transaction transaction(database);
            // Prepared once for the connection (or, for a type of another shape, the list).
            std::optional<Logic::Storage::RowInserter> own;
            Logic::Storage::RowInserter* insert = db.ReplacingInserterLocked(type);
            if (!insert) insert = &own.emplace(database, type, Logic::Storage::OnConflict::Replace);
            int written = 0;
            for (const Logic::Object& row : objects) written += insert->Insert(row);
            // An exception from any row skips this, and the transaction ends uncommitted. An empty
            // list commits nothing and returns 0.
            transaction.Commit();
            return written;
        });
    } catch (const std::exception&) {
        BrindexFatal("InsertOrReplaceList err", std::current_exception(), P2);
        return -1;
    }
}

void QxDBUtil::ResetForTests() {
    // Declared before the lock and so destroyed after it: connections that close here do so with
    // g_lockObj already released.
    std::map<std::string, std::shared_ptr<QxSqliteConnection>> gone;
    std::lock_guard lock(g_lockObj);
    gone.swap(g_dbDictionary);
}

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
