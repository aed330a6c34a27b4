/*
 * Checks how BotDataLogic creates, moves and finishes the bots of a group, and when it leaves the
 * movement to an external strategy. The fixture clears the stored groups, attaches a fresh
 * component and hands it a fixed config and event. Each test then creates the group, sets the
 * clock through At or by hand, and reads the result back from the stored groups, not from the
 * component. The expected scores follow from a user who stays at 0 and the speeds in GroupConfig.
 */
#include "activities/pvp/bot_data_logic.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/game_object.h"
#include "pvp_test_support.h"

namespace pvptest {
namespace {

using namespace ZurActivityBot;

constexpr std::int32_t kBlitz = 41;

// Two bots belong to kBlitz and one to group 4, which has no group entry, so a group of two shows
// that bots are filtered by group. Tests that want the external strategy set model.
class GroupConfig final : public ZurBotInterface::Gen::IZurBotInterfaceConfig {
public:
    std::map<std::int32_t, ZurBotInterface::BotConfig> Bots() const override {
        ZurBotInterface::BotConfig bot{101, kBlitz, 0, 100, 1, 2, 0.5f, 0.25f, ""};
        ZurBotInterface::BotConfig other{102, kBlitz, 0, 100, 1, 2, 0.5f, 0.25f, ""};
        ZurBotInterface::BotConfig elsewhere{201, 4, 0, 100, 1, 1, 1, 1, ""};
        return {{101, bot}, {102, other}, {201, elsewhere}};
    }
    std::map<std::int32_t, ZurBotInterface::BotGroupConfig> BotGroupInfos() const override {
        return {{kBlitz, {5, {1.0f}, {}, kBlitz, model, "Ball Blitz"}}};
    }
    std::string model;
};

// A passive event: it accepts every candidate bot and keeps the user at 0, so a bot leads as soon
// as it scores at all.
struct Event final : IBotInterface {
    std::int32_t GetUserItemNumber() override { return 0; }
    DateTime GetLoopStartTime() override { return start; }
    DateTime GetLoopEndTime() override { return end; }
    std::vector<BotConfig> SelectBots(const std::vector<BotConfig>& bots) override { return bots; }
    bool NeedStop() override { return false; }
    DateTime start, end;
};

class BotDataLogicTest : public PvpTest {
protected:
    BotDataLogicTest() {
        WaitForModuleData();
        // The groups live in a shared App instance, so they are emptied here to keep one test's
        // bots out of the next.
        ZurBotInterface::App::Instance().Data()->Set(nullptr, {"BotGroups"},
                                                     Logic::Object::Make<BotGroups>());
        logic = engine::GameObject::Create("ZurBot")->AddComponent<BotDataLogic>();
        // The component gets a plain pointer to the fixture's config, so a model set later in a
        // test is seen through it.
        logic->botConfig = &config;
        event->start = Start();
        event->end = Start().AddDays(2);
    }
    // A user at 0 below the target: quickV 2 a second until a bot is ahead, then normalV 1.
    BotGroup Group() { return BotDataLogic::LoadGroups().at(kBlitz); }
    // Seconds count from the loop start, not from the previous call. The clock is set as well as
    // passed on, so code that reads the time itself sees the same moment.
    void At(std::int64_t seconds, bool force = false) {
        SetNow(Start().AddSeconds(seconds));
        logic->UpdateBots(force, DateTime::Now());
    }

    GroupConfig config;
    std::shared_ptr<Event> event = std::make_shared<Event>();
    BotDataLogic* logic = nullptr;
};

TEST_F(BotDataLogicTest, AGroupIsMadeFromTheEventsBotsWithNoTargetKeptAsTheLargestInt) {
    logic->CreateBots(kBlitz, 1, 0, event);
    const BotGroup group = Group();
    ASSERT_EQ(group.Bots.size(), 2u);
    EXPECT_EQ(group.Parameter.TargetItemNumber, 2147483647);
    EXPECT_FLOAT_EQ(group.Parameter.TimeInterval, 5);
    EXPECT_FALSE(group.Parameter.IsActivated);
    EXPECT_NE(group.Bots[0].Name, group.Bots[1].Name);
    // The sum fits locations 0 and 1 in either order, so the test does not depend on how they are
    // dealt out.
    EXPECT_EQ(group.Bots[0].Location + group.Bots[1].Location, 1);
    // Group 4 was never created, so these lines pin the fallback answers: no bots, an interval of
    // 5 and model "0".
    EXPECT_TRUE(logic->GetBots(4).empty());
    EXPECT_FLOAT_EQ(logic->GetTimeInterval(4), 5);
    EXPECT_EQ(logic->GetLuaBotModel(4), "0");
}

TEST_F(BotDataLogicTest, TheIntervalTheForcedRestAndTheLoopEnd) {
    logic->CreateBots(kBlitz, 1, 0, event);
    logic->SetActivated(kBlitz, true);
    int written = 0;
    // Registered after the group is created and activated, so those writes are not counted.
    RuvelData::OnDataObserver counter([&written](auto&, auto&, auto&) { ++written; });
    ZurBotInterface::App::Instance().Data()->On({"BotGroups"}, counter);

    At(4);
    EXPECT_FLOAT_EQ(Group().Bots[0].ItemNumber, 0);
    EXPECT_EQ(written, 0);  // nothing changed: nothing written
    At(5);
    // One full interval at quickV: 5 seconds times 2 gives 10.
    EXPECT_FLOAT_EQ(Group().Bots[0].ItemNumber, 10);
    EXPECT_FLOAT_EQ(Group().Bots[0].LastItemNumber, 0);
    EXPECT_EQ(written, 1);
    At(7, true);  // a forced 2-second rest, now ahead of the user: normalV 1
    EXPECT_FLOAT_EQ(Group().Bots[0].ItemNumber, 12);
    // The clock is an hour past the end, yet the bots may only earn up to it. From second 7 to the
    // end of the two days are 172793 seconds at 1 each, so about 172805 in all; counting the extra
    // hour would add 3600.
    SetNow(event->end.AddSeconds(3600));
    logic->UpdateBots(true, DateTime::Now());
    const double untilEnd = (event->end - Start().AddSeconds(7)).count() / double(DateTime::TicksPerSecond);
    EXPECT_NEAR(Group().Bots[0].ItemNumber, 12 + untilEnd, 1);
    // The observer writes to a local counter, so it has to be removed before the test returns.
    ZurBotInterface::App::Instance().Data()->Off({"BotGroups"}, counter);
}

TEST_F(BotDataLogicTest, ABotWithinItsMarginOfTheTargetStartsOver) {
    logic->CreateBots(kBlitz, 1, 100, event);
    BotGroups groups = BotDataLogic::LoadGroups();
    // The target is 100 and the margin 3, so this bot is inside the margin from 97 on, both before
    // the update and after gaining 1. It must drop to 0 instead of finishing.
    groups[kBlitz].Bots[0].ItemNumber = 97.5f;
    groups[kBlitz].Bots[0].FailureCondition = 3;
    // One second at normalV 1 takes this bot to 100.5, past the target, so it alone finishes.
    groups[kBlitz].Bots[1].ItemNumber = 99.5f;
    ZurBotInterface::App::Instance().Data()->Set(nullptr, {"BotGroups"},
                                                 Logic::Object::Make<BotGroups>(groups));
    std::vector<std::int32_t> finished;
    auto off = Zur::IZurActService::GetInstance()->On<Zur::ZurActBotFinishRace>(
        [&finished](auto, const std::string&, const Zur::ZurActBotFinishRace& act) -> engine::Routine {
            finished.push_back(act.BotData.As<BotData>()->BotUserId);
            return {};
        });
    // The group was not activated in this test; the forced update moves its bots all the same.
    At(1, true);
    // Lets frames pass so the finish act can reach the handler before the list is checked.
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(Group().Bots[0].ItemNumber, 0);
    EXPECT_FLOAT_EQ(Group().Bots[1].ItemNumber, 100.5f);
    EXPECT_EQ(finished, std::vector<std::int32_t>{102});
    off();
}

TEST_F(BotDataLogicTest, TheStrategyIsAskedAtMostOnceAMinuteAndItsBotSetIsApplied) {
    config.model = "blitz_model";
    logic->CreateBots(kBlitz, 1, 0, event);
    logic->SetActivated(kBlitz, true);
    int acts = 0;
    auto off = Zur::IZurActService::GetInstance()->On<Zur::ZurActActivityBotUpdated>(
        [&acts](auto, const std::string&, const Zur::ZurActActivityBotUpdated&) -> engine::Routine {
            ++acts;
            return {};
        });
    // Six intervals of 5 seconds have passed, but the strategy has its own limit of a minute, so
    // no act is sent yet.
    At(30);
    EXPECT_EQ(acts, 0);
    At(60);
    EXPECT_EQ(acts, 1);
    // Only a second after the last act: a forced update is not held back by the minute.
    At(61, true);  // level end, return to the app, leaving the story
    EXPECT_EQ(acts, 2);
    EXPECT_FLOAT_EQ(Group().Bots[0].ItemNumber, 0);  // no local move

    auto data = ZurActivityBotUpdateInterface::App::Instance().Data();
    data->Set(nullptr, {"activityId"}, kBlitz);
    // Bot 102 is given 33, bot 101 is left out and must stay at 0, and 999 matches no bot, so it
    // must do no harm.
    data->Set(nullptr, {"botSet"},
              Logic::Object::Make<ZurActivityBotUpdateInterface::Gen::BotSet>(
                  ZurActivityBotUpdateInterface::Gen::BotSet{{102, {33, 102}}, {999, {1, 999}}}));
    EXPECT_FLOAT_EQ(Group().Bots[1].ItemNumber, 33);
    EXPECT_FLOAT_EQ(Group().Bots[0].ItemNumber, 0);
    off();
}

TEST_F(BotDataLogicTest, WithTheStrategyOnButNoActBusTheBuiltInModelRunsAndTheLackIsLoggedOnce) {
    config.model = "blitz_model";
    logic->CreateBots(kBlitz, 1, 0, event);
    logic->SetActivated(kBlitz, true);
    // Once the bus is gone, none is made off the main thread.
    engine::Object::Destroy(dynamic_cast<engine::Component*>(Zur::IZurActService::GetInstance()));
    engine.RunFrames(1);
    // Joining at once keeps the order fixed: the update has finished before the score is read or
    // the clock moves again.
    auto tickAt = [&](std::int64_t seconds) {
        SetNow(Start().AddSeconds(seconds));
        std::thread([&] { logic->UpdateBots(false, DateTime::Now()); }).join();
    };
    tickAt(4);
    EXPECT_FLOAT_EQ(Group().Bots[0].ItemNumber, 0);
    tickAt(5);
    EXPECT_FLOAT_EQ(Group().Bots[0].ItemNumber, 10);
    tickAt(10);  // ahead of the user: normalV 1
    EXPECT_FLOAT_EQ(Group().Bots[0].ItemNumber, 15);
    // Three updates ran without the bus, so a count of 1 shows the lack is not logged on each.
    EXPECT_EQ(Fatal("has no act bus"), 1);
}

}  // namespace
}  // namespace pvptest
