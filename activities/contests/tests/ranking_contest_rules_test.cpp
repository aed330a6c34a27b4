// The three ranking events on their table rows of the game (RegisterContestActivities), driven
// by the won and lost levels, the ticks, the claims and the returns home of the player-state
// actions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activities/activity_zur_helper.h"
#include "activities/contests/contest_activities.h"
#include "activities/contests/contest_bag_collect_events.h"
#include "activities/contests/flower_festival/flower_festival_system.h"
#include "activities/contests/golden_cup/ranking_contest.h"
#include "activities/contests/weekly_contest/weekly_contest_system.h"
#include "activities/core/tests/activity_test_support.h"
#include "core/logic/object.h"
#include "home/popup_stack/outlet/art_tile_plugins.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act_types/activity_acts.h"
#include "modules/configs/interfaces/loop_bot_report_interfaces.h"
#include "state/rules/reward_helper.h"
#include "state/store/durnel_loop_thread.h"
#include "state/store/user_asset.h"

namespace activitytest {
namespace {

namespace Contests = Corvane::ServerData::Requests::ActivityRelated::Systems::Contests;
using Contests::RankingContestSystem;
using Corvane::ServerData::Requests::ActivityRelated::Systems::FlowerFestival::FlowerFestivalInfo;
using Corvane::ServerData::Requests::ActivityRelated::Systems::FlowerFestival::FlowerFestivalSystem;
using Corvane::ServerData::Requests::ActivityRelated::Systems::GoldenCup::GoldenCupSystem;
using Corvane::ServerData::Requests::ActivityRelated::Systems::WeeklyContest::WeeklyContestSystem;
using Enums::TaskRewardState;
using Enums::TaskState;

// The three header rows of the bot table: column names, column types and a row of dashes. Tests
// append data rows, so "1,4,3,10,0,0,0,0," reads as bot 1 of activity 4 with an initial value of
// 3, a target cost of 10, four speeds of 0 and empty custom parameters.
constexpr const char* kBotHead =
    "BotUserId,ActivityType,InitialValue,TargetCost,NormalV,QuickV,VerySlowV,SlowV,CustomParameters\n"
    "int,int,int,int,float,float,float,float,string\n-,-,-,-,-,-,-,-,-\n";

// The home collect plug-in of one event with its double buff.
class DoubleBuff final : public engine::Behaviour,
                         public ::ArtTile::Outlet::IArtTileHomeActivityCollectPlugin,
                         public ::ArtTile::Outlet::IArtTileDoubleBuffPlugin {
public:
    std::int32_t ActivityId() const override { return activityId; }
    ::ArtTile::Outlet::ArtTileHomeActivityLocation Location() const override {
        return ::ArtTile::Outlet::ArtTileHomeActivityLocation::Top;
    }
    std::int32_t LocationIndex() const override { return 0; }
    float Interval() const override { return 0; }
    // Both routines come back empty and drop their callbacks, so no test may wait for a collect
    // animation of this plug-in to finish.
    engine::Routine Load(std::function<void()>) override { return {}; }
    engine::Routine Play(float, std::function<void()>) override { return {}; }
    std::int32_t GetCollectNumber() override { return 0; }
    bool DoubleBuffState() const override { return on; }
    void SetDoubleBuffState(bool state) override { on = state; }
    // The collected amount goes through here after the level's own multipliers: 6 cups become 12
    // and 42 flowers become 84 while the buff is on.
    std::int32_t CalculateDoubleBuffCollect(std::int32_t n) override { return on ? 2 * n : n; }
    std::int32_t GetBaseCollectNumber() override { return 0; }
    // The event that the buff belongs to. 4 is the cup's activity id, so a test of another event
    // has to set its own id before it starts a run.
    std::int32_t activityId = 4;
    bool on = true;
};

class ContestTest : public ActivityTest {
protected:
    // Builds the tables that the tests share: activities 3, 4 and 8, one running loop for each,
    // their rewards, their bots and the assets that the rewards name. A test that needs other rows
    // replaces a whole table and then starts a new run.
    ContestTest() {
        Corvane::Activities::Contests::RegisterContestActivities();
        // The first number is the activity id that the claims, the saved records and the bot and
        // reward rows refer to: 3 for the festival, 4 for the cup and 8 for the weekly contest.
        SetActivities(
            "3,3,Flower,1,f,10,T,,0,default,F\n4,4,Cup,1,c,10,T,,0,default,T\n"
            "8,8,Weekly,2,w,10,T,,0,default,T\n");
        // Monday 2026-03-09 for two days; the store's clock stands on the 10th at noon.
        SetLoops("1,f,f,3,T,15,0,48,\n3,c,c,4,T,15,0,48,\n9,w,w,8,T,15,0,48,\n");
        // Only the cup has a join row, and there is no row for a third place in any event. Several
        // tests rest on those two gaps, so adding a row here changes what they check. A reward
        // such as 100_5 is 5 of asset 100, the coin.
        tables->SetTableText("config_server_activity_pvp_reward",
                             std::string(kPvpHead) +
                                 "1,4,join,0,0,100_5,\n2,4,first,1,1,100_50,\n3,4,second,1,2,100_20,\n"
                                 "4,3,first,1,1,100_40,\n5,8,first,1,1,100_60,\n");
        // Bots that never move: their cups stay at the initial value.
        tables->SetTableText("config_server_activity_bot_strategy",
                             std::string(kBotHead) +
                                 "1,4,3,10,0,0,0,0,\n2,4,1,10,0,0,0,0,\n3,3,6,10,0,0,0,0,\n"
                                 "4,8,1,10,0,0,0,0,\n");
        tables->SetTableText("cms_name", "NameId,En\n-\n-\n1,Ada\n2,Bo\n3,Cy\n");
        // Asset 300 is counted by time and not by number, so a reward of 300_30 means thirty
        // minutes of unlimited lives.
        tables->SetTableText(
            "config_server_asset",
            "AssetId,Type,Name,UnlockLevel,TargetCount,GuideOpportunity,InitialValue,DDAAssetValue\n"
            "int,enum,string,int,int,int,int,int\n-,-,-,-,-,-,-,-\n100,ByCount,coin,0,0,0,0,0\n"
            "300,ByTime,unlimited_life,0,0,0,0,0\n");
        SetLevel(10);
    }
    // The components hung on the root object and the host lookup of the events live outside the
    // fixture, so they are reset here and do not go away with its members.
    ~ContestTest() override {
        Corvane::Activities::ActivityZurHelper::ResetForTests();
        Corvane::Assets::Bootstrap::ResetForTests();
    }

    // Replaces the whole game table, so keys set by an earlier call are gone and an empty argument
    // leaves every key absent. Each row needs its own line end because callers join several rows
    // into one string.
    void SetGame(const std::string& rows) {
        tables->SetTableText("config_server_game", "Key,Value\n-,-\n-,-\n" + rows);
    }
    // A fresh run of every event.
    void NewRun() {
        // The saved records go first. Otherwise the launch would restore the joined state and the
        // points of the previous case, and the event would not be joinable again.
        for (auto type : {ActivityType::GoldenCup, ActivityType::FlowerFestival, ActivityType::WeeklyContest})
            PersistHelper::ClearRecord(type);
        Launch();
    }
    // Passes a level with the given facts. One call reaches all three events, so a single win can
    // join and score in the cup, the festival and the weekly contest at once.
    static bool Win(const LevelPassUpdateModel& model = {}) {
        return Run("level_pass_with_coin", {Logic::Object::Make<LevelPassUpdateModel>(model)});
    }
    static bool Lose() { return Run("level_fail"); }
    template <class T>
    static std::shared_ptr<T> System(ActivityType type) {
        // Gives the system of the current run. Tests fetch it again after a launch, since a
        // pointer taken earlier belongs to the run before.
        return Request::GetSystem<T>(type);
    }
    static std::int64_t Coins() {
        // The total balance, so a test takes it just before a claim and checks the difference,
        // which leaves out whatever was paid earlier.
        return Corvane::ServerData::UserAsset::GetAssetCount(Corvane::ServerData::Actions::AssetEnum::coin);
    }
};

struct CupCase {
    const char* what;
    const char* perType;  // null: the game value is absent
    // The level type is an index into the array of cups per type, and the power multiplies the
    // entry found there.
    std::int32_t levelType, power;
    bool doubled;
    std::int32_t cups;
};

TEST_F(ContestTest, AWonLevelsCupsFollowItsTypeItsPowerAndTheDoubleBuff) {
    // Cups are the entry of the level type, times the power, times 2 under the buff. For
    // "1|2|5|1", type 1 and power 3 this is 2 * 3 = 6, or 12 doubled. The last case gives 5 * 3 =
    // 15, so entry 2 of the built-in array is 5, and the first case shows that its entry 1 is 2.
    const CupCase cases[] = {
        {"type 1, the built-in array, power 1", nullptr, 1, 1, false, 2},
        {"star_hard with 3 stars", "1|2|5|1", 1, 3, false, 6},
        {"doubled", "1|2|5|1", 1, 3, true, 12},
        {"type -1 takes entry 0", "1|2|5|1", -1, 2, false, 2},
        {"past the array takes entry 0", "4|2", 5, 1, false, 4},
        {"an empty value reads as the built-in array", "", 2, 3, false, 15},
    };
    // Added once for all cases. The cases switch the buff through this pointer and do not add a
    // second component, which would be another plug-in for the same event.
    auto* buff = Corvane::Assets::Bootstrap::RootObject()->AddComponent<DoubleBuff>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetGame(c.perType ? std::string("golden_cup_level_cup_get_count,") + c.perType + "\n" : "");
        buff->on = c.doubled;
        NewRun();
        auto cup = System<GoldenCupSystem>(ActivityType::GoldenCup);
        ASSERT_TRUE(cup);
        // The event must still be unjoined here, or the checks after the win would not show that
        // one level both joins and scores.
        ASSERT_EQ(StateOf(ActivityType::GoldenCup), ActivityState::CanJoin);
        LevelPassUpdateModel model;
        model.LevelType = c.levelType;
        model.CupPower = c.power;
        ASSERT_TRUE(Win(model));
        EXPECT_EQ(StateOf(ActivityType::GoldenCup), ActivityState::Active) << "the winning level joins";
        EXPECT_EQ(cup->UserPoints(), c.cups) << "the joining level counts";
    }
    EXPECT_EQ(RankingContestSystem::CupsOfLevel({}, 2, 3), 1) << "no array at all: 1, not multiplied";
}

// A player of the ranking with a fixed count.
struct Entry final : Contests::IPvpUserInfo {
    // Only the name, the count and the player flag take part in the ranking checks. The team and
    // VIP answers are fixed fillers that the interface demands.
    Entry(std::string n, std::int32_t c, bool self = false) : name(std::move(n)), cups(c), me(self) {}
    std::string GetName() override { return name; }
    std::int32_t GetCupCount() override { return cups; }
    bool IsCurrentUser() override { return me; }
    std::string GetTeamName() override { return {}; }
    std::string GetTeamLogo() override { return {}; }
    bool IsVip() override { return false; }
    std::string GetTeamId() override { return {}; }
    std::string name;
    std::int32_t cups;
    bool me;
};

// RankPlayers sorts the given vector in place and returns the player's zero-based place. It needs
// exactly that vector afterwards to check the order, so each case builds its own.
TEST(RankingOrder, ThePlayerLeadsEveryTieAndTheBotThatLedItTakesHisPlace) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::int32_t>> field;  // "me" is the player
        std::string order;
        std::int32_t place;
    };
    // The player changes places with the first bot of his tie, and the bots between them stay put.
    // The last case proves it: c, b, me becomes me, b, c, while moving the player to the front and
    // shifting the rest would give me, c, b. The first case cannot tell the two apart.
    const Case cases[] = {
        {"a tie of three", {{"a", 5}, {"b", 3}, {"me", 3}, {"c", 3}, {"d", 1}}, "a me b c d", 1},
        {"0 cups: last of those with more, first of those with none",
         {{"x", 2}, {"y", 0}, {"me", 0}},
         "x me y",
         1},
        {"alone on top", {{"a", 3}, {"me", 9}}, "me a", 0},
        {"below everyone", {{"a", 4}, {"me", 1}, {"b", 2}}, "a b me", 2},
        {"the tie is led by the bot first in the last order", {{"c", 2}, {"b", 2}, {"me", 2}}, "me b c", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::shared_ptr<Contests::IPvpUserInfo>> players;
        for (const auto& [name, cups] : c.field)
            players.push_back(std::make_shared<Entry>(name, cups, name == "me"));
        // This call has to come before the names are joined, because it is what reorders the
        // players.
        EXPECT_EQ(RankingContestSystem::RankPlayers(players), c.place);
        std::string order;
        for (const auto& p : players) order += (order.empty() ? "" : " ") + p->GetName();
        EXPECT_EQ(order, c.order);
    }
}

// Follows one cup from the joining win through the lead, the expiry and the claim to the finished
// loop. Ranks are zero-based, and the field is the player and two bots that stand still at 3 and 1
// cups.
TEST_F(ContestTest, TheCupRankTaskCompletesOnExpiryAndItsClaimEndsTheLoop) {
    SetGame("golden_cup_level_cup_get_count,1|2|5|1\n");
    NewRun();
    auto cup = System<GoldenCupSystem>(ActivityType::GoldenCup);
    ASSERT_TRUE(cup);
    ASSERT_EQ(cup->GetAllPlayers().size(), 3u);
    LevelPassUpdateModel hard;
    hard.LevelType = 1;
    hard.CupPower = 1;
    ASSERT_TRUE(Win(hard));  // 2 cups: behind the bot with 3, ahead of the bot with 1
    // Place 1 is the second place: the bot with 3 cups, the player with 2, the bot with 1.
    EXPECT_EQ(cup->GetRankTask().GetCurrentRank(), 1);
    EXPECT_EQ(cup->GetJoinTask().GetTaskState(), TaskState::Completed);
    EXPECT_EQ(cup->GetJoinTask().GetJoinReward()->GetTaskRewardState(), TaskRewardState::Available);
    EXPECT_EQ(cup->GetUnclaimedRewardCount(), 0) << "nothing counts before the end";
    // The second win adds another 2 cups, and 4 passes the bot with 3.
    ASSERT_TRUE(Win(hard));  // 4: the lead
    EXPECT_EQ(cup->GetRankTask().GetCurrentRank(), 0);

    // The first argument is the activity id and the second is the task: 0 for the join task, 1 for
    // the rank task. The action itself succeeds even when there is nothing to claim, so the test
    // looks at the reward's state and not at the result.
    ASSERT_TRUE(Run("claim_reward", {Logic::Object(4), Logic::Object(1), Logic::Object(0)}));
    EXPECT_EQ(cup->GetRankTask().GetCurrentRankRewards().GetTaskRewardState(), TaskRewardState::Unavailable)
        << "a rank reward is not claimable while the event runs";

    // The level is raised from the fixture's 10 before the expiry, so the check of the end level
    // can tell the level at the end from the level at the join.
    SetLevel(14);
    // The loop starts on the 9th and lasts 48 hours, so this is one second past its end. The state
    // follows at the tick.
    SetNow(DateTime(2026, 3, 11, 0, 0, 1));
    Tick();
    EXPECT_EQ(StateOf(ActivityType::GoldenCup), ActivityState::Expired);
    EXPECT_EQ(cup->GetRankTask().GetTaskState(), TaskState::Completed);
    EXPECT_EQ(cup->GetLevelAtEndActivity(), 14);
    EXPECT_EQ(cup->GetRankTask().GetCurrentRankRewards().GetTaskRewardState(), TaskRewardState::Available);
    // The count is 1 although the join reward is unclaimed as well, so it stands for the pending
    // claim of the rank and does not add up single rewards.
    EXPECT_EQ(cup->GetUnclaimedRewardCount(), 1);
    ASSERT_TRUE(Win(hard));
    EXPECT_EQ(cup->UserPoints(), 4) << "an expired event counts nothing";

    // A claim for an unknown task must leave the loop open, because a valid claim of the rank task
    // is what finishes it and gives the join reward its last chance.
    ASSERT_TRUE(Run("claim_reward", {Logic::Object(4), Logic::Object(7), Logic::Object(0)}));
    EXPECT_EQ(StateOf(ActivityType::GoldenCup), ActivityState::Expired) << "no such task";
    // The difference of 5 is the join row alone. The 50 coins of the first place are not among
    // what this action adds to the balance, so a change that pays them here would show up as 55.
    const auto before = Coins();
    ASSERT_TRUE(Run("claim_reward", {Logic::Object(4), Logic::Object(1), Logic::Object(0)}));
    EXPECT_EQ(StateOf(ActivityType::GoldenCup), ActivityState::NotEnable) << "the loop is finished";
    EXPECT_EQ(Coins() - before, 5) << "the unclaimed join reward is granted before the reset drops it";
    // The clock goes back inside the loop's 48 hours, so the calendar alone would allow a join.
    // Only the record of the finished loop keeps the event closed.
    SetNow(DateTime(2026, 3, 10, 23, 0, 0));
    Run("back_to_home");
    EXPECT_EQ(StateOf(ActivityType::GoldenCup), ActivityState::NotEnable)
        << "a finished loop is not joined again";
}

// A third place earns nothing, but the loop still has to be closed by the player's claim. The bots
// start at 30 and 20 cups, out of reach of one win, which puts the player at the zero-based place
// 2.
TEST_F(ContestTest, APlaceWithoutARowStillNeedsOneClaim) {
    tables->SetTableText("config_server_activity_bot_strategy",
                         std::string(kBotHead) + "1,4,30,10,0,0,0,0,\n2,4,20,10,0,0,0,0,\n");
    NewRun();
    auto cup = System<GoldenCupSystem>(ActivityType::GoldenCup);
    ASSERT_TRUE(Win());
    EXPECT_EQ(cup->GetRankTask().GetCurrentRank(), 2);
    // The join reward is claimed while the event runs, unlike the rank reward. This also empties
    // the claim at the end: with no join reward left to grant, the balance there must not move.
    ASSERT_TRUE(Run("claim_reward", {Logic::Object(4), Logic::Object(0), Logic::Object(0)}));
    EXPECT_EQ(cup->GetJoinTask().GetJoinReward()->GetTaskRewardState(), TaskRewardState::Claimed);
    SetNow(DateTime(2026, 3, 11, 0, 0, 1));
    Tick();
    ASSERT_EQ(StateOf(ActivityType::GoldenCup), ActivityState::Expired);
    EXPECT_FALSE(cup->GetRankTask().HasRewardRow());
    EXPECT_EQ(cup->GetUnclaimedRewardCount(), 1);
    const auto before = Coins();
    ASSERT_TRUE(Run("claim_reward", {Logic::Object(4), Logic::Object(1), Logic::Object(0)}));
    EXPECT_EQ(StateOf(ActivityType::GoldenCup), ActivityState::NotEnable);
    EXPECT_EQ(Coins(), before);
}

TEST_F(ContestTest, WithoutAJoinRowTheCupPaysThirtyMinutesOfLivesAndTheFestivalNothing) {
    // Replaces the reward table with a single rank row of the cup, so both events lack a join row.
    // The cup then falls back to a built-in reward, and the festival has no reward object at all.
    tables->SetTableText("config_server_activity_pvp_reward",
                         std::string(kPvpHead) + "2,4,first,1,1,100_50,\n");
    NewRun();
    // A plain pointer into the running system's join task, so it must not be used after another
    // launch.
    auto* cupJoin = System<GoldenCupSystem>(ActivityType::GoldenCup)->GetJoinTask().GetJoinReward();
    ASSERT_TRUE(cupJoin);
    EXPECT_EQ(cupJoin->GetTaskReward(), *Corvane::ServerData::Helper::RewardHelper::TryParseReward("300_30"));
    EXPECT_FALSE(System<FlowerFestivalSystem>(ActivityType::FlowerFestival)->GetJoinTask().GetJoinReward());
    // One win joins both events. The festival's join task completes on that alone and does not
    // depend on having a reward.
    ASSERT_TRUE(Win());
    EXPECT_EQ(System<FlowerFestivalSystem>(ActivityType::FlowerFestival)->GetJoinTask().GetTaskState(),
              TaskState::Completed)
        << "the join task completes without a reward";
}

// A loop can be saved as expired before its rank task was completed. The launch has to make up for
// that, or the reward would never become available.
TEST_F(ContestTest, ARestartWhileExpiredRunsTheEndWorkThatDidNotRun) {
    NewRun();
    ASSERT_TRUE(Win());
    // Expired as saved, with the rank task never completed (the wait for the bots was lost).
    auto loop = PersistHelper::LoadLoopRecord(ActivityType::GoldenCup);
    ASSERT_TRUE(loop);
    // The state is written straight into the saved record. The usual step into the expired state
    // is bypassed, and the work tied to it stays undone, which is the situation the test needs.
    loop->set_state(static_cast<std::int32_t>(ActivityState::Expired));
    PersistHelper::RecordLoopRecord(ActivityType::GoldenCup, *loop);
    SetNow(DateTime(2026, 3, 11, 0, 0, 1));
    // There is no tick after this launch, so the launch alone must complete the rank task.
    Launch();
    auto cup = System<GoldenCupSystem>(ActivityType::GoldenCup);
    EXPECT_EQ(cup->GetRankTask().GetTaskState(), TaskState::Completed);
    EXPECT_EQ(cup->GetRankTask().GetCurrentRankRewards().GetTaskRewardState(), TaskRewardState::Available);
    EXPECT_EQ(StateOf(ActivityType::GoldenCup), ActivityState::Expired) << "the reward waits for its claim";
}

class StrategyTest : public ContestTest {
protected:
    // The cup run under the bot strategy "race_model".
    void StrategyRun() {
        // Only the cup starts afresh, and its bot model comes with the configuration given to the
        // launch. The plain Launch of the other tests passes no such model, so NewRun cannot be
        // used here.
        PersistHelper::ClearRecord(ActivityType::GoldenCup);
        ActivityConfig config;
        config[ActivityType::GoldenCup]["botModel"] = Logic::Object(std::string("race_model"));
        Request::LaunchActivitySystems(nullptr, config);
    }
};

// The listener hears the request but writes no bot data. The expiry must then finish by itself in
// the same tick, or the rank task would stay open and the reward could not be claimed.
TEST_F(StrategyTest, AStrategyThatDoesNotAnswerLeavesTheExpiryToTheBuiltInFormula) {
    StrategyRun();
    auto* bus = Zur::IZurActService::GetInstance();
    ASSERT_TRUE(bus);
    int asked = 0;
    // The returned function removes the listener, which holds the counter by reference and so must
    // be gone before the counter is.
    auto off = bus->On<Zur::ZurActActivityBotUpdated>(
        [&asked](auto, const std::string&, const Zur::ZurActActivityBotUpdated&) -> engine::Routine {
            ++asked;
            return {};
        });
    ASSERT_TRUE(Win());
    auto cup = System<GoldenCupSystem>(ActivityType::GoldenCup);
    // The win alone already sends a request, so this is checked before the clock moves to the end.
    EXPECT_GT(asked, 0) << "the strategy is asked";
    SetNow(DateTime(2026, 3, 11, 0, 0, 1));
    Tick();
    off();
    ASSERT_EQ(StateOf(ActivityType::GoldenCup), ActivityState::Expired);
    // After one tick nothing is left waiting, although the event is under a strategy that gave no
    // data.
    EXPECT_FALSE(cup->ExpiryWaitsForBots());
    EXPECT_EQ(cup->GetRankTask().GetTaskState(), TaskState::Completed) << "no rank reward is held for good";
    EXPECT_EQ(cup->GetRankTask().GetCurrentRankRewards().GetTaskRewardState(), TaskRewardState::Available);
}

// The player is second after his win and third after the answer. Bot 2 goes from 1 cup to 50, bot
// 1 stays at 3 and the player has 2, so the final rank must be worked out after the bots have
// moved.
TEST_F(StrategyTest, TheStrategysAnswerMovesTheBotsAndEndsTheExpiry) {
    StrategyRun();
    namespace BotUpdate = ZurActivityBotUpdateInterface;
    auto* bus = Zur::IZurActService::GetInstance();
    ASSERT_TRUE(bus);
    // The listener stays silent during the win, so that the first rank is measured with the bots
    // at their initial values. It answers from the expiry on.
    bool answer = false;
    auto off = bus->On<Zur::ZurActActivityBotUpdated>(
        [&answer](auto, const std::string&, const Zur::ZurActActivityBotUpdated& act) -> engine::Routine {
            if (!answer) return {};
            // The answer does not travel in the returned routine. It is written into the shared
            // data of the bot update app, with the activity id beside the bot set, and the set is
            // keyed by the bot's id.
            auto data = BotUpdate::App::Instance().Data();
            data->Set(nullptr, {"activityId"}, std::int32_t{act.activityId});
            data->Set(nullptr, {"botSet"},
                      Logic::Object::Make<BotUpdate::Gen::BotSet>(BotUpdate::Gen::BotSet{{2, {50.f, 2}}}));
            return {};
        });
    LevelPassUpdateModel hard;
    hard.LevelType = 1;
    hard.CupPower = 1;
    ASSERT_TRUE(Win(hard));
    auto cup = System<GoldenCupSystem>(ActivityType::GoldenCup);
    EXPECT_EQ(cup->GetRankTask().GetCurrentRank(), 1) << "2 cups, behind the bot with 3";
    answer = true;
    SetNow(DateTime(2026, 3, 11, 0, 0, 1));
    Tick();
    off();
    ASSERT_EQ(StateOf(ActivityType::GoldenCup), ActivityState::Expired);
    EXPECT_EQ(cup->GetRankTask().GetTaskState(), TaskState::Completed);
    EXPECT_EQ(cup->GetRankTask().GetCurrentRank(), 2) << "the answered 50 cups put bot 2 ahead";
}

// Flowers are the collected tiles whose ids are on the list, times the entry of the level type,
// times 2 under the buff. Here (5 + 2) * 6 = 42, or 84 doubled, and the 9 tiles of id 13 are
// ignored.
TEST_F(ContestTest, FlowersAreTheLevelsCollectTilesTimesTheTypeMultiplier) {
    struct Case {
        const char* what;
        const char* multipliers;  // null: absent
        std::int32_t levelType;
        bool doubled;
        std::int32_t flowers, multiplier;
    };
    const Case cases[] = {
        {"5 + 2 tiles, type 2", "1|3|6|1", 2, false, 42, 6},
        {"doubled", "1|3|6|1", 2, true, 84, 6},
        {"past the array takes entry 0", "1|3|6|1", 9, false, 7, 1},
        {"no multipliers: 1", nullptr, 2, false, 7, 1},
    };
    auto* buff = Corvane::Assets::Bootstrap::RootObject()->AddComponent<DoubleBuff>();
    // The plug-in's default id is the cup's. Without this line the buff would not belong to the
    // festival and the doubled case would yield 42.
    buff->activityId = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetGame(
            std::string("flower_festival_collect_tile_id,11|12\n") +
            (c.multipliers ? std::string("flower_festival_level_get_multiple,") + c.multipliers + "\n" : ""));
        buff->on = c.doubled;
        NewRun();
        auto flowers = System<FlowerFestivalSystem>(ActivityType::FlowerFestival);
        ASSERT_TRUE(flowers);
        // The festival is not joined yet at this point and must already collect, because the tiles
        // of the joining level count too.
        EXPECT_TRUE(flowers->CanCollect());
        EXPECT_TRUE(flowers->IsCollectTileId(12));
        EXPECT_FALSE(flowers->IsCollectTileId(13));
        LevelPassUpdateModel model;
        model.LevelType = c.levelType;
        model.LevelTilesInfo = {{11, 5}, {12, 2}, {13, 9}};
        ASSERT_TRUE(Win(model));
        EXPECT_EQ(flowers->UserPoints(), c.flowers);
        // The level previews read the same rules through the host's lookup.
        auto host = Corvane::Activities::ActivityZurHelper::GetSystem(3);
        ASSERT_TRUE(host);
        EXPECT_TRUE(host->CanCollect());
        EXPECT_TRUE(host->IsCollectTileId(11));
        // The multiplier leaves the double buff out: it stays 6 in the doubled case, while the
        // points go from 42 to 84.
        EXPECT_EQ(host->GetTileMultiplier(c.levelType), c.multiplier);
        EXPECT_EQ(flowers->GetJoinTask().GetTaskState(), TaskState::Completed)
            << "joined, the join task completes";
    }
}

// The calendar only decides whether the festival can be joined. From the join on it lasts for the
// configured minutes, and an absent, zero or negative value means 60.
TEST_F(ContestTest, TheFlowerFestivalRunsOnThePlayersOwnClockFromTheJoin) {
    struct Case {
        const char* duration;  // null: absent
        std::int32_t minutes;
    };
    const Case cases[] = {{nullptr, 60}, {"0", 60}, {"-5", 60}, {"30", 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duration ? c.duration : "absent");
        SetGame(c.duration ? std::string("flower_festival_duration,") + c.duration + "\n" : "");
        // Ten minutes before the calendar's loop ends.
        const DateTime join(2026, 3, 10, 23, 50, 0);
        // With the join at 23:50 the calendar ends at midnight, while the personal end is 00:50
        // for 60 minutes and 00:20 for 30. Each case therefore runs past the calendar.
        SetNow(join);
        NewRun();
        ASSERT_EQ(StateOf(ActivityType::FlowerFestival), ActivityState::CanJoin);
        ASSERT_TRUE(Win());
        ASSERT_EQ(StateOf(ActivityType::FlowerFestival), ActivityState::Active);
        auto info = Request::GetInfo<FlowerFestivalInfo>(ActivityType::FlowerFestival);
        EXPECT_EQ(info->GetActivityEndTime(), join.AddSeconds(c.minutes * 60));
        // The last second before the end is still active, and the end itself, checked further
        // down, is already expired.
        SetNow(join.AddSeconds(c.minutes * 60 - 1));
        Tick();
        EXPECT_EQ(StateOf(ActivityType::FlowerFestival), ActivityState::Active) << "past the calendar's end";
        // A launch without clearing the records, unlike NewRun, so the end has to come from what
        // was saved at the join.
        Launch();
        EXPECT_EQ(Request::GetInfo<FlowerFestivalInfo>(ActivityType::FlowerFestival)->GetActivityEndTime(),
                  join.AddSeconds(c.minutes * 60))
            << "a restart keeps the personal end";
        SetNow(join.AddSeconds(c.minutes * 60));
        Tick();
        EXPECT_EQ(StateOf(ActivityType::FlowerFestival), ActivityState::Expired);
        SetNow(DateTime(2026, 3, 10, 12, 0, 0));
    }
}

TEST_F(ContestTest, TheTrayFliesTheFestivalsFlowersOnlyWhileItCollects) {
    // Created before the events are launched, so its answers have to come from the systems at the
    // time of each call.
    Corvane::Activities::Contests::ContestBagCollectEvents tray;
    SetGame("flower_festival_collect_tile_id,11|12\nflower_festival_duration,30\n");
    const DateTime join(2026, 3, 10, 12, 0, 0);
    SetNow(join);
    NewRun();
    ASSERT_EQ(StateOf(ActivityType::FlowerFestival), ActivityState::CanJoin);
    EXPECT_TRUE(tray.FlowerFestivalCollects(11)) << "a joinable festival already collects";
    EXPECT_FALSE(tray.FlowerFestivalCollects(13)) << "not one of its flowers";
    ASSERT_TRUE(Win());
    ASSERT_EQ(StateOf(ActivityType::FlowerFestival), ActivityState::Active);
    EXPECT_TRUE(tray.FlowerFestivalCollects(12));
    // Half an hour after the join the calendar's loop still has more than eleven hours to go, so
    // the festival ends here by its own duration of 30 minutes.
    SetNow(join.AddSeconds(30 * 60));
    Tick();
    ASSERT_EQ(StateOf(ActivityType::FlowerFestival), ActivityState::Expired);
    EXPECT_FALSE(tray.FlowerFestivalCollects(12)) << "an ended festival collects nothing";
    EXPECT_LT(tray.StoryTileCurrency(12), 1) << "the story stand-in names no token tile";
    SetNow(DateTime(2026, 3, 10, 12, 0, 0));
}

// A loss sets a flag, and the next win only clears it and scores nothing. The win after that
// counts again.
TEST_F(ContestTest, TheWeeklyContestCountsAWinOnlyWithoutALossSinceTheLastCountedOne) {
    SetGame("team_switch,T\n");
    NewRun();
    ASSERT_EQ(StateOf(ActivityType::WeeklyContest), ActivityState::Active) << "joined by itself";
    auto weekly = System<WeeklyContestSystem>(ActivityType::WeeklyContest);
    ASSERT_TRUE(weekly);
    struct Step {
        const char* what;
        bool win;
        bool restart;
        std::int32_t points;
        bool haveFail;
    };
    // The points and the flag are those after each step. Two losses in a row set the same flag, so
    // they cost one win and not two. The restart in between shows that the flag is part of the
    // saved record.
    const Step steps[] = {
        {"win", true, false, 1, false},
        {"lose", false, false, 1, true},
        {"the next win counts 0", true, false, 1, false},
        {"a third win counts 1", true, false, 2, false},
        {"two losses", false, false, 2, true},
        {"", false, false, 2, true},
        {"a restart keeps the flag", false, true, 2, true},
        {"then 0", true, false, 2, false},
        {"then 1", true, false, 3, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.restart) {
            Launch();
            // The launch builds a new run, so the pointer from before it must be replaced before
            // the checks below.
            weekly = System<WeeklyContestSystem>(ActivityType::WeeklyContest);
        } else {
            ASSERT_TRUE(step.win ? Win() : Lose());
        }
        EXPECT_EQ(weekly->UserPoints(), step.points);
        EXPECT_EQ(weekly->HaveFail(), step.haveFail);
    }
    // The event is still running, and yet the count is 1. The cup, in contrast, counts nothing
    // before its end.
    EXPECT_EQ(weekly->GetUnclaimedRewardCount(), 1) << "counted while the reward is not claimed";
    std::vector<ActivityUpdateSource> raised;
    // Kept in a named object because the removal below has to be given the same callback that was
    // added.
    const ActivityUpdateCallback seen([&](ActivityUpdateSource source) { raised.push_back(source); });
    weekly->AddUpdateCallback(seen);
    ASSERT_TRUE(Run("claim_reward", {Logic::Object(8), Logic::Object(0), Logic::Object(0)}));
    EXPECT_EQ(raised, std::vector<ActivityUpdateSource>{ActivityUpdateSource::WeeklyContestClaimReward});
    weekly->RemoveUpdateCallback(seen);

    // Switched off with the rank reward earned: it is granted before the reset drops it.
    SetNow(DateTime(2026, 3, 11, 0, 0, 1));
    Tick();
    ASSERT_EQ(StateOf(ActivityType::WeeklyContest), ActivityState::Expired);
    // The player's 3 points beat the bot's 1, so the first-place row with 60 coins applies.
    ASSERT_EQ(weekly->GetRankTask().GetCurrentRankRewards().GetTaskRewardState(), TaskRewardState::Available);
    const auto before = Coins();
    // The switch is turned off only after the expiry, and the return home is what notices it. With
    // the balance taken before that, the 60 coins can only come from the reset.
    SetGame("team_switch,F\n");
    Run("back_to_home");
    EXPECT_EQ(StateOf(ActivityType::WeeklyContest), ActivityState::NotEnable);
    EXPECT_EQ(Coins() - before, 60);
    EXPECT_FALSE(weekly->HaveFail());
}

// One win and one loss leave a trace in each event: 2 * 2 = 4 cups from the built-in array, 3
// flowers at the multiplier 1, and 1 weekly point with the loss flag set.
TEST_F(ContestTest, TheThreeRecordsSurviveASaveAndARestartOfThePlayerState) {
    SetGame("team_switch,T\nflower_festival_collect_tile_id,11\n");
    NewRun();
    LevelPassUpdateModel model;
    model.LevelType = 1;
    model.CupPower = 2;
    model.LevelTilesInfo = {{11, 3}};
    ASSERT_TRUE(Win(model));
    // The loss comes after the win. The other way round the win would clear the flag and score 0,
    // and neither weekly value would be worth checking.
    ASSERT_TRUE(Lose());
    // The save has to be complete before the restart, because everything below is read from the
    // reloaded state.
    Infrastructure::Durnel::DurnelLoopThread::Instance().SaveSync("test", true);
    Restart();
    const auto& records = storetest::Root().activity().activity_records();
    // The records are keyed by activity id. This stops the test when one is absent, before the
    // lookups below rely on it.
    ASSERT_TRUE(records.contains(4) && records.contains(3) && records.contains(8));
    const auto& cup = records.at(4).default_activity();
    ASSERT_EQ(cup.kind_case(), Pb::default_activity_record::kGoldenCup);
    // The points of an event are kept under key 2 of its task values, for the cup here and for the
    // weekly contest at the end.
    EXPECT_EQ(cup.taskvalues().at(2).intvalue(), 4);
    EXPECT_EQ(cup.taskvalues().at(4).intvalue(), 0) << "the start cost was taken";
    EXPECT_EQ(cup.taskstates().at(0), static_cast<std::int32_t>(TaskState::Completed));
    EXPECT_EQ(cup.golden_cup().botinfos().size(), 2u);
    EXPECT_EQ(cup.golden_cup().pvpactivityrecord()._lifeactivitystartcount(), 1);
    EXPECT_EQ(cup.golden_cup().pvpactivityrecord()._liferacestartcount(), 1);
    const auto& flowers = records.at(3).default_activity().flower_festival();
    EXPECT_EQ(flowers.userinfo().useritem(), 3);
    // The festival's own start and end have to be saved too, or a restart could not keep the
    // personal clock.
    EXPECT_TRUE(flowers.has_statetimerecord());
    const auto& weekly = records.at(8).default_activity().weekly_contest();
    EXPECT_TRUE(weekly.havefail());
    EXPECT_EQ(records.at(8).default_activity().taskvalues().at(2).intvalue(), 1);
}

TEST_F(ContestTest, WithTheTeamSwitchOffTheWeeklyContestNeverStarts) {
    SetGame("team_switch,F\n");
    NewRun();
    EXPECT_EQ(StateOf(ActivityType::WeeklyContest), ActivityState::NotEnable);
    ASSERT_TRUE(Win());
    EXPECT_EQ(StateOf(ActivityType::WeeklyContest), ActivityState::NotEnable);
    // The system exists even while the event is off, so it can be asked for its points, and the
    // win has not reached them.
    EXPECT_EQ(System<WeeklyContestSystem>(ActivityType::WeeklyContest)->UserPoints(), 0);
}

}  // namespace
}  // namespace activitytest
