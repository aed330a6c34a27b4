/*
 * Checks how QxDBUtil turns database names into files and connections, and how it writes typed
 * rows to SQLite. ScoreRow describes its own table, the tests write through QxDBUtil, and Rows
 * reads the result back with a plain query, so stored content is checked apart from the returned
 * counts. Failed writes are expected to return -1 and log one fatal record, and a failed list must
 * leave neither partial rows nor a connection that refuses the next write.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/logic/storage/table_type.h"
#include "core/logic/storage/tables.h"
#include "remote_config/brindex/qx_db_util.h"
#include "remote_config/tests/brindex_support.h"

namespace brindex_db_util_test {

using namespace brindextest;
using B::QxDBUtil;
using Logic::Storage::ColumnMark;
using Logic::Storage::TableType;

struct ScoreRow {
    std::int32_t Id = 0;
    std::string Name;
    double Score = 0;

    // Binds the column names to the struct's members once, on the first call, and returns the same
    // object afterwards. The primary key on Id makes a second insert of the same Id fail and a
    // replace overwrite it.
    static const TableType& Table() {
        static const TableType type =
            TableType::Of<ScoreRow>("score", {{"Id", &ScoreRow::Id, ColumnMark::PrimaryKey},
                                              {"Name", &ScoreRow::Name},
                                              {"Score", &ScoreRow::Score}});
        return type;
    }
};

class DbUtilTest : public BrindexTest {
protected:
    void TearDown() override {
        // QxDBUtil keeps its connections by name between calls, so they are dropped here, before
        // the base fixture tears down what lies beneath them.
        QxDBUtil::ResetForTests();
        BrindexTest::TearDown();
    }

    // Copies the rows out while the connection is in use. Ordering by Id lets the tests address
    // rows by index.
    std::vector<ScoreRow> Rows(B::QxSqliteConnection& db) {
        return db.Use([](core::sqlite::Database& d) {
            std::vector<ScoreRow> rows;
            for (const auto& row :
                 Logic::Storage::QueryRows(d, ScoreRow::Table(), "SELECT * FROM score ORDER BY Id", {}))
                rows.push_back(*row.As<ScoreRow>());
            return rows;
        });
    }
};

TEST_F(DbUtilTest, PathAndConnectionsByName) {
    const std::string path = QxDBUtil::GetDbFullPath(QxDBUtil::UserDbName);
    EXPECT_EQ(path, InFiles("Databases/UserDatabase.db"));
    // The folder is there before a connection is opened; asking for the path is enough.
    EXPECT_TRUE(fs::is_directory(InFiles("Databases")));
    EXPECT_EQ(QxDBUtil::GetDbFullPath("UserDatabase.db"), path);

    auto first = QxDBUtil::GetSqLiteConnection(QxDBUtil::UserDbName);
    EXPECT_EQ(QxDBUtil::GetSqLiteConnection(QxDBUtil::UserDbName), first);
    auto withSuffix = QxDBUtil::GetSqLiteConnection("UserDatabase.db");
    // Connections are kept under the name as given, not under the resolved path, so the two
    // spellings yield two connections to one file.
    EXPECT_NE(withSuffix, first);
    EXPECT_EQ(withSuffix->Path(), first->Path());

    // Written through one, read through the other: one file.
    EXPECT_EQ(QxDBUtil::Insert(ScoreRow{1, "a", 1.5}, *first), 1);
    ASSERT_EQ(Rows(*withSuffix).size(), 1u);
    EXPECT_EQ(Rows(*withSuffix)[0].Name, "a");
}

TEST_F(DbUtilTest, WritesRowsAndReportsFailures) {
    auto db = QxDBUtil::GetSqLiteConnection("scores");
    EXPECT_EQ(QxDBUtil::Insert(ScoreRow{1, "a", 1}, *db), 1);
    EXPECT_EQ(QxDBUtil::Insert(ScoreRow{1, "again", 2}, *db), -1);  // same key
    EXPECT_EQ(Fatals("Insert err"), 1);
    EXPECT_EQ(QxDBUtil::InsertOrReplace(ScoreRow{1, "b", 3}, *db), 1);
    // The quote and the SQL in the name must come back as plain text, which holds only if values
    // are bound and not pasted into the statement.
    EXPECT_EQ(QxDBUtil::InsertOrReplaceList(
                  std::vector<ScoreRow>{{2, "c'; DROP TABLE score; --", 4}, {3, "d", 5}}, *db),
              2);
    auto rows = Rows(*db);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Name, "b");
    EXPECT_EQ(rows[1].Name, "c'; DROP TABLE score; --");

    // A list with a row of another type writes none of its rows.
    Logic::List mixed{Logic::Object::Make<ScoreRow>(ScoreRow{4, "e", 6}),
                      Logic::Object::Make<std::string>("x")};
    EXPECT_EQ(QxDBUtil::InsertOrReplaceList(ScoreRow::Table(), mixed, *db), -1);
    EXPECT_EQ(Fatals("InsertOrReplaceList err"), 1);
    EXPECT_EQ(Rows(*db).size(), 3u);
}

// Lists one after another go through one kept statement: each replaces what its keys name, and
// one that fails (a duplicate key inside a plain insert cannot, so a row of another type) leaves
// the next one writing.
TEST_F(DbUtilTest, ListAfterListAndAfterAFailedList) {
    auto db = QxDBUtil::GetSqLiteConnection("scores");
    EXPECT_EQ(QxDBUtil::InsertOrReplaceList(std::vector<ScoreRow>{{1, "a", 1}, {2, "b", 2}}, *db), 2);
    // The result counts rows written, not rows added: key 2 is replaced and key 3 is new, which
    // makes 2.
    EXPECT_EQ(QxDBUtil::InsertOrReplaceList(std::vector<ScoreRow>{{2, "b2", 3}, {3, "c", 4}}, *db), 2);
    Logic::List mixed{Logic::Object::Make<ScoreRow>(ScoreRow{4, "d", 5}), Logic::Object::Make<int>(1)};
    EXPECT_EQ(QxDBUtil::InsertOrReplaceList(ScoreRow::Table(), mixed, *db), -1);
    EXPECT_EQ(Fatals("InsertOrReplaceList err"), 1);
    EXPECT_EQ(QxDBUtil::InsertOrReplaceList(std::vector<ScoreRow>{{5, "e", 6}}, *db), 1);
    std::vector<std::string> names;
    for (const ScoreRow& row : Rows(*db)) names.push_back(std::to_string(row.Id) + row.Name);
    // Key 2 carries the second list's text, and key 4 is absent because its list failed as a
    // whole.
    EXPECT_EQ(names, (std::vector<std::string>{"1a", "2b2", "3c", "5e"}));
}

}  // namespace brindex_db_util_test
