// Where added tiles land: an empty place of the floor, a random place when the floor is full,
// half a tile off an uncovered tile (never off the grid, never over a tile of the same request),
// a tower's own cell, or the place of a tile being replaced; and the level random's draws, in
// their order and number, that decide it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "board/config/board_models.h"
#include "board/data/helper.h"
#include "board/services/tile_placement_proxy.h"
#include "board/services/tile_service.h"
#include "board/tests/game_test_support.h"

namespace placementtest {

using namespace boardgametest;
using Corvane::Data::TileTowerData;
using Corvane::GamePlayer::Data::TileCountMap;
using Corvane::GamePlayer::Data::IServices::Dori::ITileDataService;
using Corvane::GamePlayer::Data::Services::Dori::TileAddProxy;

// Starts a one-part level from a hand-written tile list and checks the cell and layer that added
// tiles get. Some tests go through the tile service, whose draws follow the seed in the variant
// string. Others build a TileAddProxy whose draws are scripted, so one exact path can be forced.
// Start comes first in both cases, because Board and the proxies work on the board it creates.
// Tests that loop over seeds call Start again each round and use the service it returns for that
// round.
class PlacementTest : public BoardTest {
protected:
    ITileDataService& Start(const std::vector<TileSpec>& tiles, const std::string& variant = "1|3|100|1",
                            const std::vector<std::array<std::int32_t, 3>>& towers = {}) {
        WriteTemplate(Record("place", 16, 8, tiles, {}, towers));
        Game().InitGame(Level({{"place", variant}}));
        return *Game().GetDataLocatorForAutoTest().LocateService<ITileDataService>();
    }
    static LevelPlayData& Board() { return *Game().GetLevelPlayDatas()[0]; }
    // A proxy on the current board whose draws come from the list, the last one repeated.
    static TileAddProxy Proxy(ITileDataService& tiles, std::vector<std::int32_t> draws) {
        // The position in the script sits behind a shared pointer, so the lambda can advance it
        // without being mutable and copies of the lambda share one position. The script must hold
        // at least one value, since size() - 1 wraps on an empty list.
        auto next = std::make_shared<std::size_t>(0);
        return TileAddProxy(Board(), tiles, [draws, next](std::int32_t max) {
            const std::int32_t value = draws[std::min(*next, draws.size() - 1)];
            ++*next;
            // The remainder keeps a scripted value inside the bound asked for: 5 with bound 8
            // stays 5, while 2 with bound 1 becomes 0. The bound must not be zero.
            return value % max;
        });
    }
    // A proxy that keeps the bound of every draw it makes and answers the scripted values in turn.
    static TileAddProxy Recording(ITileDataService& tiles, std::vector<std::int32_t> values,
                                  std::shared_ptr<std::vector<std::int32_t>> bounds) {
        auto next = std::make_shared<std::size_t>(0);
        return TileAddProxy(Board(), tiles, [values, next, bounds](std::int32_t max) {
            // The bound is stored before the answer is given, so the list shows every draw in
            // order, including those whose place is then rejected.
            bounds->push_back(max);
            return values[std::min((*next)++, values.size() - 1)] % max;
        });
    }
    static std::array<std::int32_t, 3> Place(const TileDataPtr& t) { return {t->X(), t->Y(), t->Z()}; }
    static TileDataPtr Loose(std::int32_t x, std::int32_t y) {
        return std::make_shared<TileData>(x, y, 0, 1001, GameModels());
    }
    // A normal tile covers two cells each way from its anchor, so two tiles share a cell when both
    // anchor distances are at most 1. (2, 2) and (3, 3) overlap, (2, 2) and (4, 2) only touch. The
    // layer is ignored.
    static bool Overlap(const TileData& a, const TileData& b) {
        return std::abs(a.X() - b.X()) <= 1 && std::abs(a.Y() - b.Y()) <= 1;
    }
};

TEST_F(PlacementTest, ARandomAddTakesTheOnlyEmptyPlaceOnTheFloor) {
    std::vector<TileSpec> tiles;
    // Fills 15 of the 16 anchors on the grid 0, 2, 4, 6 and leaves out (2, 2). Any other anchor
    // within these bounds overlaps a tile, so the result does not depend on the seed.
    for (std::int32_t x = 0; x <= 6; x += 2)
        for (std::int32_t y = 0; y <= 6; y += 2)
            if (x != 2 || y != 2) tiles.push_back({x, y, 0, 1001 + (x + y) % 3});
    auto& service = Start(tiles);
    auto added = service.AddTilesToLevelPlayDataOnRandomPosition(TileCountMap{{1004, 1}});
    ASSERT_EQ(added.AddedTiles.size(), 1u);
    const auto& tile = added.AddedTiles[0];
    EXPECT_EQ((std::array{tile->X(), tile->Y(), tile->Z()}), (std::array{2, 2, 0}));
    EXPECT_EQ(tile->TileId(), 1004);
}

TEST_F(PlacementTest, AFullFloorTakesARandomPlaceInsideTheBoundsAboveEverything) {
    for (std::int32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        // The fourth tile lies on layer 1 with nothing under it. The floor below it must not count
        // as empty: a tile put at (2, 2, 0) would be covered and would fail the layer check.
        auto& service = Start({{0, 0, 0, 1001}, {2, 0, 0, 1002}, {0, 2, 0, 1003}, {2, 2, 1, 1004}},
                              "1|" + std::to_string(seed) + "|100|1");
        auto added = service.AddTilesToLevelPlayDataOnRandomPosition(TileCountMap{{1005, 1}});
        ASSERT_EQ(added.AddedTiles.size(), 1u);
        const auto& tile = added.AddedTiles[0];
        EXPECT_GE(tile->X(), 0);
        EXPECT_LE(tile->X(), 2);
        EXPECT_GE(tile->Y(), 0);
        EXPECT_LE(tile->Y(), 2);
        EXPECT_FALSE(tile->HasCover());
        // Starts at -1 so that a tile overlapping nothing would be expected on layer 0. At (1, 1)
        // the new tile overlaps all four, the highest on layer 1, so layer 2 is expected; at (0,
        // 0) it overlaps one floor tile and belongs on layer 1.
        std::int32_t below = -1;
        for (const auto& other : Board().TileDatas())
            if (other != tile && Overlap(*other, *tile)) below = std::max(below, other->Z());
        EXPECT_EQ(tile->Z(), below + 1) << "one layer above the highest tile on its cells";
    }
}

TEST_F(PlacementTest, AFullFloorDrawsXThenYEvenWhenTheBoundsSpanOneCell) {
    // One column of tiles: the bounds span one cell in x, and x still takes its draw.
    auto& service = Start({{0, 0, 0, 1001}, {0, 2, 0, 1002}, {0, 4, 0, 1003}});
    auto bounds = std::make_shared<std::vector<std::int32_t>>();
    auto proxy = Recording(service, {0, 2, 0, 2, 0, 4}, bounds);
    const auto first = proxy.GetAddTileData({}, 1004, nullptr, false);
    // The second place first lands on the first tile and is drawn again.
    const auto second = proxy.GetAddTileData({first}, 1004, nullptr, false);
    // Three pairs of draws: x from one value (0), y from five (0 to 4). If the x draw were skipped
    // for its single value, each later scripted number would be used for the wrong axis.
    EXPECT_EQ(*bounds, (std::vector<std::int32_t>{1, 5, 1, 5, 1, 5}));
    EXPECT_EQ(Place(first), (std::array{0, 2, 1}));
    EXPECT_EQ(Place(second), (std::array{0, 4, 1}));
}

TEST_F(PlacementTest, EveryEmptyPlaceCountsForTheDrawAndOneOffTheGridAddsNothing) {
    // A kind twice as wide: its footprint reaches one cell left of its anchor.
    AlterModel<Corvane::Config::TileModelSoNormal>(1009, [](auto& wide) { wide.Size = {2, 1}; });
    auto& service = Start({{0, 4, 0, 1001}, {6, 0, 0, 1002}});
    const auto empty = Corvane::Data::Helper::GetEmptyPositions(Board());
    ASSERT_EQ(empty.front(), (Corvane::Vector2Int{0, 0})) << "the wide kind does not fit here";
    // Finds the first empty place with x of at least 1, where the cell left of the anchor is still
    // on the grid. Its index later serves as the scripted draw.
    std::size_t fitting = 0;
    while (empty[fitting].x < 1) ++fitting;

    auto bounds = std::make_shared<std::vector<std::int32_t>>();
    EXPECT_EQ(Recording(service, {0}, bounds).GetAddTileData({}, 1009, nullptr, false), nullptr);
    // There was one draw, over the full count of empty places. Places too narrow for the kind are
    // not filtered out first, and landing on one gives null instead of a second draw.
    EXPECT_EQ(*bounds, std::vector<std::int32_t>{static_cast<std::int32_t>(empty.size())});
    const auto placed = Recording(service, {static_cast<std::int32_t>(fitting)}, bounds)
                            .GetAddTileData({}, 1009, nullptr, false);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(Place(placed), (std::array{empty[fitting].x, empty[fitting].y, 0}));
}

TEST_F(PlacementTest, OnATowerTheNewTileSitsOnTheTowersOwnCell) {
    auto& service = Start({{4, 4, 0, 1001}, {4, 4, 1, 1002}, {4, 4, 2, 1003}}, "1|3|100|1", {{4, 4, 0}});
    auto added = service.AddTilesToLevelPlayDataOnHighlightTiles(TileCountMap{{1004, 1}});
    ASSERT_EQ(added.AddedTiles.size(), 1u);
    const auto& tile = added.AddedTiles[0];
    // The tower holds layers 0 to 2, so the new tile takes layer 3. Its x and y stay at 4, 4,
    // without the one-cell shift used off towers.
    EXPECT_EQ((std::array{tile->X(), tile->Y(), tile->Z()}), (std::array{4, 4, 3}));
}

TEST_F(PlacementTest, TilesOfOneRequestNeverOverlapAndLieHalfATileOffAnOpenTile) {
    for (std::int32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        auto& service = Start({{2, 2, 0, 1001}, {8, 2, 0, 1002}, {2, 5, 0, 1003}, {12, 4, 0, 1004}},
                              "1|" + std::to_string(seed) + "|100|1");
        // A copy of the list, taken before the request, because the board's own list gains the new
        // tiles and those must not pass as bases.
        const TileDataList bases = Board().TileDatas();
        auto added = service.AddTilesToLevelPlayDataOnHighlightTiles(TileCountMap{{1005, 2}, {1006, 1}});
        ASSERT_EQ(added.AddedTiles.size(), 3u);
        for (std::size_t i = 0; i < added.AddedTiles.size(); ++i) {
            const auto& tile = added.AddedTiles[i];
            for (std::size_t k = 0; k < i; ++k) EXPECT_FALSE(Overlap(*tile, *added.AddedTiles[k]));
            bool offABase = false;
            for (const auto& base : bases)
                offABase |= Overlap(*tile, *base) && (tile->X() != base->X() || tile->Y() != base->Y());
            EXPECT_TRUE(offABase) << "half a tile off a tile that was open before the request";
        }
        EXPECT_FALSE(added.UpdatedTiles.empty()) << "the tiles below lost their cover";
    }
}

TEST_F(PlacementTest, AnOffsetNeverLeavesTheGrid) {
    auto& service = Start({{0, 0, 0, 1001}});
    auto proxy = Proxy(service, {2});  // the random offset (-1, 0) points off the board
    const auto [cell, success] = proxy.GetValidPositionWithHighlightTile(Board().TileDatas()[0], {}, nullptr);
    EXPECT_TRUE(success);
    EXPECT_EQ(cell, (Corvane::Vector2Int{0, 1})) << "(0, -1) is off the grid too: the next offset";

    for (std::int32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        auto& corner = Start({{0, 0, 0, 1001}}, "1|" + std::to_string(seed) + "|100|1");
        // Around (0, 0) just the offsets (0, 1), (1, 0) and (1, 1) stay on the grid, and tiles on
        // any two of them overlap. At most one of the three tiles can therefore lie off the corner
        // tile without overlapping another, yet all three must be placed with no negative
        // coordinate.
        auto added = corner.AddTilesToLevelPlayDataOnHighlightTiles(TileCountMap{{1002, 3}});
        ASSERT_EQ(added.AddedTiles.size(), 3u);
        for (const auto& tile : added.AddedTiles) {
            EXPECT_GE(tile->X(), 0);
            EXPECT_GE(tile->Y(), 0);
        }
    }
}

TEST_F(PlacementTest, AReplacementTakesTheOldTilesPlaceOneLayerUpWhenItIsStillThere) {
    auto& service = Start({{4, 0, 0, 1001}, {8, 0, 0, 1002}});
    auto old = At(Board(), 4, 0, 0);
    auto added = service.AddTilesToLevelPlayDataOnOldTilePosition(TileCountMap{{1003, 1}}, old);
    ASSERT_EQ(added.AddedTiles.size(), 1u);
    const auto& tile = added.AddedTiles[0];
    EXPECT_EQ((std::array{tile->X(), tile->Y(), tile->Z()}), (std::array{4, 0, 1}));
    // The old tile stays on the board under the new one, so its cover changes and it must be
    // reported as updated.
    EXPECT_EQ(added.UpdatedTiles, TileDataList{old});
}

TEST_F(PlacementTest, TheOffsetTableAndItsRandomEntry) {
    auto& service = Start({{4, 0, 0, 1001}});
    auto proxy = Proxy(service, {5});
    const std::vector<Corvane::Vector2Int> table{{0, -1},  {0, 1},  {-1, 0}, {1, 0},
                                                 {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    for (std::int32_t i = 0; i <= TileAddProxy::MaxOffsetIndex; ++i)
        EXPECT_EQ(proxy.GetOffset(i), table[i]) << i;
    // An index past the table gives the fixed offset (0, 1) and not a draw: the scripted draw
    // would have given entry 5, (-1, 1).
    EXPECT_EQ(proxy.GetOffset(8), (Corvane::Vector2Int{0, 1}));
    EXPECT_EQ(proxy.GetOffset(9), (Corvane::Vector2Int{0, 1}));
    EXPECT_EQ(proxy.GetOffset(-1), table[5]) << "a negative index draws";
}

TEST_F(PlacementTest, ABoxedInTileIsNeverABaseAndTilesOffTowersComeFirst) {
    const auto centre = Loose(4, 4);
    // The arms sit exactly one tile width from the centre along one axis. The centre has all four
    // neighbours, while each arm has just the centre beside it.
    const TileDataList plus{centre, Loose(2, 4), Loose(6, 4), Loose(4, 2), Loose(4, 6)};
    EXPECT_TRUE(TileAddProxy::Has4Neighbors(*centre, plus));
    for (std::size_t i = 1; i < plus.size(); ++i) EXPECT_FALSE(TileAddProxy::Has4Neighbors(*plus[i], plus));
    const TileDataList arms(plus.begin() + 1, plus.end());
    for (const auto& arm : arms)
        EXPECT_FALSE(TileAddProxy::Has4Neighbors(*arm, arms)) << "fewer than five tiles";
    // Also five tiles, but the four around the centre are shifted on both axes, and such corners
    // do not count as neighbours.
    const TileDataList diagonal{centre, Loose(2, 2), Loose(6, 6), Loose(2, 6), Loose(6, 2)};
    EXPECT_FALSE(TileAddProxy::Has4Neighbors(*centre, diagonal));

    auto& service = Start({{4, 0, 0, 1001}});
    // The script answers 0 every time, so the centre has to leave the candidates before the
    // repeat; otherwise the same tile would be drawn again. With it gone, index 0 is plus[1].
    auto proxy = Proxy(service, {0});
    EXPECT_EQ(proxy.GetRandomHighlightTile(plus), plus[1])
        << "the centre is drawn, dropped, and the draw repeated";

    auto onTower = Loose(10, 0);
    onTower->SetTowerData(std::make_shared<TileTowerData>(10, 0, 0));
    // Index 0 would be the tower tile if both were candidates. It is taken just when no tile off a
    // tower is left, as the next check shows.
    EXPECT_EQ(proxy.GetRandomHighlightTile({onTower, Loose(0, 6)})->X(), 0);
    EXPECT_EQ(proxy.GetRandomHighlightTile({onTower}), onTower);
    EXPECT_EQ(proxy.GetRandomHighlightTile({}), nullptr);
}

}  // namespace placementtest
