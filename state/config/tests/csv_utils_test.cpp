/*
 * Checks the CSV helpers against real files in a temporary directory. Each test that needs a file
 * writes its text through the fixture and hands the returned path to the code under test, so line
 * counting, splitting and replacing run on actual disk content. The last test works in memory,
 * filling a record from column and value pairs and copying it to another.
 */
#include "state/config/csv_utils.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "state/config/server_tables.h"
#include "state/config/tests/config_test_support.h"
#include "testing/temp_dir.h"

namespace csvutilstest {

namespace fs = std::filesystem;
using namespace Corvane::Config;

class CsvUtilsTest : public configtest::ConfigTest {
protected:
    void SetUp() override { ConfigTest::SetUp(); }
    void TearDown() override { ConfigTest::TearDown(); }
    fs::path Write(const std::string& name, const std::string& text) {
        temp.Write(name, text);
        return dir_ / name;
    }

    // Must stay declared before dir_, whose initializer reads temp.Path(); members are built in
    // declaration order.
    corvane::testing::TempDir temp{"csv-utils"};
    const fs::path dir_ = temp.Path();
};

TEST_F(CsvUtilsTest, FileReadersCountBlankLinesAndReturnTheHeader) {
    const RawMetaType& type = RawMetaTypeOf<ConfigServerActionCostRawMeta>();
    // The blank line takes one of the two skipped lines, so "b" is a row here.
    fs::path path = Write("cost.csv", "Action,Des,Cost\r\n\r\nb,,1\r\nc,x,2\r\n");
    // The two skipped lines are the header and the blank one, yet the header still comes back
    // split into its columns.
    auto [header, rows] = CSVUtils::Key_ModelListWithPath(path, 2, type);
    EXPECT_EQ(header, (std::vector<std::string>{"Action", "Des", "Cost"}));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(static_cast<const ConfigServerActionCostRawMeta&>(*rows[0]).Action, "b");
    EXPECT_EQ(static_cast<const ConfigServerActionCostRawMeta&>(*rows[1]).Cost, 2);

    // Skipping all three lines leaves no rows, and the header comes back empty too.
    auto none = CSVUtils::Key_ModelListWithPath(Write("short.csv", "Action\nx\ny\n"), 3, type);
    EXPECT_TRUE(none.first.empty());
    EXPECT_TRUE(none.second.empty());

    // With the blank line gone, skipping two lines removes the header and "b", so only "c"
    // remains.
    auto list = CSVUtils::GetDataList<ConfigServerActionCostRawMeta>(path, 2);
    ASSERT_EQ(list.size(), 1u) << "the whole-file reader drops blank lines first";
    EXPECT_EQ(list[0]->Action, "c");

    EXPECT_THROW(CSVUtils::ModelListWithPath(dir_ / "missing.csv", 3, type), CsvException);
}

TEST_F(CsvUtilsTest, SplitByLineDropsTheLineAtTheIndex) {
    fs::path path = Write("lines.csv", "a\n\nb\nc\nd\n");
    std::vector<std::string> before, after;
    // The index counts from zero over non-blank lines: a, b, c, d, so 2 drops "c".
    int line = 2;
    CSVUtils::SpiltCsvFileByLine(path, line, before, after);
    EXPECT_EQ(before, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(after, (std::vector<std::string>{"d"}));
    // An index past the end is pulled back to the line count through the reference, and no line is
    // dropped.
    line = 9;
    CSVUtils::SpiltCsvFileByLine(path, line, before, after);
    EXPECT_EQ(line, 4);
    EXPECT_EQ(before.size(), 4u);
    EXPECT_TRUE(after.empty());
    // Zero drops nothing either: all four lines land in after.
    line = 0;
    CSVUtils::SpiltCsvFileByLine(path, line, before, after);
    EXPECT_TRUE(before.empty());
    EXPECT_EQ(after.size(), 4u);
}

TEST_F(CsvUtilsTest, WriteReplacesTheFileWhole) {
    // The old text is longer than the new, so a write without truncation would leave a visible
    // tail.
    fs::path path = Write("out.csv", "old text that is longer");
    CSVUtils::WriteDiskFileContent(path, "new");
    EXPECT_EQ(CSVUtils::GetDiskFileContent(path), "new");
    EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
    EXPECT_EQ(CSVUtils::MD5EncryptString("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST_F(CsvUtilsTest, ResetPropertyValuesStopsAtTheFirstUnknownColumn) {
    ConfigServerAssetRawMeta row;
    const RawMetaType& type = RawMetaTypeOf<ConfigServerAssetRawMeta>();
    // Pairs are applied in order without rollback: Name and Type keep their new values, while
    // InitialValue, after the unknown column, stays 0. "bytime" also shows that enum names match
    // regardless of case.
    auto [ok, message] = CSVUtils::ResetPropertyValues(
        row, type, {{"Name", "coin"}, {"Type", "bytime"}, {"Nope", "1"}, {"InitialValue", "5"}});
    EXPECT_FALSE(ok);
    EXPECT_EQ(message, "Nope 代码中无对应字段");
    EXPECT_EQ(row.Name, "coin");
    EXPECT_EQ(row.Type, AssetType::ByTime);
    EXPECT_EQ(row.InitialValue, 0);

    ConfigServerAssetRawMeta copy;
    // The destination comes first, the source second.
    CSVUtils::ResetObjectProperties(&copy, &row, type);
    EXPECT_EQ(copy.Name, "coin");
    EXPECT_EQ(copy.Type, AssetType::ByTime);
    EXPECT_EQ(CSVUtils::GetPkPropertyInfo(type)->ColumnName(), "AssetId");
}

}  // namespace csvutilstest
