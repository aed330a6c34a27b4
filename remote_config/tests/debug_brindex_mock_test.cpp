#include "remote_config/ab/debug_brindex_mock.h"

#include <gtest/gtest.h>

#include <string>

#include "remote_config/brindex/logic_brindex.h"
#include "remote_config/brindex/qx_brindex.h"
#include "remote_config/tests/brindex_support.h"

namespace debug_brindex_mock_test {

using namespace brindextest;
using B::DebugBrindexMock;
using B::QxBrindex;

struct ItemRow : Corvane::Config::RawMeta<ItemRow> {
    std::int32_t Id = 0;
    std::string Name;
    std::int32_t Price = 0;
};
RAW_META_COLUMNS(ItemRow, RawMetaKey("Id", &Row::Id), {"Name", &Row::Name}, {"Price", &Row::Price});
LOGIC_REGISTER(ItemRow);

constexpr const char* kOneCell =
    R"({"configs":[{"tableName":"config_items","items":[{"itemName":"7","values":[{"title":"Name","value":"z"}]}]}]})";

class DebugMockTest : public BrindexTest {
protected:
    void SetUp() override {
        BrindexTest::SetUp();
        Settings("debug");
        DebugBrindexMock::ResetForTests();
    }
    void TearDown() override {
        DebugBrindexMock::ResetForTests();
        BrindexTest::TearDown();
    }
    void Settings(const std::string& type) {
        WriteFile(content / "BasicModuleConfig" / "InfrastructureConfig.json",
                  "{\"ConfigType\": \"" + type + "\"}");
    }
    void StartTables() {
        WritePackage(
            1, {{"config_items.csv", "Id,Name,Price\nint,string,int\n-,-,-\n7,seven,70\n8,eight,80\n"}});
        QxBrindex::Initialize({{"config_items", &Corvane::Config::RawMetaTypeOf<ItemRow>()}}, {}, [] {});
        ASSERT_TRUE(RunUntil([] { return QxBrindex::IsInitializeFinished(); }));
    }
    fs::path MockFile() const {
        return fs::path(QxFramework::FileUtils::RootPersistentDataPath()) / "config_mock.json";
    }
    std::string Live(std::int32_t id) const {
        auto row = std::dynamic_pointer_cast<const ItemRow>(
            QxBrindex::GetRawMetaNoneGeneric(Corvane::Config::RawMetaTypeOf<ItemRow>(), "config_items", id));
        return row ? row->Name + "/" + std::to_string(row->Price) : "<none>";
    }
};

TEST_F(DebugMockTest, CellsAddUpPerTableAndItem) {
    DebugBrindexMock::AddToMemoryCache("config_items", "7", "Name", "a");
    DebugBrindexMock::AddToMemoryCache("config_items", "7", "Price", "1");
    DebugBrindexMock::AddToMemoryCache("config_items", "7", "Name", "b");
    DebugBrindexMock::AddToMemoryCache("config_items", "8", "Name", "c");
    EXPECT_EQ(DebugBrindexMock::GetAllMemoryContentInfo(),
              "configs:\ntable:config_items\n  item:7\n  title:Name,value:b\n  title:Price,value:1\n\n"
              "  item:8\n  title:Name,value:c\n\n\n");
    EXPECT_FALSE(fs::exists(MockFile()));  // memory only

    DebugBrindexMock::AddToLocalCache("cms_text", "hello", "En", "Hi");
    EXPECT_EQ(
        ReadFile(MockFile()),
        R"({"configs":[{"items":[{"itemName":"7","values":[{"title":"Name","value":"b"},{"title":"Price","value":"1"}]},)"
        R"({"itemName":"8","values":[{"title":"Name","value":"c"}]}],"tableName":"config_items"},)"
        R"({"items":[{"itemName":"hello","values":[{"title":"En","value":"Hi"}]}],"tableName":"cms_text"}]})");
    // A new process reads the file back.
    DebugBrindexMock::ResetForTests();
    EXPECT_TRUE(DebugBrindexMock::ContainTable("cms_text"));
    EXPECT_EQ(DebugBrindexMock::MemoryData().configs.size(), 2u);
}

TEST_F(DebugMockTest, MergeReplacesMatchingEntriesAndRefusesOtherData) {
    DebugBrindexMock::AddToMemoryCache("config_items", "7", "Name", "a");
    DebugBrindexMock::AddToMemoryCache("config_items", "7", "Price", "1");
    ASSERT_TRUE(DebugBrindexMock::MergeDebugData(
        R"({"configs":[{"tableName":"config_items","items":[{"itemName":"7","values":[{"title":"Name","value":"z"}]}]}]})"));
    const auto& values = DebugBrindexMock::MemoryData().configs.at(0).items.at(0).values;
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].value, "z");
    EXPECT_EQ(values[1].value, "1");
    const std::string written = ReadFile(MockFile());
    EXPECT_EQ(written, DebugBrindexMock::ToJson(DebugBrindexMock::MemoryData()));

    for (const char* bad : {"not json", "[]", R"({"other":1})", R"({"configs":[{"items":"x"}]})"}) {
        EXPECT_FALSE(DebugBrindexMock::MergeDebugData(bad)) << bad;
        EXPECT_EQ(ReadFile(MockFile()), written) << bad;
    }
    // A broken file starts the mock empty.
    WriteFile(MockFile(), "{broken");
    DebugBrindexMock::ResetForTests();
    EXPECT_TRUE(DebugBrindexMock::MemoryData().configs.empty());
}

TEST_F(DebugMockTest, ShowingACellWritesTheMockIntoTheLiveRow) {
    StartTables();
    DebugBrindexMock::ResetForTests();  // the tables are known once start-up has run
    DebugBrindexMock::AddToLocalCache("config_items", "7", "Price", "5");
    DebugBrindexMock::AddToLocalCache("config_items", "7", "Nothing", "x");
    DebugBrindexMock::AddToLocalCache("config_items", "7", "Name", "late");  // after the unknown title
    EXPECT_EQ(Live(7), "seven/70");
    EXPECT_EQ(DebugBrindexMock::GetConfigItemValue("config_items", "7", "Price"), "5");
    EXPECT_EQ(Live(7), "seven/5");
    EXPECT_EQ(DebugBrindexMock::GetConfigItemValue("config_items", "8", "Name"), "eight");
    EXPECT_EQ(DebugBrindexMock::GetConfigItemValue("config_items", "9", "Name"), "Not Found");
    EXPECT_EQ(DebugBrindexMock::GetConfigItemValue("config_items", "8", "Colour"), "Not Found");
    EXPECT_EQ(DebugBrindexMock::GetConfigItemValue("config_nothing", "8", "Name"), "Not Found");
    auto contents = DebugBrindexMock::GetAllConfigValues();
    ASSERT_EQ(contents.size(), 1u);
    EXPECT_EQ(contents[0].items, (std::vector<std::string>{"7", "8"}));
    EXPECT_EQ(contents[0].titles, (std::vector<std::string>{"Id", "Name", "Price"}));

    DebugBrindexMock::ClearAllCache();
    EXPECT_FALSE(fs::exists(MockFile()));
    EXPECT_EQ(Live(7), "seven/5");  // until the tables are rebuilt
}

// The test build is a debug build: it carries the tools (a release build does not, see
// cmake/tests/debug_tools_test.cmake).
TEST_F(DebugMockTest, DebugBuildsCarryTheTools) {
    EXPECT_TRUE(DebugBrindexMock::Built());
    EXPECT_TRUE(DebugBrindexMock::Enabled());
}

TEST_F(DebugMockTest, OutsideTestEnvironmentsNothingIsMocked) {
    Settings("release");
    NewProcess();
    DebugBrindexMock::ResetForTests();
    DebugBrindexMock::AddToLocalCache("config_items", "7", "Name", "a");
    EXPECT_FALSE(DebugBrindexMock::MergeDebugData(R"({"configs":[]})"));
    EXPECT_FALSE(fs::exists(MockFile()));
    EXPECT_TRUE(DebugBrindexMock::MemoryData().configs.empty());
    // Nor can outside tooling reach it through the facade's debug routes.
    Corvane::Launch::LogicBrindex brindex;
    EXPECT_EQ(brindex.GetDebug(), nullptr);
    EXPECT_FALSE(brindex.SetDebug(Logic::Object(std::string(kOneCell))));
    EXPECT_FALSE(fs::exists(MockFile()));
}

TEST_F(DebugMockTest, TheDebugRoutesReadAndMergeTheMock) {
    Corvane::Launch::LogicBrindex brindex;
    EXPECT_EQ(brindex.GetCsv(), nullptr);  // before start-up
    EXPECT_FALSE(brindex.GetAb().has_value());
    EXPECT_FALSE(brindex.SetDebug(Logic::Object()));
    EXPECT_FALSE(brindex.SetDebug(Logic::Object(std::string("not json"))));
    ASSERT_TRUE(brindex.SetDebug(Logic::Object(std::string(kOneCell))));
    // An object of the mock's shape merges as its JSON would.
    Logic::Dictionary value{{"title", std::string("Price")}, {"value", std::string("9")}};
    Logic::Dictionary item{{"itemName", std::string("7")},
                           {"values", Logic::Object(Logic::List{Logic::Object(value)})}};
    Logic::Dictionary table{{"tableName", std::string("config_items")},
                            {"items", Logic::Object(Logic::List{Logic::Object(item)})}};
    ASSERT_TRUE(brindex.SetDebug(
        Logic::Object(Logic::Dictionary{{"configs", Logic::Object(Logic::List{Logic::Object(table)})}})));
    ASSERT_NE(brindex.GetDebug(), nullptr);
    EXPECT_EQ(DebugBrindexMock::GetAllMemoryContentInfo(),
              "configs:\ntable:config_items\n  item:7\n  title:Name,value:z\n  title:Price,value:9\n\n\n");
    EXPECT_EQ(ReadFile(MockFile()), DebugBrindexMock::ToJson(*brindex.GetDebug()));
    StartTables();
    EXPECT_NE(brindex.GetCsv(), nullptr);
    EXPECT_NE(brindex.GetFinal(), nullptr);
}

}  // namespace debug_brindex_mock_test
