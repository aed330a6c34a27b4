#pragma once
// A transaction that rolls back unless it was committed, so that an exception between the
// statements of one change leaves the database as it was.
#include "core/sqlite/database.h"

namespace core::sqlite {

class Transaction {
public:
    enum class Kind { Deferred, Immediate, Exclusive };

    // Begins at once; throws Error when it cannot (a transaction is already open).
    explicit Transaction(Database& db, Kind kind = Kind::Deferred);
    // Rolls back when neither Commit nor Rollback has run; never throws.
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Throws Error when the commit fails; the transaction is then rolled back by the destructor.
    void Commit();
    void Rollback();

private:
    Database& db_;
    bool open_ = true;
};

}  // namespace core::sqlite
