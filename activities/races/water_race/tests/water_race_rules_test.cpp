// The boat race's rules as the game drives them: joins and claims through "claim_reward", won
// levels through "level_pass_with_coin", the bots through the strategy's "botSet", the loop's end
// through the calendar tick; on the packaged tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "activities/core/enum_helper.h"
#include "activities/core/tests/activity_test_support.h"
#include "activities/races/water_race/water_race_activity.h"
#include "activities/races/water_race/water_race_system.h"
#include "core/logic/boot.h"
#include "core/logic/pb/boot.h"
#include "core/routines/ruvel_coroutine.h"
#include "core/ruvel_storage/storage.h"
#include "engine/app_paths.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act_types/activity_acts.h"
#include "modules/configs/interfaces/loop_bot_report_interfaces.h"
#include "remote_config/server_logs/i_server_log.h"
#include "remote_config/server_logs/server_log.h"

namespace activitytest {
namespace {

namespace WR = Corvane::ServerData::Requests::ActivityRelated::Systems::WaterRace;
namespace BotUpdate = ZurActivityBotUpdateInterface;
using Corvane::ServerData::Requests::ActivityRelated::Helper::EnumHelper;
using WR::IWaterRaceSystem;

// The activity's id: the first argument of the claim and open requests, the key of its saved
// record and the `activityId` handed to the strategy.
constexpr std::int32_t kRace = 6;
// The packaged bots of the race, in table order.
constexpr std::int32_t kBots[] = {1200, 1201, 1202, 1203};

// Turns each log call meant for ES into one line, the event name followed by the end reason if the
// parameters hold one. It writes to the fixture's `events`, which the race-end handler fills too,
// so a count there covers both sources.
class EsLog final : public Infrastructure::ServerLogs::IServerLog {
public:
    // The vector is borrowed and must outlive the logger; the fixture resets the server log before
    // its members go.
    explicit EsLog(std::vector<std::string>* seen) : seen_(seen) {}
    void DoLog(int platform, const std::string& eventName, Logic::Dictionary& param) override {
        // `platform` is a set of bits: an event sent to several platforms still counts when ES is
        // among them.
        if (!(platform & Infrastructure::ServerLogs::ES)) return;
        std::string line = eventName;
        if (const auto* source = param.Get("race_end_reason").As<std::string>()) line += " " + *source;
        seen_->push_back(line);
    }
    void DoLog(int, const std::string&, float, Logic::Dictionary&) override {}

private:
    std::vector<std::string>* seen_;
};

// Collects events raised through the boot object. A payload that is a dictionary with an integer
// `rank` adds it to the line, as in "EventActivityRaceEnd 1"; any other payload leaves the name
// alone.
struct RootEvents {
    std::vector<std::string> seen;
    void On(const std::shared_ptr<Logic::Pb::IContext>&, const std::string& name, const Logic::Object& data) {
        std::string line = name;
        if (const auto* map = data.As<Logic::Dictionary>())
            if (const auto* rank = map->Get("rank").As<std::int32_t>()) line += " " + std::to_string(*rank);
        seen.push_back(line);
    }
};

class WaterRaceRulesTest : public ActivityTest {
protected:
    // Builds the game from the bottom up: leftovers of earlier tests are dropped, the packaged
    // tables loaded, the logger added and the logic booted before the race registers itself. The
    // bot ids, loop dates and reward texts expected below come from those tables, so changing them
    // can change results here.
    WaterRaceRulesTest() {
        RuvelCoroutine::ResetForTests();
        Zur::IZurActService::ResetForTests();
        tables->LoadFolder(engine::AppPaths::ContentPath() / "config_tables");
        // Week three of the packaged loops: 2026-03-09 00:00 to 2026-03-16 00:00.
        SetLevel(30);
        Infrastructure::ServerLogs::ServerLog::AddLogger(std::make_unique<EsLog>(&events));
        Logic::Boot::OnInit();
        boot = Logic::Pb::IBoot::GetInstance();
        for (const char* name : {"EventActivityRaceStart", "EventActivityRaceEnd"})
            boot->On(name, {&root, &RootEvents::On});
        WR::RegisterWaterRaceActivity();
        // The handler captures this fixture, so the returned unsubscribe function is kept for the
        // destructor. Without a service it stays empty.
        if (auto* bus = Zur::IZurActService::GetInstance())
            offRaceEnd = bus->On<Zur::ZurActActivityTaskEnd>(
                [this](auto, const std::string&, const Zur::ZurActActivityTaskEnd& act) -> engine::Routine {
                    static const char* reasons[] = {"complete", "fail", "timeout"};
                    // Reasons 0, 1 and 2 index the array; any other value is left out instead of
                    // reading past its end.
                    if (act.EndReason >= 0 && act.EndReason < 3)
                        events.push_back(std::string("activity_race_end ") + reasons[act.EndReason]);
                    return {};
                });
    }
    // Unsubscribes first, while the boot object and the service still exist, because the handlers
    // point into this fixture. The resets follow.
    ~WaterRaceRulesTest() override {
        if (offRaceEnd) offRaceEnd();
        for (const char* name : {"EventActivityRaceStart", "EventActivityRaceEnd"})
            boot->Off(name, {&root, &RootEvents::On});
        Logic::Boot::ResetForTests();
        Infrastructure::ServerLogs::ServerLog::ResetForTests();
    }

    // Supplies the whole table text, heading lines included, so a test passes every game value it
    // needs in one call. Rows are "key,value" lines; an empty argument gives a table without
    // values.
    void SetGame(const std::string& rows) {
        tables->SetTableText("config_server_game", std::string("Key,Value\nstring,string\n-,-\n") + rows);
    }
    static std::shared_ptr<IWaterRaceSystem> Race() {
        return Request::GetSystem<IWaterRaceSystem>(ActivityType::WaterRace);
    }
    // The cast to a reference throws if another implementation is registered. Ask again after a
    // `Launch` instead of keeping the reference.
    static WR::WaterRaceSystem& System() { return dynamic_cast<WR::WaterRaceSystem&>(*Race()); }
    // Task 0 joins and task 1 ends a finished race. True means the request ran, not that it
    // changed something: a claim of task 7 also returns true.
    static bool Claim(std::int32_t task) {
        return Run("claim_reward", {Logic::Object(kRace), Logic::Object(task), Logic::Object(0)});
    }
    // Runs the same request as a level passed in the game, joined or not; whether it scores is for
    // the race to decide.
    static bool Win(std::int32_t levelType = 0) {
        LevelPassUpdateModel model;
        model.LevelType = levelType;
        return Run("level_pass_with_coin", {Logic::Object::Make<LevelPassUpdateModel>(model)});
    }
    // A failed assertion here leaves only this helper; the calling test goes on and usually fails
    // at its next check.
    void Join() {
        Launch();
        ASSERT_EQ(StateOf(ActivityType::WaterRace), ActivityState::CanJoin);
        ASSERT_TRUE(Claim(0));
        ASSERT_EQ(StateOf(ActivityType::WaterRace), ActivityState::Active);
    }
    // The strategy's answer: the bots' cups in table order.
    static void SetBots(const std::vector<float>& cups) {
        // Takes at most four cups, since each index picks an id from `kBots`. The race does not
        // see them until its next check, so tests follow this with an "open_activity" request.
        auto data = BotUpdate::App::Instance().Data();
        BotUpdate::Gen::BotSet set;
        for (std::size_t i = 0; i < cups.size(); ++i) set[kBots[i]] = {cups[i], kBots[i]};
        data->Set(nullptr, {"activityId"}, std::int32_t{kRace});
        data->Set(nullptr, {"botSet"}, Logic::Object::Make<BotUpdate::Gen::BotSet>(std::move(set)));
    }
    // Id 0 is the player and 1 to 4 are the bots in table order, so the first cup given to
    // `SetBots` shows up in `Row(1)`. Null if no row has the id.
    static WR::RowPtr Row(std::int32_t id) {
        for (const auto& row : System().Rows())
            if (row->Id == id) return row;
        return nullptr;
    }
    // Reaches the saved record itself, so tests can change stored state behind the system's back.
    // The map index and the mutable getters create whatever is absent, so after the records are
    // cleared this gives an empty record, not a failure.
    static Pb::water_race_record& Record() {
        return *(*storetest::Root().mutable_activity()->mutable_activity_records())[kRace]
                    .mutable_default_activity()
                    ->mutable_water_race();
    }
    // Compares whole lines: "activity_race_end" does not count "activity_race_end timeout".
    std::size_t Count(const std::string& event) const {
        return static_cast<std::size_t>(std::count(events.begin(), events.end(), event));
    }
    // Ticks the engine until the storage reports ready, or fails the test after 20 s of real time
    // so that a stuck load cannot hang the run. The yield gives other threads a chance to work
    // between ticks.
    void WaitForModuleData() {
        auto ready = std::make_shared<bool>(false);
        // The wait and the flag are passed as parameters, not captured: the lambda object is gone
        // after this statement, while parameters live on in the coroutine's frame. The shared flag
        // likewise stays valid if the coroutine outlasts this function.
        RuvelCoroutine::StartCoroutine(
            [](engine::Routine wait, std::shared_ptr<bool> done) -> engine::Routine {
                co_yield std::move(wait);
                *done = true;
            }(RuvelStorage::Storage::Default().WaitForReady(), ready));
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!*ready && std::chrono::steady_clock::now() < limit) {
            engine.Tick(1.0 / 60.0);
            std::this_thread::yield();
        }
        ASSERT_TRUE(*ready);
    }

    std::vector<std::string> events;
    RootEvents root;
    std::shared_ptr<Logic::Pb::IBoot> boot;
    std::function<void()> offRaceEnd;
};

// The level type picks an entry of the "|" list, counted from 0: with "2|3|5", type 1 gives 3. A
// type outside the list, such as 7 or -1, falls back to the first entry, 2. A missing or empty
// value gives one point per level.
TEST_F(WaterRaceRulesTest, AWonLevelMovesTheBoatByThePointsOfItsLevelType) {
    struct Case {
        const char* multiple;  // null: no such game value
        std::int32_t levelType;
        std::int32_t points;
    };
    const Case cases[] = {{"2|3|5", 1, 3}, {"2|3|5", 7, 2}, {"2|3|5", -1, 2},
                          {"2|3|5", 0, 2}, {nullptr, 1, 1}, {"", 2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.multiple ? c.multiple : "missing") + " type " +
                     std::to_string(c.levelType));
        // Drops the race joined in the previous case; otherwise `Join` would not find the state it
        // expects and points would add up across cases.
        storetest::Root().mutable_activity()->mutable_activity_records()->clear();
        SetGame(c.multiple ? std::string("water_race_level_get_multiple,") + c.multiple + "\n" : "");
        Join();
        ASSERT_TRUE(Win(c.levelType));
        EXPECT_EQ(Record().userinfo().useritem(), c.points);
        EXPECT_EQ(Race()->GetCurrentPlayer()->GetClientNowScore(), c.points);
    }
}

TEST_F(WaterRaceRulesTest, LevelsWonOutsideTheRaceAddNothing) {
    Launch();
    ASSERT_EQ(StateOf(ActivityType::WaterRace), ActivityState::CanJoin);
    // The request itself succeeds; only the score stays untouched, because the race has not been
    // joined.
    ASSERT_TRUE(Win(1));
    EXPECT_EQ(Record().userinfo().useritem(), 0);
}

// The target is 15 and a type 2 level gives 3 points, so five wins bring the player home. Three
// racers at the target end the race without the player, who is then fourth and gets nothing; two
// do not.
TEST_F(WaterRaceRulesTest, TheRaceEndsWithThePlayerAtTheTargetOrThreeRacers) {
    struct Case {
        const char* name;
        std::vector<float> bots;  // set before the player's wins
        std::int32_t wins;        // levels of type 2 (3 points each)
        ActivityState state;
        std::int32_t playerRank;
        bool reward;
    };
    const Case cases[] = {
        {"the player alone", {0, 0, 0, 0}, 5, ActivityState::Completed, 1, true},
        {"one bot before the player", {15, 3, 0, 0}, 5, ActivityState::Completed, 2, true},
        {"two bots are not enough", {15, 16, 0, 0}, 0, ActivityState::Active, 0, false},
        {"three bots first", {15, 20, 15, 0}, 1, ActivityState::Completed, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storetest::Root().mutable_activity()->mutable_activity_records()->clear();
        SetGame("water_race_level_get_multiple,1|2|3\n");
        WaitForModuleData();
        Join();
        SetBots(c.bots);
        // The strategy's bots are checked at the next update: opening the race window.
        ASSERT_TRUE(Run("open_activity", {Logic::Object(kRace)}));
        // Stops as soon as the race is over. With three bots at the target, opening the window has
        // already completed it, so the listed win is not played.
        for (std::int32_t i = 0; i < c.wins && StateOf(ActivityType::WaterRace) == ActivityState::Active; ++i)
            ASSERT_TRUE(Win(2));
        EXPECT_EQ(StateOf(ActivityType::WaterRace), c.state);
        // Rank 0 in a case means the race is still running and the rank is not checked.
        if (c.playerRank) {
            EXPECT_EQ(Race()->GetCurrentPlayer()->Rank, c.playerRank);
        }
        EXPECT_EQ(!Race()->GetFinishReward().empty(), c.reward);
        EXPECT_EQ(Race()->GetUnclaimedRewardCount(), c.reward ? 1 : 0);
    }
}

// Bot 1 has 20 cups against a target of 15: ordering uses the capped 15, the display keeps 20. Bot
// 2, with exactly 15, therefore ties with it despite the lower raw count.
TEST_F(WaterRaceRulesTest, ACappedScoreRanksAsTheTargetButShowsWhole) {
    WaitForModuleData();
    Join();
    SetBots({20, 15, 0, 0});
    ASSERT_TRUE(Run("open_activity", {Logic::Object(kRace)}));
    EXPECT_EQ(Row(1)->GetSortNowScore(), 15);
    EXPECT_EQ(Row(1)->GetClientNowScore(), 20);
    // Both reached 15 at the same check: the same finish time, then the names decide.
    EXPECT_EQ(Row(1)->FinishTime, Row(2)->FinishTime);
    // The test does not fix the names, so the expected ranks are worked out from the two names
    // found. The reward text must follow the rank: the first racer gets "100_300;502_1", the
    // second "100_200".
    const bool firstByName = Row(1)->Name < Row(2)->Name;
    EXPECT_EQ(Row(1)->Rank, firstByName ? 1 : 2);
    EXPECT_EQ(Row(2)->Rank, firstByName ? 2 : 1);
    EXPECT_EQ(Row(1)->RewardStr, firstByName ? "100_300;502_1" : "100_200");
}

TEST_F(WaterRaceRulesTest, RowsCompareByCappedScoreFinishTimePlayerNameAndId) {
    // `IsCurrentUser` is false for both sides on purpose to the comparison: the player's place in
    // the order then rests on id 0 alone.
    struct Player final : WR::IWaterRacePlayer {
        Player(std::string name, std::int32_t cups) : name(std::move(name)), cups(cups) {}
        std::string GetName() override { return name; }
        std::int32_t GetCupCount() override { return cups; }
        bool IsCurrentUser() override { return false; }
        std::string GetTeamName() override { return {}; }
        std::string GetTeamLogo() override { return {}; }
        bool IsVip() override { return false; }
        std::string GetTeamId() override { return {}; }
        std::string name;
        std::int32_t cups;
    };
    const DateTime early(2026, 3, 10, 9), late(2026, 3, 10, 10);
    struct Side {
        std::int32_t id;
        const char* name;
        std::int32_t cups;
        DateTime finish;
    };
    struct Case {
        const char* what;
        Side a, b;
        int expected;  // the sign of a.CompareTo(b)
    };
    // Most cases set a later key against the one under test. In the first, 9 beats 8 although that
    // racer finished later and has the later name. In the second, 15 and 30 both count as 15, so
    // the names decide. In the fourth, id 0 goes before bot "a" although its own name is "z".
    const Case cases[] = {
        {"higher score first", {1, "b", 9, late}, {2, "a", 8, early}, -1},
        {"scores capped at the target", {1, "a", 15, late}, {2, "b", 30, late}, -1},
        {"earlier finish first", {1, "b", 15, early}, {2, "a", 15, late}, -1},
        {"the player before a bot", {0, "z", 10, late}, {1, "a", 10, late}, -1},
        {"then by name", {2, "b", 10, late}, {1, "a", 10, late}, 1},
        {"then by id", {1, "a", 10, late}, {2, "a", 10, late}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WR::WaterRaceClientData a(c.a.id, std::make_shared<Player>(c.a.name, c.a.cups), 15);
        WR::WaterRaceClientData b(c.b.id, std::make_shared<Player>(c.b.name, c.b.cups), 15);
        a.FinishTime = c.a.finish;
        b.FinishTime = c.b.finish;
        EXPECT_EQ(a.CompareTo(&b), c.expected);
        // Swapping the sides must flip the sign and a row must equal itself, as sorting needs. A
        // null other side compares as smaller.
        EXPECT_EQ(b.CompareTo(&a), -c.expected);
        EXPECT_EQ(a.CompareTo(&a), 0);
        EXPECT_EQ(a.CompareTo(nullptr), 1);
    }
}

TEST_F(WaterRaceRulesTest, TheDisplayOrderStartsWithThePlayerAndMovesEveryBot) {
    Join();
    std::set<std::vector<std::int32_t>> orders;
    for (int draw = 0; draw < 40; ++draw) {
        // The order is saved with the race, so without this the next start would read the old one
        // back and each draw would be the same.
        Record().clear_randomindex();
        Launch();  // a new start reads the order again, and finds none
        std::vector<std::int32_t> ids;
        for (const auto& row : Race()->GetAllPlayers()) ids.push_back(row->Id);
        ASSERT_EQ(ids.size(), 5u);
        EXPECT_EQ(ids[0], 0);
        // No bot may stand at the place equal to its id. This alone would allow 2, 1, 4, 3, two
        // separate swaps; the walk below rules that out, since it would be back at bot 1 after two
        // steps instead of four.
        for (std::int32_t place = 1; place < 5; ++place) EXPECT_NE(ids[place], place);
        // One cycle: following the order from bot 1 visits all four bots.
        std::int32_t at = 1, steps = 0;
        // The bound of five steps ends the walk if an order never leads back to bot 1.
        do {
            at = ids[at];
            ++steps;
        } while (at != 1 && steps < 5);
        EXPECT_EQ(steps, 4);
        // The saved order includes the player's leading 0, so it matches the displayed ids one for
        // one.
        std::vector<std::int32_t> stored;
        PersistHelper::LoadActivityInfo(ActivityType::WaterRace, stored);
        EXPECT_EQ(stored, ids);
        orders.insert(ids);
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    // Four bots can form six different single cycles; forty draws must give at least two of them.
    EXPECT_GT(orders.size(), 1u);
}

// Reading the players has a side effect: each read shows the scores of the read before as the last
// scores, then stores the current ones. After a 4-point win the second read shows 0 to 4 and the
// third 4 to 4. An extra read between these steps would use up the difference.
TEST_F(WaterRaceRulesTest, ASecondReadShowsTheLastScoresOfTheFirst) {
    SetGame("water_race_level_get_multiple,4\n");
    Join();
    const auto first = Race()->GetAllPlayers();
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(first[0]->Id, 0);
    EXPECT_EQ(first[0]->LastScore, 0);
    ASSERT_TRUE(Win());
    const auto second = Race()->GetAllPlayers();
    EXPECT_EQ(second[0]->GetClientLastScore(), 0);
    EXPECT_EQ(second[0]->GetClientNowScore(), 4);
    const auto third = Race()->GetAllPlayers();
    for (const auto& row : third) EXPECT_EQ(row->LastScore, row->NowScore());
    // Kept in the record for the next start.
    ASSERT_EQ(Record().lastscores_size(), 5);
    EXPECT_EQ(Record().lastscores(0), 4);
}

// Walks one race through its whole life. Claims that do not fit the state are accepted without
// effect; the fitting ones join, then pay out and open a fresh race in the same loop. Each win
// gives 5 points, so the third reaches the target of 15.
TEST_F(WaterRaceRulesTest, ClaimsJoinEndAndOpenTheNextRace) {
    SetGame("water_race_level_get_multiple,5\n");
    Launch();
    // Task 1 before a race is joined ends nothing.
    ASSERT_TRUE(Claim(1));
    ASSERT_TRUE(Claim(7));
    EXPECT_EQ(StateOf(ActivityType::WaterRace), ActivityState::CanJoin);
    EXPECT_EQ(root.seen, std::vector<std::string>{});
    ASSERT_TRUE(Claim(0));
    EXPECT_EQ(StateOf(ActivityType::WaterRace), ActivityState::Active);
    EXPECT_EQ(Count("activity_begin"), 1u);
    ASSERT_TRUE(Claim(1));  // still running: nothing ends
    EXPECT_EQ(StateOf(ActivityType::WaterRace), ActivityState::Active);
    // Opening the window marks this race as shown; the new race after the final claim needs
    // showing again.
    ASSERT_TRUE(Run("open_activity", {Logic::Object(kRace)}));
    EXPECT_FALSE(Race()->NeedShowFlow());
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Win());
    ASSERT_EQ(StateOf(ActivityType::WaterRace), ActivityState::Completed);
    // The completion is reported when the target is reached, before the reward is claimed.
    EXPECT_EQ(Count("activity_race_end complete"), 1u);
    EXPECT_EQ(Race()->GetFinishReward(), "100_300;502_1");
    ASSERT_TRUE(Claim(1));
    EXPECT_EQ(root.seen, (std::vector<std::string>{"EventActivityRaceStart", "EventActivityRaceEnd 1"}));
    EXPECT_EQ(Count("activity_get_reward"), 1u);
    // The same loop: a new race with new racers, not shown yet.
    EXPECT_EQ(StateOf(ActivityType::WaterRace), ActivityState::CanJoin);
    EXPECT_TRUE(Race()->NeedShowFlow());
    EXPECT_EQ(Race()->GetCurrentPlayer()->GetClientNowScore(), 0);
    EXPECT_EQ(Race()->GetFinishReward(), "");
    EXPECT_EQ(Race()->GetAllPlayers().size(), 5u);
}

// The loop ends on 2026-03-16 at 00:00 and the clock is set one second past it. A race already
// completed still reports a timeout then, next to its earlier "complete", and keeps its reward.
// The claim pays it and moves on to loop 1203.
TEST_F(WaterRaceRulesTest, ACompletedRaceLeftToTheLoopEndExpiresAndCanStillBeClaimed) {
    SetGame("water_race_level_get_multiple,5\n");
    Join();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Win());
    ASSERT_EQ(StateOf(ActivityType::WaterRace), ActivityState::Completed);
    SetNow(DateTime(2026, 3, 16, 0, 0, 1));
    Tick();
    ASSERT_EQ(StateOf(ActivityType::WaterRace), ActivityState::Expired);
    EXPECT_EQ(Count("activity_race_end complete"), 1u);
    EXPECT_EQ(Count("activity_race_end timeout"), 1u);
    EXPECT_EQ(Race()->GetFinishReward(), "100_300;502_1");
    ASSERT_TRUE(Claim(1));
    EXPECT_EQ(root.seen.back(), "EventActivityRaceEnd 1");
    // The next loop opens at once.
    EXPECT_EQ(StateOf(ActivityType::WaterRace), ActivityState::CanJoin);
    EXPECT_EQ(Request::GetInfo<IInfo>(ActivityType::WaterRace)->GetLoopInfo()->Id, 1203);
}

TEST_F(WaterRaceRulesTest, AnExpiryWaitingForTheStrategyEndsAfterFiveSeconds) {
    WaitForModuleData();
    Join();
    // With a bot model set, the expiry first asks the strategy for fresh bots and holds its report
    // back; the pending flag is saved meanwhile. Nothing answers here, so the wait runs its full
    // length.
    Record().mutable_pvpactivityrecord()->set__botmodel("water_model");
    std::int32_t asked = 0;
    auto off = Zur::IZurActService::GetInstance()->On<Zur::ZurActActivityBotUpdated>(
        [&asked](auto, const std::string&, const Zur::ZurActActivityBotUpdated&) -> engine::Routine {
            ++asked;
            return {};
        });
    SetNow(DateTime(2026, 3, 16, 0, 0, 1));
    Tick();
    ASSERT_EQ(StateOf(ActivityType::WaterRace), ActivityState::Expired);
    EXPECT_GE(asked, 1);
    EXPECT_EQ(Count("activity_race_end timeout"), 0u);
    EXPECT_TRUE(Record().expiryreportpending());
    // The tick that expired the race does not count: four more leave the report pending and the
    // fifth sends it.
    for (int second = 0; second < 4; ++second) Tick();
    EXPECT_EQ(Count("activity_race_end timeout"), 0u);
    Tick();
    off();
    EXPECT_EQ(Count("activity_race_end timeout"), 1u);
    EXPECT_FALSE(Record().expiryreportpending());
    // Once sent, the report must not come again on later ticks.
    for (int second = 0; second < 10; ++second) Tick();
    EXPECT_EQ(Count("activity_race_end timeout"), 1u);
}

// The wait is not resumed after a restart: the saved flag makes the start itself send the report,
// with no ticks in between, and clears it.
TEST_F(WaterRaceRulesTest, ARestartDuringTheExpiryWaitReportsAtLoad) {
    WaitForModuleData();
    Join();
    Record().mutable_pvpactivityrecord()->set__botmodel("water_model");
    SetNow(DateTime(2026, 3, 16, 0, 0, 1));
    Tick();
    ASSERT_TRUE(Record().expiryreportpending());
    Launch();  // a new start of the activity systems over the saved state
    EXPECT_EQ(Count("activity_race_end timeout"), 1u);
    EXPECT_FALSE(Record().expiryreportpending());
}

// A claim does not sit out the five seconds: the report is there as soon as the claim returns. The
// flag is cleared with it, so the ticks that follow must not send a second one.
TEST_F(WaterRaceRulesTest, AClaimDuringTheExpiryWaitReportsTheExpiryFirst) {
    WaitForModuleData();
    Join();
    Record().mutable_pvpactivityrecord()->set__botmodel("water_model");
    SetNow(DateTime(2026, 3, 16, 0, 0, 1));
    Tick();
    ASSERT_EQ(StateOf(ActivityType::WaterRace), ActivityState::Expired);
    ASSERT_TRUE(Claim(1));
    EXPECT_EQ(Count("activity_race_end timeout"), 1u);
    EXPECT_FALSE(Record().expiryreportpending());
    for (int second = 0; second < 10; ++second) Tick();
    EXPECT_EQ(Count("activity_race_end timeout"), 1u) << "nothing more once the race ended";
}

TEST(RuleSystemHelpersTest, StoredNumbersReadAsEnumValuesOrZero) {
    struct Case {
        std::int32_t stored;
        ActivityState state;
        bool defined;
    };
    // 15 lies between the defined values 0 and 20, so a simple range check would accept it.
    // `IsDefined` is what tells such a number from a stored 0, as both read as `NotEnable`.
    const Case cases[] = {{15, ActivityState::NotEnable, false},
                          {20, ActivityState::Active, true},
                          {40, ActivityState::Completed, true},
                          {-1, ActivityState::NotEnable, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(EnumHelper::GetEnumFromInt<ActivityState>(c.stored), c.state) << c.stored;
        EXPECT_EQ(EnumHelper::IsDefined<ActivityState>(c.stored), c.defined) << c.stored;
    }
}

// The two costs use -1 for "never stored", which keeps them apart from a real cost of 0, while the
// item count starts at 0. `Clear` must bring back these same values, even for a cost recorded just
// before.
TEST(RuleSystemHelpersTest, AFreshAndAClearedUserInfoReadZeroAndMinusOne) {
    Corvane::ServerData::Requests::ActivityRelated::Attributes::ActivityRankingUserInfo fresh;
    Pb::ActivityRankingUserInfo stored;
    stored.set_useritem(7);
    stored.set_usercostbeforesystem(30);
    Corvane::ServerData::Requests::ActivityRelated::Attributes::ActivityRankingUserInfo loaded(stored);
    EXPECT_EQ(loaded.LoadUserItem(), 7);
    EXPECT_EQ(loaded.LoadUserCostBeforeSystem(), 30);
    EXPECT_EQ(loaded.LoadUserCost(), -1);  // never stored
    loaded.RecordUserCost(12);
    loaded.Clear();
    for (const auto* info : {&fresh, &loaded}) {
        EXPECT_EQ(info->LoadUserItem(), 0);
        EXPECT_EQ(info->LoadUserCostBeforeSystem(), -1);
        EXPECT_EQ(info->LoadUserCost(), -1);
    }
    EXPECT_EQ(fresh.LoadUserId(), 1);
}

TEST_F(WaterRaceRulesTest, TypedValuesOfARecordWithoutThemReadTheirDefaults) {
    Launch();
    // Start values differ from the defaults, so the loads must overwrite them and not merely leave
    // them alone.
    bool flag = true;
    std::int32_t number = 5;
    std::vector<float> scores{1};
    // The pass keeps none of these values; an absent record neither.
    for (auto type : {ActivityType::DuzeVezu, static_cast<ActivityType>(77)}) {
        PersistHelper::LoadActivityInfo(type, flag);
        PersistHelper::LoadActivityInfo(type, number);
        PersistHelper::LoadActivityInfo(type, scores);
        EXPECT_FALSE(flag);
        EXPECT_EQ(number, 0);
        EXPECT_TRUE(scores.empty());
        // Storing to a type with no place for the value is expected to return quietly.
        PersistHelper::RecordActivityInfo(type, std::vector<float>{3});
    }
    // A record is found only under an activity that holds this record type: id 2 gives null, the
    // race's own id does not.
    EXPECT_EQ(PersistHelper::LoadRecord<Pb::water_race_record>(2), nullptr);
    EXPECT_NE(PersistHelper::LoadRecord<Pb::water_race_record>(kRace), nullptr);
}

}  // namespace
}  // namespace activitytest
