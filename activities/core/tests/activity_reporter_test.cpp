/*
 * Captures what the activity reporters send and compares names, field order and numbers. A logger
 * copies structured events into the fixture's list, and the race test also listens for acts on the
 * act service's bus. The fixture opens a golden cup loop on a fixed clock; each reporter test then
 * fills the reward tables, launches, and builds its reporter from the launched info, in that
 * order. The level sums are differences between the current level and a start level, which comes
 * from a preference string of type-level pairs or from the race record.
 */
#include "activities/core/activity_reporter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activity_test_support.h"
#include "core/platform/qx_preferences.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act_types/activity_acts.h"
#include "remote_config/server_logs/i_server_log.h"
#include "remote_config/server_logs/server_log.h"

namespace activitytest {
namespace {

using Corvane::ServerData::ServerLogic::ActivityRelated::ActivityReporterHelper;
using Corvane::ServerData::ServerLogic::ActivityRelated::BaseActivityReporter;
using Corvane::ServerData::ServerLogic::ActivityRelated::PvpEventReporter;
using QxFramework::QxPreferences;

// A copy of one logged event. The keys are listed apart from the fields because a lookup by name
// cannot show where a field stood, and the tests check positions.
struct Event {
    std::string name;
    std::vector<std::string> keys;
    Logic::Dictionary fields;
};

// Writes through a pointer to a list it doesn't own, so that list has to outlive the logger. Calls
// aimed at other platforms are dropped by the bit test, and the overload with a float value
// records nothing.
class EventLog final : public Infrastructure::ServerLogs::IServerLog {
public:
    explicit EventLog(std::vector<Event>* seen) : seen_(seen) {}
    void DoLog(int platform, const std::string& eventName, Logic::Dictionary& param) override {
        if (!(platform & Infrastructure::ServerLogs::ES)) return;
        Event event{eventName, {}, param};
        for (const auto& entry : param) event.keys.push_back(entry.key);
        seen_->push_back(std::move(event));
    }
    void DoLog(int, const std::string&, float, Logic::Dictionary&) override {}

private:
    std::vector<Event>* seen_;
};

// Gives the base reporter fixed answers that are easy to recognise: a common difficulty of -1 and
// a unique rank of 3. With the flag set, the unique fields also carry a difficulty of 0.5, which
// collides with the common key on purpose.
class CupReporter final : public BaseActivityReporter {
public:
    using BaseActivityReporter::BaseActivityReporter;
    bool uniqueDifficulty = false;

protected:
    float GetDifficulty() override { return -1.0f; }
    Logic::Dictionary GetUniqueFields() override {
        Logic::Dictionary fields{{"rank", Logic::Object(3)}};
        if (uniqueDifficulty) fields.Set("difficulty", Logic::Object(0.5f));
        return fields;
    }
};

class ActivityReporterTest : public ActivityTest {
protected:
    ActivityReporterTest() {
        Infrastructure::ServerLogs::ServerLog::AddLogger(std::make_unique<EventLog>(&events));
        // Type 4 opens from level 1 and is switched on. Its loop starts on day 1 at 8 and lasts 48
        // hours, so Monday 09:00 is one hour into it.
        SetActivities("4,4,Golden Cup,1,,1,T,,0,default,T\n");
        SetLoops("1,first,,4,T,1,8,48,\n");
        SetNow(DateTime(2026, 2, 23, 9));
        // Reset once the loop table and the clock are in place, so that what the manager works out
        // next comes from them.
        ActivityBiweeklyLoopManager::ResetForTests();
        UseRowTwo(system);
    }
    // This body runs before the members are destroyed, so the loggers are reset while the event
    // list they point to still exists.
    ~ActivityReporterTest() override { Infrastructure::ServerLogs::ServerLog::ResetForTests(); }
    // Dereferences the result unchecked: use it only for a field known to be present as a 32-bit
    // integer, so not for difficulty, which is a float.
    static std::int32_t Int(const Event& e, const char* key) { return *e.fields.Get(key).As<std::int32_t>(); }

    std::shared_ptr<TestSystem> system = std::make_shared<TestSystem>();
    std::vector<Event> events;
};

TEST_F(ActivityReporterTest, EventsCarryTheCommonFieldsThenTheirOwnThenTheUniqueOnes) {
    // The task indexes are 0, 2 and 1, out of order, so the expected 2 is the largest index and
    // neither the last row's nor the row count. The PvE row's index 9 must not win, as the pvp
    // rows decide here.
    tables->SetTableText("config_server_activity_pvp_reward",
                         std::string(kPvpHead) + "1,4,a,0,1,100_1,\n2,4,b,2,1,100_1,\n3,4,c,1,1,100_1,\n");
    SetPve("1,4,p,9,1,100_1,,\n");
    Launch();
    CupReporter reporter(Request::GetInfo<IInfo>(ActivityType::GoldenCup));
    // The level at the begin report becomes the start level that the end report measures from.
    SetLevel(40);
    reporter.ReportActivityBegin(0);
    auto& level = *storetest::Root().mutable_level();
    // Costs exist for 40 to 47, one level beyond each side of the range that counts. From 40 to 46
    // the levels passed are 41 to 46: six levels costing 261 together, without the 40 already
    // reached or the 47 still ahead.
    for (int l = 40; l <= 47; ++l) (*level.mutable_per_level_cost())[l] = l;
    SetLevel(46);
    reporter.uniqueDifficulty = true;
    reporter.ReportActivityEnd(1, 3);

    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "activity_begin");
    // The sink appends the game's own fields after the activity's.
    events[0].keys.resize(8);
    EXPECT_EQ(events[0].keys, (std::vector<std::string>{"name", "classic", "max_task_index", "loop_id",
                                                        "begin_times", "difficulty", "task_index", "rank"}));
    EXPECT_EQ(Int(events[0], "max_task_index"), 2);
    EXPECT_EQ(Int(events[0], "loop_id"), 1);
    EXPECT_EQ(*events[0].fields.Get("difficulty").As<float>(), -1.0f);
    EXPECT_EQ(events[1].name, "activity_end");
    EXPECT_EQ(Int(events[1], "level_sum"), 6);
    EXPECT_EQ(Int(events[1], "cost_sum"), 41 + 42 + 43 + 44 + 45 + 46);
    // The unique "difficulty" replaces the common one in its place.
    EXPECT_EQ(events[1].keys[5], "difficulty");
    EXPECT_EQ(*events[1].fields.Get("difficulty").As<float>(), 0.5f);
}

TEST_F(ActivityReporterTest, TheStartLevelListKeepsOneEntryPerTypeAndSkipsMalformedOnes) {
    ActivityReporterHelper helper;
    struct Case {
        const char* saved;
        std::int32_t type;
        std::int32_t start;
    };
    // An entry is a type, a dash and a level, with bars between entries. A type that isn't listed
    // reads 0, as does an empty text. An entry with a type that is no number or with no level is
    // passed over, so the later 6-52 is still found.
    const Case cases[] = {
        {"3-40|6-52", 6, 52}, {"3-40|6-52", 8, 0}, {"3-40|6-52", 3, 40},
        {"x-1|6-52", 6, 52},  {"6-|6-52", 6, 52},  {"", 6, 0},
    };
    for (const auto& c : cases) {
        QxPreferences::SetString(ActivityReporterHelper::KeyActivityEndInfoRecorder, c.saved);
        EXPECT_EQ(helper.GetStartLevel(c.type), c.start) << c.saved << " " << c.type;
    }
    QxPreferences::SetString(ActivityReporterHelper::KeyActivityEndInfoRecorder, "3-40|bad|6-52");
    SetLevel(60);
    // Recording drops the old entry for type 3 along with the unreadable one, keeps 6-52, and
    // appends 3-60 at the end.
    helper.RecordStartLevel(3);
    EXPECT_EQ(QxPreferences::GetString(ActivityReporterHelper::KeyActivityEndInfoRecorder), "6-52|3-60");

    // Levels 53 to 55 count; a stored cost for 52 or 56 does not.
    auto& level = *storetest::Root().mutable_level();
    for (int l = 52; l <= 56; ++l) (*level.mutable_per_level_cost())[l] = 10 * l;
    // The recorded start for type 6 is 52, so level 55 gives three levels and 1620 in cost. At
    // level 52 nothing has been passed and both numbers are 0.
    SetLevel(55);
    EXPECT_EQ(helper.GetPassedLevelsAndTotalLevelCost(6), std::make_pair(3, 530 + 540 + 550));
    SetLevel(52);
    EXPECT_EQ(helper.GetPassedLevelsAndTotalLevelCost(6), std::make_pair(0, 0));
}

TEST_F(ActivityReporterTest, ARaceEndSendsItsLogActThenTheTaskEnd) {
    tables->SetTableText("config_server_activity_pvp_reward",
                         std::string(kPvpHead) + "1,4,a,0,1,100_1,\n2,4,b,1,1,100_1,\n");
    Launch();
    auto* bus = Zur::IZurActService::GetInstance();
    ASSERT_TRUE(bus);
    std::vector<Zur::ZurActActivityLog> logs;
    std::vector<Zur::ZurActActivityTaskEnd> ends;
    // On returns a callable that removes the handler. Both handlers write to local vectors by
    // reference, so they are removed before those go out of scope.
    auto offLog = bus->On<Zur::ZurActActivityLog>([&logs](auto, const std::string&, const auto& act) {
        logs.push_back(act);
        return engine::Routine();
    });
    auto offEnd = bus->On<Zur::ZurActActivityTaskEnd>([&ends](auto, const std::string&, const auto& act) {
        ends.push_back(act);
        return engine::Routine();
    });
    auto* pvp = PersistHelper::LoadIRecordActivityPvpEventGetter(ActivityType::GoldenCup);
    ASSERT_TRUE(pvp);
    // The race's own record supplies the start level and the difficulty: level 34 less 30 gives
    // the level sum of 4, and 0.75 is sent as it stands.
    pvp->set__racingstartlevel(30);
    pvp->set__difficulty(0.75f);
    SetLevel(34);
    PvpEventReporter reporter(Request::GetInfo<IInfo>(ActivityType::GoldenCup),
                              ActivityManager::Instance().GetPvpRewardMetas(ActivityType::GoldenCup));
    reporter.ReportActivityRaceEnd(1, "Timeout", 2, 3, "");
    offLog();
    offEnd();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].eventName, "activity_race_end");
    // The reason is passed with a capital letter and sent in lower case.
    EXPECT_EQ(*logs[0].eventValues.at("race_end_reason").As<std::string>(), "timeout");
    EXPECT_EQ(*logs[0].eventValues.at("level_sum").As<std::int32_t>(), 4);
    EXPECT_EQ(*logs[0].eventValues.at("score_sum").As<std::int32_t>(), 4);
    EXPECT_EQ(*logs[0].eventValues.at("max_task_index").As<std::int32_t>(), 1);
    EXPECT_EQ(*logs[0].eventValues.at("difficulty").As<float>(), 0.75f);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].EndReason, 2);
    EXPECT_EQ(ends[0].Rank, 3);
    EXPECT_EQ(ends[0].LoopId, 1);
    Corvane::Assets::Bootstrap::ResetForTests();
}

}  // namespace
}  // namespace activitytest
