/*
 * Asks for activities by number and checks who answers: nobody before the launch, then the rule
 * system and info of the launched manager, and at last a client system registered under the same
 * number. The fixture prepares the tables, the time and the level, while each test decides when to
 * launch.
 */
#include "activities/activity_lookup.h"

#include <gtest/gtest.h>

#include <memory>

#include "activities/core/tests/activity_test_support.h"

namespace activitytest {
namespace {

using Corvane::Activities::ActivityZurHelper;

// Shares id 4 with the golden cup row, so both could answer for it.
class ClientSystem final : public Corvane::Activities::ISystemBase {
public:
    std::int32_t GetActivityId() const override { return 4; }
    Corvane::Activities::ActivityState GetState() const override {
        return Corvane::Activities::ActivityState::Completed;
    }
};

class ClientScript final : public Corvane::Activities::IActivitySystemScript {
public:
    std::shared_ptr<Corvane::Activities::ISystemBase> GetSystemBase() override { return system; }
    std::shared_ptr<ClientSystem> system = std::make_shared<ClientSystem>();
};

class ActivityLookupTest : public ActivityTest {
protected:
    ActivityLookupTest() {
        // The tile ids are one cell split at "|": "7|9" is read as 7 and 9.
        SetActivities("4,4,Golden Cup,1,,3,T,7|9,0,default,T\n");
        SetLoops("1,first,,4,T,1,8,48,\n");
        SetNow(DateTime(2026, 2, 23, 9));
        ActivityBiweeklyLoopManager::ResetForTests();
        SetLevel(5);
        UseRowTwo(system);
    }
    // The registry is static, so a client script left in it would answer in the next test too.
    ~ActivityLookupTest() override { ActivityZurHelper::ResetForTests(); }

    std::shared_ptr<TestSystem> system = std::make_shared<TestSystem>();
};

TEST_F(ActivityLookupTest, RuleSystemsAnswerBehindTheRegisteredClientSystems) {
    EXPECT_EQ(ActivityZurHelper::GetInfo(4), nullptr) << "nothing before the manager is launched";
    Launch();
    auto info = ActivityZurHelper::GetInfo(4);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(static_cast<std::int32_t>(info->GetState()),
              static_cast<std::int32_t>(StateOf(ActivityType::GoldenCup)));
    EXPECT_EQ(info->GetMeta().Name, "Golden Cup");
    EXPECT_EQ(info->GetMeta().StartLevel, 3);
    EXPECT_EQ(info->GetMeta().CollectTileIds, (std::vector<std::int32_t>{7, 9}));
    EXPECT_TRUE(info->GetMeta().SwitchOn());
    auto rule = ActivityZurHelper::GetSystem(4);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->GetState(), info->GetState());
    EXPECT_FALSE(rule->CanCollect()) << "the cup places no collect tiles";
    // No row has id 8, and an unknown number gives null.
    EXPECT_EQ(ActivityZurHelper::GetSystem(8), nullptr);

    ClientScript script;
    // Until here the rule system answered for 4; from now on the registered script comes first.
    ActivityZurHelper::RegisterSystem(&script);
    EXPECT_EQ(ActivityZurHelper::GetSystem(4), script.system);
}

}  // namespace
}  // namespace activitytest
