// The tap pass: which taps are taken, which handler a tile goes to, the order of the action
// models, the automatic step and the bookkeeping after every tap.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/blockers/blocker_service.h"
#include "board/blockers/debuff_service.h"
#include "board/boosters/skill_service.h"
#include "board/game/tile_auto_handler.h"
#include "board/game/tile_click_handler.h"
#include "board/services/bag_service.h"
#include "board/services/stage_service.h"
#include "board/services/tile_service.h"
#include "board/tests/game_test_support.h"

namespace taptest {

using namespace boardgametest;
using namespace Corvane::GamePlayer::Data::ActionModels;
using Corvane::Config::AreaEnum;
using Corvane::Config::MoveType;
using Corvane::GamePlayer::Data::Handlers::AutoTriggerLoopError;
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
    void ForceRemoveDebuffOfTile(TileActionList& a, ServiceLocator&, const TileDataPtr&) override {
        a.push_back(std::make_shared<Debuff::DebuffRemoveActionModel>());
    }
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
    void DoHandleBlocker(TileActionList&, ServiceLocator&, const TileDataPtr& blocker) override {
        handled.push_back(blocker);
    }
    TileDataPtr TryGetCanMatchBlockerTile(ServiceLocator&) override { return endless; }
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
        auto& game = GameManager::Instance();
        game.InitGame(Level({{"tap", "1|0|0|1"}}));
        return game;
    }
    // Replaces the part's rules with the marking ones.
    void Mark() {
        auto& locator = GameManager::Instance().GetDataLocatorForAutoTest();
        debuffs_ = std::make_shared<MarkingDebuffRules>();
        blockers_ = std::make_shared<MarkingBlockerRules>();
        skills_ = std::make_shared<RecordingSkillRules>();
        locator.RegisterService<IDebuffRules>(debuffs_);
        locator.RegisterService<IBlockerRules>(blockers_);
        locator.RegisterService<ISkillRules>(skills_);
    }
    static LevelPlayData& Board() { return *GameManager::Instance().GetLevelPlayDatas()[0]; }
    template <class T>
    static T* Data() {
        return GameManager::Instance().GetDataLocatorForAutoTest().LocateService<T>();
    }

    std::shared_ptr<MarkingDebuffRules> debuffs_;
    std::shared_ptr<MarkingBlockerRules> blockers_;
    std::shared_ptr<RecordingSkillRules> skills_;
};

TEST_F(TapTest, AnOpenTileMovesToTheTrayWithTheTilesItUncovered) {
    auto& game = Start({{4, 6, 0, 1001}, {5, 7, 1, 1002}, {10, 0, 0, 1003}});
    auto lower = At(Board(), 4, 6, 0), upper = At(Board(), 5, 7, 1);
    ASSERT_TRUE(lower->HasCover());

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
    EXPECT_EQ(GameManager::GetViewService<ITileViewService>()->GetNormalTileHistory(), "2-2-2")
        << "open normal tiles after each tap";
}

TEST_F(TapTest, TheListFollowsTheOrderOfTheRules) {
    auto& game = Start({{0, 0, 0, 1001}, {2, 0, 0, 1001}, {4, 0, 0, 1001}, {6, 0, 0, 1002}});
    game.OnClickTile(At(Board(), 0, 0, 0));
    game.OnClickTile(At(Board(), 2, 0, 0));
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
    EXPECT_EQ(ActionAs<MoveActionModel>(result.Actions[4])->TileData, third);
    EXPECT_EQ(blockers_->drifts, (std::vector<MoveType>{MoveType::Click, MoveType::Match}));
    EXPECT_EQ(debuffs_->exploded, TileDataList{third});
    EXPECT_EQ(debuffs_->stateChanged, TileDataList{third});
}

TEST_F(TapTest, ARefusedTapChangesNothingButKeepsTheBookkeeping) {
    // A grass tile (it goes when a neighbour leaves, never by a tap) beside ordinary ones.
    auto& game = Start({{0, 0, 0, 1001, 0}, {2, 0, 0, 1002}, {4, 0, 0, 1003}}, {20002});
    Mark();
    auto grass = At(Board(), 0, 0, 0), plain = At(Board(), 2, 0, 0);
    ASSERT_NE(grass->GetDebuffData(), nullptr);

    struct Case {
        std::string why;
        TileDataPtr tile;
        std::function<void()> arrange;
    };
    const std::vector<Case> cases{
        {"debuff forbids taps", grass, [] {}},
        {"tile does not answer taps", plain, [&] { plain->SetResponseToPointerClick(false); }},
        {"part is over", plain,
         [&] {
             plain->SetResponseToPointerClick(true);
             game.ForceSetPartStatusSuccess();
         }},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].why);
        cases[i].arrange();
        debuffs_->stateChanged.clear();
        auto result = game.OnClickTile(cases[i].tile);
        EXPECT_TRUE(debuffs_->stateChanged.empty()) << "a refused tap ticks no debuff";
        for (const auto& a : result.Actions) EXPECT_NE(a->GetActionType(), TileActionType::Move);
        EXPECT_EQ(Data<IBagDataService>()->GetBagTilesCount(), 0);
        EXPECT_EQ(GameManager::GetViewService<IBagViewService>()->GetBagHistory(), std::string(i + 1, '0'));
    }
}

TEST_F(TapTest, EachKindOfTileGoesToItsHandler) {
    auto& game = Start({{0, 0, 0, 10}, {2, 0, 0, 10032}, {4, 0, 0, 1001}});
    Mark();
    game.OnClickTile(At(Board(), 0, 0, 0));
    EXPECT_EQ(skills_->tapped.size(), 1u);
    EXPECT_EQ(GameManager::GetViewService<ISkillViewService>()->GetClickCount(), 1);
    game.OnClickTile(At(Board(), 2, 0, 0));
    EXPECT_EQ(blockers_->handled.size(), 1u);
    EXPECT_EQ(Data<IBagDataService>()->GetBagTilesCount(), 0) << "neither went to the tray";

    auto noKind = std::make_shared<TileData>();  // a record never given an id: of no kind
    noKind->SetX(8);
    EXPECT_EQ(TileClickHandlerFactory::GetHandler(*noKind), nullptr);
    for (const auto& a : game.OnClickTile(noKind).Actions)
        EXPECT_NE(a->GetActionType(), TileActionType::Move);
    EXPECT_NE(dynamic_cast<ClickNormalHandler*>(TileClickHandlerFactory::GetHandler(TileData(0, 0, 0, -10))),
              nullptr);
    EXPECT_NE(dynamic_cast<ClickSkillHandler*>(TileClickHandlerFactory::GetHandler(TileData(0, 0, 0, 10))),
              nullptr);
}

TEST_F(TapTest, AStagedTileGoesToTheTrayAndItsColumnIsRecorded) {
    auto& game = Start({{0, 0, 0, 1001}});
    Mark();
    auto staged = std::make_shared<TileData>(0, 0, 0, 1002);
    ASSERT_TRUE(Data<IStageDataService>()->AddTile(staged, 2));
    auto result = game.OnClickTile(staged);
    MoveActionModel* move = nullptr;
    for (const auto& a : result.Actions)
        if (auto* m = ActionAs<MoveActionModel>(a); m && m->To == AreaEnum::BagArea) move = m;
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->From, AreaEnum::StageArea);
    EXPECT_EQ(game.GetClickRecordInfo().SourceArea, AreaEnum::StageArea);
    EXPECT_EQ(game.GetClickRecordInfo().SourceStageIndex, 2);
    EXPECT_EQ(debuffs_->exploded, TileDataList{staged}) << "leaving staging counts as leaving";
    EXPECT_EQ(Data<IStageDataService>()->GetStageTilesCount(), 0);
}

TEST_F(TapTest, ATileLeavingATowerShiftsTheTilesAboveItAndUncoversTheNext) {
    auto& game = Start({{2, 2, 0, 1001}, {2, 2, 1, 1002}, {2, 2, 2, 1003}, {2, 2, 3, 1004}}, {}, {{2, 2, 0}});
    auto z1 = At(Board(), 2, 2, 1), z2 = At(Board(), 2, 2, 2), z3 = At(Board(), 2, 2, 3);
    ASSERT_NE(z1->TowerData(), nullptr);
    EXPECT_EQ(Data<ITileDataService>()->UpdateTowerLeaveTile(*z1), (TileDataList{z2, z3}));
    EXPECT_EQ(z2->TowerChangedZ(), -1);
    EXPECT_EQ(z3->TowerChangedZ(), -1);

    auto result = game.OnClickTile(z3);
    ASSERT_FALSE(result.Actions.empty());
    auto* move = ActionAs<MoveActionModel>(result.Actions[0]);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->UpdatedTiles, TileDataList{z2}) << "no tower tile above; the next one opens";
    EXPECT_EQ(z1->TowerData()->CurTilesCount(), 3);
}

TEST_F(TapTest, AnEndlessAutomaticTriggerEndsThePassWithAnErrorAndTheNextTapWorks) {
    auto& game = Start({{0, 0, 0, 1001}, {2, 0, 0, 1002}});
    Mark();
    blockers_->endless = At(Board(), 2, 0, 0);
    EXPECT_THROW(game.OnClickTile(At(Board(), 0, 0, 0)), AutoTriggerLoopError);
    EXPECT_EQ(blockers_->handled.size(), 300u);
    EXPECT_EQ(Data<IBagDataService>()->GetBagTilesCount(), 1) << "the board keeps what the pass did";

    blockers_->endless = nullptr;
    auto result = game.OnClickTile(At(Board(), 2, 0, 0));
    EXPECT_FALSE(result.Actions.empty());
    EXPECT_EQ(Data<IBagDataService>()->GetBagTilesCount(), 2);
}

TEST_F(TapTest, ARefusedBoosterUseChangesNothingAndStillResetsTheTap) {
    auto& game = Start({{0, 0, 0, 1001}, {2, 0, 0, 1002}});
    game.OnClickTile(At(Board(), 0, 0, 0));
    ASSERT_NE(game.GetClickRecordInfo().ClickedTileData, nullptr);
    auto result = game.OnPropClick(Corvane::ServerData::Actions::AssetEnum::undo);
    EXPECT_TRUE(result.Actions.empty()) << "nothing is owned before the player state has started";
    EXPECT_EQ(game.GetClickRecordInfo().ClickedTileData, nullptr);
    EXPECT_EQ(game.GetPropUseCount(), 0) << "a refused use is not a use";
    EXPECT_EQ(Data<IBagDataService>()->GetBagTilesCount(), 1);
}

}  // namespace taptest
