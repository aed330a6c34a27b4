/*
 * Drives a race through the states Closing, Enrolling, Racing and Settling and checks the record,
 * callbacks, warnings and reports left behind. Race supplies the hooks that PvpStateBase calls and
 * lets tests call its transitions; RaceRecord holds the four parts those transitions write. Start
 * builds a fresh pair and initializes it on the fixture's config, clock and in-memory durnel. An
 * accepted transition updates the record before the callbacks run, while a refused one leaves both
 * alone. The race points into the record, so the record has to outlive it.
 */
#include "activities/client/pvp_state_base.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "activities/core/tests/activity_test_support.h"
#include "client_test_support.h"
#include "core/log/log_manager.h"
#include "remote_config/server_logs/i_server_log.h"
#include "remote_config/server_logs/server_log.h"
#include "testing/log/log_recorder.h"

namespace {

using namespace ActivityCore;
using ActivityCore::Core::Loop::MainCycleManager;
using Enum::ActivityStateV2;

class RaceRecord final : public ZurSerializable {
public:
    // The parts' actions capture this, so a copy would mark the original dirty instead of itself.
    RaceRecord(const RaceRecord&) = delete;
    RaceRecord() {
        state.SetMarkDirtyAction([this] { MarkDirty(); });
        time.SetMarkDirtyAction([this] { MarkDirty(); });
        life.SetMarkDirtyAction([this] { MarkDirty(); });
        loop.SetMarkDirtyAction([this] { MarkDirty(); });
    }
    void ParseFrom(const std::string&) override {}
    V2::StateRecord state;
    V2::TimeRecord time;
    V2::LifeInfoRecord life;
    V2::SingleLoopRecord loop;

protected:
    // Only the state part reaches the bytes. That is enough for these tests, which serialize to
    // clear the dirty mark and never read the bytes.
    void WriteTo(std::string& out) override { state.Message().SerializeToString(&out); }
};

class Race final : public V2::PvpStateBase {
public:
    using PvpStateBase::TryToDriveFromClosingToEnrolling;
    using PvpStateBase::TryToDriveFromEnrollingToClosing;
    using PvpStateBase::TryToDriveFromEnrollingToRacing;
    using PvpStateBase::TryToDriveFromRacingToSettling;
    using PvpStateBase::TryToDriveFromSettingToClosing;
    using PvpStateBase::TryToDriveFromSettlingToEnrolling;

    bool valid = true;
    int loopTimeOvers = 0;
    std::vector<std::string> steps;

protected:
    // The getters below dereference these two pointers, so Initialize must run first, with a
    // Core::Config and a RaceRecord; another type leaves a null.
    void InitConfigAndRecord(Core::Interface::IConfig& config, IZurSerializable& record) override {
        config_ = dynamic_cast<Core::Config*>(&config);
        record_ = dynamic_cast<RaceRecord*>(&record);
    }
    bool IsConfigValid() const override { return valid; }
    void OnStateLoadedWhenColdStart() override { steps.push_back("loaded"); }
    // The step's text tells whether the timer existed by then, so the expected "finish with timer"
    // also pins that the timer is made before this hook.
    void InitFinish() override { steps.push_back(ActivityTimer() ? "finish with timer" : "finish"); }
    const Core::Config& GetConfig() const override { return *config_; }
    V2::StateRecord& StateRecorder() override { return record_->state; }
    V2::TimeRecord& TimeRecorder() override { return record_->time; }
    V2::LifeInfoRecord& LifeTimeRecorder() override { return record_->life; }
    V2::SingleLoopRecord& SingleLoopRecorder() override { return record_->loop; }
    void OnLoopTimeOver() override { ++loopTimeOvers; }

private:
    Core::Config* config_ = nullptr;
    RaceRecord* record_ = nullptr;
};

// The store tests' clock: 2026-03-10 12:00, in cycle 54 from 2026-02-23. Loop 7 runs from
// 2026-03-08 10:00 for 72 hours.
class PvpStateBaseTest : public activitytest::ActivityTest {
protected:
    void SetUp() override {
        activitytest::ActivityTest::SetUp();
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
        durnel = clienttest::BindMemoryHost();
        durnel->level = 5;
        config.basicRawMeta = Raw::ActivityBasicRawMeta{11, "Space Race", 1, 3, true, "default"};
        // Day 14 counted from 23 February is 8 March; from 10:00 there, 72 hours end on 11 March
        // at 10:00, the end the tests below expect.
        config.loopRawMetas = {Raw::ActivityLoopRawMeta{7, "loop", "", 11, true, 14, 10, 72}};
    }
    void TearDown() override {
        // The race goes first because its destruction withdraws callbacks from the cycle manager,
        // which is reset on the next line.
        race.reset();
        MainCycleManager::ResetForTests();
        TileProvider::Reset();
        activitytest::ActivityTest::TearDown();
    }

    // The old race is dropped before its record is replaced, and a reference returned earlier is
    // dead after this call. A stored state goes into the record before Initialize so that the cold
    // start finds it; for Closing, the default, nothing is written and the record stays as new.
    Race& Start(ActivityStateV2 stored = ActivityStateV2::Closing) {
        race.reset();
        record = std::make_unique<RaceRecord>();
        if (stored != ActivityStateV2::Closing) record->state.RecordActivityState(stored);
        race = std::make_unique<Race>();
        // The callback is in place before Initialize, yet the tests see no entry from it, so
        // loading a state is not told as a change. Each entry pairs the state with the start count
        // at the moment of the call.
        race->AddUpdateCallback([this](Enum::ActivityUpdateSource source) {
            EXPECT_EQ(source, Enum::ActivityUpdateSource::StateChange);
            seen.push_back(Enum::ToString(race->State()) + std::string(" ") +
                           std::to_string(record->life.GetActivityStartCount()));
        });
        race->Initialize(config, *record);
        return *race;
    }
    std::vector<std::string> Warnings() const {
        std::vector<std::string> out;
        for (const auto& line : logged)
            if (line.fatal && line.level == "P2") out.push_back(line.msg + " @" + line.module.value_or(""));
        return out;
    }

    std::shared_ptr<clienttest::MemoryDurnel> durnel;
    Core::Config config;
    std::unique_ptr<RaceRecord> record = std::make_unique<RaceRecord>();
    std::unique_ptr<Race> race;
    std::vector<std::string> seen;
    std::vector<corvane::testing::LoggedLine> logged;
};

TEST_F(PvpStateBaseTest, ARaceRoundMovesItsCountersAndSettlesItsLoopOnce) {
    Race& r = Start();
    EXPECT_EQ(r.steps, (std::vector<std::string>{"loaded", "finish with timer"}));
    EXPECT_EQ(r.GetActivityId(), 11);

    r.TryToDriveFromClosingToEnrolling("icon");
    EXPECT_EQ(r.State(), ActivityStateV2::Enrolling);
    EXPECT_EQ(record->time.LoadLoopTimeRecord(),
              std::make_pair(54, std::string("7|2026/03/08-10-00-00_2026/03/11-10-00-00")));
    r.TryToDriveFromEnrollingToRacing("start");
    r.TryToDriveFromRacingToSettling("won");
    // Going back to Enrolling allows another race in the same enrolment: both race counts reach 2
    // while the activity start count stays 1.
    r.TryToDriveFromSettlingToEnrolling("again");
    r.TryToDriveFromEnrollingToRacing("start");
    EXPECT_EQ(record->life.GetLifeRacingStartCount(), 2);
    EXPECT_EQ(record->loop.GetLoopRaceStartCount(), 2);
    r.TryToDriveFromRacingToSettling("lost");
    r.TryToDriveFromSettingToClosing("claimed");

    EXPECT_EQ(r.State(), ActivityStateV2::Closing);
    EXPECT_EQ(record->state.GetActivityState(), ActivityStateV2::Closing);
    // Closing after a settled race files loop 7 of cycle 54 as finished, empties the loop text but
    // keeps the cycle number, and clears the loop's counters; the life counters go on.
    EXPECT_EQ(record->time.LoadLoopFinishInfo(), (std::vector<FinishInfo>{{54, 7, "2026/03/08-10-00-00"}}));
    EXPECT_EQ(record->time.LoadLoopTimeRecord(), std::make_pair(54, std::string()));
    EXPECT_EQ(record->loop.GetLoopRaceStartCount(), 0);
    EXPECT_EQ(record->life.GetLifeRacingStartCount(), 2);
    EXPECT_EQ(r.ActivityTimer()->GetLoopId(), 0);
    // The callbacks ran after the did-hooks: the first one already saw the start counted.
    EXPECT_EQ(seen, (std::vector<std::string>{"Enrolling 1", "Racing 1", "Settling 1", "Enrolling 1",
                                              "Racing 1", "Settling 1", "Closing 1"}));

    // The settled loop is not entered twice in this cycle, and nothing is said about it.
    r.TryToDriveFromClosingToEnrolling("icon");
    EXPECT_EQ(r.State(), ActivityStateV2::Closing);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(PvpStateBaseTest, CallbacksChangedWhileATransitionIsToldStayValid) {
    Race& r = Start();
    std::vector<std::string> calls;
    Race::UpdateCallback second([&calls](Enum::ActivityUpdateSource) { calls.push_back("second"); });
    Race::UpdateCallback third([&calls](Enum::ActivityUpdateSource) { calls.push_back("third"); });
    // This callback changes the list while it is being told. It removes second before its turn, so
    // second is not called; third joins too late for this round and is first heard on the next
    // transition.
    Race::UpdateCallback first([&](Enum::ActivityUpdateSource) {
        calls.push_back("first");
        r.RemoveUpdateCallback(second);
        r.AddUpdateCallback(third);
    });
    r.AddUpdateCallback(first);
    r.AddUpdateCallback(second);
    r.TryToDriveFromClosingToEnrolling("icon");
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    r.RemoveUpdateCallback(first);
    r.TryToDriveFromEnrollingToRacing("start");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
}

TEST_F(PvpStateBaseTest, LeavingAnEnrolmentFreesTheLoopForASecondStart) {
    Race& r = Start();
    r.TryToDriveFromClosingToEnrolling("icon");
    record->loop.RecordLoopRaceWinCountLimit(3);
    r.TryToDriveFromEnrollingToClosing("closed");
    // No finish entry is filed when an enrolment is left without a race, and that is why loop 7
    // can be entered again below.
    EXPECT_TRUE(record->time.LoadLoopFinishInfo().empty());
    EXPECT_EQ(record->loop.GetLoopRaceWinCountLimit(), 0);
    r.TryToDriveFromClosingToEnrolling("icon");
    EXPECT_EQ(r.State(), ActivityStateV2::Enrolling);
    EXPECT_EQ(r.ActivityTimer()->GetLoopId(), 7);
    EXPECT_EQ(record->life.GetActivityStartCount(), 2);
}

TEST_F(PvpStateBaseTest, WrongStatesWarnUnderTheTagAndChangeNothing) {
    struct Case {
        ActivityStateV2 from;
        // The transitions belong to the base, so their addresses convert to pointers to Race
        // members; the using lines in Race make them reachable from here.
        void (Race::*call)(const std::string&);
        const char* warning;
    };
    const Case cases[] = {
        {ActivityStateV2::Racing, &Race::TryToDriveFromClosingToEnrolling,
         "TryToDriveFromClosingToEnrolling error cur: Racing"},
        {ActivityStateV2::Closing, &Race::TryToDriveFromEnrollingToClosing,
         "TryToDriveFromEnrollingToClosing error cur: Closing"},
        {ActivityStateV2::Settling, &Race::TryToDriveFromEnrollingToRacing,
         "TryToDriveFromEnrollingToRacing error cur: Settling"},
        {ActivityStateV2::Enrolling, &Race::TryToDriveFromRacingToSettling,
         "TryToDriveFromRacingToSettling error cur: Enrolling"},
        {ActivityStateV2::Racing, &Race::TryToDriveFromSettlingToEnrolling,
         "TryToDriveFromSettlingToEnrolling error cur: Racing"},
        {ActivityStateV2::Enrolling, &Race::TryToDriveFromSettingToClosing,
         "TryToDriveFromSettingToClosing error cur: Enrolling"},
    };
    for (const auto& c : cases) {
        logged.clear();
        seen.clear();
        Race& r = Start(c.from);
        // Writing the record clears the mark that storing the start state set, so IsDirty below
        // answers for the tested call alone.
        record->Serialize(true);
        (r.*c.call)("test");
        EXPECT_EQ(r.State(), c.from) << c.warning;
        EXPECT_FALSE(record->IsDirty()) << c.warning;
        EXPECT_TRUE(seen.empty()) << c.warning;
        const auto warnings = Warnings();
        ASSERT_EQ(warnings.size(), 1U) << c.warning;
        EXPECT_TRUE(warnings[0].ends_with(std::string(c.warning) + " @SpaceRace")) << warnings[0];
    }
}

TEST_F(PvpStateBaseTest, AClosedRaceStaysClosedQuietly) {
    // Below the start level: no start and no message.
    durnel->level = 2;
    Race& low = Start();
    low.TryToDriveFromClosingToEnrolling("icon");
    EXPECT_EQ(low.State(), ActivityStateV2::Closing);

    // Switched off: the stored state is not read and no timer is made.
    config.basicRawMeta->activitySwitch = false;
    Race& off = Start(ActivityStateV2::Racing);
    EXPECT_EQ(off.State(), ActivityStateV2::Closing);
    EXPECT_EQ(off.ActivityTimer(), nullptr);
    EXPECT_EQ(off.Reporter(), nullptr);
    EXPECT_TRUE(off.steps.empty());
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(PvpStateBaseTest, TheLoopEndIsToldOnceAndAGoneRaceHearsNoTick) {
    Race& r = Start();
    r.TryToDriveFromClosingToEnrolling("icon");
    Tick();
    EXPECT_EQ(r.loopTimeOvers, 0);
    // The end itself counts as over: at exactly 10:00 on 11 March the next tick tells it. The
    // timer then stops, so the second tick adds nothing.
    SetNow(DateTime(2026, 3, 11, 10));
    Tick();
    Tick();
    EXPECT_EQ(r.loopTimeOvers, 1);
    EXPECT_FALSE(r.ActivityTimer()->Ticking());

    // A destroyed race withdraws its tick and its loop metas' calendar subscriptions.
    race.reset();
    const std::size_t before = MainCycleManager::Instance().LoopChangedCallbackCount();
    // The clock goes back inside loop 7 so that the new race, which also gets a new record, can
    // enrol in it.
    SetNow(DateTime(2026, 3, 10, 12));
    Start().TryToDriveFromClosingToEnrolling("icon");
    EXPECT_EQ(MainCycleManager::Instance().LoopChangedCallbackCount(), before + 1);
    race.reset();
    EXPECT_EQ(MainCycleManager::Instance().LoopChangedCallbackCount(), before);
    SetNow(DateTime(2026, 3, 12));
    Tick();  // a tick of the destroyed timer would be a use after free
}

// What the ES platform receives: each report's keys in order, then its values as text.
class EsLog final : public Infrastructure::ServerLogs::IServerLog {
public:
    explicit EsLog(std::vector<std::string>* seen) : seen_(seen) {}
    void DoLog(int platform, const std::string& eventName, Logic::Dictionary& param) override {
        // The platform argument is a bit mask, so a report meant for several platforms still
        // counts when the ES bit is set.
        if (!(platform & Infrastructure::ServerLogs::ES)) return;
        std::string line = eventName;
        for (const auto& [key, value] : param) {
            if (key == "ab_case_id_list") break;  // the platform's own fields follow
            line += " " + key + "=";
            // A float keeps its first four characters: std::to_string(0.5f) is 0.500000 and
            // becomes 0.50. A value of another type leaves the text after the equals sign empty.
            if (const auto* text = value.As<std::string>())
                line += *text;
            else if (const auto* number = value.As<std::int32_t>())
                line += std::to_string(*number);
            else if (const auto* real = value.As<float>())
                line += std::to_string(*real).substr(0, 4);
        }
        seen_->push_back(line);
    }
    void DoLog(int, const std::string&, float, Logic::Dictionary&) override {}

private:
    std::vector<std::string>* seen_;
};

TEST_F(PvpStateBaseTest,
       TheRacesReporterStartsEachReportWithTheRowsNameAndClassicAndReadsTheLoopWhenItReports) {
    std::vector<std::string> sent;
    Infrastructure::ServerLogs::ServerLog::AddLogger(std::make_unique<EsLog>(&sent));
    Race& r = Start();
    ASSERT_NE(r.Reporter(), nullptr);
    r.Reporter()->ReportActivityStart();  // before the loop is bound
    r.TryToDriveFromClosingToEnrolling("icon");
    r.TryToDriveFromEnrollingToRacing("start");
    V2::RaceCommonRecord common;
    common.RecordRaceStartLevel(5);
    common.RecordRaceStartLevelCost(3);
    common.RecordDifficulty(0.5f);
    r.Reporter()->ReportActivityRaceStart(common, record->loop, 1, 1);
    // Level sum and cost sum are differences from the recorded start: 8 - 5 = 3 levels, and the
    // durnel's cost of 0 gives 0 - 3 = -3.
    durnel->level = 8;
    r.Reporter()->ReportActivityRaceEnd(common, record->loop, 1, 1, 4, "Timeout");
    // The logger list is static while EsLog holds a bare pointer to sent, so the logger is dropped
    // here before sent goes away.
    Infrastructure::ServerLogs::ServerLog::ResetForTests();

    EXPECT_EQ(sent,
              (std::vector<std::string>{
                  "activity_start name=Space Race classic=1 loop_id=0 lt_activity_start_times=0",
                  "activity_race_start name=Space Race classic=1 loop_id=7 task_index=1 max_task_index=1 "
                  "difficulty=0.50 lt_race_start_times=1 race_start_times=1",
                  "activity_race_end name=Space Race classic=1 loop_id=7 task_index=1 max_task_index=1 "
                  "difficulty=0.50 lt_race_start_times=1 race_start_times=1 rank=4 level_sum=3 "
                  "cost_sum=-3 score_sum=3 race_end_reason=timeout"}));
}

}  // namespace
