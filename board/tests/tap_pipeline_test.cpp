// The tap pass: which taps are taken (and that a refused one changes nothing), which handler a
// tile goes to, the order of the action models, the automatic step and the bookkeeping after
// every tap.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/blockers/blocker_service.h"
#include "board/blockers/debuff_service.h"
#include "board/boosters/skill_service.h"
#include "board/data/debuff_data.h"
#include "board/game/tile_auto_handler.h"
#include "board/game/tile_click_handler.h"
#include "board/services/bag_service.h"
#include "board/services/stage_service.h"
#include "board/services/tile_move_helper.h"
#include "board/services/tile_service.h"
#include "board/tests/game_test_support.h"

namespace taptest {

using namespace boardgametest;
using namespace Corvane::GamePlayer::Data::ActionModels;
using Corvane::Config::AreaEnum;
using Corvane::Config::MoveType;
using Corvane::GamePlayer::Data::Handlers::AutoTriggerLoopError;
using Corvane::GamePlayer::Data::Handlers::Helper::TileMoveHelper;
using Corvane::GamePlayer::Data::Handlers::TileClick::ClickNormalHandler;
using Corvane::GamePlayer::Data::Handlers::TileClick::ClickSkillHandler;
using Corvane::GamePlayer::Data::Handlers::TileClick::TileClickHandlerFactory;
using Corvane::GamePlayer::Data::IServices::Blocker::IBlockerRules;
using Corvane::GamePlayer::Data::IServices::Debuff::IDebuffRules;
using Corvane::GamePlayer::Data::IServices::Dori::IBagDataService;
using Corvane::GamePlayer::Data::IServices::Dori::IBagViewService;
using Corvane::GamePlayer::Data::IServices::Dori::IStageDataService;
using Corvane::GamePlayer::Data::IServices::Dori::ITileDataService;
using Corvane::GamePlayer::Data::IServices::Dori::ITileViewService;
using Corvane::GamePlayer::Data::IServices::Skill::ISkillRules;
using Corvane::GamePlayer::Data::IServices::Skill::ISkillViewService;
using QxLib::Basic::Pattern::ServiceLocator;

// Debuff rules that leave a marker model where each rule runs.
struct MarkingDebuffRules : IDebuffRules {
    // Adds a model of a type that no other marking rule here adds, so the position of the type in
    // the result tells when this rule ran. The model's own content is left empty and means
    // nothing.
    void ForceRemoveDebuffOfTile(TileActionList& a, ServiceLocator&, const TileDataPtr&) override {
        a.push_back(std::make_shared<Debuff::DebuffRemoveActionModel>());
    }
    // The triple test below expects this marker twice in one tap: after the tile has left its
    // place and again as the automatic step.
    void DoHandleAutoType(TileActionList& a, ServiceLocator&) override {
        a.push_back(std::make_shared<AcquireAssetActionModel>());
    }
    void DoHandleExplodeType(TileActionList& a, ServiceLocator&, const TileDataPtr& trigger) override {
        exploded.push_back(trigger);
        a.push_back(std::make_shared<UpdateTileActionModel>());
    }
    void DoHandleStateChangeType(TileActionList& a, ServiceLocator&, const TileDataPtr& trigger) override {
        stateChanged.push_back(trigger);
        a.push_back(std::make_shared<Debuff::DebuffStateChangeActionModel>());
    }
    TileDataList exploded, stateChanged;
};

// Blocker rules whose drift leaves a board-to-board move; optionally a trigger that never ends.
struct MarkingBlockerRules : IBlockerRules {
    // Records the blocker and leaves it on the board, with no model. Combined with `endless`, the
    // same blocker is offered again after being handled.
    void DoHandleBlocker(TileActionList&, ServiceLocator&, const TileDataPtr& blocker) override {
        handled.push_back(blocker);
    }
    // Null, the default, means nothing to trigger and lets the automatic step end; a tile set here
    // is offered on every call.
    TileDataPtr TryGetCanMatchBlockerTile(ServiceLocator&) override { return endless; }
    // The marker goes from CoreArea to CoreArea with no tile, so tests can tell it from the real
    // move to the tray by its destination. The move type kept beside it says whether a tap or a
    // match caused the drift.
    void DoBlockerAutoDrift(TileActionList& a, ServiceLocator&, MoveType moveType) override {
        drifts.push_back(moveType);
        a.push_back(std::make_shared<MoveActionModel>(AreaEnum::CoreArea, AreaEnum::CoreArea, nullptr,
                                                      TileDataList{}));
    }
    TileDataList handled;
    std::vector<MoveType> drifts;
    TileDataPtr endless;
};

struct RecordingSkillRules : ISkillRules {
    void DoHandleSkillTileClick(TileActionList&, ServiceLocator&, const TileDataPtr& tile) override {
        tapped.push_back(tile);
    }
    TileDataList tapped;
};

class TapTest : public BoardTest {
protected:
    GameManager& Start(const std::vector<TileSpec>& tiles, const std::vector<std::int32_t>& debuffIds = {},
                       const std::vector<std::array<std::int32_t, 3>>& towers = {}) {
        WriteTemplate(Record("tap", 16, 8, tiles, debuffIds, towers));
        auto& game = Game();
        game.InitGame(Level({{"tap", "1|0|0|1"}}));
        return game;
    }
    // Replaces the part's rules with the marking ones.
    void Mark() {
        // Registers into the locator of the running level, so it is called after Start. Taps made
        // before it go through the real rules; a test uses that to fill the tray without markers.
        // The typed pointers are kept to read the records afterwards.
        auto& locator = Game().GetDataLocatorForAutoTest();
        debuffs_ = std::make_shared<MarkingDebuffRules>();
        blockers_ = std::make_shared<MarkingBlockerRules>();
        skills_ = std::make_shared<RecordingSkillRules>();
        locator.RegisterService<IDebuffRules>(debuffs_);
        locator.RegisterService<IBlockerRules>(blockers_);
        locator.RegisterService<ISkillRules>(skills_);
    }
    static LevelPlayData& Board() { return *Game().GetLevelPlayDatas()[0]; }
    template <class T>
    static T* Data() {
        return Game().GetDataLocatorForAutoTest().LocateService<T>();
    }

    std::shared_ptr<MarkingDebuffRules> debuffs_;
    std::shared_ptr<MarkingBlockerRules> blockers_;
    std::shared_ptr<RecordingSkillRules> skills_;
};

TEST_F(TapTest, AnOpenTileMovesToTheTrayWithTheTilesItUncovered) {
    auto& game = Start({{4, 6, 0, 1001}, {5, 7, 1, 1002}, {10, 0, 0, 1003}});
    auto lower = At(Board(), 4, 6, 0), upper = At(Board(), 5, 7, 1);
    ASSERT_TRUE(lower->HasCover());

    // Refused at this point because the 1002 on layer 1 overlaps it; the same tile must become
    // open through the next tap alone, without a refresh called from here.
    auto refused = game.OnClickTile(lower);
    EXPECT_TRUE(refused.Actions.empty()) << "a covered tile does not move";
    EXPECT_EQ(Data<IBagDataService>()->GetBagTilesCount(), 0);

    auto result = game.OnClickTile(upper);
    ASSERT_EQ(TypesOf(result.Actions), std::vector<TileActionType>{TileActionType::Move});
    auto* move = ActionAs<MoveActionModel>(result.Actions[0]);
    EXPECT_EQ(move->From, AreaEnum::CoreArea);
    EXPECT_EQ(move->To, AreaEnum::BagArea);
    EXPECT_EQ(move->TileData, upper);
    EXPECT_EQ(move->UpdatedTiles, TileDataList{lower});
    EXPECT_FALSE(lower->HasCover());
    auto open = Data<ITileDataService>()->GetHighlightTiles();
    EXPECT_NE(std::find(open.begin(), open.end(), lower), open.end());

    auto& record = game.GetClickRecordInfo();
    EXPECT_EQ(record.ClickedTileData, upper);
    EXPECT_EQ(record.SourceArea, AreaEnum::CoreArea);
    EXPECT_EQ(record.DestinationArea, AreaEnum::BagArea);

    EXPECT_TRUE(game.OnClickTile(upper).Actions.empty()) << "a tile in the tray does not move again";
    // Three tiles, one covered: after the 1002 leaves, 1001 and 1003 are open, hence 2. A single
    // entry shows that the refused taps before and after it wrote none.
    EXPECT_EQ(Game().GetViewService<ITileViewService>()->GetNormalTileHistory(), "2")
        << "open normal tiles after the one tap taken; the refused ones add nothing";
}

TEST_F(TapTest, TheListFollowsTheOrderOfTheRules) {
    auto& game = Start({{0, 0, 0, 1001}, {2, 0, 0, 1001}, {4, 0, 0, 1001}, {6, 0, 0, 1002}});
    game.OnClickTile(At(Board(), 0, 0, 0));
    game.OnClickTile(At(Board(), 2, 0, 0));
    // Marking starts with two 1001 already in the tray, so the next tap both moves a tile and
    // completes a triple, which takes it through the match stage as well.
    Mark();

    auto third = At(Board(), 4, 0, 0);
    auto result = game.OnClickTile(third);
    EXPECT_EQ(TypesOf(result.Actions), (std::vector<TileActionType>{
                                           TileActionType::DebuffStateChange,  // before the tap is tested
                                           TileActionType::DebuffRemove,       // the tile's own debuff
                                           TileActionType::UpdateTile,    // it left the board: explode rule
                                           TileActionType::AcquireAsset,  // automatic debuffs after the move
                                           TileActionType::Move,          // to the tray
                                           TileActionType::Move,          // blockers drift after the tap
                                           TileActionType::BagMatch,
                                           TileActionType::Move,          // blockers drift after the match
                                           TileActionType::AcquireAsset,  // the automatic step
                                       }));
    // Index 4 is the move to the tray; the moves at 5 and 7 are drift markers, one for the tap and
    // one for the match.
    EXPECT_EQ(ActionAs<MoveActionModel>(result.Actions[4])->TileData, third);
    EXPECT_EQ(blockers_->drifts, (std::vector<MoveType>{MoveType::Click, MoveType::Match}));
    // One entry, not three: the match that removes the triple from the tray does not run the
    // explode rule again.
    EXPECT_EQ(debuffs_->exploded, TileDataList{third});
    EXPECT_EQ(debuffs_->stateChanged, TileDataList{third});
}

// Everything a tap may change: the board's tiles (place, cover, click flag, debuff state), the
// tray, staging, the part status, the click record and both histories.
std::string ModelText() {
    auto& game = Game();
    auto& locator = game.GetDataLocatorForAutoTest();
    // A covered tile number 3 of id 1004 at 10, 0, 0 reads "3:1004@10,0,0c ". An n marks a click
    // flag turned off, and d is followed by the debuff's current state.
    auto tile = [](const TileDataPtr& t) {
        std::string text = std::to_string(t->TileNum()) + ":" + std::to_string(t->TileId()) + "@" +
                           std::to_string(t->X()) + "," + std::to_string(t->Y()) + "," +
                           std::to_string(t->Z());
        if (t->HasCover()) text += "c";
        if (!t->ResponseToPointerClick()) text += "n";
        if (const auto& d = t->GetDebuffData()) text += "d" + std::to_string(d->GetCurrentState());
        return text + " ";
    };
    // Reads the board through the current part's index, not part 0, since an arranged case may
    // have moved on. Tiles are written in list order, so a mere reordering also changes the text.
    std::string text = "board ";
    for (const auto& t : game.GetLevelPlayDatas()[static_cast<std::size_t>(game.CurPartIndex())]->TileDatas())
        text += tile(t);
    text += "| tray ";
    for (const auto& t : locator.LocateService<IBagDataService>()->GetBagTiles()) text += tile(t);
    text += "| staging ";
    for (const auto* column : locator.LocateService<IStageDataService>()->GetStagingTiles())
        for (const auto& t : *column) text += tile(t);
    const auto& clicked = game.GetClickRecordInfo().ClickedTileData;
    text += "| status " + std::to_string(static_cast<int>(game.GetPartStatus())) + " | clicked " +
            (clicked ? tile(clicked) : std::string("none"));
    text += " | histories " + Game().GetViewService<IBagViewService>()->GetBagHistory() + " " +
            Game().GetViewService<ITileViewService>()->GetNormalTileHistory();
    return text;
}

// A grass tile kept by its plain neighbour, an open ice tile, a covered tile, two plain tiles; a
// second part.
class RefusedTapTest : public TapTest {
protected:
    GameManager& StartTwoParts() {
        // The last number of a tile, where there is a fifth, is an index into the list of debuff
        // ids: 0 is 20002, the grass, and 1 is 20001, the ice. The 1005 on layer 1 covers the 1004
        // under it; 14 and 18 are free tiles for taps that must be taken.
        WriteTemplate(Record("tapA", 20, 8,
                             {{0, 0, 0, 1001, 0},
                              {2, 0, 0, 1002},
                              {6, 0, 0, 1003, 1},
                              {10, 0, 0, 1004},
                              {11, 1, 1, 1005},
                              {14, 0, 0, 1006},
                              {18, 0, 0, 1007}},
                             {20002, 20001}));
        WriteTemplate(Record("tapB", 20, 8, {{0, 0, 0, 1001}, {4, 0, 0, 1002}}));
        auto& game = Game();
        game.InitGame(Level({{"tapA", "1|0|0|1"}, {"tapB", "1|0|0|1"}}));
        return game;
    }

public:
    // Public, because the parameterized class and the instantiation below name Case and Cases()
    // from outside the class. `arrange` is a plain function pointer, so the lambdas can capture
    // nothing and get the game as an argument.
    struct Case {
        const char* name;
        // Brings the level to the moment of the tap and answers the tile to tap.
        TileDataPtr (*arrange)(GameManager& game);
        friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
    };
    // Asked for while the tests are being registered, before a fixture exists; the lambdas put off
    // the board access until the test body runs.
    static const std::vector<Case>& Cases() {
        static const std::vector<Case> cases{
            {"HeldByItsDebuff", [](GameManager&) { return At(Board(), 0, 0, 0); }},
            {"UnderOpenIce", [](GameManager&) { return At(Board(), 6, 0, 0); }},
            {"Covered", [](GameManager&) { return At(Board(), 10, 0, 0); }},
            {"WithItsClickFlagOff",
             [](GameManager&) {
                 auto tile = At(Board(), 14, 0, 0);
                 tile->SetResponseToPointerClick(false);
                 return tile;
             }},
            {"AlreadyInTheTray",
             [](GameManager& game) {
                 // The first tap belongs to the arrangement and its changes are part of the text
                 // taken as `before`; the tap under test is the second one. The case after this
                 // one makes a new object with the place and id of the tile at 14, 0, 0, which
                 // must not be taken for that tile.
                 auto tile = At(Board(), 18, 0, 0);
                 game.OnClickTile(tile);
                 return tile;
             }},
            {"MadeUpAtABoardTilesPlace",
             [](GameManager&) { return std::make_shared<TileData>(14, 0, 0, 1006, GameModels()); }},
            {"OfAnEarlierPart",
             [](GameManager& game) {
                 auto tile = At(Board(), 14, 0, 0);
                 game.GotoNextPart();
                 return tile;
             }},
            {"OfAnEarlierLevel",
             [](GameManager& game) {
                 // The level starts again from the same templates, so the new board has a tile of
                 // the same id at the same place. The old object must be refused all the same.
                 auto tile = At(Board(), 14, 0, 0);
                 game.InitGame(Level({{"tapA", "1|0|0|1"}, {"tapB", "1|0|0|1"}}));
                 return tile;
             }},
            {"AfterThePartIsOver",
             [](GameManager& game) {
                 game.ForceSetPartStatusSuccess();
                 return At(Board(), 14, 0, 0);
             }},
        };
        return cases;
    }
};

class RefusedTapCaseTest : public RefusedTapTest,
                           public ::testing::WithParamInterface<RefusedTapTest::Case> {};

TEST_P(RefusedTapCaseTest, ChangesNothing) {
    auto& game = StartTwoParts();
    const auto tile = GetParam().arrange(game);
    // Taken after arranging, so that the comparison covers just the tap under test.
    const auto before = ModelText();
    auto result = game.OnClickTile(tile);
    EXPECT_TRUE(result.Actions.empty()) << TypesOf(result.Actions).size() << " action models";
    EXPECT_EQ(ModelText(), before);
}

// The last argument turns the case name into the test name, so the names must be unique and hold
// no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Taps, RefusedTapCaseTest, ::testing::ValuesIn(RefusedTapTest::Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RefusedTapTest, IceKeepsItsTileFromTapsUntilItMeltsWithoutAnyRefresh) {
    auto& game = StartTwoParts();
    auto iced = At(Board(), 6, 0, 0);
    ASSERT_NE(iced->GetDebuffData(), nullptr);
    EXPECT_TRUE(iced->ResponseToPointerClick()) << "nothing set the click flag: the rule alone refuses";
    EXPECT_TRUE(game.OnClickTile(iced).Actions.empty());
    // Every tap taken elsewhere steps the ice down from 3.
    for (std::int32_t x : {14, 18, 2}) ASSERT_FALSE(game.OnClickTile(At(Board(), x, 0, 0)).Actions.empty());
    // The three taps hit ids 1006, 1007 and 1002, no two alike, so the tray fills without a match.
    // They take the ice from 3 to 0, and the iced 1003 then makes the fourth tray tile.
    ASSERT_EQ(iced->GetDebuffData(), nullptr);
    EXPECT_FALSE(game.OnClickTile(iced).Actions.empty());
    EXPECT_EQ(Data<IBagDataService>()->GetBagTilesCount(), 4);
}

TEST_F(TapTest, EachKindOfTileGoesToItsHandler) {
    auto& game = Start({{0, 0, 0, 10}, {2, 0, 0, 10032}, {4, 0, 0, 1001}});
    Mark();
    game.OnClickTile(At(Board(), 0, 0, 0));
    EXPECT_EQ(skills_->tapped.size(), 1u);
    EXPECT_EQ(Game().GetViewService<ISkillViewService>()->GetClickCount(), 1);
    game.OnClickTile(At(Board(), 2, 0, 0));
    EXPECT_EQ(blockers_->handled.size(), 1u);
    EXPECT_EQ(Data<IBagDataService>()->GetBagTilesCount(), 0) << "neither went to the tray";

    auto noKind = std::make_shared<TileData>();  // a record never given an id: of no kind
    noKind->SetX(8);
    TileClickHandlerFactory handlers;
    EXPECT_EQ(handlers.GetHandler(*noKind), nullptr);
    // The marking drift would leave a Move too, so its absence shows that without a handler
    // neither the tray move nor the drift runs.
    for (const auto& a : game.OnClickTile(noKind).Actions)
        EXPECT_NE(a->GetActionType(), TileActionType::Move);
    // The sign matters: -10 is a normal tile, while 10 is a skill tile.
    EXPECT_NE(dynamic_cast<ClickNormalHandler*>(handlers.GetHandler(TileData(0, 0, 0, -10, GameModels()))),
              nullptr);
    EXPECT_NE(dynamic_cast<ClickSkillHandler*>(handlers.GetHandler(TileData(0, 0, 0, 10, GameModels()))),
              nullptr);
}

TEST_F(TapTest, AStagedTileGoesToTheTrayAndItsColumnIsRecorded) {
    auto& game = Start({{0, 0, 0, 1001}});
    Mark();
    auto staged = std::make_shared<TileData>(0, 0, 0, 1002, GameModels());
    ASSERT_TRUE(Data<IStageDataService>()->AddTile(staged, 2));
    auto result = game.OnClickTile(staged);
    MoveActionModel* move = nullptr;
    // The marking drift adds moves as well, so the move is picked by its destination and not by
    // its position in the list.
    for (const auto& a : result.Actions)
        if (auto* m = ActionAs<MoveActionModel>(a); m && m->To == AreaEnum::BagArea) move = m;
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->From, AreaEnum::StageArea);
    EXPECT_EQ(game.GetClickRecordInfo().SourceArea, AreaEnum::StageArea);
    EXPECT_EQ(game.GetClickRecordInfo().SourceStageIndex, 2);
    EXPECT_EQ(debuffs_->exploded, TileDataList{staged}) << "leaving staging counts as leaving";
    EXPECT_EQ(Data<IStageDataService>()->GetStageTilesCount(), 0);
}

TEST_F(TapTest, ATilePulledFromUnderCoverIsTappedBackFromStaging) {
    // As a magnet takes a covered tile when no open one has its id, and an undo then stages it.
    auto& game = Start({{4, 6, 0, 1001}, {5, 7, 1, 1002}});
    auto lower = At(Board(), 4, 6, 0);
    ASSERT_TRUE(lower->HasCover());
    auto& locator = game.GetDataLocatorForAutoTest();
    TileActionList actions;
    // This helper takes a covered tile, which a tap refuses. Both helpers are called directly, so
    // their models land in the test's own list.
    ASSERT_NE(TileMoveHelper::MoveTileToBag(actions, locator, lower), nullptr);
    TileMoveHelper::MoveBagTileToStageArea(actions, locator, lower);
    ASSERT_EQ(Data<IStageDataService>()->GetStageTilesCount(), 1);

    // The 1002 still stands on the board, but in staging the old cover no longer counts.
    EXPECT_FALSE(game.OnClickTile(lower).Actions.empty());
    EXPECT_EQ(Data<IBagDataService>()->GetBagTilesCount(), 1);
}

TEST_F(TapTest, ATileLeavingATowerShiftsTheTilesAboveItAndUncoversTheNext) {
    auto& game = Start({{2, 2, 0, 1001}, {2, 2, 1, 1002}, {2, 2, 2, 1003}, {2, 2, 3, 1004}}, {}, {{2, 2, 0}});
    auto z1 = At(Board(), 2, 2, 1), z2 = At(Board(), 2, 2, 2), z3 = At(Board(), 2, 2, 3);
    ASSERT_NE(z1->TowerData(), nullptr);
    // Called directly, without taking the tile off the board: it answers the tiles above z1 from
    // low to high and shifts each down by one layer; the tile below is not in the answer.
    EXPECT_EQ(Data<ITileDataService>()->UpdateTowerLeaveTile(*z1), (TileDataList{z2, z3}));
    EXPECT_EQ(z2->TowerChangedZ(), -1);
    EXPECT_EQ(z3->TowerChangedZ(), -1);

    auto result = game.OnClickTile(z3);
    ASSERT_FALSE(result.Actions.empty());
    auto* move = ActionAs<MoveActionModel>(result.Actions[0]);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->UpdatedTiles, TileDataList{z2}) << "no tower tile above; the next one opens";
    // Four tiles less the one tapped; the direct call above did not count z1 as gone.
    EXPECT_EQ(z1->TowerData()->CurTilesCount(), 3);
}

TEST_F(TapTest, AnEndlessAutomaticTriggerEndsThePassWithAnErrorAndTheNextTapWorks) {
    auto& game = Start({{0, 0, 0, 1001}, {2, 0, 0, 1002}});
    Mark();
    // The marking rule handles this tile without removing it, so it is offered again at once; the
    // pass gives up after 300 rounds rather than spinning on.
    blockers_->endless = At(Board(), 2, 0, 0);
    EXPECT_THROW(game.OnClickTile(At(Board(), 0, 0, 0)), AutoTriggerLoopError);
    EXPECT_EQ(blockers_->handled.size(), 300u);
    EXPECT_EQ(Data<IBagDataService>()->GetBagTilesCount(), 1) << "the board keeps what the pass did";

    // With the trigger gone the next tap goes through on the same board, so the error leaves no
    // state behind that blocks it.
    blockers_->endless = nullptr;
    auto result = game.OnClickTile(At(Board(), 2, 0, 0));
    EXPECT_FALSE(result.Actions.empty());
    EXPECT_EQ(Data<IBagDataService>()->GetBagTilesCount(), 2);
}

TEST_F(TapTest, ARefusedBoosterUseChangesNothingAndStillResetsTheTap) {
    auto& game = Start({{0, 0, 0, 1001}, {2, 0, 0, 1002}});
    game.OnClickTile(At(Board(), 0, 0, 0));
    // A tap must be on record first, or the null checked after the booster would prove nothing.
    ASSERT_NE(game.GetClickRecordInfo().ClickedTileData, nullptr);
    auto result = game.OnPropClick(Corvane::ServerData::Actions::AssetEnum::undo);
    EXPECT_TRUE(result.Actions.empty()) << "nothing is owned before the player state has started";
    EXPECT_EQ(game.GetClickRecordInfo().ClickedTileData, nullptr);
    EXPECT_EQ(game.GetPropUseCount(), 0) << "a refused use is not a use";
    EXPECT_EQ(Data<IBagDataService>()->GetBagTilesCount(), 1);
}

}  // namespace taptest
