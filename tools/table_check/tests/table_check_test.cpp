#include "tools/table_check/table_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/app_paths.h"
#include "state/config/client_tables.h"
#include "state/config/csv_table_source.h"
#include "state/config/server_tables.h"
#include "testing/temp_dir.h"

namespace {

using Corvane::Config::ConfigClientFlowChanceRawMeta;
using Corvane::Config::ConfigClientThemeRawMeta;
using Corvane::Config::ConfigServerAssetRawMeta;
using Corvane::Config::RawMetaTypeOf;
using tools::table_check::CheckAskedKeys;
using tools::table_check::CheckFolder;
using tools::table_check::CheckTable;
using tools::table_check::FindAskedKeys;

// Comparing whole messages checks table, line, row, column and wording at once, and a failed test
// prints them readably. A change to Describe or to a detail text has to be made in the expected
// strings too.
std::vector<std::string> Described(const std::vector<tools::table_check::TableProblem>& problems) {
    std::vector<std::string> lines;
    for (const auto& problem : problems) lines.push_back(problem.Describe());
    return lines;
}

constexpr const char* kFlowHead =
    "Id,Chance,Action,ActionGroup,Priority\n"
    "int,string,string,string,int\n"
    "-,-,-,-,-\n";

// Checks real data, not a sample: a change to a shipped table or to a row type can fail this test
// without any change to the checker.
TEST(TableCheckTest, TheShippedTablesReadAsTheirRowTypes) {
    const auto problems = CheckFolder(engine::AppPaths::ContentPath() / "config_tables",
                                      Corvane::Config::CsvTableSource::FacadeTables());
    EXPECT_EQ(Described(problems), std::vector<std::string>{});
}

// One table body and the messages it must give, in the order CheckTable finds them; an empty list
// means that the rows are good.
struct BrokenCase {
    const char* name;
    const char* rows;
    std::vector<std::string> problems;

    // GoogleTest finds this by argument lookup and prints the case's name where it would otherwise
    // dump the bytes of the struct.
    friend void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }
};

// Adds nothing to the base; it exists so that TEST_P and the instantiation below can share its
// name.
class BrokenFlowTableTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenFlowTableTest, NamesTheTableRowAndColumn) {
    const std::string text = std::string(kFlowHead) + GetParam().rows;
    EXPECT_EQ(Described(CheckTable("config_client_flow_chance.csv", text,
                                   RawMetaTypeOf<ConfigClientFlowChanceRawMeta>())),
              GetParam().problems);
}

// The good case also covers a blank line between rows, empty cells and a last row without a
// newline. The shifted case expects one message only, since Chance is a text column and takes any
// cell. The last argument names each test after its case, so names must be unique and hold only
// letters, digits and underscores.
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
    // The type line fault does not stop the check of the rows. The cells 100 and 200 give no fault
    // of their own, because they do read as integers; only the declared word is wrong.
    EXPECT_EQ(
        Described(CheckTable("config_server_asset.csv", assets, RawMetaTypeOf<ConfigServerAssetRawMeta>())),
        (std::vector<std::string>{
            "config_server_asset.csv:2: column \"AssetId\": declared \"string\", but "
            "ConfigServerAssetRawMeta.AssetId is int",
            "config_server_asset.csv:5: row \"200\", column \"Type\": \"Sometimes\" is not a member of the "
            "enumeration"}));
}

// Binary mode keeps the line ends as given, so the tables below really hold the mix of \n and \r\n
// written in the test. The stream is a temporary, so the file is flushed and closed before Write
// returns.
void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The keys are found where the game's code asks the facades for them by name, not in tests, and
// each one without its row names the file and line that asks.
TEST(AskedKeysTest, TheGamesOwnKeysAllHaveTheirRows) {
    const auto asked = FindAskedKeys(CORVANE_SOURCE_ROOT);
    // Guards the last check: a scan that found nothing would leave no key to miss and would pass.
    EXPECT_GT(asked.size(), 100u);
    EXPECT_TRUE(std::any_of(asked.begin(), asked.end(), [](const auto& a) {
        // Compares the start of the place only, so the call may move to another line of that file.
        return a.key == "story_star_home_switch" && a.where.rfind("home/view/top_view.cpp:", 0) == 0;
    }));
    EXPECT_EQ(Described(CheckAskedKeys(engine::AppPaths::ContentPath() / "config_tables", asked)),
              std::vector<std::string>{});
}

TEST(AskedKeysTest, AKeyWithoutItsRowNamesWhereItIsAsked) {
    corvane::testing::TempDir dir;
    const auto src = dir.Path() / "src";
    // Four calls for four cases: a key with its row, a key on the line after its call, a key
    // without a row, and a key passed by a variable.
    Write(src / "home" / "a.cpp",
          "int x = Config::ClientConfig::GameIntValue(\"has_row\", 1);\n"
          "bool y = ServerConfig::GameBoolValue(\n    \"server_key\", false);\n"
          "auto z = ClientConfig::GameStringArrayValue(\"no_row\");\n"
          "auto w = ClientConfig::GameIntValue(key, 0);  // by a variable: not seen\n");
    // This file and the next hold calls that would match, so only the skipping of their folders
    // keeps them out of the list.
    Write(src / "home" / "tests" / "a_test.cpp", "ClientConfig::GameIntValue(\"only_in_a_test\", 0);\n");
    Write(src / "build-x" / "gen.h", "ClientConfig::GameIntValue(\"generated\", 0);\n");
    const auto tables = dir.Path() / "tables";
    Write(tables / "config_client_game.csv", "Key,Value\nstring,string\n-,-\nhas_row,1\n\"quoted\",2\r\n");
    Write(tables / "config_server_game.csv", "Key,Value\nstring,string\n-,-\nserver_key,true\r\n");

    const auto asked = FindAskedKeys(src);
    std::vector<std::string> found;
    for (const auto& a : asked) found.push_back(a.table + " " + a.key + " " + a.where);
    EXPECT_EQ(found, (std::vector<std::string>{"config_client_game has_row home/a.cpp:1",
                                               "config_server_game server_key home/a.cpp:2",
                                               "config_client_game no_row home/a.cpp:4"}));
    EXPECT_EQ(
        Described(CheckAskedKeys(tables, asked)),
        std::vector<std::string>{"config_client_game.csv: no row \"no_row\", which home/a.cpp:4 asks for"});

    // With the server table gone its one key gives a fault, and "no_row" still gives its own: two
    // in all, in the order the keys were asked.
    std::filesystem::remove(tables / "config_server_game.csv");
    const auto missing = Described(CheckAskedKeys(tables, asked));
    // An assertion and not an expectation, because the next line reads element 0 and must not run
    // on an empty list.
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_NE(missing[0].find("config_server_game.csv:"), std::string::npos) << missing[0];
}

}  // namespace
