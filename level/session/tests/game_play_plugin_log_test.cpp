/*
 * Plays small boards in a real game and checks which events, test actions, bookings and acts the
 * level session sends for them. The fixture puts recorders behind the server log and the AB log,
 * links its game as the current one, and gives the plugin log a clock that moves when a test moves
 * it. A test starts a level, calls the plugin hooks in the order play would, taps the tiles, and
 * then compares the recorded sequences. The last two tests leave the plugin log aside and look at
 * the booking and at the act bus.
 */
#include "level/session/game_play_plugin_log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/tests/game_test_support.h"
#include "engine/engine.h"
#include "level/session/game_play_act.h"
#include "level/session/game_play_events_helper.h"
#include "level/session/in_game_service.h"
#include "level/session/level_session_links.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/tile_acts/zur_tile_game_acts.h"
#include "remote_config/server_logs/server_log.h"
#include "state/store/reporter.h"

namespace {

using namespace boardgametest;
using Corvane::GamePlayer::Data::IServices::Game::PartStatus;
using Corvane::Home::Level::GamePlayPluginLog;
using Corvane::Home::Level::GamePlayPlugins;
using Corvane::Home::Level::LevelSessionLinks;

// One logged event, kept by value so it can be read after the logging call has returned.
struct Sent {
    std::string name;
    Logic::Dictionary params;
};

// Keeps the events meant for ES and drops those for other platforms, so an event sent to several
// of them appears once in the expected names. It writes through a pointer to the fixture's vector,
// which has to outlive it.
class RecordingSink final : public Infrastructure::ServerLogs::IServerLog {
public:
    explicit RecordingSink(std::vector<Sent>* sent) : sent_(sent) {}
    void DoLog(int platform, const std::string& name, Logic::Dictionary& params) override {
        if (platform == Infrastructure::ServerLogs::ES) sent_->push_back({name, params});
    }
    // The float is not recorded; the event goes through the same platform filter as one without
    // it.
    void DoLog(int platform, const std::string& name, float, Logic::Dictionary& params) override {
        DoLog(platform, name, params);
    }

private:
    std::vector<Sent>* sent_;
};

// Flattens each action to "name=value", for example "level_begin=1500", so that one vector
// comparison covers names, values and order.
class RecordingAb final : public Corvane::ServerData::IAbTestLog {
public:
    explicit RecordingAb(std::vector<std::string>* actions) : actions_(actions) {}
    void LogABAppAction(std::string_view name, std::int32_t value) override {
        actions_->push_back(std::string(name) + "=" + std::to_string(value));
    }

private:
    std::vector<std::string>* actions_;
};

class PluginLogTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // Reset before the sink is added: the other way round, the new sink would be thrown out
        // with the old ones.
        Infrastructure::ServerLogs::ServerLog::ResetForTests();
        Infrastructure::ServerLogs::ServerLog::AddLogger(std::make_unique<RecordingSink>(&sent_));
        Corvane::ServerData::IAbTestLog::SetInstance(std::make_shared<RecordingAb>(&ab_));
        // Assigning a fresh struct empties each link, so nothing set by another test remains. With
        // just the game linked, the log falls back to its answers for absent services, such as
        // "none" as the enter source and -1 as the first dead end.
        LevelSessionLinks::Current() = LevelSessionLinks{};
        LevelSessionLinks::Current().CurrentGame = [] { return &Game(); };
        // The clock lambda reads now_ at each call, so a test passes time by adding to now_
        // between two hooks.
        plugins_ =
            std::make_unique<GamePlayPlugins>(std::make_shared<GamePlayPluginLog>([this] { return now_; }));
    }
    void TearDown() override {
        // The plugins go first, while the links and recorders they may use are still in place. The
        // recorders are unregistered afterwards because they point into sent_ and ab_, which die
        // with the fixture.
        plugins_.reset();
        LevelSessionLinks::Current() = LevelSessionLinks{};
        Corvane::ServerData::IAbTestLog::SetInstance(nullptr);
        Infrastructure::ServerLogs::ServerLog::ResetForTests();
        BoardTest::TearDown();
    }
    // Writes the tiles as template "t" and starts a level with that single part. The last number
    // of each tile is its id, the one that shows up again in texts such as 1001x3.
    void Start(const std::vector<TileSpec>& tiles) {
        WriteTemplate(Record("t", 16, 8, tiles));
        Game().InitGame(Level({{"t", "1|0|0|1"}}));
    }
    void TapAll() {
        // The list is copied before the first tap, so the loop does not depend on what the taps do
        // to the board. The status is checked before each tap, which leaves the remaining tiles
        // untouched once the game is won or lost.
        const auto tiles = Game().GetLevelPlayDatas()[0]->TileDatas();
        for (const auto& tile : tiles)
            if (Game().GetPartStatus() == PartStatus::OnGoing) Game().OnClickTile(tile);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& event : sent_) names.push_back(event.name);
        return names;
    }
    // Searches from the back, so of several events with the same name the latest is returned. If
    // there is none, the test is marked failed and an empty dictionary comes back, letting the
    // caller's expectations run on without a crash. It is static because a reference to it is
    // returned.
    const Logic::Dictionary& Last(const std::string& name) const {
        for (auto it = sent_.rbegin(); it != sent_.rend(); ++it)
            if (it->name == name) return it->params;
        static const Logic::Dictionary none;
        ADD_FAILURE() << "no " << name;
        return none;
    }
    // Takes the first keys in the dictionary's own order, or fewer if it has fewer, which lets a
    // test check the order of fields as well as their presence.
    static std::vector<std::string> Keys(const Logic::Dictionary& params, std::size_t count) {
        std::vector<std::string> keys;
        for (const auto& entry : params)
            if (keys.size() < count) keys.push_back(entry.key);
        return keys;
    }
    // A missing key and a value of another type both give "(not text)", so a field that changes
    // its type fails the comparison just as a wrong value does.
    static std::string Text(const Logic::Dictionary& params, const char* key) {
        const auto* value = params.Find(key);
        return value && value->Is<std::string>() ? *value->As<std::string>() : "(not text)";
    }
    // The fallback is -999 and not -1, because -1 is a real value here: it is what
    // first_dead_end_level_progress holds when there was no dead end.
    static std::int32_t Int(const Logic::Dictionary& params, const char* key) {
        const auto* value = params.Find(key);
        return value && value->Is<std::int32_t>() ? *value->As<std::int32_t>() : -999;
    }

    // In milliseconds. It starts above zero, so a log that used the raw clock instead of a
    // difference would report 2500 and not 1500 in the first test.
    std::int64_t now_ = 1000;
    std::vector<Sent> sent_;
    std::vector<std::string> ab_;
    std::unique_ptr<GamePlayPlugins> plugins_;
};

// The 26 keys each event of a won level must start with, in this order. Adding, removing or moving
// one of these fields in the log needs the same change here; fields after the 26th are not
// compared.
const std::vector<std::string> kCommonThenBoosters{"level_template_id",
                                                   "level_id",
                                                   "level_dup_para",
                                                   "level_dup_para_id",
                                                   "dda_level_id",
                                                   "level_dda_status",
                                                   "tower_help_dda_param",
                                                   "level_index",
                                                   "level_part_count",
                                                   "level_part_index",
                                                   "level_play_count",
                                                   "level_value_test",
                                                   "win_on_first_try_progress",
                                                   "unlimited_life_time",
                                                   "unlimited_ingame_extra_space_time",
                                                   "level_type",
                                                   "undo_num",
                                                   "magneto_num",
                                                   "propeller_num",
                                                   "shuffle_num",
                                                   "new_undo_num",
                                                   "new_crane_num",
                                                   "new_magnet_num",
                                                   "new_shuffle_num",
                                                   "extra_space_num",
                                                   "extra_space_booster_num"};

TEST_F(PluginLogTest, AWonLevelReportsItsEnterBeginAndPassWithTheCommonFieldsFirst) {
    Start({{0, 0, 0, 1001}, {2, 0, 0, 1001}, {4, 0, 0, 1001}});
    plugins_->OnEnter();
    // This gap between enter and first click is what first_move_time and the level_begin action
    // report.
    now_ += 1500;
    plugins_->OnFirstClick();
    TapAll();
    ASSERT_EQ(Game().GetPartStatus(), PartStatus::Success);
    // Time in the background is not play time.
    plugins_->ToBackground();
    // The minute lies between ToBackground and ToForeground and must drop out. What counts is 1500
    // + 499 = 1999 ms, which is cut to 1 second; with the minute included the duration would be
    // 61.
    now_ += 60000;
    plugins_->ToForeground();
    now_ += 499;
    plugins_->OnWillExit();

    EXPECT_EQ(Names(), (std::vector<std::string>{"level_enter", "level_begin", "level_end"}));
    for (const auto& event : sent_)
        EXPECT_EQ(Keys(event.params, kCommonThenBoosters.size()), kCommonThenBoosters) << event.name;
    const auto& enter = Last("level_enter");
    EXPECT_EQ(Text(enter, "level_template_id"), "t");
    EXPECT_EQ(Int(enter, "level_part_index"), 1);
    EXPECT_EQ(Int(enter, "level_part_count"), 1);
    EXPECT_EQ(Text(enter, "enter_source"), "none");
    EXPECT_EQ(Int(enter, "extra_space_booster_num"), 0) << "the pre-game booster switch is off";
    EXPECT_EQ(Int(Last("level_begin"), "first_move_time"), 1500);
    const auto& end = Last("level_end");
    EXPECT_EQ(Text(end, "level_status"), "pass");
    EXPECT_EQ(Int(end, "level_duration"), 1) << "1999 ms of play";
    EXPECT_EQ(Int(end, "level_progress"), 100);
    EXPECT_EQ(Int(end, "level_match_count"), 1);
    EXPECT_EQ(Int(end, "first_dead_end_level_progress"), -1);
    EXPECT_EQ(Int(end, "tower_left_percent"), 0);
    // A pass appends five level_pass entries after the three level_end ones. The costs are all 0,
    // since nothing was spent in this game.
    EXPECT_EQ(ab_, (std::vector<std::string>{"level_enter=0", "level_begin=1500", "level_end=1",
                                             "level_end_result=1", "level_end_matches=1", "level_pass=1",
                                             "level_pass_cost=0", "level_pass_cost_revive=0",
                                             "level_pass_cost_prop=0", "level_pass_cost_life=0"}));
}

TEST_F(PluginLogTest, ALostLevelReportsItsDeadEndsFullTrayAndFail) {
    // The first eight tiles all have different ids, and the two that would complete 1001 come
    // last. Tapped in this order, the game is lost before three alike are together, which is why
    // progress and matches stay 0.
    Start({{0, 0, 0, 1001},
           {2, 0, 0, 1002},
           {4, 0, 0, 1003},
           {6, 0, 0, 1004},
           {8, 0, 0, 1005},
           {10, 0, 0, 1006},
           {12, 0, 0, 1007},
           {14, 0, 0, 1008},
           {0, 2, 0, 1001},
           {2, 2, 0, 1001}});
    plugins_->OnEnter();
    plugins_->OnFirstClick();
    // These three calls give two level_dead_end events, and the second carries dead_end_times 2:
    // the count runs on through the level.
    plugins_->OnHighPressure(true);
    plugins_->OnHighPressure(false);
    plugins_->OnHighPressure(false);
    TapAll();
    ASSERT_EQ(Game().GetPartStatus(), PartStatus::Failed);
    plugins_->OnBagFull();
    plugins_->OnWillExit();

    EXPECT_EQ(Names(), (std::vector<std::string>{"level_enter", "level_begin", "level_dead_end",
                                                 "level_dead_end", "level_bag_full", "level_end"}));
    EXPECT_EQ(Int(Last("level_dead_end"), "dead_end_times"), 2);
    const std::int32_t progress = Int(Last("level_bag_full"), "level_progress");
    EXPECT_EQ(progress, 0) << "nothing matched away";
    EXPECT_EQ(Text(Last("level_end"), "level_status"), "fail");
    // The first two entries, for enter and begin, are skipped. Dead ends leave no action here
    // although they are logged as events, while the full tray leaves one.
    EXPECT_EQ(std::vector<std::string>(ab_.begin() + 2, ab_.end()),
              (std::vector<std::string>{"level_bag_full=0", "level_end=0", "level_end_result=0",
                                        "level_end_matches=0", "level_fail=1"}));
}

TEST_F(PluginLogTest, ALevelLeftWhilePlayingReportsAnExitAndAnEmptyBoardReportsNoProgress) {
    Start({{0, 0, 0, 1001}, {2, 0, 0, 1001}, {4, 0, 0, 1001}});
    plugins_->OnEnter();
    // The game is still going on, so the end is an "exit": the three level_end actions follow, but
    // neither level_pass nor level_fail. There was no first click either, so a single entry is
    // skipped in the comparison below.
    plugins_->OnWillExit();
    EXPECT_EQ(Text(Last("level_end"), "level_status"), "exit");
    EXPECT_EQ(std::vector<std::string>(ab_.begin() + 1, ab_.end()),
              (std::vector<std::string>{"level_end=0", "level_end_result=0", "level_end_matches=0"}));

    // The link is set but returns null, which is a different case from an empty link. The helper
    // has to answer with no fields and progress 0.
    LevelSessionLinks::Current().CurrentGame = [] { return nullptr; };
    EXPECT_EQ(Corvane::Home::Level::GamePlayEventsHelper::GetEsLevelCommonFields().Count(), 0u);
    EXPECT_EQ(Corvane::Home::Level::GamePlayEventsHelper::GetLevelProgress(), 0);
}

TEST_F(PluginLogTest, AWonLevelIsBookedWithItsRewardsTilesAndGoldenCounts) {
    WriteTemplate(Record("t", 16, 8, {{0, 0, 0, 1001}, {2, 0, 0, 1001}, {4, 0, 0, 1001}}));
    auto level = Level({{"t", "1|0|0|1"}}, LevelType::Hard);
    // Coins and stars belong to the level, so they are set before InitGame receives it; Start()
    // leaves no room for that.
    level.SetLevelCoin(20);
    level.SetLevelStar(2);
    Game().InitGame(level);
    // Raises the collected count alone, which gives "golden 1/0": one collected, a total of zero.
    Game().LevelStatistics()->AddGoldenTile();
    std::vector<std::string> booked;
    Corvane::Home::Level::InGameService::Booking booking;
    // The callback turns all it receives into one line of text, so a single comparison covers the
    // arguments and the model.
    booking.finish = [&booked](
                         std::int32_t collect, std::int32_t coin, std::int32_t star,
                         const Corvane::ServerData::Requests::ActivityRelated::LevelPassUpdateModel& model) {
        std::string tiles;
        for (const auto& [id, count] : model.LevelTilesInfo)
            tiles += std::to_string(id) + "x" + std::to_string(count);
        booked.push_back(std::to_string(collect) + " " + std::to_string(coin) + " " + std::to_string(star) +
                         " type " + std::to_string(model.LevelType) + " cup " +
                         std::to_string(model.CupPower) + " tiles " + tiles + " golden " +
                         std::to_string(model.CollectGoldenCount) + "/" +
                         std::to_string(model.TotalGoldenCount));
    };
    // No tile has been tapped: the pass comes from the status given here, and 1001x3 counts tiles
    // that are still on the board. In the result, 7 is the second argument, 20 and 2 are the
    // level's coins and stars, type 1 is Hard, and the cup power is 1 in spite of the two stars.
    Corvane::Home::Level::InGameService(booking).LevelEnd(Corvane::Home::Level::PartStatus::Success, 7);
    EXPECT_EQ(booked, (std::vector<std::string>{"7 20 2 type 1 cup 1 tiles 1001x3 golden 1/0"}));
}

TEST_F(PluginLogTest, TheActsFollowTheLevelWithItsEndTypeAndTheTilesMatchedAway) {
    // The acts are handled by routines, so an engine has to exist and run frames before the
    // handlers' records can be read.
    engine::Engine engine;
    auto* bus = Zur::IZurActService::GetInstance();
    ASSERT_NE(bus, nullptr);
    std::vector<std::string> acts;
    auto record = [&acts](const std::string& name, const Zur::LevelBaseInfo& info) {
        acts.push_back(name + " " + std::to_string(info.LevelIndex) + " " +
                       std::to_string(static_cast<int>(info.LevelType)));
    };
    auto offEnter = bus->On<Zur::ZurActTileLevelEnter>([&](auto, const std::string& name, const auto& act) {
        record(name, act.BaseInfo);
        return engine::Routine();
    });
    auto offBegin = bus->On<Zur::ZurActTileLevelBegin>([&](auto, const std::string& name, const auto& act) {
        record(name, act.BaseInfo);
        return engine::Routine();
    });
    auto offEnd = bus->On<Zur::ZurActTileLevelEnd>([&](auto, const std::string& name, const auto& act) {
        record(name, act.BaseInfo);
        std::string tiles;
        for (const auto& [id, count] : act.EliminatedTilesInfo)
            tiles += std::to_string(id) + "x" + std::to_string(count);
        acts.push_back("end type " + std::to_string(static_cast<int>(act.EndType)) + " " + tiles);
        return engine::Routine();
    });
    Start({{0, 0, 0, 1001}, {2, 0, 0, 1001}, {4, 0, 0, 1001}});
    Corvane::Home::Level::GamePlayAct act;
    act.OnEnter();
    act.OnFirstClick();
    // Leaving while the game is still going on gives end type 1 with no tiles. After the win, the
    // second call gives end type 0 with 1001x3.
    act.OnWillExit();
    // Lets the first three acts through before the taps change the board.
    engine.RunFrames(2);
    TapAll();
    ASSERT_EQ(Game().GetPartStatus(), PartStatus::Success);
    act.OnWillExit();
    engine.RunFrames(2);
    EXPECT_EQ(acts, (std::vector<std::string>{"zur_act_tile_level_enter 1 0", "zur_act_tile_level_begin 1 0",
                                              "zur_act_tile_level_end 1 0", "end type 1 ",
                                              "zur_act_tile_level_end 1 0", "end type 0 1001x3"}));
    // The handlers capture this test's locals by reference, so they have to be off the bus before
    // those go out of scope.
    offEnter();
    offBegin();
    offEnd();
    Zur::IZurActService::ResetForTests();
}

}  // namespace
