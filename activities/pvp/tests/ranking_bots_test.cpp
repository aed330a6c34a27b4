/*
 * Checks the table-driven ranking bots: how TryUpdateInfo advances a score, which speed
 * GetOriginalSpeed picks, and which difficulty applies to a given join. The fixture installs a
 * settings table before any bot is made, and the weekly refresh wait and the difficulty lists are
 * read from it. BotAt then builds a bot whose clock stands at Start(), so the expected scores are
 * minutes times speed.
 */
#include "activities/pvp/ranking_bots.h"

#include <gtest/gtest.h>

#include "pvp_test_support.h"
#include "state/config/csv_table_source.h"

namespace pvptest {
namespace {

using namespace Corvane::ServerData::Requests::ActivityRelated;
using namespace Corvane::ServerData::Requests::ActivityRelated::BotRelated;

class RankingBotsTest : public PvpTest {
protected:
    RankingBotsTest() {
        tables = Corvane::Config::CsvTableSource::Install();
        // A header and two filler rows come before the data, and a bar separates the numbers of a
        // list. The empty random list of the golden cup is deliberate, as is the lack of any
        // difficulty keys for the bumper duel.
        tables->SetTableText(
            "config_server_game",
            "Key,Value\n-,-\n-,-\n"
            "water_race_difficulty_firstn,0.8|0.9\nwater_race_difficulty_random,1.0|1.1|1.2\n"
            "golden_cup_difficulty_firstn,0.7\ngolden_cup_difficulty_random,\n"
            "weekly_contest_bot_refresh_duration,720\n");
    }

    // A bot computed up to Start(); `user` behind it: normalV 2 a minute.
    ActivityRankingBot BotAt(float score, ActivityType type = ActivityType::WaterRace) {
        StrategyRow row;
        row.BotUserId = 1;
        row.ActivityType = static_cast<std::int32_t>(type);
        row.TargetCost = 100;
        row.NormalV = 2;
        row.QuickV = 3;
        row.VerySlowV = 0.5f;
        row.SlowV = 1;
        row.InitialValue = 4;
        // The bot owns its info by value, so tests read results through GetInfo instead of a
        // shared record.
        return ActivityRankingBot(Attributes::ActivityRankingBotInfo(1, "Rix", score, Start()), row, 1);
    }

    std::shared_ptr<Corvane::Config::CsvTableSource> tables;
    ActivityRankingBotEnterModel user{0, 0, 0, false};
};

TEST_F(RankingBotsTest, CatchUpAndTheClockRules) {
    struct Case {
        const char* what;
        ActivityType type;
        std::int64_t minutes;
        bool force;
        double interval;
        bool applied;
        float score;
    };
    // 25 minutes at 2 a minute give 60 with either interval. The weekly bot at 700 minutes is
    // under the 720 of the table and stays put until forced, when steps of 360 and 340 bring it to
    // 1410. Force does not help the update to an earlier time.
    for (const Case& c : {Case{"25 at 10", ActivityType::WaterRace, 25, false, 10, true, 60},
                          Case{"25 at 5", ActivityType::WaterRace, 25, false, 5, true, 60},
                          Case{"earlier", ActivityType::WaterRace, -5, true, 5, false, 10},
                          Case{"weekly, 700 old", ActivityType::WeeklyContest, 700, false, 360, false, 10},
                          Case{"weekly, forced", ActivityType::WeeklyContest, 700, true, 360, true, 1410}}) {
        ActivityRankingBot bot = BotAt(10, c.type);
        const DateTime to = Start().AddSeconds(c.minutes * 60);
        EXPECT_EQ(bot.TryUpdateInfo(c.force, to, user, c.interval), c.applied) << c.what;
        EXPECT_NEAR(bot.GetInfo().CupNumber(), c.score, 1e-2) << c.what;
        // A refused update must leave the clock alone too, or the skipped minutes would never be
        // credited.
        EXPECT_EQ(bot.GetInfo().LastTime(), c.applied ? to : Start()) << c.what;
    }
}

TEST_F(RankingBotsTest, TheFirstUpdateStampsTheClockAtTheInitialScoreAndLevelCupsCountAsNotAhead) {
    StrategyRow row;
    row.ActivityType = 6;
    row.InitialValue = 4;
    row.QuickV = 3;
    row.SlowV = 1;
    row.TargetCost = 100;
    // No time is given, so the first update replaces the 50 cups with the initial 4, stamps the
    // clock and returns false.
    ActivityRankingBot fresh(Attributes::ActivityRankingBotInfo(1, "Rix", 50), row, 1);
    EXPECT_FALSE(fresh.TryUpdateInfo(false, Start(), user, 1));
    EXPECT_FLOAT_EQ(fresh.GetInfo().CupNumber(), 4);
    EXPECT_EQ(fresh.GetInfo().LastTime(), Start());

    // 12.7 cups against the user's 12 count as level: a lead of less than one cup is not being
    // ahead.
    ActivityRankingBot level(Attributes::ActivityRankingBotInfo(1, "Rix", 12.7f, Start()), row, 1);
    // Not ahead and nothing spent gives QuickV. Once the user's cost reaches the target of 100,
    // the next line expects SlowV.
    EXPECT_FLOAT_EQ(level.GetOriginalSpeed({12, 0, 0, false}, 100), 3);
    EXPECT_FLOAT_EQ(level.GetOriginalSpeed({12, 100, 0, false}, 100), 1);
}

TEST_F(RankingBotsTest, DifficultyListsPerActivity) {
    struct Case {
        ActivityType type;
        std::vector<float> joins;
    };
    // The water race takes joins 1 and 2 from the first list, then walks the second: joins 3 to 5
    // give 1.0, 1.1 and 1.2, and join 6 wraps round to 1.0. The golden cup has one first entry and
    // an empty second list, so later joins fall back to 1, as does an activity without lists.
    for (const Case& c :
         {Case{ActivityType::WaterRace, {0.8f, 0.9f, 1.0f, 1.1f, 1.2f, 1.0f}},
          Case{ActivityType::GoldenCup, {0.7f, 1, 1}}, Case{ActivityType::BumperDuel, {1, 1}}}) {
        ActivityRankingBotDifficulty difficulty(c.type, [] { return 1; });
        // Joins are counted from 1, hence the j + 1.
        for (std::size_t j = 0; j < c.joins.size(); ++j)
            EXPECT_FLOAT_EQ(difficulty.GetDifficultyU(static_cast<std::int32_t>(j + 1)), c.joins[j])
                << static_cast<int>(c.type) << " join " << j + 1;
    }
    // A join count of 0 comes before the first list entry, so the neutral 1 is expected and not
    // 0.8.
    ActivityRankingBotDifficulty none(ActivityType::WaterRace, [] { return 0; });
    EXPECT_FLOAT_EQ(none.GetBotDifficulty(), 1);
}

}  // namespace
}  // namespace pvptest
