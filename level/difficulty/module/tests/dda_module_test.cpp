/*
 * Tests the difficulty module through its router routes and its configuration through in-memory
 * tables. The fixture resets the shared singletons, routes and settings around each test, then
 * Send drives one route for a few frames and collects the answer. The other tests use a
 * ZurDdaConfig directly, replacing table texts to see which values are read afresh and which are
 * kept.
 */
#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "activities/activity_zur_helper.h"
#include "core/component/router.h"
#include "core/logic/fields.h"
#include "core/logic/value.h"
#include "core/pattern/singleton_registry.h"
#include "core/platform/qx_preferences.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "level/difficulty/dda_config.h"
#include "level/difficulty/dup_selector_v3.h"
#include "level/difficulty/module/dda_service.h"
#include "level/difficulty/module/zur_dda_config.h"
#include "level/pregame/winning_streak_manager.h"
#include "level/session/level_manager.h"
#include "state/config/client_config.h"
#include "state/config/csv_table_source.h"
#include "testing/temp_dir.h"

namespace dda_module_test {

using Logic::Dictionary;
using Logic::Object;
using ZurLevelDda::Config::ZurDdaConfig;
using ZurLevelDda::Selector::V3::DupSelectorV3;
using ZurLevelDdaInterface::App;

// A list row with just its index and id set, the id following the index: 3 gives "L3". The level
// type keeps its default.
std::shared_ptr<const Corvane::Home::Level::IConfigLevelListRawMeta> ListRow(std::int32_t index) {
    Corvane::Config::ConfigLevelListRawMeta row;
    row.LevelIndex = index;
    row.LevelId = "L" + std::to_string(index);
    return std::make_shared<const Corvane::Home::Level::ConfigLevelListRow>(row);
}

std::shared_ptr<const Corvane::Home::Level::IConfigLevelRawMeta> LevelRow() {
    Corvane::Config::ConfigLevelRawMeta row;
    row.LevelId = "L3";
    return std::make_shared<const Corvane::Home::Level::ConfigLevelRow>(row);
}

// What a route answered. The call count lets a test tell a missing answer or a double one from a
// single one.
struct Answer {
    int calls = 0;
    Object value;
    std::exception_ptr error;

    // The message of the stored exception, or an empty text without one; rethrowing is the way to
    // get at what an exception_ptr holds.
    std::string What() const {
        try {
            if (error) std::rethrow_exception(error);
        } catch (const std::exception& ex) {
            return ex.what();
        }
        return {};
    }
};

class DdaModuleTest : public ::testing::Test {
protected:
    // The resets come first, since the App and the routes made at the end must belong to this
    // test. DDAConfig in particular is reset before App::Instance(), because the App installs
    // itself as the config source when it is made.
    DdaModuleTest() {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        engine::AppPaths::SetDataPath(temp.Path());
        QxFramework::QxPreferences::SetPlatformApiForTests(nullptr);
        RouterCore::Router::ResetRootForTests();
        Corvane::Assets::Bootstrap::ResetForTests();
        ZurLevelDda::DDAConfig::ResetForTests();
        RuvelCoroutine::ResetForTests();
        tables = Corvane::Config::CsvTableSource::Install();
        App::Instance();
        ZurLevelDdaInterface::IDDAService::Use(RouterCore::Router::Root());
    }
    // Repeats the resets so that nothing set by this test, such as a config source or a route,
    // reaches the next one.
    ~DdaModuleTest() override {
        RuvelCoroutine::ResetForTests();
        ZurLevelDda::DDAConfig::ResetForTests();
        Corvane::Assets::Bootstrap::ResetForTests();
        RouterCore::Router::ResetRootForTests();
        QxFramework::QxPreferences::SetPlatformApiForTests(nullptr);
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }

    // Sends one request to the named IDDAService method and returns what its callback received;
    // calls stays 0 if the callback did not run.
    Answer Send(const std::string& method, Dictionary data) {
        Answer answer;
        engine::Routine routine = RouterCore::Router::Root().Send(
            nullptr, "zur://zur.level.dda.interface/IDDAService/" + method, Object(std::move(data)),
            [&answer](const Object& value, std::exception_ptr ex) {
                ++answer.calls;
                answer.value = value;
                answer.error = ex;
            });
        RuvelCoroutine::StartCoroutine(std::move(routine));
        e.RunFrames(3);
        return answer;
    }
    engine::GameObject* Root() { return Corvane::Assets::Bootstrap::RootObject(); }

    // Declared first, so the engine is built before the other members and destroyed after them.
    // Members exist before the constructor body runs, which is why temp.Path() can be used there.
    engine::Engine e;
    corvane::testing::TempDir temp{"dda-module"};
    std::shared_ptr<Corvane::Config::CsvTableSource> tables;
};

// The fixture registers the routes but adds no DDAService, so each route must answer once with an
// error instead of staying silent.
TEST_F(DdaModuleTest, RoutesWithoutTheServiceSayItIsMissing) {
    const Dictionary row{{"levelListRawMeta", Logic::detail::Box(ListRow(3))}};
    for (const char* method : {"GetK1DupParaIndex", "ShouldUseNewDDA", "DeviceLevelId"}) {
        Answer answer = Send(method, row);
        EXPECT_EQ(answer.calls, 1) << method;
        EXPECT_NE(answer.What().find("not found service: IDDAService"), std::string::npos) << method;
    }
}

TEST_F(DdaModuleTest, RoutesServeTheSelection) {
    // Adding the component is what makes the service available to the routes registered by the
    // fixture.
    engine::GameObject::Create("dda", Root())->AddComponent<ZurLevelDda::DDAService>();
    const Dictionary row{{"levelListRawMeta", Logic::detail::Box(ListRow(3))}};

    Answer id = Send("DeviceLevelId", row);
    EXPECT_EQ(id.error, nullptr) << id.What();
    EXPECT_EQ(Logic::Value::StringValue(id.value), "L3");

    Answer use = Send("ShouldUseNewDDA", row);
    EXPECT_EQ(use.error, nullptr) << use.What();
    ASSERT_NE(use.value.As<bool>(), nullptr);
    // No switch has been turned on in this test, so the plain selection is expected.
    EXPECT_FALSE(*use.value.As<bool>());

    Answer start = Send("GetK1DupParaIndex", row);
    EXPECT_EQ(start.error, nullptr) << start.What();
    const auto* pair = start.value.As<std::pair<std::int32_t, std::string>>();
    ASSERT_NE(pair, nullptr);
    // Index 0 with an empty status is the plain selector's fixed start, in line with the answer
    // above.
    EXPECT_EQ(*pair, std::make_pair(0, std::string()));

    // useDDA is passed as true although the switches are off: the flag alone picks the selector.
    // The new one gives start 4 plus a play count of 0, while the plain one would ignore the 4.
    Answer index = Send("GetKnDupParaIndex", Dictionary{{"levelRawMeta", Logic::detail::Box(LevelRow())},
                                                        {"useDDA", true},
                                                        {"levelIndexFromZero", 2},
                                                        {"k1DupIndex", 4}});
    EXPECT_EQ(index.error, nullptr) << index.What();
    EXPECT_EQ(Logic::Value::IntValue(index.value), 4);

    // A base of 6 is saved first so that the purchase has something to clear.
    QxFramework::QxPreferences::SetInt(DupSelectorV3::CurrentDDAParamKey, 6);
    Answer bought = Send("OnIapBuySuccess", {});
    // This operation takes no callback, so its effect is checked in the preferences instead.
    EXPECT_EQ(bought.calls, 0);
    // The fallback is 0, so reading -1 proves that the value was written and not just absent.
    EXPECT_EQ(QxFramework::QxPreferences::GetInt(DupSelectorV3::CurrentDDAParamKey, 0), -1);
}

TEST_F(DdaModuleTest, TheGamesConfigIsTheOneTheSelectionReads) {
    // The component must exist before the App is first asked for its config, because the App keeps
    // the result of that lookup.
    auto* config = engine::GameObject::Create("configs", Root())->AddComponent<ZurDdaConfig>();
    // The App looks its config up once per process: only this test asks it. The App installs
    // itself as the selection's source when it is made.
    ZurLevelDda::DDAConfig::SetConfigSource([] { return App::Instance().Config(); });
    EXPECT_EQ(App::Instance().Config(), config);
    // Comparing addresses shows that the selection reads this very object and not the stored
    // defaults.
    EXPECT_EQ(&ZurLevelDda::DDAConfig::Config(), config);
    // The level rows come from the level manager.
    tables->SetTableText("config_level_list", "LevelIndex,LevelId,LevelType\n-\n-\n1,L1,0\n2,L2|L3,1\n");
    // Row indexes count from zero, so 1 asks for the row whose LevelIndex is 2.
    auto row = ZurLevelDda::DDAConfig::GetLevelManager().GetLevelListRawMeta(1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->LevelId(), "L2|L3");
    EXPECT_EQ(ZurLevelDda::DDAConfig::GetLevelManager().GetCurrentLevelIndex(),
              Corvane::Home::Level::LevelManager::Instance().GetCurrentLevelIndex());
}

// Reads the defaults before a table is set, then the same getters after one is set, which shows
// that these values are not kept from the first read.
TEST_F(DdaModuleTest, ConfigReadsTheGameValuesWithTheirDefaults) {
    ZurDdaConfig config;
    EXPECT_FALSE(config.DdaSwitch());
    EXPECT_EQ(config.DefaultDupPara(), 5);
    EXPECT_EQ(config.IapProtectDuration(), 30);
    EXPECT_EQ(config.IapProtectLevel(), 10);
    EXPECT_FLOAT_EQ(config.LifeBuffWeight(), 1);
    EXPECT_EQ(config.ViziReruvProgress(), -1);
    EXPECT_EQ(config.UserGroup(), "u0_0");
    // The group columns hold equal values, so the result does not depend on the player's group.
    // The keys must be spelled exactly as the config looks them up.
    tables->SetTableText("config_client_game",
                         "Key,Value,U0_0,U1_0,U2_0,U0_2\n-\n-\n"
                         "level_dda_switch_hard,T,T,T,T,T\n"
                         "level_dda_default_dup_para,3,3,3,3,3\n"
                         "level_dda_iap_protect_druation,45,45,45,45,45\n"
                         "level_dda_vizireruv_weight,0.5|1,0.5|1,0.5|1,0.5|1,0.5|1\n"
                         "level_dda_space_buffer_weight,2.5,2.5,2.5,2.5,2.5\n");
    EXPECT_TRUE(config.DdaSwitchHard());
    // The table has no row for the normal switch, so its default still answers while the hard
    // switch is on.
    EXPECT_FALSE(config.DdaSwitchNormal());
    EXPECT_EQ(config.DefaultDupPara(), 3);
    EXPECT_EQ(config.IapProtectDuration(), 45);
    EXPECT_EQ(config.ViziReruvWeight(), "0.5|1");
    EXPECT_FLOAT_EQ(config.SpaceBuffWeight(), 2.5f);
    // The win streak is the one the level managers keep.
    EXPECT_EQ(config.WinningStreak(), 0);
    // Two wins are added to the shared manager, and the config object made earlier must see them.
    Corvane::Home::PreGame::Data::WinningStreakManager::Instance().AddLevelWinningStreak();
    Corvane::Home::PreGame::Data::WinningStreakManager::Instance().AddLevelWinningStreak();
    EXPECT_EQ(config.WinningStreak(), 2);
}

// A lava race as the difficulty pick sees it.
class LavaRace final : public Corvane::Activities::ISystemBase {
public:
    std::int32_t GetActivityId() const override { return 13; }
    // Detail data also exists while settling, and the progress is 3 in every state, so the retain
    // icon is what tells a running race from a settling one.
    bool HasDetailData() const override { return racing || settling; }
    bool CanShowRetainIcon() const override { return racing; }
    std::pair<std::int32_t, std::int32_t> GetCurrentProgress() const override { return {3, 35}; }
    bool racing = false;
    bool settling = false;
};

class LavaScript final : public Corvane::Activities::IActivitySystemScript {
public:
    std::shared_ptr<Corvane::Activities::ISystemBase> GetSystemBase() override { return race; }
    // Public and shared, so that the test can change the flags of the same race that the config
    // sees.
    std::shared_ptr<LavaRace> race = std::make_shared<LavaRace>();
};

// Expects the race's progress while it is running and -1 while it is settling, idle or not
// registered.
TEST_F(DdaModuleTest, TheLavaProgressCountsOnlyDuringARace) {
    using Corvane::Activities::ActivityZurHelper;
    ZurDdaConfig config;
    // Lives on the stack while the helper is given its address, so the systems are cleared before
    // the test ends.
    LavaScript script;
    ASSERT_TRUE(ActivityZurHelper::RegisterSystem(&script));
    struct Case {
        bool racing;
        bool settling;
        std::int32_t progress;
    };
    for (const auto& c : {Case{true, false, 3}, Case{false, true, -1}, Case{false, false, -1}}) {
        script.race->racing = c.racing;
        script.race->settling = c.settling;
        EXPECT_EQ(config.ViziReruvProgress(), c.progress) << c.racing << c.settling;
    }
    ActivityZurHelper::ClearSystems();
    EXPECT_EQ(config.ViziReruvProgress(), -1);
}

// Checks the order and the parsing of both tables, then that they are kept for one group and read
// again for another.
TEST_F(DdaModuleTest, TablesAreSortedAndKeptForTheGroup) {
    // The rows are deliberately out of order. Sorting by id text would give t1, t100, t50, so the
    // expected t1, t50, t100 shows an order by StartLevel, which the threshold search relies on.
    tables->SetTableText("config_client_level_dda_threshold",
                         "ID,StartLevel,CurrentAsset,LastLevelCost,WinningStreak,Buffer\n-\n-\n"
                         "t50,50,1|2,3,4,5\nt1,1,,,,\nt100,100,9,,,\n");
    tables->SetTableText("config_client_level_dda_param_u0_0",
                         "ID,LevelType,IapStatus,CurrentAsset,LastLevelCost,WinningStreak,Buffer,DdaParam,"
                         "DdaParamDelta\n-\n-\np1,1,0,2,3,4,5,7,-2\n");
    ZurDdaConfig config;
    auto thresholds = config.DdaThresholds();
    std::vector<std::string> ids;
    for (const auto& row : thresholds) ids.push_back(row.ID);
    EXPECT_EQ(ids, (std::vector<std::string>{"t1", "t50", "t100"}));
    EXPECT_EQ(thresholds[1].CurrentAsset, "1|2");
    EXPECT_EQ(thresholds[1].Buffer, "5");
    auto params = config.DdaParams();
    ASSERT_EQ(params.size(), 1u);
    EXPECT_EQ(params[0].DDAParam, 7);
    // A negative delta must survive parsing, since stepping uses it to lower the variant.
    EXPECT_EQ(params[0].DdaParamDelta, -2);
    EXPECT_EQ(params[0].Buffer, 5);

    // Read once for the group; another group reads both again, its own parameter table.
    tables->SetTableText("config_client_level_dda_threshold",
                         "ID,StartLevel,CurrentAsset,LastLevelCost,WinningStreak,Buffer\n-\n-\nt7,7,,,,\n");
    tables->SetTableText("config_client_level_dda_param_u1_0",
                         "ID,LevelType,IapStatus,CurrentAsset,LastLevelCost,WinningStreak,Buffer,DdaParam,"
                         "DdaParamDelta\n-\n-\nq1,0,0,0,0,0,0,2,0\n");
    // The threshold text now holds one row, so a size of 3 shows that the first reading is still
    // in use.
    EXPECT_EQ(config.DdaThresholds().size(), 3u);
    EXPECT_EQ(config.DdaParams().size(), 1u);
    Corvane::Config::ClientConfig::SetCurGroupProvider(
        [] { return Corvane::ServerData::Actions::UserGroupEnum::u1_0; });
    // For group u1_0 the U1_0 column names the parameter table, which leads to the table set above
    // with row q1.
    tables->SetTableText("config_client_game",
                         "Key,Value,U0_0,U1_0,U2_0,U0_2\n-\n-\n"
                         "user_group_level_dda_param,config_client_level_dda_param_u0_0,"
                         "config_client_level_dda_param_u0_0,config_client_level_dda_param_u1_0,"
                         "config_client_level_dda_param_u2_0,config_client_level_dda_param_u0_2\n");
    EXPECT_EQ(config.UserGroup(), "u1_0");
    // The count falls from 3 to 1, so the group change also refreshed the thresholds, although
    // their table name does not depend on the group.
    ASSERT_EQ(config.DdaThresholds().size(), 1u);
    EXPECT_EQ(config.DdaThresholds()[0].ID, "t7");
    ASSERT_EQ(config.DdaParams().size(), 1u);
    EXPECT_EQ(config.DdaParams()[0].ID, "q1");
    // Takes the provider out again, so that the group chosen here does not carry over into other
    // tests.
    Corvane::Config::ClientConfig::SetCurGroupProvider(nullptr);
}

}  // namespace dda_module_test
