// The board tile service the tap pass changes the board through: its open and debuffed sets,
// adds that the board refuses, exchanges and the neighbour test.
#include <gtest/gtest.h>

#include <vector>

#include "board/services/tile_service.h"
#include "board/tests/game_test_support.h"

namespace tileservicetest {

using namespace boardgametest;
using Corvane::GamePlayer::Data::TileCountMap;
using Corvane::GamePlayer::Data::IServices::Dori::ITileDataService;

// Start has to run before Board(), since Board() reads the first level play data, which Start sets
// up through InitGame.
class TileServiceTest : public BoardTest {
protected:
    // The template is written before InitGame because the level refers to it by the id "ts". In a
    // tile spec the first four numbers are X, Y, Z and the tile id; an optional fifth is an index
    // into debuffIds.
    ITileDataService& Start(const std::vector<TileSpec>& tiles,
                            const std::vector<std::int32_t>& debuffIds = {}) {
        WriteTemplate(Record("ts", 16, 8, tiles, debuffIds));
        Game().InitGame(Level({{"ts", "1|0|0|1"}}));
        return *Game().GetDataLocatorForAutoTest().LocateService<ITileDataService>();
    }
    static LevelPlayData& Board() { return *Game().GetLevelPlayDatas()[0]; }
};

TEST_F(TileServiceTest, OpenTilesStartInReverseBoardOrderAndARefusedAddStaysOut) {
    auto& tiles = Start({{0, 0, 0, 1001}, {2, 0, 0, 1002, 0}, {4, 0, 0, 1003}, {4, 0, 1, 1004}}, {21000});
    // The 1003 tile gets no variable because 1004 lies on it at layer 1, which leaves three of the
    // four tiles open. b has debuff index 0, so it holds the one debuff.
    const auto a = At(Board(), 0, 0, 0), b = At(Board(), 2, 0, 0), top = At(Board(), 4, 0, 1);
    EXPECT_EQ(tiles.GetHighlightTiles(), (TileDataList{top, b, a}));
    EXPECT_EQ(tiles.GetDebuffTiles(), TileDataList{b});

    auto twin = std::make_shared<TileData>(0, 0, 0, 1005, GameModels());
    EXPECT_FALSE(tiles.AddTileToLevelPlayData(twin).Changed) << "a tile lies at that X, Y and Z";
    auto open = tiles.GetHighlightTiles();
    EXPECT_EQ(std::find(open.begin(), open.end(), twin), open.end())
        << "a tile not on the board is never open";

    tiles.RemoveTileDebuff(b);
    EXPECT_TRUE(tiles.GetDebuffTiles().empty());
    EXPECT_EQ(b->DebuffDataIndex(), -1);

    // A count of 0 adds nothing, so the request yields 3 + 0 = 3 tiles.
    auto added = tiles.AddTilesToLevelPlayDataOnRandomPosition(TileCountMap{{1001, 3}, {1002, 0}});
    ASSERT_EQ(added.AddedTiles.size(), 3u) << "three of 1001, none of 1002";
    for (const auto& t : added.AddedTiles) EXPECT_EQ(t->TileId(), 1001);
}

TEST_F(TileServiceTest, AnExchangeSwapsPlacesAndCoversWithoutRecomputingThem) {
    auto& tiles = Start({{0, 0, 0, 1001}, {0, 0, 1, 1002}, {6, 0, 0, 1003}});
    const auto covered = At(Board(), 0, 0, 0), open = At(Board(), 6, 0, 0);
    ASSERT_TRUE(covered->HasCover());
    // The 1002 tile on layer 1 stays where it is. The 1003 tile moves in under it and takes over
    // the cover, so the open set has to trade one tile for the other.
    tiles.ExchangeTilePosAndTower(covered, open);
    EXPECT_EQ(covered->X(), 6);
    EXPECT_FALSE(covered->HasCover());
    EXPECT_EQ(open->X(), 0);
    EXPECT_TRUE(open->HasCover());
    auto highlighted = tiles.GetHighlightTiles();
    EXPECT_NE(std::find(highlighted.begin(), highlighted.end(), covered), highlighted.end());
    EXPECT_EQ(std::find(highlighted.begin(), highlighted.end(), open), highlighted.end());
    EXPECT_EQ(Board().GetGrid(6, 0)->AssociatedTiles, TileDataList{covered}) << "the grid follows the places";
}

TEST_F(TileServiceTest, ANormalNeighbourCountsOnlyOneTileAwayAlongAnAxis) {
    // Tiles are two units wide, so a neighbour lies exactly 2 away in X or in Y. From (6, 6) the
    // tile at (8, 4) is off by 2 on both axes and the one at (6, 2) is 4 away, so neither counts.
    auto& tiles =
        Start({{0, 2, 0, 1001}, {2, 2, 0, 10032}, {6, 6, 0, 1002}, {8, 4, 0, 1003}, {6, 2, 0, 1004}});
    EXPECT_FALSE(tiles.HasBesideNormalTile(*At(Board(), 0, 2, 0))) << "a blocker beside, nothing at x -2";
    EXPECT_TRUE(tiles.HasBesideNormalTile(*At(Board(), 2, 2, 0)));
    EXPECT_FALSE(tiles.HasBesideNormalTile(*At(Board(), 6, 6, 0))) << "diagonal neighbours do not count";
    EXPECT_FALSE(tiles.TransformTile(At(Board(), 6, 6, 0), 1002)) << "the same id tells nobody";
    EXPECT_TRUE(tiles.TransformTile(At(Board(), 6, 6, 0), 1005));
}

}  // namespace tileservicetest
