/*
 * Runs BEGIN, COMMIT and ROLLBACK on a borrowed connection, which must outlive the transaction;
 * open_ tells the destructor whether a rollback is still due.
 */
#include "core/sqlite/transaction.h"

#include <sqlite3.h>

namespace core::sqlite {

namespace {
const char* BeginOf(Transaction::Kind kind) {
    switch (kind) {
        case Transaction::Kind::Immediate:
            return "BEGIN IMMEDIATE";
        case Transaction::Kind::Exclusive:
            return "BEGIN EXCLUSIVE";
        case Transaction::Kind::Deferred:
            break;
    }
    return "BEGIN";
}
}  // namespace

Transaction::Transaction(Database& db, Kind kind) : db_(db) {
    db_.Exec(BeginOf(kind));
}

Transaction::~Transaction() {
    // Some failures (a full disk, an interrupt) end the transaction by themselves.
    if (open_ && db_.InTransaction()) sqlite3_exec(db_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::Commit() {
    db_.Exec("COMMIT");
    // Reached only when COMMIT succeeded, since Exec throws otherwise.
    open_ = false;
}

void Transaction::Rollback() {
    // Cleared first, so that the destructor does not try again when ROLLBACK throws.
    open_ = false;
    if (db_.InTransaction()) db_.Exec("ROLLBACK");
}

}  // namespace core::sqlite
