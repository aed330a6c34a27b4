/*
 * Exercises the facades ClientConfig and ServerConfig against table texts set in memory. A test
 * puts a text into the installed CsvTableSource, which replaces the table or throws, and then
 * reads rows or game values back through a facade. On the client side the current user group picks
 * the column and the shop table; on the server side the tests put interceptors in front of the
 * table. Source, facades and interceptors are shared state, so the fixture starts each test from a
 * reset.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "state/config/client_config.h"
#include "state/config/csv_table_source.h"
#include "state/config/server_config.h"
#include "state/config/tests/config_test_support.h"

namespace configfacadetest {

using namespace Corvane::Config;
using Corvane::ServerData::Actions::UserGroupEnum;

// A table text: the header, the two lines readers skip, then the rows.
std::string Csv(const std::string& header, const std::vector<std::string>& rows) {
    std::string text = header + "\ntypes\nnotes\n";
    for (const auto& row : rows) text += row + "\n";
    return text;
}

// Rows under this header need five commas: an empty cell must still be written, as a line with
// another number of cells is dropped.
const std::string kGameHeader = "Key,Value,U0_0,U1_0,U2_0,U0_2";

// Gives one fixed answer whatever key it is asked for. An empty optional lets the question go on
// to the next interceptor and in the end to the table. `asked` is borrowed and may be null;
// instances that share it record the order of the questions across them.
class Answering : public IGameConfigInterceptor {
public:
    Answering(std::int32_t priority, std::optional<GameValue> answer, std::vector<std::string>* asked,
              std::string name)
        : priority_(priority), answer_(std::move(answer)), asked_(asked), name_(std::move(name)) {}
    std::int32_t GetPriority() override { return priority_; }
    std::optional<GameValue> GetConfigValue(std::string_view) override {
        if (asked_) asked_->push_back(name_);
        return answer_;
    }

private:
    std::int32_t priority_;
    std::optional<GameValue> answer_;
    std::vector<std::string>* asked_;
    std::string name_;
};

class ConfigFacadeTest : public configtest::ConfigTest {
protected:
    // The base resets the singletons, so it has to run before the source is installed.
    void SetUp() override {
        ConfigTest::SetUp();
        tables_ = CsvTableSource::Install();
    }
    void SetGroup(UserGroupEnum group) {
        ClientConfig::SetCurGroupProvider([group] { return group; });
    }

    std::shared_ptr<CsvTableSource> tables_;
};

TEST_F(ConfigFacadeTest, RowsByKeyMatchKindAndTheEarlierOfTwoWins) {
    // Key 3 appears twice: the lookup gives the earlier row, while the list further down keeps
    // both in file order. The kinds are written as an exact name, a lower-case name and a number,
    // all of which the parser takes.
    tables_->SetTableText("config_server_asset",
                          Csv("AssetId,Type,Name", {"5,ByCount,coin", "3,bytime,first", "3,0,second"}));
    auto five = ServerConfig::GetRawMeta<ConfigServerAssetRawMeta>(5);
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->Name, "coin");
    EXPECT_EQ(ServerConfig::GetRawMeta<ConfigServerAssetRawMeta>("5"), nullptr)
        << "a text key is another key";
    EXPECT_EQ(ServerConfig::GetRawMeta<ConfigServerAssetRawMeta>(3)->Name, "first");
    EXPECT_EQ(ServerConfig::GetRawMeta<ConfigServerAssetRawMeta>(3)->Type, AssetType::ByTime);

    auto all = ServerConfig::GetRawMetas<ConfigServerAssetRawMeta>();
    ASSERT_EQ(all->size(), 3u);
    EXPECT_EQ((*all)[2]->Name, "second");
    EXPECT_EQ(ServerConfig::GetRawMetas<ConfigServerAssetRawMeta>(), all) << "the one cached list";
}

TEST_F(ConfigFacadeTest, RowListsFollowEveryLoadAndNothingIsFrozenBeforeTheFirst) {
    // Before anything is loaded reads are empty, and stay unremembered.
    EXPECT_TRUE(ServerConfig::GetRawMetas<ConfigServerActionCostRawMeta>()->empty());
    EXPECT_EQ(ServerConfig::GetRawMeta<ConfigServerActionCostRawMeta>("refill"), nullptr);

    // The empty reads above must not be cached: the same list is asked for again after this load
    // and has to show the new row.
    tables_->SetTableText("config_server_action_cost", Csv("Action,Des,Cost", {"refill,,10"}));
    auto first = ServerConfig::GetRawMetas<ConfigServerActionCostRawMeta>();
    ASSERT_EQ(first->size(), 1u);

    tables_->SetTableText("config_server_action_cost", Csv("Action,Des,Cost", {"refill,,20", "undo,,5"}));
    auto second = ServerConfig::GetRawMetas<ConfigServerActionCostRawMeta>();
    ASSERT_EQ(second->size(), 2u) << "applying the configuration again drops the cached lists";
    EXPECT_EQ((*second)[0]->Cost, 20);
    EXPECT_EQ((*first)[0]->Cost, 10) << "a list handed out earlier stays valid";

    // A broken table leaves the good rows in place.
    EXPECT_THROW(tables_->SetTableText("config_server_asset", Csv("AssetId,Type", {"1,Sometimes"})),
                 CsvException);
    tables_->SetTableText("config_server_asset", Csv("AssetId,Type", {"1,ByTime"}));
    // The table now holds row 1. The text with row 2 throws to its caller, and the lookup below
    // still finds row 1.
    EXPECT_THROW(tables_->SetTableText("config_server_asset", Csv("AssetId,Type", {"2,Sometimes"})),
                 CsvException);
    EXPECT_NE(ServerConfig::GetRawMeta<ConfigServerAssetRawMeta>(1), nullptr);
}

TEST_F(ConfigFacadeTest, ClientGameValuesReadTheGroupsColumnOnly) {
    tables_->SetTableText("config_client_game",
                          Csv(kGameHeader, {"lives,5,,,,", "switch,,,,,T", "yes_switch,,,,,yes",
                                            "on_switch,,,,,on", "steps,,1|2|3,,,", "bad_steps,,1|x|3,,,",
                                            "names,,a||b,,,", "ratio,,0.5,,,", "other,,,u1,,"}));
    SetGroup(UserGroupEnum::u1_0);
    // lives has 5 under Value and an empty cell under U1_0, so group u1_0 gets the caller's 9.
    EXPECT_EQ(ClientConfig::GameIntValue("lives", 9), 9) << "Value is no fallback for an empty group cell";
    EXPECT_EQ(ClientConfig::GameStringValue("other", "d"), "u1");

    SetGroup(UserGroupEnum::u0_2);
    EXPECT_TRUE(ClientConfig::GameBoolValue("switch", false));
    EXPECT_TRUE(ClientConfig::GameBoolValue("yes_switch", false));
    // "on" is not taken as true or as false, so the answer follows the caller's default; reading
    // with both defaults shows it.
    EXPECT_TRUE(ClientConfig::GameBoolValue("on_switch", true));
    EXPECT_FALSE(ClientConfig::GameBoolValue("on_switch", false));

    SetGroup(UserGroupEnum::u0_0);
    EXPECT_EQ(ClientConfig::GameIntArrayValue("steps"), (std::vector<std::int32_t>{1, 2, 3}));
    // One bad piece discards the whole array: 1|x|3 gives the caller's {7}, not {1, 3}.
    EXPECT_EQ(ClientConfig::GameIntArrayValue("bad_steps", {7}), (std::vector<std::int32_t>{7}));
    EXPECT_EQ(ClientConfig::GameStringArrayValue("names"), (std::vector<std::string>{"a", "b"}));
    EXPECT_FLOAT_EQ(ClientConfig::GameFloatValue("ratio", 0), 0.5f);

    // A number that is no group reads Value.
    SetGroup(static_cast<UserGroupEnum>(7));
    EXPECT_EQ(ClientConfig::GameIntValue("lives", 9), 5);
}

TEST_F(ConfigFacadeTest, ATextThatDoesNotConvertGivesEachCallerItsOwnDefault) {
    tables_->SetTableText("config_client_game", Csv(kGameHeader, {"count,,many,,,"}));
    // Two reads with different defaults are needed: had the first failed conversion been
    // remembered together with its default, the second would give 1.
    EXPECT_EQ(ClientConfig::GameIntValue("count", 1), 1);
    EXPECT_EQ(ClientConfig::GameIntValue("count", 2), 2);
}

TEST_F(ConfigFacadeTest, MissingKeysGiveTheDefaultAndAreReportedOnce) {
    tables_->SetTableText("config_client_game", Csv(kGameHeader, {"known,1,1,1,1,1"}));
    tables_->SetTableText("config_server_game", Csv("Key,Value", {"life_max_count,5", "server_only,3"}));
    EXPECT_EQ(ClientConfig::GameIntValue("nothing", 42), 42);
    EXPECT_EQ(ClientConfig::GameIntValue("nothing", 43), 43);
    auto reports = Fatals("config key 404 key: nothing type: ConfigClientGameRawMeta");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].level, "P2");

    EXPECT_EQ(ServerConfig::GameIntValue("life_max_count", 0), 5);
    EXPECT_EQ(ServerConfig::GameIntValue("server_only", 0), 3);
    EXPECT_EQ(ClientConfig::GameIntValue("server_only", -1), -1) << "each facade reads its own table";
}

TEST_F(ConfigFacadeTest, InterceptorsAreAskedInPriorityOrderBeforeTheTable) {
    tables_->SetTableText("config_server_game", Csv("Key,Value", {"life_max_count,5"}));
    std::vector<std::string> asked;
    auto a = std::make_shared<Answering>(1, std::nullopt, &asked, "A");
    auto b = std::make_shared<Answering>(0, std::nullopt, &asked, "B");
    auto c = std::make_shared<Answering>(1, std::nullopt, &asked, "C");
    // A, B and C have the priorities 1, 0 and 1. The lower number is asked first and equals keep
    // their order of registration, hence B, A, C.
    ServerConfig::RegisterGameConfigInterceptor(a);
    ServerConfig::RegisterGameConfigInterceptor(b);
    ServerConfig::RegisterGameConfigInterceptor(c);
    // Registering A again or a null pointer changes nothing. X has B's priority but is another
    // object, so removing it must leave B in place.
    ServerConfig::RegisterGameConfigInterceptor(a);
    ServerConfig::RegisterGameConfigInterceptor(nullptr);
    ServerConfig::UnRegisterGameConfigInterceptor(std::make_shared<Answering>(0, std::nullopt, nullptr, "X"));
    EXPECT_EQ(ServerConfig::GameIntValue("life_max_count", 0), 5);
    EXPECT_EQ(asked, (std::vector<std::string>{"B", "A", "C"}));

    // An answer wins over the table; one of the wrong kind is ignored and logged.
    auto wrongKind = std::make_shared<Answering>(-2, GameValue(true), nullptr, "W");
    auto pass = std::make_shared<Answering>(-1, GameValue(std::int32_t{8}), nullptr, "P");
    ServerConfig::RegisterGameConfigInterceptor(wrongKind);
    ServerConfig::RegisterGameConfigInterceptor(pass);
    EXPECT_EQ(ServerConfig::GameIntValue("life_max_count", 0), 8);
    EXPECT_EQ(Fatals("another kind").size(), 1u);
    ServerConfig::UnRegisterGameConfigInterceptor(pass);
    EXPECT_EQ(ServerConfig::GameIntValue("life_max_count", 0), 5);
}

TEST_F(ConfigFacadeTest, ShopVariantFollowsTheGroupsGameValue) {
    // The value names the shop table for a group: for U1_0 a loaded one, written with its .csv
    // ending, and for U2_0 one that is not loaded, which falls back to config_client_shop_u0_0 and
    // logs the missing name.
    tables_->SetTableText(
        "config_client_game",
        Csv(kGameHeader, {"user_group_shop,,,config_client_shop_u2_0.csv,config_client_shop_u9_9,"}));
    tables_->SetTableText("config_client_shop_u0_0", Csv("GroupId,Priority,RecommendType", {"base,1,Hot"}));
    tables_->SetTableText("config_client_shop_u2_0",
                          Csv("GroupId,Priority,RecommendType", {"rich,2,normal"}));

    EXPECT_EQ((*ClientConfig::GetRawMetas<ConfigClientShopRawMeta>())[0]->GroupId, "base");
    SetGroup(UserGroupEnum::u1_0);
    auto shop = ClientConfig::GetRawMetas<ConfigClientShopRawMeta>();
    ASSERT_EQ(shop->size(), 1u);
    EXPECT_EQ((*shop)[0]->GroupId, "rich");
    EXPECT_EQ((*shop)[0]->RecommendType, ProductRecommendType::Normal);
    EXPECT_EQ(ClientConfig::GetRawMeta<ConfigClientShopRawMeta>("rich")->Priority, 2);

    SetGroup(UserGroupEnum::u2_0);
    EXPECT_EQ((*ClientConfig::GetRawMetas<ConfigClientShopRawMeta>())[0]->GroupId, "base");
    EXPECT_EQ(Fatals("csv not found: config_client_shop_u9_9 ").size(), 1u);
    EXPECT_EQ(Fatals("csv not found:")[0].level, "P0");
}

// A complete row type that no provider of the facades lists; asking for it must throw rather than
// give an empty list.
struct Unlisted : RawMeta<Unlisted> {
    std::int32_t Id = 0;
};
RAW_META_COLUMNS(Unlisted, RawMetaKey("Id", &Row::Id));
LOGIC_REGISTER(Unlisted);

class Duplicate : public SingleCsvProvider {
public:
    Duplicate() { SetCsvTypeMapper({{"config_server_game", &RawMetaTypeOf<ConfigServerGameRawMeta>()}}); }
};

TEST_F(ConfigFacadeTest, SetUpFaultsAreErrors) {
    EXPECT_THROW(ServerConfig::GetRawMetas<Unlisted>(), ConfigException);
    std::vector<std::unique_ptr<ISingleCsvProvider>> extra;
    extra.push_back(std::make_unique<Duplicate>());
    // Initialize itself accepts the clash of names; it comes to light when the merged mapper is
    // asked for.
    ServerConfig::Initialize({}, std::move(extra));
    EXPECT_THROW(ServerConfig::GetConfigMapper(), ConfigException);

    // One type under two names within a provider is refused in the constructor, before a facade is
    // involved.
    class TwoNames : public SingleCsvProvider {
    public:
        TwoNames() {
            SetCsvTypeMapper(
                {{"config_a", &RawMetaTypeOf<Unlisted>()}, {"config_b", &RawMetaTypeOf<Unlisted>()}});
        }
    };
    EXPECT_THROW(TwoNames{}, ConfigException);
}

TEST_F(ConfigFacadeTest, BothFacadesServeEveryCatalogueTableOnce) {
    CsvMapper all = CsvTableSource::FacadeTables();
    // 56 names in all; adding a table to a facade or taking one away has to change this sum.
    EXPECT_EQ(all.size(), 17u + 32u + 3u + 4u);
    EXPECT_EQ(all.at("config_client_level_dda_param_u0_2"),
              &RawMetaTypeOf<ConfigClientLevelDdaParamRawMeta>());
    EXPECT_EQ(all.at("config_level"), &RawMetaTypeOf<ConfigLevelRawMeta>());
    EXPECT_EQ(ServerConfig::GetCmsMapper().size(), 1u);
    EXPECT_EQ(ClientConfig::GetCmsMapper().size(), 1u);
}

}  // namespace configfacadetest
