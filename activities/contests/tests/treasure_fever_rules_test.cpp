// The offer chain on its shipped table row: the chain the rows make, the free claims, the
// purchases through the purchase action and the loop end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activities/contests/contest_activities.h"
#include "activities/contests/treasure_fever/treasure_fever_system.h"
#include "activities/core/tests/activity_test_support.h"
#include "core/logic/object.h"
#include "state/store/user_asset.h"

namespace activitytest {
namespace {

using Corvane::ServerData::UserAsset;
using Corvane::ServerData::Actions::AssetEnum;
using Corvane::ServerData::Requests::ActivityRelated::Systems::TreasureFever::TreasureFeverSystem;

// Drives one offer-chain event through table rows and player-state actions, then compares the
// system's answers with the saved record and the coin count. The fixture writes the products, the
// loop and the player level; Start adds the track rows and launches; Claim and Buy then move the
// chain. The saved step index outlives a launch, so a second Start in the same test plays a
// restart of the game.
constexpr const char* kIapHead =
    "ProductId,GroupId,IapType,AssetList,BuyPrice,TagID\nstring,string,int,string,float,int\n-,-,-,-,-,-\n";
// The event's id has to agree in three places: the first column of the activity row, the second
// column of each track row and the first argument of the claim and open actions.
constexpr std::int32_t kFever = 50;

class TreasureFeverTest : public ActivityTest {
protected:
    TreasureFeverTest() {
        Corvane::Activities::Contests::RegisterContestActivities();
        SetActivities("50,50,Fever,1,f,5,T,,0,default,F\n");
        SetLoops("40,f,f,50,T,15,0,48,fever\n");
        // The dearer product first in the table: the chain sorts them by price.
        SetIap(
            "fever_dear,treasure_fever,2,,4.99,0\nother,coin_shop,1,100_1,0.99,0\nfever_cheap,treasure_fever,"
            "2,,0.99,0\n");
        // Above the start level 5 of the activity row, so level does not keep the event closed.
        SetLevel(10);
        tables->SetTableText(
            "config_server_asset",
            "AssetId,Type,Name,UnlockLevel,TargetCount,GuideOpportunity,InitialValue,DDAAssetValue\n"
            "int,enum,string,int,int,int,int,int\n-,-,-,-,-,-,-,-\n100,ByCount,coin,0,0,0,0,0\n"
            "502,ByCount,undo,3,0,1,0,1\n503,ByCount,magneto,6,1,2,0,1\n");
    }
    // Replaces the whole product table, so a test that calls it again loses the constructor's two
    // fever products.
    void SetIap(const std::string& rows) { tables->SetTableText("config_server_iap", kIapHead + rows); }
    // Clears no record: a second call launches on the index the first one saved. Callers take the
    // returned pointer again after each launch.
    std::shared_ptr<TreasureFeverSystem> Start(const std::string& pve) {
        SetPve(pve);
        Launch();
        return Request::GetSystem<TreasureFeverSystem>(ActivityType::TreasureFever);
    }
    // The index starts at -1, which no test expects, so a load that wrote nothing could not pass
    // for a saved 0.
    static std::int32_t SavedBuyIndex() {
        std::int32_t index = -1;
        PersistHelper::LoadActivityInfo<std::int32_t>(ActivityType::TreasureFever, index);
        return index;
    }
    // The second argument is derived from the product, so buying a product twice sends identical
    // arguments and only the chain's position differs.
    static bool Buy(const std::string& product) {
        return Run("product_iap_purchased",
                   {Logic::Object(product), Logic::Object(std::string("t-") + product)});
    }
    // The index is the step's position counted from 0, not the task index of the rows, which
    // counts from 1.
    static bool Claim(std::int32_t index) {
        return Run("claim_reward", {Logic::Object(kFever), Logic::Object(index), Logic::Object(0)});
    }
};

TEST_F(TreasureFeverTest, TheChainFollowsTheTaskIndexesAndFourPaidStepsShareTwoProducts) {
    // The fourth column orders the chain, not the row order: the first row has index 3 and lands
    // at position 2. A reward in the seventh column makes a step paid, one in the sixth makes it
    // free.
    auto fever = Start(
        "1,50,a,3,0,,100_30,fever\n2,50,b,1,0,100_10,,fever\n3,50,c,2,0,,100_20,fever\n"
        "4,50,d,4,0,,100_40,fever\n5,50,e,5,0,,100_50,fever\n6,50,f,6,0,,,fever\n");
    ASSERT_TRUE(fever);
    EXPECT_TRUE(fever->IsOpen());
    struct Step {
        std::int32_t taskIndex;
        bool iap;
        std::int32_t iapIndex;
        std::string reward;
        std::optional<std::string> product;
    };
    // Paid steps take products by rising price and stay on the last one: steps 2 to 5 would be
    // products 0, 1, 2 and 3, cut to 0, 1, 1 and 1. The coin_shop product is not counted.
    const std::vector<Step> expected = {
        {1, false, -1, "100_10", std::nullopt}, {2, true, 0, "100_20", "fever_cheap"},
        {3, true, 1, "100_30", "fever_dear"},   {4, true, 1, "100_40", "fever_dear"},
        {5, true, 1, "100_50", "fever_dear"},   {6, false, -1, "", std::nullopt},  // a row with no reward
    };
    const auto& chain = fever->GetShowDataList();
    // Stops the test on a size mismatch, because the loop indexes expected by the chain's
    // positions.
    ASSERT_EQ(chain.size(), expected.size());
    for (std::size_t i = 0; i < chain.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(chain[i].ShowIndex, static_cast<std::int32_t>(i));
        EXPECT_EQ(chain[i].TaskIndex, expected[i].taskIndex);
        EXPECT_EQ(chain[i].IsIap, expected[i].iap);
        EXPECT_EQ(chain[i].IapIndex, expected[i].iapIndex);
        EXPECT_EQ(chain[i].RewardStr, expected[i].reward);
        EXPECT_EQ(chain[i].ProductId, expected[i].product);
    }
}

TEST_F(TreasureFeverTest, FreeClaimsAndPurchasesMoveTheChainInOrderAndItWrapsAround) {
    auto fever = Start("1,50,a,1,0,100_10,,fever\n2,50,b,2,0,,100_20,fever\n3,50,c,3,0,100_30,,fever\n");
    ASSERT_TRUE(fever);
    const auto coins = [] { return UserAsset::GetAssetCount(AssetEnum::coin); };
    const std::int32_t before = coins();
    // The last two fields are the state after the move. coinsGained is a running sum since the
    // start, which is why 20 stays in the later rows.
    struct Move {
        const char* what;
        bool buy;
        std::string product;
        std::int32_t claim;
        std::int32_t index;
        std::int32_t coinsGained;
    };
    // The moves build on each other: the index goes 0, 0, 1, 1, 2, 2 and then back to 0 after the
    // third and last step.
    const Move moves[] = {
        {"a claim that is not the current step", false, "", 1, 0, 0},
        {"a product bought while the step is free", true, "fever_cheap", 0, 0, 0},
        {"the free step", false, "", 0, 1, 0},
        {"a claim of the paid step without its purchase", false, "", 1, 1, 0},
        {"the paid step's purchase pays and moves", true, "fever_cheap", 0, 2, 20},
        {"the same product again pays nothing", true, "fever_cheap", 0, 2, 20},
        {"the last step wraps to the first", false, "", 2, 0, 20},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.what);
        // Checked before the move, so it tests the state the previous move left: the cheap product
        // is on sale only at position 1.
        EXPECT_EQ(fever->CanBuyActivityProduct("fever_cheap"), fever->GetNowBuyIndex() == 1);
        // A refused move still returns true here; the refusal shows only in the unchanged index
        // and coins.
        ASSERT_TRUE(m.buy ? Buy(m.product) : Claim(m.claim));
        EXPECT_EQ(fever->GetNowBuyIndex(), m.index);
        EXPECT_EQ(SavedBuyIndex(), m.index);
        EXPECT_EQ(coins() - before, m.coinsGained) << "the free rewards are granted by the screen";
    }
    // With a single paid step the dearer product is attached to none, yet it still belongs to the
    // event through its group.
    EXPECT_FALSE(fever->CanBuyActivityProduct("fever_dear"));
    EXPECT_TRUE(fever->IsThisActivityProduct("fever_dear"));
    EXPECT_FALSE(fever->IsThisActivityProduct("other"));
}

TEST_F(TreasureFeverTest, APurchaseDeliveredAfterARestartStillPaysItsStep) {
    const std::string rows = "1,50,a,1,0,100_10,,fever\n2,50,b,2,0,,100_20,fever\n";
    auto fever = Start(rows);
    ASSERT_TRUE(Claim(0));
    // The store delivers the purchase to a game started anew on the saved chain.
    fever = Start(rows);
    // The position comes from the saved record alone, since nothing was claimed after the second
    // launch.
    ASSERT_EQ(fever->GetNowBuyIndex(), 1);
    const std::int32_t before = UserAsset::GetAssetCount(AssetEnum::coin);
    ASSERT_TRUE(Buy("fever_cheap"));
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin) - before, 20);
    // The chain has two steps, so paying the second one wraps the index from 1 to 0.
    EXPECT_EQ(SavedBuyIndex(), 0);
}

TEST_F(TreasureFeverTest, ASavedIndexPastTheRowsReadsZeroAndTheLoopEndResetsTheChain) {
    auto fever = Start("1,50,a,1,0,100_10,,fever\n2,50,b,2,0,100_20,,fever\n");
    ASSERT_TRUE(fever);
    ASSERT_TRUE(Run("open_activity", {Logic::Object(kFever)}));
    EXPECT_FALSE(fever->NeedShowFlow());
    // Written straight into the record: 7 is past the two rows, as when a track gets shorter
    // between launches.
    PersistHelper::RecordActivityInfo<std::int32_t>(ActivityType::TreasureFever, 7);
    fever = Start("1,50,a,1,0,100_10,,fever\n2,50,b,2,0,100_20,,fever\n");
    EXPECT_EQ(fever->GetNowBuyIndex(), 0);
    ASSERT_TRUE(Claim(0));
    ASSERT_EQ(fever->GetNowBuyIndex(), 1);

    // One second past the end of the 48-hour loop.
    SetNow(DateTime(2026, 3, 11, 0, 0, 1));
    Tick();
    EXPECT_EQ(StateOf(ActivityType::TreasureFever), ActivityState::NotEnable);
    EXPECT_EQ(SavedBuyIndex(), 0);
    // The mark that open_activity left is cleared with the index, so the next loop shows its flow
    // again.
    EXPECT_TRUE(fever->NeedShowFlow());
}

TEST_F(TreasureFeverTest, WithoutProductsOrRowsNothingIsBuyableOrClaimed) {
    SetIap("other,coin_shop,1,100_1,0.99,0\n");
    auto fever = Start("1,50,a,1,0,,100_20,fever\n");
    ASSERT_TRUE(fever);
    EXPECT_FALSE(fever->GetShowProductId());
    // An empty id must not match the missing product of a paid step.
    EXPECT_FALSE(fever->CanBuyActivityProduct(""));
    EXPECT_FALSE(Request::CanBuyPurchaseProduct("treasure_fever", ""));

    auto empty = Start("");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->GetShowDataList().empty());
    // With no rows there is no step to claim and no length to wrap by, so the index has to stay 0.
    ASSERT_TRUE(Claim(0));
    EXPECT_EQ(empty->GetNowBuyIndex(), 0);
}

}  // namespace
}  // namespace activitytest
