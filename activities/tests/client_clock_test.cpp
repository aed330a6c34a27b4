/*
 * Drives the activity calendar and the loop timer by setting the time and ticking. The first test
 * follows a loop row and the change callbacks across the border of two cycles; the second checks
 * when a timer may bind to a loop and how the binding survives in a TimeRecord. Log lines are
 * recorded, because some failures show only there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "activities/client/activity_clock.h"
#include "activities/client/race_records.h"
#include "activities/core/tests/activity_test_support.h"
#include "core/log/log_manager.h"
#include "testing/log/log_recorder.h"

namespace {

using namespace ActivityCore;
using ActivityCore::Core::Loop::MainCycleInfo;
using ActivityCore::Core::Loop::MainCycleManager;
using QxFramework::DateTime;

class ClientClockTest : public activitytest::ActivityTest {
protected:
    void SetUp() override {
        activitytest::ActivityTest::SetUp();
        // The recorder writes into the fixture's `logged`, where the tests count lines.
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
        // 30 January is the last day of cycle 0, one hour before the next cycle begins.
        SetNow(DateTime(2022, 1, 30, 23));
        MainCycleManager::ResetForTests();
    }
    void TearDown() override {
        MainCycleManager::ResetForTests();
        activitytest::ActivityTest::TearDown();
    }
    std::vector<corvane::testing::LoggedLine> logged;
};

TEST_F(ClientClockTest, TheCalendarMovesOnTheTickAndALoopRowFollowsIt) {
    // Day 28 for 48 hours: its window reaches a day into the next cycle.
    ActivityLoopMeta late(Raw::ActivityLoopRawMeta{4, "late", "", 11, true, 28, 0, 48});
    const auto first = late.AcLoopInfo();
    // Cycle 0 covers 3 to 30 January, so its day 28 is the 30th, and 48 hours from there end on 1
    // February.
    EXPECT_EQ(first->StartTime, DateTime(2022, 1, 30));
    EXPECT_EQ(first->EndTime, DateTime(2022, 2, 1));
    EXPECT_TRUE(late.InLoop());

    std::vector<std::int32_t> seen;
    MainCycleManager::Instance().AddLoopChangedCallback(
        [&](const MainCycleInfo& cycle) { seen.push_back(cycle.Index); });
    MainCycleManager::Instance().AddLoopChangedCallback(
        [](const MainCycleInfo&) { throw std::runtime_error("subscriber broke"); });
    // Stands behind the throwing callback on purpose: a -99 in `seen` would show that it ran.
    MainCycleManager::Instance().AddLoopChangedCallback([&](const MainCycleInfo&) { seen.push_back(-99); });

    // Two seconds short of 28 full days, so only 27 whole days count and the cycle stays.
    SetNow(DateTime(2022, 1, 30, 23, 59, 58));
    Tick();
    EXPECT_EQ(MainCycleManager::Instance().CurrentMainCycleInfo().Index, 0) << "whole days: still cycle 0";
    SetNow(DateTime(2022, 1, 31, 1));
    Tick();
    EXPECT_EQ(MainCycleManager::Instance().CurrentMainCycleInfo().Index, 1);
    EXPECT_EQ(seen, (std::vector<std::int32_t>{1})) << "the subscribers after a failing one wait";
    int failures = 0;
    // The exception must not leave Tick, and is to be logged exactly once.
    for (const auto& line : logged)
        if (line.fatal && line.msg.ends_with("loop callback exception") && line.level == "P1") ++failures;
    EXPECT_EQ(failures, 1);

    EXPECT_EQ(late.AcLoopInfo()->StartTime, DateTime(2022, 2, 27)) << "moved to the new cycle's day 28";
    EXPECT_EQ(first->StartTime, DateTime(2022, 1, 30)) << "a window handed out earlier keeps its times";
    // 31 January lies inside the old window, which ran to 1 February, but the row now uses the new
    // one, which starts on 27 February.
    EXPECT_FALSE(late.InLoop());
}

TEST_F(ClientClockTest, ATimerBindsOnlyAnUnfinishedLoopOfThisCycle) {
    const std::vector<Raw::ActivityLoopRawMeta> rows{{4, "late", "", 11, true, 28, 0, 48}};
    struct Case {
        const char* name;
        std::optional<std::int32_t> finishedInCycle;
        bool binds;
    };
    // The current cycle is 0, so only a finish recorded for cycle 0 blocks the loop; one from
    // cycle -1 does not count.
    const Case cases[] = {{"never finished", std::nullopt, true},
                          {"finished in this cycle", 0, false},
                          {"finished in an earlier cycle", -1, true}};
    for (const auto& c : cases) {
        // Shared by the timers of one case: what one of them stores here, the next reads when it
        // is built.
        V2::TimeRecord times;
        if (c.finishedInCycle) times.RecordLoopFinishedInfo(*c.finishedInCycle, 4, "2022/01/30-00-00-00");
        V2::Component::ActivityTimer timer(
            times, rows, [] {}, "Race");
        EXPECT_EQ(timer.CanActivateTimer("test"), c.binds) << c.name;
        timer.ActivateTimer("test");
        // Loop id 0 means that no loop is bound.
        EXPECT_EQ(timer.GetLoopId(), c.binds ? 4 : 0) << c.name;
        if (!c.binds) continue;

        // The stored binding loads back, unless that loop is finished by now.
        V2::Component::ActivityTimer reloaded(
            times, rows, [] {}, "Race");
        EXPECT_EQ(reloaded.GetLoopId(), 4) << c.name;
        timer.FinishLoop();
        V2::Component::ActivityTimer settled(
            times, rows, [] {}, "Race");
        EXPECT_EQ(settled.GetLoopId(), 0) << c.name;
        EXPECT_EQ(settled.CurMainCycleIndex(), 0) << c.name;
    }

    // A window with id 0 never ends the loop; an unbound end is a warning.
    V2::TimeRecord zero;
    int overs = 0;
    V2::Component::ActivityTimer timer(
        zero, {{0, "zero", "", 11, true, 28, 0, 48}}, [&] { ++overs; }, "Race");
    timer.ActivateTimer("test");
    // Far past the end of cycle 0's window on 1 February, so a bound loop would be due to end at
    // this tick.
    SetNow(DateTime(2022, 3, 1));
    Tick();
    EXPECT_EQ(overs, 0);
    V2::TimeRecord none;
    V2::Component::ActivityTimer unbound(
        none, {}, [] {}, "Race");
    // With no rows the timer can't have a loop to end.
    unbound.EndLoop();
    int warnings = 0;
    // The module is compared with "Race", the last argument given to the timer.
    for (const auto& line : logged)
        if (line.fatal && line.msg.ends_with("ActivityTimer FinishLoop error null LoopInfo") &&
            line.level == "P2" && line.module == "Race")
            ++warnings;
    EXPECT_EQ(warnings, 1);
}

}  // namespace
