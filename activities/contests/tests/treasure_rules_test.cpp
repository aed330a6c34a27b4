// The two treasure events on the shipped table rows of the game (RegisterContestActivities),
// driven by the player-state actions a won level, a claim and the debug command run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activities/activity_zur_helper.h"
#include "activities/contests/contest_activities.h"
#include "activities/contests/contest_top_bar_events.h"
#include "activities/contests/treasure/treasure_interface_apps.h"
#include "activities/contests/treasure/treasure_system.h"
#include "activities/core/tests/activity_test_support.h"
#include "activities/entrance/activity_helpers.h"
#include "core/logic/object.h"

namespace activitytest {
namespace {

using Corvane::ServerData::Requests::ActivityRelated::Systems::Treasure::TreasureSystem;
using Enums::TaskRewardState;
using Enums::TaskState;

// Plays two collecting events that share one system class but count different things: one the
// golden tiles of a won level, the other all its tiles. The fixture writes the activity, loop and
// asset tables; SetGame sets the factors and NewRun clears both records and launches on new track
// rows. WinLevel then feeds a level result through the same action for both events, and the tests
// read totals, task states and saved records. Factors and track go in before the launch, and each
// table case needs its own NewRun to start from zero.
constexpr std::int32_t kGolden = 70;

class TreasureTest : public ActivityTest {
protected:
    TreasureTest() {
        Corvane::Activities::Contests::RegisterContestActivities();
        // Both start at level 10; the loops run from Monday 2026-03-09 for two days.
        SetActivities("5,5,Bounty,0,b,10,T,,0,default,F\n70,70,Golden,0,g,10,T,9100|9101,1,default,F\n");
        SetLoops("10,g,g,70,T,15,0,48,gold\n20,b,b,5,T,15,0,48,bounty\n");
        SetLevel(10);
        tables->SetTableText(
            "config_server_asset",
            "AssetId,Type,Name,UnlockLevel,TargetCount,GuideOpportunity,InitialValue,DDAAssetValue\n"
            "int,enum,string,int,int,int,int,int\n-,-,-,-,-,-,-,-\n100,ByCount,coin,0,0,0,0,0\n");
    }
    // The helper is reached through static calls, so what it holds would otherwise outlive this
    // fixture and reach the next test.
    ~TreasureTest() override { Corvane::Activities::ActivityZurHelper::ResetForTests(); }

    // Replaces the whole table, so a key that is not in rows is absent for this run, even if an
    // earlier case had set it.
    void SetGame(const std::string& rows) {
        tables->SetTableText("config_server_game", "Key,Value\n-,-\n-,-\n" + rows);
    }
    // A fresh run of both events over these tracks.
    void NewRun(const std::string& pveRows) {
        SetPve(pveRows);
        // Cleared before the launch, so the systems start on empty records. Without this the tiles
        // and task states of the previous case would carry over.
        PersistHelper::ClearRecord(ActivityType::GoldenTreasure);
        PersistHelper::ClearRecord(ActivityType::BountyTreasure);
        Launch();
    }
    // The result tells that the action ran, not that tiles were added: a level without golden
    // tiles also returns true.
    static bool WinLevel(const LevelPassUpdateModel& model) {
        return Run("level_pass_with_coin", {Logic::Object::Make<LevelPassUpdateModel>(model)});
    }
    // Leaves the per-tile list empty, so a level made here adds nothing to the bounty event.
    static LevelPassUpdateModel Golden(std::int32_t collected, std::int32_t total,
                                       std::int32_t levelType = 0) {
        LevelPassUpdateModel model;
        model.LevelType = levelType;
        model.TotalGoldenCount = total;
        model.CollectGoldenCount = collected;
        return model;
    }
    // Looks the system up on each call, so the readers below do not keep a pointer from before a
    // new launch.
    static std::shared_ptr<TreasureSystem> SystemOf(ActivityType type) {
        return Request::GetSystem<TreasureSystem>(type);
    }
    // The total is everything gained in the run, while the left count is what completed tasks have
    // not used up. Six tiles against a first task of 4 give a total of 6 and 2 left.
    static std::int32_t Total(ActivityType type) { return SystemOf(type)->GetTotalKeysCount(); }
    static std::int32_t Left(ActivityType type) { return SystemOf(type)->Collector().LeftItemCount(); }
    static std::vector<TaskState> States(ActivityType type) {
        std::vector<TaskState> states;
        for (const auto& task : SystemOf(type)->GetAllTasks()) states.push_back(task->GetTaskState());
        return states;
    }
};

TEST_F(TreasureTest, AWonLevelAddsTheGoldenTilesWithTheAllCollectedAndLevelTypeFactors) {
    // An empty string in either factor field leaves that key out of the table.
    struct Case {
        const char* name;
        std::int32_t collected, total;
        const char* allReward;  // "" absent
        const char* multipliers;
        std::int32_t levelType;
        std::int32_t gained;
    };
    // The gain is collected x all-collected factor x level-type factor. The second case is 4 x 3 x
    // 3 = 36; the third misses one tile, loses the all-collected factor and gives 3 x 3 = 9. A
    // level type outside the array falls back to entry 0, so type 7 on 5|2|3 gives 2 x 5 = 10.
    const Case cases[] = {
        {"4 of 4, factor 3", 4, 4, "3", "", 0, 12},
        {"4 of 4, factor 3, type factor 3", 4, 4, "3", "1|2|3", 2, 36},
        {"3 of 4 keeps the count", 3, 4, "3", "1|2|3", 2, 9},
        {"absent all-collected factor counts as 1", 4, 4, "", "", 0, 4},
        {"no golden tiles", 0, 0, "3", "", 0, 0},
        {"type past the array takes entry 0", 2, 2, "1", "5|2|3", 7, 10},
        {"type -1 takes entry 0", 2, 2, "1", "5|2|3", -1, 10},
        {"empty array is factor 1", 2, 3, "1", "", 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string game;
        if (*c.allReward) game += std::string("golden_tile_get_all_reward,") + c.allReward + "\n";
        if (*c.multipliers)
            game += std::string("golden_treasure_tile_get_multiplier,") + c.multipliers + "\n";
        SetGame(game);
        // The task needs 1000, far above the largest gain of 36, so the cut to the rest of the
        // track cannot disturb these results.
        NewRun("1,70,g,1,1000,100_1,100_9,gold\n");
        ASSERT_EQ(StateOf(ActivityType::GoldenTreasure), ActivityState::Active);
        std::vector<ActivityUpdateSource> raised;
        // Added after the launch and before the win, so the list holds what the level pass raises.
        const ActivityUpdateCallback seen([&](ActivityUpdateSource source) { raised.push_back(source); });
        SystemOf(ActivityType::GoldenTreasure)->AddUpdateCallback(seen);
        ASSERT_TRUE(WinLevel(Golden(c.collected, c.total, c.levelType)));
        EXPECT_EQ(Total(ActivityType::GoldenTreasure), c.gained);
        // One gain raises one update, and a gain of 0 raises none.
        EXPECT_EQ(raised.size(), c.gained > 0 ? 1u : 0u);
        // The size check above does not stop the test, so the first entry is read only if there is
        // one.
        if (!raised.empty()) {
            EXPECT_EQ(raised[0], ActivityUpdateSource::GoldenTreasureLevelPass);
        }
        EXPECT_EQ(Total(ActivityType::BountyTreasure), 0) << "the tile treasure counts the level's tiles";
    }
}

TEST_F(TreasureTest, TheGainIsCutToTheRestOfTheTrackInEachTwinsOrder) {
    SetGame("golden_tile_get_all_reward,2\nbounty_treasure_tile_get_multiplier,1|2\n");
    // The golden track needs 3 + 6 = 9 tiles and the bounty track 5. Both events run at once.
    NewRun("1,70,g,1,3,100_1,,gold\n2,70,g,2,6,100_1,,gold\n3,5,b,1,5,100_1,,bounty\n");
    // Golden: 8 of 8 doubled is 16, cut to the 9 that finish the track.
    ASSERT_TRUE(WinLevel(Golden(8, 8)));
    EXPECT_EQ(Total(ActivityType::GoldenTreasure), 9);
    EXPECT_EQ(Left(ActivityType::GoldenTreasure), 0);
    // Bounty: 5 still needed, 30 tiles, factor 2: the cut comes first, so 10.
    LevelPassUpdateModel tiles;
    // Level type 1 picks the second entry of 1|2, the factor 2.
    tiles.LevelType = 1;
    tiles.LevelTilesInfo = {{1001, 18}, {1002, 12}};
    ASSERT_TRUE(WinLevel(tiles));
    // The factor is applied after the cut, so min(30, 5) x 2 = 10 goes past the track's end.
    EXPECT_EQ(Total(ActivityType::BountyTreasure), 10);
    // The only task uses 5 of the 10 and the other 5 stay in the pool.
    EXPECT_EQ(Left(ActivityType::BountyTreasure), 5);

    // With every task completed nothing more is added, but the debug command still moves the pool.
    ASSERT_TRUE(WinLevel(Golden(3, 3)));
    EXPECT_EQ(Total(ActivityType::GoldenTreasure), 9);
    // The command skips the cut to the track, so all 4 tiles stay in the pool with no task left to
    // use them.
    ASSERT_TRUE(Run("add_item_number", {Logic::Object(kGolden), Logic::Object(4)}));
    EXPECT_EQ(Left(ActivityType::GoldenTreasure), 4);
}

TEST_F(TreasureTest, OneGainCompletingTwoTasksLeavesTheRestAsTheNextTasksProgress) {
    SetGame("golden_tile_get_all_reward,2\n");
    // The fourth column gives the order, so the task needing 3 comes first although its row is
    // second. Five tiles doubled are 10: 3 and then 6 are used up and 1 remains for the third
    // task.
    NewRun("1,70,g,2,6,100_1,,gold\n2,70,g,1,3,100_1,,gold\n3,70,g,3,10,100_2,,gold\n");
    ASSERT_TRUE(WinLevel(Golden(5, 5)));
    EXPECT_EQ(States(ActivityType::GoldenTreasure),
              (std::vector<TaskState>{TaskState::Completed, TaskState::Completed, TaskState::Ongoing}));
    auto system = SystemOf(ActivityType::GoldenTreasure);
    EXPECT_EQ(system->GetCurrentTask()->GetTaskId(), 3);
    EXPECT_EQ(system->GetCurrentTask()->GetTaskProgress(), std::make_pair(1, 10));
    // Both completed tasks wait with their free reward, as a completed task is not claimed by
    // itself.
    EXPECT_EQ(system->GetUnclaimedRewardCount(), 2);
    // The host reads the same track and previews the same gain.
    auto host = Corvane::Activities::ActivityZurHelper::GetSystem(kGolden);
    ASSERT_TRUE(host);
    ASSERT_TRUE(host->GetCurrentTask());
    EXPECT_EQ(host->GetCurrentTask()->GetTaskProgress(), std::make_pair(1, 10));
    EXPECT_EQ(host->GetCurrentTask()->GetFreeReward(), "100_2");
    // Two of two doubled is 4. This is a preview that adds nothing, so the next call still finds 9
    // of the track's 19 open and cuts its 40 to that.
    EXPECT_EQ(host->GetRealAddCount(2, 2, 0), 4);
    EXPECT_EQ(host->GetRealAddCount(20, 20, 0), 9) << "cut to the rest of the track";
}

TEST_F(TreasureTest, GoldenTilesEnterLevelsOnTheIntervalWhileTheTrackIsOpen) {
    struct Case {
        const char* interval;
        std::vector<bool> levels10To16;
    };
    // The interval is the number of levels skipped between two placements: 2 gives levels 10, 13
    // and 16, and 0 gives each level. With -1 the tiles appear at level 10 and not again.
    const Case cases[] = {
        {"2", {true, false, false, true, false, false, true}},
        {"0", {true, true, true, true, true, true, true}},
        {"-1", {true, false, false, false, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.interval);
        SetGame(std::string("golden_tile_interval_level,") + c.interval + "\n");
        // The previous case ended at level 16; each run has to begin at 10 for the expected
        // pattern to fit.
        SetLevel(10);
        NewRun("1,70,g,1,5,100_1,,gold\n");
        for (std::int32_t level = 10; level <= 16; ++level) {
            SetLevel(level);
            const auto rules = Corvane::Activity::ActivityReplaceTilesHelper::GetReplaceTiles();
            // The size test comes first, so rules[0] is read only when there is exactly one rule.
            // The tile ids and the strategy 1 are those of the golden activity row.
            const bool golden = rules.size() == 1 &&
                                rules[0]->GetReplaceTileIds() == std::vector<std::int32_t>{9100, 9101} &&
                                rules[0]->GetReplaceTileStrategy() == 1;
            EXPECT_EQ(golden, c.levels10To16[static_cast<std::size_t>(level - 10)]) << "level " << level;
        }
    }
    // A finished track places no more golden tiles.
    SetGame("golden_tile_interval_level,0\n");
    SetLevel(10);
    NewRun("1,70,g,1,5,100_1,,gold\n");
    // Five tiles complete the only task. At level 10 with interval 0 an open track would place
    // tiles, so the empty list comes from the finished track.
    ASSERT_TRUE(Run("add_item_number", {Logic::Object(kGolden), Logic::Object(5)}));
    EXPECT_TRUE(Corvane::Activity::ActivityReplaceTilesHelper::GetReplaceTiles().empty());
}

TEST_F(TreasureTest, AnExpiredRunWaitsForItsRewardAndTheClaimFinishesTheLoop) {
    SetGame("golden_tile_get_all_reward,1\n");
    // The first task has both a free and a paid reward. Four tiles complete it and leave 1 towards
    // the second.
    NewRun("1,70,g,1,3,100_1,100_5,gold\n2,70,g,2,30,100_1,,gold\n");
    ASSERT_TRUE(WinLevel(Golden(4, 4)));
    // One second past the 48 hours of the loop that began on March 9.
    SetNow(DateTime(2026, 3, 11, 0, 0, 1));
    Tick();
    EXPECT_EQ(StateOf(ActivityType::GoldenTreasure), ActivityState::Expired) << "a reward is still available";

    struct Claim {
        std::int32_t reward;
        TaskRewardState free;
        ActivityState state;
    };
    // The refused claim has to come first, because the accepted one ends the loop and clears the
    // record both checks read.
    const Claim claims[] = {
        {2, TaskRewardState::Available, ActivityState::Expired},      // the paid reward is never claimable
        {1, TaskRewardState::Unavailable, ActivityState::NotEnable},  // claimed, and the record cleared
    };
    for (const auto& c : claims) {
        SCOPED_TRACE(c.reward);
        ASSERT_TRUE(Run("claim_reward", {Logic::Object(kGolden), Logic::Object(1), Logic::Object(c.reward)}));
        // After the accepted claim this reads Unavailable rather than Claimed, since the task's
        // saved state went with the record.
        EXPECT_EQ(PersistHelper::LoadRewardState(ActivityType::GoldenTreasure, 1, 1), c.free);
        EXPECT_EQ(StateOf(ActivityType::GoldenTreasure), c.state);
    }
    // The list of finished loops is kept apart from the run's record and survives its clearing.
    EXPECT_EQ(PersistHelper::LoadFinishedInfos(ActivityType::GoldenTreasure).size(), 1u);
    EXPECT_EQ(Total(ActivityType::GoldenTreasure), 0) << "the record is cleared for the next loop";
    EXPECT_TRUE(SystemOf(ActivityType::GoldenTreasure)->GetAllTasks().empty());
}

TEST_F(TreasureTest, ThePlayScreenReadsTheTileTreasureAndTheTopEntrance) {
    SetGame("bounty_treasure_tile_get_multiplier,1|2|3\n");
    // Both events sit at location 1; the golden one has the lower priority number and comes first,
    // although its row is second.
    tables->SetTableText("config_client_activity_entrance",
                         "ActivityType,Location,Priority\nint,int,int\n-,-,-\n5,1,2\n70,1,1\n");
    NewRun("1,5,b,1,5,100_1,,bounty\n2,5,b,2,50,100_1,,bounty\n");
    Corvane::Activities::Contests::ContestTopBarEvents top;
    EXPECT_EQ(top.TopActivityType(), kGolden) << "the first running event of the top row";
    EXPECT_EQ(top.TileCollectEventState(), 20);
    LevelPassUpdateModel tiles;
    // Nine tiles finish the first task's 5 and fall short of the second's 50, so the two task
    // states differ.
    tiles.LevelTilesInfo = {{1001, 9}};
    ASSERT_TRUE(WinLevel(tiles));
    EXPECT_EQ(top.TileCollectTaskStates(), (std::vector<std::int32_t>{21, 10}));
    // The hardest level type reads the third entry of 1|2|3.
    EXPECT_EQ(top.GetTileMultiplier(Corvane::Home::Level::LevelType::SuperHard), 3);

    // Both events start at level 10, so one level less switches off the pair once the return home
    // has run.
    SetLevel(9);
    Run("back_to_home");
    EXPECT_EQ(top.TopActivityType(), 0) << "below the start level nothing runs";
    EXPECT_EQ(top.TileCollectEventState(), 0);
}

TEST_F(TreasureTest, TheRunsRecordSurvivesARestartOfThePlayerState) {
    SetGame("golden_tile_get_all_reward,2\n");
    NewRun("1,70,g,1,4,100_1,,gold\n2,70,g,2,10,100_1,,gold\n");
    // Three tiles doubled are 6: the first task uses 4 and 2 are left, the two numbers looked for
    // in the store.
    ASSERT_TRUE(WinLevel(Golden(3, 3)));
    // The save has to be finished before the restart, or the new state could be read from an older
    // store.
    Infrastructure::Durnel::DurnelLoopThread::Instance().SaveSync("test", true);
    Restart();
    const auto& records = storetest::Root().activity().activity_records();
    ASSERT_TRUE(records.contains(kGolden));
    const auto& saved = records.at(kGolden).default_activity();
    // Checked before the golden message is read: protobuf hands out a default message with zeros
    // when another kind is set, which would hide the real cause of a failure.
    ASSERT_EQ(saved.kind_case(), Pb::default_activity_record::kGoldenTreasure);
    EXPECT_EQ(saved.golden_treasure().totaltiles(), 6);
    EXPECT_EQ(saved.golden_treasure().lefttiles(), 2);
    EXPECT_EQ(saved.taskstates().at(1), static_cast<std::int32_t>(TaskState::Completed));
    EXPECT_EQ(records.at(kGolden).looprecord().state(), static_cast<std::int32_t>(ActivityState::Active));
}

TEST_F(TreasureTest, TheInterfacePackagesAnswerTheTreasuresSettingsByModuleName) {
    // Only the golden event gets an entrance row, so the bounty settings below show what an event
    // without one answers.
    tables->SetTableText("config_client_activity_entrance",
                         "ActivityType,Location,Priority\nint,int,int\n-,-,-\n70,3,1\n");
    auto& golden = ZurActivityGoldenTreasureInterface::App::Instance();
    // Comparing addresses proves that the lookup by name returns the same instance, not a second
    // one.
    EXPECT_EQ(Zur::IZurApp<>::Find("zur.activity.golden.treasure.interface"), &golden);
    auto* config = golden.Config();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->ActivityId(), kGolden);
    EXPECT_TRUE(config->Enabled());
    EXPECT_EQ(config->UiType(), "default");
    // Location 3 of the entrance row comes out as the right side.
    EXPECT_EQ(config->IconLocation(), ZurActivityGoldenTreasureInterface::ActivityIconLocation::Right);
    auto& bounty = ZurActivityBountyTreasureInterface::App::Instance();
    EXPECT_EQ(Zur::IZurApp<>::Find("zur.activity.bounty.treasure.interface"), &bounty);
    ASSERT_TRUE(bounty.Config());
    EXPECT_EQ(bounty.Config()->RemainStep2Priority(), 0) << "no component placed: every field 0";
}

}  // namespace
}  // namespace activitytest
