/*
 * Checks the rules against a config held in plain fields, with no module or engine running. The
 * main test is a table: each row adjusts the default config, feeds a record through a list of
 * steps and compares the resulting record and the service data. The smaller tests cover the stored
 * popup rules, the limits between coin states, the icon's counts and the popup rows. Adapters give
 * the rule functions one common signature so that a row can chain them.
 */
#include "shop/offers/piggy_bank/piggy_bank_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace ZurActivityPiggyBank;

// The defaults are one grade that opens at 500 and is full at 1,000, with the loop off and no drop
// list, so a win is worth 100 coins.
class TableConfig final : public Config {
public:
    bool LoopSwitch() const override { return loop; }
    bool Enabled() const override { return enabled; }
    std::vector<std::int32_t> OpenCounts() const override { return open; }
    std::vector<std::int32_t> FullCounts() const override { return full; }
    std::vector<std::int32_t> LevelCountCollects() const override { return drops; }
    std::int32_t OldNowCoinCount() const override { return oldCoins; }
    std::int32_t OldBuyCount() const override { return oldBought; }

    bool loop = false;
    bool enabled = true;
    std::vector<std::int32_t> open{500};
    std::vector<std::int32_t> full{1000};
    std::vector<std::int32_t> drops;
    std::int32_t oldCoins = 0;
    std::int32_t oldBought = 0;
};

// The arguments run coins, purchases, pending coins, which is not the order of the record's
// fields.
PiggyBankRecord Coins(std::int32_t now, std::int32_t buy = 0, std::int32_t add = 0) {
    PiggyBankRecord r;
    r.NowCoinCount = now;
    r.BuyCount = buy;
    r.AddCount = add;
    return r;
}

// Binds the level type now and leaves config and record for the loop that runs the steps.
std::function<PiggyBankRecord(const Config&, PiggyBankRecord)> Won(
    Zur::LevelType type = Zur::LevelType::Normal) {
    return [type](const Config& c, PiggyBankRecord r) { return OnLevelPassed(c, r, type); };
}
// The config is unused; it is there to match the signature of the steps.
PiggyBankRecord Bought(const Config&, PiggyBankRecord r) {
    return OnBought(r);
}
PiggyBankRecord Started(const Config& c, PiggyBankRecord r) {
    return OnStartUp(c, r);
}
PiggyBankRecord Migrated(const Config& c, PiggyBankRecord r) {
    return Migrate(c, r);
}

// The data rows list the open amount, the capacity, the coins, the purchases, the coins added,
// then the open and flow flags.
struct RuleCase {
    const char* name;
    std::function<void(TableConfig&)> config;
    PiggyBankRecord before;
    // Applied from left to right, each on the result of the one before.
    std::vector<std::function<PiggyBankRecord(const Config&, PiggyBankRecord)>> steps;
    PiggyBankRecord after;
    PiggyBankData data;
};

TEST(PiggyBankRules, TheRecordAfterEachCase) {
    auto threeGrades = [](bool loop) {
        return [loop](TableConfig& c) {
            c.open = {300, 500, 800};
            c.full = {1000, 2000, 3000};
            c.loop = loop;
        };
    };
    const auto none = [](TableConfig&) {};
    // In the first row the first win takes the 10 coins still free; the second finds the bank full
    // and returns the record as it is, so AddCount stays 10 rather than dropping to 0.
    const RuleCase cases[] = {
        {"990 of 1,000 coins takes 10, a further win nothing",
         none,
         Coins(990),
         {Won(), Won()},
         Coins(1000, 0, 10),
         {500, 1000, 1000, 0, 10, true, false}},
        {"a full bank takes nothing until bought",
         none,
         Coins(1000, 0, 30),
         {Won()},
         Coins(1000, 0, 30),
         {500, 1000, 1000, 0, 30, true, false}},
        {"buying moves to the next grade with 0 coins",
         threeGrades(false),
         Coins(1000, 0, 40),
         {Bought, Won()},
         Coins(100, 1, 100),
         {500, 2000, 100, 1, 100, true, false}},
        {"three grades, loop off: closed after the third purchase",
         threeGrades(false),
         Coins(900, 2),
         {Bought, Won()},
         Coins(0, 3),
         {0, 0, 0, 3, 0, false, false}},
        {"three grades, loop on: the third grade repeats",
         threeGrades(true),
         Coins(900, 2),
         {Bought, Bought, Won()},
         Coins(100, 4, 100),
         {800, 3000, 100, 4, 100, true, false}},
        {"the per-level list by level type",
         [](TableConfig& c) {
             // Hard picks the second entry, 20.
             c.drops = {10, 20, 30};
         },
         Coins(0),
         {Won(Zur::LevelType::Hard)},
         Coins(20, 0, 20),
         {500, 1000, 20, 0, 20, true, false}},
        {"a MiniGame level outside the list drops its first entry",
         [](TableConfig& c) {
             // MiniGame has no entry in a list of three, so the first one, 10, applies.
             c.drops = {10, 20, 30};
         },
         Coins(0),
         {Won(Zur::LevelType::MiniGame)},
         Coins(10, 0, 10),
         {500, 1000, 10, 0, 10, true, false}},
        {"switched off: no drop",
         [](TableConfig& c) { c.enabled = false; },
         Coins(0),
         {Won()},
         Coins(0),
         {500, 1000, 0, 0, 0, true, false}},
        {"no tables: closed",
         [](TableConfig& c) {
             c.open.clear();
             c.full.clear();
             // The loop is on to show that it cannot open a bank without amounts: the index comes
             // out as -1.
             c.loop = true;
         },
         Coins(0),
         {Won()},
         Coins(0),
         {0, 0, 0, 0, 0, false, false}},
        {"a lowered capacity trims at start-up",
         [](TableConfig& c) { c.full = {800}; },
         Coins(950, 0, 50),
         {Started},
         Coins(800),
         {500, 800, 800, 0, 0, true, false}},
        {"a raised capacity changes nothing but the pending fly-in",
         none,
         Coins(950, 0, 50),
         {Started},
         Coins(950),
         {500, 1000, 950, 0, 0, true, false}},
        {"migration of 350 old coins",
         [](TableConfig& c) { c.oldCoins = 350; },
         Coins(0),
         {Migrated},
         Coins(350),
         {500, 1000, 350, 0, 0, true, false}},
        {"migration of a bought bank",
         [](TableConfig& c) {
             // Coins and a purchase are both set to show that the purchase wins: the 350 coins are
             // not carried over. One purchase also uses up the single default grade, so the data
             // shows a closed bank.
             c.oldCoins = 350;
             c.oldBought = 1;
         },
         Coins(0),
         {Migrated},
         Coins(0, 1),
         {0, 0, 0, 1, 0, false, false}},
        {"new data keeps itself",
         [](TableConfig& c) { c.oldCoins = 350; },
         Coins(20),
         {Migrated},
         Coins(20),
         {500, 1000, 20, 0, 0, true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh config for each row keeps one row's changes out of the next.
        TableConfig config;
        c.config(config);
        PiggyBankRecord record = c.before;
        for (const auto& step : c.steps) record = step(config, record);
        // Compared field by field, so a failure names the field; the two popup fields of the
        // record are not part of this check.
        EXPECT_EQ(record.BuyCount, c.after.BuyCount);
        EXPECT_EQ(record.NowCoinCount, c.after.NowCoinCount);
        EXPECT_EQ(record.AddCount, c.after.AddCount);
        EXPECT_EQ(DataOf(config, record), c.data);
    }
}

// The empty rule and the repeated one leave the string alone. So does "bank_full", because the
// lookup is by substring and "piggy_bank_full" already contains it.
TEST(PiggyBankRules, EachShowRuleIsStoredOncePerFillCycle) {
    PiggyBankRecord record;
    for (const char* rule : {"piggy_bank_can_buy", "", "piggy_bank_full", "piggy_bank_can_buy", "bank_full"})
        record = OnShowRule(record, rule);
    EXPECT_EQ(record.NeedShowFlowRule, "|piggy_bank_can_buy|piggy_bank_full");
    // A purchase starts a new fill cycle, in which each rule may be stored again.
    EXPECT_EQ(OnBought(record).NeedShowFlowRule, "");
}

TEST(PiggyBankRules, CoinStatesAndTheIconsCount) {
    // The values on both sides of each limit show that 800 already allows buying and 2,000 already
    // counts as full.
    const Grade grade{0, true, 800, 2000};
    EXPECT_STREQ(CoinStateOf(grade, 799), CoinStateNotBuy);
    EXPECT_STREQ(CoinStateOf(grade, 800), CoinStateCanBuy);
    EXPECT_STREQ(CoinStateOf(grade, 1999), CoinStateCanBuy);
    EXPECT_STREQ(CoinStateOf(grade, 2000), CoinStateFull);
    // 100 of the 500 coins are still flying in, so the icon shows 400.
    EXPECT_EQ(ShownCoinCount(Coins(500, 0, 100)), 400);
    EXPECT_EQ(ShownCoinCount(Coins(500)), 500);
    TableConfig config;
    config.full = {1000, 2000};
    EXPECT_EQ(IconFullCount(config, 1), 2000);
    EXPECT_EQ(IconFullCount(config, 5), 2000) << "past the table: its last entry";
}

// Tag 3 is set in the first two rows but stays hidden, since the tag belongs to the full state.
// The last row holds 2,400 coins of 2,000 to show that an overfilled bank is treated as full.
TEST(PiggyBankRules, ThePopupRowOfEachCoinState) {
    struct Case {
        const char* name;
        Grade grade;
        std::int32_t now;
        std::int32_t tagId;
        PopupRow row;
    } cases[] = {
        {"1,200 coins, open 800, full 2,000",
         {0, true, 800, 2000},
         1200,
         3,
         {301103, CoinStateCanBuy, false, true, ""}},
        {"below the open amount", {0, true, 800, 2000}, 799, 3, {301102, CoinStateNotBuy, false, false, ""}},
        {"full with tag 0",
         {0, true, 800, 2000},
         2000,
         0,
         {301104, CoinStateFull, false, true, BuyButtonAnimFull}},
        {"full with a tag",
         {0, true, 800, 2000},
         2400,
         7,
         {301104, CoinStateFull, true, true, BuyButtonAnimFull}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PopupRowOf(c.grade, c.now, c.tagId), c.row);
    }
}

}  // namespace
