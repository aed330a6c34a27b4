/*
 * Exercises the typed row storage of TileDataBase: BotRow describes its columns once in Table(),
 * and InsertOrReplace and Load work from that description. Each test has a fresh host fixture,
 * except the declaration check, which needs no database.
 */
#include "modules/host/tile_data_base.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "modules/host/tests/host_support.h"
#include "remote_config/brindex/qx_db_util.h"

namespace {

using Corvane::Launch::Modules::TileDataBase;
using Logic::Storage::ColumnMark;
using Logic::Storage::TableType;

struct BotRow {
    std::int32_t Id = 0;
    std::string Name;
    double Score = 0;

    // The function-local static builds the description on first use and shares it afterwards.
    static const TableType& Table() {
        static const TableType type =
            TableType::Of<BotRow>("zur_bot", {{"id", &BotRow::Id, ColumnMark::PrimaryKey},
                                              {"name", &BotRow::Name},
                                              {"score", &BotRow::Score}});
        return type;
    }
    // Compares each field, so the vector comparisons below check whole rows and their order.
    friend bool operator==(const BotRow&, const BotRow&) = default;
};

class TileDataBaseTest : public hosttest::HostTest {};

TEST_F(TileDataBaseTest, CreatesTheTableOnFirstLoadThenInsertsOrReplacesAndLoadsEveryRow) {
    TileDataBase db;
    EXPECT_TRUE(db.Load<BotRow>().empty());
    db.InsertOrReplace(BotRow{1, "ann", 1.5});
    db.InsertOrReplace(BotRow{2, "bob", 2});
    // Id is the primary key, so this replaces the first row: two rows remain, not three.
    db.InsertOrReplace(BotRow{1, "ann again", 3});
    EXPECT_EQ(db.Load<BotRow>(), (std::vector<BotRow>{{1, "ann again", 3}, {2, "bob", 2}}));
    EXPECT_TRUE(std::filesystem::exists(
        Infrastructure::Brindex::ArchCode::Brindex::QxDBUtil::GetDbFullPath("UserDatabase")));
}

TEST_F(TileDataBaseTest, TextThatLooksLikeSqlIsStoredAsData) {
    TileDataBase db;
    // If pasted into a statement, this text would close the value and start another one. The later
    // insert and the full load show that the table is still there and the text unchanged.
    const std::string hostile = "x'); DROP TABLE \"zur_bot\"; --";
    db.InsertOrReplace(BotRow{7, hostile, 0});
    db.InsertOrReplace(BotRow{8, "after", 0});
    EXPECT_EQ(db.Load<BotRow>(), (std::vector<BotRow>{{7, hostile, 0}, {8, "after", 0}}));
}

TEST_F(TileDataBaseTest, RowsSurviveANewConnection) {
    {
        // The inner scope destroys the first object before the reset, so the row cannot come from
        // its memory.
        TileDataBase db;
        db.InsertOrReplace(BotRow{3, "kept", 1});
    }
    Infrastructure::Brindex::ArchCode::Brindex::QxDBUtil::ResetForTests();
    TileDataBase again;
    EXPECT_EQ(again.Load<BotRow>(), (std::vector<BotRow>{{3, "kept", 1}}));
}

// A plain TEST is enough: the names are checked while the table type is built, before a database
// is opened.
TEST(TileDataBaseRowTypes, NamesThatAreNoIdentifiersAreRefusedWhenTheRowTypeIsDeclared) {
    EXPECT_THROW(TableType::Of<BotRow>("bot; drop", {{"id", &BotRow::Id}}), std::invalid_argument);
    EXPECT_THROW(TableType::Of<BotRow>("bot", {{"id\"", &BotRow::Id}}), std::invalid_argument);
}

}  // namespace
