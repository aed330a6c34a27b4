// The balloon rise on its shipped table row, driven by the won and lost levels, the claims and
// the return home that the player-state actions run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activities/contests/balloon_rise/balloon_rise_reward_flow.h"
#include "activities/contests/balloon_rise/balloon_rise_system.h"
#include "activities/contests/contest_activities.h"
#include "activities/core/tests/activity_test_support.h"
#include "core/logic/object.h"
#include "home/popup_stack/home_services.h"
#include "state/store/user_asset.h"

namespace activitytest {
namespace {

using Corvane::ServerData::Requests::ActivityRelated::Systems::BalloonRise::BalloonRiseSystem;
using Enums::TaskRewardState;
using Enums::TaskState;

// Runs the event through the same named player-state actions as the game, on small tables written
// in the constructor, and reads the results back from the event's system. Wins add keys to the
// task under way, a loss takes back the keys of an unfinished task, and a completed task waits for
// its claim. Once the last reward is claimed the loop is recorded as finished and its keys are
// cleared. The tables have to be in place before Launch, and the system is looked up after it.
class BalloonRiseTest : public ActivityTest {
protected:
    BalloonRiseTest() {
        Corvane::Activities::Contests::RegisterContestActivities();
        SetActivities("7,7,Balloon,0,b,10,T,,0,default,F\n");
        // Monday 2026-03-09 for two days; the store's clock stands on the 10th.
        SetLoops("30,b,b,7,T,15,0,48,sky\n");
        // The rows stand in the opposite order to the ladder: its first task is the second row,
        // with 3 wins and reward 100_1, and its second task is the first row, with 5 wins and
        // 100_2. The tests therefore also depend on the tasks being sorted rather than taken in
        // table order.
        SetPve("1,7,b,2,5,100_2,,sky\n2,7,a,1,3,100_1,100_9,sky\n");
        SetLevel(10);
        Launch();
        system = Request::GetSystem<BalloonRiseSystem>(ActivityType::BalloonRise);
    }
    static bool Win() {
        return Run("level_pass_with_coin",
                   {Logic::Object::Make<LevelPassUpdateModel>(LevelPassUpdateModel{})});
    }
    static bool Lose() { return Run("level_fail"); }
    // The keys gathered towards the task under way; this falls back to 0 when a task completes or
    // a level is lost, unlike the running total.
    std::int32_t Left() { return system->Collector().LeftItemCount(); }
    std::vector<TaskState> States() {
        std::vector<TaskState> states;
        for (const auto& task : system->GetAllTasks()) states.push_back(task->GetTaskState());
        return states;
    }

    std::shared_ptr<BalloonRiseSystem> system;
};

TEST_F(BalloonRiseTest, TheLadderThreeAndFiveClimbsLosesItsOpenKeysAndStopsAtTheTop) {
    ASSERT_TRUE(system);
    ASSERT_EQ(StateOf(ActivityType::BalloonRise), ActivityState::Active);
    std::vector<ActivityUpdateSource> raised;
    const ActivityUpdateCallback seen([&](ActivityUpdateSource source) { raised.push_back(source); });
    system->AddUpdateCallback(seen);

    struct Step {
        const char* what;
        bool win;
        std::int32_t left, total;
        std::vector<TaskState> states;
        std::size_t updates;  // raised by this step
    };
    const auto C = TaskState::Completed;
    const auto O = TaskState::Ongoing;
    // The steps build on each other, so their order matters. The total keeps counting while the
    // open keys come and go: the loss after win 5 clears 2 open keys but leaves the total at 5, so
    // task 2 needs five new wins and the top is reached at 10 instead of 3 + 5 = 8.
    const Step steps[] = {
        {"win 1", true, 1, 1, {O, TaskState::NotCompleted}, 1},
        {"win 2", true, 2, 2, {O, TaskState::NotCompleted}, 1},
        {"win 3 completes task 1", true, 0, 3, {C, O}, 1},
        {"win 4", true, 1, 4, {C, O}, 1},
        {"win 5", true, 2, 5, {C, O}, 1},
        {"a loss wipes the open keys", false, 0, 5, {C, O}, 1},
        {"a loss without keys changes nothing", false, 0, 5, {C, O}, 0},
        {"win 6", true, 1, 6, {C, O}, 1},
        {"win 7", true, 2, 7, {C, O}, 1},
        {"win 8", true, 3, 8, {C, O}, 1},
        {"win 9", true, 4, 9, {C, O}, 1},
        {"win 10 completes task 2", true, 0, 10, {C, C}, 1},
        {"a win at the top adds nothing", true, 0, 10, {C, C}, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // Emptied before the action so that the size below counts this step's updates alone; a
        // step that changes nothing must raise none.
        raised.clear();
        ASSERT_TRUE(step.win ? Win() : Lose());
        EXPECT_EQ(Left(), step.left);
        EXPECT_EQ(system->GetTotalKeysCount(), step.total);
        EXPECT_EQ(States(), step.states);
        EXPECT_EQ(raised.size(), step.updates);
    }
    EXPECT_EQ(system->GetPassLevelKeyCount(0), 0);
}

TEST_F(BalloonRiseTest, TheSnapshotIsTakenBeforeTheResultAndOfferedOnlyWhileActive) {
    ASSERT_TRUE(Win());
    ASSERT_TRUE(Win());
    ASSERT_TRUE(Win());
    auto shown = system->GetLevelShowTask();
    ASSERT_TRUE(shown);
    // The third win has already completed the task, yet the snapshot still says 2 of 3. The level
    // popup needs the earlier value to raise the balloon from 2 to 3.
    EXPECT_EQ(shown->NoxProgress, 2);
    EXPECT_EQ(shown->MaxProgress, 3);
    EXPECT_FALSE(shown->Claimed);
    EXPECT_EQ(system->GetAllTasks()[0]->GetTaskState(), TaskState::Completed);

    // One second past the end of the two days that began on the 9th; the tick lets the event
    // notice the new time.
    SetNow(DateTime(2026, 3, 11, 0, 0, 1));
    Tick();
    EXPECT_EQ(StateOf(ActivityType::BalloonRise), ActivityState::Expired) << "task 1's reward waits";
    EXPECT_FALSE(system->GetLevelShowTask());
    // The level action itself still succeeds after the event has expired; just the key is
    // withheld, so the total stays at 3.
    ASSERT_TRUE(Win());
    EXPECT_EQ(system->GetTotalKeysCount(), 3) << "an expired event adds no key";
}

TEST_F(BalloonRiseTest, ClaimingTheLastRewardOfTheLadderCompletesAndFinishesTheLoop) {
    // Eight wins without a loss are exactly 3 + 5, enough for both tasks.
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(Win());
    ASSERT_EQ(States(), (std::vector<TaskState>{TaskState::Completed, TaskState::Completed}));
    struct Claim {
        std::int32_t task, reward;
        ActivityState state;
    };
    const Claim claims[] = {
        {1, 2, ActivityState::Active},     // the paid reward is never claimable
        {9, 1, ActivityState::Active},     // no such task
        {1, 1, ActivityState::Active},     // task 2's reward is still open
        {2, 1, ActivityState::NotEnable},  // Completed, then finished and cleared
    };
    for (const auto& c : claims) {
        SCOPED_TRACE(std::to_string(c.task) + "/" + std::to_string(c.reward));
        // The action reports success even for a claim that pays nothing, so the event's state is
        // checked instead of relying on its result.
        ASSERT_TRUE(Run("claim_reward", {Logic::Object(7), Logic::Object(c.task), Logic::Object(c.reward)}));
        EXPECT_EQ(StateOf(ActivityType::BalloonRise), c.state);
    }
    EXPECT_EQ(PersistHelper::LoadFinishedInfos(ActivityType::BalloonRise).size(), 1u);
    EXPECT_EQ(system->GetTotalKeysCount(), 0);
    // Coming home must not start the event again although its two days are still running, because
    // the finished record names this loop.
    ASSERT_TRUE(Run("back_to_home"));
    EXPECT_EQ(StateOf(ActivityType::BalloonRise), ActivityState::NotEnable) << "this loop is finished";
}

// Stands in for the home screen's services and keeps the asset popups pushed to it, so the test
// can press their buttons itself. The coin animation and the refill popup call back at once, since
// nothing here would ever end them.
class RewardPopups final : public Corvane::Home::IHomeServices {
public:
    std::vector<Corvane::Home::AssetPopupData> pushed;
    void GotoNextLevel() override {}
    void PlayHomeCoinAnim(std::int32_t, std::function<void()> finishCb) override {
        if (finishCb) finishCb();
    }
    void ShowTips(const std::string&, float) override {}
    void ShowRefillLivesPopup(Corvane::Home::PopupTitleType, std::int32_t,
                              std::function<void()> cb) override {
        if (cb) cb();
    }
    void PushBuyPropPopup(std::int32_t, std::function<void(bool)>) override {}
    void PushPurchaseSuccessPopup(const std::string&, std::function<void()>) override {}
    void PushAssetsPopup(const Corvane::Home::AssetPopupData& data, std::function<void()> finishCb,
                         std::function<void()>) override {
        pushed.push_back(data);
        // Reports the popup as finished right away, before the test clicks it, so the payment has
        // to come from OnClick and not from this callback.
        if (finishCb) finishCb();
    }
};

TEST_F(BalloonRiseTest, TheRewardPopupPaysTheWaitingTasksInOrderOnePerFlowRun) {
    using Corvane::Activity::Systems::BalloonRise::BalloonRiseGetRewardPopupHelper;
    tables->SetTableText(
        "config_server_asset",
        "AssetId,Type,Name,UnlockLevel,TargetCount,GuideOpportunity,InitialValue,DDAAssetValue\n"
        "int,enum,string,int,int,int,int,int\n-,-,-,-,-,-,-,-\n100,ByCount,coin,0,0,0,0,0\n");
    // Again with the coin known, so the rows' rewards read as written.
    Launch();
    // Fetched again so that the test and the lookup below work on the system of the second launch.
    system = Request::GetSystem<BalloonRiseSystem>(ActivityType::BalloonRise);
    ASSERT_TRUE(system);
    auto popups = std::make_shared<RewardPopups>();
    Corvane::Home::IHomeServices::SetInstance(popups);
    const BalloonRiseGetRewardPopupHelper::SystemLookup lookup = [this] { return system.get(); };
    const auto coins = [] {
        return Corvane::ServerData::UserAsset::GetAssetCount(Corvane::ServerData::Actions::AssetEnum::coin);
    };
    EXPECT_FALSE(BalloonRiseGetRewardPopupHelper::CanShow(lookup));
    int done = 0;
    // With no reward waiting, Show pushes no popup and must still call back once, or the flow that
    // called it would stop here.
    BalloonRiseGetRewardPopupHelper::Show([&done] { ++done; }, lookup);
    EXPECT_TRUE(popups->pushed.empty());
    EXPECT_EQ(done, 1) << "nothing waits: the flow goes on";
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(Win());
    ASSERT_TRUE(BalloonRiseGetRewardPopupHelper::CanShow(lookup));
    struct Run {
        std::int32_t paid;
    };
    // The coins expected from each run: 1 from task 1's 100_1, then 2 from task 2's 100_2.
    const Run runs[] = {{1}, {2}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.paid);
        popups->pushed.clear();
        BalloonRiseGetRewardPopupHelper::Show(nullptr, lookup);
        ASSERT_EQ(popups->pushed.size(), 1u) << "one task a showing";
        EXPECT_EQ(popups->pushed.front().TitleId, 151706);
        // Read after Show and before the clicks, so a payment made by showing the popup would not
        // count. The second click must add nothing, or the first run would give 2 instead of 1.
        const std::int32_t before = coins();
        popups->pushed.front().OnClick();
        popups->pushed.front().OnClick();
        EXPECT_EQ(coins() - before, run.paid) << "paid once, in task order";
    }
    EXPECT_FALSE(BalloonRiseGetRewardPopupHelper::CanShow(lookup));
    // The services instance is shared by the whole process, so it is taken out again before later
    // tests run.
    Corvane::Home::IHomeServices::SetInstance(nullptr);
}

}  // namespace
}  // namespace activitytest
