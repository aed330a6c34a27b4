#include "level/session/level_manager.h"

#include <gtest/gtest.h>

#include "core/pattern/singleton_registry.h"
#include "state/store/corvane_durnel.h"
#include "state/store/durnel.h"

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

}  // namespace
