// The journal table and the table facility on a real SQLite file.
#include "core/logic/storage/storage_journal.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "core/logic/storage/storage_table.h"
#include "core/logic/storage/table_type.h"
#include "core/logic/storage/tables.h"
#include "core/sqlite/database.h"
#include "testing/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using core::sqlite::Database;
using Logic::Dictionary;
using Logic::List;
using Logic::Object;
using Logic::Storage::ColumnMark;
using Logic::Storage::StorageJournal;
using Logic::Storage::StorageTable;
using Logic::Storage::Tables;
using Logic::Storage::TableType;

class SqliteFile : public ::testing::Test {
protected:
    void SetUp() override { db = std::make_unique<Database>(dir / "j.db"); }
    void TearDown() override { db.reset(); }
    std::int64_t Scalar(const std::string& sql) {
        core::sqlite::Statement s = db->Prepare(sql);
        EXPECT_TRUE(s.Step());
        return s.ColumnInt64(0);
    }

    corvane::testing::TempDir temp{"storage-sql"};
    const fs::path dir = temp.Path();
    std::unique_ptr<Database> db;
};

using Row = std::tuple<std::int64_t, std::string, std::string>;

class StorageJournalTest : public SqliteFile {
protected:
    void SetUp() override {
        SqliteFile::SetUp();
        tables.Create(*db, StorageTable::Table());
        journal = std::make_unique<StorageJournal>(*db, "storage", "key");
    }
    void TearDown() override {
        journal.reset();
        SqliteFile::TearDown();
    }
    std::vector<Row> Rows(std::int64_t after = 0) {
        std::vector<Row> rows;
        journal->Replay(after, [&](std::int64_t id, const std::string& k, const std::string& v) {
            rows.emplace_back(id, k, v);
        });
        return rows;
    }

    Tables tables;
    std::unique_ptr<StorageJournal> journal;
};

TEST_F(StorageJournalTest, KeepsOneRowPerKeyPathInIdOrder) {
    std::int64_t a = journal->Append("a", "1");
    std::int64_t ab = journal->Append("a.b", "2");
    std::int64_t last = 0;
    for (int i = 0; i < 1000; ++i) last = journal->Append("x", std::to_string(i));
    std::int64_t a2 = journal->Append("a", "3");
    EXPECT_LT(a, ab);
    // Paths inside one another are different paths: replay order settles which wins.
    EXPECT_EQ(Rows(), (std::vector<Row>{{ab, "a.b", "2"}, {last, "x", "999"}, {a2, "a", "3"}}));
    EXPECT_EQ(Rows(last), (std::vector<Row>{{a2, "a", "3"}}));
    EXPECT_EQ(Scalar("SELECT count(*) FROM storage"), 3);
}

TEST_F(StorageJournalTest, IdsStayAboveEverythingASnapshotAbsorbed) {
    for (int i = 0; i < 5; ++i) journal->Append("k" + std::to_string(i), "v");
    journal->DeleteThrough(5);
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(journal->Append("k", "v"), 6);  // never reused after a delete

    // A journal made anew beside a snapshot of row 500.
    journal.reset();
    db.reset();
    fs::remove(dir / "j.db");
    db = std::make_unique<Database>(dir / "j.db");
    Tables fresh;
    fresh.Create(*db, StorageTable::Table());
    journal = std::make_unique<StorageJournal>(*db, "storage", "key");
    journal->KeepIdsAbove(500);
    EXPECT_EQ(journal->Append("k", "v"), 501);
    journal->KeepIdsAbove(10);  // never lowers
    EXPECT_EQ(journal->Append("k", "w"), 502);
}

TEST_F(StorageJournalTest, JournalTableHasTheDeclaredLayout) {
    core::sqlite::Statement info =
        db->Prepare("SELECT name, lower(type), pk FROM pragma_table_info('storage') ORDER BY cid");
    std::vector<std::string> columns;
    while (info.Step())
        columns.push_back(info.ColumnText(0) + " " + info.ColumnText(1) + " " + info.ColumnText(2));
    EXPECT_EQ(columns,
              (std::vector<std::string>{"id integer 1", "key varchar(20480) 0", "value varchar(204800) 0"}));
    EXPECT_EQ(Scalar("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'storage'"), 1);
    EXPECT_EQ(Scalar("SELECT count(*) FROM sqlite_master WHERE name = 'sqlite_sequence'"),
              1);  // autoincrement
}

// A row type of the table facility.
struct EventRow {
    std::int32_t Id = 0;
    std::string Data;
    std::string Type;
    double Weight = 0;
    bool Sent = false;
    std::int64_t Stamp = 0;
};
const TableType& EventTable() {
    static const TableType type = TableType::Of<EventRow>(
        "gs_event", {{"id", &EventRow::Id, ColumnMark::PrimaryKey | ColumnMark::AutoIncrement},
                     {"data", &EventRow::Data, ColumnMark::None, 204800},
                     {"type", &EventRow::Type, ColumnMark::Indexed, 2048},
                     {"weight", &EventRow::Weight},
                     {"sent", &EventRow::Sent},
                     {"Stamp", &EventRow::Stamp}});
    return type;
}
Object Event(std::string data, std::string type, std::int32_t id = 0) {
    return Object::Make<EventRow>(
        EventRow{id, std::move(data), std::move(type), 1.5, true, std::int64_t{1} << 40});
}

using StorageTables = SqliteFile;

TEST_F(StorageTables, CreateRegistersOnceAndAddsMissingColumns) {
    // An older version of the table, without two of the columns.
    db->Exec(
        "CREATE TABLE gs_event (id integer primary key autoincrement not null, data varchar, type varchar)");
    db->Exec("INSERT INTO gs_event (data, type) VALUES ('old', 't')");
    Tables tables;
    EXPECT_TRUE(tables.Create(*db, EventTable()));
    db->Exec("DROP INDEX gs_event_type");
    EXPECT_FALSE(tables.Create(*db, EventTable()));  // registered: the database is not touched
    EXPECT_EQ(Scalar("SELECT count(*) FROM sqlite_master WHERE name = 'gs_event_type'"), 0);
    EXPECT_EQ(Scalar("SELECT count(*) FROM pragma_table_info('gs_event')"), 6);
    EXPECT_EQ(Scalar("SELECT count(*) FROM gs_event"), 1);
    ASSERT_NE(tables.Find("gs_event"), nullptr);
    EXPECT_EQ(tables.FindRowType(typeid(EventRow)), tables.Find("gs_event"));
    EXPECT_EQ(tables.Find("GS_EVENT"), nullptr);

    Tables again;  // another registry, as after a restart
    EXPECT_TRUE(again.Create(*db, EventTable()));
    EXPECT_EQ(Scalar("SELECT count(*) FROM sqlite_master WHERE name = 'gs_event_type'"), 1);
}

// One prepared INSERT for many rows: each row goes in as InsertRow would write it, a row refused
// (its key taken, or not a row of the table) leaves the statement ready for the next, and with
// Replace a taken key is written over.
TEST_F(StorageTables, ARowInserterWritesRowAfterRowWithItsOneStatement) {
    Tables tables;
    tables.Create(*db, EventTable());
    Logic::Storage::RowInserter insert(*db, EventTable(), Logic::Storage::OnConflict::Fail);
    EXPECT_EQ(insert.Insert(Event("one", "a", 9)), 1);
    EXPECT_EQ(insert.Insert(Event("two", "")), 1);
    EXPECT_THROW(insert.Insert(Object("text")), std::invalid_argument);
    EXPECT_EQ(insert.Insert(Event("three", "c")), 1);
    // Fail leaves the autoincrement key to the database: no row holds 9.
    EXPECT_EQ(Scalar("SELECT max(id) FROM gs_event"), 3);

    Logic::Storage::RowInserter replace(*db, EventTable(), Logic::Storage::OnConflict::Replace);
    EXPECT_EQ(replace.Insert(Event("first again", "r", 1)), 1);
    EXPECT_EQ(replace.Insert(Event("seven", "s", 7)), 1);
    List rows = Logic::Storage::QueryRows(*db, EventTable(), "SELECT * FROM gs_event ORDER BY id", {});
    std::vector<std::string> seen;
    for (const auto& row : rows) {
        const EventRow* r = row.As<EventRow>();
        seen.push_back(std::to_string(r->Id) + "=" + r->Data + "/" + r->Type);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"1=first again/r", "2=two/", "3=three/c", "7=seven/s"}));

    // A key that is taken fails the row, and the next row still goes in.
    Logic::Storage::RowInserter keyed(*db, EventTable(), Logic::Storage::OnConflict::Replace);
    db->Exec(
        "CREATE TRIGGER no_eight BEFORE INSERT ON gs_event WHEN NEW.id = 8 BEGIN SELECT RAISE(ABORT, 'no'); "
        "END");
    EXPECT_ANY_THROW(keyed.Insert(Event("eight", "e", 8)));
    EXPECT_EQ(keyed.Insert(Event("nine", "n", 9)), 1);
    EXPECT_EQ(Scalar("SELECT count(*) FROM gs_event"), 5);
}

TEST_F(StorageTables, RowsGoInAndComeBackByColumnName) {
    Tables tables;
    tables.Create(*db, EventTable());
    const std::string hostile = "'); DELETE FROM gs_event; --";
    EXPECT_EQ(Logic::Storage::InsertRow(*db, EventTable(), Event("{\"a\":1}", hostile, 77)), 1);
    EXPECT_EQ(Logic::Storage::InsertRow(*db, EventTable(), Event("two", "t")), 1);

    // The autoincrement key came from the database, not from the row.
    List rows = Logic::Storage::QueryRows(*db, EventTable(),
                                          "SELECT *, 5 AS extra FROM gs_event ORDER BY id ASC", {});
    ASSERT_EQ(rows.size(), 2u);
    const EventRow* first = rows[0].As<EventRow>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Id, 1);
    EXPECT_EQ(first->Data, "{\"a\":1}");
    EXPECT_EQ(first->Type, hostile);
    EXPECT_EQ(first->Weight, 1.5);
    EXPECT_TRUE(first->Sent);
    EXPECT_EQ(first->Stamp, std::int64_t{1} << 40);

    EventRow changed = *rows[1].As<EventRow>();
    changed.Data = "changed";
    EXPECT_EQ(Logic::Storage::UpdateRow(*db, EventTable(), Object::Make<EventRow>(changed)), 1);
    List some = Logic::Storage::QueryRows(*db, EventTable(),
                                          "SELECT ID, Data FROM gs_event WHERE type = ? AND id > ?",
                                          List{Object("t"), Object(1)});
    ASSERT_EQ(some.size(), 1u);
    EXPECT_EQ(some[0].As<EventRow>()->Data, "changed");  // names match regardless of case
    EXPECT_EQ(some[0].As<EventRow>()->Type, "");         // not selected: left at its default

    EXPECT_EQ(Logic::Storage::DeleteRow(*db, EventTable(), rows[0]), 1);
    EXPECT_EQ(Logic::Storage::DeleteRow(*db, EventTable(), rows[0]), 0);
    EXPECT_EQ(Logic::Storage::ExecStatement(*db, "DELETE FROM gs_event WHERE id <= ?",
                                            List{Object(std::int64_t{9})}),
              1);
    EXPECT_EQ(Scalar("SELECT count(*) FROM gs_event"), 0);
}

TEST_F(StorageTables, ArgumentsAreBoundByType) {
    struct Case {
        Object arg;
        const char* type;  // typeof() in SQL
        const char* text;
    };
    const Case cases[] = {
        {Object(), "null", ""},
        {Object(true), "integer", "1"},
        {Object(std::int32_t{-3}), "integer", "-3"},
        {Object(std::uint32_t{4000000000u}), "integer", "4000000000"},
        {Object(std::int64_t{1} << 50), "integer", "1125899906842624"},
        {Object(std::uint64_t{7}), "integer", "7"},
        {Object(0.5f), "real", "0.5"},
        {Object(2.25), "real", "2.25"},
        {Object("a'b"), "text", "a'b"},
    };
    for (const Case& c : cases) {
        core::sqlite::Statement s = db->Prepare("SELECT typeof(?1), CAST(?1 AS TEXT)");
        Logic::Storage::BindArguments(s, List{c.arg});
        ASSERT_TRUE(s.Step());
        EXPECT_EQ(s.ColumnText(0), c.type);
        EXPECT_EQ(s.ColumnText(1), c.text);
    }
    for (const Object& bad :
         {Object(Dictionary{}), Object(List{}), Object(std::numeric_limits<std::uint64_t>::max())}) {
        core::sqlite::Statement s = db->Prepare("SELECT ?");
        EXPECT_THROW(Logic::Storage::BindArguments(s, List{bad}), std::invalid_argument);
    }
}

struct NoKey {
    std::string Name;
};

TEST_F(StorageTables, DeclarationsAndRowsAreChecked) {
    using Logic::Storage::TableColumn;
    for (const char* name : {"", "1abc", "a-b", "a b", "a\"b", "x;drop", "caf\xC3\xA9"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Logic::Storage::IsIdentifier(name));
        EXPECT_THROW(TableType::Of<NoKey>(name, {{"name", &NoKey::Name}}), std::invalid_argument);
        EXPECT_THROW(TableType::Of<NoKey>("t", {{name, &NoKey::Name}}), std::invalid_argument);
    }
    EXPECT_TRUE(Logic::Storage::IsIdentifier("_a1"));
    EXPECT_THROW(TableType::Of<NoKey>("t", {{"a", &NoKey::Name}, {"A", &NoKey::Name}}),
                 std::invalid_argument);
    EXPECT_THROW(
        TableType::Of<NoKey>("t", {{"a", &NoKey::Name, ColumnMark::PrimaryKey | ColumnMark::AutoIncrement}}),
        std::invalid_argument);
    EXPECT_THROW(TableType::Of<NoKey>("t", {{"a", &EventRow::Data}}), std::invalid_argument);
    EXPECT_THROW(TableType::Of<EventRow>("t", {{"a", &EventRow::Id, ColumnMark::PrimaryKey},
                                               {"b", &EventRow::Stamp, ColumnMark::PrimaryKey}}),
                 std::invalid_argument);

    TableType noKey = TableType::Of<NoKey>("no_key", {{"name", &NoKey::Name}});
    Tables tables;
    tables.Create(*db, noKey);
    Object row = Object::Make<NoKey>(NoKey{"n"});
    EXPECT_EQ(Logic::Storage::InsertRow(*db, noKey, row), 1);
    EXPECT_THROW(Logic::Storage::UpdateRow(*db, noKey, row), std::invalid_argument);
    EXPECT_THROW(Logic::Storage::DeleteRow(*db, noKey, row), std::invalid_argument);
    EXPECT_THROW(Logic::Storage::InsertRow(*db, noKey, Event("x", "y")), std::invalid_argument);
    EXPECT_THROW(Logic::Storage::InsertRow(*db, noKey, Object("text")), std::invalid_argument);
}

}  // namespace
