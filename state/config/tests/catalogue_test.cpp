/*
 * Checks the packaged CSV tables and the row types they fill, from the folder on disk through
 * CsvTableSource to lookups in ServerConfig and ClientConfig. The loading tests install a source
 * first and then read through the facades, which answer from what it loaded. The row tests go
 * round both and parse one line into one object, so that a column binding or a row method can be
 * checked without a table file.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/logic/value.h"
#include "state/config/client_config.h"
#include "state/config/csv_table_source.h"
#include "state/config/csv_utils.h"
#include "state/config/server_config.h"
#include "state/config/tests/config_test_support.h"
#include "testing/temp_dir.h"

namespace cataloguetest {

namespace fs = std::filesystem;
using namespace Corvane::Config;

fs::path ContentTables() {
    // When the variable is unset the path is relative, so the tests then depend on the working
    // directory they are started in.
    const char* dir = std::getenv("CORVANE_CONTENT_DIR");
    return fs::path(dir ? dir : "content") / "config_tables";
}

template <class T>
std::shared_ptr<T> Row(const std::string& header, const std::string& line) {
    // Index 3 passes over the header and the two dash lines, which makes `line` the only row. A
    // line the parser drops leaves the list empty and gives a null pointer. The cast is unchecked;
    // it holds because the rows were made from T's own type.
    auto rows = CSVUtils::ModelListWithContent(header + "\n-\n-\n" + line, 3, RawMetaTypeOf<T>(), "row.csv");
    return rows.empty() ? nullptr : std::static_pointer_cast<T>(rows[0]);
}

class CatalogueTest : public configtest::ConfigTest {};

TEST_F(CatalogueTest, ThePackagedTablesAllLoadWithRowsAndNoErrors) {
    auto tables = CsvTableSource::Install();
    // Compared with the full list of tables, so that a single one not loaded fails the test.
    EXPECT_EQ(tables->LoadFolder(ContentTables()), tables->Tables().size());
    EXPECT_EQ(FatalCount(), 0u) << (logged_.empty() ? "" : logged_[0].msg);
    for (const auto& [name, type] : tables->Tables())
        EXPECT_FALSE(tables->GetRawMetas(name)->empty()) << name << " has no rows";

    // Start-up values a first session relies on.
    EXPECT_GT(ServerConfig::GameIntValue("life_max_count", 0), 0);
    EXPECT_GT(ServerConfig::GameIntValue("life_recover_minute", 0), 0);
    auto coin = ServerConfig::GetRawMeta<ConfigServerAssetRawMeta>(100);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->Type, AssetType::ByCount);
    EXPECT_FALSE(ClientConfig::GetRawMetas<ConfigClientShopRawMeta>()->empty());
    EXPECT_FALSE(ClientConfig::GetRawMetas<ConfigLevelListRawMeta>()->empty());
}

TEST_F(CatalogueTest, ABrokenFileKeepsTheTableItReplaces) {
    corvane::testing::TempDir temp("catalogue");
    const fs::path dir = temp.Path();
    auto tables = CsvTableSource::Install();
    temp.Write("config_server_asset.csv", "AssetId,Type,Name\nint,enum,text\n-,-,-\n100,ByCount,coin\n");
    tables->LoadFolder(dir);
    temp.Write("config_server_asset.csv", "AssetId,Type,Name\nint,enum,text\n-,-,-\n100,Sometimes,coin\n");
    tables->LoadFolder(dir);
    fs::remove_all(dir);

    EXPECT_NE(ServerConfig::GetRawMeta<ConfigServerAssetRawMeta>(100), nullptr);
    auto errors = Fatals("csv table not loaded: csv config_server_asset.csv line 4 column Type");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].level, "P0");
}

TEST_F(CatalogueTest, RowMethods) {
    auto chance = Row<ConfigClientIapChanceRawMeta>("Id,Reward", "1,100_5");
    EXPECT_EQ(chance->GetRewardAssetId(), 100);
    EXPECT_EQ(chance->GetRewardCount(), 5);
    EXPECT_THROW(Row<ConfigClientIapChanceRawMeta>("Id,Reward", "1,100_x")->GetRewardCount(),
                 std::invalid_argument);

    auto tiles = Row<ConfigClientLevelTileRawMeta>("Id,TileList1,TileList2", "1,a|b|c,");
    EXPECT_EQ(tiles->GetTileList1(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(tiles->GetTileList2().empty());

    // The piece that is no number is passed over and its neighbours are kept, giving 101 and 103.
    auto activity = Row<ConfigServerActivityRawMeta>("ActivityType,CollectTileIds", "3,101|x|103");
    EXPECT_EQ(activity->GetCollectTileIds(), (std::vector<std::int32_t>{101, 103}));

    auto award = Row<ConfigServerRewardAwardRawMeta>("ID,AssetWeightsList", "1,5|3|2");
    EXPECT_EQ(award->GetWeightByIndex(0), 5);
    EXPECT_EQ(award->GetWeightByIndex(2), 2);
    // An index past the end takes the last weight, so 7 gives 2 here; a negative index or an empty
    // list gives 0.
    EXPECT_EQ(award->GetWeightByIndex(7), 2);
    EXPECT_EQ(award->GetWeightByIndex(-1), 0);
    EXPECT_EQ(Row<ConfigServerRewardAwardRawMeta>("ID,AssetWeightsList", "1,")->GetWeightByIndex(0), 0);
}

TEST_F(CatalogueTest, DeclaredColumnNamesBindAndOthersDoNot) {
    // ShowName is bound to the ShowNameId column: it takes 7, and the 9 under the header that
    // matches its own name is read past.
    auto show = Row<ConfigClientAssetShowRawMeta>("AssetId,ShowNameId,ShowName", "100,7,9");
    EXPECT_EQ(show->ShowName, 7) << "the member binds to its declared column only";
    auto action = Row<ConfigStoryActionRawMeta>("id,Scene,build_id", "4,2,6");
    EXPECT_EQ(action->Id, 4);
    EXPECT_EQ(action->Scene, 0) << "story tables use lower-case headers";
    EXPECT_EQ(action->BuildId, 6);
    EXPECT_EQ(action->GetKey(), PrimaryKey(4));

    auto on = Row<ConfigClientThemeRawMeta>("Key,ThemeSwitch", "1,1");
    auto off = Row<ConfigClientThemeRawMeta>("Key,ThemeSwitch", "1,2");
    EXPECT_TRUE(on->ThemeSwitch);
    EXPECT_FALSE(off->ThemeSwitch);

    auto survey = Row<ConfigServerSurveyRawMeta>("SurveyId,SurveyChance", "1,");
    EXPECT_EQ(survey->SurveyChance, SurveyChance::FixedEntrance);
    auto asset = Row<ConfigServerAssetRawMeta>("AssetId,Type", "1,2");
    EXPECT_EQ(static_cast<int>(asset->Type), 2);

    // The column table is also the row's field table.
    EXPECT_EQ(Logic::Value::IntValue(
                  Logic::Value::Get(Logic::Object::Make<ConfigClientAssetShowRawMeta>(*show), "ShowNameId")),
              7);
}

}  // namespace cataloguetest
