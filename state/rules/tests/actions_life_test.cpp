// The life actions: the recovery clock, refills and unlimited lives.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "state/rules/tests/actions_test_support.h"

namespace {

using namespace actionstest;
using Corvane::ServerData::Attributes::LifeState;

// The stored life message holds its state as a plain int32, so the enumeration values are cast
// once here and can be set and compared directly.
constexpr std::int32_t kFull = static_cast<std::int32_t>(LifeState::Full);
constexpr std::int32_t kNotFull = static_cast<std::int32_t>(LifeState::NotFull);
constexpr std::int32_t kUnlimited = static_cast<std::int32_t>(LifeState::Unlimited);

class LifeActionsTest : public ActionsTest {
protected:
    // The base constructor has already installed the tables and fakes, so the game can start at
    // once.
    void SetUp() override { StartGame(); }

    // Writes the three fields straight into the store, past the actions. The waiting seconds and
    // the end of an unlimited period keep their old values, so tests that check those set them
    // separately.
    void SetLife(std::int32_t stock, std::int32_t state, std::int32_t start = 0) {
        Life().set_current_life(stock);
        Life().set_state(state);
        Life().set_recover_start_timestamp(start);
    }
};

// Whole intervals become lives and the start moves forward by just those intervals. Stock 2,
// started 4000 s ago: 4000 / 1800 gives 2 lives, the start moves 3600 s, 400 s stay on the clock
// and the next life is 1400 s away. The time to full adds 1800 s for each further missing life:
// with 2 lives and 1600 s to the next it is 1600 + 2 * 1800 = 5200.
TEST_F(LifeActionsTest, SyncGivesBackWholeIntervalsAndKeepsTheRestOnTheClock) {
    // Maximum 5, one life per 1800 s.
    struct Case {
        const char* name;
        std::int32_t stock;
        std::int32_t startedAgo;  // 0: the clock never ran
        // A second sync at the same instant must add nothing, because the first one has already
        // moved the start past the intervals it paid out.
        std::int32_t syncs;
        std::int32_t lives, startMovedBy, next, full, state;
    };
    const Case cases[] = {
        {"two intervals", 2, 4000, 1, 4, 3600, 1400, 1400, kNotFull},
        {"one interval", 1, 2000, 1, 2, 1800, 1600, 5200, kNotFull},
        {"three intervals, synced twice", 1, 3 * 1800 + 100, 2, 4, 5400, 1700, 1700, kNotFull},
        {"more than needed", 4, 10000, 1, 5, 1800, 1800, 0, kFull},
        {"clock set back", 2, -100, 1, 2, 0, 77, 88, kNotFull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A negative startedAgo puts the start in the future, as when the device clock was set
        // back; sync then changes nothing.
        const std::int32_t start = Now() - c.startedAgo;
        SetLife(c.stock, kNotFull, start);
        // Marker values: the set-back case expects to find 77 and 88 untouched, the others expect
        // them overwritten.
        Life().set_next_autorefill_waiting_second(77);
        Life().set_fullfill_waiting_second(88);
        for (int i = 0; i < c.syncs; ++i) ASSERT_TRUE(Run("life_sync"));
        EXPECT_EQ(Life().current_life(), c.lives);
        EXPECT_EQ(Life().recover_start_timestamp(), start + c.startMovedBy);
        EXPECT_EQ(Life().next_autorefill_waiting_second(), c.next);
        EXPECT_EQ(Life().fullfill_waiting_second(), c.full);
        EXPECT_EQ(Life().state(), c.state);
    }
}

TEST_F(LifeActionsTest, SyncWithoutAClockOrAboveTheMaximumFillsToTheMaximum) {
    // Never ran: filled, the state is left to the next loss.
    SetLife(3, kNotFull, 0);
    // A leftover wait that filling the stock has to clear to 0.
    Life().set_fullfill_waiting_second(99);
    ASSERT_TRUE(Run("life_sync"));
    EXPECT_EQ(Life().current_life(), 5);
    EXPECT_EQ(Life().fullfill_waiting_second(), 0);
    EXPECT_EQ(Life().state(), kNotFull);

    // The maximum dropped from 8 to 5: the stock follows and the clock is cleared.
    SetLife(8, kFull, Now() - 100);
    Life().set_next_autorefill_waiting_second(5);
    ASSERT_TRUE(Run("life_sync"));
    EXPECT_EQ(Life().current_life(), 5);
    EXPECT_EQ(Life().recover_start_timestamp(), 0);
    EXPECT_EQ(Life().next_autorefill_waiting_second(), 0);
    EXPECT_EQ(Life().fullfill_waiting_second(), 0);
}

TEST_F(LifeActionsTest, WithoutARecoveryIntervalNoLifeComesBackAndNoWaitIsNegative) {
    // This line comes before the default of 30, so the interval is 0 in a game that is already
    // running. With 5000 s on the clock, a plain interval minus elapsed time would give -5000;
    // both waits must be 0 instead.
    SetGameValues("life_recover_minute,0\n");
    SetLife(2, kNotFull, Now() - 5000);
    ASSERT_TRUE(Run("life_sync"));
    EXPECT_EQ(Life().current_life(), 2);
    EXPECT_EQ(Life().next_autorefill_waiting_second(), 0);
    EXPECT_EQ(Life().fullfill_waiting_second(), 0);
}

// The loss at full stock starts the clock at the present second. After 1000 s, 800 s of the 1800
// are left; after another 900 s the elapsed 1900 s pay out the fifth life. Both syncs run on a
// freshly loaded store, so the start time must have been saved.
TEST_F(LifeActionsTest, RecoveryCarriesAcrossARestart) {
    SetLife(5, kFull);
    ASSERT_TRUE(Run("level_fail"));
    EXPECT_EQ(Life().current_life(), 4);
    EXPECT_EQ(Life().recover_start_timestamp(), Now());
    EXPECT_EQ(Life().next_autorefill_waiting_second(), 1800);
    EXPECT_EQ(Life().state(), kNotFull);

    Advance(1000);
    RestartGame();
    ASSERT_TRUE(Run("life_sync"));
    EXPECT_EQ(Life().current_life(), 4);
    EXPECT_EQ(Life().next_autorefill_waiting_second(), 800);

    Advance(900);
    RestartGame();
    ASSERT_TRUE(Run("life_sync"));
    EXPECT_EQ(Life().current_life(), 5);
    EXPECT_EQ(Life().fullfill_waiting_second(), 0);
    EXPECT_EQ(Life().state(), kFull);
}

// The clock starts at 23:50 and 40 minutes pass, which is 2400 s: one interval is paid out and the
// start moves 1800 s to 00:20, although the stock is now full. Midnight resets the daily ad counts
// but must not touch the recovery clock.
TEST_F(LifeActionsTest, RecoveryCarriesAcrossTheDayBoundaryWhileTheDailyCountsStartAgain) {
    // 23:50 local (UTC here); the store starts on that day.
    QxFramework::DateTimeUtils::SetUtcNowForTests(storetest::kNoon + (11 * 3600 + 50 * 60) * 1000LL);
    RestartGame();
    SetLife(5, kFull);
    ASSERT_TRUE(Run("level_fail"));
    ASSERT_TRUE(Run("level_pass_premium_reward"));
    const std::int32_t start = Life().recover_start_timestamp();

    Advance(40 * 60);  // 00:30 the next day
    RestartGame();
    // Read before any action has run, so starting the store on the new day is enough to bring the
    // count for coins (100) to 0.
    EXPECT_EQ(Entry(storetest::Root().asset().reward_ad_buy_times_dict(), 100), 0);
    ASSERT_TRUE(Run("life_sync"));
    EXPECT_EQ(Life().current_life(), 5);
    EXPECT_EQ(Life().recover_start_timestamp(), start + 1800);
    EXPECT_EQ(Life().state(), kFull);
}

// A refill at 2 lives with 150 coins pays 100 and reports 3 lives gained. At the maximum an action
// still succeeds but costs, reports and counts nothing, while a negative addition or too few coins
// is refused and leaves everything as it was.
TEST_F(LifeActionsTest, RefillsAndAdditionsChangeTheStockOnlyAndPayWhatTheyCost) {
    struct Case {
        const char* action;
        Logic::List args;
        std::int32_t stock, coins;
        bool ran;
        std::int32_t lives, coinsAfter;
        // Compared as a whole and in order: the payment is reported before the lives it bought.
        std::vector<std::string> reports;
        std::int32_t adCount;  // rewarded ads counted for lives
    };
    const Case cases[] = {
        {"life_refill", {}, 2, 150, true, 5, 50, {"use 100 100 life", "get 200 3 life"}, 0},
        {"life_refill", {}, 2, 99, false, 2, 99, {}, 0},  // cannot pay: refused
        {"life_refill", {}, 5, 150, true, 5, 150, {}, 0},
        {"life_refill_without_cost", {}, 1, 0, true, 5, 0, {}, 0},
        {"life_add_without_cost",
         {Logic::Object(2), Logic::Object("team")},
         2,
         0,
         true,
         4,
         0,
         {"get 200 2 team"},
         0},
        {"life_add_without_cost",
         {Logic::Object(5), Logic::Object("team")},
         4,
         0,
         true,
         5,
         0,
         {"get 200 1 team"},
         0},
        {"life_add_without_cost", {Logic::Object(2), Logic::Object("team")}, 5, 0, true, 5, 0, {}, 0},
        {"life_add_without_cost", {Logic::Object(-3), Logic::Object("x")}, 2, 0, false, 2, 0, {}, 0},
        {"iap_banner_buy_life", {}, 1, 0, true, 5, 0, {"get 200 4 banner_no_life"}, 0},
        // The configured number is reported even where the maximum gave fewer.
        {"reward_ad_buy_life", {}, 4, 0, true, 5, 0, {"get 200 3 reward_buy_life"}, 1},
        {"reward_ad_buy_life", {}, 5, 0, true, 5, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " at " + std::to_string(c.stock) + " lives");
        const std::int32_t start = Now() - 10;
        SetLife(c.stock, kNotFull, start);
        SetCount(AssetEnum::coin, c.coins);
        storetest::Root().mutable_asset()->mutable_reward_ad_buy_times_dict()->clear();
        // An action name occurs in several cases, so without this a refusal in one case would
        // still be counted by Failed in the next.
        ClearRecords();
        EXPECT_EQ(Run(c.action, c.args), c.ran);
        EXPECT_EQ(Life().current_life(), c.lives);
        EXPECT_EQ(Count(AssetEnum::coin), c.coinsAfter);
        EXPECT_EQ(reporter->calls, c.reports);
        EXPECT_EQ(Entry(storetest::Root().asset().reward_ad_buy_times_dict(), 200), c.adCount);
        EXPECT_EQ(Failed(c.action).size(), c.ran ? 0u : 1u);
        // Neither the state nor the clock moves.
        EXPECT_EQ(Life().state(), kNotFull);
        // Even a stock raised to 5 keeps the state NotFull and the old start time; these actions
        // leave both alone.
        EXPECT_EQ(Life().recover_start_timestamp(), start);
    }
}

// Minutes are added to the later of the present time and the current end: 600 s left plus 60
// minutes gives 4200, but an end 100 s ago gives 3600, not 3500. Starting or extending also fills
// the stock from 2 to 5. Taking 20 minutes from 600 s would end in the past and is refused without
// any change.
TEST_F(LifeActionsTest, UnlimitedLivesStartExtendAndEnd) {
    struct Case {
        const char* name;
        std::int32_t assetId, minutes;
        std::int32_t state, endFromNow;  // before
        bool ran;
        std::int32_t stateAfter, endFromNowAfter, lives;
    };
    // kMax / 60 minutes is 2147483640 s, which still fits an int32; only adding it to the present
    // end goes past the range.
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const Case cases[] = {
        {"start", 300, 60, kNotFull, 0, true, kUnlimited, 3600, 5},
        {"extend", 300, 60, kUnlimited, 600, true, kUnlimited, 4200, 5},
        {"extend a lapsed end", 300, 60, kUnlimited, -100, true, kUnlimited, 3600, 5},
        {"another id", 502, 60, kNotFull, 0, true, kNotFull, 0, 2},
        {"take more than is left", 300, -20, kUnlimited, 600, false, kUnlimited, 600, 2},
        {"past the int32 range", 300, kMax / 60, kUnlimited, 600, false, kUnlimited, 600, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLife(2, c.state);
        Life().set_unlimited_end_timestamp(Now() + c.endFromNow);
        EXPECT_EQ(Run("use_asset", {Logic::Object(c.assetId), Logic::Object(c.minutes)}), c.ran);
        EXPECT_EQ(Life().state(), c.stateAfter);
        EXPECT_EQ(Life().unlimited_end_timestamp() - Now(), c.endFromNowAfter);
        EXPECT_EQ(Life().current_life(), c.lives);
    }

    // The end: nothing one second before, Full from the end on; only a running period ends.
    SetLife(5, kUnlimited);
    Life().set_unlimited_end_timestamp(Now() + 1);
    ASSERT_TRUE(Run("super_life_end"));
    EXPECT_EQ(Life().state(), kUnlimited);
    // Lands exactly on the end timestamp, so the end itself already counts as over.
    Advance(1);
    ASSERT_TRUE(Run("super_life_end"));
    EXPECT_EQ(Life().state(), kFull);
    // An end of 0 is long past, yet a state other than Unlimited stays as it is; otherwise 3 lives
    // would be marked Full.
    SetLife(3, kNotFull, Now());
    Life().set_unlimited_end_timestamp(0);
    ASSERT_TRUE(Run("super_life_end"));
    EXPECT_EQ(Life().state(), kNotFull);
}

}  // namespace
