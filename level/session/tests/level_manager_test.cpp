/*
 * Checks the level manager before anything is bound to it, with a tile level manager bound, and
 * after a start-up that throws. The first tests set up the player's state and a small level table
 * by hand; the later ones use the packaged tables and compare what comes back through the manager
 * with the table rows and the stored state. Levels count from 1 and table positions from 0, which
 * the expected values rely on throughout.
 */
#include "level/session/level_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "level/bonus/bonus_manager.h"
#include "level/difficulty/level_select_helper.h"
#include "level/progress/level_raw_meta.h"
#include "level/progress/mgr/tests/level_mgr_support.h"
#include "level/progress/mgr/tile_level_mgr.h"
#include "state/config/config_table_source.h"
#include "state/config/csv_table_source.h"
#include "state/store/corvane_durnel.h"
#include "state/store/durnel.h"
#include "testing/log/log_recorder.h"

namespace {

using Corvane::Home::Level::LevelManager;
using GameDurnel = Corvane::ServerData::Durnel;
using Infrastructure::Durnel::DurnelInner;

TEST(LevelManagerStandIn, CurrentLevelIsThePlayersOrOneBeforeThePlayerStateLoads) {
    // Starts with no player state loaded, the case where the current level has to fall back to 1.
    QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    EXPECT_EQ(LevelManager::Instance().GetCurrentLevelIndex(), 1);
    DurnelInner::Instance().SetRootAttr(DurnelInner::NewRootAttr(GameDurnel::RootAttrType()),
                                        GameDurnel::RootAttrType());
    EXPECT_EQ(LevelManager::Instance().GetCurrentLevelIndex(), 1) << "a new player starts at level 1";
    // Writes straight to the stored state. The next call must return 42, so the manager has to
    // read the level anew and not keep the earlier 1.
    GameDurnel::RootAttr()->mutable_level()->set_current_level(42);
    EXPECT_EQ(LevelManager::Instance().GetCurrentLevelIndex(), 42);
    QxLib::Basic::Pattern::ResetAllSingletonsForTests();
}

TEST(LevelManagerStandIn, TheListRowIsTheClientTablesRowAtThatPosition) {
    QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    std::vector<corvane::testing::LoggedLine> logged;
    Basic::Log::LogManager::Instance().AddLogger(std::make_unique<corvane::testing::LogRecorder>(&logged));
    auto& levels = LevelManager::Instance();
    // Asking too early must give null and not fail, since callers can come before the tables are
    // there.
    EXPECT_EQ(levels.GetLevelListRawMeta(0), nullptr) << "before the tables are read";

    auto tables = Corvane::Config::CsvTableSource::Install();
    // The first three lines are column names, types and notes, so the data starts at position 0
    // with level 1. Position 1 is the row of level 2, whose last columns give type 3, 20 coins,
    // multiple 4, duration 45 and percentage 30.
    tables->SetTableText("config_level_list",
                         "LevelIndex,LevelId,DDALevelId1,DDALevelId2,DDALevelId3,DDAMatrix,DDAType,LevelType,"
                         "LevelCoin,RewardCoinMultiple,LevelDuration,LevelCoinPercentage\ntypes\nnotes\n"
                         "1,A,,,,,0,0,10,2,0,0\n"
                         "2,B|C,,,,,0,3,20,4,45,30\n");
    auto row = std::dynamic_pointer_cast<const Corvane::Home::Level::ConfigLevelListRow>(
        levels.GetLevelListRawMeta(1));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->LevelId(), "B|C");
    EXPECT_EQ(row->LevelType(), 3);
    EXPECT_EQ(row->LevelDuration(), 45);
    EXPECT_EQ(row->LevelCoinPercentage(), 30);

    // Drops what was logged so far, so that the count of 2 below stands for the two bad positions
    // alone.
    logged.clear();
    // With two rows, 0 and 1 are valid: 2 is the first position past the end and -1 the first
    // before the start. Each logs its own line.
    EXPECT_EQ(levels.GetLevelListRawMeta(2), nullptr);
    EXPECT_EQ(levels.GetLevelListRawMeta(-1), nullptr);
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].msg.find("Level index exceeds bounds"), std::string::npos);
    EXPECT_EQ(logged[0].module, "LevelManager");
    // The recorder points at the local vector, so it has to go before the test returns.
    Basic::Log::LogManager::Instance().ClearLogger();
    Corvane::Config::ConfigTableSource::Set(nullptr);
    QxLib::Basic::Pattern::ResetAllSingletonsForTests();
}

}  // namespace

namespace {

using Corvane::Home::Level::LevelManager;

class BoundLevelManager : public levelmgrtest::LevelMgrTest {
protected:
    BoundLevelManager() {
        // The tables come before Init, which starts the bound manager on them.
        UsePackagedTable("config_level");
        UsePackagedTable("config_level_list");
        Corvane::Home::BonusSystem::BonusManager::Instance().Init(nullptr);
        LevelManager::Instance().Init(std::make_shared<Corvane::Home::Level::LevelMgr::TileLevelMgr>());
    }
};

TEST_F(BoundLevelManager, ForwardsToTheBoundManager) {
    auto& levels = LevelManager::Instance();
    ASSERT_TRUE(levels.Inited());
    // Level 10 is position 9, hence the L10 part, the T10 template and the index 9 in the calls
    // below.
    SetCurrentLevel(10);
    const auto info = levels.GetCurrentLevelId();
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->PartInfos().size(), 1u);
    const auto& part = info->PartInfos()[0];
    EXPECT_EQ(part.PartRawMeta()->LevelId(), "L10");
    const auto listRow = levels.GetLevelListRawMeta(9);
    // The expected value is worked out with the selection helper from the same row, so it follows
    // the table instead of fixing a number.
    EXPECT_EQ(part.DupIndex(),
              ZurLevelDda::LevelSelectHelper::GetKnDupParaIndex(
                  part.PartRawMeta(), ZurLevelDda::LevelSelectHelper::ShouldUseNewDDA(listRow), 9,
                  ZurLevelDda::LevelSelectHelper::GetK1DupParaIndex(listRow).first));
    EXPECT_EQ(levels.GetLevelTypeByIndex(9), Corvane::Home::Level::LevelType::SuperHard);
    EXPECT_EQ(levels.GetLevelRawMeta(9)->TemplateId(), "T10");
    // Comes from the packaged tables and has to change along with them.
    EXPECT_EQ(levels.GetTotalLevelCount(), 160);
    EXPECT_EQ(levels.IsTestLevel(), 0);
    EXPECT_EQ(levels.LevelStarAsset(), 401);

    Corvane::ServerData::Requests::ActivityRelated::LevelPassUpdateModel model;
    // Passing level 10 moves the player to 11 and leaves one bonus pending.
    levels.FinishCurrentLevel(0, 20, 1, model);
    EXPECT_EQ(levels.GetCurrentLevelIndex(), 11);
    EXPECT_EQ(Corvane::Home::BonusSystem::BonusManager::Instance().PendingBonuses().size(), 1u);
    levels.RecordPlayCount();
    EXPECT_EQ(levels.GetPlayCount(), 1);
    levels.FailedCurrentLevel();
    EXPECT_EQ(storetest::Root().level().state(),
              static_cast<std::int32_t>(Corvane::ServerData::Attributes::LevelState::LevelFailed));

    // One past the last level, 161 with these tables: there is no level to play, and the manager
    // says so with false and null.
    SetCurrentLevel(levels.GetTotalLevelCount() + 1);
    EXPECT_FALSE(levels.HasNextLevel());
    EXPECT_EQ(levels.GetCurrentLevelId(), nullptr);
}

// Throws from the start-up step that Init runs.
class BrokenTables final : public Corvane::Home::Level::LevelMgr::TileLevelMgr {
public:
    void InitBasicInfo() override { throw std::runtime_error("tables unreadable"); }
};

TEST_F(BoundLevelManager, AStartUpThatFailsIsLoggedAndTheLaunchGoesOn) {
    // Drops the manager bound in the constructor, so the Init below is a first one. The recorder
    // is added after it for the same reason as the tables: a reset would remove it.
    QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    AddRecorder();
    LevelManager::Instance().Init(std::make_shared<BrokenTables>());
    // The manager counts as initialised even though its start-up threw, so this flag does not show
    // that levels are available; the count of 0 does.
    EXPECT_TRUE(LevelManager::Instance().Inited());
    EXPECT_EQ(Fatal("LevelManager Init failed").size(), 1u);
    EXPECT_EQ(LevelManager::Instance().GetTotalLevelCount(), 0);
}

}  // namespace
