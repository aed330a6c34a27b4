// The asset, purchase, story and user-group actions, with the refusal of what cannot be paid.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "state/rules/tests/actions_test_support.h"
#include "testing/files.h"

namespace {

using namespace actionstest;
using Corvane::ServerData::Actions::UserGroupEnum;
using Corvane::ServerData::Attributes::LifeState;
namespace Attr = Infrastructure::Durnel::Attr;

// Top of the int32 range, for the rows where a gain would carry the stored count past it.
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

class AssetActionsTest : public ActionsTest {
protected:
    void SetUp() override { StartGame(); }

    // Lives are kept in the life node and not among the asset counts, so a table row may name
    // either kind and still be read back the same way.
    static std::int32_t Owned(AssetEnum id) {
        return id == AssetEnum::life ? Life().current_life() : Count(id);
    }
    static std::int32_t End(AssetEnum id) {
        return Entry(storetest::Root().asset().end_timestamps(), ToInt(id));
    }
};

// Each row runs one action on a reward text and compares the stock, the reports and the failure
// log together, so a grant that was applied only in part shows in at least one of them.
TEST_F(AssetActionsTest, AGainGrantsEveryItemOrNothing) {
    struct Case {
        const char* action;
        const char* text;
        std::int32_t coins;
        bool ran;
        std::int32_t coinsAfter, undoAfter;
        std::vector<std::string> reports;
    };
    // In the overflow row the player holds kIntMax - 10 coins and the text adds 50, which would
    // end 40 past the range. The undo stands first in that text, so an undoAfter of 0 proves that
    // the first item is not kept when the second fails.
    const Case cases[] = {
        {"gain_assets", "901|100_50", 10, true, 60, 0, {"get 100 50 shop"}},  // the box itself is not granted
        {"gain_assets", "100_20;502_2", 10, true, 30, 2, {"get 100 20 shop", "get 502 2 shop"}},
        {"gain_reward_and_report", "502_1", 10, true, 10, 1, {"get 502 1 shop"}},
        // A text that does not read grants nothing: never the parser's fallback of 100 coins.
        {"gain_assets", "abc", 10, false, 10, 0, {}},
        {"gain_reward_and_report", "", 10, false, 10, 0, {}},
        {"gain_reward_and_report", "100_x", 10, false, 10, 0, {}},
        {"gain_reward_and_report", "901|", 10, false, 10, 0, {}},
        {"gain_reward_and_report", "12345_7", 10, false, 10, 0, {}},  // no asset row
        // An item that would take coins below zero or past the int32 range: the earlier item goes too.
        {"gain_assets", "502_1;100_-50", 10, false, 10, 0, {}},
        {"gain_assets", "502_1;100_50", kIntMax - 10, false, kIntMax - 10, 0, {}},
        // A negative amount would be a spend, affordable or not: the whole text is refused.
        {"gain_assets", "502_1;100_-5", 100, false, 100, 0, {}},
        {"gain_reward_and_report", "901|100_-5", 100, false, 100, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Drops every count, undo included, which SetCount below does not seed; otherwise the
        // undos granted by one row would be added to the next row's result.
        storetest::Root().mutable_asset()->clear_current_assets();
        SetCount(AssetEnum::coin, c.coins);
        // The comparisons below are exact, so reports and failures of the previous row must not
        // remain.
        ClearRecords();
        EXPECT_EQ(Run(c.action, {Logic::Object(c.text), Logic::Object("shop")}), c.ran);
        EXPECT_EQ(Count(AssetEnum::coin), c.coinsAfter);
        EXPECT_EQ(Count(AssetEnum::undo), c.undoAfter);
        EXPECT_EQ(reporter->calls, c.reports);
        // A refusal leaves exactly one failure entry and a successful run leaves none, so the log
        // must agree with what Run answered.
        EXPECT_EQ(Failed(c.action).size(), c.ran ? 0u : 1u);
    }
}

// For a timed asset the count in the text is minutes, while the stored end is in seconds: "801_30"
// adds 30 * 60 = 1800.
TEST_F(AssetActionsTest, ATimedGainExtendsFromTheLaterOfNowAndTheOldEnd) {
    auto& ends = *storetest::Root().mutable_asset()->mutable_end_timestamps();
    // The old period ended 50 seconds ago. Counting on from it would give Now() + 1750; the
    // expected Now() + 1800 shows that an expired end is ignored.
    ends[801] = Now() - 50;
    ASSERT_TRUE(Run("gain_assets", {Logic::Object("801_30"), Logic::Object("pass")}));
    EXPECT_EQ(End(AssetEnum::unlimited_extra_space_booster), Now() + 1800);
    // This time 600 seconds are still running, and they are kept: 600 + 1800 = 2400 from now.
    ends[801] = Now() + 600;
    ASSERT_TRUE(Run("gain_assets", {Logic::Object("801_30"), Logic::Object("pass")}));
    EXPECT_EQ(End(AssetEnum::unlimited_extra_space_booster), Now() + 2400);

    // Unlimited lives as a timed gain fill the lives and start the period.
    Life().set_current_life(2);
    // 300 is timed too, but its end is read from the life node and not from the asset end times:
    // 60 minutes give Now() + 3600. The stock was set to 2 just before, so the 5 below can only
    // come from the refill.
    ASSERT_TRUE(Run("gain_assets", {Logic::Object("300_60"), Logic::Object("pass")}));
    EXPECT_EQ(Life().current_life(), 5);
    EXPECT_EQ(Life().state(), static_cast<std::int32_t>(LifeState::Unlimited));
    EXPECT_EQ(Life().unlimited_end_timestamp(), Now() + 3600);
    // Holds all three gains, since nothing clears the records in between. The reported amount is
    // the number in the text, in minutes, and not the seconds added.
    EXPECT_EQ(reporter->calls,
              (std::vector<std::string>{"get 801 30 pass", "get 801 30 pass", "get 300 60 pass"}));
}

// Two outcomes look alike in the stock but differ in the result: a change that does not apply to
// the asset runs and does nothing, while one that would leave the range is refused and logged.
TEST_F(AssetActionsTest, CountChangesAndSpendsAreRefusedBelowZeroAndPastTheRange) {
    struct Case {
        const char* action;
        AssetEnum id;
        // The count is a signed change for change_asset_by_count but a price for expense_coin, so
        // 30 takes 100 coins down to 70 there. The owned value is the stock before the run.
        std::int32_t count, owned;
        bool ran;
        std::int32_t ownedAfter;
        std::vector<std::string> reports;
    };
    // The sign picks the report: -3 is reported as "use 502 3" with the sign dropped, while 0 and
    // 2 are reported as "get". The smallest int32 has its own row because its magnitude does not
    // fit an int32, so it cannot simply be negated on the way to a spend.
    const Case cases[] = {
        {"change_asset_by_count", AssetEnum::undo, -3, 5, true, 2, {"use 502 3 r"}},
        {"change_asset_by_count", AssetEnum::undo, 2, 0, true, 2, {"get 502 2 r"}},
        {"change_asset_by_count", AssetEnum::undo, 0, 4, true, 4, {"get 502 0 r"}},
        {"change_asset_by_count", AssetEnum::unlimited_extra_space_booster, -1, 0, true, 0, {}},  // timed
        {"change_asset_by_count", AssetEnum::new_shuffle, 1, 0, true, 0, {}},                     // no row
        {"change_asset_by_count", AssetEnum::undo, -3, 2, false, 2, {}},
        {"change_asset_by_count", AssetEnum::life, -3, 1, false, 1, {}},
        {"change_asset_by_count", AssetEnum::coin, 1, kIntMax, false, kIntMax, {}},
        {"change_asset_by_count", AssetEnum::coin, std::numeric_limits<std::int32_t>::min(), 5, false, 5, {}},
        {"expense_coin", AssetEnum::coin, 30, 100, true, 70, {"use 100 30 r"}},
        {"expense_coin", AssetEnum::coin, 130, 100, false, 100, {}},
        {"expense_coin", AssetEnum::coin, -5, 100, false, 100, {}},  // a negative price would pay the player
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + std::to_string(ToInt(c.id)) + " by " +
                     std::to_string(c.count));
        storetest::Root().mutable_asset()->clear_current_assets();
        // Seeds the same place that Owned reads for lives; a value written among the asset counts
        // would not be seen there.
        if (c.id == AssetEnum::life) {
            Life().set_current_life(c.owned);
        } else {
            SetCount(c.id, c.owned);
        }
        ClearRecords();
        // Only expense_coin goes without an asset id, as it deals in coins alone. The std::string
        // on the right makes this a comparison of characters; two const char* would compare
        // addresses.
        const Logic::List args = c.action == std::string("expense_coin")
                                     ? Logic::List{Logic::Object(c.count), Logic::Object("r")}
                                     : Logic::List{Enum(c.id), Logic::Object(c.count), Logic::Object("r")};
        EXPECT_EQ(Run(c.action, args), c.ran);
        EXPECT_EQ(Owned(c.id), c.ownedAfter);
        EXPECT_EQ(reporter->calls, c.reports);
        EXPECT_EQ(Failed(c.action).size(), c.ran ? 0u : 1u);
    }
}

// One use touches the stock, the cost and use counters of the current level, the cost log and the
// asset report. Each row checks them all, so a refused use must leave every one of them alone.
TEST_F(AssetActionsTest, UsingABoosterConsumesItBooksItsCostAndCountsTheUse) {
    struct Case {
        const char* action;
        Logic::List args;
        AssetEnum id;
        std::int32_t owned;
        bool ran;
        // The cost is the sum booked for the level, while abActions lists its parts one by one:
        // for the first row 5 + 2 = 7.
        std::int32_t ownedAfter, cost, uses;
        std::vector<std::string> abActions;
    };
    // The optional third argument of use_prop_3 names the cost: with "use_bag_spring" the use
    // books 30, without it the same asset books nothing. The last two rows are refusals, one with
    // no undo in stock and one for an asset that is owned but cannot be used.
    const Case cases[] = {
        // Two cost rows of one name each add.
        {"use_prop",
         {Enum(AssetEnum::undo), Logic::Object("play")},
         AssetEnum::undo,
         2,
         true,
         1,
         7,
         1,
         {"user_cost 5", "user_cost 2"}},
        // Not in the cost table: consumed and counted without a cost.
        {"use_prop",
         {Enum(AssetEnum::props_carvinal), Logic::Object("play")},
         AssetEnum::props_carvinal,
         1,
         true,
         0,
         0,
         1,
         {}},
        // A timed booster runs on its clock and is not consumed; its cost name has no row.
        {"use_prop",
         {Enum(AssetEnum::unlimited_extra_space), Logic::Object("play")},
         AssetEnum::unlimited_extra_space,
         0,
         true,
         0,
         0,
         1,
         {}},
        {"use_prop_3",
         {Logic::Object(502), Logic::Object("play"), Logic::Object("use_bag_spring")},
         AssetEnum::undo,
         1,
         true,
         0,
         30,
         1,
         {"user_cost 30"}},
        {"use_prop_3", {Logic::Object(502), Logic::Object("play")}, AssetEnum::undo, 1, true, 0, 0, 1, {}},
        {"use_prop", {Enum(AssetEnum::undo), Logic::Object("play")}, AssetEnum::undo, 0, false, 0, 0, 0, {}},
        {"use_prop",
         {Enum(AssetEnum::new_shuffle), Logic::Object("play")},
         AssetEnum::new_shuffle,
         1,
         false,
         1,
         0,
         0,
         {}},
    };
    auto& level = *storetest::Root().mutable_level();
    // Costs and uses are stored by level number, so this 6 is the key that the Entry checks below
    // ask for.
    level.set_current_level(6);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + std::to_string(ToInt(c.id)));
        // Both counters add up over uses of the same level, and all rows play level 6; without the
        // reset the expected values would depend on the order of the rows.
        level.clear_per_level_cost();
        level.clear_per_level_prop_use();
        storetest::Root().mutable_asset()->clear_current_assets();
        SetCount(c.id, c.owned);
        ClearRecords();
        EXPECT_EQ(Run(c.action, c.args), c.ran);
        EXPECT_EQ(Count(c.id), c.ownedAfter);
        EXPECT_EQ(Entry(level.per_level_cost(), 6), c.cost);
        EXPECT_EQ(Entry(level.per_level_prop_use(), 6), c.uses);
        EXPECT_EQ(abLog->calls, c.abActions);
        // The report says 1 even for the timed booster, whose stock does not change.
        const std::vector<std::string> report{"use " + std::to_string(ToInt(c.id)) + " 1 play"};
        EXPECT_EQ(reporter->calls, c.ran ? report : std::vector<std::string>{});
    }
}

// Follows one product through two purchases, then one product each that unlocks, is unknown, or
// has an unreadable reward. The counts and sums carry on through the whole test, so each expected
// total builds on the steps before it.
TEST_F(AssetActionsTest, APurchaseIsRecordedEachTimeAndGrantsItsReward) {
    std::vector<std::string> heard;
    // Watches the whole count map rather than one product, so the key path it hears is the map's,
    // together with the name of the action that made the change.
    Infrastructure::Durnel::Durnel::AddObserver(
        "iap.products_count",
        Attr::KeyPathValueChangedCallback(
            [&](const std::string& keyPath, const std::string& action, const Attr::AttrValue&,
                const Attr::AttrValue&) { heard.push_back(keyPath + " " + action); }));
    activities->failOnBuy = true;  // the activities' failure does not cost the player the purchase
    ASSERT_TRUE(Run("product_iap_purchased", {Logic::Object("gem_1")}));
    // Moves the clock by a minute so that the two purchases get different times, 12:00:00 and
    // 12:01:00, and their order in the list can be checked.
    Advance(60);
    ASSERT_TRUE(Run("product_iap_purchased", {Logic::Object("gem_1")}));
    // The products are made at the first purchase; one whose reward text does not read is named.
    EXPECT_EQ(Fatal("IAP-Error: productId empty_1 bad reward text []").size(), 1u);

    // Refers into the store itself, so the later checks see the purchases made after this line
    // without fetching it again.
    const auto& iap = storetest::Root().iap();
    EXPECT_EQ(iap.products_count().at("gem_1"), 2);
    // There is one entry for each product and not for each purchase: the second purchase appends
    // its time to the list in the first one's entry.
    ASSERT_EQ(iap.products_buy_times_size(), 1);
    EXPECT_EQ(iap.products_buy_times(0).key(), "ProductTimeSwitch_gem_1");
    EXPECT_EQ(std::vector<std::string>(iap.products_buy_times(0).value().begin(),
                                       iap.products_buy_times(0).value().end()),
              (std::vector<std::string>{"2026/03/10-12-00-00", "2026/03/10-12-01-00"}));
    // The purchase records, in contrast, grow by one for each purchase of a known product, even
    // when it is the same product again.
    ASSERT_EQ(iap.iap_buy_records_size(), 2);
    EXPECT_EQ(iap.iap_buy_records(1).productid(), "gem_1");
    EXPECT_EQ(iap.iap_buy_records(1).groupid(), "g1");
    EXPECT_FLOAT_EQ(iap.iap_buy_records(1).price(), 4.5f);
    EXPECT_EQ(iap.iap_buy_records(1).datetimestring(), "2026/03/10-12-01-00");
    // Two purchases at 4.5 each. The lifetime value matters beyond this test, as update_user_group
    // compares it with the revenue a row asks for.
    EXPECT_FLOAT_EQ(iap.iap_ltv(), 9.0f);
    // Each purchase grants 500 coins and 1 undo, so two give 1000 and 2.
    EXPECT_EQ(Count(AssetEnum::coin), 1000);
    EXPECT_EQ(Count(AssetEnum::undo), 2);
    EXPECT_EQ(reporter->calls, (std::vector<std::string>{"get 100 500 gem_1", "get 502 1 gem_1",
                                                         "get 100 500 gem_1", "get 502 1 gem_1"}));
    EXPECT_EQ(heard, (std::vector<std::string>{"iap.products_count product_iap_purchased",
                                               "iap.products_count product_iap_purchased"}));

    // A product that unlocks a function is recorded and grants nothing; an unknown one is only
    // counted and timed.
    ClearRecords();
    ASSERT_TRUE(Run("product_iap_purchased", {Logic::Object("unlock_1")}));
    ASSERT_TRUE(Run("product_iap_purchased", {Logic::Object("nope")}));
    // Only unlock_1 adds a record, going from 2 to 3. The unknown product has no price to add
    // either, so the whole rise from 9.0 to 10.25 belongs to unlock_1.
    EXPECT_EQ(iap.iap_buy_records_size(), 3);
    EXPECT_FLOAT_EQ(iap.iap_ltv(), 10.25f);
    EXPECT_EQ(iap.products_count().at("nope"), 1);
    // One entry each for gem_1, unlock_1 and nope: the time is noted even for a product that is
    // not found.
    EXPECT_EQ(iap.products_buy_times_size(), 3);
    EXPECT_EQ(Count(AssetEnum::coin), 1000);
    EXPECT_TRUE(reporter->calls.empty());
    EXPECT_EQ(Fatal("IAP-Error: productId nope not found").size(), 1u);

    // A reward product whose text does not read is recorded and grants nothing: never the
    // parser's fallback of 100 coins.
    ClearRecords();
    ASSERT_TRUE(Run("product_iap_purchased", {Logic::Object("empty_1")}));
    // The purchase is recorded before or regardless of the reward, so the count rises to 4 while
    // the coins stay at 1000.
    EXPECT_EQ(iap.iap_buy_records_size(), 4);
    EXPECT_EQ(Count(AssetEnum::coin), 1000);
    EXPECT_TRUE(reporter->calls.empty());
    EXPECT_EQ(Fatal("product reward null: empty_1").size(), 1u);
}

// Payment and reward belong together: either the price is taken and the items arrive, or both
// stocks stay as they were and one failure is logged.
TEST_F(AssetActionsTest, ACoinProductIsBoughtOnlyWithEnoughCoins) {
    struct Case {
        const char* productId;
        std::int32_t coins;
        bool ran;
        std::int32_t coinsAfter, undoAfter;
        // A piece of text to look for in the failure entry; null in the row that succeeds, where
        // it is not read.
        const char* failure;
    };
    // The price is 150, so 200 coins leave 50, and 149 is the closest amount that must still be
    // refused.
    const Case cases[] = {
        {"coin_undo_3", 200, true, 50, 3, nullptr},
        {"coin_undo_3", 149, false, 149, 0, "金币不足"},
        {"no_such", 200, false, 200, 0, "no coin product"},
        // A reward text that does not read sells nothing, and the price is not taken.
        {"coin_broken", 200, false, 200, 0, "bad reward text [502_three]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.productId) + " with " + std::to_string(c.coins));
        storetest::Root().mutable_asset()->clear_current_assets();
        SetCount(AssetEnum::coin, c.coins);
        ClearRecords();
        EXPECT_EQ(Run("buy_product_with_coin", {Logic::Object(c.productId), Logic::Object("level_shop")}),
                  c.ran);
        EXPECT_EQ(Count(AssetEnum::coin), c.coinsAfter);
        EXPECT_EQ(Count(AssetEnum::undo), c.undoAfter);
        if (c.ran) {
            // The order is part of the check: the price is reported as spent before the undos are
            // reported as gained, both under the source passed in.
            EXPECT_EQ(reporter->calls,
                      (std::vector<std::string>{"use 100 150 level_shop", "get 502 3 level_shop"}));
        } else {
            const auto failed = Failed("buy_product_with_coin");
            // An ASSERT, because the next line reads the first element and an empty list would
            // have none.
            ASSERT_EQ(failed.size(), 1u);
            EXPECT_NE(failed[0].find(c.failure), std::string::npos) << failed[0];
        }
    }
}

// Saving the story fills progressv2 and empties the older progress field, which is set first so
// that the emptying can be seen. The texts are stored as passed in.
TEST_F(AssetActionsTest, StoryProgressAndBoostersAreStoredWhole) {
    storetest::Root().mutable_story()->set_progress("{old}");
    ASSERT_TRUE(Run("save_story_progress", {Logic::Object("AAEC")}));
    ASSERT_TRUE(Run("record_boosters", {Logic::Object("601|602")}));
    EXPECT_EQ(storetest::Root().story().progressv2(), "AAEC");
    EXPECT_EQ(storetest::Root().story().progress(), "");
    EXPECT_EQ(storetest::Root().asset().boosters(), "601|602");
}

// The rows fix the rules: blanks around the name are ignored, the suffix keeps its case, and it
// may be "u" with one number or two. A name without such a suffix gives "all", except
// "af_initializing", which is kept as it is.
TEST_F(AssetActionsTest, TheCampaignTagIsTheGroupSuffixOfTheCampaignName) {
    const std::pair<const char*, const char*> cases[] = {
        {"promo_U1_0", "U1_0"},
        {" promo_u2_0 ", "u2_0"},
        {"a_b_u3", "u3"},
        {"af_initializing", "af_initializing"},
        {"organic", "all"},
        {"promo_x1_0", "all"},
        {"", "all"},
    };
    for (const auto& [campaign, tag] : cases)
        EXPECT_EQ(ActionCollection::ModifyCampain(campaign), tag) << campaign;
}

// A row qualifies when its campaign tag fits and the player reaches both its LT and its revenue;
// among those the highest ID wins.
TEST_F(AssetActionsTest, TheUserGroupIsTheHighestRowThatQualifies) {
    // The IDs are out of order on purpose of the check: for "organic" with 12 the first of the two
    // qualifying lines wins, for "promo_u1_0" the last, so only the ID explains both. " ALL " must
    // match like "all", and such rows are open to players with another tag as well.
    tables->SetTableText("config_server_user_group",
                         "ID,UserGroupTag,Des,CampaignTag,LT,IAPRevenue\n-,-,-,-,-,-\n-,-,-,-,-,-\n"
                         "3,u2_0,-, ALL ,0,10\n"
                         "1,u1_0,-,all,0,0\n"
                         "5,U0_2,-,U1_0,2,0\n"
                         "4,u2_0,-,u1_0,0,0\n");
    struct Case {
        const char* campaign;
        std::int32_t lt;
        float ltv;
        UserGroupEnum group;
    };
    const Case cases[] = {
        {"organic", 0, 4, UserGroupEnum::u1_0},  // row 3 wants a lifetime value of 10
        {"organic", 0, 12, UserGroupEnum::u2_0},
        {"promo_U1_0", 2, 0, UserGroupEnum::u0_2},  // the exact tag, lower-cased group name
        {"promo_U1_0", 1, 0, UserGroupEnum::u1_0},  // row 5 wants 2 login days; "u1_0" is not "U1_0"
        {"promo_u1_0", 0, 0, UserGroupEnum::u2_0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.campaign) + " lt " + std::to_string(c.lt));
        storetest::Root().mutable_iap()->set_iap_ltv(c.ltv);
        // Overwrites the group stored by the previous row, so that a run which stores nothing
        // cannot pass on a leftover.
        storetest::Root().mutable_usergroup()->set_tag(-1);
        ASSERT_TRUE(Run("update_user_group", {Logic::Object(c.campaign), Logic::Object(c.lt)}));
        EXPECT_EQ(storetest::Root().usergroup().tag(), static_cast<std::int32_t>(c.group));
    }

    // No qualifying row, and a row whose group does not parse: the first group, logged.
    tables->SetTableText("config_server_user_group",
                         "ID,UserGroupTag,Des,CampaignTag,LT,IAPRevenue\n-,-,-,-,-,-\n-,-,-,-,-,-\n"
                         "2,zz,-,u2_0,0,0\n"
                         "1,u1_0,-,all,5,0\n");
    // Starts from 1, so the 0 expected below must have been written by the action.
    storetest::Root().mutable_usergroup()->set_tag(1);
    // "organic" becomes the tag "all", which only row 1 accepts, and that row wants 5 login days
    // where the player has 0.
    ASSERT_TRUE(Run("update_user_group", {Logic::Object("organic"), Logic::Object(0)}));
    EXPECT_EQ(storetest::Root().usergroup().tag(), 0);
    EXPECT_EQ(Fatal("未找到用户分组, all").size(), 1u);
    storetest::Root().mutable_usergroup()->set_tag(1);
    // Here a row does qualify, as the tag is "u2_0", but its group "zz" is not a member of the
    // enum; the result is again 0, with a different log entry.
    ASSERT_TRUE(Run("update_user_group", {Logic::Object("x_u2_0"), Logic::Object(0)}));
    EXPECT_EQ(storetest::Root().usergroup().tag(), 0);
    EXPECT_EQ(Fatal("无法解析 zz 到枚举").size(), 1u);
}

// Runs the same action on the real table file, so the expected groups follow its content: a change
// to the thresholds there may call for new rows here.
TEST_F(AssetActionsTest, TheShippedUserGroupTableSelectsAGroupForEveryPlayer) {
    // The variable names the content folder; without it the path is relative to the working
    // directory of the test run.
    const char* content = std::getenv("CORVANE_CONTENT_DIR");
    const std::filesystem::path file = std::filesystem::path(content ? content : "content") /
                                       "config_tables" / "config_server_user_group.csv";
    const std::string table = corvane::testing::ReadFile(file);
    // Stops at a missing or empty file and names it, instead of letting every row below fail with
    // a wrong group.
    ASSERT_FALSE(table.empty()) << file;
    tables->SetTableText("config_server_user_group", table);
    struct Case {
        const char* campaign;
        std::int32_t lt;
        float ltv;
        UserGroupEnum group;
    };
    // Login days and revenue can lift a player above the campaign's own group: "promo_u1_0" gives
    // u1_0 at first, but u2_0 with 30 days and a value of 60.
    const Case cases[] = {
        {"organic", 0, 0, UserGroupEnum::u0_0},      {"organic", 30, 0, UserGroupEnum::u0_2},
        {"promo_u1_0", 0, 0, UserGroupEnum::u1_0},   {"promo_U2_0", 0, 0, UserGroupEnum::u2_0},
        {"promo_u0_2", 0, 0, UserGroupEnum::u0_2},   {"organic", 0, 5, UserGroupEnum::u1_0},
        {"promo_u1_0", 30, 60, UserGroupEnum::u2_0}, {"af_initializing", 0, 0, UserGroupEnum::u0_0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.campaign) + " lt " + std::to_string(c.lt) + " ltv " +
                     std::to_string(c.ltv));
        storetest::Root().mutable_iap()->set_iap_ltv(c.ltv);
        storetest::Root().mutable_usergroup()->set_tag(-1);
        ASSERT_TRUE(Run("update_user_group", {Logic::Object(c.campaign), Logic::Object(c.lt)}));
        EXPECT_EQ(storetest::Root().usergroup().tag(), static_cast<std::int32_t>(c.group));
    }
    // A stored group alone could also come from the fallback for players without a row. The log is
    // not cleared inside the loop, so this covers every case above.
    EXPECT_TRUE(Fatal("未找到用户分组").empty());
}

}  // namespace
