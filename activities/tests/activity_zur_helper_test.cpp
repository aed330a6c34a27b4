/*
 * Checks the static registry of client scripts and the lookup behind it. A request by id goes to
 * the registered scripts first and to the lookup only when none of them has the id. The fakes
 * carry little more than an id, so results are compared by pointer to see exactly which object
 * answered.
 */
#include "activities/activity_zur_helper.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace Corvane::Activities;

class FakeSystem final : public ISystemBase {
public:
    explicit FakeSystem(std::int32_t id) : id_(id) {}
    std::int32_t GetActivityId() const override { return id_; }

private:
    std::int32_t id_;
};

// Takes a null system too, which the test of refused scripts needs.
class FakeScript final : public IActivitySystemScript {
public:
    explicit FakeScript(std::shared_ptr<ISystemBase> system) : system_(std::move(system)) {}
    std::shared_ptr<ISystemBase> GetSystemBase() override { return system_; }

private:
    std::shared_ptr<ISystemBase> system_;
};

// The rule systems' answers, behind the client registry.
class RuleLookup final : public IActivityLookup {
public:
    // Public, so a test can compare the answer for id 4 with this very object.
    std::shared_ptr<ISystem> system = std::make_shared<FakeSystem>(4);
    std::shared_ptr<const IInfo> GetInfo(std::int32_t) override { return nullptr; }
    std::shared_ptr<ISystem> GetSystem(std::int32_t type) override { return type == 4 ? system : nullptr; }
    IActivityLogicScript* GetActivityLogicScript(std::int32_t) override { return nullptr; }
    std::int32_t TopActivityType() override { return 0; }
};

class ActivityZurHelperTest : public ::testing::Test {
protected:
    // The scripts are locals of each test and are registered by raw pointer, so the static
    // registry must not carry them into the next test.
    void TearDown() override { ActivityZurHelper::ResetForTests(); }
};

TEST_F(ActivityZurHelperTest, RegisteredScriptsAnswerByIdInRegistrationOrderAndTheLookupAnswersTheRest) {
    auto lookup = std::make_shared<RuleLookup>();
    ActivityZurHelper::SetLookup(lookup);
    FakeScript race(std::make_shared<FakeSystem>(12));
    FakeScript star(std::make_shared<FakeSystem>(101));
    ASSERT_TRUE(ActivityZurHelper::RegisterSystem(&race));
    ASSERT_TRUE(ActivityZurHelper::RegisterSystem(&star));

    EXPECT_EQ(ActivityZurHelper::GetActivityLogicScript(101), &star);
    EXPECT_EQ(ActivityZurHelper::GetSystem(12), race.GetSystemBase());
    EXPECT_EQ(ActivityZurHelper::GetSystem(4), lookup->system);
    // Neither the scripts nor the lookup know 13.
    EXPECT_EQ(ActivityZurHelper::GetSystem(13), nullptr);
    EXPECT_EQ(ActivityZurHelper::GetSystemBase(4), nullptr);  // a rule system is no client system
    std::vector<std::shared_ptr<ISystemBase>> expected{race.GetSystemBase(), star.GetSystemBase()};
    EXPECT_EQ(ActivityZurHelper::GetAllSystem(), expected);

    // Clearing drops the scripts but not the lookup: 101 is gone, while 4 is still answered.
    ActivityZurHelper::ClearSystems();
    EXPECT_TRUE(ActivityZurHelper::GetAllSystem().empty());
    EXPECT_EQ(ActivityZurHelper::GetActivityLogicScript(101), nullptr);
    EXPECT_EQ(ActivityZurHelper::GetSystem(4), lookup->system);
}

TEST_F(ActivityZurHelperTest, ASecondScriptOfAnIdTakesTheFirstOnesPlaceAndOneWithoutSystemIsRefused) {
    FakeScript first(std::make_shared<FakeSystem>(11));
    FakeScript other(std::make_shared<FakeSystem>(12));
    FakeScript again(std::make_shared<FakeSystem>(11));
    FakeScript empty(nullptr);
    ActivityZurHelper::RegisterSystem(&first);
    ActivityZurHelper::RegisterSystem(&other);
    // Ids 11, 12 and 11 again leave two entries, not three: the new script takes over the first
    // position, so the order stays 11, 12.
    ASSERT_TRUE(ActivityZurHelper::RegisterSystem(&again));
    // A script's id is read from its system, so one without a system has nothing to be registered
    // under.
    EXPECT_FALSE(ActivityZurHelper::RegisterSystem(&empty));
    EXPECT_FALSE(ActivityZurHelper::RegisterSystem(nullptr));

    EXPECT_EQ(ActivityZurHelper::GetActivityLogicScript(11), &again);
    std::vector<std::shared_ptr<ISystemBase>> expected{again.GetSystemBase(), other.GetSystemBase()};
    EXPECT_EQ(ActivityZurHelper::GetAllSystem(), expected);
}

}  // namespace
