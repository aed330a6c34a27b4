// The requests facade: reads of the tree and the tables, the revive price, the worth of the
// assets, the key-value records and the product questions.
#include "state/rules/request.h"

#include <gtest/gtest.h>

#include <exception>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/component/router.h"
#include "core/logic/value.h"
#include "core/regex.h"
#include "core/routines/ruvel_coroutine.h"
#include "state/config/csv_table_source.h"
#include "state/rules/request_activities.h"
#include "state/rules/time_helper.h"
#include "state/store/attr_change_manager.h"
#include "state/store/life_values.h"
#include "state/store/tests/store_support.h"

namespace {

using Corvane::ServerData::Actions::AssetEnum;
using Corvane::ServerData::Requests::Request;
using Corvane::ServerData::Requests::ActivityRelated::IActivityQueries;
using QxFramework::DateTime;
using QxFramework::DateTimeUtils;
using storetest::AttrValue;
using storetest::RootAttr;

// Two dash rows stand between the column names and the data in all these tables. The last column
// is the weight GetAllAssetWorth applies: per piece for ByCount rows, per minute left for ByTime
// ones.
constexpr const char* kAssets =
    "AssetId,Type,Name,UnlockLevel,TargetCount,GuideOpportunity,InitialValue,DDAAssetValue\n-\n-\n"
    "100,ByCount,coin,0,0,0,0,1\n"
    "502,ByCount,undo,0,0,0,0,5\n"
    "503,ByCount,magneto,0,0,0,0,0\n"
    "801,ByTime,unlimited_extra_space_booster,0,0,0,0,2\n"
    "7777,ByCount,unknown,0,0,0,0,9\n";
// gem_small and gem_big share the group gems, and the table's own pick for that group is the first
// row, gem_small. closed_a has a complete product row, so a refusal to sell it must come from its
// group.
constexpr const char* kIap =
    "ProductId,GroupId,IapType,AssetList,BuyPrice,TagID\n-\n-\n"
    "gem_small,gems,1,100_50,1.99,0\n"
    "gem_big,gems,1,100_500,9.99,0\n"
    "starter,starter,1,100_5,0.99,0\n"
    "closed_a,closed,1,100_5,0.99,0\n";
// closed differs from the other groups only in its Switch value F. That keeps the table from
// offering closed_a and makes CanBuyPurchaseProduct refuse it.
constexpr const char* kShop =
    "GroupId,Switch,StartLevel,LtCount,StartTime,Duration,DurationCount,ResetCD,IapUiType,"
    "ProductIdPickRules\n-\n-\n"
    "gems,T,0,0,0,0,0,0,,\n"
    "starter,T,0,0,0,0,0,0,,\n"
    "closed,F,0,0,0,0,0,0,,\n";
constexpr const char* kCoin =
    "CoinProductId,RewardId,BuyPrice,AssetList\n-\n-\n"
    "coin_undo,1,120,502_1\n";
// The gradient holds three prices, one fewer than there are numbered boosters, so the fourth has
// to reuse the last. No row gives the life recover time; SmallReadsAnswerTheirValuesOrDefaults
// relies on that gap.
constexpr const char* kGame =
    "Key,Value\n-\n-\n"
    "prop_bagspring_gradient_coin_count,50|100|200\n"
    "prop_bagspring_coin_count,30\n"
    "free_bag_spring_level,5\n"
    "life_max_count,5\n";

class RequestTest : public storetest::StoreTest {
protected:
    void SetUp() override {
        tables = Corvane::Config::CsvTableSource::Install();
        tables->SetTableText("config_server_asset", kAssets);
        tables->SetTableText("config_server_iap", kIap);
        tables->SetTableText("config_server_shop", kShop);
        tables->SetTableText("config_server_coin", kCoin);
        tables->SetTableText("config_server_game", kGame);
        // Start comes after the tables are filled, so anything that reads them while starting
        // finds these rows.
        Start();
    }
    // The router root is shared by the whole process, and the handler added by Script captures
    // this fixture. Left in place, it would point at a destroyed object when the next test asks
    // for a product.
    void TearDown() override {
        RuvelCoroutine::ResetForTests();
        RouterCore::Router::ResetRootForTests();
    }

    // Writes straight into the tree, past the Request facade, and replaces the count rather than
    // adding to it.
    static void SetCount(AssetEnum id, int count) {
        (*storetest::Root().mutable_asset()->mutable_current_assets())[static_cast<int>(id)] = count;
    }
    // The pick script answers with `answer` (or fails with `failure`) when it is asked.
    void Script(Logic::Object answer, std::string failure = {}) {
        // The pattern is anchored at both ends, so it serves this one route. Each call adds a
        // handler to the root, which is why a test that changes the answer resets the router
        // first.
        RouterCore::Router::Root().Use(
            core::Regex("^pm://pm\\.iap\\.strategy/iap_pick_rules\\.lua$"),
            [this, answer, failure](std::shared_ptr<RouterCore::IRouterContext>, const std::string&,
                                    const Logic::Object& data, RouterCore::ResultCallback onResult) {
                // The group is noted before the answer is given, so a failing script still counts
                // as asked. A missing or non-text groupId shows up as "?" instead of stopping the
                // test.
                asked.push_back(Logic::Value::StringValue(Logic::Value::Get(data, "groupId")).value_or("?"));
                return Answer(answer, failure, std::move(onResult));
            });
    }
    // The parameters are taken by value because a coroutine keeps copies of them in its frame.
    // References could dangle once the handler that started it has returned.
    static engine::Routine Answer(Logic::Object answer, std::string failure,
                                  RouterCore::ResultCallback onResult) {
        if (failure.empty()) {
            onResult(answer, nullptr);
        } else {
            // A failure arrives through the same callback as a result: a null answer plus the
            // exception, whose text ends up in the logged line.
            onResult(nullptr, std::make_exception_ptr(std::runtime_error(failure)));
        }
        co_return;
    }
    // Yields frame after frame without touching the callback, so only the caller's time limit can
    // end the wait.
    static engine::Routine NeverAnswers() {
        for (;;) co_yield engine::NextFrame;
    }

    // Kept so that a test can replace a table halfway through, as the revive price test does.
    std::shared_ptr<Corvane::Config::CsvTableSource> tables;
    std::vector<std::string> asked;
};

// The result is the sum and the average per level reached, in whole numbers: 10 + 5 = 15, and 15
// over level 4 is 3.75, cut to 3.
TEST_F(RequestTest, LevelCostSumsAndAveragesOverTheCurrentLevel) {
    struct Case {
        std::vector<std::pair<int, int>> costs;
        int level;
        std::pair<int, int> expected;
    };
    const Case cases[] = {
        {{}, 7, {0, 0}},
        {{{1, 10}, {2, 5}}, 1, {15, 15}},
        {{{1, 10}, {2, 5}}, 4, {15, 3}},
    };
    for (const Case& c : cases) {
        auto& level = *storetest::Root().mutable_level();
        // The cases share one tree, so costs left by the previous case would be added to this sum.
        level.clear_per_level_cost();
        for (auto [at, cost] : c.costs) (*level.mutable_per_level_cost())[at] = cost;
        level.set_current_level(c.level);
        EXPECT_EQ(Request::GetAllLevelCost(), c.expected) << "level " << c.level;
    }
    // Reads what the last case left in the tree.
    EXPECT_EQ(Request::GetLevelCostInfo(), (std::map<int, int>{{1, 10}, {2, 5}}));
}

// Boosters 1 to 3 pay 50, 100 and 200, and booster 4 stays at 200. The unnumbered bag_spring has
// no step and pays the plain 30. Free recovery counts up to and including level 5, so level 6 pays
// 50 again.
TEST_F(RequestTest, RevivePriceFollowsTheGradientAndTheFreeLevels) {
    struct Case {
        AssetEnum booster;
        bool free;
        int level;
        int price;
    };
    const Case cases[] = {
        {AssetEnum::bag_spring_1, false, 1, 50},  {AssetEnum::bag_spring_2, false, 1, 100},
        {AssetEnum::bag_spring_3, false, 1, 200}, {AssetEnum::bag_spring_4, false, 1, 200},
        {AssetEnum::bag_spring, false, 1, 30},    {AssetEnum::bag_spring_1, true, 3, 0},
        {AssetEnum::bag_spring_1, true, 5, 0},    {AssetEnum::bag_spring_1, true, 6, 50},
    };
    for (const Case& c : cases) {
        Request::SetFreeRecover(c.free);
        storetest::Root().mutable_level()->set_current_level(c.level);
        EXPECT_EQ(Request::GetRecoverPrice(c.booster), c.price)
            << static_cast<int>(c.booster) << " free " << c.free << " level " << c.level;
    }
    // Without a gradient every booster pays the plain price.
    tables->SetTableText("config_server_game", "Key,Value\n-\n-\nprop_bagspring_coin_count,30\n");
    // The last case left free recovery switched on, and the new table has no free level row.
    // Switching it off leaves the missing gradient as the one thing tested.
    Request::SetFreeRecover(false);
    EXPECT_EQ(Request::GetRecoverPrice(AssetEnum::bag_spring_2), 30);
}

TEST_F(RequestTest, KeyValueRecordsAreUntrackedButReachTheFile) {
    // Lets the writes of the start reach the file first; otherwise the dirty check further down
    // could pass without any write from this test.
    Step();
    ASSERT_FALSE(Saver().IsDirty());
    EXPECT_EQ(Request::GetString("k", "dflt"), "dflt");
    EXPECT_EQ(Request::GetInt("k", 7), 7);
    EXPECT_EQ(Request::GetBytes("k"), std::nullopt);

    int observed = 0;
    auto observer = Infrastructure::Durnel::Attr::KeyPathValueChangedCallback(
        [&](const std::string&, const std::string&, const AttrValue&, const AttrValue&) { ++observed; });
    // The observer sits on the path that SetBytes writes below, so a tracked write there would
    // raise the counter.
    Corvane::ServerData::Durnel::AddObserver("kvpairs.bytes", observer);
    auto& changes = Infrastructure::Durnel::DurnelInner::Instance().AttrChangeMananger();
    changes.BeginTracking();

    Request::SetString("k", "text");
    Request::SetInt("k", -3);
    // The length is given because the bytes start with a zero; without it the string would end
    // there and be empty. One key also serves all three kinds, and none overwrites another.
    Request::SetBytes("k", std::string("\0\xff", 2));
    EXPECT_EQ(changes.TrackedCount(), 0u);
    changes.NotifyObservers("test");
    changes.EndTracking();
    EXPECT_EQ(observed, 0);
    // Skipping the change tracking must not skip the saving: the store still has to know that it
    // has something to write.
    EXPECT_TRUE(Saver().IsDirty());

    Step();
    // After the restart the values can no longer come from the old tree, so these reads prove that
    // the file holds them.
    Restart();
    EXPECT_EQ(Request::GetString("k"), "text");
    EXPECT_EQ(Request::GetInt("k"), -3);
    EXPECT_EQ(Request::GetBytes("k"), std::string("\0\xff", 2));
}

TEST_F(RequestTest, OldPurchasesBecomeRecordsOnce) {
    auto& iap = *storetest::Root().mutable_iap();
    (*iap.mutable_products_count())["gem_small"] = 3;
    (*iap.mutable_products_count())["starter"] = 1;
    (*iap.mutable_products_count())["gone"] = 2;
    // With the flag off, the first read of the records converts the old counts.
    iap.set_has_convert_to_record(false);

    auto records = Request::GetPurchasedProductRecords();
    // Each known product gives one record, whatever its count: gem_small has 3 and still yields
    // one. gone has no table row, so it is logged and left out.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].ProductId, "gem_small");
    EXPECT_FLOAT_EQ(records[0].BuyPrice, 1.99f);
    EXPECT_EQ(records[0].GroupId, "gems");
    EXPECT_EQ(records[0].DateTime, DateTime(2026, 3, 10, 12));
    EXPECT_EQ(records[1].ProductId, "starter");
    EXPECT_EQ(Fatal("IAP-Error: productId gone not found").size(), 1u);
    EXPECT_TRUE(iap.has_convert_to_record());

    // The flag is now set, so a second read converts nothing and the number stays at 2 instead of
    // growing to 4.
    EXPECT_EQ(Request::GetPurchasedProductRecords().size(), 2u);
    // The history adds the counts, 3 + 1 + 2, and so still includes the product that got no
    // record.
    EXPECT_EQ(Request::GetHistoryUserIapCount(), 6);
}

// A script's pick counts when it belongs to the group asked for, even if that group is switched
// off. With another group's product or a failure, the table's pick is used and the reason logged.
TEST_F(RequestTest, TheScriptPicksAProductOfTheGroupElseTheTableDoes) {
    struct Case {
        const char* name;
        Logic::Object answer;
        const char* failure;
        const char* group;
        const char* picked;
        const char* logged;  // empty: nothing logged
    };
    const Case cases[] = {
        {"the script's pick", Logic::Object("gem_big"), "", "gems", "gem_big", ""},
        {"a product of another group", Logic::Object("starter"), "", "gems", "gem_small",
         "no_productId_from_lua groupId:gems productId:gem_small luaProductId:starter isFinish:true"},
        {"a failing script", nullptr, "boom", "gems", "gem_small", "Expect an String: boom"},
        {"the script's pick needs no sale rules", Logic::Object("closed_a"), "", "closed", "closed_a", ""},
        {"a group that cannot be sold", Logic::Object(""), "", "closed", "", ""},
    };
    for (const Case& c : cases) {
        // Drops the handler of the previous case, so that this case's script is the one that
        // answers.
        RouterCore::Router::ResetRootForTests();
        Script(c.answer, c.failure);
        lines.clear();
        asked.clear();
        EXPECT_EQ(Request::GetProductIdFromGroupIdAsync(c.group, -1), c.picked) << c.name;
        EXPECT_EQ(asked, std::vector<std::string>{c.group}) << c.name;
        if (*c.logged) {
            EXPECT_EQ(Fatal(c.logged).size(), 1u) << c.name;
        } else {
            // The message is built only when the check fails, so front() does not run on an empty
            // list.
            EXPECT_TRUE(lines.empty()) << c.name << ": " << lines.front().msg;
        }
    }
}

TEST_F(RequestTest, WithoutAnAnsweringScriptTheTableAnswers) {
    // No strategy host yet: nothing serves the route.
    EXPECT_EQ(Request::GetProductIdFromGroupIdAsync("gems", 0.1f), "gem_small");
    // isFinish tells the two situations apart: false means that no answer came, true that one came
    // and was not usable.
    EXPECT_EQ(
        Fatal("no_productId_from_lua groupId:gems productId:gem_small luaProductId: isFinish:false").size(),
        1u);
    // A script that does not answer in time.
    RouterCore::Router::Root().Use(
        core::Regex("iap_pick_rules"),
        [](std::shared_ptr<RouterCore::IRouterContext>, const std::string&, const Logic::Object&,
           RouterCore::ResultCallback) { return NeverAnswers(); });
    // The limit of a hundredth of a second ends the wait, and the group's single product comes
    // from the table.
    EXPECT_EQ(Request::GetProductIdFromGroupIdAsync("starter", 0.01f), "starter");
    EXPECT_EQ(Request::GetProductIdFromGroupIdAsync("no_such_group", 0.01f), "");
}

// Coins give 10 * 1, undo 2 * 5 and the booster 30 minutes * 2, which makes 80; the 100 magnetos
// weigh 0. A booster that ended a minute ago adds nothing and takes nothing away, which leaves 20.
TEST_F(RequestTest, AssetWorthWeighsCountsAndMinutesLeft) {
    SetCount(AssetEnum::coin, 10);
    SetCount(AssetEnum::undo, 2);
    SetCount(AssetEnum::magneto, 100);  // worth nothing
    // End times are kept in seconds, hence the 30 * 60 for half an hour.
    const int now = DateTimeUtils::Since1970(DateTime::Now());
    (*storetest::Root().mutable_asset()->mutable_end_timestamps())[801] = now + 30 * 60;
    EXPECT_FLOAT_EQ(Request::GetAllAssetWorth(), 10 * 1 + 2 * 5 + 30 * 2);
    (*storetest::Root().mutable_asset()->mutable_end_timestamps())[801] = now - 60;
    EXPECT_FLOAT_EQ(Request::GetAllAssetWorth(), 20);
}

TEST_F(RequestTest, SmallReadsAnswerTheirValuesOrDefaults) {
    (*storetest::Root().mutable_asset()->mutable_reward_ad_buy_times_dict())[200] = 2;
    EXPECT_EQ(Request::GetRewardAdBuyTimes(AssetEnum::life), 2);
    EXPECT_EQ(Request::GetRewardAdBuyTimes(AssetEnum::coin), 0);
    EXPECT_EQ(Request::GetMaxLife(), 5);
    // Missing from the table: the packaged value, never 0.
    EXPECT_EQ(Request::GetLifeRecoverMinute(), Corvane::ServerData::LifeValues::DefaultRecoverMinute);

    EXPECT_EQ(Request::GetCoinProductInfo("coin_undo"), (std::pair<std::int32_t, std::string>{120, "502_1"}));
    // An unknown product gives price 0 and an empty asset text, and the fatal log line is what
    // marks the miss.
    EXPECT_EQ(Request::GetCoinProductInfo("nope"), (std::pair<std::int32_t, std::string>{0, ""}));
    EXPECT_EQ(Fatal("No this coin productId  : nope").size(), 1u);

    EXPECT_EQ(Request::GetPvpActivitySelfDefaultName(), "You");
    // No activities installed: nothing runs and nothing is handed out.
    Request::LaunchActivitySystems(nullptr, {});
    EXPECT_FALSE(Request::GetInfo<Corvane::ServerData::Requests::ActivityRelated::ActivityObject>(
        Corvane::ServerData::Requests::ActivityRelated::ActivityType::GoldenCup));
    EXPECT_FALSE(Request::GetBiWeeklyWeekInfo());
    EXPECT_TRUE(Request::GetAllActivityTypes().empty());
}

// A purchase needs both consents. The shop allows gem_big but the activities refuse it; the
// activities allow closed_a but its group is switched off.
TEST_F(RequestTest, ActivitiesHaveTheLastWordOnAPurchase) {
    struct Activities : IActivityQueries {
        bool CanBuy(const std::string& productId) override { return productId != "gem_big"; }
        std::string GetSelfName() override { return "Ada"; }
    };
    IActivityQueries::SetInstance(std::make_shared<Activities>());
    EXPECT_TRUE(Request::CanBuyPurchaseProduct("gems", "gem_small"));
    EXPECT_FALSE(Request::CanBuyPurchaseProduct("gems", "gem_big"));
    EXPECT_FALSE(Request::CanBuyPurchaseProduct("closed", "closed_a"));
    EXPECT_EQ(Request::GetPvpActivitySelfDefaultName(), "Ada");
}

}  // namespace
