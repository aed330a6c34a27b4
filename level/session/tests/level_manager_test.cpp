#include "level/session/level_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "level/progress/level_raw_meta.h"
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
    QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    EXPECT_EQ(LevelManager::Instance().GetCurrentLevelIndex(), 1);
    DurnelInner::Instance().SetRootAttr(DurnelInner::NewRootAttr(GameDurnel::RootAttrType()),
                                        GameDurnel::RootAttrType());
    EXPECT_EQ(LevelManager::Instance().GetCurrentLevelIndex(), 1) << "a new player starts at level 1";
    GameDurnel::RootAttr()->mutable_level()->set_current_level(42);
    EXPECT_EQ(LevelManager::Instance().GetCurrentLevelIndex(), 42);
    QxLib::Basic::Pattern::ResetAllSingletonsForTests();
}

TEST(LevelManagerStandIn, TheListRowIsTheClientTablesRowAtThatPosition) {
    QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    std::vector<corvane::testing::LoggedLine> logged;
    Basic::Log::LogManager::Instance().AddLogger(std::make_unique<corvane::testing::LogRecorder>(&logged));
    auto& levels = LevelManager::Instance();
    EXPECT_EQ(levels.GetLevelListRawMeta(0), nullptr) << "before the tables are read";

    auto tables = Corvane::Config::CsvTableSource::Install();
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

    logged.clear();
    EXPECT_EQ(levels.GetLevelListRawMeta(2), nullptr);
    EXPECT_EQ(levels.GetLevelListRawMeta(-1), nullptr);
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].msg.find("Level index exceeds bounds"), std::string::npos);
    EXPECT_EQ(logged[0].module, "LevelManager");
    Basic::Log::LogManager::Instance().ClearLogger();
    Corvane::Config::ConfigTableSource::Set(nullptr);
    QxLib::Basic::Pattern::ResetAllSingletonsForTests();
}

}  // namespace
