/*
 * Drives the activity manager through launches, level passes, purchases and item requests, with a
 * test system that notes the calls it gets. The fixture prepares rows, clock and cycle and ties
 * that system to the activity table; a test may replace rows before it launches, because the
 * launch is what builds infos and systems from them. Results are read from the system's calls, the
 * manager's answers, the stored state and the logged errors. The manager is a singleton, so a
 * second launch within a test replaces the state of the first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activity_test_support.h"

namespace activitytest {
namespace {

class ActivityManagerTest : public ActivityTest {
protected:
    ActivityManagerTest() {
        SetActivities("4,4,Golden Cup,1,,1,T,,0,default,T\n8,8,Weekly Contest,2,,1,T,,0,default,T\n");
        SetLoops("1,first,,4,T,1,8,48,\n5,grouped,,4,T,1,8,48,garden\n6,missing,,4,T,1,8,48,nowhere\n");
        // Day 1 of cycle 54, one hour after the loops open at 8:00. They last 48 hours, until 25
        // February at 8:00.
        SetNow(DateTime(2026, 2, 23, 9));
        ActivityBiweeklyLoopManager::ResetForTests();
        UseRowTwo(system);
    }
    static ActivityManager& M() { return ActivityManager::Instance(); }
    static std::vector<std::int32_t> Ids(const ActivityManager::PveRows& rows) {
        std::vector<std::int32_t> ids;
        for (const auto& row : rows) ids.push_back(row->Id);
        return ids;
    }

    // Members are initialized before the constructor body runs, so UseRowTwo receives a finished
    // object. The shared pointer lets tests read its calls after the manager has used it.
    std::shared_ptr<TestSystem> system = std::make_shared<TestSystem>();
};

TEST_F(ActivityManagerTest, RewardGroupsFallBackAndDropRepeatedTaskIndexes) {
    // Rows 1 and 2 make up the default group of activity 4 and row 4 its group "garden". Row 5
    // belongs to activity 3 and must not show up in the answers.
    SetPve(
        "1,4,a,1,10,100_1,,\n"
        "2,4,b,2,10,100_1,,\n"
        "3,4,c,2,10,100_1,,\n"  // repeats task 2 of the default group
        "4,4,d,1,10,100_1,,garden\n"
        "5,3,e,1,10,100_1,,\n");
    Launch();
    // The logged text names the refused row, 3, and the task index it repeats, 2.
    EXPECT_EQ(Fatal("RewardGroupId重复: 3 2 ").size(), 1u);
    struct Case {
        std::optional<std::int32_t> loopId;
        std::vector<std::int32_t> ids;
    };
    // Only loop 5 has a group with rows of its own. No loop, the unknown loops 0 and 99, loop 1
    // without a group and loop 6 with a group that has no rows all get the default rows.
    const Case cases[] = {
        {std::nullopt, {1, 2}}, {0, {1, 2}}, {1, {1, 2}}, {5, {4}}, {6, {1, 2}}, {99, {1, 2}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ids(M().GetPveRewardMetas(ActivityType::GoldenCup, c.loopId)), c.ids)
            << c.loopId.value_or(-1);
    // Falling back is logged just for loop 6, since it names a group that cannot be found.
    EXPECT_EQ(Fatal("GetPveRewardMetasFail activityId:4 rewardGroupId:nowhere loopId:6").size(), 1u);
    EXPECT_TRUE(M().GetPveRewardMetas(ActivityType::WaterRace, 1).empty());
    EXPECT_EQ(Request::GetAllActivityTypes(),
              (std::vector<ActivityType>{ActivityType::GoldenCup, ActivityType::WeeklyContest}));
}

TEST_F(ActivityManagerTest, ProductCanBuyAsksTheClaimingSystemThenTheFirstCheck) {
    Launch();
    // The system's refusal has to win over the registered check for the same product, which would
    // allow it.
    system->claims = "cup_pass";
    Request::RegisterActivityCanBuyCheck("cup_pass", [] { return true; });
    Request::RegisterActivityCanBuyCheck("gem", [] { return false; });
    Request::RegisterActivityCanBuyCheck("gem", [] { return true; });  // the first one stays
    Request::RegisterActivityCanBuyCheck("empty", nullptr);
    struct Case {
        const char* product;
        bool canBuy;
    };
    // A check registered as null refuses the purchase, whereas a product that nobody claims or
    // checks can be bought.
    const Case cases[] = {{"cup_pass", false}, {"gem", false}, {"empty", false}, {"free", true}};
    for (const auto& c : cases) EXPECT_EQ(M().GetActivityProductCanBuy(c.product), c.canBuy) << c.product;
    // The checks survive a new launch.
    Launch();
    EXPECT_FALSE(M().GetActivityProductCanBuy("gem"));
}

TEST_F(ActivityManagerTest, AThrowingSystemIsLoggedAndTheWonLevelStays) {
    auto other = std::make_shared<TestSystem>();
    Config::Activity second;
    second.Type = ActivityType::WeeklyContest;
    second.Info = [] { return std::make_shared<DefaultInfo>(ActivityType::WeeklyContest); };
    second.System = [other] { return other; };
    Config::ActivityTable::Register(13, second);
    // Gives the second activity a running loop too, so the level pass reaches both systems.
    SetLoops("1,first,,4,T,1,8,48,\n2,contest,,8,T,1,8,48,\n");
    Launch();
    int heard = 0;
    ActivityUpdateCallback observer([&heard](ActivityUpdateSource s) {
        if (s == ActivityUpdateSource::LevelPass) ++heard;
    });
    ActivityUpdateCallback throwing([](ActivityUpdateSource) { throw std::runtime_error("observer"); });
    // Added ahead of the counting observer, so that a count of 1 shows the exception did not stop
    // the callbacks after it.
    M().AddUpdateCallback(throwing);
    M().AddUpdateCallback(observer);
    system->throwOnPass = true;
    const auto level = storetest::Root().level().current_level();
    ASSERT_TRUE(
        Run("level_pass_with_coin", {Logic::Object::Make<LevelPassUpdateModel>(LevelPassUpdateModel{})}));
    // The level has risen by one although both a system and an observer threw during the pass.
    EXPECT_EQ(storetest::Root().level().current_level(), level + 1);
    EXPECT_EQ(system->calls.back(), "pass");
    EXPECT_EQ(other->calls.back(), "pass");
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Fatal("pass failed").size() + Fatal("level pass failed").size() > 0, true);
}

TEST_F(ActivityManagerTest, AMissingInterfaceOrTypeIsLoggedNotCast) {
    Launch();
    // The activity exists but its system is not a DefaultInfo, so the answer is null and an error
    // is logged.
    EXPECT_FALSE(Request::GetSystem<DefaultInfo>(ActivityType::GoldenCup));
    EXPECT_EQ(Fatal("is not of the asked type").size(), 1u);
    EXPECT_FALSE(Request::GetInfo<IInfo>(ActivityType::WaterRace));
    // The action itself still succeeds; that no system takes the items shows only in the log.
    EXPECT_TRUE(Run("add_item_number", {Logic::Object(4), Logic::Object(3)}));
    EXPECT_EQ(Fatal("has no system that adds items").size(), 1u);
    EXPECT_TRUE(Run("claim_reward", {Logic::Object(4), Logic::Object(1), Logic::Object(0)}));
    EXPECT_EQ(system->calls.back(), "claim 1 0");
    EXPECT_TRUE(Run("claim_reward", {Logic::Object(6), Logic::Object(1), Logic::Object(0)}));
    EXPECT_EQ(Fatal("has no system that claims").size(), 1u);
}

TEST_F(ActivityManagerTest, ASecondLaunchSilencesEarlierObserversAndInfos) {
    Launch();
    auto oldInfo = Request::GetInfo<DefaultInfo>(ActivityType::GoldenCup);
    ASSERT_EQ(oldInfo->GetState(), ActivityState::CanJoin);
    std::vector<ActivityUpdateSource> heard;
    ActivityUpdateCallback observer([&heard](ActivityUpdateSource s) { heard.push_back(s); });
    Request::AddActivityAllUpdateCallback(observer);
    ASSERT_TRUE(Run("back_to_home"));
    EXPECT_EQ(heard, (std::vector<ActivityUpdateSource>{ActivityUpdateSource::BackToHome}));
    heard.clear();

    // Builds new infos and drops the observer registered above, so the list cleared just before
    // must stay empty.
    Launch();
    auto newInfo = Request::GetInfo<DefaultInfo>(ActivityType::GoldenCup);
    EXPECT_NE(newInfo, oldInfo);
    ASSERT_TRUE(Run("back_to_home"));
    SetNow(DateTime(2026, 2, 23, 10));
    ASSERT_TRUE(Run("level_pass_with_coin", {Logic::Object()}));
    EXPECT_TRUE(heard.empty());
    // The level pass is what joins the activity: the new info goes from open to active, and its
    // record is saved.
    EXPECT_EQ(newInfo->GetState(), ActivityState::Active);

    // The discarded info neither ticks nor writes.
    const auto saved = PersistHelper::LoadLoopRecord(ActivityType::GoldenCup)->SerializeAsString();
    // Would change the saved record if the old info were still connected, hence the comparison of
    // the serialized bytes.
    oldInfo->ClearJoinInfo();
    // Past the window's end on 25 February, so the tick expires the new info. The old one keeps
    // CanJoin, which shows that it no longer hears ticks.
    SetNow(DateTime(2026, 2, 26, 8));
    EXPECT_EQ(PersistHelper::LoadLoopRecord(ActivityType::GoldenCup)->SerializeAsString(), saved);
    Tick();
    EXPECT_EQ(newInfo->GetState(), ActivityState::Expired);
    EXPECT_EQ(oldInfo->GetState(), ActivityState::CanJoin);
}

TEST_F(ActivityManagerTest, ATableActivityWithoutAMetaStillGetsPurchasesButNoLevels) {
    SetActivities("8,8,Weekly Contest,2,,1,T,,0,default,T\n");
    Launch();
    EXPECT_EQ(Fatal("ActivityManager init Meta not found GoldenCup").size(), 1u);
    EXPECT_FALSE(Request::GetInfo<IInfo>(ActivityType::GoldenCup));
    ASSERT_TRUE(Run("back_to_home"));
    ASSERT_TRUE(Run("level_pass_with_coin", {Logic::Object()}));
    // The system is still started and told of the return home, but the level pass does not reach
    // it.
    EXPECT_EQ(system->calls, (std::vector<std::string>{"init", "home"}));
    EXPECT_TRUE(M().GetActivityEnabledSystems().empty());
}

TEST_F(ActivityManagerTest, ConfigAnswersStringsOnly) {
    ActivityConfig config;
    config[ActivityType::GoldenCup]["botModel"] = Logic::Object(std::string("m1"));
    config[ActivityType::GoldenCup]["count"] = Logic::Object(3);
    Request::LaunchActivitySystems(nullptr, config);
    EXPECT_EQ(M().GetStringConfig(ActivityType::GoldenCup, "botModel"), "m1");
    // The number 3 is not turned into text; a value of another type answers none.
    EXPECT_EQ(M().GetStringConfig(ActivityType::GoldenCup, "count"), std::nullopt);
    EXPECT_TRUE(M().GetConfig(ActivityType::WaterRace, "botModel").IsNull());
}

}  // namespace
}  // namespace activitytest
