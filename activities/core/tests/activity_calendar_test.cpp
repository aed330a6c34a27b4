/*
 * Checks the 28-day activity cycles, the text form of loop windows, and the metas built from
 * config rows. Cycles are counted from 3 January 2022, and a loop's start day, start hour and
 * duration place its window inside one of them. The fixture tests set the clock and the rows first
 * and then read the metas; a live loop takes up a changed cycle after a Tick.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "activity_test_support.h"

namespace activitytest {
namespace {

using Data::Meta::ActivityLoopMeta;
using Data::Meta::ActivityMeta;

// The id is the number of whole days since the anchor divided by 28, rounded down. 20 May 2024 is
// day 868, giving 31; 2 January 2022 is day -1 and must give -1, where plain integer division
// would give 0.
TEST(ActivityCycleTest, CyclesCountWholeCalendarDaysFromTheAnchor) {
    struct Case {
        DateTime now;
        std::int32_t id;
        DateTime start;
    };
    const Case cases[] = {
        {DateTime(2022, 1, 3), 0, DateTime(2022, 1, 3)},
        {DateTime(2022, 1, 30, 23, 59, 59), 0, DateTime(2022, 1, 3)},
        // The last instant before the boundary stays in its cycle.
        {DateTime(2022, 1, 30, 23, 59, 59, 999), 0, DateTime(2022, 1, 3)},
        {DateTime(2022, 1, 31), 1, DateTime(2022, 1, 31)},
        {DateTime(2024, 5, 20), 31, DateTime(2024, 5, 20)},
        {DateTime(2024, 6, 16, 23, 59, 59), 31, DateTime(2024, 5, 20)},
        {DateTime(2022, 1, 2, 23, 0), -1, DateTime(2021, 12, 6)},
    };
    for (const auto& c : cases) {
        const LoopInfo cycle = ActivityBiweeklyLoopManager::CycleAt(c.now);
        EXPECT_EQ(cycle.Id, c.id) << cycle.GetPersistentString();
        EXPECT_EQ(cycle.StartTime, c.start) << cycle.GetPersistentString();
        // The end is the start of the next cycle and no longer belongs to this one.
        EXPECT_EQ(cycle.EndTime, c.start.AddDays(28)) << cycle.GetPersistentString();
    }
}

TEST(LoopInfoTest, TextFormRoundTripsAndBadTextsFailWithTheirMessage) {
    const LoopInfo loop(3, DateTime(2024, 5, 27, 10), DateTime(2024, 5, 30, 10));
    EXPECT_EQ(loop.GetPersistentString(), "3|2024/05/27-10-00-00_2024/05/30-10-00-00");
    EXPECT_EQ(LoopInfo(loop.GetPersistentString()), loop);
    // The window includes its start and excludes its end, so back-to-back windows never overlap.
    EXPECT_TRUE(loop.IsTimeInLoop(DateTime(2024, 5, 27, 10)));
    EXPECT_FALSE(loop.IsTimeInLoop(DateTime(2024, 5, 30, 10)));

    struct Bad {
        const char* text;
        const char* message;
    };
    // The number in the message tells which step failed: 1 for anything but two parts around the
    // bar, 2 for an id that is no number, 3 for anything but two times around the underscore.
    const Bad bad[] = {
        {"", "Param count not right 1"},
        {"3-2024/05/27-10-00-00_2024/05/30-10-00-00", "Param count not right 1"},
        {"3|a|b", "Param count not right 1"},
        {"x|2024/05/27-10-00-00_2024/05/30-10-00-00", "Param count not right 2"},
        {"3|2024/05/27-10-00-00", "Param count not right 3"},
        {"3|2024/05/27-10-00-00_", "Param count not right 3"},
    };
    for (const auto& b : bad) {
        try {
            LoopInfo parsed{std::string_view(b.text)};
            ADD_FAILURE() << b.text << " parsed";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), b.message) << b.text;
        }
    }
    // The parts split correctly here, so the failure comes from reading month 13 and carries the
    // date parser's own error type.
    EXPECT_THROW(LoopInfo("3|2024/13/27-10-00-00_2024/05/30-10-00-00"), QxFramework::DateTimeFormatError);
}

class ActivityCalendarTest : public ActivityTest {};

TEST_F(ActivityCalendarTest, LoopWindowsSitInTheCurrentCycleAndFollowItsChange) {
    SetNow(DateTime(2024, 5, 27, 9));
    // Reset after the clock is set, so that the manager starts in cycle 31, which began on 20 May.
    ActivityBiweeklyLoopManager::ResetForTests();
    auto row = std::make_shared<Corvane::Config::ConfigServerActivityLoopRawMeta>();
    row->LoopId = 7;
    row->Switch = true;
    // Days count from 1: day 8 of a cycle starting 20 May is 27 May. Hour 10 plus a duration of 72
    // hours ends the window on 30 May at 10:00.
    row->StartDay = 8;
    row->StartTime = 10;
    row->Duration = 72;
    ActivityLoopMeta loop(row);
    EXPECT_EQ(*loop.GetLoopInfo(), LoopInfo(7, DateTime(2024, 5, 27, 10), DateTime(2024, 5, 30, 10)));
    EXPECT_FALSE(loop.InLoop());
    SetNow(DateTime(2024, 5, 30, 9, 59, 59));
    EXPECT_TRUE(loop.InLoop());
    SetNow(DateTime(2024, 5, 30, 10));
    EXPECT_FALSE(loop.InLoop());

    // The next cycle moves the window on the tick.
    SetNow(DateTime(2024, 6, 17, 0, 0, 1));
    Tick();
    EXPECT_EQ(ActivityBiweeklyLoopManager::Instance().CurrentLoopInfo().Id, 32);
    // Cycle 32 starts on 17 June, so its day 8 is 24 June.
    EXPECT_EQ(loop.GetLoopInfo()->StartTime, DateTime(2024, 6, 24, 10));

    // Released, it no longer follows.
    loop.Release();
    // This is in cycle 33, where a loop that still followed would have moved to 22 July.
    SetNow(DateTime(2024, 7, 15, 0, 0, 1));
    Tick();
    EXPECT_EQ(loop.GetLoopInfo()->StartTime, DateTime(2024, 6, 24, 10));

    // A clock moved back recomputes the cycle at the next tick.
    SetNow(DateTime(2024, 5, 21));
    Tick();
    EXPECT_EQ(ActivityBiweeklyLoopManager::Instance().CurrentLoopInfo().Id, 31);
}

TEST_F(ActivityCalendarTest, ADaylightSavingDayCountsAsOneCalendarDay) {
    // Cycle 29 begins Monday 2024-03-25; the clocks of many zones change on Sunday 2024-03-31.
    auto row = std::make_shared<Corvane::Config::ConfigServerActivityLoopRawMeta>();
    row->LoopId = 1;
    row->StartDay = 8;
    row->StartTime = 0;
    row->Duration = 24;
    // 31 March is day 7 of this cycle and day 8 is 1 April. Adding seven times 24 hours across a
    // 23-hour day would start the window at 01:00 instead of midnight.
    const LoopInfo cycle = ActivityBiweeklyLoopManager::CycleAt(DateTime(2024, 3, 31, 12));
    EXPECT_EQ(cycle.Id, 29);
    const LoopInfo window = ActivityLoopMeta::WindowIn(*row, cycle);
    EXPECT_EQ(window.StartTime, DateTime(2024, 4, 1));
    EXPECT_EQ(window.EndTime, DateTime(2024, 4, 2));
}

TEST_F(ActivityCalendarTest, MetasFollowTheRowsAndTheFirstRunningLoopIsCurrent) {
    SetActivities(
        "4,4,Golden Cup,1,,5,T,,0,default,T\n"
        "99,99,Not a type,1,,1,T,,0,default,T\n"
        "0,0,Unknown,1,,1,T,,0,default,T\n"
        "8,8,Weekly Contest,2,,1,F,,0,default,T\n"
        "4,4,Golden Cup again,1,,3,T,,0,default,T\n");
    // Two overlapping loops of type 4 and a switched-off one that would run first.
    SetLoops(
        "11,late,,4,T,3,0,96,\n"
        "10,early,,4,T,2,0,96,\n"
        "12,off,,4,F,1,0,200,\n");
    SetNow(DateTime(2026, 2, 26, 12));  // day 4 of cycle 54
    std::vector<std::shared_ptr<ActivityLoopMeta>> loops;
    auto metas = Data::Meta::BuildMetas(loops);
    // The rows with types 99 and 0 are dropped, and the two rows of type 4 make one meta, in which
    // the later row wins.
    ASSERT_EQ(metas.size(), 2u);
    EXPECT_EQ(metas[0]->GetActivityType(), ActivityType::GoldenCup);
    EXPECT_EQ(metas[0]->Name, "Golden Cup again");
    EXPECT_EQ(metas[1]->GetActivityType(), ActivityType::WeeklyContest);
    EXPECT_TRUE(metas[1]->LoopMetas().empty());
    ASSERT_EQ(metas[0]->LoopMetas().size(), 3u);
    // Loops are ordered by start day, not by row or id, and a switched-off one stays in the list.
    EXPECT_EQ(metas[0]->LoopMetas()[0]->RawMeta().LoopId, 12);
    ASSERT_TRUE(metas[0]->GetCurrentLoop());
    // Loop 12 is passed over because it is off. Loop 10 runs from 24 to 28 February and loop 11
    // from 25 February to 1 March; both cover the 26th, so the earlier start decides.
    EXPECT_EQ(metas[0]->GetCurrentLoop()->RawMeta().LoopId, 10);

    SetLevel(2);
    EXPECT_FALSE(metas[0]->SwitchOn());
    // Level 3 is enough only under the later row; the first row for this type asked for 5.
    SetLevel(3);
    EXPECT_TRUE(metas[0]->SwitchOn());
    EXPECT_TRUE(metas[0]->IsNowStartLevel());
    EXPECT_FALSE(metas[1]->SwitchOn());
}

}  // namespace
}  // namespace activitytest
