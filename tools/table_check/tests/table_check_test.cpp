#include "tools/table_check/table_check.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/app_paths.h"
#include "state/config/client_tables.h"
#include "state/config/csv_table_source.h"
#include "state/config/server_tables.h"

namespace {

using Corvane::Config::ConfigClientFlowChanceRawMeta;
using Corvane::Config::ConfigClientThemeRawMeta;
using Corvane::Config::ConfigServerAssetRawMeta;
using Corvane::Config::RawMetaTypeOf;
using tools::table_check::CheckFolder;
using tools::table_check::CheckTable;

std::vector<std::string> Described(const std::vector<tools::table_check::TableProblem>& problems) {
    std::vector<std::string> lines;
    for (const auto& problem : problems) lines.push_back(problem.Describe());
    return lines;
}

constexpr const char* kFlowHead =
    "Id,Chance,Action,ActionGroup,Priority\n"
    "int,string,string,string,int\n"
    "-,-,-,-,-\n";

TEST(TableCheckTest, TheShippedTablesReadAsTheirRowTypes) {
    const auto problems = CheckFolder(engine::AppPaths::ContentPath() / "config_tables",
                                      Corvane::Config::CsvTableSource::FacadeTables());
    EXPECT_EQ(Described(problems), std::vector<std::string>{});
}

struct BrokenCase {
    const char* name;
    const char* rows;
    std::vector<std::string> problems;

    friend void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }
};

class BrokenFlowTableTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenFlowTableTest, NamesTheTableRowAndColumn) {
    const std::string text = std::string(kFlowHead) + GetParam().rows;
    EXPECT_EQ(Described(CheckTable("config_client_flow_chance.csv", text,
                                   RawMetaTypeOf<ConfigClientFlowChanceRawMeta>())),
              GetParam().problems);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BrokenFlowTableTest,
    ::testing::Values(
        BrokenCase{"Good",
                   "1,home_page_show,ShowLevelFinishReward,,10\n\n2,home_page_show,ShowDiskFullPopup,g,",
                   {}},
        // The id and the chance swapped: the text stands in the number column.
        BrokenCase{
            "Shifted",
            "1,home_page_show,ShowLevelFinishReward,,10\nhome_enter,100,show_daily_bonus,home,1\n",
            {"config_client_flow_chance.csv:5: row \"home_enter\", column \"Id\": \"home_enter\" is not "
             "an integer"}},
        // A cell too many pushes the priority out of its column; one too few leaves it without one.
        BrokenCase{
            "ACellTooMany",
            "3,home_page_show,ShowDiskFullPopup,,g,30\n",
            {"config_client_flow_chance.csv:4: row \"3\", column \"Priority\": the row has 6 cells, the "
             "header 5 columns"}},
        BrokenCase{
            "ACellTooFew",
            "3,home_page_show,ShowDiskFullPopup,30\n",
            {"config_client_flow_chance.csv:4: row \"3\", column \"Priority\": the row has 4 cells, the "
             "header 5 columns"}},
        BrokenCase{"NotANumber",
                   "4,home_page_show,ShowDiskFullPopup,,1.5\n",
                   {"config_client_flow_chance.csv:4: row \"4\", column \"Priority\": \"1.5\" is not an "
                    "integer"}}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

TEST(TableCheckTest, BooleansEnumerationsAndTheDeclaredTypesAreChecked) {
    // The theme table's switches are booleans; the asset table's type an enumeration.
    const std::string themes =
        "Key,ThemeName,ThemeSwitch,ThemeStartTime,ThemeEndTime,ThemeLocal\n"
        "int,string,bool,string,string,bool\n"
        "-,-,-,-,-,-\n"
        "1,spring,TRUE,,,0\n"
        "2,summer,maybe,,,\n";
    EXPECT_EQ(
        Described(CheckTable("config_client_theme.csv", themes, RawMetaTypeOf<ConfigClientThemeRawMeta>())),
        (std::vector<std::string>{
            "config_client_theme.csv:5: row \"2\", column \"ThemeSwitch\": \"maybe\" is not a boolean"}));

    const std::string assets =
        "AssetId,Type,Name,UnlockLevel,TargetCount,GuideOpportunity,InitialValue,DDAAssetValue\n"
        "string,enum,string,int,int,int,int,int\n"
        "-,-,-,-,-,-,-,-\n"
        "100,ByCount,coin,0,0,0,0,0\n"
        "200,Sometimes,life,0,0,0,0,0\n";
    EXPECT_EQ(
        Described(CheckTable("config_server_asset.csv", assets, RawMetaTypeOf<ConfigServerAssetRawMeta>())),
        (std::vector<std::string>{
            "config_server_asset.csv:2: column \"AssetId\": declared \"string\", but "
            "ConfigServerAssetRawMeta.AssetId is int",
            "config_server_asset.csv:5: row \"200\", column \"Type\": \"Sometimes\" is not a member of the "
            "enumeration"}));
}

}  // namespace
