// Blockers: conditions and their progress, the status machine, prizes, attacks, the automatic
// trigger and the drift, played through the tap pass on small boards.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "board/blockers/blocker_helper.h"
#include "board/blockers/blocker_service.h"
#include "board/config/board_models.h"
#include "board/services/bag_service.h"
#include "board/services/tile_service.h"
#include "board/tests/game_test_support.h"
#include "engine/random.h"

namespace blockertest {

using namespace boardgametest;
using namespace Corvane::GamePlayer::Data::ActionModels;
using Corvane::Config::AreaEnum;
using Corvane::Config::TileModelSoBlocker;
using Corvane::GamePlayer::Data::IServices::Blocker::IBlockerDataService;
using Corvane::GamePlayer::Data::IServices::Blocker::IBlockerRules;
using Corvane::GamePlayer::Data::IServices::Dori::IBagDataService;
using Corvane::GamePlayer::Data::IServices::Dori::ITileDataService;
using Corvane::GamePlayer::Data::Services::Blocker::BlockerService;
using ::testing::ElementsAre;

// Plays blockers on small boards, mostly by tapping tiles and reading the actions a tap returns,
// whose order is part of what is checked. Start writes a template and begins a level from it.
// OnClickTile then moves tiles to the tray, matches triples and lets waiting blockers react within
// the same tap. Where a tap would mix several rules, a test calls the data service or the rules
// from the locator directly. Both ways work on the same board, tray and progress counts, so these
// are read afterwards to confirm the actions. Model changes and random sources are set before
// Start.
constexpr std::int32_t Coin = 10000, Box = 10010, Stone = 10017, Glass = 10032, Padlock = 10020,
                       Crate = 10042;

// Tests hold their tiles by shared pointer, so a tile can still be questioned after it has moved
// or left the board.
class BlockerTest : public BoardTest {
protected:
    void TearDown() override {
        // The random sources set in these tests capture locals of the test body, which are gone by
        // now. The source is therefore taken back before the base class tears down the rest.
        engine::Random::SetSource(nullptr);
        BoardTest::TearDown();
    }
    // Makes a level of one 16 by 8 board from the given tiles. A tile spans two cells each way
    // from its anchor, so one at x 14 fills the last two columns. Calling it again in the same
    // test starts the level anew, which the prize test relies on for its second case.
    GameManager& Start(const std::vector<TileSpec>& tiles) {
        WriteTemplate(Record("blk", 16, 8, tiles));
        auto& game = Game();
        game.InitGame(Level({{"blk", "1|0|0|1"}}));
        return game;
    }
    // Looked up on each call, so it follows the game after another Start. It needs a started level
    // with at least one board.
    static LevelPlayData& Board() { return *Game().GetLevelPlayDatas()[0]; }
    template <class T>
    static T* Data() {
        return Game().GetDataLocatorForAutoTest().LocateService<T>();
    }
    // Progress counts are reached through the concrete class, so the located data service has to
    // be a BlockerService for the cast to give an object.
    static const BlockerService& Service() {
        return *dynamic_cast<BlockerService*>(Data<IBlockerDataService>());
    }
    // Compares pointers, not places or ids: another tile of the same id at the same place does not
    // count.
    static bool OnBoard(const TileDataPtr& tile) {
        const auto& all = Board().TileDatas();
        return std::find(all.begin(), all.end(), tile) != all.end();
    }
    static bool InTray(const TileDataPtr& tile) {
        const auto tray = Data<IBagDataService>()->GetBagTiles();
        return std::find(tray.begin(), tray.end(), tile) != tray.end();
    }
    // The types of the actions after the first n.
    static std::vector<TileActionType> TypesAfter(const TileActionList& actions, std::size_t n) {
        auto types = TypesOf(actions);
        // The count is clamped to the list's size, so a list that is too short gives an empty
        // result rather than an erase past its end. With n = 2, Move, BagMatch, BlockerMatch
        // leaves BlockerMatch.
        types.erase(types.begin(), types.begin() + static_cast<std::ptrdiff_t>(std::min(n, types.size())));
        return types;
    }
};

// Six tiles of 1001 give two triples, one for each status of the box. The 1002 tiles are not
// tapped and keep the board from running empty when the box goes.
TEST_F(BlockerTest, AConditionalBlockerNeedsItsConditionMetForEveryStep) {
    // The box needs three eliminated 1001 per step and has two statuses; its prize tiles would
    // land on the board and are left out here.
    AlterModel<TileModelSoBlocker>(Box, [](auto& box) { box.MatchOutput.PrizeTiles.clear(); });
    auto& game = Start({{14, 0, 0, Box},
                        {0, 0, 0, 1001},
                        {2, 0, 0, 1001},
                        {4, 0, 0, 1001},
                        {6, 0, 0, 1001},
                        {8, 0, 0, 1001},
                        {10, 0, 0, 1001},
                        {0, 4, 0, 1002},
                        {2, 4, 0, 1002},
                        {4, 4, 0, 1002}});
    auto box = At(Board(), 14, 0, 0);
    ASSERT_EQ(box->GetStatusId(), 1);
    // Taken before the tap, so that a hint which removed or added a tile would show.
    const auto tileCount = Board().TileDatas().size();

    auto tips = game.OnClickTile(box);
    ASSERT_EQ(TypesOf(tips.Actions), std::vector<TileActionType>{TileActionType::BlockerShowTips});
    EXPECT_EQ(ActionAs<Blocker::ShowTipsActionModel>(tips.Actions[0])->TileData, box);
    EXPECT_EQ(Board().TileDatas().size(), tileCount) << "a hint changes nothing";
    EXPECT_EQ(box->GetStatusId(), 1);

    // The first two taps just fill the tray; the third completes the triple, and its action list
    // is the one that matters.
    game.OnClickTile(At(Board(), 0, 0, 0));
    game.OnClickTile(At(Board(), 2, 0, 0));
    auto triple = game.OnClickTile(At(Board(), 4, 0, 0));
    EXPECT_THAT(TypesOf(triple.Actions),
                ElementsAre(TileActionType::Move, TileActionType::BagMatch, TileActionType::Transform))
        << "the automatic trigger takes the box in the same tap";
    EXPECT_EQ(box->GetStatusId(), 2);
    // Progress went from 0 to 3 with the triple and back to 0 with the step, so leftovers cannot
    // pay for the next status.
    EXPECT_EQ(Service().Precondition().GetProgress(1001), 0) << "the step consumed the three";
    // A step of the box is itself counted under the box's own id, even though the box is still on
    // the board. Other blockers can wait for such a count.
    EXPECT_EQ(Service().Precondition().GetProgress(Box), 1);
    EXPECT_TRUE(game.GetClickRecordInfo().BlockerChanged);

    EXPECT_EQ(TypesOf(game.OnClickTile(box).Actions),
              std::vector<TileActionType>{TileActionType::BlockerShowTips})
        << "the next status needs another triple";

    game.OnClickTile(At(Board(), 6, 0, 0));
    game.OnClickTile(At(Board(), 8, 0, 0));
    auto last = game.OnClickTile(At(Board(), 10, 0, 0));
    // Move and BagMatch are skipped. The same trigger that gave Transform in status 1 gives
    // BlockerMatch in status 2, as no status follows.
    ASSERT_EQ(TypesAfter(last.Actions, 2), std::vector<TileActionType>{TileActionType::BlockerMatch});
    auto* match = ActionAs<Blocker::BlockerMatchActionModel>(last.Actions.back());
    EXPECT_EQ(match->MatchTile, box);
    // The box was matched where it lay; a blocker matched in the tray reports BagArea instead.
    EXPECT_EQ(match->MatchTileSource, AreaEnum::CoreArea);
    EXPECT_FALSE(OnBoard(box)) << "the match in its last status removes it";
}

// Both prize lists are worked through from the back: assets 502 then 100, then the tile entry for
// BagArea before the one for CoreArea. The status step comes after all of them.
TEST_F(BlockerTest, PrizesComeAssetsFirstThenTilesThenTheStatusStep) {
    AlterModel<TileModelSoBlocker>(Box, [](auto& box) {
        box.MatchOutput.PrizeAssets = {{100, 1}, {502, 2}};
        box.MatchOutput.PrizeTiles = {{1001, 3, AreaEnum::CoreArea}, {1002, 0, AreaEnum::BagArea}};
    });
    struct Case {
        std::int32_t status;
        TileActionType last;
    };
    // The prizes are the same in both statuses; the two cases differ in the final action and in
    // whether the box stays.
    for (const Case& c : {Case{1, TileActionType::Transform}, Case{2, TileActionType::BlockerMatch}}) {
        SCOPED_TRACE(c.status);
        Start({{14, 0, 0, Box}, {0, 0, 0, 1001}, {2, 0, 0, 1001}, {4, 0, 0, 1001}});
        auto box = At(Board(), 14, 0, 0);
        // Sets the status directly, which spares the second case a first step that would hand out
        // prizes of its own.
        box->UpdateStatusId(c.status);
        auto* service = Data<IBlockerDataService>();
        // Reports three eliminated 1001 to the service without tapping. The tiles themselves stay
        // on the board; just the progress rises to the three that the box needs.
        for (auto x : {0, 2, 4}) service->OnTileEliminated(*At(Board(), x, 0, 0));
        ASSERT_TRUE(service->CanMatch(*box));

        TileActionList actions;
        // Called without a tap, so the list holds what handling the blocker adds and no Move or
        // BagMatch in front.
        Data<IBlockerRules>()->DoHandleBlocker(actions, Game().GetDataLocatorForAutoTest(), box);
        ASSERT_THAT(TypesOf(actions), ElementsAre(TileActionType::AcquireAsset, TileActionType::AcquireAsset,
                                                  TileActionType::AddTile, TileActionType::AddTile, c.last));
        auto* first = ActionAs<AcquireAssetActionModel>(actions[0]);
        EXPECT_EQ(first->AssetId, 502) << "last prize entry first";
        EXPECT_EQ(first->AssetCount, 2);
        EXPECT_EQ(first->AddToArea, AreaEnum::TopArea);
        EXPECT_EQ(first->Source, AddTileSource::PropPrize);
        EXPECT_EQ(first->TileData, box);
        EXPECT_EQ(ActionAs<AcquireAssetActionModel>(actions[1])->AssetId, 100);
        auto* zero = ActionAs<AddTileActionModel>(actions[2]);
        EXPECT_EQ(zero->AddToArea, AreaEnum::BagArea) << "an entry of no tiles still has its model";
        EXPECT_TRUE(zero->AddedTiles.empty());
        // Tiles from a blocker are marked BlockerPrize, while its assets above carry PropPrize.
        EXPECT_EQ(zero->Source, AddTileSource::BlockerPrize);
        EXPECT_EQ(ActionAs<AddTileActionModel>(actions[3])->AddToArea, AreaEnum::CoreArea);
        // Status 1 steps on to the next status and keeps the box; status 2 is the last and takes
        // it off.
        EXPECT_EQ(OnBoard(box), c.status == 1);
        EXPECT_TRUE(Game().GetClickRecordInfo().BlockerChanged);
    }
}

// One tap runs a chain: the 1002 leaves, the chest under it becomes free and matches, and its
// leaving meets the padlock's condition, so the padlock matches too.
TEST_F(BlockerTest, ALeavingBlockerSetsOffTheConditionalBlockerItNames) {
    // The coin chest waits under a tile; the padlock needs one chest gone.
    auto& game = Start({{14, 0, 0, Padlock},
                        {0, 0, 0, Coin},
                        {0, 0, 1, 1002},
                        {6, 0, 0, 1002},
                        {8, 0, 0, 1002},
                        {0, 4, 0, 1003},
                        {2, 4, 0, 1003},
                        {4, 4, 0, 1003}});
    auto padlock = At(Board(), 14, 0, 0), chest = At(Board(), 0, 0, 0);
    ASSERT_TRUE(OnBoard(padlock));
    EXPECT_FALSE(Data<IBlockerDataService>()->CanMatch(*chest)) << "covered";

    auto result = game.OnClickTile(At(Board(), 0, 0, 1));
    // After the Move come two pairs, each an asset followed by its blocker's match: first the
    // chest's, then the padlock's.
    ASSERT_THAT(TypesOf(result.Actions),
                ElementsAre(TileActionType::Move, TileActionType::AcquireAsset, TileActionType::BlockerMatch,
                            TileActionType::AcquireAsset, TileActionType::BlockerMatch));
    auto* chestMatch = ActionAs<Blocker::BlockerMatchActionModel>(result.Actions[2]);
    EXPECT_EQ(chestMatch->MatchTile, chest);
    // The chest's match names the padlock as its target, yet the padlock's own match is a
    // separate, later entry.
    EXPECT_EQ(chestMatch->AttackTarget, padlock);
    EXPECT_EQ(ActionAs<AcquireAssetActionModel>(result.Actions[3])->AssetCount, 2);
    EXPECT_EQ(ActionAs<Blocker::BlockerMatchActionModel>(result.Actions[4])->MatchTile, padlock);
    EXPECT_FALSE(OnBoard(chest));
    EXPECT_FALSE(OnBoard(padlock));
}

// Crates go to the tray when tapped, like normal tiles, and are matched there by three of their
// own id.
TEST_F(BlockerTest, ATappedBlockerMatchesOnlyOnItsOwnTriple) {
    auto& game = Start({{0, 0, 0, Crate},
                        {2, 0, 0, Crate},
                        {4, 0, 0, Crate},
                        {0, 4, 0, 1002},
                        {2, 4, 0, 1003},
                        {4, 4, 0, 1003},
                        {6, 4, 0, 1003}});
    // Two of 1002 and a magic tile wait in the tray: the next tile that enters lets the magic
    // tile complete a triple of 1002.
    auto* bag = Data<IBagDataService>();
    for (std::int32_t id : {1002, 1002, 10})
        bag->AddTileToBag(std::make_shared<TileData>(0, 0, 0, id, GameModels()));
    auto first = At(Board(), 0, 0, 0);
    auto result = game.OnClickTile(first);
    // The crate is the fourth tile in the tray. The magic tile turns into a 1002, the three 1002
    // go, and the crate is left alone.
    EXPECT_THAT(TypesOf(result.Actions),
                ElementsAre(TileActionType::Move, TileActionType::Transform, TileActionType::BagMatch));
    EXPECT_TRUE(InTray(first)) << "a triple of another id does not match the blocker";

    // Two more crates join the one left over, which makes the three that match.
    game.OnClickTile(At(Board(), 2, 0, 0));
    auto own = game.OnClickTile(At(Board(), 4, 0, 0));
    ASSERT_THAT(TypesOf(own.Actions),
                ElementsAre(TileActionType::Move, TileActionType::BagMatch, TileActionType::AcquireAsset,
                            TileActionType::BlockerMatch));
    auto* match = ActionAs<Blocker::BlockerMatchActionModel>(own.Actions.back());
    EXPECT_EQ(match->MatchTileSource, AreaEnum::BagArea);
    // Three tiles were put in and three crates tapped; two triples of three leave none.
    EXPECT_EQ(Data<IBagDataService>()->GetBagTilesCount(), 0);
}

TEST_F(BlockerTest, BlockersDriftOntoAFreeNormalTileAfterTheirKindOfStep) {
    std::vector<std::pair<std::int32_t, std::int32_t>> draws;
    // Returns the highest value of the half-open range, so the choice is fixed, and records each
    // range asked for.
    engine::Random::SetSource([&](std::int32_t min, std::int32_t max) {
        draws.emplace_back(min, max);
        return max - 1;
    });
    // The stone drifts after taps, the glass box after triples.
    auto& game = Start({{14, 0, 0, Stone},
                        {14, 4, 0, Glass},
                        {0, 0, 0, 1001},
                        {4, 0, 0, 1001},
                        {8, 0, 0, 1001},
                        {0, 4, 0, 1002}});
    auto stone = At(Board(), 14, 0, 0), glass = At(Board(), 14, 4, 0);
    auto tap = game.OnClickTile(At(Board(), 0, 0, 0));
    // The first Move is the tapped tile going to the tray, the second the stone's drift.
    ASSERT_THAT(TypesOf(tap.Actions), ElementsAre(TileActionType::Move, TileActionType::Move));
    auto* drift = ActionAs<MoveActionModel>(tap.Actions[1]);
    EXPECT_EQ(drift->TileData, stone);
    EXPECT_EQ(drift->From, AreaEnum::CoreArea);
    EXPECT_EQ(drift->To, AreaEnum::CoreArea);
    // The tapped tile has left before the draw, so the candidates are the two other 1001 and the
    // 1002. The draw picks index 2 of them. One entry in the list also shows that nothing else
    // drew.
    ASSERT_EQ(draws, (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 3}}))
        << "three free normal tiles";
    // Layer 0 at the stone's new place holds the tile it landed on, since the stone now lies above
    // it.
    const auto landed = At(Board(), stone->X(), stone->Y(), 0);
    ASSERT_NE(landed, nullptr);
    EXPECT_TRUE(landed->IsNormalTile());
    EXPECT_TRUE(landed->HasCover()) << "the stone lies on top of it";
    EXPECT_EQ(glass->X(), 14) << "no triple, no drift of the glass box";
    EXPECT_TRUE(game.GetClickRecordInfo().BlockerChanged);
}

// The drift still reports a Move for the stone, but its place is unchanged and no random number is
// drawn, as there is nothing to choose from.
TEST_F(BlockerTest, ADriftWithNoFreeNormalTileStaysInPlace) {
    std::int32_t drawn = 0;
    engine::Random::SetSource([&](std::int32_t min, std::int32_t) {
        ++drawn;
        return min;
    });
    // The only other normal tile lies under a crate.
    auto& game = Start({{14, 0, 0, Stone}, {0, 0, 0, 1001}, {4, 0, 0, 1002}, {4, 0, 1, Crate}});
    auto stone = At(Board(), 14, 0, 0);
    auto tap = game.OnClickTile(At(Board(), 0, 0, 0));
    ASSERT_THAT(TypesOf(tap.Actions), ElementsAre(TileActionType::Move, TileActionType::Move));
    EXPECT_EQ(ActionAs<MoveActionModel>(tap.Actions[1])->TileData, stone);
    EXPECT_EQ(stone->X(), 14);
    EXPECT_EQ(stone->Y(), 0);
    EXPECT_EQ(drawn, 0);
}

// The fifth value of the padlock's spec is its index into the debuff list given after the tiles.
TEST_F(BlockerTest, TheAutomaticTriggerSkipsABlockerUnderADebuffButAnAttackDoesNot) {
    // The padlock carries a debuff: the chest's leaving still sets it off.
    WriteTemplate(Record("dbf", 16, 8,
                         {{14, 0, 0, Padlock, 0},
                          {0, 0, 0, Coin},
                          {0, 0, 1, 1002},
                          {6, 0, 0, 1002},
                          {8, 0, 0, 1002},
                          {0, 4, 0, 1003},
                          {2, 4, 0, 1003},
                          {4, 4, 0, 1003}},
                         {20001}));
    auto& game = Game();
    game.InitGame(Level({{"dbf", "1|0|0|1"}}));
    auto padlock = At(Board(), 14, 0, 0);
    ASSERT_NE(padlock->GetDebuffData(), nullptr);
    auto* service = Data<IBlockerDataService>();
    auto& locator = game.GetDataLocatorForAutoTest();
    // Counts one chest as gone using a tile that was not on the board. The real chest stays
    // covered and cannot match, so the padlock is the one candidate left.
    service->OnTileEliminated(*std::make_shared<TileData>(0, 0, 0, Coin, GameModels()));
    // The condition is met in spite of the debuff, so the null result below comes from the
    // trigger's own check.
    ASSERT_TRUE(service->CanMatch(*padlock));
    EXPECT_EQ(Data<IBlockerRules>()->TryGetCanMatchBlockerTile(locator), nullptr);
    EXPECT_EQ(Corvane::GamePlayer::Data::Handlers::Helper::BlockerHelper::TryGetAttackTarget(locator, Coin),
              padlock);
}

}  // namespace blockertest
