#pragma once
// SQLite databases of the feature modules and developer tools, opened once per name and kept
// open for the process, under {files}/Databases. Row types declare their table once:
//
//   struct ScoreRow {
//       std::int32_t Id = 0;
//       std::string Name;
//       static const Logic::Storage::TableType& Table();   // TableType::Of<ScoreRow>("score", {...})
//   };
//   auto db = QxDBUtil::GetSqLiteConnection(QxDBUtil::UserDbName);
//   QxDBUtil::InsertOrReplace(ScoreRow{7, "x"}, *db);
//
// A row's table is created when first written. Values are always bound; only declared
// identifiers, quoted, reach SQL text. Any thread.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/logic/object.h"
#include "core/logic/storage/table_type.h"
#include "core/logic/storage/tables.h"
#include "core/sqlite/database.h"

namespace Infrastructure::Brindex::ArchCode::Brindex {

// One open database; callers take turns through Use.
class QxSqliteConnection {
public:
    // Throws core::sqlite::Error when the file cannot be opened.
    explicit QxSqliteConnection(std::string path);

    const std::string& Path() const { return path_; }
    // Runs `work(database)` while no other caller uses the connection. The database takes no
    // lock of its own: nothing of it (statements included) is used outside `work`.
    template <class F>
    auto Use(F&& work) {
        std::lock_guard lock(mutex_);
        return work(db_);
    }
    // Creates the table when missing (and adds declared columns it lacks).
    void CreateTable(const Logic::Storage::TableType& type);

private:
    friend class QxDBUtil;
    void CreateTableLocked(const Logic::Storage::TableType& type);
    // The replacing INSERT of a created table, prepared on its first list and kept for the next:
    // a bot batch writes a list per level. Null for a type that is not the one registered under
    // its name.
    Logic::Storage::RowInserter* ReplacingInserterLocked(const Logic::Storage::TableType& type);

    std::string path_;
    std::recursive_mutex mutex_;
    core::sqlite::Database db_;
    Logic::Storage::Tables tables_;
    // After the database: its statements go first.
    std::map<std::string, std::unique_ptr<Logic::Storage::RowInserter>, std::less<>> replacingInserters_;
};

class QxDBUtil {
public:
    QxDBUtil() = delete;

    static constexpr const char* UserDbName = "UserDatabase";

    // {files}/Databases/{name}, ".db" appended unless present; an existing file in the engine's
    // persistent folder's "Databases" is used when the internal one is missing. The chosen
    // folder is created.
    static std::string GetDbFullPath(const std::string& dbName);
    // The connection of that name (exactly as written), opened on first use. A failure to open
    // throws core::sqlite::Error.
    static std::shared_ptr<QxSqliteConnection> GetSqLiteConnection(const std::string& dbName);

    // Rows written, or -1 after a logged failure ("Insert err", "InsertOrReplace err",
    // "InsertOrReplaceList err"; "Brindex", "P2").
    static int Insert(const Logic::Storage::TableType& type, const Logic::Object& obj,
                      QxSqliteConnection& db);
    static int InsertOrReplace(const Logic::Storage::TableType& type, const Logic::Object& obj,
                               QxSqliteConnection& db);
    // In one transaction: all rows or none.
    static int InsertOrReplaceList(const Logic::Storage::TableType& type, const Logic::List& objects,
                                   QxSqliteConnection& db);

    template <class Row>
    static int Insert(const Row& obj, QxSqliteConnection& db) {
        return Insert(Row::Table(), Logic::Object::Make<Row>(obj), db);
    }
    template <class Row>
    static int InsertOrReplace(const Row& obj, QxSqliteConnection& db) {
        return InsertOrReplace(Row::Table(), Logic::Object::Make<Row>(obj), db);
    }
    template <class Row>
    static int InsertOrReplaceList(const std::vector<Row>& objects, QxSqliteConnection& db) {
        Logic::List rows;
        rows.reserve(objects.size());
        for (const Row& row : objects) rows.push_back(Logic::Object::Make<Row>(row));
        return InsertOrReplaceList(Row::Table(), rows, db);
    }

    // Tests only: forgets every connection (they close once no caller holds them).
    static void ResetForTests();
};

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
