// The loop, bot and report configs: the PvE tasks of each loop by reward group, the reward
// conversion with its time limit, the bot maps rebuilt on a user-group change and the report's
// bot model names.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/routine.h"
#include "modules/app/zur_service.h"
#include "modules/configs/bot_config.h"
#include "modules/configs/loop_config.h"
#include "modules/configs/report_config.h"
#include "modules/configs/tests/configs_support.h"

namespace configstest {
namespace {

using namespace Corvane::AppBootstrap;
using ZurRewardInterface::Reward;

// The reward service: a reward naming its text, at once or only after 0.3 seconds.
class Rewards final : public Zur::ZurAppService<ZurRewardInterface::App>,
                      public ZurRewardInterface::Gen::IZurRewardService {
public:
    // Registers under the reward module's App, so the loop config can find it as that module's
    // service.
    Rewards() : ZurAppService(ZurRewardInterface::App::Instance()) {}

    // The arguments are taken by value and so live in the coroutine's own frame; the text and the
    // callback stay valid across the waits whatever the caller does. The reward simply echoes the
    // text it was given, which lets a test tell which table cell it came from.
    engine::Routine ConvertToReward(Zur::ZurResultCallback<std::shared_ptr<Reward>> cb,
                                    std::shared_ptr<Zur::IZurContext> /*ctx*/,
                                    std::string rewardStr) override {
        // Read once: the routine may outlive this service once the wait has given up.
        const bool wait = slow;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        while (wait && std::chrono::steady_clock::now() < until) co_yield engine::NextFrame;
        auto reward = std::make_shared<Reward>();
        reward->RewardStr = rewardStr;
        cb(nullptr, reward);
    }

    engine::Routine DoClaimReward(Zur::ZurResultCallback<bool> cb, std::shared_ptr<Zur::IZurContext>, Reward,
                                  std::string) override {
        // Claims succeed at once, and a caller may pass no callback.
        if (cb) cb(nullptr, true);
        co_return;
    }

    // Must be set before the loop config is made, because each conversion reads it only once, when
    // it starts.
    bool slow = false;
};

constexpr const char* kPveHeader =
    "Id,ActivityType,Name,TaskIndex,Requirement,AssetListFree,AssetListIAP,RewardGroupId\n-\n-\n";
constexpr const char* kLoopHeader =
    "LoopID,Name,Des,ActivityType,Switch,StartDay,StartTime,Duration,RewardGroupId\n-\n-\n";

class LoopConfigTest : public ConfigsTest {
protected:
    void SetUp() override {
        ConfigsTest::SetUp();
        // Activity 7 has two reward groups: A with one task, and the blank group with tasks 3 and
        // 2, deliberately out of order. The blank group is the first one met because its row leads
        // the table; moving the rows would change which tasks an unknown group falls back to.
        Replace("config_server_activity_pve_reward", std::string(kPveHeader) +
                                                         "1,7,a3,3,30,100_3,,\n"
                                                         "2,7,b1,1,10,100_1,100_9,A\n"
                                                         "3,7,a2,2,20,100_2,,\n");
        Replace("config_server_activity_loop", std::string(kLoopHeader) +
                                                   "1,named,,7,T,1,0,24,A\n"
                                                   "2,unknown,,7,T,2,0,24,B\n"
                                                   "3,plain,,7,T,3,0,24,\n"
                                                   "4,none,,8,T,4,0,24,\n");
        // Added to the fresh root before any test makes a loop config, since the conversions need
        // the service by then. The root owns the component; this pointer only borrows it.
        rewards = Corvane::Assets::Bootstrap::RootObject()->AddComponent<Rewards>();
    }

    // Joins the task ids in list order, so a wrong order fails as clearly as a wrong task: the
    // blank group must read 2|3.
    static std::string Tasks(const ZurActivityLoopInterface::RawLoop& loop) {
        std::vector<int> ids;
        for (const auto& task : loop.Tasks) ids.push_back(task->Id);
        return Text(ids);
    }

    Rewards* rewards = nullptr;
};

TEST_F(LoopConfigTest, EachLoopGetsItsGroupsTasksInOrderElseTheActivitysFirstGroup) {
    const auto& loops = Make<TileZurActivityLoopInterfaceConfig>().Loops();
    ASSERT_EQ(loops.size(), 4u);
    EXPECT_EQ(Tasks(loops[0]), "1");
    EXPECT_EQ(Tasks(loops[1]), "2|3");  // "B" is no group of it: the group met first
    EXPECT_EQ(Tasks(loops[2]), "2|3");
    EXPECT_EQ(Tasks(loops[3]), "");  // an activity without PvE rows
    // Each loop its own list, the tasks shared.
    EXPECT_NE(&loops[1].Tasks, &loops[2].Tasks);
    // Comparing the pointers shows that both loops hold the very same task object, so a change
    // made through one loop would show in the other.
    EXPECT_EQ(loops[1].Tasks[0], loops[2].Tasks[0]);

    const auto& task = *loops[0].Tasks[0];
    EXPECT_EQ(task.TaskType, ZurActivityLoopInterface::TaskType::Pve);
    EXPECT_EQ(task.Requirement, 10);
    // The row's free list becomes the first reward and its paid list the second, here 100_1 and
    // 100_9.
    ASSERT_EQ(task.TaskRewards.size(), 2u);
    EXPECT_TRUE(task.TaskRewards[0].IsFree);
    ASSERT_NE(task.TaskRewards[0].Reward, nullptr);
    EXPECT_EQ(task.TaskRewards[0].Reward->RewardStr, "100_1");
    EXPECT_FALSE(task.TaskRewards[1].IsFree);
    EXPECT_EQ(task.TaskRewards[1].Reward->RewardStr, "100_9");
}

// The service needs 0.3 seconds for a reward and the config gives up sooner, so each reward stays
// null. The two-second bound leaves room for a slow machine while still catching a wait without
// limit.
TEST_F(LoopConfigTest, ARewardNotConvertedInTimeStaysEmptyAndTheLoopsAreStillBuilt) {
    rewards->slow = true;
    const auto started = std::chrono::steady_clock::now();
    const auto& loops = Make<TileZurActivityLoopInterfaceConfig>().Loops();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    ASSERT_EQ(loops.size(), 4u);
    for (const auto& loop : loops)
        for (const auto& task : loop.Tasks)
            for (const auto& reward : task->TaskRewards) EXPECT_EQ(reward.Reward, nullptr);
}

TEST_F(LoopConfigTest, WithoutARewardServiceTheTasksCarryNoRewards) {
    engine::Object::Destroy(rewards);
    // The frame lets the destruction take effect, so the service is gone before the config looks
    // for it.
    engine.RunFrames(1);
    const auto& loops = Make<TileZurActivityLoopInterfaceConfig>().Loops();
    // Both reward entries are still there, free and paid; only the converted reward inside is
    // missing. Code that reads tasks must therefore check the pointer and not rely on the list's
    // size.
    ASSERT_EQ(loops[0].Tasks[0]->TaskRewards.size(), 2u);
    EXPECT_EQ(loops[0].Tasks[0]->TaskRewards[0].Reward, nullptr);
    EXPECT_TRUE(Fatal("no reward service").empty()) << "an absent reward service is expected, not a fault";
}

class BotReportTest : public ConfigsTest {};

TEST_F(BotReportTest, AUserGroupChangeRebuildsTheBotMaps) {
    // The packaged models are empty; a model per group shows the rebuild.
    Replace("config_client_game",
            "Key,Value,U0_0,U1_0,U2_0,U0_2\n-\n-\n"
            "golden_cup_bot_model,cup_model_a,cup_model_a,cup_model_b,cup_model_a,cup_model_a\n");
    // The table above gives cup_model_b in the U1_0 column only, the one that group 1 reads, so
    // the model name tells which group the map was built for.
    auto& bots = Make<TileZurActivityBotInterfaceConfig>();
    EXPECT_EQ(bots.BotGroupInfos().at(4).BotModel, "cup_model_a");
    Replace("config_server_activity_bot_strategy",
            "BotUserId,ActivityType,InitialValue,TargetCost,NormalV,QuickV,VerySlowV,SlowV,"
            "CustomParameters\n-\n-\n"
            "5,4,1,10,1,2,0.5,0.75,first\n5,41,2,20,1,2,0.5,0.75,second\n");
    // The first read comes after the replacement and still finds the 38 packaged bots, so the map
    // was filled at creation and not on demand.
    EXPECT_EQ(bots.Bots().size(), 38u);  // the packaged bots, built once, until the group changes
    SetGroup(1);
    EXPECT_EQ(bots.BotGroupInfos().at(4).BotModel, "cup_model_b");
    ASSERT_EQ(bots.Bots().size(), 1u);
    // Both new rows are for bot 5 and the map is keyed by bot id, so one entry is left, with every
    // value from the second row.
    const auto bot = bots.Bots().at(5);  // the later row of a bot wins
    EXPECT_EQ(Text(std::vector<int>{bot.BotUserId, bot.ActivityId, bot.InitialValue, bot.TargetCost}),
              "5|41|2|20");
    EXPECT_EQ(bot.CustomParameters, "second");
}

// The bot config is the model and the strategy joined by an underscore, so m and s give m_s. The
// keys come from the event's name in lower case with underscores: Golden Cup reads
// golden_cup_bot_model and golden_cup_bot_strategy. Tile Pass has both values and still gets none,
// which separates the opponents rule from the missing-value rule tested by Water Race.
TEST_F(BotReportTest, TheReportNamesTheBotModelOfEventsWithOpponentsWhenBothValuesAreSet) {
    Replace("config_server_activity",
            "ActivityType,TemplateId,Name,Classic,Des,StartLevel,Switch,CollectTileIds,TileReplaceStrategy,"
            "UiType,"
            "ResLocation\n-\n-\n"
            "4,4,Golden Cup,2,,1,T,,0,,T\n6,6,Water Race,1,,1,T,,0,,T\n2,2,Tile Pass,1,,1,T,,0,,T\n"
            "8,8,   ,1,,1,T,,0,,T\n");
    Replace("config_client_game",
            "Key,Value,U0_0,U1_0,U2_0,U0_2\n-\n-\n"
            "golden_cup_bot_model,m,m,m,m,m\ngolden_cup_bot_strategy,s,s,s,s,s\n"
            "water_race_bot_model,m,m,m,m,m\n"
            "tile_pass_bot_model,m,m,m,m,m\ntile_pass_bot_strategy,s,s,s,s,s\n"
            "_bot_model,m,m,m,m,m\n_bot_strategy,s,s,s,s,s\n");
    (*storetest::Root().mutable_level()->mutable_per_level_cost())[1] = 5;
    (*storetest::Root().mutable_level()->mutable_per_level_cost())[2] = 7;
    auto& report = Make<TileZurActivityReportConfig>();
    const auto info = report.BasicInfo();
    ASSERT_EQ(info.size(), 4u);
    EXPECT_EQ(Text(info.at(4).BotConfig), "m_s");
    EXPECT_EQ(info.at(4).Classic, 2);
    EXPECT_EQ(Text(info.at(6).BotConfig), "null");  // no strategy
    EXPECT_EQ(Text(info.at(2).BotConfig), "null");  // no opponents
    EXPECT_EQ(Text(info.at(8).BotConfig), "m_s");   // a blank name reads the bare keys
    // The stored costs of levels 1 and 2 add up to 5 + 7 = 12.
    EXPECT_EQ(report.CurUserCost(), 12);
    EXPECT_EQ(report.CurLevel(), 30);

    // The same report object now gives a single event with the new Classic value, so it reads the
    // table on each call and, unlike the bot maps, needs no group change.
    Replace("config_server_activity",
            "ActivityType,TemplateId,Name,Classic,Des,StartLevel,Switch,CollectTileIds,TileReplaceStrategy,"
            "UiType,"
            "ResLocation\n-\n-\n4,4,Golden Cup,3,,1,T,,0,,T\n");
    ASSERT_EQ(report.BasicInfo().size(), 1u);
    EXPECT_EQ(report.BasicInfo().at(4).Classic, 3);
}

}  // namespace
}  // namespace configstest
