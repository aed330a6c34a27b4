// The pass's rules as the game drives them: won levels through "level_pass_with_coin", the
// purchase through the activities' purchase hook, the season's end through the calendar tick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/activity_lookup.h"
#include "activities/core/tests/activity_test_support.h"
#include "activities/duze_vezu_system.h"
#include "activities/streaks/duze_vezu/duze_vezu_activity.h"
#include "activities/streaks/duze_vezu/duze_vezu_art_helper.h"
#include "activities/streaks/duze_vezu/duze_vezu_popup_flow.h"
#include "activities/streaks/duze_vezu/duze_vezu_system.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/app_paths.h"
#include "home/popup_stack/outlet/art_tile_plugins.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act_types/activity_acts.h"
#include "state/config/server_config.h"
#include "state/store/durnel_loop_thread.h"
#include "state/store/user_asset.h"

namespace activitytest {
namespace {

using Corvane::ServerData::Requests::ActivityRelated::Systems::DuzeVezu::IDuzeVezuSystem;
using Corvane::ServerData::Requests::ActivityRelated::Systems::DuzeVezu::RegisterDuzeVezuActivity;
using Enums::TaskRewardState;
using Enums::TaskState;

// The normal life values, 5 lives and 30 minutes, which the bought pass replaces with 8 and 20
// until the season ends.
constexpr const char* kGameHead = "Key,Value\nstring,string\n-,-\nlife_max_count,5\nlife_recover_minute,30\n";
// Two products share the pass's group, so that a purchase of either can be tried, and one belongs
// to another group and must leave the pass closed.
constexpr const char* kIap =
    "ProductId,GroupId,IapType,AssetList,BuyPrice,TagID\nstring,string,int,string,float,int\n-,-,-,-,-,-\n"
    "coin_pack_1,coin_shop,1,100_1000,1.99,0\npass_main,duze_vezu,2,,4.99,0\npass_alt,duze_vezu,2,,3.99,0\n";
// Tasks of 5, 5 and 10 keys, listed out of order.
constexpr const char* kThreeTasks =
    "1,2,t2,2,10,100_12,100_22,\n2,2,t0,0,5,100_10,100_20,\n3,2,t1,1,5,100_11,100_21,\n";

// Tests the rules on small tables of their own. Begin writes the tasks and the key counts and
// launches; Win, Buy and EndSeason then drive the pass from outside, and the record shows what was
// stored.
class DuzeVezuRulesTest : public ActivityTest {
protected:
    DuzeVezuRulesTest() {
        RuvelCoroutine::ResetForTests();
        Zur::IZurActService::ResetForTests();
        // The packaged asset rows, so that rewards are granted; the event's own rows below.
        tables->LoadFolder(engine::AppPaths::ContentPath() / "config_tables");
        SetActivities("2,2,Tile Pass,1,,1,T,,0,default,T\n");
        // From Monday 2026-02-23 00:00 for 25 days: the season ends 2026-03-20 00:00.
        SetLoops("1,season,,2,T,1,0,600,\n");
        // Set after LoadFolder, so that these short tables stand in place of the packaged ones of
        // the same name.
        tables->SetTableText("config_server_iap", kIap);
        tables->SetTableText("config_server_activity_pvp_reward", kPvpHead);
        SetLevel(20);
        // Starts with full normal lives, so both the rise to 8 at the purchase and the cut back to
        // 5 at the season's end can be seen.
        storetest::Root().mutable_life()->set_current_life(5);
        RegisterDuzeVezuActivity();
    }
    // A test may hang a plugin on the bootstrap's root object; the reset keeps it out of the next
    // test.
    ~DuzeVezuRulesTest() override { Corvane::Assets::Bootstrap::ResetForTests(); }

    // A null keyCounts leaves the game value out of the table, while an empty string writes a row
    // without a value; both cases are tested. The ASSERT at the end leaves only this method, so a
    // test would go on after a failed launch.
    void Begin(const char* tasks, const char* keyCounts) {
        SetPve(tasks);
        std::string game = kGameHead;
        if (keyCounts) game += std::string("duze_vezu_key_get_count,") + keyCounts + "\n";
        tables->SetTableText("config_server_game", game);
        Launch();
        ASSERT_EQ(StateOf(ActivityType::DuzeVezu), ActivityState::Active);
    }
    static std::shared_ptr<IDuzeVezuSystem> Pass() {
        return Request::GetSystem<IDuzeVezuSystem>(ActivityType::DuzeVezu);
    }
    static Pb::duze_vezu_record& Record() {
        return *(*storetest::Root().mutable_activity()->mutable_activity_records())[2]
                    .mutable_default_activity()
                    ->mutable_duze_vezu();
    }
    // Runs the action of a won level instead of adding keys directly, so the choice by level type,
    // the doubling and the cut at the track's end take part. The result tells whether the action
    // succeeded, not whether it brought keys.
    static bool Win(std::int32_t levelType = 0) {
        LevelPassUpdateModel model;
        model.LevelType = levelType;
        return Run("level_pass_with_coin", {Logic::Object::Make<LevelPassUpdateModel>(model)});
    }
    // The group can be left empty, as for a product known only by its id.
    static void Buy(const std::string& productId, const std::string& group = "duze_vezu") {
        Corvane::ServerData::Requests::ProductRelated::DurnelProduct product;
        product.ProductId = productId;
        product.GroupId = group;
        IActivityUpdates::Instance().UpdateByBuyProduct(product);
    }
    // The states come in the order of the track, not in that of the table rows.
    static std::vector<TaskState> States() {
        std::vector<TaskState> states;
        for (const auto& task : Pass()->GetAllTasks()) states.push_back(task->GetTaskState());
        return states;
    }
    static std::int32_t Lives() { return storetest::Root().life().current_life(); }
    // Asked through the config's getter and not from the table, because the pass's life bonus
    // shows in this value.
    static std::int32_t MaxLife() { return Corvane::Config::ServerConfig::GameIntValue("life_max_count", 0); }
    // As a new process would, with the game's actions.
    void RestartWithActions() {
        // Drops what the singletons hold, so the recorder, the configuration and the registration
        // have to be set up again below. The caller then installs the tables and the activity
        // manager before it launches.
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        engine.RunFrames(1);
        AddRecorder();
        auto config = MakeConfig();
        config.ActionCollectionType = [] {
            return std::make_unique<Corvane::ServerData::Actions::ActionCollection>();
        };
        Start(config);
        RegisterDuzeVezuActivity();
    }
    static void EndSeason() {
        // A day and nine hours past the end of the season; the change of state comes with the
        // tick, not with the clock alone.
        SetNow(DateTime(2026, 3, 21, 9));
        Tick();
    }
};

TEST_F(DuzeVezuRulesTest, AWonLevelEarnsTheKeysOfItsLevelType) {
    struct Case {
        const char* counts;  // null: no such game value
        std::int32_t levelType;
        std::int32_t keys;
    };
    // The counts are a list indexed by level type, so type 1 of 2|3 earns 3. A type outside the
    // list, 5 or -1, takes the first entry, and a missing or empty value earns 1.
    const Case cases[] = {{"2|3", 1, 3}, {"2|3", 5, 2},   {"2|3", -1, 2},
                          {"2|3", 0, 2}, {nullptr, 1, 1}, {"", 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.counts ? c.counts : "missing") + " type " + std::to_string(c.levelType));
        // The cases share one store; without the clearing, the keys of the case before would add
        // to the total.
        storetest::Root().mutable_activity()->mutable_activity_records()->clear();
        Begin(kThreeTasks, c.counts);
        EXPECT_EQ(Pass()->GetPassLevelKeyCount(c.levelType), c.keys);
        ASSERT_TRUE(Win(c.levelType));
        // The first task needs 5 keys and a case brings at most 3, so no task completes and both
        // counts stay equal.
        EXPECT_EQ(Record().totalkeys(), c.keys);
        EXPECT_EQ(Record().leftkeys(), c.keys);
    }
}

TEST_F(DuzeVezuRulesTest, KeysCompleteTasksInOrderAndSurplusCountsTowardsTheNext) {
    // A single win brings 12 keys: 5 complete the first task, 5 the second, and 2 go into the
    // third, which needs 10.
    Begin(kThreeTasks, "12");
    ASSERT_TRUE(Win());
    EXPECT_EQ(States(),
              (std::vector<TaskState>{TaskState::Completed, TaskState::Completed, TaskState::Ongoing}));
    const auto tasks = Pass()->GetAllTasks();
    // The table lists this task second; the pass has sorted it to the front.
    EXPECT_EQ(tasks[0]->GetTaskId(), 0);
    EXPECT_EQ(tasks[2]->GetTaskProgress(), std::make_pair(2, 10));
    EXPECT_EQ(Pass()->GetCurrentTask()->GetTaskId(), 2);
    EXPECT_EQ(Record().totalkeys(), 12);
    // Both rewards of a completed task are open; only the free ones count before the purchase.
    EXPECT_EQ(tasks[0]->GetIAPReward().GetTaskRewardState(), TaskRewardState::Available);
    // Two tasks are completed with two rewards each, but before the purchase their premium halves
    // are left out of the count.
    EXPECT_EQ(Pass()->GetUnclaimedRewardCount(), 2);
}

TEST_F(DuzeVezuRulesTest, KeysStopAtTheEndOfTheTrackAndNoActIsSentForNone) {
    Begin("1,2,last,0,10,100_1,100_2,\n", "3");
    // Added before the listener is attached, so these 8 keys do not show up among the collected
    // acts. They leave room for 2 on a track of 10.
    ActivityManager::Instance().AddItemNumber(ActivityType::DuzeVezu, 8);
    auto* bus = Zur::IZurActService::GetInstance();
    ASSERT_TRUE(bus);
    std::vector<std::int32_t> collected;
    auto off = bus->On<Zur::ZurActActivityCollected>([&collected](auto, const std::string&, const auto& act) {
        // Other activities could send the same act, so only those of activity 2 are gathered.
        if (act.ActivityId == 2) collected.push_back(act.CollectNum);
        return engine::Routine();
    });
    ASSERT_TRUE(Win());
    // The win is worth 3 keys, but just 2 fit.
    EXPECT_EQ(Record().totalkeys(), 10);
    EXPECT_EQ(States(), std::vector<TaskState>{TaskState::Completed});
    ASSERT_TRUE(Win());
    EXPECT_EQ(Record().totalkeys(), 10);
    // The count for a level is already cut to the room left, so at the end of the track it is 0
    // and not the configured 3.
    EXPECT_EQ(Pass()->GetPassLevelKeyCount(0), 0);
    // Gives the bus two frames to deliver an act of the second win, so that a wrongly sent one
    // would be seen below.
    engine.RunFrames(2);
    // The listener holds a reference to the local list, so it is taken off before the list goes
    // away.
    off();
    // One act with the 2 keys that were really added; the second win, which added none, sent
    // nothing.
    EXPECT_EQ(collected, std::vector<std::int32_t>{2});
}

// The home collect plugin, as the level start left it.
class DoubleBuff final : public engine::Behaviour,
                         public ::ArtTile::Outlet::IArtTileHomeActivityCollectPlugin,
                         public ::ArtTile::Outlet::IArtTileDoubleBuffPlugin {
public:
    std::int32_t ActivityId() const override { return 2; }
    ::ArtTile::Outlet::ArtTileHomeActivityLocation Location() const override {
        return ::ArtTile::Outlet::ArtTileHomeActivityLocation::Top;
    }
    std::int32_t LocationIndex() const override { return 0; }
    float Interval() const override { return 0; }
    engine::Routine Load(std::function<void()>) override { return {}; }
    engine::Routine Play(float, std::function<void()>) override { return {}; }
    // Gives back the last calculated number, so it is 0 until CalculateDoubleBuffCollect has run.
    std::int32_t GetCollectNumber() override { return doubled; }
    bool DoubleBuffState() const override { return on; }
    void SetDoubleBuffState(bool state) override { on = state; }
    // Keeps the plain and the doubled number side by side, so a later reader gets either without
    // calculating again: with the buff on, 3 is kept as 3 and 6.
    std::int32_t CalculateDoubleBuffCollect(std::int32_t n) override {
        base = n;
        doubled = on ? 2 * n : n;
        return doubled;
    }
    std::int32_t GetBaseCollectNumber() override { return base; }
    bool on = true;
    std::int32_t base = 0, doubled = 0;
};

TEST_F(DuzeVezuRulesTest, ADoubledCountIsCutToTheRoomLeft) {
    // The two tasks need 5 and 4, which makes a track of 9 keys with 3 for a plain win.
    Begin("1,2,a,0,5,100_1,100_2,\n2,2,b,1,4,100_1,100_2,\n", "3");
    // Put on the bootstrap's root object before the first win, which then comes out doubled.
    auto* plugin = Corvane::Assets::Bootstrap::RootObject()->AddComponent<DoubleBuff>();
    ASSERT_TRUE(Win());
    EXPECT_EQ(Record().totalkeys(), 6);
    EXPECT_EQ(plugin->doubled, 6);
    ASSERT_TRUE(Win());  // 6 doubled, 3 of room left
    // The cut comes after the doubling: 6 are cut to the 3 that fit. Cutting first would have left
    // 3 plain keys and doubled them beyond the track.
    EXPECT_EQ(Record().totalkeys(), 9);
    EXPECT_EQ(States(), (std::vector<TaskState>{TaskState::Completed, TaskState::Completed}));
}

TEST_F(DuzeVezuRulesTest, KeysAreEarnedOnlyWhileTheSeasonRuns) {
    Begin(kThreeTasks, "4");
    EndSeason();
    ASSERT_EQ(StateOf(ActivityType::DuzeVezu), ActivityState::Expired);
    // The win itself still succeeds after the season; it just earns no keys.
    ASSERT_TRUE(Win());
    EXPECT_EQ(Record().totalkeys(), 0);
}

TEST_F(DuzeVezuRulesTest, ThePurchaseOpensEveryPremiumRewardAndTheLifeRules) {
    SetPve(
        "1,2,a,0,1,100_1,100_2,\n2,2,b,1,1,100_1,100_2,\n3,2,c,2,1,100_1,100_2,\n4,2,d,3,1,100_1,100_2,\n"
        "5,2,e,4,9,100_1,100_2,\n");
    // Four keys complete the four tasks of one key each and leave the fifth, which needs 9, as the
    // current task.
    tables->SetTableText("config_server_game", std::string(kGameHead) + "duze_vezu_key_get_count,4\n");
    Launch();
    ASSERT_TRUE(Win());
    EXPECT_EQ(Pass()->GetUnclaimedRewardCount(), 4);
    EXPECT_TRUE(Pass()->DuzeVezuCanPurchase());
    EXPECT_EQ(MaxLife(), 5);
    // There is no bonus to expire before the purchase, and 0 stands for that.
    EXPECT_EQ(Pass()->GetDuzeVezuExpirationUtcTime(), 0);

    int changes = 0;
    // One named callback added twice on purpose: the count of 1 after the purchase shows that it
    // is held once.
    const Corvane::ServerData::Requests::ActivityRelated::Systems::DuzeVezu::PurchaseChangeAction counter(
        [&changes] { ++changes; });
    Pass()->AddPurchaseChangeCallback(counter);
    Pass()->AddPurchaseChangeCallback(counter);
    Buy("coin_pack_1", "coin_shop");
    EXPECT_FALSE(Pass()->DuzeVezuPurchased());
    // The other row of the group: what the strategy picked after a timeout.
    Buy("pass_alt", "");
    // The purchase came without a group, so the product id alone was enough to find the pass.
    EXPECT_TRUE(Pass()->DuzeVezuPurchased());
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(Pass()->DuzeVezuCanPurchase());
    // The four premium rewards of the completed tasks join the four free ones at once, without a
    // new win.
    EXPECT_EQ(Pass()->GetUnclaimedRewardCount(), 8);
    EXPECT_EQ(MaxLife(), 8);
    EXPECT_EQ(Corvane::Config::ServerConfig::GameIntValue("life_recover_minute", 0), 20);
    // The purchase also fills the lives up to the new maximum, from 5 to 8.
    EXPECT_EQ(Lives(), 8);
    // 2026-03-20 00:00 (local time is UTC here).
    EXPECT_EQ(Pass()->GetDuzeVezuExpirationUtcTime(), 1773964800);
    // The rest of the game asks for the pass by its id through this other interface. The cast
    // gives null if the registered system does not implement it, and the test stops there.
    auto host = std::dynamic_pointer_cast<Corvane::Activities::IDuzeVezuSystem>(
        Corvane::Activities::ActivityLookup().GetSystem(2));
    ASSERT_TRUE(host);
    EXPECT_EQ(host->GetDuzeVezuExpirationUtcTime(), 1773964800);
    EXPECT_EQ(host->GetCurrentTask()->GetFreeReward(), "100_1");

    // The bonus ends with the season: the normal values return and lives above them go.
    EndSeason();
    ASSERT_EQ(StateOf(ActivityType::DuzeVezu), ActivityState::Expired);
    EXPECT_EQ(MaxLife(), 5);
    EXPECT_EQ(Corvane::Config::ServerConfig::GameIntValue("life_recover_minute", 0), 30);
    EXPECT_EQ(Lives(), 5);
    EXPECT_EQ(Pass()->GetDuzeVezuExpirationUtcTime(), 0);
    // Losing the bonus at the season's end counts as a change too, so the callback runs a second
    // time.
    EXPECT_EQ(changes, 2);
}

TEST_F(DuzeVezuRulesTest, ARestartKeepsThePurchaseAndUpgradesOldRecords) {
    Begin(kThreeTasks, "4");
    Buy("pass_main");
    // Written by hand to look like an older record, which had a single flag for the popup besides
    // the list of rules.
    Record().set_listpopupautoshowed(true);
    Record().add_listpopupshowedrules("level_end");
    // The restart reads the record back from storage, so it has to be written out first; the
    // purchase and the old flag would be lost otherwise.
    Infrastructure::Durnel::DurnelLoopThread::Instance().SaveSync("test", true);
    RestartWithActions();
    // The restart dropped the singletons, so the tables are written again into a newly installed
    // source, with the same event and loop as before.
    auto tablesAgain = Corvane::Config::CsvTableSource::Install();
    tablesAgain->SetTableText("config_server_game", std::string(kGameHead) + "duze_vezu_key_get_count,4\n");
    tablesAgain->SetTableText("config_server_activity",
                              std::string(kActivityHead) + "2,2,Tile Pass,1,,1,T,,0,default,T\n");
    tablesAgain->SetTableText("config_server_activity_loop",
                              std::string(kLoopHead) + "1,season,,2,T,1,0,600,\n");
    tablesAgain->SetTableText("config_server_activity_pve_reward", std::string(kPveHead) + kThreeTasks);
    tablesAgain->SetTableText("config_server_activity_pvp_reward", kPvpHead);
    tablesAgain->SetTableText("config_server_iap", kIap);
    // The manager is installed after its tables and before the launch that reads them.
    ActivityManager::Install();
    Launch();
    ASSERT_TRUE(Pass());
    EXPECT_TRUE(Pass()->DuzeVezuPurchased());
    EXPECT_TRUE(Pass()->PreDuzeVezuMainPagePurchased());
    EXPECT_EQ(MaxLife(), 8);
    // The old flag has become the rule "activity_refresh", added behind the rule that was already
    // listed.
    EXPECT_EQ(Pass()->ListPopupHasAutoShowed(), (std::vector<std::string>{"level_end", "activity_refresh"}));
    // The purchase alone opens nothing: no level was won, so no task is completed.
    EXPECT_EQ(Pass()->GetUnclaimedRewardCount(), 0);
}

TEST_F(DuzeVezuRulesTest, AnExpiredSeasonHoldsUntilItsRestIsClaimedAndTheFinishPopupShown) {
    // Twelve keys complete tasks 0 and 1, which leaves two free rewards to claim after the season.
    Begin(kThreeTasks, "12");
    ASSERT_TRUE(Win());
    EndSeason();
    ASSERT_EQ(StateOf(ActivityType::DuzeVezu), ActivityState::Expired);
    // Premium rewards of a pass never bought hold nothing open.
    struct Step {
        std::int32_t task;  // -1: the finish popup is recorded instead
        std::int32_t reward;
        ActivityState after;
    };
    // Reward 1 is the free one and 2 the premium one. Recording the popup is not enough while task
    // 1's free reward is open, and the premium claim changes nothing because the pass was not
    // bought. The last free claim meets both conditions, and the season closes.
    const Step steps[] = {{0, 1, ActivityState::Expired},
                          {-1, 0, ActivityState::Expired},
                          {1, 2, ActivityState::Expired},
                          {1, 1, ActivityState::NotEnable}};
    for (const auto& s : steps) {
        SCOPED_TRACE(std::to_string(s.task) + "/" + std::to_string(s.reward));
        if (s.task < 0)
            Pass()->FinishPopupRecordAutoShow();
        else
            ActivityManager::Instance().ClaimReward(ActivityType::DuzeVezu, s.task, s.reward);
        // Has the state worked out again after each step, so every row shows the effect of its own
        // action.
        Pass()->UpdateState();
        EXPECT_EQ(StateOf(ActivityType::DuzeVezu), s.after);
    }
    // Closing wipes the season's record, the popup mark included, so that the next season starts
    // from nothing.
    EXPECT_EQ(Record().totalkeys(), 0);
    EXPECT_FALSE(Record().finishpopupautoshowed());
    const auto finished = PersistHelper::LoadFinishedInfos(ActivityType::DuzeVezu);
    // The closed season is remembered once, under the id of its loop.
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].loopid(), 1);
}

std::int32_t Coins() {
    return Corvane::ServerData::UserAsset::GetAssetCount(Corvane::ServerData::Actions::AssetEnum::coin);
}

TEST_F(DuzeVezuRulesTest, AClaimGrantsOnlyWhatTheRulesTook) {
    using Corvane::Activity::Systems::DuzeVezu::DuzeVezuArtHelper;
    // Five keys for a win are exactly the first task's need, so one win opens task 0 and nothing
    // after it.
    Begin(kThreeTasks, "5");
    struct Claim {
        const char* what;
        std::function<void()> before;
        std::int32_t task, reward;
        bool claimed;
        std::int32_t coins;  // gained
    };
    // The claims build on each other: the third fails because the second has taken the reward, and
    // the fifth works because the pass is bought just before it. The gains are the amounts in task
    // 0's row, 10 free and 20 premium.
    const Claim claims[] = {
        {"not reached", [] {}, 0, 1, false, 0},
        {"reached", [] { ASSERT_TRUE(Win()); }, 0, 1, true, 10},
        {"again", [] {}, 0, 1, false, 0},
        {"premium, not bought", [] {}, 0, 2, false, 0},
        {"premium, bought", [] { Buy("pass_main"); }, 0, 2, true, 20},
        {"no such task", [] {}, 7, 1, false, 0},
    };
    for (const auto& c : claims) {
        SCOPED_TRACE(c.what);
        // Runs before the coins are counted, so whatever the win or the purchase does to them
        // stays out of the difference.
        c.before();
        const auto coins = Coins();
        EXPECT_EQ(DuzeVezuArtHelper::ClaimReward(c.task, c.reward), c.claimed);
        EXPECT_EQ(Coins() - coins, c.coins);
    }
}

TEST_F(DuzeVezuRulesTest, TheSeasonsEndGrantsWhatIsLeftFreeFirstAndThenCloses) {
    using Corvane::Activity::Systems::DuzeVezu::DuzeVezuArtHelper;
    using Corvane::Activity::Systems::DuzeVezu::DuzeVezuPopupFlow;
    // Twenty keys are the whole track, 5 and 5 and 10, so all three tasks are completed.
    Begin(kThreeTasks, "20");
    ASSERT_TRUE(Win());
    Buy("pass_main");
    // Takes one premium reward during the season, to show that the final grant leaves out what was
    // already claimed.
    ASSERT_TRUE(DuzeVezuArtHelper::ClaimReward(2, 2));
    // While the season runs the finish popup stays shut, even with the whole track completed.
    EXPECT_FALSE(DuzeVezuPopupFlow::CanShowFinishPopup());
    EndSeason();
    ASSERT_EQ(StateOf(ActivityType::DuzeVezu), ActivityState::Expired);
    ASSERT_TRUE(DuzeVezuPopupFlow::CanShowFinishPopup());

    const auto left = DuzeVezuArtHelper::GetAllUnClaimTasks(*Pass());
    std::vector<std::pair<std::int32_t, std::int32_t>> order;
    for (const auto& r : left) order.emplace_back(r.TaskId, r.TaskRewardId);
    // Ordered by task and, within a task, free before premium. The pair 2 and 2 is absent because
    // it was claimed above.
    EXPECT_EQ(order,
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 1}, {0, 2}, {1, 1}, {1, 2}, {2, 1}}));

    const auto coins = Coins();
    bool done = false;
    DuzeVezuArtHelper::OpenFinishAssetPopup([&done] { done = true; });
    // The grant takes several frames, so frames run until the callback comes, with a limit that
    // keeps a callback that never arrives from hanging the test.
    engine.RunUntil([&] { return done; }, 600);
    EXPECT_TRUE(done);
    // Adds up the five rewards listed above, 74 coins in all; the 22 claimed during the season are
    // not paid again.
    EXPECT_EQ(Coins() - coins, 10 + 20 + 11 + 21 + 12);
    // The test neither records the popup nor updates the state here, so the finish flow closes the
    // season itself.
    EXPECT_EQ(StateOf(ActivityType::DuzeVezu), ActivityState::NotEnable);
    EXPECT_FALSE(DuzeVezuPopupFlow::CanShowFinishPopup());
}

TEST_F(DuzeVezuRulesTest, ASeasonWithNothingLeftClosesAfterItsFinishScreen) {
    using Corvane::Activity::Systems::DuzeVezu::DuzeVezuArtHelper;
    // One key does not complete the first task of 5, so the season ends without a reward to claim.
    Begin(kThreeTasks, "1");
    EndSeason();
    ASSERT_EQ(StateOf(ActivityType::DuzeVezu), ActivityState::Expired);
    // What the finish screen records when nothing is left.
    Pass()->FinishPopupRecordAutoShow();
    bool done = false;
    DuzeVezuArtHelper::OpenFinishAssetPopup([&done] { done = true; });
    // No frame has run since the call: with nothing to grant, the callback comes before the call
    // returns, and a caller must be ready for that.
    EXPECT_TRUE(done);
    EXPECT_EQ(StateOf(ActivityType::DuzeVezu), ActivityState::NotEnable);
}

}  // namespace
}  // namespace activitytest
