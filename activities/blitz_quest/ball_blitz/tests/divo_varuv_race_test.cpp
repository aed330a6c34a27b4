/*
 * Drives the ball blitz event level by level and checks what it stores, reports, pays and shows.
 * The tests launch the event on the fixture, end levels with a pass, fail or quit, and read the
 * outcome from the shared Scheme() record, the bot calls and the reports. A win joins the open
 * loop and collects items, a level change compares the clock with the loop and can expire the
 * race, and the clean-up returns it to closed. The clock is moved by hand, so an expiry shows at
 * the next check, not when the time passes. Taking bot calls or reports empties them, so where a
 * Take stands decides what later checks cover.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "activities/blitz_quest/ball_blitz/tests/blitz_fixture.h"
#include "activities/client/activity_core_types.h"
#include "activities/tests/client_test_support.h"
#include "core/logic/value.h"
#include "modules/act_types/activity_acts.h"

namespace blitztest {
namespace {

using ZurActivityDivoVaruv::DivoVaruvTaskState;
using ZurActivityDivoVaruvInterface::ReadPveTaskStates;
using ZurActivityDivoVaruvInterface::Scheme;
using Type = Zur::LevelType;

// Items per win are the base for the level type times the ladder entry at the streak index. The
// index then moves up one and stops at the last entry, and a loss sends it back to 0.
TEST_F(BlitzTest, WonLevelsCollectAlongTheStreakLadder) {
    struct Step {
        End end;
        Type type;
        std::int32_t add;    // AddCount after the level
        std::int32_t total;  // CollectitemCunt
        std::int32_t cur;    // CurPvpRatioIndex
        // After a win this is the entry that win used; after a loss it is the index that was lost.
        // The fail at index 4 leaves 4 and the first quit at index 1 leaves 1. The second quit
        // finds the index already at 0 and keeps the 1.
        std::int32_t last;   // LastRatioIndex
    };
    struct Case {
        const char* name;
        // nullopt stands for a config without the ladder, which must act as a single entry of 1
        // and not stop the counting.
        std::optional<std::vector<std::int32_t>> ratio;
        std::vector<std::int32_t> counts;
        std::vector<Step> steps;
    };
    // In the second case Hard takes base 2 at entry 0 (2 x 1 = 2) and SuperHard base 3 at entry 1
    // (3 x 2 = 6). Types 7 and -1 have no base in the list, so they fall back to base 1 and give 1
    // x 3 and 1 x 4.
    const std::vector<Case> cases{
        {"the joining win collects at entry 0, then 2, 3, 4, 5, 5 times",
         std::vector<std::int32_t>{1, 2, 3, 4, 5},
         {1, 2, 3},
         {{End::Pass, Type::Normal, 1, 1, 1, 0},
          {End::Pass, Type::Normal, 2, 3, 2, 1},
          {End::Pass, Type::Normal, 3, 6, 3, 2},
          {End::Pass, Type::Normal, 4, 10, 4, 3},
          {End::Pass, Type::Normal, 5, 15, 4, 4},
          {End::Pass, Type::Normal, 5, 20, 4, 4},
          {End::Fail, Type::Normal, 0, 20, 0, 4},
          {End::Pass, Type::Normal, 1, 21, 1, 0},
          {End::Quit, Type::Normal, 0, 21, 0, 1},
          {End::Quit, Type::Normal, 0, 21, 0, 1}}},
        {"level types pick the base; one out of the list takes entry 0",
         std::vector<std::int32_t>{1, 2, 3, 4, 5},
         {1, 2, 3},
         {{End::Pass, Type::Hard, 2, 2, 1, 0},
          {End::Pass, Type::SuperHard, 6, 8, 2, 1},
          {End::Pass, static_cast<Type>(7), 3, 11, 3, 2},
          {End::Pass, static_cast<Type>(-1), 4, 15, 4, 3}}},
        {"no level counts: every win is 1 times the step",
         std::vector<std::int32_t>{1, 2, 3, 4, 5},
         {},
         {{End::Pass, Type::SuperHard, 1, 1, 1, 0}, {End::Pass, Type::Coin, 2, 3, 2, 1}}},
        {"no ladder reads as [1]",
         std::nullopt,
         {2},
         {{End::Pass, Type::Normal, 2, 2, 0, 0}, {End::Pass, Type::Normal, 2, 4, 0, 0}}},
    };
    Launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        config->ratio = c.ratio;
        config->counts = c.counts;
        // The clean-up followed by a level change reopens the same loop with empty totals, so each
        // case starts at entry 0 without a new launch.
        logic->ActivityEnd();
        LevelChange();
        ASSERT_EQ(Scheme().ActivityState.As(), 1);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            Play(s.end, s.type);
            EXPECT_EQ(Scheme().AddCount.As(), s.add) << "level " << i + 1;
            EXPECT_EQ(Scheme().CollectitemCunt.As(), s.total) << "level " << i + 1;
            EXPECT_EQ(Scheme().CurPvpRatioIndex.As(), s.cur) << "level " << i + 1;
            EXPECT_EQ(Scheme().LastRatioIndex.As(), s.last) << "level " << i + 1;
        }
    }
    EXPECT_TRUE(Logged("ball_blitz_ratio is missing or empty"));
}

// Opening and joining are separate steps: launch opens the loop and readies its bots, while the
// first won level fills in the loop id, the times and the player's bot group.
TEST_F(BlitzTest, TheFirstWinJoinsTheOpenLoop) {
    Launch();
    EXPECT_EQ(Scheme().ActivityState.As(), 1) << "the open loop starts at launch";
    EXPECT_EQ(TakeBotCalls(), (std::vector<std::string>{"create 41 1 0", "init 41"}));
    Play(End::Fail);
    EXPECT_FALSE(Scheme().HasJoin.As()) << "a loss does not join";
    // Drops what the launch and the lost level reported, so the counts further down belong to the
    // joining win.
    TakeReports();
    Play(End::Pass);
    EXPECT_TRUE(Scheme().HasJoin.As());
    EXPECT_EQ(Scheme().LoopId.As(), 7);
    EXPECT_EQ(Scheme().RealStartTime.As(), "2026-12-31T23:59:00");
    EXPECT_EQ(Scheme().RealEndTime.As(), "2027-01-01T01:00:00");
    EXPECT_EQ(Scheme().JoinTime.As(), "2027-01-01T00:00:00");
    EXPECT_TRUE(Scheme().NeedShowFlow.As() && Scheme().JoinRewardNeedShowFlow.As());
    EXPECT_EQ(Scheme().LtRacingStartCount.As(), 1);
    EXPECT_EQ(TakeBotCalls(), (std::vector<std::string>{"initbots 41 1 0", "activate 41 1"}));
    const auto seen = TakeReports();
    EXPECT_EQ(Count(seen, "zur_act_activity_task_begin"), 2u) << "the race and its first milestone";
    EXPECT_EQ(Count(seen, "zur.activity.log"), 1u) << "activity_race_start";
    EXPECT_EQ(bots->bound->GetUserItemNumber(), 1);
    // The bots are bound to the loop's own end, 01:00, which is 3600 seconds after the midnight
    // join.
    EXPECT_EQ(bots->bound->GetLoopEndTime(), At(3600));
}

// The race end reports differences: level and cost at the end minus the values stored at the join.
// Without the stored values the sums would cover the player's whole history.
TEST_F(BlitzTest, TheJoinKeepsTheLevelAndCostThatTheRaceEndCounts) {
    auto durnel = std::make_shared<clienttest::MemoryDurnel>();
    durnel->level = 50;
    durnel->cost = 120;
    ActivityCore::TileProvider::Initialize(nullptr, durnel, nullptr);
    // Resets the provider on scope exit, also when an ASSERT leaves the test early, so the next
    // test does not find this one's level and cost.
    struct Unbind {
        ~Unbind() { ActivityCore::TileProvider::Reset(); }
    } unbind;
    // Shared between the test and the handler, which holds its own reference, so the list lives as
    // long as the subscription does.
    auto ends = std::make_shared<std::vector<std::map<std::string, Logic::Object>>>();
    Zur::Unsubscribe off = Zur::IZurActService::GetInstance()->On<Zur::ZurActActivityLog>(
        Zur::ZurActActivityLog::ActName,
        [ends](std::shared_ptr<Zur::IZurContext>, const std::string&, const Zur::ZurActActivityLog& act) {
            if (act.eventName == "activity_race_end") ends->push_back(act.eventValues);
            return engine::Routine{};
        });
    Launch();
    Play(End::Pass);
    ASSERT_TRUE(Scheme().HasJoin.As());
    EXPECT_EQ(Scheme().RaceStartLevel.As(), 50);
    EXPECT_EQ(Scheme().RacingStartLevelCost.As(), 120);

    // Three levels and 45 more cost later the race runs out.
    durnel->level = 53;
    durnel->cost = 165;
    Play(End::Pass);
    // Two hours pass the 01:00 end, but the race end is sent by the level change that follows,
    // when the clock is compared.
    QxFramework::DateTimeUtils::AdvanceUtcNowForTests(2 * 3600 * 1000);
    LevelChange();
    ASSERT_EQ(Scheme().ActivityState.As(), 2);
    ASSERT_EQ(ends->size(), 1u);
    // 53 - 50 = 3 levels and 165 - 120 = 45 cost, although two levels were played here: the sums
    // come from the provider's values, not from counting plays.
    EXPECT_EQ(Logic::Value::IntValue(ends->front().at("level_sum")), 3);
    EXPECT_EQ(Logic::Value::IntValue(ends->front().at("cost_sum")), 45);
    EXPECT_EQ(Logic::Value::IntValue(ends->front().at("score_sum")), Scheme().CollectitemCunt.As());

    // The clean-up zeroes both start values, so the next join has to store fresh ones.
    logic->ActivityEnd();
    EXPECT_EQ(Scheme().RaceStartLevel.As(), 0);
    EXPECT_EQ(Scheme().RacingStartLevelCost.As(), 0);
    if (off) off();
}

// State 0 is closed, 1 is open or joined, and 2 is expired and waiting for the clean-up. HasJoin
// tells the two meanings of 1 apart and stays true through expiry.
TEST_F(BlitzTest, TheRaceMovesOnlyAlongItsStates) {
    Launch();
    struct Step {
        const char* what;
        std::function<void()> run;
        std::int32_t state;
        bool joined;
        std::vector<std::string> botCalls;
    };
    // The steps build on each other and must run in this order. The third one shows that a win
    // after the end neither adds items nor expires the race; that is left to the level change.
    const std::vector<Step> steps{
        {"joined by a win", [&] { Play(End::Pass); }, 1, true, {"initbots 41 1 0", "activate 41 1"}},
        {"a change inside the window", [&] { LevelChange(); }, 1, true, {}},
        {"past the end a win counts nothing before the check",
         [&] {
             QxFramework::DateTimeUtils::AdvanceUtcNowForTests(2 * 3600 * 1000);
             Play(End::Pass);
         },
         1,
         true,
         {}},
        {"the next level change expires it", [&] { LevelChange(); }, 2, true, {"activate 41 0"}},
        {"expired: wins are ignored", [&] { Play(End::Pass); }, 2, true, {}},
        {"clean-up", [&] { logic->ActivityEnd(); }, 0, false, {"clear 41"}},
        {"a second clean-up does nothing", [&] { logic->ActivityEnd(); }, 0, false, {}},
    };
    // Drops the create and init calls of the launch, so the first step sees the join's calls
    // alone.
    TakeBotCalls();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.run();
        EXPECT_EQ(Scheme().ActivityState.As(), s.state);
        EXPECT_EQ(Scheme().HasJoin.As(), s.joined);
        EXPECT_EQ(TakeBotCalls(), s.botCalls);
    }
    EXPECT_EQ(Scheme().CollectitemCunt.As(), 0);
    EXPECT_EQ(Scheme().LtStartCount.As(), 1) << "one per race";
    // The two counters move at different moments: this one at the join and again at the clean-up,
    // LtStartCount at the clean-up alone. The second clean-up moves neither.
    EXPECT_EQ(Scheme().LtRacingStartCount.As(), 2) << "join and clean-up";
    EXPECT_EQ(Scheme().LoopId.As(), 0);
    EXPECT_EQ(Scheme().RealEndTime.As(), "");
    const auto seen = TakeReports();
    EXPECT_EQ(Count(seen, "zur_act_activity_finish"), 1u);
    EXPECT_EQ(Count(seen, "zur.activity.state.changed"), 1u);
    EXPECT_EQ(Count(seen, "zur_act_activity_task_end"), 1u) << "the race's timeout";
    EXPECT_EQ(Count(seen, "zur.activity.pve.all.task.end"), 1u);
}

// Without a join there is nothing to pay or report, so the passed loop goes from 1 straight to 0,
// skipping the expired state. While the event is switched off, neither level changes nor wins open
// a loop.
TEST_F(BlitzTest, ANeverJoinedLoopClosesQuietlyAndAStoppedEventFreezes) {
    Launch();
    QxFramework::DateTimeUtils::AdvanceUtcNowForTests(2 * 3600 * 1000);
    TakeBotCalls();
    LevelChange();
    EXPECT_EQ(Scheme().ActivityState.As(), 0) << "no loop open: closed without a clean-up";
    EXPECT_EQ(Scheme().LtStartCount.As(), 0);
    EXPECT_TRUE(TakeBotCalls().empty()) << "the loop's bots stay";

    // The clock stands 7200 seconds on, after this loop's start at 7000, so it could open at once
    // if the event were on.
    loops->loops[8] = MakeLoop(8, {10}, 7000, 10000);  // open two hours on
    loops->order = {8};
    config->on = false;
    LevelChange();
    Play(End::Pass);
    EXPECT_EQ(Scheme().ActivityState.As(), 0);
    EXPECT_FALSE(Scheme().HasJoin.As());
    config->on = true;
    // One win does three things here: it opens loop 8, joins it and collects the first item.
    Play(End::Pass);
    EXPECT_EQ(Scheme().ActivityState.As(), 1) << "a level end while closed checks the loop";
    EXPECT_EQ(Scheme().LoopId.As(), 8);
    EXPECT_EQ(Scheme().CollectitemCunt.As(), 1);
}

// A joined race whose stored times cannot be parsed counts as finished. Otherwise it could never
// reach its end, and the player would be stuck in it.
TEST_F(BlitzTest, TimesThatDoNotReadEndTheRace) {
    Launch();
    Play(End::Pass);
    // Covers an empty text, another date layout, a month out of range and a blank where the T
    // belongs.
    for (const char* text : {"", "12/31/2026 23:59", "2026-13-01T00:00:00", "2026-12-31 23:59:00"}) {
        SCOPED_TRACE(text);
        Scheme().RealStartTime.Set(nullptr, std::string(text));
        EXPECT_TRUE(logic->CheckJoinedActivityFinished());
    }
    EXPECT_TRUE(Logged("the joined race's times do not read"));
    LevelChange();
    EXPECT_EQ(Scheme().ActivityState.As(), 2) << "over, not hanging";
}

// The targets 10, 20 and 30 add up, so the milestones fall at totals of 10, 30 and 60.
TEST_F(BlitzTest, MilestonesAreReachedAtTheirSumsAndPaidOnce) {
    Launch({10, 20, 30});
    config->counts = {25};
    // A flat ladder keeps the streak out of the sums: each win adds exactly the configured count.
    config->ratio = std::vector<std::int32_t>{1, 1, 1, 1, 1};
    Play(End::Pass);
    EXPECT_EQ(ReadPveTaskStates(), (ZurActivityDivoVaruvInterface::PveStates{{1, 1}, {2, 0}, {3, 0}}))
        << "at 25 only the first";
    // Progress is counted within the current milestone: 25 collected minus the 10 of the first
    // leaves 15 of 20 for the second.
    EXPECT_EQ(logic->GetCurPveHasCount(), 15);
    config->counts = {45};
    TakeReports();
    Play(End::Pass);
    EXPECT_EQ(Scheme().CollectitemCunt.As(), 70);
    std::vector<std::string> milestoneActs;
    // Keeps the milestone acts by leaving out the collect act and the names that start with
    // zur_act_tile.
    for (const auto& name : TakeReports())
        if (name != "zur_act_activity_collected" && name.rfind("zur_act_tile", 0) != 0)
            milestoneActs.push_back(name);
    // One win of 45 crosses two milestones, and they are reported in turn: the second completes
    // and ends, the third begins, completes and ends. No begin follows the last one.
    EXPECT_EQ(milestoneActs,
              (std::vector<std::string>{"zur.activity.pve.task.complete", "zur_act_activity_task_end",
                                        "zur_act_activity_task_begin", "zur.activity.pve.task.complete",
                                        "zur_act_activity_task_end"}));
    // The total of 70 is 40 past the second milestone, but progress stops at the third's own
    // target of 30.
    EXPECT_EQ(logic->GetCurPveHasCount(), 30);
    EXPECT_EQ(logic->GetCompleteTaskIndex(), 3);

    // All reached milestones are claimed together, their asset lists joined with semicolons into
    // one grant and one popup.
    ASSERT_TRUE(Run(logic->GetShowPveReward()));
    EXPECT_EQ(host->claimed,
              (std::vector<std::pair<std::string, std::string>>{{"100_10;100_20;100_30", "ball_blitz"}}))
        << "a box id is shown, not granted";
    EXPECT_EQ(host->rewardPopups, (std::vector<std::string>{"100_10;100_20;100_30"}));
    EXPECT_EQ(logic->GetPveState(3), DivoVaruvTaskState::Received);
    EXPECT_TRUE(logic->GetEndPveTaskFinishedState());
    ASSERT_TRUE(Run(logic->GetShowPveReward()));
    EXPECT_EQ(host->claimed.size(), 1u) << "paid once";
}

// Asking for states must not create the table as a side effect. An id without an entry reads as
// not complete, and the current milestone is the first.
TEST_F(BlitzTest, ReadingAMilestoneStateWritesNothing) {
    Launch();
    ASSERT_FALSE(ReadPveTaskStates());
    EXPECT_EQ(logic->GetPveState(4), DivoVaruvTaskState::UnComplete);
    EXPECT_EQ(logic->GetCurPveTask()->Id, 1);
    EXPECT_FALSE(ReadPveTaskStates()) << "an absent table stays absent";
    EXPECT_TRUE(logic->GetLastToCurPveTaskList().size() == 1u);
}

TEST_F(BlitzTest, PlacesPayTheirRankRows) {
    config->items = {{1, "join", "100_5", 41, 0, 0},
                     {2, "first", "901|100_50", 41, 1, 1},
                     {3, "second", "100_30", 41, 1, 2},
                     {4, "third", "100_20", 41, 1, 3}};
    Launch();
    struct Case {
        std::int32_t rank;
        std::string assets;
    };
    // Places 1 to 3 have rows of their own and 4 to 10 take the last rank row. Place 11 gets
    // nothing, and 0 does not pick up the join row although that row holds rank 0.
    for (const Case& c : std::vector<Case>{{-1, ""},
                                           {0, ""},
                                           {1, "901|100_50"},
                                           {2, "100_30"},
                                           {3, "100_20"},
                                           {4, "100_20"},
                                           {10, "100_20"},
                                           {11, ""}}) {
        SCOPED_TRACE(c.rank);
        EXPECT_EQ(logic->GetPvpRewardDataByRank(c.rank).AssetList, c.assets);
    }
}

// Bot scores are cut to whole numbers before they are compared, and the player goes first among
// equals. Sam's 3.7 becomes 3 and so lands below the player's 3.
TEST_F(BlitzTest, TheLeaderboardPutsThePlayerAboveTiesAndKnowsItsOwnRow) {
    config->items = {{2, "first", "901|100_50", 41, 1, 1}, {3, "second", "100_30", 41, 1, 2}};
    Launch();
    Play(End::Pass);
    Play(End::Pass);  // 3 items
    // The second bot carries the player's name on purpose: finding the player by name could give
    // place 5 instead of 2.
    bots->bots = {{1, "Alex", 2.9f, "", "", "", "", 0, 0, false, 0},
                  {2, "You", 1.0f, "", "", "", "", 0, 0, false, 0},
                  {3, "Sam", 3.7f, "", "", "", "", 0, 0, true, 0},
                  {4, "Kim", 12.2f, "", "", "", "", 0, 0, false, 0}};
    const auto rows = logic->GetRankingData();
    std::vector<std::string> order;
    for (const auto& row : rows)
        order.push_back(std::to_string(row.Ranking) + " " + row.PlayerName + " " + row.CollectCount);
    EXPECT_EQ(order, (std::vector<std::string>{"1 Kim 12", "2 You 3", "3 Sam 3", "4 Alex 2", "5 You 1"}));
    EXPECT_EQ(Scheme().PvpRankIndex.As(), 2) << "a bot with the player's name is not the player";
    EXPECT_EQ(rows[0].RewardData->Type, 901);
    EXPECT_EQ(rows[0].RewardInfo, "901|100_50");
    EXPECT_EQ(rows[4].RewardInfo, "100_30") << "a place without its row takes the last rank row";
    EXPECT_TRUE(rows[2].IsVip);
}

TEST_F(BlitzTest, TheFinalPopupPaysThePlaceWithTheCleanUp) {
    config->items = {{1, "join", "100_5", 41, 0, 0}, {2, "first", "901|100_50", 41, 1, 1}};
    Launch();
    Play(End::Pass);
    // Building the leaderboard stores the player's place, which is confirmed before the reward is
    // asked for.
    logic->GetRankingData();
    ASSERT_EQ(Scheme().PvpRankIndex.As(), 1);
    TakeReports();
    ASSERT_TRUE(Run(logic->GetShowPvpReward()));
    // The 901 part of the row is left out of the grant; the leaderboard still shows the whole
    // list.
    EXPECT_EQ(host->claimed, (std::vector<std::pair<std::string, std::string>>{{"100_50", "ball_blitz"}}));
    EXPECT_FALSE(Scheme().HasJoin.As());
    EXPECT_EQ(Scheme().ActivityState.As(), 0);
    EXPECT_EQ(Count(TakeReports(), "zur_act_activity_task_get_reward"), 1u);
    ASSERT_TRUE(Run(logic->GetShowPvpReward()));
    EXPECT_EQ(host->claimed.size(), 1u) << "a cleared race pays nothing";
    EXPECT_EQ(Scheme().LtStartCount.As(), 1);
}

TEST_F(BlitzTest, WithoutTheHostTheRewardServicePays) {
    Launch();
    engine::Object::Destroy(host);
    e.RunFrames(1);
    host = nullptr;
    auto* rewards = Root()->AddComponent<streaktest::FakeRewardService>();
    // Four wins in a row give 1 + 2 + 3 + 4 = 10.
    Play(End::Pass);
    Play(End::Pass);
    Play(End::Pass);
    Play(End::Pass);  // 10 items: the first milestone
    ASSERT_TRUE(Run(logic->GetShowPveReward()));
    EXPECT_EQ(rewards->grants, (std::vector<std::pair<std::string, std::string>>{{"100_10", "ball_blitz"}}));
    EXPECT_TRUE(Logged("no host API for the reward popup"));
    EXPECT_EQ(logic->GetPveState(1), DivoVaruvTaskState::Received);
}

// Both the plug-in and the logic react to a level end, and the plug-in's reset must come first.
// The other way round it would wipe the count the logic has just passed on.
TEST_F(BlitzTest, TheCollectPluginResetsBeforeTheLogicCounts) {
    Launch();
    Play(End::Pass);
    Play(End::Pass);
    EXPECT_EQ(plugin->collectNum, 2) << "the logic's count survives the plug-in's own reset";
    EXPECT_EQ(plugin->GetCollectNumber(), 2);
    // With the buff counted at the click: base 2 (hard) times 3 is doubled to 12.
    auto* bus = Zur::IZurActService::GetInstance();
    // The start and the end are sent by hand, so that the buff can be switched on between them.
    ASSERT_TRUE(Run(bus->WaitForAct(Zur::ZurActTileLevelClick{{1, Type::Hard}})));
    EXPECT_EQ(plugin->collectNum, 0) << "a level start clears the last win";
    plugin->SetDoubleBuffState(true);
    ASSERT_TRUE(Run(bus->WaitForAct(Zur::ZurActTileLevelEnd{{1, Type::Hard}, End::Pass, {}})));
    EXPECT_EQ(Scheme().AddCount.As(), 12);
    // The plug-in keeps the plain 6 beside the doubled 12 and answers with the doubled one while
    // the buff counted.
    EXPECT_EQ(plugin->collectNum, 6);
    EXPECT_EQ(plugin->collectDoubleNum, 12);
    EXPECT_EQ(plugin->GetCollectNumber(), 12);
    EXPECT_EQ(plugin->CalculateDoubleBuffCollect(5), 10);
    plugin->SetDoubleBuffState(false);
    EXPECT_EQ(plugin->CalculateDoubleBuffCollect(6), 6);
    EXPECT_FALSE(plugin->HasDoubleBuff()) << "the host leaves the event out of the buff";
}

TEST_F(BlitzTest, TheStreakLineShowsTheMultiplierAtStake) {
    Launch();
    // Runs the first remain step to its end and returns the items handed to the callback. The
    // callback writes to locals by reference, which holds because Run finishes before they go
    // away.
    auto ask = [&] {
        std::vector<ArtRemain::Item> items;
        bool answered = false;
        EXPECT_TRUE(Run(remain->ArtRemainStepFirst(
            [&](std::exception_ptr, std::vector<ArtRemain::Item> got) {
                answered = true;
                items = std::move(got);
            },
            nullptr)));
        EXPECT_TRUE(answered);
        return items;
    };
    EXPECT_TRUE(ask().empty()) << "not joined";
    Play(End::Pass);
    Play(End::Pass);
    Play(End::Pass);
    const auto items = ask();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Type, 400016);
    EXPECT_EQ(items[0].Name, 152212);
    EXPECT_EQ(items[0].ExtraInfoType, std::optional<std::string>("DivoVaruv"));
    EXPECT_EQ(items[0].Info->Count, 4) << "three wins: the next win counts 4 times";
    Play(End::Quit);
    EXPECT_TRUE(ask().empty()) << "the streak is gone";
    Play(End::Pass);
    Play(End::Pass);
    // Two wins put the index at 2, the last entry of the shortened ladder, so the line shows 3.
    config->ratio = std::vector<std::int32_t>{1, 2, 3};
    EXPECT_EQ(ask().at(0).Info->Count, 3);
    QxFramework::DateTimeUtils::AdvanceUtcNowForTests(2 * 3600 * 1000);
    EXPECT_TRUE(ask().empty()) << "a race that is over";
    bool called = false;
    EXPECT_TRUE(Run(remain->Calculate([&](std::exception_ptr) { called = true; }, nullptr, nullptr)));
    EXPECT_FALSE(called) << "nothing added to the level end";
    EXPECT_EQ(remain->GetStepFirstPriority(), 1);
}

// The totals and the streak index live in the stored record, not in the module, so a new module
// picks up the running race.
TEST_F(BlitzTest, ARestartKeepsTheRaceAndBindsItsBots) {
    Launch();
    Play(End::Pass);
    Play(End::Pass);
    engine::Object::Destroy(module);
    e.RunFrames(2);
    TakeBotCalls();
    Launch();
    EXPECT_EQ(Scheme().CollectitemCunt.As(), 3);
    EXPECT_EQ(Scheme().AddCount.As(), 0);
    EXPECT_TRUE(logic->NeedColdStartShowStartPage);
    // Unlike a first launch there is no create call, and the join's two calls come at once because
    // the race is already joined.
    EXPECT_EQ(TakeBotCalls(), (std::vector<std::string>{"init 41", "initbots 41 1 0", "activate 41 1"}));
    // The two earlier wins left the index at 2, so this win adds 3 to the stored 3.
    Play(End::Pass);
    EXPECT_EQ(Scheme().CollectitemCunt.As(), 6) << "the streak goes on";
}

}  // namespace
}  // namespace blitztest
