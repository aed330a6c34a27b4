// The grid queries and the editor board's operations.
#include <gtest/gtest.h>

#include "board/data/helper.h"
#include "board/data/level_editor_data.h"
#include "board/data/tile_type_values.h"
#include "board/tests/board_data_support.h"

namespace {

using namespace Corvane::Data;
using boardtest::BoardDataTest;
using Corvane::Vector2Int;

using GridTest = BoardDataTest;

// A size of w by h covers x from 1 - w to w and y from 1 - h to h around the anchor, so a
// footprint has 2w by 2h cells. Size {2, 1} runs over x -1 to 2 and y 0 to 1, which gives the 8
// cells with {-1, 0} first and {2, 1} last. The order matters as much as the set, because vectors
// are compared item by item.
TEST_F(GridTest, FootprintsListTheirCellsColumnByColumn) {
    EXPECT_EQ(Helper::GetOccupiedGrids({1, 1}), (std::vector<Vector2Int>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    const auto& wide = Helper::GetOccupiedGrids({2, 1});
    ASSERT_EQ(wide.size(), 8u);
    EXPECT_EQ(wide.front(), (Vector2Int{-1, 0}));
    EXPECT_EQ(wide.back(), (Vector2Int{2, 1}));
    // Asking again gives back the same object, so the reference taken above still holds after a
    // later query.
    EXPECT_EQ(&Helper::GetOccupiedGrids({2, 1}), &wide);
}

TEST_F(GridTest, EverySizeHasItsOwnFootprint) {
    // Sizes past 15 cells a side once shared a footprint with smaller ones.
    for (const Vector2Int size :
         std::vector<Vector2Int>{{1, 2}, {7, 7}, {8, 1}, {1, 16}, {2, 0}, {0, 17}, {1, 17}, {20, 3}}) {
        std::vector<Vector2Int> cells;
        // The expected list is built from the range rule itself. For {1, 17}, y runs from -16 to
        // 17, so there are 2 x 34 = 68 cells. For {2, 0}, y would run from 1 to 0, so the list is
        // empty and a side of zero is not an error.
        for (std::int32_t i = 1 - size.x; i <= size.x; ++i)
            for (std::int32_t k = 1 - size.y; k <= size.y; ++k) cells.push_back({i, k});
        EXPECT_EQ(Helper::GetOccupiedGrids(size), cells) << size.x << " x " << size.y;
        EXPECT_EQ(&Helper::GetOccupiedGrids(size), &Helper::GetOccupiedGrids(size));
    }
}

TEST_F(GridTest, EmptyPlacesAreWhole2x2FreeCellsInsideTheBounds) {
    // A board without tiles has no bounds yet, so there is no area to search and the answer is
    // empty although every cell is free.
    auto empty = LevelEditorData::CreateNew(1, "e", 6, 4, Models());
    EXPECT_TRUE(Helper::GetEmptyPositions(*empty).empty());  // no bounds yet

    // Columns 0-1 and 4-5 are filled over rows 0 to 5; columns 2 and 3 stay empty.
    auto board = LevelEditorData::CreateNew(1, "b", 8, 8, Models());
    for (std::int32_t y : {0, 2, 4}) {
        board->AddTileIdToPosition({0, y}, 1001);
        board->AddTileIdToPosition({4, y}, 1001);
    }
    // Each place takes two rows, so the answers in column 2 step by two. {2, 1} is left out
    // although its four cells are free as well, and {2, 6} lies below the last filled row, 5.
    std::vector<Vector2Int> column2;
    for (const auto& cell : Helper::GetEmptyPositions(*board)) {
        if (cell.x == 2) column2.push_back(cell);
    }
    EXPECT_EQ(column2, (std::vector<Vector2Int>{{2, 0}, {2, 2}, {2, 4}}));
}

TEST_F(GridTest, LayersForAddingAndRemovingFollowTheCells) {
    // An empty board gives layer 0 to add on and -1 for nothing to remove.
    auto board = LevelEditorData::CreateNew(1, "b", 8, 8, Models());
    EXPECT_EQ(Helper::GetNextPositionZToAddForPositionXY(*board, {2, 2}, false, 1001), 0);
    EXPECT_EQ(Helper::GetNextPositionZToRemoveForPositionXY(*board, {2, 2}), -1);
    board->AddTileIdToPosition({2, 2}, 1001);
    // This tile shares cell (3, 3) with the one at {2, 2}, so it lands on layer 1 instead of 0.
    board->AddTileIdToPosition({3, 3}, 1001);
    // The layer comes from the highest tile under the whole footprint. Around {2, 2} that is layer
    // 1, so the next is 2. A tile at {1, 1} covers cells 1 to 2 and touches just the layer 0 tile,
    // so the next is 1.
    EXPECT_EQ(Helper::GetNextPositionZToAddForPositionXY(*board, {2, 2}, false, 1001), 2);
    EXPECT_EQ(Helper::GetNextPositionZToAddForPositionXY(*board, {1, 1}, false, 1001), 1);
    EXPECT_EQ(Helper::GetNextPositionZToRemoveForPositionXY(*board, {3, 3}), 1);
    // The smallest insert layer may lie under an existing tile. Cells 4 to 5 hold nothing on layer
    // 0, so 0 is free here, while layer 1 is taken at cell (4, 4).
    EXPECT_EQ(Helper::GetMinInsertZToPositionXY(*board, {4, 4}, false, 1001), 0);  // only layer 1 below
    EXPECT_FALSE(Helper::CanAddTileOnPosition(*board, {4, 4}, 1, 1001));
    EXPECT_TRUE(Helper::CanAddTileOnPosition(*board, {4, 4}, 0, 1001));
    EXPECT_FALSE(Helper::HasStackUpLimitForPosition(*board, {3, 3}, 1001));
    board->AddTileIdToPosition({6, 6}, TileTypeValues::BlockerBoxId);  // its model limits stacking
    // A tile at {5, 5} would cover cells 5 to 6 and so touch the box's anchor cell (6, 6), which
    // is enough for the limit to apply.
    EXPECT_TRUE(Helper::HasStackUpLimitForPosition(*board, {5, 5}, 1001));
    // The cell grid is one larger than the board on each side, because a tile anchored in the last
    // column, 7, also covers cell 8. Index 8 is therefore valid on a board of 8 and 9 is not.
    EXPECT_TRUE(Helper::IsGridValid(8, 8, *board));
    EXPECT_FALSE(Helper::IsGridValid(9, 0, *board));
}

// Readers keep what they found in a cell while its revision stays: it must change with every tile
// that joins or leaves the cell, and no two cells may share one.
TEST_F(GridTest, ACellsRevisionChangesWithItsTilesOnlyAndACopyHasItsOwn) {
    auto board = LevelEditorData::CreateNew(1, "b", 8, 8, Models());
    board->AddTileIdToPosition({2, 2}, 1001);
    // Both cells lie under the one tile at {2, 2}, yet their revisions must differ, or a reader
    // could take one cell's stored result for the other's.
    GridData* cell = board->GetGrid(3, 3);
    GridData* beside = board->GetGrid(2, 2);
    ASSERT_TRUE(cell && beside);
    EXPECT_NE(cell->TilesRevision(), beside->TilesRevision());
    // Both values are read before the second tile arrives. That tile covers (3, 3) but not (2, 2),
    // so one revision has to move and the other has to stay.
    const std::uint64_t before = cell->TilesRevision();
    const std::uint64_t besideBefore = beside->TilesRevision();
    board->AddTileIdToPosition({3, 3}, 1001);  // its cells are 3..4 by 3..4
    EXPECT_NE(cell->TilesRevision(), before) << "a tile joined";
    EXPECT_EQ(beside->TilesRevision(), besideBefore) << "no tile came or went";
    const std::uint64_t joined = cell->TilesRevision();
    ASSERT_TRUE(board->RemoveTileData(*cell->AssociatedTiles.back()).Changed);
    EXPECT_NE(cell->TilesRevision(), joined) << "a tile left";
    EXPECT_NE(cell->TilesRevision(), before) << "the same tiles again are not the same state";
    // A copied cell lists the same tiles but gets a new revision, since from here on the two can
    // change apart from each other.
    const GridData copy = *cell;
    EXPECT_EQ(copy.AssociatedTiles, cell->AssociatedTiles);
    EXPECT_NE(copy.TilesRevision(), cell->TilesRevision());
}

TEST_F(GridTest, EditorAddsAndRemovesOnTheFilteredLayer) {
    auto board = LevelEditorData::CreateNew(1, "b", 8, 8, Models());
    // The shown maximum counts from 1 while layers count from 0, so a maximum of n edits layer n -
    // 1. The three values below put the tiles on layers 0, 1 and 2.
    board->SetCurrentShowMaxZ(1);
    ASSERT_TRUE(board->AddTileIdToPosition({2, 2}, 1001));
    EXPECT_FALSE(board->AddTileIdToPosition({3, 2}, 1001));  // layer 0 already lies on a footprint cell
    EXPECT_FALSE(board->AddTileIdToPosition({8, 2}, 1001));  // anchor outside
    board->SetCurrentShowMaxZ(2);
    ASSERT_TRUE(board->AddTileIdToPosition({2, 2}, 1002));
    board->SetCurrentShowMaxZ(3);
    ASSERT_TRUE(board->AddTileIdToPosition({2, 2}, 1003));
    EXPECT_EQ(board->GetShowMaxZMode(), ShowMaxZMode::ShowBelowCertain);

    // The filter is still 3, so the tile on layer 2 goes. Its one cover change is the tile on
    // layer 1, now open; the one on layer 0 stays covered.
    auto removed = board->RemoveTileWithPosition({2, 2});
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->Tile->Z(), 2);
    EXPECT_EQ(removed->CoverChangedTiles.size(), 1u);
    EXPECT_EQ(board->TileDatas().size(), 2u);
    EXPECT_FALSE(board->RemoveTileWithPosition({2, 2}));  // nothing left on layer 2

    // Zero turns the filter off. Removal then takes the topmost tile at the place, here 1002 on
    // layer 1.
    board->SetCurrentShowMaxZ(0);
    EXPECT_EQ(board->GetShowMaxZMode(), ShowMaxZMode::ShowAll);
    EXPECT_EQ(board->RemoveTileWithPosition({2, 2})->Tile->TileId(), 1002);
}

// A tile refers to its debuff by an index into the board's debuff list, so taking an entry out has
// to shift the indices behind it. With indices 0, 1 and 2, removing the first leaves -1, 0 and 1;
// without the shift the last tile would point past a list of two.
TEST_F(GridTest, RemovingADebuffLowersTheIndicesOfTheLaterOnes) {
    auto board = LevelEditorData::CreateNew(1, "b", 12, 4, Models());
    std::vector<TileDataPtr> tiles;
    for (std::int32_t x : {0, 4, 8}) {
        tiles.push_back(board->AddTileIdToPosition({x, 0}, 1001)->Tile);
        ASSERT_TRUE(board->AddDebuffDataToPosition({x, 0}, TileTypeValues::DebuffSandId));
    }
    // The tile already has a debuff, so a second one is refused and the list stays at three.
    EXPECT_FALSE(board->AddDebuffDataToPosition({0, 0}, TileTypeValues::DebuffIceId));
    auto removed = board->RemoveDebuffDataWithPosition({0, 0});
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->Tiles, TileDataList{tiles[0]});
    EXPECT_EQ(tiles[0]->DebuffDataIndex(), -1);
    EXPECT_FALSE(tiles[0]->GetDebuffData());
    EXPECT_EQ(tiles[1]->DebuffDataIndex(), 0);
    EXPECT_EQ(tiles[2]->DebuffDataIndex(), 1);
    EXPECT_EQ(board->DebuffDatas().size(), 2u);
    EXPECT_FALSE(board->RemoveDebuffDataWithPosition({0, 0}));
}

TEST_F(GridTest, TheDebuffFindersLookAtTheAnchorCellOnly) {
    auto board = LevelEditorData::CreateNew(1, "b", 8, 8, Models());
    auto low = board->AddTileIdToPosition({2, 2}, 1001)->Tile;
    auto high = board->AddTileIdToPosition({3, 3}, 1001)->Tile;
    DebuffData ice(TileTypeValues::DebuffIceId, Models());
    EXPECT_TRUE(Helper::GetNextTileDataToDebuffForPositionXY(*board, {2, 2}, ice).empty());  // covered
    // With the layer given, the covered tile is found too; the form without a layer skips it.
    EXPECT_EQ(Helper::GetNextTileDataToDebuffForPositionXYZ(*board, {2, 2}, 0, ice), TileDataList{low});
    EXPECT_EQ(Helper::GetNextTileDataToDebuffForPositionXY(*board, {3, 3}, ice), TileDataList{high});
    // A place off the board gives an empty list, not an error.
    EXPECT_TRUE(Helper::GetNextTileDataToDebuffForPositionXY(*board, {-1, 3}, ice).empty());
    EXPECT_FALSE(Helper::GetNextTileDataToRemoveDebuffForPositionXY(*board, {3, 3}));
    // The removal finder found nothing before this call because the tile carried no debuff yet.
    board->AddDebuffDataToPosition({3, 3}, TileTypeValues::DebuffIceId);
    EXPECT_EQ(Helper::GetNextTileDataToRemoveDebuffForPositionXY(*board, {3, 3}), high);
}

TEST_F(GridTest, TheLevelMovesOnlyWhenNothingLiesOnTheEdge) {
    auto board = LevelEditorData::CreateNew(1, "b", 8, 8, Models());
    auto top = board->AddTileIdToPosition({2, 0}, 1001)->Tile;
    // The tile is in row 0, so moving up would push it off the board. The whole move is refused
    // and no position changes.
    EXPECT_FALSE(board->MoveTileData(DataMoveDirection::Up));
    EXPECT_EQ(top->Y(), 0);
    ASSERT_TRUE(board->MoveTileData(DataMoveDirection::Down));
    EXPECT_EQ(top->Y(), 1);
    EXPECT_EQ(board->GetGrid(2, 0), nullptr);  // its record moved down with the tile
    // After the move the tile covers columns 2 to 3 and rows 1 to 2, so its far corner is cell (3,
    // 2). The cell's own coordinates must agree with its new place in the grid.
    EXPECT_EQ(board->GetGrid(3, 2)->AssociatedTiles, TileDataList{top});
    EXPECT_EQ(board->GetGrid(3, 2)->Y(), 2);
    // The tile is on layer 0, so there is no layer to fall to. The call takes just the two
    // vertical directions, which is why Left is refused below.
    EXPECT_FALSE(board->RiseOrFallTileData(DataMoveDirection::Fall));
    EXPECT_TRUE(board->RiseOrFallTileData(DataMoveDirection::Rise));
    EXPECT_EQ(top->Z(), 1);
    EXPECT_FALSE(board->RiseOrFallTileData(DataMoveDirection::Left));
}

TEST_F(GridTest, ATowerNextToTheLeftEdgeStaysWhileItsTilesMove) {
    // The first tower stands in column 1 and the second in column 3. One step to the left keeps
    // the first where it is and takes the second to column 2, while the tiles of the first still
    // move to column 0. A tower's column can therefore differ from that of its tiles.
    auto board = LevelEditorData::CreateNew(1, "b", 8, 8, Models());
    auto tower = board->AddTileTowerData({1, 3}, TileTowerData::DirectionUp);
    auto inner = board->AddTileTowerData({3, 5}, TileTowerData::DirectionUp);
    auto a = board->AddTileIdToPosition({1, 3}, 1001)->Tile;
    auto b = board->AddTileIdToPosition({1, 3}, 1002)->Tile;
    EXPECT_EQ(b->Z(), 1);
    // A tile added at a tower's place is tied to that tower without a further call.
    EXPECT_EQ(a->TowerData(), tower);
    ASSERT_TRUE(board->MoveTileData(DataMoveDirection::Left));
    EXPECT_EQ(a->X(), 0);
    EXPECT_EQ(board->GetTower(1, 3), tower);
    EXPECT_FALSE(board->GetTower(0, 3));
    EXPECT_EQ(tower->X(), 1);
    EXPECT_EQ(board->GetTower(2, 5), inner);
    EXPECT_EQ(inner->X(), 2);

    EXPECT_EQ(board->RemoveTileTowerData({1, 3}), tower);
    EXPECT_FALSE(board->GetTower(1, 3));
    EXPECT_FALSE(board->RemoveTileTowerData({1, 3}));
}

TEST_F(GridTest, DirectionsAndRanges) {
    // Both start at 9, a value no direction gives, so an output left unwritten would show.
    std::int32_t dx = 9, dy = 9;
    LevelEditorData::GetDeltaXYByDirection(DataMoveDirection::Left, dx, dy);
    EXPECT_EQ(dx, -1);
    EXPECT_EQ(dy, 0);
    LevelEditorData::GetDeltaXYByDirection(DataMoveDirection::Rise, dx, dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(LevelEditorData::ReverseDirection(DataMoveDirection::Right), DataMoveDirection::Left);
    EXPECT_EQ(LevelEditorData::ReverseDirection(DataMoveDirection::Fall), DataMoveDirection::Up);
    auto board = LevelEditorData::CreateNew(1, "b", 4, 4, Models());
    // The last argument decides whether a coordinate equal to the board's size counts as inside: 4
    // on a board of 4 is accepted with true and refused with false.
    EXPECT_TRUE(board->PositionInReasonableRange(4, 4, true));
    EXPECT_FALSE(board->PositionInReasonableRange(4, 0, false));
    board->AddTileIdToPosition({0, 0}, 1001);
    // Clearing must empty the cells as well as the tile list, or the grid would still point at
    // tiles the board no longer has.
    board->ClearAll();
    EXPECT_TRUE(board->TileDatas().empty());
    EXPECT_FALSE(board->GetGrid(0, 0));
}

// The search runs from the end: in {1, 2, 1, 3} the 1 at index 2 goes and {1, 2, 3} is left.
// Taking the first 1 would leave {2, 1, 3}. A value that is not in the list returns false.
TEST(RemoveFromListTest, TheLastEqualItemGoes) {
    std::vector<int> list{1, 2, 1, 3};
    EXPECT_TRUE(Helper::RemoveItemFromListReverseOrder(list, 1));
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(Helper::RemoveItemFromListReverseOrder(list, 7));
}

}  // namespace
