/*
 * Opens, moves and closes one SQLite connection, runs SQL text on it and compiles statements for
 * it. Failed calls become exceptions: std::bad_alloc when opening or preparing runs out of memory,
 * otherwise an Error that carries the message and the extended code. Both are read from the
 * connection, so each failure is turned into its exception before another call can replace them.
 */
#include "core/sqlite/database.h"

#include <sqlite3.h>

#include <new>
#include <string>
#include <utility>

namespace core::sqlite {

namespace {

int FlagsOf(OpenMode mode) {
    switch (mode) {
        case OpenMode::ReadWriteCreate:
            return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        case OpenMode::ReadWrite:
            return SQLITE_OPEN_READWRITE;
        case OpenMode::ReadOnly:
            return SQLITE_OPEN_READONLY;
    }
    return SQLITE_OPEN_READONLY;
}

// Whether only blanks and semicolons follow the first statement.
bool OnlySeparators(std::string_view rest) {
    // A trailing SQL comment counts as text too: "SELECT 1; -- x" is refused at the first '-'.
    for (char c : rest)
        if (c != ';' && c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
    return true;
}

}  // namespace

Database::Database(const std::filesystem::path& path, OpenMode mode, Locking locking) {
    sqlite3* db = nullptr;
    const int flags = FlagsOf(mode) | (locking == Locking::ByOwner ? SQLITE_OPEN_NOMUTEX : 0);
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // Even a failed open usually leaves a handle, which holds the detailed message and must be
        // closed. It is null only when SQLite could not allocate it, and then the general text for
        // rc serves. Message and code are taken before the close frees them.
        std::string message =
            "sqlite: cannot open " + path.string() + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        int code = db ? sqlite3_extended_errcode(db) : rc;
        sqlite3_close_v2(db);
        if (rc == SQLITE_NOMEM) throw std::bad_alloc();
        throw Error(message, code);
    }
    // From here calls return extended codes, such as 2067 (SQLITE_CONSTRAINT_UNIQUE) where the
    // primary code is 19 (SQLITE_CONSTRAINT).
    sqlite3_extended_result_codes(db, 1);
    db_ = db;
}

Database::~Database() {
    // Statements still alive keep the connection until they are finalised.
    if (db_) sqlite3_close_v2(db_);
}

Database::Database(Database&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

Database& Database::operator=(Database&& other) noexcept {
    // Without this test a self-move would close the connection and then keep the closed handle.
    if (this != &other) {
        if (db_) sqlite3_close_v2(db_);
        db_ = std::exchange(other.db_, nullptr);
    }
    return *this;
}

void Database::Exec(std::string_view sql) {
    char* error = nullptr;
    // The copy supplies the terminating zero that sqlite3_exec needs and a string_view need not
    // have. Execution stops at the first failing statement; outside a transaction, the statements
    // before it keep their effect.
    int rc = sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &error);
    if (rc == SQLITE_OK) return;
    std::string message = std::string("sqlite: exec failed: ") + (error ? error : sqlite3_errstr(rc));
    sqlite3_free(error);
    throw Error(message, sqlite3_extended_errcode(db_));
}

Statement Database::Prepare(std::string_view sql) {
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, &tail);
    if (rc != SQLITE_OK) {
        if (rc == SQLITE_NOMEM) throw std::bad_alloc();
        throw Error(
            std::string("sqlite: prepare failed: ") + sqlite3_errmsg(db_) + " in: " + std::string(sql),
            sqlite3_extended_errcode(db_));
    }
    // Owned before the checks below, so that their exceptions finalise it.
    Statement statement(stmt);
    // Empty or comment-only text compiles with SQLITE_OK but gives no statement.
    if (!stmt) throw Error("sqlite: prepare failed: no statement in: " + std::string(sql), SQLITE_MISUSE);
    std::string_view rest(tail, static_cast<std::size_t>(sql.data() + sql.size() - tail));
    if (!OnlySeparators(rest))
        throw Error("sqlite: prepare failed: more than one statement in: " + std::string(sql), SQLITE_MISUSE);
    return statement;
}

std::int64_t Database::LastInsertRowId() const {
    return sqlite3_last_insert_rowid(db_);
}

int Database::Changes() const {
    return sqlite3_changes(db_);
}

bool Database::InTransaction() const {
    return sqlite3_get_autocommit(db_) == 0;
}

}  // namespace core::sqlite
