/*
 * Launches test activities and checks which ones open, which events reach them and what their
 * parameters hold. SetUp installs a register whose startups run the fixture's Open, which makes a
 * system and registers a Script for it with ActivityZurHelper. Once the launch routine has been
 * drained, events on the EventBus are routed to the registered systems by the trigger interfaces
 * they implement. Register, helper and bus are static, so TearDown resets them. The second fixture
 * feeds text tables to CreateParam and the fillers instead.
 */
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

// Writes the call of each trigger method into one list, so a test sees both what arrived and in
// which order.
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

// Runs a routine to its end. When a step yields another routine, that one is run to its end before
// the outer one goes on; when CurrentRoutine gives null, the outer one simply continues.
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
            // The true says the type is built on the logic script; the last test gives false and
            // the launch throws.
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

    // The address is taken by value because a coroutine keeps its parameters in its own frame; a
    // reference could outlive the caller's string.
    engine::Routine Open(std::int32_t id, std::string address) {
        opened.push_back(address);
        std::shared_ptr<ISystemBase> system;
        if (id == 101) {
            system = std::make_shared<PassOnlySystem>(id);
        } else {
            system = std::make_shared<RouteSystem>(id);
        }
        // The helper gets a bare pointer, so the script is kept alive here. Holding it by
        // unique_ptr keeps its address when the vector grows.
        scripts.push_back(std::make_unique<Script>(system));
        ActivityZurHelper::RegisterSystem(scripts.back().get());
        co_return;
    }
    void Launch(ZurActivityLauncher& launcher) {
        engine::Routine routine = launcher.DoZurLaunchCoroutine(nullptr);
        Drain(routine);
    }
    // Counts rather than finds, so a test can ask for exactly one report or for none. Only the end
    // of the message is compared, along with module and level.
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
    // The order is that of the configured table, 101 before 11, not that of the register, whose
    // rows come from a map sorted by id.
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
    // These shared pointers keep the systems alive past the teardown below, which lets the test
    // see that they no longer receive anything.
    auto race = std::dynamic_pointer_cast<RouteSystem>(ActivityZurHelper::GetSystemBase(11));
    auto star = std::dynamic_pointer_cast<PassOnlySystem>(ActivityZurHelper::GetSystemBase(101));
    ASSERT_TRUE(race && star);

    EventBus::Trigger("LevelBegin");
    EventBus::Trigger("LevelFinish");
    EventBus::Trigger("LevelFail");
    EventBus::Trigger("BackHome");
    EventBus::Trigger("ActivityIconPressed");
    // The parameter names the one system to reach. Only this start click leaves a "start" in the
    // list: the next three meet a system without the trigger, a payload of another type and no
    // payload.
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
    // A subscription left over from the first launch would show as a second pass here.
    EXPECT_EQ(again->calls, (std::vector<std::string>{"pass"}));
    EXPECT_TRUE(race->calls.empty()) << "the old system receives nothing";
}

}  // namespace

namespace {

class ZurActivityParamTest : public activitytest::ActivityTest {};

TEST_F(ZurActivityParamTest, OpenArgumentsCarryTheActivitysRowsAndItsFillersKeys) {
    SetActivities("11,11,Space Race,1,,20,T,,0,shopping_race,F\n101,101,Collect Star,0,,3,T,,0,default,F\n");
    // Rows 1, 4 and 3 belong to activity 11 and start on days 2, 5 and 9, which gives the expected
    // order 1, 4, 3; row 4 stays in despite its F. Row 2 belongs to activity 12 and is left for
    // the query further down.
    SetLoops("3,late,,11,T,9,0,24,\n1,early,,11,T,2,0,24,\n2,other,,12,T,1,0,24,\n4,mid,,11,F,5,0,24,\n");
    SetPve("1,101,a,1,10,100_1,,\n2,11,b,1,10,100_1,,\n");
    tables->SetTableText("config_server_game",
                         "Key,Value\n-,-\n-,-\nspace_race_progress_difficulty_firstn,0.6|0.7\n"
                         "space_race_progress_bot_calculate_duration,20\n");

    Logic::Dictionary race = ZurActivityLauncher::CreateParam(11);
    const auto* basic = race.Get("basicRawMeta").As<ActivityCore::Raw::ActivityBasicRawMeta>();
    ASSERT_TRUE(basic);
    EXPECT_EQ(basic->activityName, "Space Race");
    EXPECT_EQ(basic->startLevel, 20);
    EXPECT_EQ(basic->UiType, "shopping_race");
    const auto* loops = race.Get("loopRawMetas").As<std::vector<ActivityCore::Raw::ActivityLoopRawMeta>>();
    ASSERT_TRUE(loops);
    std::vector<std::int32_t> ids;
    for (const auto& loop : *loops) ids.push_back(loop.loopId);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 4, 3})) << "the activity's loops by start day";
    EXPECT_EQ(race.Get("pveRewardRawMetas").As<std::vector<ActivityCore::Raw::PveRewardRawMeta>>()->size(),
              1U);
    EXPECT_EQ(*race.Get("botFirstNDifficulty").As<std::int32_t>(), 1);

    // CreateParam has already put the integer 1 under botFirstNDifficulty; the filler replaces it
    // with the floats split from 0.6|0.7, so a reader must ask for the type that fits.
    ZurActivityLauncher::FillSpaceRaceParams(race);
    EXPECT_EQ(*race.Get("botFirstNDifficulty").As<std::vector<float>>(), (std::vector<float>{0.6f, 0.7f}));
    EXPECT_TRUE(race.Get("botDifficultyRandom").IsNull()) << "unset arrays are none";
    EXPECT_EQ(*race.Get("botCalculateDuration").As<std::int32_t>(), 20);
    // An unset text comes out as an empty string, not as null like an unset array.
    EXPECT_EQ(*race.Get("botModel").As<std::string>(), "");

    // Activity 12 has no row, so its basic meta is null, yet its loop is still collected; a filled
    // loop list does not mean the activity is configured.
    Logic::Dictionary absent = ZurActivityLauncher::CreateParam(12);
    EXPECT_TRUE(absent.Get("basicRawMeta").IsNull());
    EXPECT_EQ(absent.Get("loopRawMetas").As<std::vector<ActivityCore::Raw::ActivityLoopRawMeta>>()->size(),
              1U);

    Logic::Dictionary lava = ZurActivityLauncher::CreateParam(13);
    ZurActivityLauncher::FillLavaQuestParams(lava);
    // No lava quest key is set in the table above, so 40 to 80 and 19 are the filler's own
    // defaults.
    EXPECT_EQ(*lava.Get("lava_quest_level1_random_range").As<std::vector<std::int32_t>>(),
              (std::vector<std::int32_t>{40, 80}));
    EXPECT_EQ(*lava.Get("lava_quest_level6_max").As<std::int32_t>(), 19);
}

TEST_F(ZurActivityParamTest, AScriptNotBuiltOnTheLogicScriptStopsTheLaunchBeforeAnyRoute) {
    // The bus is static, so it is emptied first; otherwise callbacks left from elsewhere could
    // make the count below nonzero.
    EventBus::ResetForTests();
    ZurActivityRow row;
    row.type = {"PlainScript", false, "", ""};
    ZurActivityLauncher::SetRegisterForTests(ZurActivityRegister({{11, row}}));
    ZurActivityLauncher launcher;
    engine::Routine routine = launcher.DoZurLaunchCoroutine(nullptr);
    try {
        Drain(routine);
        ADD_FAILURE() << "the launch went on";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "unSupported type : PlainScript");
    }
    EXPECT_EQ(EventBus::AllCallbacks().count(std::string("LevelFinish")), 0U);
    ZurActivityLauncher::SetRegisterForTests(std::nullopt);
}

}  // namespace
