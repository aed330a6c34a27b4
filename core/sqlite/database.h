#pragma once
// One SQLite connection. Values never go into SQL text: Prepare a statement with "?" and bind
// them. A connection may be used from any thread, one thread at a time; callers serialise
// their use (a serial queue, a lock).
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "core/sqlite/error.h"
#include "core/sqlite/statement.h"

struct sqlite3;

namespace core::sqlite {

enum class OpenMode {
    ReadWriteCreate,  // the file is created when missing
    ReadWrite,
    ReadOnly,
};

// Who keeps two threads from using the connection at once: SQLite, which takes the connection's
// lock in every call, or its owner, which lets one thread at a time use it and all it prepared.
enum class Locking { BySqlite, ByOwner };

class Database {
public:
    // Throws Error when the file cannot be opened (its folder is missing, it is not a database).
    explicit Database(const std::filesystem::path& path, OpenMode mode = OpenMode::ReadWriteCreate,
                      Locking locking = Locking::BySqlite);
    ~Database();
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs SQL text without parameters, one or more statements (schema, pragmas).
    void Exec(std::string_view sql);
    // Compiles the first statement of `sql`; text after it is an error, so that nothing is
    // silently left out.
    Statement Prepare(std::string_view sql);

    // The rowid of the last successful insert on this connection.
    std::int64_t LastInsertRowId() const;
    // Rows changed by the last insert, update or delete.
    int Changes() const;
    bool InTransaction() const;

    sqlite3* Handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace core::sqlite
