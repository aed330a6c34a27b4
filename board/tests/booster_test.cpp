// The booster pass and the booster handlers: which uses are refused, what an accepted use spends
// and reports, and the effect of each booster on small boards.
#include <gtest/gtest.h>

#include <stdexcept>

#include "board/boosters/prop_service.h"
#include "board/data/helper.h"
#include "board/data/tile_type_values.h"
#include "board/services/expansion_bag_service.h"
#include "board/tests/booster_test_support.h"
#include "state/store/asset_helper.h"

namespace boostertest {
namespace {

using namespace Corvane::GamePlayer::Data::ActionModels;
using Corvane::Config::AreaEnum;
using Corvane::GamePlayer::Data::IServices::Dori::IBagDataService;
using Corvane::GamePlayer::Data::IServices::Dori::IExpansionBagDataService;
using Corvane::GamePlayer::Data::IServices::Dori::IStageDataService;
using Corvane::GamePlayer::Data::IServices::Prop::IPropViewService;

// The returned pointers are borrowed from the models in the list, so they are good while that list
// lives. Tests that read fields off a move keep the result in a variable; a call on a temporary is
// used for its size alone.
std::vector<MoveActionModel*> Moves(const TileActionList& actions) {
    std::vector<MoveActionModel*> moves;
    for (const auto& a : actions)
        if (auto* m = ActionAs<MoveActionModel>(a)) moves.push_back(m);
    return moves;
}

std::size_t CountOf(const TileActionList& actions, TileActionType type) {
    std::size_t n = 0;
    for (const auto& a : actions) n += a->GetActionType() == type;
    return n;
}

class PropPassTest : public BoosterTest {
protected:
    // The event buff multiplies the listed boosters by its target count.
    void UseCarnivalBuff(const std::string& ids, std::int32_t factor) {
        // SetUp leaves the buff's own asset at 0, which keeps it off elsewhere. Owning one turns
        // it on, and its target count becomes the factor: with factor 2, a listed booster with
        // target 1 acts on two.
        facts_->owned[AssetEnum::props_carvinal] = 1;
        facts_->target[AssetEnum::props_carvinal] = factor;
        tables_->SetTableText("config_server_game",
                              "Key,Value\n-,-\n-,-\nprops_carnival_buff_effect," + ids + "\n");
    }
};

// The boosters the shipped asset table lists and whose effect is sized by it move something.
TEST_F(PropPassTest, TheShippedAssetTableGivesTheMagnetSomethingToPull) {
    // The other tests take target counts from facts_, where a booster without an entry gets 0, so
    // a missing count in the shipped table would go unnoticed there.
    UseShippedTable("config_server_asset");
    EXPECT_GT(Corvane::ServerData::Helper::AssetHelper::GetTargetCount(AssetEnum::magneto), 0);
}

// One way for a use to be refused. Where a tile is tapped first, the tray holds something, so an
// empty tray cannot be what refuses the use.
struct RefusalCase {
    const char* name;
    AssetEnum prop;
    std::size_t tapsFirst;  // tiles of the row tapped before the use
    bool notOwned;
    bool partWon;
};

TEST_F(PropPassTest, RefusedUsesAppendNothingAndSpendNothing) {
    const RefusalCase cases[] = {
        {"undo with an empty tray", AssetEnum::undo, 0, false, false},
        {"spring with an empty tray", AssetEnum::spring, 0, false, false},
        {"new magnet with an empty tray", AssetEnum::new_magnet, 0, false, false},
        {"a booster not owned", AssetEnum::magneto, 1, true, false},
        {"after the part is won", AssetEnum::magneto, 1, false, true},
        {"none", AssetEnum::none, 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        facts_->spent.clear();
        facts_->events.clear();
        auto& game = StartRow({A, B, C, D});
        for (std::size_t i = 0; i < c.tapsFirst; ++i) Tap(i);
        if (c.notOwned) facts_->owned[c.prop] = 0;
        if (c.partWon) game.ForceSetPartStatusSuccess();
        EXPECT_TRUE(game.OnPropClick(c.prop).Actions.empty());
        EXPECT_TRUE(facts_->spent.empty());
        EXPECT_TRUE(facts_->events.empty());
        EXPECT_EQ(game.GetPropUseCount(), 0);
        EXPECT_EQ(Game().GetViewService<IPropViewService>()->GetPropUseCount(c.prop), 0);
        // Puts back the count SetUp gave. The case after "a booster not owned" uses the same
        // magnet and would otherwise be refused for having none, hiding whether the won part
        // refuses it.
        facts_->owned[c.prop] = 5;
    }
}

// With the B tapped, one of four tiles has gone to the tray, hence a tray count of 1 and a
// progress of 25. The report says 5 owned although 4 are left afterwards, so the count has to be
// taken before the spend.
TEST_F(PropPassTest, AnAcceptedUseSpendsOnceReportsTheCountBeforeAndLeadsWithItsModel) {
    auto& game = StartRow({A, A, A, B});
    Tap(3);
    const auto result = game.OnPropClick(AssetEnum::magneto);
    ASSERT_FALSE(result.Actions.empty());
    auto* prop = ActionAs<Prop::PropActionModel>(result.Actions.front());
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->PropType, AssetEnum::magneto);
    EXPECT_EQ(facts_->spent, std::vector<AssetEnum>{AssetEnum::magneto});
    EXPECT_EQ(facts_->owned[AssetEnum::magneto], 4);
    ASSERT_EQ(facts_->events.size(), 1u);
    EXPECT_EQ(facts_->events[0].first, "prop_use");
    EXPECT_EQ(facts_->Param(0, "prop_id"), "503");
    EXPECT_EQ(facts_->Param(0, "prop_count"), "5");
    EXPECT_EQ(facts_->Param(0, "bag_tile_count"), "1");
    EXPECT_EQ(facts_->Param(0, "level_progress"), "25");
    EXPECT_EQ(facts_->abActions, std::vector<std::string>{"prop_use"});
    EXPECT_EQ(Game().GetViewService<IPropViewService>()->GetPropUseCount(AssetEnum::magneto), 1);
    EXPECT_EQ(game.GetPropUseCount(), 1);
}

// The offer comes from the player facts here. Against a paid use there is no spend, another event
// name and no entry in abActions, yet the view's count per booster still goes up.
TEST_F(PropPassTest, TheFreeGuidedUseIsCountedAndReportedButNotSpent) {
    facts_->free.insert(AssetEnum::magneto);
    auto& game = StartRow({A, A, A, B});
    ASSERT_FALSE(game.OnPropClick(AssetEnum::magneto).Actions.empty());
    EXPECT_TRUE(facts_->spent.empty());
    ASSERT_EQ(facts_->events.size(), 1u);
    EXPECT_EQ(facts_->events[0].first, "guide_free_prop_use");
    EXPECT_TRUE(facts_->abActions.empty());
    EXPECT_EQ(Game().GetViewService<IPropViewService>()->GetPropUseCount(AssetEnum::magneto), 1);
}

// The guided use of a newly unlocked booster is free once a level, whichever side calls it
// free; later uses of the level are spent and counted.
TEST_F(PropPassTest, TheFreeGuidedUseIsFreeOnceALevel) {
    // A second way to offer a free use: a check set on the game itself, while facts_->free stays
    // empty. The other callback is told which offer was used up, and taken records it.
    std::vector<AssetEnum> taken;
    Game().SetFreeGuidedUseCheck([](AssetEnum id) { return id == AssetEnum::magneto; },
                                 [&taken](AssetEnum id) { taken.push_back(id); });
    auto& game = StartRow({A, A, A, B, B, B, C});
    EXPECT_TRUE(game.IsFreeGuidedUse(AssetEnum::magneto));
    EXPECT_FALSE(game.IsFreeGuidedUse(AssetEnum::undo));
    Tap(6);
    ASSERT_FALSE(game.OnPropClick(AssetEnum::magneto).Actions.empty());
    EXPECT_TRUE(facts_->spent.empty());
    EXPECT_EQ(taken, std::vector<AssetEnum>{AssetEnum::magneto});
    EXPECT_EQ(game.GetPropUseCount(), 0);
    // The check still answers true for the magnet, so the game itself has to remember that the
    // offer was taken. The game's total above leaves the free use out.
    EXPECT_FALSE(game.IsFreeGuidedUse(AssetEnum::magneto)) << "the guide still offers it: once is all";

    ASSERT_FALSE(game.OnPropClick(AssetEnum::magneto).Actions.empty());
    EXPECT_EQ(facts_->spent, std::vector<AssetEnum>{AssetEnum::magneto});
    EXPECT_EQ(facts_->events.back().first, "prop_use");
    EXPECT_EQ(game.GetPropUseCount(), 1);
    EXPECT_EQ(taken.size(), 1u);

    StartRow({A, B, C});
    EXPECT_TRUE(Game().IsFreeGuidedUse(AssetEnum::magneto)) << "a new level owes it again";
}

// An offer is used up when a use is accepted, not when it is tried. The first click finds an empty
// tray and leaves the offer; the second, after Tap(0), takes it; the third, after Tap(1), pays
// although facts_->free still lists undo.
TEST_F(PropPassTest, ARefusedUseLeavesTheFreeGuidedUseToCome) {
    facts_->free.insert(AssetEnum::undo);
    auto& game = StartRow({A, B, C});
    EXPECT_TRUE(game.OnPropClick(AssetEnum::undo).Actions.empty()) << "nothing in the tray to undo";
    EXPECT_TRUE(game.IsFreeGuidedUse(AssetEnum::undo));
    Tap(0);
    ASSERT_FALSE(game.OnPropClick(AssetEnum::undo).Actions.empty());
    EXPECT_TRUE(facts_->spent.empty());
    Tap(1);
    ASSERT_FALSE(game.OnPropClick(AssetEnum::undo).Actions.empty());
    EXPECT_EQ(facts_->spent, std::vector<AssetEnum>{AssetEnum::undo});
}

// Unlike none, which is refused quietly with an empty result, an id with no handler throws. The
// handler has to be looked up before the spend and the report, or the player would pay for a use
// that never ran.
TEST_F(PropPassTest, AnIdWithoutAHandlerIsACallerErrorFoundBeforeSpending) {
    auto& game = StartRow({A, B, C});
    EXPECT_THROW(game.OnPropClick(AssetEnum::coin), std::invalid_argument);
    EXPECT_TRUE(facts_->spent.empty());
    EXPECT_TRUE(facts_->events.empty());
}

// The unlock level is inclusive: with 3 set, level index 3 opens undo and 2 does not. The bar
// order is read at the call, so the one set later in the test shows without a new level.
TEST_F(PropPassTest, ViewFactsOfTheBar) {
    facts_->unlock[AssetEnum::undo] = 3;
    facts_->levelIndex = 3;
    StartRow({A, B, C});
    auto* view = Game().GetViewService<IPropViewService>();
    EXPECT_TRUE(view->IsUnlock(AssetEnum::undo));
    EXPECT_FALSE(view->IsUnlock(AssetEnum::none));
    facts_->levelIndex = 2;
    EXPECT_FALSE(view->IsUnlock(AssetEnum::undo));
    EXPECT_TRUE(view->GetInGameProps().empty()) << "a missing bar order is an empty bar";
    SetGameValues({{"prop_coreplay_order", "502|515|503"}});
    // 502, 515 and 503 are undo, shuffle and magneto; the bar keeps the written order, not the
    // numeric one.
    EXPECT_EQ(view->GetInGameProps(),
              (std::vector<AssetEnum>{AssetEnum::undo, AssetEnum::shuffle, AssetEnum::magneto}));
}

// Undo goes for the tile of the last tap while it is still in the tray. If that tap completed a
// match the tile is gone, and undo falls back to the last tile left there, here B after the three
// A went.
TEST_F(PropPassTest, UndoTakesTheTappedTileUnlessThatTapMatched) {
    auto& game = StartRow({B, A, A, A, C});
    Tap(0);
    Tap(4);  // tray B C; C was the last tap
    auto result = game.OnPropClick(AssetEnum::undo);
    auto moves = Moves(result.Actions);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0]->TileData->TileId(), C);
    EXPECT_EQ(moves[0]->From, AreaEnum::BagArea);
    EXPECT_EQ(moves[0]->To, AreaEnum::StageArea);
    EXPECT_EQ(Data<IStageDataService>()->GetStageTilesCount(), 1);

    for (std::size_t i = 1; i <= 3; ++i) Tap(i);  // the third A matches: the tray keeps B
    result = game.OnPropClick(AssetEnum::undo);
    moves = Moves(result.Actions);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0]->TileData->TileId(), B);
    EXPECT_TRUE(Data<IBagDataService>()->GetBagTiles().empty());
}

TEST_F(PropPassTest, TheEventBuffMultipliesOnlyTheListedBoosters) {
    UseCarnivalBuff("502|503", 2);
    facts_->target[AssetEnum::magneto] = 1;
    facts_->target[AssetEnum::spring] = 1;
    auto* game = &StartRow({A, B, C, D});
    for (std::size_t i = 0; i < 3; ++i) Tap(i);  // tray A B C, C tapped last
    // Undo moves one tile, times 2 by the buff: C, then B. The tray keeps A, which is what the
    // spring finds next.
    const auto undo = game->OnPropClick(AssetEnum::undo);
    auto moves = Moves(undo.Actions);
    ASSERT_EQ(moves.size(), 2u) << "the tapped tile, then the last other tray tile";
    EXPECT_EQ(moves[0]->TileData->TileId(), C);
    EXPECT_EQ(moves[1]->TileData->TileId(), B);
    // The spring is not listed: one tile.
    EXPECT_EQ(Moves(game->OnPropClick(AssetEnum::spring).Actions).size(), 1u);

    // The magnet runs two groups: both triples.
    game = &StartRow({D, D, D, E, E, E});
    EXPECT_EQ(CountOf(game->OnPropClick(AssetEnum::magneto).Actions, TileActionType::BagMatch), 2u);
}

// The cases all start from the tray A B C, and moved is the order of the moves. A pick from the
// front takes the first tiles but still moves the last of them first: two from the front come out
// as B, A, two from the end as C, B. A target above the tray's count, such as 5, moves what there
// is.
TEST_F(PropPassTest, SpringsMoveFromTheEndOrFromTheFront) {
    struct Case {
        const char* name;
        AssetEnum prop;
        std::int32_t target;
        bool front;
        std::vector<std::int32_t> moved;
    };
    const Case cases[] = {
        {"spring, more than the tray holds", AssetEnum::spring, 3, false, {C, B, A}},
        {"bag spring of two", AssetEnum::bag_spring_2, 2, false, {C, B}},
        {"new undo, switch off", AssetEnum::new_undo, 2, false, {C, B}},
        {"new undo from the front", AssetEnum::new_undo, 2, true, {B, A}},
        {"new crane from the front, more than the tray holds", AssetEnum::new_crane, 5, true, {C, B, A}},
        {"a target of 0 moves nothing", AssetEnum::spring, 0, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written for each case, false included, so a case does not inherit the switch from the
        // one before.
        SetGameValues({{"spring_from_the_front_switch", c.front ? "true" : "false"}});
        facts_->target[c.prop] = c.target;
        auto& game = StartRow({A, B, C, D});
        for (std::size_t i = 0; i < 3; ++i) Tap(i);
        const auto result = game.OnPropClick(c.prop);
        std::vector<std::int32_t> moved;
        for (auto* m : Moves(result.Actions)) moved.push_back(m->TileData->TileId());
        EXPECT_EQ(moved, c.moved);
        EXPECT_EQ(Data<IStageDataService>()->GetStageTilesCount(), static_cast<std::int32_t>(c.moved.size()));
    }
}

// The extra slot adds no tile action: the result holds just the leading model, and the effect
// shows in the expansion count and the handler call. The second click is for another id yet is
// refused, because the first slot is still in use, and it costs nothing.
TEST_F(PropPassTest, ASecondExtraSlotIsRefusedWhileOneIsInUse) {
    auto& game = StartRow({A, B, C});
    std::vector<AssetEnum> told;
    Data<IExpansionBagDataService>()->AddUsePropHandle([&](AssetEnum id) { told.push_back(id); });
    const auto result = game.OnPropClick(AssetEnum::unlimited_extra_space);
    EXPECT_EQ(TypesOf(result.Actions), std::vector<TileActionType>{TileActionType::Prop});
    EXPECT_EQ(Data<IExpansionBagDataService>()->GetNowExpansionNum(), 1);
    EXPECT_EQ(told, std::vector<AssetEnum>{AssetEnum::unlimited_extra_space});
    EXPECT_TRUE(game.OnPropClick(AssetEnum::extra_space).Actions.empty());
    EXPECT_EQ(facts_->spent.size(), 1u);
}

TEST_F(PropPassTest, StormRaisesATowerOnTheDrawnEmptyPlaceAndMovesOpenTilesIntoIt) {
    facts_->target[AssetEnum::storm] = 2;
    // Open places between the tiles: the empty places lie within the tiles' extent.
    auto& game = Start(10, 8, {{0, 0, 0, A}, {2, 0, 0, B}, {4, 0, 0, C}, {0, 4, 0, D}, {4, 4, 0, E}});
    const auto empty = Corvane::Data::Helper::GetEmptyPositions(Board());
    // With a single empty place the first and the last would be the same, and the test could not
    // show that the draw chose it.
    ASSERT_GT(empty.size(), 1u);
    std::int32_t drawnBelow = 0;
    // Pins the draw to the last empty place: max is not itself a result, so max - 1 is the highest
    // index. drawnBelow keeps max to show that the draw ran over the whole list.
    engine::Random::SetSource([&](std::int32_t, std::int32_t max) {
        drawnBelow = max;
        return max - 1;
    });
    const auto cell = empty.back();
    const auto result = game.OnPropClick(AssetEnum::storm);
    EXPECT_EQ(drawnBelow, static_cast<std::int32_t>(empty.size()));
    ASSERT_NE(Board().GetTower(cell.x, cell.y), nullptr);
    const auto moves = Moves(result.Actions);
    ASSERT_EQ(moves.size(), 2u);
    for (auto* m : moves) {
        EXPECT_EQ(m->From, AreaEnum::CoreArea);
        EXPECT_EQ(m->To, AreaEnum::CoreArea);
        // The tile data already carries the new place when the action is returned.
        EXPECT_EQ(m->TileData->X(), cell.x);
        EXPECT_EQ(m->TileData->Y(), cell.y);
    }
}

// One tile fills the whole 2 by 2 board. The use is still accepted, as the leading model shows,
// but no tower is raised and the tile stays.
TEST_F(PropPassTest, StormWithoutAnEmptyPlaceChangesNothing) {
    facts_->target[AssetEnum::storm] = 2;
    auto& game = Start(2, 2, {{0, 0, 0, A}});
    ASSERT_TRUE(Corvane::Data::Helper::GetEmptyPositions(Board()).empty());
    const auto result = game.OnPropClick(AssetEnum::storm);
    EXPECT_EQ(TypesOf(result.Actions), std::vector<TileActionType>{TileActionType::Prop});
    EXPECT_EQ(Board().GetTower(0, 0), nullptr);
    EXPECT_EQ(Board().TileDatas().front()->X(), 0);
}

TEST_F(PropPassTest, AddSkillAddsMagicTilesAsAPropPrize) {
    facts_->target[AssetEnum::add_skill] = 2;
    auto& game = Start(12, 8, Row({A, B, C}));
    const auto result = game.OnPropClick(AssetEnum::add_skill);
    ASSERT_GE(result.Actions.size(), 2u);
    auto* added = ActionAs<AddTileActionModel>(result.Actions[1]);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Source, AddTileSource::PropPrize);
    EXPECT_EQ(added->AddToArea, AreaEnum::CoreArea);
    // The target is an upper limit here: fewer than two added tiles would pass as well.
    EXPECT_LE(added->AddedTiles.size(), 2u);
    for (const auto& t : added->AddedTiles)
        EXPECT_EQ(t->TileId(), Corvane::Data::TileTypeValues::MagicTileId);
}

}  // namespace
}  // namespace boostertest
