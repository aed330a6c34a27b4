// Product definitions, the sale rules of product groups and their time windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "state/config/csv_table_source.h"
#include "state/rules/durnel_product.h"
#include "state/rules/durnel_product_iap_helper.h"
#include "state/rules/time_helper.h"
#include "state/rules/time_switch.h"
#include "state/store/tests/store_support.h"

namespace {

using Corvane::ServerData::Helper::IAPHelper;
using Corvane::ServerData::Helper::TimeHelper;
using Corvane::ServerData::Requests::ProductRelated::DurnelProduct;
using Corvane::ServerData::Requests::ProductRelated::DurnelProductController;
using Corvane::ServerData::Requests::ProductRelated::TimeSwitch;
using QxFramework::DateTime;
using QxFramework::DateTimeUtils;
using storetest::AttrValue;
using storetest::RootAttr;
using State = TimeSwitch::TimerStateEnum;

// The one asset that the reward lists below refer to by its id, 100.
constexpr const char* kAssets =
    "AssetId,Type,Name,UnlockLevel,TargetCount,GuideOpportunity,InitialValue,DDAAssetValue\n-\n-\n"
    "100,ByCount,coin,0,0,0,0,1\n";
// Group "weekly" holds two products; "gone" is a purchase whose product no longer exists.
constexpr const char* kIap =
    "ProductId,GroupId,IapType,AssetList,BuyPrice,TagID\n-\n-\n"
    "weekly_a,weekly,1,100_50,1.99,7\n"
    "weekly_b,weekly,2,,4.99,0\n"
    "solo,solo,1,100_10,0.99,0\n";
// Rows passed to Shop follow this column order. LtCount limits purchases over a lifetime,
// DurationCount those within one window, and 0 means no limit in either.
constexpr const char* kShopHeader =
    "GroupId,Switch,StartLevel,LtCount,StartTime,Duration,DurationCount,ResetCD,IapUiType,"
    "ProductIdPickRules\n-\n-\n";

// Tests build their situation from three parts: Shop sets the sale rules, At the present time and
// Bought the purchase history. They then question the product controller or a TimeSwitch directly.
class ProductTest : public storetest::StoreTest {
protected:
    // The asset and product tables are in place before the store starts. The shop table is left
    // out, so a test that asks about a group's sale rules calls Shop first.
    void SetUp() override {
        tables = Corvane::Config::CsvTableSource::Install();
        tables->SetTableText("config_server_asset", kAssets);
        tables->SetTableText("config_server_iap", kIap);
        Start();
    }

    // Replaces the whole shop table, so a test lists all its groups in one call.
    void Shop(const std::string& rows) { tables->SetTableText("config_server_shop", kShopHeader + rows); }
    // Takes the time as UTC.
    static void At(const DateTime& time) {
        DateTimeUtils::SetUtcNowForTests(DateTimeUtils::DateTimeToUnixMs(time));
    }
    // A purchase as the purchase action records it.
    static void Bought(const std::string& productId, const DateTime& when) {
        // A purchase is kept in two places, a count per product and a list of times under a
        // prefixed key; both have to be written to look like a real one.
        auto& iap = *storetest::Root().mutable_iap();
        (*iap.mutable_products_count())[productId] += 1;
        const std::string key = IAPHelper::BuyTimesKeyForSave(productId);
        // The times are a repeated list of key and values, not a map, so an existing entry has to
        // be searched for. Returning after the match keeps one entry per key.
        for (auto& entry : *iap.mutable_products_buy_times()) {
            if (entry.key() != key) continue;
            entry.add_value(TimeHelper::DateTimeToString(when));
            return;
        }
        auto* entry = iap.add_products_buy_times();
        entry->set_key(key);
        entry->add_value(TimeHelper::DateTimeToString(when));
    }

    std::shared_ptr<Corvane::Config::CsvTableSource> tables;
};

// Products come back in table order. The list 100_50 becomes a reward whose first item has the
// value 50, whereas weekly_b, of type 2, has no reward object at all.
TEST_F(ProductTest, ProductsComeFromTheIapTableWithRewardsForGiveRewardOnly) {
    auto products = DurnelProductController::GetAllDurnelProducts();
    ASSERT_EQ(products.size(), 3u);
    EXPECT_EQ(products[0]->ProductId, "weekly_a");
    EXPECT_EQ(products[0]->Type, DurnelProduct::IapType::GiveReward);
    ASSERT_TRUE(products[0]->Reward2);
    EXPECT_EQ(products[0]->Reward2->Content.at(0).Value, 50);
    EXPECT_FLOAT_EQ(products[0]->BuyPrice, 1.99f);
    EXPECT_EQ(products[0]->TagId, 7);
    EXPECT_EQ(products[1]->Type, DurnelProduct::IapType::UnlockFunction);
    EXPECT_FALSE(products[1]->Reward2);
    EXPECT_EQ(DurnelProductController::FindDurnelProduct("solo")->GroupId, "solo");
    // An unknown id gives a null pointer, so callers have to check before they use the product.
    EXPECT_EQ(DurnelProductController::FindDurnelProduct("nope"), nullptr);
}

// Duration is in hours and resetCd in days, as the cases show: 24 makes a window from January 1 to
// January 2, and 7 starts the next one on January 8.
struct WindowCase {
    const char* name;
    const char* startTime;
    int duration, durationCount, resetCd;
    DateTime now;
    State state;
    bool canBuy;
    DateTime windowStart, windowEnd;
};

// On January 3 the first window is over, so the switch already reports the next one, January 8 to
// 9. State and permission are separate answers: None goes with an open sale when there is no
// window at all, but with a closed one when a single window is over.
TEST_F(ProductTest, TimeWindowsFollowStartDurationAndRepeat) {
    // A start time that cannot be read puts both ends at the largest date, so the sale waits for a
    // start that does not come instead of being open.
    const DateTime never = DateTime::FromTicks(DateTime::MaxTicks);
    const WindowCase cases[] = {
        {"always open", "0", 0, 0, 0, DateTime(2026, 3, 10, 12), State::None, true, DateTime(2000, 1, 1),
         DateTime(2000, 1, 1).AddSeconds(2147483647)},
        {"before the first start", "20240101", 24, 0, 7, DateTime(2023, 12, 31), State::CountDownToStart,
         false, DateTime(2024, 1, 1), DateTime(2024, 1, 2)},
        {"between windows", "20240101", 24, 0, 7, DateTime(2024, 1, 3), State::CountDownToStart, false,
         DateTime(2024, 1, 8), DateTime(2024, 1, 9)},
        {"inside the second window", "20240101", 24, 0, 7, DateTime(2024, 1, 8, 12), State::CountDownToEnd,
         true, DateTime(2024, 1, 8), DateTime(2024, 1, 9)},
        {"at a window's start: not yet open", "20240101", 24, 0, 7, DateTime(2024, 1, 8),
         State::CountDownToEnd, false, DateTime(2024, 1, 8), DateTime(2024, 1, 9)},
        {"one window, inside", "20240101", 24, 0, 0, DateTime(2024, 1, 1, 10), State::CountDownToEnd, true,
         DateTime(2024, 1, 1), DateTime(2024, 1, 2)},
        {"one window, over", "20240101", 24, 0, 0, DateTime(2024, 1, 2, 10), State::None, false,
         DateTime(2024, 1, 1), DateTime(2024, 1, 2)},
        {"malformed start", "2024-01-01", 24, 0, 7, DateTime(2026, 3, 10), State::CountDownToStart, false,
         never, never},
        {"empty start", "", 0, 0, 0, DateTime(2026, 3, 10), State::CountDownToStart, false, never, never},
        {"impossible date", "20241301", 24, 0, 0, DateTime(2026, 3, 10), State::CountDownToStart, false,
         never, never},
    };
    for (const WindowCase& c : cases) {
        // The clock has to be set before the TimeSwitch is made, because it works out its window
        // from the present time on construction.
        At(c.now);
        TimeSwitch window("solo", c.startTime, c.duration, c.durationCount, c.resetCd);
        EXPECT_EQ(window.TimerState(), c.state) << c.name;
        EXPECT_EQ(window.CanBuy(), c.canBuy) << c.name;
        EXPECT_EQ(window.CanBuyDurationStartDateTime(), c.windowStart) << c.name;
        EXPECT_EQ(window.CanBuyDurationEndDateTime(), c.windowEnd) << c.name;
    }
}

TEST_F(ProductTest, PurchasesCountForTheWindowThatHoldsThem) {
    // Window 2024-01-08 00:00 .. 2024-01-09 00:00: its start is outside, its end inside.
    Bought("weekly_a", DateTime(2024, 1, 8));
    // Exactly at the window's end, which still counts, while the purchase at the exact start does
    // not; so the count below is 1.
    Bought("weekly_b", DateTime(2024, 1, 9));
    Bought("solo", DateTime(2024, 1, 8, 12));  // another group
    At(DateTime(2024, 1, 8, 18));
    // At most 2 purchases per window, with windows of 24 hours every 7 days.
    TimeSwitch window("weekly", "20240101", 24, 2, 7);
    EXPECT_EQ(window.DurationBuyTimes(), 1);
    EXPECT_TRUE(window.CanBuy());
    Bought("weekly_a", DateTime(2024, 1, 8, 18));
    EXPECT_TRUE(window.CanBuy()) << "counted again only when refreshed";
    // Refreshing counts the purchases again: 2 now reach the limit of 2 and the sale closes.
    window.TryRefreshSwitch();
    EXPECT_EQ(window.DurationBuyTimes(), 2);
    EXPECT_FALSE(window.CanBuy());
    // Inside the window of January 15 to 16. The refresh moves on to it, and none of the earlier
    // purchases fall into it, so the count starts at 0.
    At(DateTime(2024, 1, 15, 1));
    window.TryRefreshSwitch();
    EXPECT_EQ(window.DurationBuyTimes(), 0);
    EXPECT_TRUE(window.CanBuy());
}

TEST_F(ProductTest, AGroupIsSoldOnlyWhenEveryRuleAllows) {
    At(DateTime(2026, 3, 10, 12));
    // Each row but the last has one rule to test: switched off, start level 10, lifetime limit 2,
    // and a start time that is no date. The last allows one purchase per window.
    Shop(
        "off,F,0,0,0,0,0,0,,\n"
        "late,T,10,0,0,0,0,0,,\n"
        "weekly,T,0,2,0,0,0,0,,\n"
        "broken,T,0,0,soon,0,0,0,,\n"
        "solo,T,0,0,0,0,1,0,,\n");
    auto& level = *storetest::Root().mutable_level();
    // One below the start level of "late"; level 10 itself is enough.
    level.set_current_level(9);
    EXPECT_FALSE(DurnelProductController::CanBuyProduct("off"));
    EXPECT_FALSE(DurnelProductController::CanBuyProduct("late"));
    level.set_current_level(10);
    EXPECT_TRUE(DurnelProductController::CanBuyProduct("late"));
    EXPECT_FALSE(DurnelProductController::CanBuyProduct("broken"));
    EXPECT_FALSE(DurnelProductController::CanBuyProduct("no_such_group"));

    // The lifetime limit counts every product of the group, whatever its window.
    Bought("weekly_a", DateTime(2025, 1, 1));
    EXPECT_TRUE(DurnelProductController::CanBuyProduct("weekly"));
    Bought("weekly_b", DateTime(2025, 1, 2));
    // The second purchase closes the group without any refresh: the lifetime count is read anew
    // for each question, unlike the window's count checked below.
    EXPECT_FALSE(DurnelProductController::CanBuyProduct("weekly"));

    // One purchase per window: closed once refreshed after the purchase.
    EXPECT_TRUE(DurnelProductController::CanBuyProduct("solo"));
    Bought("solo", DateTime(2026, 3, 10, 11));
    // The group's switch still holds the count from before the purchase.
    EXPECT_TRUE(DurnelProductController::CanBuyProduct("solo"));
    DurnelProductController::RefreshAllGroupLimitTimeSwitch();
    EXPECT_FALSE(DurnelProductController::CanBuyProduct("solo"));
}

// Only times whose key has the prefix and whose product belongs to the group are returned. The
// purchase of "gone" is skipped with one logged error and does not stop the others from being
// found.
TEST_F(ProductTest, GroupPurchaseTimesSkipForeignKeysAndUnknownProducts) {
    Bought("weekly_a", DateTime(2025, 1, 1));
    Bought("weekly_b", DateTime(2025, 1, 2));
    Bought("solo", DateTime(2025, 1, 3));
    Bought("gone", DateTime(2025, 1, 4));
    auto* foreign = storetest::Root().mutable_iap()->add_products_buy_times();
    // Names a product of the group, yet its time, January 5, must not show up in the result.
    foreign->set_key("weekly_a");  // without the prefix
    foreign->add_value(TimeHelper::DateTimeToString(DateTime(2025, 1, 5)));

    auto times = DurnelProductController::GetGroupBuyTimes("weekly");
    // Sorted because the order of the returned times is not part of what is tested; this text form
    // sorts by date.
    std::sort(times.begin(), times.end());
    EXPECT_EQ(times, (std::vector<std::string>{"2025/01/01-00-00-00", "2025/01/02-00-00-00"}));
    EXPECT_EQ(Fatal("IAP-Error: productId gone not found").size(), 1u);
    EXPECT_TRUE(DurnelProductController::GetGroupBuyTimes("").empty());
}

// The two key helpers are inverses, and a key without the prefix gives an empty id instead of
// being taken as one. Group ids are matched without regard to case, so "wEEKLY" finds the row
// "Weekly", and an unknown group has an empty view type.
TEST_F(ProductTest, PurchaseTimeKeysAndTheGroupsViewType) {
    Shop("Weekly,T,0,0,0,0,0,0,banner,\n");
    EXPECT_EQ(IAPHelper::BuyTimesKeyForSave("gem_1"), "ProductTimeSwitch_gem_1");
    EXPECT_EQ(IAPHelper::GetProductIdFromProductsBuyTimesSavedKey("ProductTimeSwitch_gem_1"), "gem_1");
    EXPECT_EQ(IAPHelper::GetProductIdFromProductsBuyTimesSavedKey("gem_1"), "");
    EXPECT_EQ(DurnelProductController::GetGroupIdShowUIType("wEEKLY"), "banner");
    EXPECT_EQ(DurnelProductController::GetGroupIdShowUIType("other"), "");
}

}  // namespace
