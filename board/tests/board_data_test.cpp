// The board records and their bookkeeping: the cover rule, duplicates, bounds, numbering, the
// initial counts, cloning and the tile id setter.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "board/config/board_models.h"
#include "board/data/debuff_data.h"
#include "board/data/level_play_data.h"
#include "board/data/level_save_data.h"
#include "board/data/tile_type_values.h"
#include "board/tests/board_data_support.h"

namespace {

using namespace Corvane::Data;
using boardtest::BoardDataTest;

using BoardCoverTest = BoardDataTest;

// Builds boards tile by tile or from a record and checks the bookkeeping that follows each change.
// A tile fills two by two cells from its anchor, and a tile on a higher layer covers those it
// shares a cell with. Adding or removing one returns whether the board changed and which other
// tiles gained or lost their cover. Tiles, cells, towers and debuffs refer to one another, so the
// tests look at both ends of a link. Clones are compared with their source, or with a board built
// afresh, to show equal content in separate records.
TEST_F(BoardCoverTest, AnUpperTileCoversTheTileItOverlapsAndUncoversItWhenRemoved) {
    auto board = Board(12, 12);
    auto lower = Tile(4, 6, 0);
    auto upper = Tile(5, 7, 1);
    ASSERT_TRUE(board->AddTileData(lower).CoverChangedTiles.empty());
    EXPECT_FALSE(lower->HasCover());

    TileChange added = board->AddTileData(upper);
    ASSERT_TRUE(added.Changed);
    // The tiles share the single cell (5, 7), which is enough to cover. The list names the tile
    // whose cover changed, not the one that was added.
    EXPECT_EQ(added.CoverChangedTiles, TileDataList{lower});
    EXPECT_TRUE(lower->HasCover());
    EXPECT_FALSE(upper->HasCover());
    EXPECT_FALSE(lower->CanResponseToPointerClick());

    TileChange removed = board->RemoveTileData(*upper);
    ASSERT_TRUE(removed.Changed);
    EXPECT_EQ(removed.CoverChangedTiles, TileDataList{lower});
    EXPECT_FALSE(lower->HasCover());
}

// Cover depends on the layer as well as on shared cells: a and b overlap in column 3 but both lie
// on layer 1.
TEST_F(BoardCoverTest, ATileBesideAnotherOnTheSameLayerIsNotCovered) {
    auto board = Board(12, 12);
    auto a = Tile(2, 2, 1);
    auto b = Tile(3, 2, 1);  // shares a column of cells with a, on the same layer
    board->AddTileData(a);
    board->AddTileData(b);
    EXPECT_FALSE(a->HasCover());
    EXPECT_FALSE(b->HasCover());
    auto over = Tile(4, 3, 2);  // lies on b's cells only
    // Tile b fills columns 3 and 4, a fills 2 and 3, and the new tile begins at column 4, so just
    // b is reported.
    EXPECT_EQ(board->AddTileData(over).CoverChangedTiles, TileDataList{b});
    EXPECT_FALSE(a->HasCover());
}

TEST_F(BoardCoverTest, ASecondTileAtTheSamePlaceIsRefusedAndChangesNothing) {
    auto board = Board(8, 8);
    auto bottom = Tile(2, 2, 0);
    auto top = Tile(2, 2, 1);
    board->AddTileData(bottom);
    EXPECT_EQ(board->AddTileData(top).CoverChangedTiles, TileDataList{bottom});

    // Another id at the same x, y and layer: the place alone makes it a duplicate.
    auto again = Tile(2, 2, 1, 1002);
    TileChange refused = board->AddTileData(again);
    EXPECT_FALSE(refused.Changed);
    EXPECT_TRUE(refused.CoverChangedTiles.empty());
    EXPECT_EQ(board->TileDatas().size(), 2u);
    EXPECT_EQ(board->GetGrid(2, 2)->AssociatedTiles.size(), 2u);
    // A refused tile gets no number and keeps the -1 it was made with.
    EXPECT_EQ(again->TileNum(), -1);
    // Removal goes by the tile itself. The accepted tile at the same place is not taken in its
    // stead.
    EXPECT_FALSE(board->RemoveTileData(*again).Changed);
}

TEST_F(BoardCoverTest, RemovingEveryTileEmptiesTheCellsAndKeepsTheBounds) {
    auto board = Board(10, 10);
    // Two overlapping pairs, so cells that listed two tiles are emptied as well. The last tile
    // sets the upper bound on all three axes.
    TileDataList tiles{Tile(0, 0, 0), Tile(1, 1, 1), Tile(6, 4, 0), Tile(7, 5, 3)};
    for (const auto& t : tiles) board->AddTileData(t);
    for (const auto& t : tiles) ASSERT_TRUE(board->RemoveTileData(*t).Changed);
    for (std::int32_t x = 0; x <= 10; ++x) {
        for (std::int32_t y = 0; y <= 10; ++y) {
            // The loops run one past the board's width and height; places without a cell give null
            // and are passed over.
            if (auto* cell = board->GetGrid(x, y)) {
                // The top layer of a cell has to fall back to its empty mark, or a later tile
                // would be measured against one that is gone.
                EXPECT_EQ(cell->MaxZ(), GridData::EmptyZ);
                EXPECT_TRUE(cell->AssociatedTiles.empty());
            }
        }
    }
    // Bounds follow the anchors, 7 and not 8 for the tile at x 7, and do not shrink when tiles
    // leave.
    EXPECT_EQ(board->MinX(), 0);
    EXPECT_EQ(board->MaxX(), 7);
    EXPECT_EQ(board->MaxY(), 5);
    EXPECT_EQ(board->MaxZ(), 3);
}

// The tower is placed first, so that each tile added at its anchor can pick it up.
TEST_F(BoardDataTest, TowersCountTheirTilesAndTilesTakeTheTowerOfTheirAnchor) {
    auto board = Board(6, 6);
    auto tower = board->AddTileTowerData({2, 2}, TileTowerData::DirectionLeft);
    ASSERT_TRUE(tower);
    // A cell takes one tower; a second is refused even with another direction.
    EXPECT_FALSE(board->AddTileTowerData({2, 2}, TileTowerData::DirectionUp));
    TileDataList stack{Tile(2, 2, 0), Tile(2, 2, 1), Tile(2, 2, 2)};
    for (const auto& t : stack) board->AddTileData(t);
    auto beside = Tile(4, 2, 0);
    board->AddTileData(beside);
    EXPECT_EQ(tower->CurTilesCount(), 3);
    EXPECT_EQ(stack[0]->TowerData(), tower);
    // The tile beside has its anchor at x 4, not 2, so it belongs to no tower and is not counted.
    EXPECT_FALSE(beside->TowerData());
    EXPECT_TRUE(stack[0]->HasCover());
    EXPECT_TRUE(stack[1]->HasCover());
    EXPECT_FALSE(stack[2]->HasCover());
    // Removing the top tile updates the tower's count and uncovers the next one down in the same
    // call.
    board->RemoveTileData(*stack[2]);
    EXPECT_EQ(tower->CurTilesCount(), 2);
    EXPECT_FALSE(stack[1]->HasCover());
}

// The initial counts are taken from the record as written, while the tile list holds what the
// board accepted. The two differ when a record has duplicates.
TEST_F(BoardDataTest, ATemplateCountsItsNormalRecordsAndKinds) {
    Corvane::Persist::LevelSaveData record;
    record.LevelWidth = 30;
    record.LevelHeight = 30;
    // Three rows of ten tiles two cells apart, so none overlap; the ids 1001 to 1010 appear three
    // times each.
    for (int i = 0; i < 30; ++i)
        record.LevelData.push_back(Tile(2 * (i % 10), 2 * (i / 10), 0, 1001 + i % 10));
    for (int i = 0; i < 3; ++i) record.LevelData.push_back(Tile(2 * i, 20, 0, TileTypeValues::BlockerBoxId));
    record.LevelData.push_back(Tile(0, 0, 0, 1005));  // refused as a duplicate, still counted
    LevelPlayData board(record, Models());
    // Thirty tiles and the duplicate make 31; the three boxes are blockers and are left out. The
    // duplicate's id 1005 is already among the ten kinds.
    EXPECT_EQ(board.InitialNormalTileTotalCount(), 31);
    EXPECT_EQ(board.InitialNormalTileTypeCount(), 10);
    // Thirty normal tiles and three boxes. The refused duplicate uses up no number, so numbering
    // runs from 1 to 33 without a gap.
    EXPECT_EQ(board.TileDatas().size(), 33u);
    EXPECT_EQ(board.TileDatas().front()->TileNum(), 1);
    EXPECT_EQ(board.TileDatas().back()->TileNum(), 33);
}

TEST_F(BoardDataTest, ADebuffIndexOutsideTheListIsRefusedBeforeTheBoardChanges) {
    auto board = Board(6, 6);
    auto tile = Tile(0, 0, 0);
    // The board has no debuffs yet, so even index 0 is out of range.
    tile->UpdateDebuffIndex(0);
    EXPECT_THROW(board->AddTileData(tile), std::out_of_range);
    // The index is checked before the tile is entered anywhere, so a caller that catches the
    // exception finds the list and the cells as they were.
    EXPECT_TRUE(board->TileDatas().empty());
    EXPECT_TRUE(board->GetGrid(0, 0)->AssociatedTiles.empty());
}

TEST_F(BoardDataTest, ADebuffLaidOnATileLinksBothWays) {
    auto board = Board(8, 8);
    auto tile = Tile(2, 2, 0);
    board->AddTileData(tile);
    auto placed = board->AddDebuffDataToPosition({2, 2}, 0, TileTypeValues::DebuffIceId);
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->Tiles, TileDataList{tile});
    // This is the first debuff on the board, so the tile's index and the pointer it holds both
    // lead to entry 0.
    EXPECT_EQ(tile->DebuffDataIndex(), 0);
    EXPECT_EQ(tile->GetDebuffData(), placed->Debuff);
    EXPECT_EQ(placed->Debuff->GetCurrentState(), 3);
    EXPECT_FALSE(board->AddDebuffDataToPosition({2, 2}, 0, TileTypeValues::DebuffSandId));  // already has one
    EXPECT_FALSE(board->AddDebuffDataToPosition({8, 2}, 0, TileTypeValues::DebuffSandId));  // outside

    board->RemoveTileData(*tile);
    // Removal cuts the link on the debuff's side alone.
    EXPECT_EQ(placed->Debuff->AssociatedTileCount(), 0u);
    EXPECT_EQ(tile->DebuffDataIndex(), 0);  // the tile keeps its debuff off the board
    EXPECT_EQ(tile->GetDebuffData(), placed->Debuff);
}

// Checks the copy's numbers, covers, tower, bounds and report info, then changes the copy to see
// that the original does not follow.
TEST_F(BoardDataTest, ACloneNumbersItsTilesAnewAndSharesNoRecord) {
    auto board = Board(12, 12);
    TileDataList tiles{Tile(0, 0, 0), Tile(1, 1, 1), Tile(4, 4, 0)};
    // Numbers with gaps, so that copied numbers could not pass for new ones, which run 1, 2, 3.
    std::int32_t numbers[] = {7, 9, 12};
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        tiles[i]->SetTileNum(numbers[i]);
        board->AddTileData(tiles[i]);
    }
    // Added after the tile at its anchor, so the original tile is not linked to it. The clone lays
    // its tiles with the tower already there and does link them.
    board->AddTileTowerData({4, 4}, TileTowerData::DirectionDown);
    board->ReportInfo().UpdateBasicInfo("L1", "1|0|0|1", 2);

    auto copy = board->Clone();
    ASSERT_EQ(copy->TileDatas().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& t = copy->TileDatas()[i];
        EXPECT_EQ(t->TileNum(), static_cast<std::int32_t>(i + 1));
        EXPECT_NE(t, tiles[i]);
        EXPECT_EQ(t->HasCover(), tiles[i]->HasCover());
    }
    EXPECT_TRUE(copy->TileDatas()[0]->HasCover());
    EXPECT_NE(copy->GetTower(4, 4), board->GetTower(4, 4));
    EXPECT_FALSE(tiles[2]->TowerData());                  // the tower came after its tile
    EXPECT_EQ(copy->GetTower(4, 4)->CurTilesCount(), 1);  // the copy's tile takes its cell's tower
    EXPECT_EQ(copy->MaxX(), board->MaxX());
    EXPECT_EQ(copy->ReportInfo().DupParaIndex, 3);
    copy->ReportInfo().LevelId = "changed";
    EXPECT_EQ(board->ReportInfo().LevelId, "L1");
    // Takes away the tile that covers the copy's first tile; the original's first tile must stay
    // covered.
    copy->RemoveTileData(*copy->TileDatas()[1]);
    EXPECT_TRUE(tiles[0]->HasCover());
}

// A clone lays every tile before it sets the covers: each tile and cell must come out as adding
// the tiles one by one, in tile order, leaves them, also after removals and an exchange have left
// cells listing their tiles in another order.
TEST_F(BoardDataTest, ACloneCoversEveryTileAsAddingItsTilesOneByOne) {
    auto board = Board(20, 20);
    // Four layers of sixteen tiles, shifted to the side by 0, 1, 3 and 4 cells, so that some tiles
    // are covered from several layers and others lie free.
    for (int z = 0; z < 4; ++z)
        for (int i = 0; i < 16; ++i)
            board->AddTileData(Tile(2 * (i % 4) + z % 2 + (z / 2) * 3, 2 * (i / 4) + z % 2, z));
    // Each index counts in the list as the removals before it left it.
    for (std::size_t i : {40u, 17u, 5u, 33u}) board->RemoveTileData(*board->TileDatas()[i]);
    auto moved = board->TileDatas()[3];
    board->RemoveTileFromGrids(*moved);
    board->AddTileToGrids(moved);  // listed last in its cells now

    auto copy = board->Clone();
    auto expected = Board(20, 20);
    // Fresh tiles added in the clone's tile order give the reference, with covers worked out one
    // tile at a time.
    for (const auto& t : board->TileDatas()) expected->AddTileData(Tile(t->X(), t->Y(), t->Z()));
    ASSERT_EQ(copy->TileDatas().size(), expected->TileDatas().size());
    int covered = 0;
    for (std::size_t i = 0; i < copy->TileDatas().size(); ++i) {
        const auto& t = copy->TileDatas()[i];
        EXPECT_EQ(t->HasCover(), expected->TileDatas()[i]->HasCover()) << "tile " << i;
        covered += t->HasCover();
    }
    // Guards against an empty comparison: with all tiles covered, or none, equal flags would prove
    // little.
    EXPECT_GT(covered, 0);
    EXPECT_LT(covered, static_cast<int>(copy->TileDatas().size()));
    // The two boards hold different tile objects, so cells are compared by the places of their
    // tiles, in listed order.
    const auto place = [](const TileDataList& tiles) {
        std::vector<std::array<std::int32_t, 3>> places;
        for (const auto& t : tiles) places.push_back({t->X(), t->Y(), t->Z()});
        return places;
    };
    for (std::int32_t x = 0; x <= 20; ++x)
        for (std::int32_t y = 0; y <= 20; ++y) {
            const auto* got = copy->GetGrid(x, y);
            const auto* want = expected->GetGrid(x, y);
            // Both boards must lack the same cells. After this check, a cell in the clone means
            // there is one to compare it with.
            ASSERT_EQ(got == nullptr, want == nullptr) << x << "," << y;
            if (!got) continue;
            EXPECT_EQ(got->MaxZ(), want->MaxZ()) << x << "," << y;
            EXPECT_EQ(place(got->AssociatedTiles), place(want->AssociatedTiles)) << x << "," << y;
        }
}

// The source list is sand, grass, ice, golden shell. The unused sand is dropped, so the indexes 1,
// 2 and 3 become 0, 1 and 2 and each tile has to be given its new one.
TEST_F(BoardDataTest, ACloneKeepsEveryTilesDebuffAndLeavesOutUnusedOnes) {
    auto board = Board(12, 12);
    auto a = Tile(0, 0, 0);
    auto b = Tile(6, 6, 0);
    auto c = Tile(2, 2, 0);
    auto covered = Tile(8, 0, 0);
    for (const auto& t : {a, b, c, covered}) board->AddTileData(t);
    board->AddTileData(Tile(8, 0, 1));
    auto& debuffs = board->MutableDebuffDatas();
    debuffs.push_back(
        std::make_shared<DebuffData>(TileTypeValues::DebuffSandId, Models()));            // used by no tile
    auto shared = std::make_shared<DebuffData>(TileTypeValues::DebuffGrassId, Models());  // two anchors
    debuffs.push_back(shared);
    // A debuff pushed straight into the list is linked to nothing. The tile's index, its pointer
    // and the debuff's list of tiles are set by hand, so that both ends agree.
    for (const auto& t : {a, b}) {
        t->UpdateDebuffIndex(1);
        t->SetDebuffData(shared);
        shared->AddAssociatedTile(t);
    }
    auto own = board->AddDebuffDataToPosition({2, 2}, 0, TileTypeValues::DebuffIceId);
    // Lands on the lower tile at (8, 0), although another lies over it. The clone must not give it
    // to the upper one.
    auto hidden = board->AddDebuffDataToPosition({8, 0}, 0, TileTypeValues::DebuffGoldenShellId);
    ASSERT_TRUE(own && hidden);

    auto copy = board->Clone();
    ASSERT_EQ(copy->DebuffDatas().size(), 3u);
    EXPECT_EQ(copy->DebuffDatas()[0]->DebuffId(), TileTypeValues::DebuffGrassId);
    EXPECT_EQ(copy->DebuffDatas()[1]->DebuffId(), TileTypeValues::DebuffIceId);
    EXPECT_EQ(copy->DebuffDatas()[2]->DebuffId(), TileTypeValues::DebuffGoldenShellId);
    const auto& tiles = copy->TileDatas();
    // Two tiles that shared one debuff share one copy of it, rather than getting a copy each.
    EXPECT_EQ(tiles[0]->GetDebuffData(), copy->DebuffDatas()[0]);
    EXPECT_EQ(tiles[1]->GetDebuffData(), copy->DebuffDatas()[0]);
    EXPECT_EQ(tiles[1]->DebuffDataIndex(), 0);
    EXPECT_EQ(tiles[2]->DebuffDataIndex(), 1);
    EXPECT_EQ(tiles[3]->DebuffDataIndex(), 2);
    EXPECT_EQ(tiles[3]->GetDebuffData()->GetAssociatedTiles(), TileDataList{tiles[3]});
    EXPECT_EQ(copy->DebuffDatas()[0]->GetAssociatedTiles(), (TileDataList{tiles[0], tiles[1]}));
    // The upper tile at (8, 0), which had no debuff in the source either.
    EXPECT_FALSE(tiles[4]->GetDebuffData());
}

// An id and whether each of the three kinds is expected to claim it; all three may be false.
struct KindCase {
    std::int32_t id;
    bool skill, normal, blocker;
    // GoogleTest finds this by argument lookup and prints the id in a failure instead of the raw
    // bytes.
    friend void PrintTo(const KindCase& c, std::ostream* os) { *os << "id " << c.id; }
};

class TileKindTest : public ::testing::TestWithParam<KindCase> {};

// Ids 0 to 999 are skill tiles, 1000 to 9999 normal and 10000 to 19999 blockers. Of the negative
// ids tried, -10 and -11 are normal and their neighbours -1 and -12 are of no kind.
TEST_P(TileKindTest, KindsFollowTheIdRanges) {
    const auto& c = GetParam();
    EXPECT_EQ(TileTypeValues::IsSkillType(c.id), c.skill);
    EXPECT_EQ(TileTypeValues::IsNormalType(c.id), c.normal);
    EXPECT_EQ(TileTypeValues::IsBlockerType(c.id), c.blocker);
}

INSTANTIATE_TEST_SUITE_P(
    Ids, TileKindTest,
    ::testing::Values(KindCase{0, true, false, false}, KindCase{999, true, false, false},
                      KindCase{1000, false, true, false}, KindCase{9999, false, true, false},
                      KindCase{10000, false, false, true}, KindCase{19999, false, false, true},
                      KindCase{20000, false, false, false}, KindCase{-10, false, true, false},
                      KindCase{-11, false, true, false}, KindCase{-1, false, false, false},
                      KindCase{-12, false, false, false}),
    [](const ::testing::TestParamInfo<KindCase>& info) {
        // Test names may hold just letters, digits and underscores, so the sign is spelled out:
        // -10 gives Minus10 and 10000 gives Id10000.
        return (info.param.id < 0 ? "Minus" : "Id") + std::to_string(std::abs(info.param.id));
    });

TEST_F(BoardDataTest, TheTileIdSetterResolvesTheModelOnlyForANewIdWithAModel) {
    TileData fresh;
    fresh.SetTileId(0);
    EXPECT_FALSE(fresh.GetModel());  // already 0: nothing resolved

    auto tile = Tile(0, 0, 0, 1001);
    // The model is looked up before anything is stored, so an unknown id throws and leaves the old
    // id, kind and model together.
    EXPECT_THROW(tile->SetTileId(4242), Corvane::Config::UnknownTileModel);
    EXPECT_EQ(tile->TileId(), 1001);
    EXPECT_TRUE(tile->IsNormalTile());
    EXPECT_EQ(tile->GetModel()->TileId, 1001);

    // A valid new id switches the model, and with it the kind and the icon, and the status reads
    // 1.
    tile->SetTileId(TileTypeValues::BlockerStoneId);
    EXPECT_TRUE(tile->IsBlockerTile());
    EXPECT_FALSE(tile->IsNormalTile());
    EXPECT_EQ(tile->GetStatusId(), 1);
    EXPECT_EQ(tile->GetIcon(), "blocker_stone_whole");
    tile->UpdateStatusId(2);
    EXPECT_EQ(tile->GetIcon(), "blocker_stone_cracked");
    // A status with no icon of its own falls back to the plain blocker icon.
    tile->UpdateStatusId(7);
    EXPECT_EQ(tile->GetIcon(), "blocker_stone");
}

TEST_F(BoardDataTest, ACoveringExchangePutsTheDebuffBackToItsInitialState) {
    auto tile = Tile(0, 0, 0);
    auto debuff = std::make_shared<DebuffData>(TileTypeValues::DebuffIceId, Models());
    tile->SetDebuffData(debuff);
    // The ice starts in state 3 and counts down: 3 to 2, then 2 to 1. False means that a state was
    // left to go to.
    EXPECT_FALSE(debuff->ChangeToNextState());
    EXPECT_FALSE(debuff->ChangeToNextState());
    EXPECT_EQ(debuff->GetCurrentState(), 1);
    // With false as its last argument the call leaves the state alone; with true, as below, it
    // goes back to 3.
    tile->UpdateInfos(4, 4, 2, 1, nullptr, false);
    EXPECT_EQ(debuff->GetCurrentState(), 1);
    tile->UpdateInfos(2, 2, 1, 0, nullptr, true);
    EXPECT_EQ(debuff->GetCurrentState(), 3);
    // States come out oldest first: 2 and 1 from the two steps, then 3 from the reset, which is
    // queued like any other change.
    EXPECT_EQ(debuff->TryGetStateHistory(), 2);  // the queue of states to show is kept
    EXPECT_EQ(debuff->TryGetStateHistory(), 1);
    EXPECT_EQ(debuff->TryGetStateHistory(), 3);
    // After the reset the full count is needed again: two steps return false and the third, from
    // state 1, returns true. The order of evaluation is fixed by the && operators.
    EXPECT_TRUE(debuff->ChangeToNextState() == false && debuff->ChangeToNextState() == false &&
                debuff->ChangeToNextState());
    tile->RemoveDebuff();
    EXPECT_EQ(tile->DebuffDataIndex(), TileData::NoDebuffDataIndex);
}

}  // namespace
