/*
 * Drives a DefaultInfo through its states by moving the clock, ticking, launching again and
 * calling its Try methods. The state lives in the saved loop record as well as in the object, so
 * the tests compare both and also write records by hand before a launch to see how they are read
 * back. Winding up a loop adds a finished info, which keeps that loop from reopening in the same
 * cycle. The system's unclaimed count decides whether an ended loop waits in Expired or is wound
 * up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activity_test_support.h"
#include "core/logic/boot.h"
#include "core/logic/pb/boot.h"

namespace activitytest {
namespace {

// Golden cup (row 2) from level 1 with loop 1 from Monday 08:00 to Wednesday 08:00 and loop 2
// right after it until Thursday 08:00, both in cycle 54 (from 2026-02-23).
class DefaultInfoTest : public ActivityTest {
protected:
    DefaultInfoTest() {
        SetActivities("4,4,Golden Cup,1,,1,T,,0,default,T\n");
        // The fields after the switch are start day, start hour and length in hours. Loop 2 starts
        // on day 3 at 8, the very instant at which loop 1 ends, so the tests can watch one give
        // way to the other without a gap.
        SetLoops("1,first,,4,T,1,8,48,\n2,second,,4,T,3,8,24,\n");
        SetNow(DateTime(2026, 2, 23, 9));
        ActivityBiweeklyLoopManager::ResetForTests();
        UseRowTwo(system);
    }
    std::shared_ptr<DefaultInfo> Info() { return Request::GetInfo<DefaultInfo>(ActivityType::GoldenCup); }
    // Returns a copy, so read it again after each change. It needs a stored loop record, which
    // launching the activity creates.
    Pb::activity_loop_record Saved() { return *PersistHelper::LoadLoopRecord(ActivityType::GoldenCup); }

    std::shared_ptr<TestSystem> system = std::make_shared<TestSystem>();
};

TEST_F(DefaultInfoTest, ALoopIsJoinedPlayedAndWoundUp) {
    Launch();
    auto info = Info();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->GetState(), ActivityState::CanJoin);
    // The text is the loop id, a bar, then start and end joined by an underscore.
    EXPECT_EQ(Saved().loopinfo(), "1|2026/02/23-08-00-00_2026/02/25-08-00-00");
    EXPECT_EQ(Saved().biweeklyloopcycle(), 54);

    SetNow(DateTime(2026, 2, 23, 10));
    info->TryJoin();
    EXPECT_EQ(info->GetState(), ActivityState::Active);
    // The join time replaces the configured start.
    EXPECT_EQ(Saved().loopinfo(), "1|2026/02/23-10-00-00_2026/02/25-08-00-00");
    // Active is saved as the number 20, the same value that other tests write by hand.
    EXPECT_EQ(Saved().state(), 20);

    // The tick ends the loop; unclaimed rewards hold it in Expired.
    system->unclaimed = 1;
    // Exactly the end time: the end doesn't belong to the loop, so this tick already closes it.
    SetNow(DateTime(2026, 2, 25, 8));
    Tick();
    EXPECT_EQ(info->GetState(), ActivityState::Expired);
    // Updating again changes nothing as long as the count stays at 1.
    info->UpdateState();
    EXPECT_EQ(info->GetState(), ActivityState::Expired);

    // Claimed, it is wound up and the following loop opens at once.
    system->unclaimed = 0;
    info->UpdateState();
    EXPECT_EQ(info->GetState(), ActivityState::CanJoin);
    EXPECT_EQ(info->GetLoopInfo()->Id, 2);
    auto finished = PersistHelper::LoadFinishedInfos(ActivityType::GoldenCup);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].loopid(), 1);
    EXPECT_EQ(finished[0].biweeklyloopcycle(), 54);
    // The finished info carries the time of joining, 10:00, and not the configured start at 08:00.
    EXPECT_EQ(finished[0].datetimestring(), "2026/02/23-10-00-00");
    // With one finished loop the count already reads 2, before loop 2 has been joined.
    EXPECT_EQ(info->GetRepeatJoinCount(), 2);

    // Loop 1 was played this cycle: after loop 2 ends unjoined nothing reopens.
    SetNow(DateTime(2026, 2, 26, 8));
    Tick();
    EXPECT_EQ(info->GetState(), ActivityState::NotEnable);
    EXPECT_FALSE(info->GetLoopInfo());
}

TEST_F(DefaultInfoTest, TransitionsFromEveryState) {
    // Each case brings a fresh activity to its starting state, applies one call, and compares the
    // object's state and the saved number with the expected one. The clock stays inside loop 1
    // throughout, so changes come from the call and not from time.
    struct Case {
        const char* name;
        std::function<void(DefaultInfo&)> act;
        ActivityState from;
        ActivityState to;
    };
    const std::vector<Case> cases = {
        {"join in the loop", [](DefaultInfo& i) { i.TryJoin(); }, ActivityState::CanJoin,
         ActivityState::Active},
        {"complete in the loop", [](DefaultInfo& i) { i.TryComplete(); }, ActivityState::Active,
         ActivityState::Completed},
        {"complete out of Active", [](DefaultInfo& i) { i.TryComplete(); }, ActivityState::CanJoin,
         ActivityState::CanJoin},
        {"finish Completed", [](DefaultInfo& i) { i.TryFinish(); }, ActivityState::Completed,
         ActivityState::NotEnable},
        {"finish Active", [](DefaultInfo& i) { i.TryFinish(); }, ActivityState::Active,
         ActivityState::Active},
        {"clear", [](DefaultInfo& i) { i.ClearJoinInfo(); }, ActivityState::Active, ActivityState::NotEnable},
    };
    for (const auto& c : cases) {
        PersistHelper::ClearRecord(ActivityType::GoldenCup);
        // ClearRecord keeps the finished infos, so the records are removed altogether; otherwise a
        // loop finished in one case would count as played in the next.
        storetest::Root().mutable_activity()->mutable_activity_records()->clear();
        SetNow(DateTime(2026, 2, 23, 9));
        Launch();
        auto info = Info();
        // Launch leaves the activity in CanJoin. Active takes one step from there and Completed
        // takes two, as completing works only from Active.
        if (c.from != ActivityState::CanJoin) info->TryJoin();
        if (c.from == ActivityState::Completed) info->TryComplete();
        ASSERT_EQ(info->GetState(), c.from) << c.name;
        system->unclaimed = 1;  // a finish ignores it
        c.act(*info);
        EXPECT_EQ(info->GetState(), c.to) << c.name;
        EXPECT_EQ(Saved().state(), static_cast<std::int32_t>(c.to)) << c.name;
        // Set back so that the next case launches with nothing unclaimed.
        system->unclaimed = 0;
    }
}

TEST_F(DefaultInfoTest, EdgeCasesOfLevelSwitchAndSavedState) {
    // Below the start level nothing opens; reaching it opens the running loop.
    SetActivities("4,4,Golden Cup,1,,5,T,,0,default,T\n");
    Launch();
    EXPECT_EQ(StateOf(ActivityType::GoldenCup), ActivityState::NotEnable);
    // The start level itself is enough: 5 opens an activity that starts at 5. The second launch is
    // what makes the activity look at the level again.
    SetLevel(5);
    Request::LaunchActivitySystems(nullptr, {});
    EXPECT_EQ(StateOf(ActivityType::GoldenCup), ActivityState::CanJoin);

    // Switched off while Active: NotEnable without a finished info.
    Info()->TryJoin();
    SetActivities("4,4,Golden Cup,1,,5,F,,0,default,T\n");
    Launch();
    EXPECT_EQ(StateOf(ActivityType::GoldenCup), ActivityState::NotEnable);
    EXPECT_TRUE(PersistHelper::LoadFinishedInfos(ActivityType::GoldenCup).empty());

    // A saved Active loop whose end has passed reads Expired after launch.
    SetActivities("4,4,Golden Cup,1,,5,T,,0,default,T\n");
    Pb::activity_loop_record saved;
    // Written by hand as if the player had joined and then stayed away past the end, one hour
    // before the time set below.
    saved.set_biweeklyloopcycle(54);
    saved.set_loopinfo("1|2026/02/23-08-00-00_2026/02/25-08-00-00");
    saved.set_state(20);
    PersistHelper::RecordLoopRecord(ActivityType::GoldenCup, saved);
    // Without an unclaimed reward the launch would wind up loop 1, and loop 2 is running at this
    // time, so Expired would not be seen.
    system->unclaimed = 1;
    SetNow(DateTime(2026, 2, 25, 9));
    Launch();
    EXPECT_EQ(StateOf(ActivityType::GoldenCup), ActivityState::Expired);

    // An unreadable loop text restarts from NotEnable, logged.
    saved.set_loopinfo("garbage");
    PersistHelper::RecordLoopRecord(ActivityType::GoldenCup, saved);
    system->unclaimed = 0;
    // Friday lies after both loops, so no running loop can open and hide the fall back to
    // NotEnable.
    SetNow(DateTime(2026, 2, 27, 9));
    Launch();
    EXPECT_EQ(StateOf(ActivityType::GoldenCup), ActivityState::NotEnable);
    EXPECT_EQ(Fatal("LoadRecordFromDisk fail").size(), 1u);
}

TEST_F(DefaultInfoTest, EnteringCanJoinEmitsTheLoopStartOncePerLoop) {
    std::vector<std::int32_t> started;
    // Boot has to be initialised before its instance is asked for.
    Logic::Boot::OnInit();
    auto boot = Logic::Pb::IBoot::GetInstance();
    ASSERT_TRUE(boot);
    struct Listener {
        std::vector<std::int32_t>* started;
        void On(const std::shared_ptr<Logic::Pb::IContext>&, const std::string&, const Logic::Object& data) {
            const auto* map = data.As<Logic::Dictionary>();
            // Stores the activity's type number, not the loop id. That is why loops 1 and 2 both
            // appear as 4 in the expected list.
            started->push_back(*(*map).Get("activityId").As<std::int32_t>());
        }
    } listener{&started};
    boot->On(DefaultInfo::EventActivityLoopStart, {&listener, &Listener::On});
    Launch();
    Launch();  // still CanJoin: no second event
    SetNow(DateTime(2026, 2, 25, 8));
    Tick();  // loop 1 ends unjoined, loop 2 opens at once
    // The listener is a local object registered by its address, so it is taken off with the same
    // pair before it goes out of scope.
    boot->Off(DefaultInfo::EventActivityLoopStart, {&listener, &Listener::On});
    Logic::Boot::ResetForTests();
    EXPECT_EQ(started, (std::vector<std::int32_t>{4, 4}));
    EXPECT_EQ(Info()->GetLoopInfo()->Id, 2);
}

}  // namespace
}  // namespace activitytest
