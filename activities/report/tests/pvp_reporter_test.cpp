/*
 * Checks both reporting routes against captured output: a fake logger collects what PvpReporter
 * writes to the server log, and a bus handler collects the act PvpEventReporter sends. The fixture
 * supplies the loop, config and record that the reporters read, so the expected numbers follow
 * from its constructor and each test's own setup.
 */
#include "activities/report/pvp_reporter.h"

#include <gtest/gtest.h>

#include "activities/pvp/tests/pvp_test_support.h"
#include "core/logic/value.h"
#include "engine/game_object.h"
#include "remote_config/server_logs/server_log.h"

namespace pvptest {
namespace {

using ActivityCore::Report::PvpEventReporter;
using ActivityCore::Report::PvpReporter;

struct Logged {
    std::string name;
    Logic::Dictionary values;
    std::int32_t Int(const char* key) const { return Logic::Value::IntValue(values.Get(key)); }
};

class EventLog final : public Infrastructure::ServerLogs::IServerLog {
public:
    explicit EventLog(std::vector<Logged>* seen) : seen_(seen) {}
    void DoLog(int platform, const std::string& name, Logic::Dictionary& values) override {
        // `platform` is tested as a bit mask, so an event sent to several platforms including ES
        // is still captured.
        if (platform & Infrastructure::ServerLogs::ES) seen_->push_back({name, values});
    }
    void DoLog(int, const std::string&, float, Logic::Dictionary&) override {}

private:
    std::vector<Logged>* seen_;
};

// The logger holds a raw pointer to `events`, so the destructor resets the loggers while that
// vector still exists.
class PvpReporterTest : public PvpTest {
protected:
    PvpReporterTest() {
        Infrastructure::ServerLogs::ServerLog::AddLogger(std::make_unique<EventLog>(&events));
        info.loop = LoopInfo(4, Start(), Start().AddDays(2));
        // The task indexes are 0, 1 and 1, hence the max_task_index of 1 expected below.
        config.pvpRewardRawMetas = std::vector<Raw::PvpRewardRawMeta>{
            RewardRow(0, 0, "coin:5"), RewardRow(1, 1, "a"), RewardRow(1, 2, "b")};
        config.botFirstNDifficulty = std::vector<float>{0.8f};
    }
    ~PvpReporterTest() override { Infrastructure::ServerLogs::ServerLog::ResetForTests(); }

    Info info;
    PvpConfig config;
    PvpRecord record;
    std::vector<Logged> events;
};

TEST_F(PvpReporterTest, TheRaceTasksReportWithTheRankAndTheDifficultyOnce) {
    auto reporter = std::make_shared<PvpReporter>(info, record, &config);
    ActivityBotDifficulty difficulty([] { return 1; }, config);
    PvpRankTask rank({RewardRow(1, 1, "a"), RewardRow(1, 2, "b")}, 11, reporter, record);
    // The rank task takes the reporter in its constructor, so the reporter can get its rank task
    // only afterwards. Without this link the rank would be logged as 0.
    reporter->SetRankTask(&rank);
    reporter->SetBotReporter(&difficulty);
    rank.UpdateCurrentRank(2);
    rank.SetTaskState(TaskState::Completed);
    rank.ClaimReward();
    // The second claim must log nothing: one completion and one reward make the two events.
    rank.ClaimReward();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "activity_complete_task");
    EXPECT_EQ(events[1].name, "activity_get_reward");
    for (const auto& e : events) {
        EXPECT_EQ(e.Int("rank"), 2);
        EXPECT_EQ(e.Int("max_task_index"), 1);
        EXPECT_EQ(e.Int("loop_id"), 4);
        EXPECT_FLOAT_EQ(Logic::Value::FloatValue(e.values.Get("difficulty")), 0.8f);
    }
    EXPECT_EQ(events[1].Int("reward_type"), 0);
}

TEST_F(PvpReporterTest, TheRaceEndActCarriesTheLevelsSinceTheRaceBegan) {
    record.RecordRaceStartLevel(40);
    record.RecordRaceStartLevelCost(100);
    host->level = 46;
    host->levelCost = 130;
    std::vector<Zur::ZurActActivityLog> seen;
    // The handler writes to the local `seen`, so it is removed by off() before the checks. The act
    // must have arrived by the time the report call returns.
    auto off = Zur::IZurActService::GetInstance()->On<Zur::ZurActActivityLog>(
        [&seen](auto, const std::string&, const Zur::ZurActActivityLog& act) -> engine::Routine {
            seen.push_back(act);
            return {};
        });
    PvpEventReporter races(info, config, record);
    // 46 - 40 gives 6 levels, 130 - 100 gives a cost of 30, and "Timeout" must arrive in lower
    // case.
    races.ReportActivityRaceEnd(1, "Timeout", 3);
    off();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].eventName, "activity_race_end");
    const auto& v = seen[0].eventValues;
    EXPECT_EQ(Logic::Value::StringValue(v.at("race_end_reason")), std::optional<std::string>("timeout"));
    EXPECT_EQ(Logic::Value::IntValue(v.at("level_sum")), 6);
    EXPECT_EQ(Logic::Value::IntValue(v.at("score_sum")), 6);
    EXPECT_EQ(Logic::Value::IntValue(v.at("cost_sum")), 30);
    EXPECT_EQ(Logic::Value::IntValue(v.at("rank")), 3);
}

}  // namespace
}  // namespace pvptest
