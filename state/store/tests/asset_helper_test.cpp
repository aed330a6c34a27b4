/*
 * Checks the asset lookups against a small table held in the test: values read from a row, the
 * answers when a row is missing, fixed text ids and product names, and the prop unlocked at the
 * current level. The fixture resets the singletons around each test, then installs a log recorder
 * and the table text. Fatal log lines land in logged_, and Fatals turns them into text that a test
 * can compare.
 */
#include "state/store/asset_helper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "state/config/csv_table_source.h"
#include "state/store/asset_service.h"
#include "state/store/corvane_durnel.h"
#include "testing/log/log_recorder.h"

namespace {

using Corvane::ServerData::AssetService;
using Corvane::ServerData::Actions::AssetEnum;
using Corvane::ServerData::Actions::AssetType;
using Corvane::ServerData::Helper::AssetHelper;
using Corvane::ServerData::Helper::AssetLanguageInfo;
using Corvane::ServerData::Model::Asset2;
using Infrastructure::Durnel::DurnelInner;
using GameDurnel = Corvane::ServerData::Durnel;

// Undo and propeller unlock at level 3, new_crane at 7; magneto has no row.
constexpr const char* kAssetTable =
    "AssetId,Type,Name,UnlockLevel,TargetCount,GuideOpportunity,InitialValue,DDAAssetValue\n"
    "-,-,-,-,-,-,-,-\n"
    "-,-,-,-,-,-,-,-\n"
    "100,ByCount,coin,0,0,0,100,1\n"
    "502,ByCount,undo,3,4,2,1,5\n"
    "506,ByCount,propeller,3,0,0,0,5\n"
    "517,ByCount,new_crane,7,0,0,0,5\n"
    "801,bytime,unlimited_extra_space_booster,0,0,0,0,2\n";

class AssetHelperTest : public ::testing::Test {
protected:
    // The reset comes first, so the logger and the table are installed after the previous test's
    // singletons are gone.
    void SetUp() override {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged_));
        Corvane::Config::CsvTableSource::Install()->SetTableText("config_server_asset", kAssetTable);
    }
    // Runs while logged_ still exists, since gtest destroys the fixture only after TearDown; the
    // recorder was given a pointer to that vector.
    void TearDown() override { QxLib::Basic::Pattern::ResetAllSingletonsForTests(); }

    // Formats each fatal line as level, colon, message, for example `P0: Durnel - ...`, in the
    // order logged.
    std::vector<std::string> Fatals() const {
        std::vector<std::string> found;
        for (const auto& line : logged_)
            if (line.fatal) found.push_back(line.level + ": " + line.msg);
        return found;
    }

    std::vector<corvane::testing::LoggedLine> logged_;
};

TEST_F(AssetHelperTest, ReadsTheRowAndAnswersNothingWithoutOne) {
    EXPECT_EQ(AssetHelper::GetAssetName(AssetEnum::undo), "undo");
    EXPECT_EQ(AssetHelper::GetUnlockLevel(AssetEnum::undo), 3);
    EXPECT_EQ(AssetHelper::GetTargetCount(AssetEnum::undo), 4);
    EXPECT_EQ(AssetHelper::GetGuideOpportunity(AssetEnum::undo), 2);
    EXPECT_EQ(AssetHelper::GetInitialValue(AssetEnum::coin), 100);
    // The row spells its type `bytime` in lower case and must still read as ByTime. The 30 comes
    // from the call, not from the table.
    EXPECT_EQ(AssetHelper::GetAsset(AssetEnum::unlimited_extra_space_booster, 30),
              (Asset2{AssetType::ByTime, AssetEnum::unlimited_extra_space_booster, 30}));
    // No count is passed here, so the asset comes back with 0 even though the row's initial value
    // is 1.
    EXPECT_EQ(AssetHelper::GetAssetById(AssetEnum::undo), (Asset2{AssetType::ByCount, AssetEnum::undo, 0}));
    // Shows that the lookups with a row logged nothing fatal, so the list compared at the end
    // stems from the missing ids alone.
    EXPECT_TRUE(Fatals().empty());

    EXPECT_EQ(AssetHelper::GetRawMeta(AssetEnum::magneto), nullptr);
    EXPECT_EQ(AssetHelper::GetAsset(AssetEnum::magneto, 1), std::nullopt);
    EXPECT_EQ(AssetHelper::GetAssetName(AssetEnum::magneto), std::nullopt);
    // The numeric getters fall back to 0 where the name and asset lookups answer with nullopt.
    EXPECT_EQ(AssetHelper::GetInitialValue(AssetEnum::magneto), 0);
    EXPECT_EQ(AssetHelper::GetUnlockLevel(static_cast<AssetEnum>(4242)), 0);
    const std::string missing = "P0: Durnel - asset not found with id : ";
    // Each missing id once, however often it is asked for.
    EXPECT_EQ(AssetHelper::GetAssetName(AssetEnum::magneto), std::nullopt);
    // Magneto, id 503, is asked for several times but reported once, and the ids appear in the
    // order they were first missed.
    EXPECT_EQ(Fatals(), (std::vector<std::string>{missing + "503", missing + "4242"}));
}

TEST_F(AssetHelperTest, FixedTextIdsAndBoosterProducts) {
    struct Case {
        AssetEnum id;
        AssetLanguageInfo info;
    };
    // Distinct assets may share texts: extra_space and its booster expect the same pair. A pair of
    // zeros is the expected answer for coin and storm.
    const Case cases[] = {
        {AssetEnum::undo, {103002, 103003}},
        {AssetEnum::extra_space, {103010, 103011}},
        {AssetEnum::extra_space_booster, {103010, 103011}},
        {AssetEnum::magic_hat, {103010, 100141}},
        {AssetEnum::new_shuffle, {103026, 103027}},
        {AssetEnum::triple_ice, {3000000, 3000001}},
        {AssetEnum::triple_pre_level_clock, {3000021, 3000017}},
        {AssetEnum::coin, {0, 0}},
        {AssetEnum::storm, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AssetHelper::GetAssetLanguageInfo(c.id), c.info) << static_cast<int>(c.id);

    // Product and description are independent: triple_pre_level_flash_unlimited has a product id
    // here but no description below.
    EXPECT_EQ(AssetService::TryGetBuyProductId(AssetEnum::triple_undo), "triple_coreplay_buy_undo");
    EXPECT_EQ(AssetService::TryGetBuyProductId(AssetEnum::triple_pre_level_flash_unlimited),
              "triple_coreplay_buy_flash");
    EXPECT_EQ(AssetService::TryGetBuyProductId(AssetEnum::triple_pre_level_clock),
              "triple_coreplay_buy_clock");
    EXPECT_EQ(AssetService::TryGetBuyProductId(AssetEnum::triple_bag_clean), std::nullopt);
    EXPECT_EQ(AssetService::TryGetAssetDes(AssetEnum::triple_magneto), (AssetLanguageInfo{3000004, 3000005}));
    EXPECT_EQ(AssetService::TryGetAssetDes(AssetEnum::triple_pre_level_flash_unlimited), std::nullopt);
}

TEST_F(AssetHelperTest, NewUnlockPropIsTheFirstBoosterOfTheCurrentLevel) {
    EXPECT_EQ(AssetHelper::GetNewUnlockProp(), AssetEnum::none);  // no store yet
    GameDurnel::SetupProtoHierarchy();
    DurnelInner::Instance().SetRootAttr(DurnelInner::NewRootAttr(GameDurnel::RootAttrType()),
                                        GameDurnel::RootAttrType());
    // A reference into the live root, so each set_current_level below is what the next lookup
    // reads.
    auto& level = *GameDurnel::RootAttr()->mutable_level();
    struct Case {
        int level;
        AssetEnum expected;
    };
    // Undo and propeller both unlock at 3, and undo, the earlier row, is expected. Level 9 gives
    // none although every unlock level lies below it, so the match is on the exact level.
    for (Case c : {Case{3, AssetEnum::undo}, Case{7, AssetEnum::new_crane}, Case{9, AssetEnum::none}}) {
        level.set_current_level(c.level);
        EXPECT_EQ(AssetHelper::GetNewUnlockProp(), c.expected) << c.level;
    }
}

}  // namespace
