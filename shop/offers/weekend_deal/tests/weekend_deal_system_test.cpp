// The weekend deal's loops, its offer and its record, driven by the calendar, the purchase and
// popup actions and the packaged-table formats.
#include "shop/offers/weekend_deal/weekend_deal_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activities/core/tests/activity_test_support.h"
#include "core/component/router.h"
#include "core/logic/value.h"
#include "core/regex.h"
#include "core/routines/ruvel_coroutine.h"
#include "shop/offers/weekend_deal/weekend_deal_info.h"

namespace activitytest {
namespace {

using Corvane::ServerData::Requests::ActivityRelated::System::RegisterWeekendDealActivity;
using Corvane::ServerData::Requests::ActivityRelated::System::WeekendDealInfo;
using Corvane::ServerData::Requests::ActivityRelated::System::WeekendDealSystem;

// Three heading lines come before the data. Two products share the deal's group and one belongs to
// another, so a test can tell the chosen product from a sibling and from a foreign one.
constexpr const char* kIap =
    "ProductId,GroupId,IapType,AssetList,BuyPrice,TagID\n-\n-\n"
    "wd_small,weekend_deal,1,100_500,1.99,3\n"
    "wd_big,weekend_deal,1,100_2000,4.99,3\n"
    "gem_small,gems,1,100_50,1.99,0\n";
constexpr const char* kShopHead =
    "GroupId,Switch,StartLevel,LtCount,StartTime,Duration,DurationCount,ResetCD,IapUiType,"
    "ProductIdPickRules\n-\n-\n";

// The weekend deal from level 1, loop 1 from Monday 08:00 to Wednesday 08:00 and loop 2 right
// after it until Thursday 08:00, in cycle 54 (from 2026-02-23); the shop row from level 5.
class WeekendDealTest : public ActivityTest {
protected:
    // Loop 1 starts on day 1 at 8 and lasts 48 hours, which ends it on day 3 at 8, the very
    // instant loop 2 starts for its 24 hours. The clock stands one hour into loop 1, and level 6
    // is above both start levels. Launch is left to each test, so it can still change tables,
    // level or clock first.
    WeekendDealTest() {
        SetActivities("40,40,Weekend Deal,0,,1,T,,0,1,T\n");
        SetLoops("1,first,,40,T,1,8,48,\n2,second,,40,T,3,8,24,\n");
        tables->SetTableText("config_server_iap", kIap);
        SetShop("weekend_deal,T,5,0,0,0,0,0,weekend_deal_cinema_new,\n");
        SetLevel(6);
        SetNow(DateTime(2026, 2, 23, 9));
        ActivityBiweeklyLoopManager::ResetForTests();
        RegisterWeekendDealActivity();
        Pick("wd_big");
    }
    // The handler added by Pick captures this fixture, so the router root must be dropped before
    // the fixture is gone.
    ~WeekendDealTest() override {
        RuvelCoroutine::ResetForTests();
        RouterCore::Router::ResetRootForTests();
    }

    void SetShop(const std::string& rows) { tables->SetTableText("config_server_shop", kShopHead + rows); }
    // The pick-rule script's answer.
    void Pick(std::string productId) {
        // Starting from a fresh root makes a later Pick replace the earlier answer instead of
        // adding a second handler for the same pattern.
        RouterCore::Router::ResetRootForTests();
        RouterCore::Router::Root().Use(
            ::core::Regex("iap_pick_rules"),
            [this, productId](std::shared_ptr<RouterCore::IRouterContext>, const std::string&,
                              const Logic::Object&, RouterCore::ResultCallback onResult) {
                ++picks;
                return Answer(productId, std::move(onResult));
            });
    }
    // Both arguments are taken by value because a coroutine's body can run after the calling
    // expression has ended, when references to its temporaries would dangle.
    static engine::Routine Answer(std::string productId, RouterCore::ResultCallback onResult) {
        onResult(Logic::Object(productId), nullptr);
        co_return;
    }
    // The info and the system report into the same list, so seen mixes both in order of arrival.
    // Listening begins after Launch. A failed ASSERT here leaves only this helper, not the calling
    // test.
    void LaunchAndWatch() {
        Launch();
        ASSERT_TRUE(Info() && System());
        Info()->AddUpdateCallback(ActivityUpdateCallback(&sources, &Sources::Add));
        System()->AddUpdateCallback(ActivityUpdateCallback(&sources, &Sources::Add));
    }
    static std::shared_ptr<WeekendDealInfo> Info() {
        return Request::GetInfo<WeekendDealInfo>(ActivityType::WeekendDeal);
    }
    static std::shared_ptr<WeekendDealSystem> System() {
        return Request::GetSystem<WeekendDealSystem>(ActivityType::WeekendDeal);
    }
    // Returns a copy, so a test holds a snapshot that later updates don't change. With no record
    // stored it gives a default one, with empty texts and false flags.
    static Pb::weekend_deal_record Saved() {
        auto* record = PersistHelper::LoadRecord<Pb::weekend_deal_record>(ActivityType::WeekendDeal);
        return record ? *record : Pb::weekend_deal_record();
    }

    struct Sources {
        void Add(ActivityUpdateSource source) { seen.push_back(static_cast<int>(source)); }
        std::vector<int> seen;
    } sources;
    int picks = 0;
};

// Both loops meet on Wednesday at 08:00, so a single UpdateState has to leave loop 1, clear what
// belonged to it and enter loop 2.
TEST_F(WeekendDealTest, TouchingLoopsEndTheFirstAndEnterTheSecondInOneRecalculation) {
    LaunchAndWatch();
    EXPECT_EQ(Info()->GetState(), ActivityState::Active);
    ASSERT_TRUE(System()->HasGift());
    // HasGift has just chosen and stored wd_big, and opening the activity sets the shown mark.
    // Both must be set here, or the checks after the loop's end would prove nothing.
    ASSERT_TRUE(Run("open_activity", {Logic::Object::Make<ActivityType>(ActivityType::WeekendDeal)}));
    EXPECT_EQ(Saved().buyrecord().showproductid(), "wd_big");
    EXPECT_TRUE(Saved().haveshown());
    // HasGift has already announced its choice. Clearing the list leaves only the notices of the
    // recalculation.
    sources.seen.clear();

    SetNow(DateTime(2026, 2, 25, 8));
    Info()->UpdateState();
    EXPECT_EQ(Info()->GetState(), ActivityState::Active);
    EXPECT_EQ(Info()->GetLoopInfo()->Id, 2);
    EXPECT_EQ(sources.seen, (std::vector<int>{4000, 4000}));
    // The loop's end cleared the offer and the popup mark once.
    EXPECT_EQ(Saved().buyrecord().showproductid(), "");
    EXPECT_FALSE(Saved().haveshown());
    EXPECT_TRUE(System()->NeedShowFlow());
    // The deal's record is no default record: it keeps no list of finished loops.
    EXPECT_TRUE(PersistHelper::LoadFinishedInfos(ActivityType::WeekendDeal).empty());
    // Two loops have been entered by now, which counts as 1 here.
    EXPECT_EQ(Info()->GetRepeatJoinCount(), 1);

    // The tick ends the second loop alone.
    SetNow(DateTime(2026, 2, 26, 8));
    // No UpdateState is called this time, so the tick alone must notice the end. Wednesday 08:00
    // plus 24 hours is Thursday 08:00, and that instant already lies outside the loop.
    Tick();
    EXPECT_EQ(Info()->GetState(), ActivityState::NotEnable);
    EXPECT_EQ(PersistHelper::LoadLoopRecord(ActivityType::WeekendDeal)->loopinfo(), "");
}

TEST_F(WeekendDealTest, AnEndedLoopIsNotEnteredAgainUntilTheNextCycle) {
    struct Case {
        DateTime now;
        ActivityState state;
        int loop;
        int cycle;
    };
    // The cases run in order on one launch with the clock moving forward. Cycle 55 begins 28 days
    // after cycle 54, on 2026-03-23, and loop 1 is entered again at its first instant, 08:00.
    // While no loop runs, both the loop and the cycle are expected as 0.
    const Case cases[] = {
        {DateTime(2026, 2, 23, 9), ActivityState::Active, 1, 54},
        {DateTime(2026, 2, 26, 8), ActivityState::NotEnable, 0, 0},
        {DateTime(2026, 3, 16, 7), ActivityState::NotEnable, 0, 0},
        {DateTime(2026, 3, 23, 8), ActivityState::Active, 1, 55},
    };
    Launch();
    for (const auto& c : cases) {
        SetNow(c.now);
        Tick();  // the calendar's cycle, then the info
        Info()->UpdateState();
        const auto label = QxFramework::DateTimeUtils::ToEsString(c.now);
        EXPECT_EQ(Info()->GetState(), c.state) << label;
        EXPECT_EQ(Info()->GetLoopInfo() ? Info()->GetLoopInfo()->Id : 0, c.loop) << label;
        EXPECT_EQ(Info()->CurrentBiweeklyLoopCycle(), c.cycle) << label;
    }
}

TEST_F(WeekendDealTest, TheOfferFollowsTheStateTheShopRowAndThePurchase) {
    struct Case {
        const char* name;
        const char* shop;
        int level;
        DateTime now;
        bool bought;
        ActivityState state;
        bool gift;
    };
    const char* open = "weekend_deal,T,5,0,0,0,0,0,weekend_deal_cinema_new,\n";
    // State and offer are judged apart. At level 4 the activity is Active, since it opens from
    // level 1, but the shop row asks for level 5, so there is no gift. A closed or absent shop row
    // likewise takes away the offer and not the state.
    const Case cases[] = {
        {"running and sold", open, 6, DateTime(2026, 2, 23, 9), false, ActivityState::Active, true},
        {"outside every loop", open, 6, DateTime(2026, 2, 28, 9), false, ActivityState::NotEnable, false},
        {"below the shop row's level", open, 4, DateTime(2026, 2, 23, 9), false, ActivityState::Active,
         false},
        {"the shop row switched off", "weekend_deal,F,5,0,0,0,0,0,,\n", 6, DateTime(2026, 2, 23, 9), false,
         ActivityState::Active, false},
        {"no shop row", "gems,T,0,0,0,0,0,0,,\n", 6, DateTime(2026, 2, 23, 9), false, ActivityState::Active,
         false},
        {"bought in this loop", open, 6, DateTime(2026, 2, 23, 9), true, ActivityState::Active, false},
    };
    for (const auto& c : cases) {
        // Launch restores stored records, so a loop or chosen product from the case before must be
        // removed first.
        storetest::Root().mutable_activity()->mutable_activity_records()->clear();
        SetShop(c.shop);
        SetLevel(c.level);
        SetNow(c.now);
        Launch();
        if (c.bought) {
            // HasGift makes and stores the choice of wd_big, the product the purchase is then
            // matched against.
            ASSERT_TRUE(System()->HasGift()) << c.name;
            ASSERT_TRUE(Run("product_iap_purchased", {Logic::Object("wd_big")})) << c.name;
        }
        EXPECT_EQ(Info()->GetState(), c.state) << c.name;
        EXPECT_EQ(System()->HasGift(), c.gift) << c.name;
        // Only the chosen product of an open offer may be sold; never another group's.
        EXPECT_EQ(Request::CanBuyPurchaseProduct("weekend_deal", "wd_big"), c.gift) << c.name;
        EXPECT_FALSE(System()->CanBuyActivityProduct("wd_small")) << c.name;
        EXPECT_FALSE(System()->IsThisActivityProduct("gem_small")) << c.name;
        EXPECT_EQ(System()->GetShowProductId().has_value(), c.gift) << c.name;
    }
}

TEST_F(WeekendDealTest, APurchaseEndsTheOfferUntilTheNextLoopChoosesAgain) {
    LaunchAndWatch();
    ASSERT_TRUE(System()->HasGift());
    EXPECT_EQ(sources.seen, std::vector<int>{4001});
    // Asked again, the kept product is neither picked nor announced anew.
    ASSERT_TRUE(System()->HasGift());
    // The handler's count shows that the second HasGift used the stored choice rather than running
    // the rules again.
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(sources.seen, std::vector<int>{4001});

    // Another product of the group is not the deal.
    ASSERT_TRUE(Run("product_iap_purchased", {Logic::Object("wd_small")}));
    EXPECT_TRUE(System()->HasGift());
    ASSERT_TRUE(Run("product_iap_purchased", {Logic::Object("wd_big")}));
    // Only the purchase of the chosen product is announced, with 4002; buying wd_small before it
    // added nothing to the list.
    EXPECT_EQ(sources.seen, (std::vector<int>{4001, 4002}));
    EXPECT_FALSE(System()->HasGift());
    EXPECT_TRUE(Saved().buyrecord().havebought());
    EXPECT_EQ(Saved().buyrecord().showproductid(), "");

    // A restart keeps the purchase.
    Launch();
    EXPECT_FALSE(System()->HasGift());

    // A different answer shows that the next loop really chooses anew. Wednesday 09:00 lies in
    // loop 2, and the end of loop 1 has cleared the bought mark, so HasGift asks the rules again
    // and gets wd_small.
    Pick("wd_small");
    SetNow(DateTime(2026, 2, 25, 9));
    Tick();
    ASSERT_TRUE(System()->HasGift());
    EXPECT_EQ(System()->GetShowProductId(), "wd_small");
    EXPECT_FALSE(Saved().buyrecord().havebought());
}

TEST_F(WeekendDealTest, AnEmptyPickIsAskedAgainButAnnouncedOnlyOnAChange) {
    SetShop("weekend_deal,T,5,0,0,0,0,0,,\n");
    // This table has no product in the deal's group, so neither the table nor the script's answer
    // gives anything to offer.
    tables->SetTableText(
        "config_server_iap",
        "ProductId,GroupId,IapType,AssetList,BuyPrice,TagID\n-\n-\ngem_small,gems,1,100_50,1.99,0\n");
    Pick("");
    LaunchAndWatch();
    EXPECT_FALSE(System()->HasGift());
    EXPECT_FALSE(System()->HasGift());
    // An empty choice is not kept as an answer, so each HasGift asks the rules again. The choice
    // never changes, though, so no notice goes out.
    EXPECT_EQ(picks, 2);
    EXPECT_TRUE(sources.seen.empty());
}

TEST_F(WeekendDealTest, TheFirstOpeningInALoopMarksThePopupShown) {
    LaunchAndWatch();
    EXPECT_TRUE(System()->NeedShowFlow());
    // Opening another activity must leave the mark alone, so the handler has to look at the type
    // it is given.
    const auto other = Logic::Object::Make<ActivityType>(ActivityType::GoldenCup);
    ASSERT_TRUE(Run("open_activity", {other}));
    EXPECT_TRUE(System()->NeedShowFlow());
    ASSERT_TRUE(Run("open_activity", {Logic::Object::Make<ActivityType>(ActivityType::WeekendDeal)}));
    EXPECT_FALSE(System()->NeedShowFlow());
    // The mark is part of the stored record, so a restart within the same loop must not bring the
    // popup back.
    Launch();
    EXPECT_FALSE(System()->NeedShowFlow());
}

TEST_F(WeekendDealTest, AnUnreadableStoredLoopStartsOverFromOff) {
    Launch();
    Pb::activity_loop_record broken;
    // The cycle is the current one, so the loop text is the part that cannot be read.
    broken.set_biweeklyloopcycle(54);
    broken.set_loopinfo("1|not a time");
    broken.set_state(20);
    PersistHelper::RecordLoopRecord(ActivityType::WeekendDeal, broken);
    // Drops the lines logged so far, so that the single fatal line counted below comes from the
    // second Launch.
    lines.clear();
    Launch();
    EXPECT_EQ(Fatal("LoadRecordFromDisk fail").size(), 1u);
    // Restored as off, then the running loop is entered anew.
    EXPECT_EQ(Info()->GetState(), ActivityState::Active);
    EXPECT_EQ(Info()->GetLoopInfo()->Id, 1);
}

}  // namespace
}  // namespace activitytest
