// Finding and adopting the endless riches loop on the packaged tables, with the game's configs
// under the bootstrap root and the clock away from UTC (loop times are local).
#include "shop/offers/endless_riches/endless_loop_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/exception_text.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act_types/activity_acts.h"
#include "modules/configs/activity_loop_service.h"
#include "modules/configs/loop_config.h"
#include "modules/configs/offer_configs.h"
#include "modules/configs/tests/configs_support.h"
#include "modules/configs/zur_reward_service.h"

namespace {

using QxFramework::DateTime;
using ZurActivityEndlessRiches::EndlessLoopManager;
using ZurActivityEndlessRiches::EndlessRecord;
using ZurActivityLoopInterface::ActivityLoop;

// Loop 513 runs from Monday 2026-03-09 00:00 to 03-16 00:00 (local), 514 the week after.
class EndlessLoopManagerTest : public configstest::ConfigsTest {
protected:
    void SetUp() override {
        ConfigsTest::SetUp();
        // The module data lives in the process's key-path store: each test starts without a record.
        auto data = ZurActivityEndlessRiches::EndlessData();
        data->Set(nullptr, {"currentLoop"}, Logic::Object());
        data->Set(nullptr, {"taskIndex"}, Logic::Object());
        data->Set(nullptr, {"popupHasShown"}, Logic::Object());
        QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::hours(5));
        SetLocalNow(DateTime(2026, 3, 10, 12));
        MakeConfigs();
        Zur::IZurActService::ResetForTests();
        auto* bus = Zur::IZurActService::GetInstance();
        ASSERT_NE(bus, nullptr);
        Record<Zur::ZurActActivityStart>(*bus,
                                         [](const auto& a) { return "start " + std::to_string(a.LoopId); });
        Record<Zur::ZurActActivityFinish>(*bus,
                                          [](const auto& a) { return "finish " + std::to_string(a.LoopId); });
        Record<Zur::ZurActActivityTaskBegin>(*bus, [](const auto& a) {
            return "begin " + std::to_string(a.LoopId) + " " + std::to_string(a.TaskIndex) + "/" +
                   std::to_string(a.MaxTaskIndex) + " of " + std::to_string(a.ActivityId);
        });
    }
    void TearDown() override {
        for (auto& off : unsubscribe) off();
        Zur::IZurActService::ResetForTests();
        ConfigsTest::TearDown();
    }
    // The game's configs and the loop service, as the bootstrap asset holds them.
    void MakeConfigs() {
        configs = {Make<Corvane::AppBootstrap::ZurRewardService>().GetGameObject(),
                   Make<Corvane::AppBootstrap::TileZurActivityLoopInterfaceConfig>().GetGameObject(),
                   Make<Corvane::AppBootstrap::TileZurActivityEndlessRichesInterfaceConfig>().GetGameObject(),
                   Make<ZurActivityLoop::ActivityLoopService>().GetGameObject()};
    }
    void DropConfigs() {
        for (auto* object : configs) engine::Object::Destroy(object);
        engine.RunFrames(1);
    }
    template <class T, class F>
    void Record(Zur::IZurActService& bus, F describe) {
        unsubscribe.push_back(bus.On<T>(Zur::ActFunction<T>(
            [this, describe](std::shared_ptr<Zur::IZurContext>, const std::string&, const T& act) {
                acts.push_back(describe(act));
                return Done();
            })));
    }
    static engine::Routine Done() { co_return; }
    static void SetLocalNow(const DateTime& local) {
        QxFramework::DateTimeUtils::SetUtcNowForTests(QxFramework::DateTimeUtils::DateTimeToUnixMs(local) -
                                                      5 * 3600 * 1000);
    }

    // A manager on an object of its own, as each host keeps one.
    EndlessLoopManager* NewHost() {
        return engine::GameObject::Create("host")->AddComponent<EndlessLoopManager>();
    }
    std::optional<std::int32_t> Ask(EndlessLoopManager* manager) {
        bool answered = false;
        std::optional<std::int32_t> loopId;
        RuvelCoroutine::StartCoroutine(manager->GetCurrentActivityLoop(
            [&](std::exception_ptr error, std::optional<ActivityLoop> loop) {
                lastError = error ? engine::ExceptionMessage(error) : std::string();
                EXPECT_FALSE(answered);
                answered = true;
                if (loop) loopId = loop->LoopId;
            },
            Zur::IZurContext::AppContext()));
        // The record loads on a worker thread: wait by the clock, not by a count of frames, so a
        // loaded machine does not leave the answer (and its routine) for the next step.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!answered && std::chrono::steady_clock::now() < deadline) engine.RunFrames(1);
        engine.RunFrames(2);  // the acts go out on the shared host
        EXPECT_TRUE(answered);
        return loopId;
    }

    std::vector<std::string> acts;
    std::string lastError;
    std::vector<Zur::Unsubscribe> unsubscribe;
    std::vector<engine::GameObject*> configs;
};

TEST_F(EndlessLoopManagerTest, ALoopIsAdoptedOnceAndKeptByEveryHost) {
    auto* first = NewHost();
    EXPECT_EQ(Ask(first), 513);
    EXPECT_EQ(acts, (std::vector<std::string>{"start 513", "begin 513 1/8 of 51"}));
    EXPECT_EQ(EndlessRecord::Load().TaskIndex, 0);
    EXPECT_FALSE(EndlessRecord::Load().PopupHasShown);
    EXPECT_NE(EndlessRecord::Load().CurrentLoop.find("513|"), std::string::npos);

    // Progress made meanwhile stays: neither this host nor a new one adopts again.
    EndlessRecord::SetTaskIndex(nullptr, 3);
    EndlessRecord::SetPopupHasShown(nullptr, true);
    acts.clear();
    EXPECT_EQ(Ask(first), 513);
    EXPECT_EQ(Ask(NewHost()), 513);
    EXPECT_TRUE(acts.empty());
    EXPECT_EQ(EndlessRecord::Load().TaskIndex, 3);

    // The next week: the first host to ask ends the old loop and adopts the new one; a host that
    // asks after it takes that loop as it is.
    auto* late = NewHost();
    EXPECT_EQ(Ask(late), 513);
    SetLocalNow(DateTime(2026, 3, 16, 0));
    EXPECT_EQ(Ask(first), 514);
    EXPECT_EQ(acts, (std::vector<std::string>{"finish 513", "start 514", "begin 514 1/8 of 51"}));
    EXPECT_EQ(EndlessRecord::Load().TaskIndex, 0);
    EXPECT_FALSE(EndlessRecord::Load().PopupHasShown);
    EndlessRecord::SetTaskIndex(nullptr, 2);
    acts.clear();
    EXPECT_EQ(Ask(late), 514);
    EXPECT_TRUE(acts.empty());
    EXPECT_EQ(EndlessRecord::Load().TaskIndex, 2);
}

TEST_F(EndlessLoopManagerTest, WithoutARunningLoopTheRecordStaysAndTheEndIsReportedOnce) {
    auto* host = NewHost();
    EXPECT_EQ(Ask(host), 513);
    const std::string stored = EndlessRecord::Load().CurrentLoop;
    EndlessRecord::SetTaskIndex(nullptr, 4);
    // No loop runs: the packaged loops of 51 switched off.
    Replace("config_server_activity_loop",
            "LoopID,Name,Des,ActivityType,Switch,StartDay,StartTime,Duration,RewardGroupId\n"
            "int,string,string,int,bool,int,int,int,string\n-,-,-,-,-,-,-,-,-\n"
            "513,endless_riches_3,third week,51,T,15,0,168,endless\n");
    DropConfigs();
    MakeConfigs();
    acts.clear();
    SetLocalNow(DateTime(2026, 3, 17, 9));
    host = NewHost();
    EXPECT_EQ(Ask(host), std::nullopt);
    EXPECT_EQ(Ask(host), std::nullopt);
    EXPECT_EQ(acts, std::vector<std::string>{"finish 513"});
    EXPECT_EQ(EndlessRecord::Load().CurrentLoop, stored);
    EXPECT_EQ(EndlessRecord::Load().TaskIndex, 4);
}

TEST_F(EndlessLoopManagerTest, ADisabledEventOrNoLoopServiceFindsNoLoop) {
    SetLevel(10);  // below the event's start level 15
    EXPECT_EQ(Ask(NewHost()), std::nullopt);
    EXPECT_EQ(lastError, "");
    SetLevel(30);
    engine::Object::Destroy(configs.back());  // the loop service
    engine.RunFrames(1);
    EXPECT_EQ(Ask(NewHost()), std::nullopt);
    EXPECT_EQ(lastError, "not found IActivityLoopService");
    EXPECT_TRUE(EndlessRecord::Load().CurrentLoop.empty());
    EXPECT_TRUE(acts.empty());
}

}  // namespace
