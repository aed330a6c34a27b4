// Pre-level and win-streak booster rewards arriving as skill tiles, in staging or on the board.
#include <gtest/gtest.h>

#include <vector>

#include "board/boosters/booster_reward_handler.h"
#include "board/data/tile_type_values.h"
#include "board/services/stage_service.h"
#include "board/tests/game_test_support.h"

namespace rewardtest {

using namespace boardgametest;
using Corvane::Config::AreaEnum;
using Corvane::Data::TileTypeValues;
using Corvane::GamePlayer::Data::ActionModels::ActionAs;
using Corvane::GamePlayer::Data::ActionModels::AddTileActionModel;
using Corvane::GamePlayer::Data::ActionModels::AddTileAnimationType;
using Corvane::GamePlayer::Data::ActionModels::AddTileSource;
using Corvane::GamePlayer::Data::IServices::Dori::IStageDataService;
using Corvane::ServerData::Actions::AssetEnum;
using Corvane::ServerData::Model::Asset2;
using Corvane::ServerData::Model::Reward2;

// A parsed reward text, items as (asset id, count).
Reward2 Parsed(const std::vector<std::pair<std::int32_t, std::int32_t>>& items) {
    Reward2 reward;
    for (const auto& [id, count] : items) {
        Asset2 asset;
        // The cast checks nothing, so an id the handler does not know, such as 100, can be passed
        // in as well.
        asset.AssetId = static_cast<AssetEnum>(id);
        asset.Value = count;
        reward.Content.push_back(asset);
    }
    return reward;
}

class RewardTest : public BoardTest {
protected:
    // The template has to be written before InitGame, since the level names it. All its tiles lie
    // on layer 0, so a reward laid over one is expected at Z 1.
    void SetUp() override {
        BoardTest::SetUp();
        WriteTemplate(Record("reward", 16, 8, {{0, 0, 0, 1001}, {6, 0, 0, 1002}, {6, 4, 0, 1003}}));
        Game().InitGame(Level({{"reward", "1|4|100|1"}}));
    }
    // The level has a single entry, so index 0 is the whole board under test.
    static LevelPlayData& Board() { return *Game().GetLevelPlayDatas()[0]; }
    static IStageDataService& Stage() {
        return *Game().GetDataLocatorForAutoTest().LocateService<IStageDataService>();
    }
    // Checks that the call gave one add model for the area, then hands it back for closer checks.
    // The reference points to the model held by the action list, so callers keep that list in a
    // variable while they use it.
    static AddTileActionModel& OnlyAdd(const TileActionList& actions, AreaEnum area) {
        EXPECT_EQ(actions.size(), 1u);
        auto* add = ActionAs<AddTileActionModel>(actions.at(0));
        EXPECT_NE(add, nullptr);
        EXPECT_EQ(add->Source, AddTileSource::WinningStreak);
        EXPECT_EQ(add->AnimationType, AddTileAnimationType::WinningStreak);
        EXPECT_EQ(add->AddToArea, area);
        return *add;
    }
    // Order and repeats are kept, so comparing the result checks the order of arrival and the
    // number of each kind.
    static std::vector<std::int32_t> Ids(const TileDataList& tiles) {
        std::vector<std::int32_t> ids;
        for (const auto& t : tiles) ids.push_back(t->TileId());
        return ids;
    }
};

TEST_F(RewardTest, RewardsInStagingArriveInFirstAppearanceOrderAndLeaveTheBoardAlone) {
    const std::vector<Reward2> rewards{Parsed({{602, 1}}), Parsed({{602, 2}, {603, 1}})};
    // This is a copy of the list, not a reference to it, so a tile added to the board later would
    // show up in the comparison.
    const auto boardBefore = Board().TileDatas();
    auto actions = Game().BoosterRewardHandler()->DoIssueTileRewards(rewards, AreaEnum::StageArea);

    auto& add = OnlyAdd(actions, AreaEnum::StageArea);
    const std::int32_t magic = TileTypeValues::MagicTileId, magnet = TileTypeValues::MagnetoTile;
    // Asset 602 appears in both rewards and is summed: 1 + 2 = 3 magic tiles. Asset 603 comes
    // later and gives one magnet, so it stands last.
    EXPECT_EQ(Ids(add.AddedTiles), (std::vector<std::int32_t>{magic, magic, magic, magnet}));
    for (const auto& tile : add.AddedTiles) {
        // Staged tiles have no place on the board, so their coordinates stay at zero; the stage
        // service tells their column.
        EXPECT_EQ((std::array{tile->X(), tile->Y(), tile->Z()}), (std::array{0, 0, 0}));
        EXPECT_GE(Stage().GetTilePosition(*tile), 0) << "the tile sits in a staging column";
    }
    EXPECT_EQ(Stage().GetStageTilesCount(), 4);
    EXPECT_EQ(Board().TileDatas(), boardBefore);
    EXPECT_TRUE(add.UpdatedTiles.empty());
}

TEST_F(RewardTest, UnlimitedBoostersMapToTheSameTilesAndOtherAssetsAreLoggedAndSkipped) {
    // The unknown asset stands between two known ones to show that the items after it are still
    // handled: 802 gives one magic tile and 803 two magnets.
    const std::vector<Reward2> rewards{Parsed({{802, 1}, {100, 5}, {803, 2}})};
    auto actions = Game().BoosterRewardHandler()->DoIssueTileRewards(rewards, AreaEnum::StageArea);
    EXPECT_EQ(Ids(OnlyAdd(actions, AreaEnum::StageArea).AddedTiles),
              (std::vector<std::int32_t>{TileTypeValues::MagicTileId, TileTypeValues::MagnetoTile,
                                         TileTypeValues::MagnetoTile}));
    // One entry is logged for the asset, not one for each of its 5 units.
    const auto logged = Fatals("unrecognized assetId: 100");
    ASSERT_EQ(logged.size(), 1u);

    // Without this the entry from the first call would be counted again below, giving 2 instead of
    // 1.
    logged_.clear();
    auto none = Game().BoosterRewardHandler()->DoIssueTileRewards(std::vector<Reward2>{Parsed({{100, 5}})},
                                                                  AreaEnum::StageArea);
    EXPECT_TRUE(OnlyAdd(none, AreaEnum::StageArea).AddedTiles.empty()) << "still the one add model";
    EXPECT_EQ(Fatals("unrecognized assetId: 100").size(), 1u);
}

TEST_F(RewardTest, OnTheBoardRewardsLieOverOpenTilesAndReportTheTilesTheyCover) {
    auto actions = Game().BoosterRewardHandler()->DoIssueTileRewards(
        std::vector<Reward2>{Parsed({{602, 1}, {603, 1}})}, AreaEnum::CoreArea);
    auto& add = OnlyAdd(actions, AreaEnum::CoreArea);
    ASSERT_EQ(Ids(add.AddedTiles),
              (std::vector<std::int32_t>{TileTypeValues::MagicTileId, TileTypeValues::MagnetoTile}));
    for (const auto& tile : add.AddedTiles) {
        // The search compares pointers, so the board must hold the very tiles the action reports,
        // not copies of them.
        EXPECT_NE(std::find(Board().TileDatas().begin(), Board().TileDatas().end(), tile),
                  Board().TileDatas().end());
        EXPECT_EQ(tile->Z(), 1) << "one layer above the open tile it lies over";
    }
    // Only a non-empty list is asked for, as the number of tiles covered depends on where the
    // rewards land.
    EXPECT_FALSE(add.UpdatedTiles.empty());
    for (const auto& covered : add.UpdatedTiles) EXPECT_TRUE(covered->HasCover());
    EXPECT_EQ(Stage().GetStageTilesCount(), 0);
}

TEST_F(RewardTest, ACountMapToAnotherAreaOrWithoutTilesAddsNothing) {
    auto& handler = *Game().BoosterRewardHandler();
    const auto boardBefore = Board().TileDatas();
    // The count of 2 is valid, so it is the area, neither staging nor board, that keeps tiles from
    // being added. The add model still comes back and names that area.
    auto other =
        handler.DoIssueTileRewards(Corvane::GamePlayer::Data::TileCountMap{{10, 2}}, AreaEnum::BagArea);
    EXPECT_TRUE(OnlyAdd(other, AreaEnum::BagArea).AddedTiles.empty());
    // Zero and negative counts both yield no tiles, even though staging is an area that takes
    // them.
    auto zero = handler.DoIssueTileRewards(Corvane::GamePlayer::Data::TileCountMap{{10, 0}, {11, -3}},
                                           AreaEnum::StageArea);
    EXPECT_TRUE(OnlyAdd(zero, AreaEnum::StageArea).AddedTiles.empty());
    // The vector type is spelled out because the handler also takes a TileCountMap, and bare
    // braces could mean either.
    auto empty = handler.DoIssueTileRewards(std::vector<Reward2>{}, AreaEnum::CoreArea);
    EXPECT_TRUE(OnlyAdd(empty, AreaEnum::CoreArea).AddedTiles.empty());
    // Checked once after all three calls, so none of them may have changed the board or staging.
    EXPECT_EQ(Board().TileDatas(), boardBefore);
    EXPECT_EQ(Stage().GetStageTilesCount(), 0);
}

}  // namespace rewardtest
