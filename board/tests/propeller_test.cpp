// The propeller's walk over the surface and the propeller booster.
#include <gtest/gtest.h>

#include "board/boosters/propeller_helper.h"
#include "board/data/tile_type_values.h"
#include "board/tests/booster_test_support.h"

namespace boostertest {
namespace {

using namespace Corvane::GamePlayer::Data::ActionModels;
using Corvane::Config::AreaEnum;
using Corvane::GamePlayer::Data::Handlers::Helper::PropellerHelper;
using Corvane::GamePlayer::Data::IServices::Dori::IStageDataService;
using Corvane::GamePlayer::Data::IServices::Dori::ITileDataService;

// The tests set a strategy first, then lay a row with StartRow, then put debuffs on tiles taken
// from the service's highlight lists.
class PropellerTest : public BoosterTest {
protected:
    void Strategy(const char* value) { SetGameValues({{"golden_tile_prop_strategy", value}}); }
    // The debuff is set on the tile alone; nothing here enters it in a board's debuff list or ties
    // the tile back to it.
    static void Debuff(const TileDataPtr& tile) {
        tile->SetDebuffData(std::make_shared<Corvane::Data::DebuffData>(20000, GameModels()));
    }
    // The first `count` tiles of one walk.
    static TileDataList Walk(std::size_t count) {
        // GetMoveTile gets the same list and index at every step, so they carry the walk's state
        // from one step to the next. Each call of Walk starts with both fresh.
        TileDataList list, taken;
        std::size_t index = 0;
        for (std::size_t i = 0; i < count; ++i) {
            TileDataPtr t = PropellerHelper::GetMoveTile(*Data<ITileDataService>(), list, index);
            // No tile ends the walk early, so the result can be shorter than count; callers check
            // the size before indexing.
            if (!t) break;
            taken.push_back(t);
        }
        return taken;
    }
};

TEST_F(PropellerTest, CannotGrabDebuffSkipsDebuffedTilesAndNonNormalTiles) {
    Strategy("0");
    // The magic tile is no normal tile, so four tiles in the row give three in open: A, B and C.
    StartRow({A, B, Corvane::Data::TileTypeValues::MagicTileId, C});
    const TileDataList open = Data<ITileDataService>()->GetHighlightNormalTiles();
    ASSERT_EQ(open.size(), 3u);
    Debuff(open[1]);
    EXPECT_EQ(Walk(2), (TileDataList{open[0], open[2]}));
    // This walk starts over: A, then C, and the third step has no unused tile left.
    const TileDataList third = Walk(3);
    ASSERT_EQ(third.size(), 3u);
    EXPECT_EQ(third[2], open[0]) << "a used-up list is refilled from the surface";
}

TEST_F(PropellerTest, WhenEverySurfaceNormalTileHasADebuffThePropellerIsRefused) {
    Strategy("0");
    auto& game = StartRow({A, B});
    for (const auto& t : Data<ITileDataService>()->GetHighlightNormalTiles()) Debuff(t);
    EXPECT_TRUE(Walk(1).empty());
    EXPECT_TRUE(game.OnPropClick(AssetEnum::propeller).Actions.empty());
    EXPECT_TRUE(facts_->spent.empty());
}

TEST_F(PropellerTest, FirstGrabDebuffTakesDebuffedTilesFirstAndAnyUncoveredTile) {
    Strategy("2");
    StartRow({A, Corvane::Data::TileTypeValues::MagicTileId, B});
    // GetHighlightTiles also lists the magic tile, so open[1] is that tile.
    const TileDataList open = Data<ITileDataService>()->GetHighlightTiles();
    ASSERT_EQ(open.size(), 3u);
    Debuff(open[1]);
    // The debuffed tile, then from there on the next plain one; the skipped first tile only after
    // the list is used up.
    EXPECT_EQ(Walk(3), (TileDataList{open[1], open[2], open[1]}));
}

TEST_F(PropellerTest, ThePropellerLiftsTilesToTheStagingColumnsDebuffFirst) {
    Strategy("1");
    // The target is the number of tiles one click lifts: two of three go to staging and one stays.
    facts_->target[AssetEnum::propeller] = 2;
    auto& game = StartRow({A, B, C});
    const TileDataList open = Data<ITileDataService>()->GetHighlightNormalTiles();
    // The debuff goes on the last tile, so its coming first cannot be due to row order.
    Debuff(open[2]);
    const auto result = game.OnPropClick(AssetEnum::propeller);
    std::vector<MoveActionModel*> moves;
    for (const auto& a : result.Actions)
        if (auto* m = ActionAs<MoveActionModel>(a)) moves.push_back(m);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0]->TileData, open[2]);
    EXPECT_EQ(moves[0]->From, AreaEnum::CoreArea);
    EXPECT_EQ(moves[0]->To, AreaEnum::StageArea);
    EXPECT_EQ(open[2]->GetDebuffData(), nullptr) << "the debuff goes by force";
    EXPECT_EQ(Data<IStageDataService>()->GetStageTilesCount(), 2);
    EXPECT_EQ(Board().TileDatas().size(), 1u);
}

}  // namespace
}  // namespace boostertest
