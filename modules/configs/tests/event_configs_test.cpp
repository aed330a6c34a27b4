// The event configs away from the packaged rows: missing and broken rows, the level gate,
// tables replaced while the game runs, the ball blitz lists and the outside facts some read.
#include "modules/configs/event_configs.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "activities/activity_zur_helper.h"
#include "modules/configs/ball_blitz_config.h"
#include "modules/configs/offer_configs.h"
#include "modules/configs/pass_event_configs.h"
#include "modules/configs/tests/configs_support.h"
#include "shop/iap_manager.h"

namespace configstest {
namespace {

using namespace Corvane::AppBootstrap;
using Zur::ActivityIconLocation;

// A table text opens with the column names and two lines of dashes, and the data rows follow. The
// constant ends in a line break so that a test can append its rows directly.
constexpr const char* kActivityHeader =
    "ActivityType,TemplateId,Name,Classic,Des,StartLevel,Switch,CollectTileIds,TileReplaceStrategy,UiType,"
    "ResLocation\n-\n-\n";
constexpr const char* kEntranceHeader = "ActivityType,Location,Priority\n-\n-\n";

class EventConfigsTest : public ConfigsTest {};

TEST_F(EventConfigsTest, WithoutRowsTheConfigsAnswerTheirDefaults) {
    // Replacing a table drops its packaged rows, so the single row of activity 99 leaves a table
    // that is present but holds nothing for the events asked below.
    Replace("config_server_activity", std::string(kActivityHeader) + "99,99,Other,1,,1,T,,0,x,T\n");
    Replace("config_client_activity_entrance", std::string(kEntranceHeader) + "99,1,1\n");
    Replace("config_server_activity_pve_reward",
            "Id,ActivityType,Name,TaskIndex,Requirement,AssetListFree,AssetListIAP,RewardGroupId\n-\n-\n"
            "1,3,other,1,10,100_1,,\n");
    // An absent row shows as an empty optional here, while the currency type still has its value
    // and so does not depend on these tables.
    auto& flower = Make<TileZurActivityFlowerFestivalInterfaceConfig>();
    EXPECT_FALSE(flower.Enabled());
    EXPECT_EQ(flower.UiType(), std::nullopt);
    EXPECT_FALSE(flower.ResLocation());
    EXPECT_EQ(flower.IconLocation(), ActivityIconLocation::Left);
    EXPECT_EQ(flower.CurrencyType(), 400003);

    // Ball blitz answers empty strings where the flower festival answers no value. Its start level
    // falls back to the largest integer, so the level gate stays shut for a missing row as well as
    // the switch.
    auto& blitz = Make<TileZurActivityDivoVaruvInterfaceConfig>();
    EXPECT_EQ(blitz.ActivityName(), "");
    EXPECT_EQ(blitz.StartLevel(), std::numeric_limits<std::int32_t>::max());
    EXPECT_FALSE(blitz.ActivitySwitch());
    EXPECT_FALSE(blitz.Enabled());
    EXPECT_EQ(blitz.UiType(), "");
    EXPECT_EQ(blitz.IconLocation(), ActivityIconLocation::Left);
    EXPECT_EQ(blitz.IconPriority(), 0);

    // The fallback place and priority belong to each event: right and 7 here, left and 0 for ball
    // blitz above.
    auto& piggy = Make<TileZurActivityPiggyBankInterfaceConfig>();
    EXPECT_EQ(piggy.IconLocation(), ActivityIconLocation::Right);
    EXPECT_EQ(piggy.IconPriority(), 7);
    EXPECT_EQ(piggy.UiType(), std::nullopt);

    auto& flight = Make<TileZurActivityDivozAdudozInterfaceConfig>();
    EXPECT_EQ(flight.IconPriority(), 10);
    EXPECT_EQ(flight.Name(), std::nullopt);

    auto& riches = Make<TileZurActivityEndlessRichesInterfaceConfig>();
    EXPECT_EQ(riches.IconLocation(), ActivityIconLocation::Top);
    EXPECT_FALSE(riches.Enabled());

    // No PvE reward row of its own: logged under its tag, and the event is off.
    auto& carnival = Make<TileZurActivityZodidAzodadevInterfaceConfig>();
    EXPECT_EQ(Fatal("ZodidAzodadev - no reward config for activity 91").size(), 1u);
    EXPECT_FALSE(carnival.Enabled());
    EXPECT_EQ(carnival.TargetLevel(), 0);
    EXPECT_EQ(carnival.RewardStr(), std::nullopt);
    EXPECT_EQ(carnival.IconPriority(), 10);
}

// The start level itself counts as open: with 25 in the row, level 24 is closed and level 25 is
// open. The cup's start level of 20 is passed at both levels, so its switch alone keeps it closed.
// The configs are made once, before the level moves, which shows that Enabled reads the level on
// each call.
TEST_F(EventConfigsTest, AnEventOpensAtItsStartLevelWhenSwitchedOn) {
    Replace("config_server_activity", std::string(kActivityHeader) +
                                          "3,3,Flower Festival,1,,25,T,,0,default,F\n"
                                          "4,4,Golden Cup,1,,20,F,,0,default,T\n"
                                          "41,41,Ball Blitz,1,,25,T,,0,default,T\n");
    auto& flower = Make<TileZurActivityFlowerFestivalInterfaceConfig>();
    auto& cup = Make<TileZurActivityGoldenCupInterfaceConfig>();
    auto& blitz = Make<TileZurActivityDivoVaruvInterfaceConfig>();
    SetLevel(24);
    EXPECT_FALSE(flower.Enabled());
    EXPECT_FALSE(blitz.Enabled());
    SetLevel(25);
    EXPECT_TRUE(flower.Enabled());
    EXPECT_TRUE(blitz.Enabled());
    EXPECT_FALSE(cup.Enabled());  // switched off
}

TEST_F(EventConfigsTest, ARemoteTableReachesLiveReadsAtOnceAndCachedRowsOnlyWhenMadeAgain) {
    auto& flower = Make<TileZurActivityFlowerFestivalInterfaceConfig>();
    auto& blitz = Make<TileZurActivityDivoVaruvInterfaceConfig>();
    auto& piggy = Make<TileZurActivityPiggyBankInterfaceConfig>();
    auto& treasure = Make<TileZurActivityGoldenTreasureInterfaceConfig>();
    // All the configs exist before the tables change, so each answer below shows whether that
    // config reads its row on the call or keeps the one it found when it was made.
    Replace("config_server_activity", std::string(kActivityHeader) +
                                          "3,3,Flower Festival,1,,25,T,,0,spring_look,F\n"
                                          "41,41,Ball Blitz Night,1,,10,T,,0,night,T\n"
                                          "60,60,Piggy Bank,1,,15,T,,0,golden_pig,T\n");
    // The value is 1 in every group column, so the result does not hang on the test user's group.
    Replace("config_client_game",
            "Key,Value,U0_0,U1_0,U2_0,U0_2\n-\n-\ngolden_treasure_icon_type,1,1,1,1,1\n");
    EXPECT_EQ(blitz.ActivityName(), "Ball Blitz Night");
    EXPECT_TRUE(blitz.Enabled());
    EXPECT_EQ(piggy.UiType(), "golden_pig");
    EXPECT_EQ(treasure.CurrencyType(), 400013);
    // The flower festival keeps its row from creation, so the old object still says default; only
    // the new object made on the next line sees the replaced row.
    EXPECT_EQ(flower.UiType(), "default");
    EXPECT_EQ(Make<TileZurActivityFlowerFestivalInterfaceConfig>().UiType(), "spring_look");
}

// The table reader drops a broken line and logs it; the event of that line reads as absent and
// the other lines serve.
TEST_F(EventConfigsTest, ABrokenRowIsLoggedAndItsEventReadsAsAbsent) {
    // Ball blitz is made while its packaged row is still good, so the empty name afterwards proves
    // a live read. The start level "ten" is what breaks the line.
    auto& blitz = Make<TileZurActivityDivoVaruvInterfaceConfig>();
    Replace("config_server_activity", std::string(kActivityHeader) +
                                          "3,3,Flower Festival,1,,25,T,,0,fresh,F\n"
                                          "41,41,Ball Blitz,1,,ten,T,,0,x,T\n");
    EXPECT_FALSE(Fatal("config_server_activity.csv").empty());
    EXPECT_EQ(blitz.ActivityName(), "");
    EXPECT_FALSE(blitz.Enabled());
    EXPECT_EQ(Make<TileZurActivityFlowerFestivalInterfaceConfig>().UiType(), "fresh");
}

// Longer lists are cut to their first five entries, and a single entry fills all five places, so 9
// becomes 9|9|9|9|9. An empty value gives no list at all instead of five zeros.
TEST_F(EventConfigsTest, TheBallBlitzRatioIsAlwaysFiveEntriesOrNone) {
    auto& blitz = Make<TileZurActivityDivoVaruvInterfaceConfig>();
    Replace("config_server_game", "Key,Value\n-\n-\nball_blitz_ratio,1|2|3|4|5|6|7\n");
    EXPECT_EQ(Text(blitz.PvpRatioConfig()), "1|2|3|4|5");
    Replace("config_server_game", "Key,Value\n-\n-\nball_blitz_ratio,9\n");
    EXPECT_EQ(Text(blitz.PvpRatioConfig()), "9|9|9|9|9");
    Replace("config_server_game", "Key,Value\n-\n-\nball_blitz_ratio,\n");
    EXPECT_EQ(blitz.PvpRatioConfig(), std::nullopt);
    EXPECT_TRUE(blitz.LevelCountCollects().empty());
}

TEST_F(EventConfigsTest, TheBallBlitzRewardsFollowTheUserGroupOnly) {
    auto& blitz = Make<TileZurActivityDivoVaruvInterfaceConfig>();
    Replace("config_server_activity_pvp_reward",
            "Id,ActivityType,Name,TaskIndex,Rank,AssetList,CustomParameters\n-\n-\n"
            "7,41,gold,2,1,100_900,\n8,4,other,1,1,100_1,\n");
    // This is the first read of the items, and it comes after the table was replaced, yet it still
    // gives the four packaged ones: the list is built when the config is made.
    EXPECT_EQ(blitz.PvpItems().size(), 4u);  // kept until the group changes
    SetGroup(1);
    // The group change rebuilds the list from the current table. Row 8 belongs to activity 4 and
    // is left out, so one item remains.
    ASSERT_EQ(blitz.PvpItems().size(), 1u);
    const auto item = blitz.PvpItems()[0];
    EXPECT_EQ(Text(std::vector<int>{item.Id, item.ActivityType, item.TaskIndex, item.Rank}), "7|41|2|1");
    EXPECT_EQ(item.Name + "/" + item.AssetList, "gold/100_900");
}

// Carries nothing but the UI type, the one fact about the running race that the currency depends
// on here.
class SpaceRace final : public Corvane::Activities::ISpaceRaceSystem {
public:
    explicit SpaceRace(std::string uiType) : uiType_(std::move(uiType)) {}
    std::string GetUiType() const override { return uiType_; }

private:
    std::string uiType_;
};

// No activity but the space race of the given UI type.
class RaceLookup final : public Corvane::Activities::IActivityLookup {
public:
    explicit RaceLookup(std::string uiType) : race_(std::make_shared<SpaceRace>(std::move(uiType))) {}
    std::shared_ptr<const Corvane::Activities::IInfo> GetInfo(std::int32_t) override { return nullptr; }
    // Activity type 11 is the space race; any other type gets null, as for an event that is not
    // running.
    std::shared_ptr<Corvane::Activities::ISystem> GetSystem(std::int32_t type) override {
        return type == 11 ? race_ : nullptr;
    }
    Corvane::Activities::IActivityLogicScript* GetActivityLogicScript(std::int32_t) override {
        return nullptr;
    }
    std::int32_t TopActivityType() override { return 0; }

private:
    std::shared_ptr<SpaceRace> race_;
};

// One config object serves both halves. Swapping the lookup changes its currency and name with no
// rebuild, so the race must be looked up on each read. The shared fixture resets the lookup at the
// end of the test.
TEST_F(EventConfigsTest, TheShoppingRaceCurrencyFollowsTheRunningRace) {
    auto& race = Make<TileZurActivityShoppingRaceInterfaceConfig>();
    Corvane::Activities::ActivityZurHelper::SetLookup(std::make_shared<RaceLookup>("shopping_race"));
    EXPECT_EQ(race.CurrencyType(), 400017);
    EXPECT_EQ(race.CurrencyName(), 152019);
    Corvane::Activities::ActivityZurHelper::SetLookup(std::make_shared<RaceLookup>("space_race"));
    EXPECT_EQ(race.CurrencyType(), 400009);
    EXPECT_EQ(race.CurrencyName(), 152009);
}

class Product final : public Corvane::Shop::PurchaseProduct {
public:
    std::string ProductId() const override { return "piggy_full"; }
    std::int32_t TagId() const override { return 3; }
    std::string GetLocalizedPrice() const override { return "2,99 €"; }
};

// Answers any group with the same product and remembers which group was asked for, so a test can
// check the request as well as the result.
class Shop final : public Corvane::Shop::IAPManager {
public:
    // No product is found by this path, which leaves the group lookup as the only source of the
    // values tested.
    std::optional<Corvane::Shop::IAPProduct> GetIAPProduct(const std::string&) const override {
        return std::nullopt;
    }
    std::shared_ptr<const Corvane::Shop::PurchaseProduct> GetPurchaseProductFromGroupId(
        const std::string& groupId) override {
        asked = groupId;
        return std::make_shared<Product>();
    }
    std::string asked;
};

// The shop is installed before the config is made, and the test keeps its own pointer to read the
// recorded group. The shared fixture clears the instance afterwards.
TEST_F(EventConfigsTest, ThePiggyBankOffersTheProductOfItsGroup) {
    auto shop = std::make_shared<Shop>();
    Corvane::Shop::IAPManager::SetInstance(shop);
    auto& piggy = Make<TileZurActivityPiggyBankInterfaceConfig>();
    EXPECT_EQ(piggy.ProductId(), "piggy_full");
    EXPECT_EQ(shop->asked, "piggy_bank");
    EXPECT_EQ(piggy.TagId(), 3);
    EXPECT_EQ(piggy.Price(), "2,99 €");
}

}  // namespace
}  // namespace configstest
