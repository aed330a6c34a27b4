// The booking of a won and a lost level by the game's level manager, on the packaged level
// tables: the user-state actions, the pending bonus, the events, the act and the local marks.
#include "level/progress/mgr/level_base_mgr.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "core/event_bus/event_bus.h"
#include "level/bonus/bonus_manager.h"
#include "level/pregame/winning_streak_manager.h"
#include "level/progress/level_const.h"
#include "level/progress/mgr/level_pass_popup_help.h"
#include "level/progress/mgr/level_play_counter.h"
#include "level/progress/mgr/tests/level_mgr_support.h"
#include "level/progress/mgr/tile_level_mgr.h"
#include "modules/tile_acts/zur_tile_acts.h"

namespace {

using namespace Corvane::Home::Level;
using Corvane::GamePlayer::Popup::LevelPass::LevelPassPopupHelp;
using Corvane::Home::BonusSystem::BonusManager;
using Corvane::Home::PreGame::Data::WinningStreakManager;
using LevelState = Corvane::ServerData::Attributes::LevelState;

// Runs the real TileLevelMgr and records what it sends out: events as texts, acts as copies. The
// two throw flags turn the recorders into failing handlers, which lets a test check that the
// booking survives them.
class TileLevelMgrTest : public levelmgrtest::LevelMgrTest {
protected:
    TileLevelMgrTest() {
        UsePackagedTable("config_level");
        UsePackagedTable("config_level_list");
        // Row 401 is added to the shared asset table so that stars have an asset; the win tests
        // expect them as "401_n", and the start-up test expects its name in the log.
        tables->SetTableText("config_server_asset",
                             std::string(actionstest::kAssetTable) + "401,ByCount,star,0,0,0,0,0\n");
        BonusManager::Instance().Init(nullptr);
        Listen(LevelConst::LevelFinish);
        Listen(LevelConst::LevelFail);
        auto* bus = Zur::IZurActService::GetInstance();
        offAct = bus->On<Zur::ZurTileActLevelXComplete>([this](auto, const std::string&, const auto& act) {
            acts.push_back(act);
            // The act is stored before the throw, so a failing handler still shows that it was
            // reached.
            if (actThrows) throw std::runtime_error("act handler down");
            return engine::Routine();
        });
    }
    // The act handler and the event callbacks capture this fixture, so they are removed before it
    // goes away. The part index source is static and may refer to a local of the test body, so it
    // is cleared too.
    ~TileLevelMgrTest() override {
        if (offAct) offAct();
        Basic::EventBus::EventBus::ResetForTests();
        LevelMgr::LevelBaseMgr::SetCurPartIndexSource(nullptr);
    }
    void Listen(const char* name) {
        Basic::EventBus::EventBus::AddListener(
            name, Basic::EventBus::EventCallback([this, name](Basic::EventBus::EventParam*) {
                // The level is read while the event is being handled, so the text also proves the
                // order of steps: "LevelFinish at 8" after winning level 7 means the level had
                // already moved on.
                events.push_back(std::string(name) + " at " + std::to_string(CurrentLevel()));
                if (listenersThrow) throw std::runtime_error("listener down");
            }));
    }
    // The "level_pass" texts of the pending level-pass bonuses.
    static std::vector<std::string> PendingLevelPass() {
        // Flow action and chance are checked here for each pending bonus, so every test that calls
        // this also checks them. A bonus without a "level_pass" text adds nothing to the result.
        std::vector<std::string> texts;
        for (const auto& bonus : BonusManager::Instance().PendingBonuses()) {
            EXPECT_EQ(bonus->BonusFlowAction(), "ShowLevelFinishReward");
            EXPECT_EQ(bonus->BonusFlowChance(), "home_page_show");
            if (const auto* text = bonus->BonusMap().Find("level_pass")) texts.push_back(*text);
        }
        return texts;
    }
    void Win(std::int32_t collectCoin, std::int32_t levelCoin, std::int32_t stars) {
        LevelMgr::LevelBaseMgr::LevelPassUpdateModel model;
        manager.FinishCurrentLevel(collectCoin, levelCoin, stars, model);
        // One engine frame is run after the booking, before the test looks at the results.
        engine.RunFrames(1);
    }
    std::int32_t Streak() const { return prefs->ints[WinningStreakManager::LevelWinningStreakKey]; }

    LevelMgr::TileLevelMgr manager;
    std::vector<std::string> events;
    std::vector<Zur::ZurTileActLevelXComplete> acts;
    Zur::Unsubscribe offAct;
    bool listenersThrow = false;
    bool actThrows = false;
};

// Walks the whole shipped list, so a change to the packaged tables that leaves a level without
// parts or coins fails here with its level number.
TEST_F(TileLevelMgrTest, EveryPackagedTemplateIsALevelOfTheListWithItsCoins) {
    UsePackagedTable("config_client_game");
    manager.Init();
    std::set<std::string> listed;
    ASSERT_GT(manager.TotalLevelCount(), 0);
    for (std::int32_t i = 0; i < manager.TotalLevelCount(); ++i) {
        const auto info = manager.GetLevelInfoByIndex(i);
        ASSERT_NE(info, nullptr) << "level " << i + 1;
        EXPECT_FALSE(info->PartInfos().empty()) << "level " << i + 1;
        for (const auto& part : info->PartInfos()) listed.insert(part.PartRawMeta()->TemplateId());
        EXPECT_GT(info->LevelCoin(), 0) << "level " << i + 1;
    }
    // The coin check above cannot find a broken loop, because the fallback pair also has positive
    // coins; only the log tells the two apart.
    EXPECT_TRUE(Fatal("LevelCoinConfig").empty()) << "the shipped coin loop is complete";
    std::ifstream in(engine::AppPaths::ContentPath() / "CorvaneLevelData" / "AllTemplates.json");
    ASSERT_TRUE(in);
    const auto packaged = nlohmann::json::parse(in).at("Templates");
    ASSERT_FALSE(packaged.empty());
    // Checked in one direction only: a packaged template that no level uses fails, while a listed
    // template absent from the package goes unnoticed.
    for (const auto& id : packaged) EXPECT_TRUE(listed.count(id.get<std::string>())) << id;
}

TEST_F(TileLevelMgrTest, TheCurrentLevelIsTheListRowOfThePlayersLevelUntilTheListEnds) {
    manager.Init();
    SetCurrentLevel(5);
    const auto info = manager.GetCurrentLevelId();
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->PartInfos().size(), 1u);
    EXPECT_EQ(info->PartInfos()[0].PartRawMeta()->LevelId(), "L5");
    EXPECT_EQ(info->LevelType(), LevelType::Hard);

    // The last level of the list still counts as a next level to play; one further does not.
    SetCurrentLevel(manager.TotalLevelCount());
    EXPECT_TRUE(manager.HasNextLevel());
    SetCurrentLevel(manager.TotalLevelCount() + 1);
    EXPECT_FALSE(manager.HasNextLevel());
    // Earlier log lines are dropped, so the check below sees only what this call writes.
    lines.clear();
    EXPECT_EQ(manager.GetCurrentLevelId(), nullptr);
    EXPECT_TRUE(Fatal("Level index exceeds bounds").empty()) << "past the end is no error";
}

// Traces one win through all its results, then a second one on top of the unclaimed bonus.
TEST_F(TileLevelMgrTest, AWinBooksTheLevelAndLeavesOnePendingBonusOfCoinsThenStars) {
    manager.Init();
    SetCurrentLevel(7);
    Win(5, 25, 2);
    EXPECT_EQ(CurrentLevel(), 8);
    EXPECT_EQ(storetest::Root().level().state(), static_cast<std::int32_t>(LevelState::NotPlayYet));
    // Collected and level coins are added into one entry, 5 + 25 = 30, and the two stars follow as
    // the second entry.
    EXPECT_EQ(PendingLevelPass(), std::vector<std::string>{"100_30;401_2"});
    EXPECT_EQ(events, std::vector<std::string>{"LevelFinish at 8"});
    ASSERT_EQ(acts.size(), 1u);
    EXPECT_EQ(acts[0].level, 7) << "the level just won";
    EXPECT_EQ(acts[0].configArray, (std::vector<std::int32_t>{10, 15, 20}));
    EXPECT_EQ(Streak(), 1);
    // The history entry holds the zero-based index, 6 for level 7, followed by the level id.
    EXPECT_EQ(prefs->strings[ValueTest::ValueTestManager::ValueTestManagerHistoryLevelListV2], "6:L7|");

    // A second win before the home screen claims the first: the new texts go in front.
    Win(0, 10, 1);
    EXPECT_EQ(PendingLevelPass(), std::vector<std::string>{"100_10;401_1;100_30;401_2"});
    // The second win extends the pending bonus instead of adding another.
    EXPECT_EQ(BonusManager::Instance().PendingBonuses().size(), 1u);
    EXPECT_EQ(Streak(), 2);
}

// Zero coins and zero stars leave no bonus, but the rest of the booking must not depend on there
// being one.
TEST_F(TileLevelMgrTest, AWinWithNothingToGiveStillCountsTheStreakAndSendsTheAct) {
    manager.Init();
    SetCurrentLevel(3);
    Win(0, 0, 0);
    EXPECT_TRUE(BonusManager::Instance().PendingBonuses().empty());
    EXPECT_EQ(Streak(), 1);
    ASSERT_EQ(acts.size(), 1u);
    EXPECT_EQ(acts[0].level, 3);
    EXPECT_EQ(CurrentLevel(), 4);
}

// Breaks listeners, act handler and preference writes together. The level and the pending bonus
// must come through, and each later step must run although an earlier one failed.
TEST_F(TileLevelMgrTest, FailingListenersAndAFailingStoreCannotUndoTheBookingOfAWin) {
    manager.Init();
    SetCurrentLevel(7);
    listenersThrow = true;
    actThrows = true;
    prefs->failWrites = true;  // the value-test history and the streak cannot be saved
    Win(5, 5, 1);
    EXPECT_EQ(CurrentLevel(), 8) << "the win is booked";
    EXPECT_EQ(PendingLevelPass(), std::vector<std::string>{"100_10;401_1"});
    EXPECT_EQ(events, std::vector<std::string>{"LevelFinish at 8"});
    EXPECT_EQ(acts.size(), 1u) << "the act is still sent";
    // Two separate log lines show that the failed history write did not keep the streak step from
    // being tried.
    EXPECT_FALSE(Fatal("LevelManager ValueTestRecordFinish failed").empty());
    EXPECT_FALSE(Fatal("LevelManager AddLevelWinningStreak failed").empty());
}

TEST_F(TileLevelMgrTest, ALossRunsTheActionSetsTheFailureMarksAndEndsTheStreak) {
    manager.Init();
    SetCurrentLevel(4);
    prefs->ints[WinningStreakManager::LevelWinningStreakKey] = 3;
    prefs->ints[LevelPassPopupHelp::LevelEnterTimesKey] = 2;
    // There are two win counters, the streak in the preferences and this one in the user state; a
    // loss has to clear both, so both start above zero.
    storetest::Root().mutable_level()->set_continue_win_count(2);
    manager.FailedCurrentLevel();
    EXPECT_EQ(storetest::Root().level().state(), static_cast<std::int32_t>(LevelState::LevelFailed));
    EXPECT_EQ(storetest::Root().level().continue_win_count(), 0);
    EXPECT_EQ(CurrentLevel(), 4);
    EXPECT_EQ(prefs->ints[LevelPassPopupHelp::LevelFailedKey], 1);
    // The counter goes from 2 to 3: a loss adds to the earlier failures and does not restart them.
    EXPECT_EQ(prefs->ints[LevelPassPopupHelp::LevelEnterTimesKey], 3);
    EXPECT_EQ(Streak(), 0);
    EXPECT_EQ(events, std::vector<std::string>{"LevelFail at 4"});
}

TEST_F(TileLevelMgrTest, AnEntryCountsOnlyAtTheFirstPart) {
    manager.Init();
    SetCurrentLevel(9);
    std::int32_t part = 1;
    // The source captures part by reference, so assigning to part later moves the manager to
    // another part without setting the source again.
    LevelMgr::LevelBaseMgr::SetCurPartIndexSource([&part] { return part; });
    manager.RecordPlayCount();
    EXPECT_EQ(manager.GetPlayCount(), 0);
    part = 0;
    manager.RecordPlayCount();
    manager.RecordPlayCount();
    EXPECT_EQ(manager.GetPlayCount(), 2);
    // The call at part 1 left no trace; the two at part 0 give the 2.
    EXPECT_EQ(prefs->strings[LevelPlayCounter::KeyEnterCount], "9+++2");
}

TEST_F(TileLevelMgrTest, StartUpReadsTheAverageCostAndLogsAStarAssetMismatchOnce) {
    auto& costs = *storetest::Root().mutable_level()->mutable_per_level_cost();
    costs[1] = 30;
    costs[2] = 50;
    SetCurrentLevel(4);
    // The star asset and the story currency differ on purpose, which is what triggers the mismatch
    // line. The values are set before Init because the check runs there.
    SetServerValues("level_star_asset,401\nstory_consume_currency_type,402\n");
    manager.Init();
    // The costs add up to 80, and 80 / 4 = 20 fits the current level 4; dividing by the two
    // recorded entries would give 40.
    EXPECT_EQ(manager.GetUserAvgCost(), 20);
    const auto mismatch = Fatal("AssetTypeNotMatch! Story need ");
    ASSERT_EQ(mismatch.size(), 1u);
    EXPECT_NE(mismatch[0].find(", but level reward is star"), std::string::npos) << mismatch[0];
    // The mismatch is only logged; the configured asset stays in use.
    EXPECT_EQ(manager.GetLevelRewardStarAsset(), 401);
}

}  // namespace
