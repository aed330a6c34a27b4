#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/sqlite/database.h"
#include "core/sqlite/transaction.h"
#include "testing/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using core::sqlite::ColumnType;
using core::sqlite::Database;
using core::sqlite::Error;
using core::sqlite::Statement;
using core::sqlite::Transaction;

class Sqlite : public ::testing::Test {
protected:
    int Count(Database& db, const std::string& table) {
        Statement s = db.Prepare("SELECT count(*) FROM " + table);
        EXPECT_TRUE(s.Step());
        return static_cast<int>(s.ColumnInt64(0));
    }

    corvane::testing::TempDir temp{"sqlite-test"};
    const fs::path dir = temp.Path();
};

TEST_F(Sqlite, BoundValuesComeBackAsTheyWentIn) {
    Database db(dir / "a.db");
    db.Exec("CREATE TABLE t (i INTEGER, r REAL, s TEXT, b BLOB, n TEXT)");
    // Text that would change the statement if it were pasted into SQL stays plain data.
    const std::string hostile = "x'); DROP TABLE t; --";
    const std::string withNul("a\0b", 3);
    const std::vector<std::byte> blob{std::byte{0}, std::byte{0xFF}, std::byte{7}};
    Statement insert = db.Prepare("INSERT INTO t VALUES (?, ?, ?, ?, ?)");
    EXPECT_EQ(insert.ParameterCount(), 5);
    insert.BindAll(std::int64_t{1} << 40, 2.5, hostile, nullptr, nullptr).BindBlob(4, blob);
    EXPECT_EQ(insert.Execute(), 1);
    insert.Reset();
    insert.BindAll(-7, 0.0, std::string_view(withNul), nullptr, "");
    insert.BindBlob(4, {});
    EXPECT_EQ(insert.Execute(), 1);

    Statement select = db.Prepare("SELECT i, r, s, b, n FROM t ORDER BY rowid");
    ASSERT_TRUE(select.Step());
    EXPECT_EQ(select.ColumnCount(), 5);
    EXPECT_EQ(select.ColumnName(2), "s");
    EXPECT_EQ(select.TypeOf(0), ColumnType::Integer);
    EXPECT_EQ(select.ColumnInt64(0), std::int64_t{1} << 40);
    EXPECT_EQ(select.TypeOf(1), ColumnType::Real);
    EXPECT_EQ(select.ColumnDouble(1), 2.5);
    EXPECT_EQ(select.ColumnText(2), hostile);
    EXPECT_EQ(select.TypeOf(3), ColumnType::Blob);
    EXPECT_EQ(select.ColumnBlob(3), blob);
    EXPECT_TRUE(select.IsNull(4));
    ASSERT_TRUE(select.Step());
    EXPECT_EQ(select.ColumnInt64(0), -7);
    EXPECT_EQ(select.ColumnText(2), withNul);
    EXPECT_EQ(select.TypeOf(3), ColumnType::Blob);  // an empty blob, not NULL
    EXPECT_TRUE(select.ColumnBlob(3).empty());
    EXPECT_EQ(select.TypeOf(4), ColumnType::Text);
    EXPECT_FALSE(select.Step());
    EXPECT_EQ(Count(db, "t"), 2);
}

TEST_F(Sqlite, ExecuteCountsOnlyTheRowsItsStatementChanged) {
    Database db(dir / "a.db");
    db.Exec("CREATE TABLE t (k INTEGER PRIMARY KEY, v TEXT); INSERT INTO t (v) VALUES ('a'), ('b'), ('c');");
    EXPECT_EQ(db.Prepare("UPDATE t SET v = ? WHERE k >= ?").BindAll("z", 2).Execute(), 2);
    EXPECT_EQ(db.Changes(), 2);
    EXPECT_EQ(db.Prepare("SELECT * FROM t").Execute(), 0);
    EXPECT_EQ(db.Prepare("CREATE TABLE u (x)").Execute(), 0);
    EXPECT_EQ(db.Prepare("INSERT INTO u VALUES (1)").Execute(), 1);
    EXPECT_EQ(db.LastInsertRowId(), 1);
}

TEST_F(Sqlite, FailuresThrowWithTheirCode) {
    Database db(dir / "a.db");
    db.Exec("CREATE TABLE t (k INTEGER PRIMARY KEY)");
    struct Case {
        const char* name;
        std::function<void()> call;
        int code;
    };
    const Case cases[] = {
        {"syntax", [&] { db.Prepare("SELEKT 1"); }, SQLITE_ERROR},
        {"second statement", [&] { db.Prepare("SELECT 1; DROP TABLE t"); }, SQLITE_MISUSE},
        {"no statement", [&] { db.Prepare("  ;"); }, SQLITE_MISUSE},
        {"exec", [&] { db.Exec("INSERT INTO missing VALUES (1)"); }, SQLITE_ERROR},
        {"bind range", [&] { db.Prepare("SELECT ?").Bind(2, 1); }, SQLITE_RANGE},
        {"constraint",
         [&] {
             db.Exec("INSERT INTO t VALUES (1)");
             db.Prepare("INSERT INTO t VALUES (?)").Bind(1, 1).Execute();
         },
         SQLITE_CONSTRAINT_PRIMARYKEY},
        {"missing folder", [&] { Database(dir / "no" / "such" / "a.db"); }, SQLITE_CANTOPEN},
        {"read-only missing file", [&] { Database(dir / "b.db", core::sqlite::OpenMode::ReadOnly); },
         SQLITE_CANTOPEN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            ADD_FAILURE() << "no exception";
        } catch (const Error& e) {
            EXPECT_EQ(e.Code(), c.code) << e.what();
        }
    }
    EXPECT_FALSE(fs::exists(dir / "b.db"));
}

TEST_F(Sqlite, TransactionRollsBackUnlessCommitted) {
    Database db(dir / "a.db");
    db.Exec("CREATE TABLE t (x)");
    {
        Transaction transaction(db, Transaction::Kind::Immediate);
        db.Exec("INSERT INTO t VALUES (1)");
        transaction.Commit();
    }
    try {
        Transaction transaction(db);
        db.Exec("INSERT INTO t VALUES (2)");
        throw std::runtime_error("between two statements");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(db.InTransaction());
    {
        Transaction transaction(db);
        db.Exec("INSERT INTO t VALUES (3)");
        transaction.Rollback();
        EXPECT_FALSE(db.InTransaction());
    }
    EXPECT_EQ(Count(db, "t"), 1);
    // What was committed is in the file for the next connection.
    Database again(dir / "a.db", core::sqlite::OpenMode::ReadOnly);
    EXPECT_EQ(Count(again, "t"), 1);
}

TEST_F(Sqlite, StatementOutlivingItsMovedDatabaseStillWorks) {
    Database first(dir / "a.db");
    first.Exec("CREATE TABLE t (x); INSERT INTO t VALUES (42)");
    Statement s = first.Prepare("SELECT x FROM t");
    Database moved = std::move(first);
    EXPECT_EQ(first.Handle(), nullptr);
    ASSERT_TRUE(s.Step());
    EXPECT_EQ(s.ColumnInt64(0), 42);
    Statement taken = std::move(s);
    EXPECT_FALSE(s);
    EXPECT_TRUE(taken);
}

}  // namespace
