// The magnet groups: the target id, where the tiles come from, and the tray match after them.
#include <gtest/gtest.h>

#include "board/boosters/magneto_helper.h"
#include "board/data/level_golden_tile_helper.h"
#include "board/tests/booster_test_support.h"

namespace boostertest {
namespace {

using namespace Corvane::GamePlayer::Data::ActionModels;
using Corvane::Config::AreaEnum;
using Corvane::Data::LevelGoldenTileHelper;
using Corvane::GamePlayer::Data::Handlers::Helper::MagnetoHelper;
using Corvane::GamePlayer::Data::IServices::Dori::IBagDataService;
using Corvane::GamePlayer::Data::IServices::Dori::IStageDataService;
using Corvane::GamePlayer::Data::IServices::Dori::ITileDataService;

// Keeps the order of the actions, so a test can check which tile was pulled first. The pointers
// are borrowed, so the action list must outlive them.
std::vector<MoveActionModel*> Moves(const TileActionList& actions) {
    std::vector<MoveActionModel*> moves;
    for (const auto& a : actions)
        if (auto* m = ActionAs<MoveActionModel>(a)) moves.push_back(m);
    return moves;
}

// Gives the first match in the list, or null if there is none, so a test checks the pointer before
// reading it.
BagMatchActionModel* Match(const TileActionList& actions) {
    for (const auto& a : actions)
        if (auto* m = ActionAs<BagMatchActionModel>(a)) return m;
    return nullptr;
}

class MagnetTest : public BoosterTest {
protected:
    // The golden id source is static and would outlast the test, so it is cleared before the base
    // class takes the game down.
    void TearDown() override {
        LevelGoldenTileHelper::SetGoldenTileIdsSource(nullptr);
        BoosterTest::TearDown();
    }
    // Makes a tile that is on no board, for filling the tray or the stage by hand. It uses the
    // running game's models, so a game must have been started first.
    static TileDataPtr Fresh(std::int32_t id) {
        return std::make_shared<TileData>(0, 0, 0, id, GameModels());
    }
};

// Two taps put two A in the tray, so one more completes the three. The magnet takes the last A
// from the board, and the match then empties the tray.
TEST_F(MagnetTest, ATrayPairIsCompletedFromTheBoardAndMatches) {
    facts_->target[AssetEnum::magneto] = 1;
    auto& game = StartRow({A, A, A, B});
    Tap(0);
    Tap(1);
    const auto result = game.OnPropClick(AssetEnum::magneto);
    const auto moves = Moves(result.Actions);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0]->TileData->TileId(), A);
    EXPECT_EQ(moves[0]->From, AreaEnum::CoreArea);
    EXPECT_EQ(moves[0]->To, AreaEnum::BagArea);
    auto* match = Match(result.Actions);
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(Ids(match->Match3Tiles), (std::vector<std::int32_t>{A, A, A}));
    EXPECT_TRUE(Data<IBagDataService>()->GetBagTiles().empty());
}

// The board row has no A and the tray holds one, so two must come from the stage. Column 1 holds
// a2, a3, c and is read from its end: c is passed over, then a3 and a2 are pulled. That is enough,
// so a1 in column 0 is not touched.
TEST_F(MagnetTest, WithoutBoardTilesOfTheIdItPullsFromTheLastColumnsEnd) {
    StartRow({B, C, D});
    Data<IBagDataService>()->AddTileToBag(Fresh(A));
    auto* stage = Data<IStageDataService>();
    const TileDataPtr a1 = Fresh(A), a2 = Fresh(A), a3 = Fresh(A), c = Fresh(C);
    stage->AddTile(a1, 0);
    stage->AddTile(a2, 1);
    stage->AddTile(a3, 1);
    stage->AddTile(c, 1);
    TileActionList actions;
    MagnetoHelper::HandleOneGroup(actions, Locator());
    const auto moves = Moves(actions);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0]->TileData, a3);
    EXPECT_EQ(moves[1]->TileData, a2);
    EXPECT_EQ(moves[0]->From, AreaEnum::StageArea);
    ASSERT_NE(Match(actions), nullptr);
    EXPECT_EQ(*stage->GetStagingTiles()[1], TileDataList{c});
}

TEST_F(MagnetTest, TheTargetId) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> tray;
        std::string strategy;
        std::vector<std::int32_t> golden;
        std::int32_t pulled;  // the id of the tiles pulled in
    };
    // The first three cases share a tray of C then A with C golden, so just the strategy value can
    // change the result: "1" pulls C, while none or "2" pulls A. In the last case the tray is
    // empty and D is chosen although A is on the board too.
    const Case cases[] = {
        {"the tray's last normal tile", {C, A}, "", {C}, A},
        {"golden first under its strategy", {C, A}, "1", {C}, C},
        {"another strategy value is not golden first", {C, A}, "2", {C}, A},
        {"golden board tile before the open tiles", {}, "1", {D}, D},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty strategy writes a table without the key, which tests the missing setting and
        // not an empty value.
        SetGameValues(c.strategy.empty() ? std::vector<std::pair<std::string, std::string>>{}
                                         : std::vector<std::pair<std::string, std::string>>{
                                               {"golden_tile_prop_strategy", c.strategy}});
        const auto golden = c.golden;
        LevelGoldenTileHelper::SetGoldenTileIdsSource([golden] { return golden; });
        StartRow({A, A, A, C, C, C, D, D, D});
        for (auto id : c.tray) Data<IBagDataService>()->AddTileToBag(Fresh(id));
        TileActionList actions;
        MagnetoHelper::HandleOneGroup(actions, Locator());
        const auto moves = Moves(actions);
        // Without this check the loop below would pass when nothing was pulled at all.
        ASSERT_FALSE(moves.empty());
        for (auto* m : moves) EXPECT_EQ(m->TileData->TileId(), c.pulled);
    }
}

// Two A in the tray leave room for one pull, so the single move shows which of the two open A was
// preferred. The later one in the highlight list wins, until a debuff on it alone makes the
// earlier one the choice.
TEST_F(MagnetTest, TheOpenTileNearerTheEndWinsUnlessOnlyItHasADebuff) {
    for (const bool debuffLast : {false, true}) {
        SCOPED_TRACE(debuffLast ? "the nearer one has a debuff" : "no debuff");
        // Each round starts a new row, so the tray and the debuff of one round do not reach the
        // next.
        StartRow({A, B, A, C});
        TileDataList openA;
        for (const auto& t : Data<ITileDataService>()->GetHighlightNormalTiles())
            if (t->TileId() == A) openA.push_back(t);
        ASSERT_EQ(openA.size(), 2u);
        if (debuffLast)
            openA.back()->SetDebuffData(std::make_shared<Corvane::Data::DebuffData>(20000, GameModels()));
        Data<IBagDataService>()->AddTileToBag(Fresh(A));
        Data<IBagDataService>()->AddTileToBag(Fresh(A));
        TileActionList actions;
        MagnetoHelper::HandleOneGroup(actions, Locator());
        const auto moves = Moves(actions);
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_EQ(moves[0]->TileData, debuffLast ? openA.front() : openA.back());
    }
}

// The tray holds two A and one more would complete the match, but this magnet pulls two all the
// same. Of the 2 + 2 = 4 tiles the match takes three, and one A stays in the tray.
TEST_F(MagnetTest, TheTrayMagnetAlwaysPullsTwoAndKeepsTheFourth) {
    facts_->target[AssetEnum::new_magnet] = 1;
    auto& game = StartRow({A, A, A, A, B});
    Tap(0);
    Tap(1);
    const auto result = game.OnPropClick(AssetEnum::new_magnet);
    EXPECT_EQ(Moves(result.Actions).size(), 2u);
    ASSERT_NE(Match(result.Actions), nullptr);
    EXPECT_EQ(Ids(Data<IBagDataService>()->GetBagTiles()), std::vector<std::int32_t>{A});

    TileActionList actions;  // no normal tile in the tray: nothing at all
    // Takes out the A left over from the match, so that the tray has no tile to give a target id.
    Data<IBagDataService>()->TryRemoveTileFromBag(Data<IBagDataService>()->GetBagTiles().front());
    MagnetoHelper::HandleBagOneGroup(actions, Locator());
    EXPECT_TRUE(actions.empty());
}

}  // namespace
}  // namespace boostertest
