/*
 * Checks how race bots gain cups over time and how the controllers around them create, dress and
 * update them. Single-bot tests take a bot from the fixture's BotAt, advance it with TryUpdateInfo
 * and read the outcome through the record they share with it. Controller tests call InitBots or
 * InitBotInfos first, because the later calls work on the bots made there, and then look at the
 * local scores, the borrowed users or the act sent to a listener. The last test runs without the
 * fixture, so it sets up and resets the host itself.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "pvp_test_support.h"

namespace pvptest {
namespace {

using Bot::ActivityBot;
using Bot::ActivityBotController;

class RaceBotsTest : public PvpTest {
protected:
    // Each test gets a fresh configuration with two bots and may overwrite parts of it before it
    // builds a bot or a controller.
    RaceBotsTest() {
        config = engine::GameObject::Create("race")->AddComponent<PvpConfig>();
        config->basicRawMeta = Raw::ActivityBasicRawMeta{};
        config->basicRawMeta->activityId = 11;
        config->botCalculateDuration = 10;
        // Counted in minutes: an unforced update 30 seconds after the last one is refused, one
        // after 5 minutes is applied.
        config->botRefreshDuration = 1;
        // The second argument of BotRow is the initial score, so the bots begin at 3 and 4 cups.
        config->botRawMetas = std::vector<Raw::ActivityBotRawMeta>{BotRow(1, 3), BotRow(2, 4)};
    }

    // A bot at `score` computed up to Start().
    std::unique_ptr<ActivityBot> BotAt(float score, Raw::ActivityBotRawMeta row = BotRow(1)) {
        // The record is shared with the bot, so a test sees the new score and time here after an
        // update. Each call replaces it, which lets a loop start every case from the same state.
        entry = std::make_shared<ActivityBotRecord>(row.botUserId, "Rix", score, Start());
        return std::make_unique<ActivityBot>(entry, row, 1.0f, *config);
    }

    PvpConfig* config = nullptr;
    // Points at the record of the bot made last; a bot from an earlier BotAt call is no longer
    // visible through it.
    std::shared_ptr<ActivityBotRecord> entry;
    ActivityBotEnterModel user{0, 0, 10000000, false};  // far behind: the bot is ahead, normalV 2
};

TEST_F(RaceBotsTest, CatchUpInWholeStepsAndARest) {
    struct Case {
        double minutes, interval;
        float score;  // 2 per minute from 10
    };
    // 25 minutes at an interval of 10 run as 10, 10 and a rest of 5, giving 10 + 25 * 2 = 60; an
    // interval of 5 divides evenly and must end at the same score. 5 minutes at 2 leave a rest of
    // 1 and give 20. An interval of 0 makes no step at all.
    for (const Case& c : {Case{25, 10, 60}, Case{25, 5, 60}, Case{5, 2, 20}, Case{3, 0, 10}}) {
        auto bot = BotAt(10);
        const DateTime to = Start().AddSeconds(static_cast<std::int64_t>(c.minutes * 60));
        // Even the zero interval reports true, so the return value alone does not prove that the
        // bot moved.
        EXPECT_TRUE(bot->TryUpdateInfo(false, to, user, c.interval));
        EXPECT_NEAR(entry->CupNumber(), c.score, 1e-3) << c.minutes << " at " << c.interval;
        // With no step made the clock must stay at Start(); moving it would lose the 3 minutes for
        // later updates.
        EXPECT_EQ(entry->LastTime(), c.interval > 0 ? to : Start()) << c.minutes << " at " << c.interval;
    }
}

TEST_F(RaceBotsTest, EachStepPicksItsSpeedFromTheScoreReached) {
    // The user holds 12 cups: the bot at 10 runs at quickV 3, then passes at 13 and slows to 2.
    user.UserCupNumber = 12;
    auto bot = BotAt(10);
    // Two one-minute steps: 10 + 3 = 13, then 13 + 2 = 15. Choosing the speed once for the whole
    // span would give 16.
    EXPECT_TRUE(bot->TryUpdateInfo(true, Start().AddSeconds(120), user, 1));
    EXPECT_NEAR(entry->CupNumber(), 15, 1e-4);
}

TEST_F(RaceBotsTest, TheTuningIsReadOncePerUpdate) {
    // The last value doubles the speed here; the test counts the reads to show that 25 steps share
    // one reading.
    host->tuning = {1, 1.0f, 2.0f};
    auto bot = BotAt(1);
    EXPECT_TRUE(bot->TryUpdateInfo(false, Start().AddSeconds(25 * 60), user, 1));
    EXPECT_EQ(host->tuningReads, 1);
    EXPECT_NEAR(entry->CupNumber(), 101, 1e-3);  // 25 steps of normalV 2 doubled
}

TEST_F(RaceBotsTest, ClockAndRefreshRules) {
    struct Case {
        const char* what;
        std::int64_t seconds;  // after Start()
        bool force;
        bool applied;
        float score;
    };
    // The first two cases are forced and still refused, so force skips the refresh wait but not
    // the rule that time must have moved forward. The forced 30 seconds are shorter than the
    // 10-minute interval and run as a rest of half a minute: 10 + 0.5 * 2 = 11.
    for (const Case& c :
         {Case{"earlier", -60, true, false, 10}, Case{"same time", 0, true, false, 10},
          Case{"30 s unforced", 30, false, false, 10}, Case{"30 s forced", 30, true, true, 11}}) {
        auto bot = BotAt(10);
        EXPECT_EQ(bot->TryUpdateInfo(c.force, Start().AddSeconds(c.seconds), user, 10), c.applied) << c.what;
        EXPECT_NEAR(entry->CupNumber(), c.score, 1e-4) << c.what;
    }
}

TEST_F(RaceBotsTest, AWeeklyRefreshLeavesA700MinuteOldBotUnlessForced) {
    // 700 minutes fall short of this wait, so only force can move the bot.
    config->botRefreshDuration = 720;
    auto bot = BotAt(10);
    EXPECT_FALSE(bot->TryUpdateInfo(false, Start().AddSeconds(700 * 60), user, 360));
    EXPECT_FLOAT_EQ(entry->CupNumber(), 10);
    // The refused call left the clock alone, so this one still covers the full 700 minutes: steps
    // of 360 and 340 at 2 a minute add 1400 to the 10.
    EXPECT_TRUE(bot->TryUpdateInfo(true, Start().AddSeconds(700 * 60), user, 360));
    EXPECT_NEAR(entry->CupNumber(), 1410, 1e-2);
}

TEST_F(RaceBotsTest, TheFirstUpdateOnlyStampsTheClockAtTheInitialScore) {
    auto row = BotRow(1, 6);
    // Built without a time, which marks a bot that was never computed. Its 50 cups must give way
    // to the row's initial 6.
    entry = std::make_shared<ActivityBotRecord>(1, "Rix", 50);
    ActivityBot bot(entry, row, 1, *config);
    // False although the record changes: score and clock are set, but no time has been played yet.
    EXPECT_FALSE(bot.TryUpdateInfo(false, Start(), user, 2));
    EXPECT_FLOAT_EQ(entry->CupNumber(), 6);
    EXPECT_EQ(entry->LastTime(), Start());
    // Five minutes from the stamped time, in steps of 2, 2 and 1, add 10 to the initial 6.
    EXPECT_TRUE(bot.TryUpdateInfo(false, Start().AddSeconds(300), user, 2));
    EXPECT_NEAR(entry->CupNumber(), 16, 1e-4);
}

TEST_F(RaceBotsTest, InitBotsMakesEntriesOnceWithNamesOfTheHost) {
    Info info;
    PvpRecord record;
    ActivityBotController controller(info, *config, record);
    auto [made, entries, hadNone] = controller.InitBots(1);
    EXPECT_TRUE(made);
    EXPECT_TRUE(hadNone);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_NE(entries[0]->Name(), entries[1]->Name());
    EXPECT_FLOAT_EQ(entries[1]->CupNumber(), 4);
    // A second call on the same record must hand back the stored entries, or the bots would lose
    // their progress.
    auto [madeAgain, again, hadNoneAgain] = controller.InitBots(1);
    EXPECT_FALSE(madeAgain);
    EXPECT_FALSE(hadNoneAgain);
    // Compares pointers: the very same entry is returned, not an equal copy.
    EXPECT_EQ(again[0], entries[0]);

    host->names.clear();
    // A new record is needed because the first one already holds named bots. With no names left
    // the bot's user id serves as its name.
    PvpRecord other;
    auto [m, unnamed, h] = ActivityBotController(info, *config, other).InitBots(1);
    EXPECT_EQ(unnamed[0]->Name(), "1");
}

TEST_F(RaceBotsTest, DisplayUsersDressTheBotsFreshNamedUsersFirst) {
    config->botRawMetas = std::vector<Raw::ActivityBotRawMeta>{BotRow(1), BotRow(2), BotRow(3)};
    // The user with the generated-looking name comes first on purpose: the bots must pick by name,
    // not by list order.
    host->users = {std::make_shared<User>("p", "Player_9"), std::make_shared<User>("n", "Nia")};
    Info info;
    info.state = ActivityState::CanJoin;
    PvpRecord record;
    PvpBotController bots(info, *config, record);
    // Start has to run before the check below, since it asks the host for users under the activity
    // id 11 taken from the configuration.
    bots.Start();
    EXPECT_EQ(host->requested, std::vector<std::string>{"11"});
    const auto entries = bots.InitBotInfos(1);
    EXPECT_EQ(entries[0]->FakeUserId(), "n");
    EXPECT_EQ(entries[1]->FakeUserId(), "p");
    // Two users for three bots leave the last one undressed; no user is given out twice.
    EXPECT_EQ(entries[2]->FakeUserId(), "");

    // Once joinable again, a new fresh user goes to the undressed bot before any used one.
    host->users.push_back(std::make_shared<User>("q", "Quin"));
    // Runs the update callbacks with the state still CanJoin, which makes the controller look at
    // the users again.
    info.Tell();
    EXPECT_EQ(entries[2]->FakeUserId(), "q");
    // A bot that already has a user keeps it, so players do not see its identity change.
    EXPECT_EQ(entries[0]->FakeUserId(), "n");
}

TEST_F(RaceBotsTest, TheStrategyGetsTheActWithEveryStoredBotAndNoLocalMove) {
    Info info;
    info.loop = LoopInfo(4, Start(), Start().AddDays(3));
    PvpRecord record;
    // Naming a model sends the update out as an act instead of running the built-in speeds.
    record.SetBotModel("race_model");
    ActivityBotController controller(info, *config, record);
    controller.InitBots(1);
    // Puts both bots at 5 cups and at Start(), so that a local move over the next 10 minutes would
    // show in the score.
    for (const auto& bot : controller.Bots()) bot->GetInfo()->Update(5, Start());
    std::vector<Zur::ZurActActivityBotUpdated> seen;
    auto off = Zur::IZurActService::GetInstance()->On<Zur::ZurActActivityBotUpdated>(
        [&seen](auto, const std::string&, const Zur::ZurActActivityBotUpdated& act) -> engine::Routine {
            seen.push_back(act);
            // An empty routine is finished at once, so the update has nothing to wait for.
            return {};
        });
    // The four values differ from each other, so a mix-up of fields in the act would fail a check
    // below.
    ActivityBotEnterModel enter{3, 7, 10000000, true};
    controller.UpdateBotInfos(true, Start().AddSeconds(600), enter);
    off();
    ASSERT_EQ(seen.size(), 1u);
    const auto& act = seen[0];
    EXPECT_EQ(act.activityName, "test_race");
    EXPECT_EQ(act.activityId, 11);
    EXPECT_EQ(act.startTime, Bot::UnixSeconds(Start()));
    EXPECT_EQ(act.endTime, Bot::UnixSeconds(Start().AddDays(3)));
    EXPECT_EQ(act.userCupNumber, 3);
    EXPECT_EQ(act.userCost, 7);
    EXPECT_EQ(act.userCupNumberMax, 10000000);
    EXPECT_TRUE(act.isForce);
    EXPECT_TRUE(act.needStop);
    // No grade is set up in this test, and the act carries that as empty text.
    EXPECT_EQ(act.grade, "");
    ASSERT_EQ(act.botInfos.size(), 2u);
    const auto* second = act.botInfos[1].As<Bot::BotLuaInput>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->BotUserId, 2);
    EXPECT_FLOAT_EQ(second->CupNumber, 5);
    // Ten minutes have passed, yet the score is still 5: with a listener present, moving the bots
    // is left to the strategy.
    EXPECT_FLOAT_EQ(controller.Bots()[0]->GetInfo()->CupNumber(), 5);
}

TEST_F(RaceBotsTest, AStrategyThatNeverAnswersHoldsTheUpdateAtMostTheWait) {
    Info info;
    PvpRecord record;
    record.SetBotModel("race_model");
    ActivityBotController controller(info, *config, record);
    controller.InitBots(1);
    auto off = Zur::IZurActService::GetInstance()->On<Zur::ZurActActivityBotUpdated>(
        [](auto, const std::string&, const Zur::ZurActActivityBotUpdated&) -> engine::Routine {
            // Yields forever, so the update can return only by giving up its wait.
            for (;;) co_yield engine::NextFrame;
        });
    const auto begun = std::chrono::steady_clock::now();
    controller.UpdateBotInfos(true, Start().AddSeconds(600), user);
    const auto waited = std::chrono::steady_clock::now() - begun;
    // A generous upper bound, not the exact wait, so a slow machine does not fail the test.
    EXPECT_LT(waited, std::chrono::seconds(3));
    off();
}

// No engine: no act bus.
TEST(RaceBotsWithoutActBus, TheBuiltInModelRunsAndTheLackIsLoggedOnce) {
    std::vector<corvane::testing::LoggedLine> lines;
    corvane::testing::LogCapture capture;
    Basic::Log::LogManager::Instance().AddLogger(std::make_unique<corvane::testing::LogRecorder>(&lines));
    auto host = std::make_shared<Host>();
    // One host object fills the three roles that Initialize asks for.
    TileProvider::Initialize(host, host, host);
    PvpConfig config;
    config.botCalculateDuration = 10;
    config.botRefreshDuration = 1;
    config.botRawMetas = std::vector<Raw::ActivityBotRawMeta>{BotRow(1)};
    Info info;
    PvpRecord record;
    // A model is named, so the controller tries the bus first; without it the built-in speeds must
    // take over.
    record.SetBotModel("race_model");
    ActivityBotController controller(info, config, record);
    controller.InitBots(1);
    const DateTime start(2026, 3, 10, 12);
    controller.Bots()[0]->GetInfo()->Update(0, start);
    ActivityBotEnterModel behind{0, 0, 10000000, false};
    // Starting level at 0, the first call adds 10 * 3 = 30. The second finds the bot ahead and
    // adds 10 * 2, which makes 50.
    controller.UpdateBotInfos(true, start.AddSeconds(600), behind);
    controller.UpdateBotInfos(true, start.AddSeconds(1200), behind);
    // Level with the user: quickV 3 for a 10-minute step, then ahead: normalV 2.
    EXPECT_NEAR(controller.Bots()[0]->GetInfo()->CupNumber(), 50, 1e-3);
    int logged = 0;
    // Counts only fatal lines with this text, so other log output does not disturb the result. Two
    // updates ran, but one line is expected.
    for (const auto& line : lines)
        logged += line.fatal && line.msg.find("has no act bus") != std::string::npos;
    EXPECT_EQ(logged, 1);
    // The host and the singletons are global, so they are cleared here to keep later tests
    // independent of this one.
    TileProvider::Reset();
    QxLib::Basic::Pattern::ResetAllSingletonsForTests();
}

}  // namespace
}  // namespace pvptest
