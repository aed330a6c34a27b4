#include "activities/zur_activity_launcher.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "activities/activity_zur_helper.h"
#include "activities/core/tests/activity_test_support.h"
#include "core/event_bus/event_bus.h"
#include "core/log/log_manager.h"
#include "testing/log/log_recorder.h"

namespace {

using namespace Corvane::Activities;
using Basic::EventBus::EventBus;
using Basic::EventBus::GenericEventParam;

class RouteSystem final : public ISystemBase,
                          public ILevelTrigger,
                          public IBackToHomeTrigger,
                          public IHomeIconClickTrigger,
                          public IStartClickTrigger,
                          public IPopupShowTrigger {
public:
    explicit RouteSystem(std::int32_t id) : id_(id) {}
    std::int32_t GetActivityId() const override { return id_; }
    void UpdateByLevelBegin() override { calls.push_back("begin"); }
    void UpdateByLevelPass() override { calls.push_back("pass"); }
    void UpdateByLevelFail() override { calls.push_back("fail"); }
    void UpdateByBackHome() override { calls.push_back("home"); }
    void UpdateByIconPressed() override { calls.push_back("icon"); }
    void OnStartClick() override { calls.push_back("start"); }
    void OnPopupShown(const std::string& name) override { calls.push_back("popup " + name); }
    std::vector<std::string> calls;

private:
    std::int32_t id_;
};

// A system that only counts level passes: the other routes skip it.
class PassOnlySystem final : public ISystemBase, public ILevelTrigger {
public:
    explicit PassOnlySystem(std::int32_t id) : id_(id) {}
    std::int32_t GetActivityId() const override { return id_; }
    void UpdateByLevelBegin() override {}
    void UpdateByLevelPass() override { ++passes; }
    void UpdateByLevelFail() override {}
    int passes = 0;

private:
    std::int32_t id_;
};

class Script final : public IActivitySystemScript {
public:
    explicit Script(std::shared_ptr<ISystemBase> system) : system_(std::move(system)) {}
    std::shared_ptr<ISystemBase> GetSystemBase() override { return system_; }

private:
    std::shared_ptr<ISystemBase> system_;
};

void Drain(engine::Routine& routine) {
    while (routine.MoveNext()) {
        if (engine::Routine* nested = routine.CurrentRoutine()) Drain(*nested);
    }
}

class ZurActivityLauncherTest : public activitytest::ActivityTest {
protected:
    void SetUp() override {
        activitytest::ActivityTest::SetUp();
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
        EventBus::ResetForTests();
        std::map<std::int32_t, ZurActivityRow> rows;
        for (std::int32_t id : {11, 12, 101}) {
            ZurActivityRow row;
            row.address = "Packages/test/" + std::to_string(id) + ".prefab";
            row.startup = [this, id](Logic::Dictionary, const std::string& address, engine::Transform*) {
                return Open(id, address);
            };
            row.type = {"TestLogicScript", true, "", ""};
            rows[id] = row;
        }
        ZurActivityLauncher::SetRegisterForTests(ZurActivityRegister(std::move(rows)));
    }
    void TearDown() override {
        ZurActivityLauncher::SetRegisterForTests(std::nullopt);
        ActivityZurHelper::ResetForTests();
        EventBus::ResetForTests();
        activitytest::ActivityTest::TearDown();
    }

    engine::Routine Open(std::int32_t id, std::string address) {
        opened.push_back(address);
        std::shared_ptr<ISystemBase> system;
        if (id == 101) {
            system = std::make_shared<PassOnlySystem>(id);
        } else {
            system = std::make_shared<RouteSystem>(id);
        }
        scripts.push_back(std::make_unique<Script>(system));
        ActivityZurHelper::RegisterSystem(scripts.back().get());
        co_return;
    }
    void Launch(ZurActivityLauncher& launcher) {
        engine::Routine routine = launcher.DoZurLaunchCoroutine(nullptr);
        Drain(routine);
    }
    int Fatal(const std::string& msg) {
        int n = 0;
        for (const auto& line : logged)
            if (line.fatal && line.msg.ends_with(msg) && line.module == "Activity" && line.level == "P2") ++n;
        return n;
    }

    std::vector<corvane::testing::LoggedLine> logged;
    std::vector<std::string> opened;
    std::vector<std::unique_ptr<Script>> scripts;
};

TEST_F(ZurActivityLauncherTest, OnlyConfiguredActivitiesWithARowOpenInTableOrder) {
    // 13 is configured without a row; 12 has a row but is not configured.
    SetActivities(
        "101,101,Collect Star,0,,1,T,,0,default,F\n"
        "13,13,Lava Quest,0,,1,T,,0,default,F\n"
        "11,11,Space Race,0,,1,T,,0,default,F\n");
    ZurActivityLauncher launcher;
    Launch(launcher);
    EXPECT_EQ(opened, (std::vector<std::string>{"Packages/test/101.prefab", "Packages/test/11.prefab"}));
    ASSERT_EQ(ActivityZurHelper::GetAllSystem().size(), 2U);
    EXPECT_EQ(ActivityZurHelper::GetSystem(13), nullptr);
}

TEST_F(ZurActivityLauncherTest, GameEventsReachTheSystemsWithTheirTriggerUntilTheLauncherIsTornDown) {
    SetActivities(
        "11,11,Space Race,0,,1,T,,0,default,F\n"
        "101,101,Collect Star,0,,1,T,,0,default,F\n");
    ZurActivityLauncher launcher;
    Launch(launcher);
    auto race = std::dynamic_pointer_cast<RouteSystem>(ActivityZurHelper::GetSystemBase(11));
    auto star = std::dynamic_pointer_cast<PassOnlySystem>(ActivityZurHelper::GetSystemBase(101));
    ASSERT_TRUE(race && star);

    EventBus::Trigger("LevelBegin");
    EventBus::Trigger("LevelFinish");
    EventBus::Trigger("LevelFail");
    EventBus::Trigger("BackHome");
    EventBus::Trigger("ActivityIconPressed");
    EventBus::Trigger("TriggerOnStartClick", GenericEventParam<std::int32_t>(11));
    EventBus::Trigger("TriggerOnStartClick", GenericEventParam<std::int32_t>(101));  // no start trigger
    EventBus::Trigger("TriggerOnStartClick", GenericEventParam<std::string>("11"));  // other shape
    EventBus::Trigger("TriggerOnStartClick");
    EventBus::Trigger("TriggerOnPopupShown", GenericEventParam<std::int32_t, std::string>(11, "RaceStart"));
    EventBus::Trigger("TriggerOnPopupShown", GenericEventParam<std::int32_t, std::string>(99, "RaceStart"));
    EXPECT_EQ(race->calls, (std::vector<std::string>{"begin", "pass", "fail", "home", "icon", "start",
                                                     "popup RaceStart"}));
    EXPECT_EQ(star->passes, 1);
    EXPECT_EQ(Fatal("Zur System is not Valid 99"), 1);
    EXPECT_EQ(Fatal("Zur System is not Valid 101"), 0) << "a system without the trigger is skipped quietly";

    engine::Routine destroy = launcher.OnZurWillZurDestroy();
    Drain(destroy);
    EXPECT_TRUE(ActivityZurHelper::GetAllSystem().empty());
    race->calls.clear();
    EventBus::Trigger("LevelFinish");
    EventBus::Trigger("TriggerOnStartClick", GenericEventParam<std::int32_t>(11));
    EXPECT_TRUE(race->calls.empty());
    EXPECT_EQ(star->passes, 1);

    // Launched again, it routes again, each event once.
    Launch(launcher);
    auto again = std::dynamic_pointer_cast<RouteSystem>(ActivityZurHelper::GetSystemBase(11));
    ASSERT_TRUE(again);
    EventBus::Trigger("LevelFinish");
    EXPECT_EQ(again->calls, (std::vector<std::string>{"pass"}));
    EXPECT_TRUE(race->calls.empty()) << "the old system receives nothing";
}

}  // namespace
