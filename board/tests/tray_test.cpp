// The tray, its extra slots, the staging columns and the three-tile match with magic tiles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/data/tile_type_values.h"
#include "board/services/bag_match_helper.h"
#include "board/services/bag_service.h"
#include "board/services/expansion_bag_service.h"
#include "board/services/stage_service.h"
#include "board/services/tile_service.h"
#include "board/tests/game_test_support.h"

namespace traytest {

using namespace boardgametest;
using Corvane::Data::TileTypeValues;
using Corvane::GamePlayer::Data::ActionModels::ActionAs;
using Corvane::GamePlayer::Data::ActionModels::BagMatchActionModel;
using Corvane::GamePlayer::Data::ActionModels::TransformActionModel;
using Corvane::GamePlayer::Data::Handlers::Helper::BagMatchHelper;
using Corvane::GamePlayer::Data::IServices::Dori::IBagDataService;
using Corvane::GamePlayer::Data::IServices::Dori::IBagViewService;
using Corvane::GamePlayer::Data::IServices::Dori::IExpansionBagDataService;
using Corvane::GamePlayer::Data::IServices::Dori::IStageDataService;
using Corvane::GamePlayer::Data::IServices::Dori::ITileDataService;
using Corvane::GamePlayer::Data::IServices::Game::PartStatus;
using Corvane::ServerData::Actions::AssetEnum;

// Plays taps on one row of open tiles and reads the outcome from the tray, staging and extra-slot
// services. Start writes the row as a template and begins a level of one or more equal parts;
// after that, BoardTile finds a tile by its place in the current part and Data fetches a service.
// Some tests put tiles straight into a service instead of tapping, to set up a state without the
// rules of a tap.
constexpr std::int32_t A = 1001, B = 1002, C = 1003, D = 1004, E = 1005;

// A row of open tiles of the given ids at (0,0), (2,0), (4,0) ...
std::vector<TileSpec> Row(const std::vector<std::int32_t>& ids) {
    std::vector<TileSpec> tiles;
    for (std::size_t i = 0; i < ids.size(); ++i)
        tiles.push_back({static_cast<std::int32_t>(2 * i), 0, 0, ids[i]});
    return tiles;
}

// Keeps order and duplicates, so a comparison also checks how the tiles are arranged.
std::vector<std::int32_t> Ids(const TileDataList& tiles) {
    std::vector<std::int32_t> ids;
    for (const auto& t : tiles) ids.push_back(t->TileId());
    return ids;
}

class TrayTest : public BoardTest {
protected:
    // Each further part repeats the same row. Calling it again begins a new level with an empty
    // tray, which the tests that loop over cases rely on.
    GameManager& Start(const std::vector<std::int32_t>& ids, std::size_t parts = 1) {
        WriteTemplate(Record("row", 2 * static_cast<std::int32_t>(ids.size()) + 2, 4, Row(ids)));
        auto& game = Game();
        game.InitGame(Level(std::vector<std::pair<std::string, std::string>>(parts, {"row", "1|0|0|1"})));
        return game;
    }
    // The board tile at place i of the row (before it is tapped away).
    static TileDataPtr BoardTile(std::size_t i) {
        // Searches by coordinates, so a place keeps its meaning after other tiles have left the
        // row.
        auto& game = Game();
        return At(*game.GetLevelPlayDatas()[static_cast<std::size_t>(game.CurPartIndex())],
                  static_cast<std::int32_t>(2 * i), 0, 0);
    }
    template <class T>
    T* Data() {
        return Game().GetDataLocatorForAutoTest().LocateService<T>();
    }
};

TEST_F(TrayTest, EqualTilesStandTogetherInTheOrderTheirFirstTileArrived) {
    auto& game = Start({A, B, C, A});
    // The fourth tile, an A, stays on the board to serve as the tile that is not in the tray.
    for (std::size_t i = 0; i < 3; ++i) game.OnClickTile(BoardTile(i));
    auto* bag = Data<IBagDataService>();
    EXPECT_EQ(Ids(bag->GetBagTiles()), (std::vector<std::int32_t>{A, B, C}));

    // The returned number is the place taken: the new A goes right behind the first one, at index
    // 1, and B and C move up by one.
    EXPECT_EQ(bag->AddTileToBag(std::make_shared<TileData>(0, 0, 0, A, GameModels())), 1);
    EXPECT_EQ(Ids(bag->GetBagTiles()), (std::vector<std::int32_t>{A, A, B, C}));
    auto counts = bag->GetTileCountInfo();
    // Stops the test here if the size is wrong, since the next lines index into the list. Its
    // entries follow the order of the tray.
    ASSERT_EQ(counts.size(), 3u);
    EXPECT_EQ(counts[0], (std::pair<std::int32_t, std::int32_t>{A, 2}));
    EXPECT_EQ(counts[2].first, C);
    EXPECT_FALSE(bag->TryRemoveTileFromBag(BoardTile(3))) << "a board tile is not in the tray";
    EXPECT_FALSE(bag->GetBagTiles()[0]->ResponseToPointerUpOrDown()) << "tray tiles do not react to presses";
}

TEST_F(TrayTest, ASeventhTileWithoutATripleFailsThePartAndAThirdEqualTileMatches) {
    struct Case {
        std::int32_t seventh;
        PartStatus status;
        std::vector<std::int32_t> trayAfter;
    };
    // The two runs differ only in the seventh tile. D fills the last slot and fails the part; A
    // would fill it too, but the triple leaves first and four tiles remain. The elimination
    // therefore has to come before the check for a full tray.
    for (const Case& c :
         {Case{D, PartStatus::Failed, {A, A, B, B, C, C, D}}, Case{A, PartStatus::OnGoing, {B, B, C, C}}}) {
        SCOPED_TRACE(c.seventh);
        // The three E are not tapped, so tiles are still on the board when the status is read.
        auto& game = Start({A, A, B, B, C, C, c.seventh, E, E, E});
        for (std::size_t i = 0; i < 6; ++i) {
            auto result = game.OnClickTile(BoardTile(i));
            ASSERT_EQ(TypesOf(result.Actions), std::vector<TileActionType>{TileActionType::Move});
        }
        auto tapped = BoardTile(6);
        auto result = game.OnClickTile(tapped);
        EXPECT_EQ(game.GetPartStatus(), c.status);
        EXPECT_EQ(Ids(Data<IBagDataService>()->GetBagTiles()), c.trayAfter);
        if (c.seventh == A) {
            ASSERT_EQ(TypesOf(result.Actions),
                      (std::vector<TileActionType>{TileActionType::Move, TileActionType::BagMatch}));
            auto* match = ActionAs<BagMatchActionModel>(result.Actions[1]);
            EXPECT_EQ(Ids(match->Match3Tiles), (std::vector<std::int32_t>{A, A, A}));
            for (const auto& t : match->Match3Tiles)
                EXPECT_FALSE(t->ResponseToPointerClick()) << "eliminated";
            EXPECT_TRUE(game.GetClickRecordInfo().BagMatched);
            auto* view = Game().GetViewService<IBagViewService>();
            EXPECT_EQ(view->GetCorvaneCount(), 1);
            // Counts tiles and not matches, so one triple gives 3.
            EXPECT_EQ(view->GetEliminatedTilesCount(), (Corvane::GamePlayer::Data::TileCountMap{{A, 3}}));
        }
    }
}

TEST_F(TrayTest, HistoryKeepsTheTrayCountAfterEveryTapAndTheNearFullTaps) {
    auto& game = Start({A, A, A, B, B, C, C, D, D});
    // The three A go 1, 2, 0. Then one B, one C and one D come before their partners, so no kind
    // reaches three and the tray grows from 1 to 6.
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 7u, 4u, 6u, 8u}) game.OnClickTile(BoardTile(i));
    auto* view = Game().GetViewService<IBagViewService>();
    EXPECT_EQ(view->GetBagHistory(), "120123456");
    EXPECT_EQ(view->GetBagTileDangerousCount(), 1) << "one tap left the tray one short of full";
    EXPECT_EQ(Data<ITileDataService>()->GetHighlightNormalTiles().size(), 0u);
}

TEST_F(TrayTest, AnExtraSlotRaisesTheCapacityForEveryPartOfTheLevelOnly) {
    // Eight different ids, so no match can free a slot. The second part is there for the check
    // after the change of part.
    auto& game = Start({A, B, C, D, E, 1006, 1007, 1008}, 2);
    std::vector<AssetEnum> told;
    auto* expansion = Data<IExpansionBagDataService>();
    // Has to be registered before the slot is used, because the handler is told at the moment of
    // use.
    expansion->AddUsePropHandle([&](AssetEnum asset) { told.push_back(asset); });
    expansion->UsePropForExpansionBag(1, AssetEnum::extra_space);
    EXPECT_EQ(told, std::vector<AssetEnum>{AssetEnum::extra_space});

    for (std::size_t i = 0; i < 7; ++i) game.OnClickTile(BoardTile(i));
    EXPECT_EQ(game.GetPartStatus(), PartStatus::OnGoing) << "seven of eight slots";
    game.OnClickTile(BoardTile(7));
    EXPECT_EQ(game.GetPartStatus(), PartStatus::Failed);

    // Called directly although the part has failed: what counts here is only that the capacity of
    // 8 survives the change.
    game.GotoNextPart();
    EXPECT_EQ(Data<IBagDataService>()->GetBagMaxCount(), 8) << "kept by the next part";
    game.InitGame(Level({{"row", "1|0|0|1"}}));
    EXPECT_EQ(Data<IBagDataService>()->GetBagMaxCount(), 7) << "a new level starts without";
}

TEST_F(TrayTest, StagingColumnsFollowTheRemoteNumberWithinOneToSeven) {
    for (auto [configured, columns] :
         std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {2, 2}, {7, 7}, {12, 7}}) {
        // Read anew at each call: 0 is raised to 1 and 12 lowered to 7, while 1 and 7 are the
        // edges that pass unchanged.
        SetGameValues({{"coreplay_stage_num", std::to_string(configured)}});
        EXPECT_EQ(Corvane::GamePlayer::Data::Services::Dori::StageService::GetStageNumber(), columns)
            << configured;
    }
}

TEST_F(TrayTest, AStagedTileWithoutAColumnGoesToTheShortestOneAndIsFoundFromTheLast) {
    Start({A});
    auto* stage = Data<IStageDataService>();
    auto tile = [](std::int32_t id) { return std::make_shared<TileData>(0, 0, 0, id, GameModels()); };
    auto t0 = tile(A), t1 = tile(B), t2 = tile(C), t3 = tile(D), t4 = tile(E);
    // Columns 0 and 1 get two tiles and one, and the loop gives columns 2 to 6 one each, so no
    // column is empty when the service has to choose.
    ASSERT_TRUE(stage->AddTile(t0, 0));
    ASSERT_TRUE(stage->AddTile(t1, 0));
    ASSERT_TRUE(stage->AddTile(t2, 1));
    for (std::int32_t c = 2; c < 7; ++c) ASSERT_TRUE(stage->AddTile(tile(1010), c));
    // A tile that is already staged is refused even without a column named, so it cannot stand in
    // two places.
    EXPECT_FALSE(stage->AddTile(t2, -1)) << "already staged";
    ASSERT_TRUE(stage->AddTile(t3, -1));  // lengths 2, 1, 1, ...: the lowest shortest is column 1
    EXPECT_EQ(stage->GetTilePosition(*t3), 1);
    EXPECT_EQ(
        Game().GetViewService<Corvane::GamePlayer::Data::IServices::Dori::IStageViewService>()->GetTileZIndex(
            *t3),
        1);
    // Column 0 is also the answer for a tile that is not staged, so the position alone does not
    // tell whether a tile is there.
    EXPECT_EQ(stage->GetTilePosition(*t4), 0) << "not staged";
    // Gives whether the tile was found and the column it left; a second removal finds nothing and
    // changes nothing.
    EXPECT_EQ(stage->RemoveTile(t3), (std::pair<bool, std::int32_t>{true, 1}));
    EXPECT_EQ(stage->RemoveTile(t3), (std::pair<bool, std::int32_t>{false, 0}));
    // 2 + 1 + 5 tiles, with the ninth added and removed again.
    EXPECT_EQ(stage->GetStageTilesCount(), 8);
}

TEST_F(TrayTest, MagicTilesBecomeTheIdTheyCompleteAndTheBoardGivesOneUpForEach) {
    struct Case {
        int magic;
        int trayE;
        std::size_t disappeared;
        std::int32_t matchedId;
    };
    // Tray and board together supply three real E for each match: 2 + 1 with one magic tile, 1 + 2
    // with two. Three magic tiles need no real one, so the board gives up nothing.
    for (const Case& c : {Case{1, 2, 1, E}, Case{2, 1, 2, E}, Case{3, 0, 0, TileTypeValues::MagicTileId}}) {
        SCOPED_TRACE(c.magic);
        auto& game = Start({E, E, E, E, E, E, A});
        auto* bag = Data<IBagDataService>();
        // Added to the service directly, so that the match runs only when the test calls it.
        for (int i = 0; i < c.trayE; ++i)
            bag->AddTileToBag(std::make_shared<TileData>(0, 0, 0, E, GameModels()));
        for (int i = 0; i < c.magic; ++i)
            bag->AddTileToBag(std::make_shared<TileData>(0, 0, 0, TileTypeValues::MagicTileId, GameModels()));
        // Must be taken before the match, which removes tiles from the board.
        const auto boardBefore = game.GetLevelPlayDatas()[0]->TileDatas().size();

        TileActionList actions;
        EXPECT_TRUE(BagMatchHelper::TryMatch3(actions, game.GetDataLocatorForAutoTest()));
        EXPECT_EQ(bag->GetBagTilesCount(), 0);
        EXPECT_EQ(game.GetLevelPlayDatas()[0]->TileDatas().size(), boardBefore - c.disappeared);
        auto* match = ActionAs<BagMatchActionModel>(actions.back());
        ASSERT_NE(match, nullptr);
        // The magic tile already carries the id it completes when the match is reported, so the
        // three ids are equal.
        EXPECT_EQ(Ids(match->Match3Tiles), std::vector<std::int32_t>(3, c.matchedId));
        if (c.disappeared > 0) {
            // The change of the magic tiles comes first in the list and the match last, so whoever
            // plays the actions in order shows them in that order.
            auto* transform = ActionAs<TransformActionModel>(actions.front());
            ASSERT_NE(transform, nullptr);
            EXPECT_EQ(transform->DisappearedTiles.size(), c.disappeared);
            EXPECT_EQ(transform->TransformTiles.size(), static_cast<std::size_t>(c.magic));
            for (const auto& t : transform->DisappearedTiles) EXPECT_EQ(t->TileId(), E);
        } else {
            EXPECT_EQ(actions.size(), 1u) << "three magic tiles match as themselves";
        }
    }
}

}  // namespace traytest
