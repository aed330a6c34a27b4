/*
 * Checks the timer text of an activity's loop, from countdown to end. The fixture sets up the
 * tables, StartAt sets the clock, launches and joins, and the test then moves the clock by hand
 * and calls Tick, so no real time has to pass. The view swaps between two texts: the countdown
 * while the loop runs, the state text once it is over.
 */
#include "activities/entrance/activity_timer_view.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "entrance_test_support.h"

namespace entrancetest {
namespace {

using QxFramework::DateTime;

class ActivityTimerViewTest : public EntranceTest {
protected:
    // Golden Cup (4): its loop runs from 2026-02-23 08:00, the cycle's first day, for 48 hours.
    ActivityTimerViewTest() {
        SetActivities("4,4,Golden Cup,1,,1,T,,0,default,T\n");
        SetLoops("1,first,,4,T,1,8,48,\n");
        UseRowTwo(system);
    }
    ActivityTimerView* NewTimer() {
        auto* object = Node("Timer", nullptr);
        auto* timer = object->AddComponent<ActivityTimerView>();
        timer->timerText = Node("Time", object)->AddComponent<engine::ui::Text>();
        timer->stateText = Node("State", object)->AddComponent<engine::ui::Text>();
        return timer;
    }
    // The clock is set before the launch, and the loop manager is reset in between, so that the
    // launch works out its loops from this time and not from an earlier one. Joining follows, as
    // it needs the launched system.
    void StartAt(const DateTime& now) {
        SetNow(now);
        activitytest::ActivityBiweeklyLoopManager::ResetForTests();
        Launch();
        Run("try_join_activity", {Logic::Object(4)});
    }
    std::shared_ptr<activitytest::TestSystem> system = std::make_shared<activitytest::TestSystem>();
};

TEST_F(ActivityTimerViewTest, ARunningLoopCountsDownAndEndsOnceAfterItsEnd) {
    // 24 hours into the 48, so 86400 seconds are left, which is the smallest value in the day
    // form.
    StartAt(DateTime(2026, 2, 24, 8));
    auto* timer = NewTimer();
    int finished = 0;
    timer->Init(4, [&finished] { ++finished; });
    ASSERT_TRUE(timer->Ticking());
    EXPECT_EQ(timer->timerText->GetText(), "1d 0h");
    EXPECT_FALSE(timer->stateText->GetGameObject()->ActiveSelf());
    EXPECT_EQ(ActivityTimerUtil::GetLoopInfoEndTime(4), 86400);

    SetNow(DateTime(2026, 2, 25, 7, 59, 59));
    Tick();
    EXPECT_EQ(timer->timerText->GetText(), "00:00:01");
    // Two ticks past the end, yet one callback: the first stops the timer, and the second must
    // find nothing to do.
    SetNow(DateTime(2026, 2, 25, 8, 0, 1));
    Tick();
    Tick();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(timer->Ticking());
    EXPECT_TRUE(timer->stateText->GetGameObject()->ActiveSelf());
    EXPECT_EQ(timer->stateText->GetText(), "Finished");
}

TEST_F(ActivityTimerViewTest, ALoopThatEndedWhileClosedShowsTheStateTextAtInit) {
    StartAt(DateTime(2026, 2, 24, 8));
    // The end was 25 February at 08:00, so it is two days past when the timer is made. Init has to
    // notice this itself, since no tick will.
    SetNow(DateTime(2026, 2, 27, 8));
    Tick();
    auto* timer = NewTimer();
    timer->Init(4, nullptr);
    EXPECT_FALSE(timer->Ticking());
    EXPECT_FALSE(timer->timerText->GetGameObject()->ActiveSelf());
    EXPECT_EQ(timer->stateText->GetText(), "Finished");
    // An unknown activity gives 0 seconds.
    EXPECT_EQ(ActivityTimerUtil::GetLoopInfoEndTime(99), 0);
}

}  // namespace
}  // namespace entrancetest
