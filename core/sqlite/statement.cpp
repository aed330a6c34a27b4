/*
 * Wraps a prepared statement through its whole life: bind parameters, step through the rows, read
 * columns, reset, finalise. Calls that report a result code pass through Check, which turns
 * failures into exceptions, while column reads hand back SQLite's converted values as they are.
 * The order matters: after stepping, a statement must be Reset before it is bound again, and
 * column values belong to the row of the latest Step.
 */
#include "core/sqlite/statement.h"

#include <sqlite3.h>

#include <cstring>
#include <limits>
#include <new>

#include "core/sqlite/error.h"

namespace core::sqlite {

Statement::~Statement() {
    // Finalising null does nothing, which covers default-constructed and moved-from statements.
    sqlite3_finalize(stmt_);
}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

// The message comes from the connection, not from rc, so this must run before any other call on
// the same connection overwrites it.
void Statement::Check(int rc, const char* what) const {
    if (rc == SQLITE_OK) return;
    if (rc == SQLITE_NOMEM) throw std::bad_alloc();
    sqlite3* db = sqlite3_db_handle(stmt_);
    throw Error(std::string("sqlite: ") + what + " failed: " + sqlite3_errmsg(db),
                sqlite3_extended_errcode(db));
}

Statement& Statement::Bind(int index, std::nullptr_t) {
    Check(sqlite3_bind_null(stmt_, index), "bind");
    return *this;
}

Statement& Statement::Bind(int index, std::int64_t value) {
    Check(sqlite3_bind_int64(stmt_, index, value), "bind");
    return *this;
}

Statement& Statement::Bind(int index, double value) {
    Check(sqlite3_bind_double(stmt_, index, value), "bind");
    return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
    Check(sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8), "bind");
    return *this;
}

Statement& Statement::BindBlob(int index, std::span<const std::byte> bytes) {
    // A null pointer would bind NULL rather than an empty blob.
    static const std::byte empty{};
    const void* data = bytes.empty() ? &empty : bytes.data();
    Check(sqlite3_bind_blob64(stmt_, index, data, bytes.size(), SQLITE_TRANSIENT), "bind");
    return *this;
}

int Statement::ParameterCount() const {
    return sqlite3_bind_parameter_count(stmt_);
}

bool Statement::Step() {
    // SQLITE_ROW and SQLITE_DONE are successes but differ from SQLITE_OK, so they are answered
    // before Check, which would throw on them.
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Check(rc, "step");
    return false;
}

int Statement::Execute() {
    // Counted on the connection, so that a query or a schema change reports 0 and not the
    // count of an earlier statement.
    sqlite3* db = sqlite3_db_handle(stmt_);
    sqlite3_int64 before = sqlite3_total_changes64(db);
    // Result rows are discarded. The statement is left stepped, so binding it again before Reset
    // fails with SQLITE_MISUSE.
    while (Step()) {
    }
    sqlite3_int64 changed = sqlite3_total_changes64(db) - before;
    // Clamped instead of wrapped: 3,000,000,000 changed rows are reported as 2,147,483,647.
    return changed > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                     : static_cast<int>(changed);
}

void Statement::Reset() {
    // The failure of the last step was reported by Step already.
    sqlite3_reset(stmt_);
}

void Statement::ClearBindings() {
    sqlite3_clear_bindings(stmt_);
}

int Statement::ColumnCount() const {
    return sqlite3_column_count(stmt_);
}

std::string Statement::ColumnName(int column) const {
    const char* name = sqlite3_column_name(stmt_, column);
    // A null name has two causes. With 3 columns, asking for column 3 is a range error; for
    // columns 0 to 2 it means that memory ran out.
    if (!name) {
        if (column < 0 || column >= ColumnCount())
            throw Error("sqlite: no column " + std::to_string(column), SQLITE_RANGE);
        throw std::bad_alloc();
    }
    return name;
}

ColumnType Statement::TypeOf(int column) const {
    // Ask for the type before reading the column as another type: after a conversion SQLite leaves
    // the answer undefined.
    switch (sqlite3_column_type(stmt_, column)) {
        case SQLITE_INTEGER:
            return ColumnType::Integer;
        case SQLITE_FLOAT:
            return ColumnType::Real;
        case SQLITE_TEXT:
            return ColumnType::Text;
        case SQLITE_BLOB:
            return ColumnType::Blob;
        default:
            return ColumnType::Null;
    }
}

std::int64_t Statement::ColumnInt64(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

double Statement::ColumnDouble(int column) const {
    return sqlite3_column_double(stmt_, column);
}

std::string Statement::ColumnText(int column) const {
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    // Asked after the text, because sqlite3_column_text may convert the value and the count must
    // be that of the result: the integer 42 gives 2 bytes. Using the count also keeps embedded
    // zeros.
    int bytes = sqlite3_column_bytes(stmt_, column);
    // A NULL column reads as an empty string; IsNull tells the two apart.
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes));
}

std::vector<std::byte> Statement::ColumnBlob(int column) const {
    const void* blob = sqlite3_column_blob(stmt_, column);
    int bytes = sqlite3_column_bytes(stmt_, column);
    std::vector<std::byte> out(static_cast<std::size_t>(bytes));
    // SQLite gives a null pointer for an empty blob. The bytes are copied because its buffer lasts
    // only until the next step, reset or conversion.
    if (blob && bytes > 0) std::memcpy(out.data(), blob, out.size());
    return out;
}

}  // namespace core::sqlite
