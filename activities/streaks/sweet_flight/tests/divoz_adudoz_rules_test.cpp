/*
 * Runs the climb's loop manager and data logic on a pinned clock, with a fake config and a fake
 * loop service, and checks what each level or claim leaves behind. Tests feed in level ends and
 * claims as acts, run frames so that routines can finish, then read the stored scheme, the task
 * states, the recorded reports and the host's payouts. The scheme outlives the module object, so
 * tests that relaunch either rely on the stored run or clear it by hand. The loop manager tests at
 * the end build the manager alone, without the data logic.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activities/streaks/props_carnival/tests/streak_fixture.h"
#include "activities/streaks/sweet_flight/divoz_adudoz_data_logic.h"
#include "activities/streaks/sweet_flight/divoz_adudoz_flow_plugins.h"
#include "activities/streaks/sweet_flight/divoz_adudoz_loop_manager.h"
#include "activities/streaks/sweet_flight/sweet_flight_data.h"
#include "core/platform/date_time_utils.h"
#include "modules/context/zur_context.h"

namespace streaktest {
namespace {

using ZurActivityDivozAdudoz::ActDivozAdudozOnRewardClaimed;
using ZurActivityDivozAdudoz::DivozAdudozDataLogic;
using ZurActivityDivozAdudoz::DivozAdudozLoopManager;
using ZurActivityDivozAdudozInterface::ReadTaskStates;
using ZurActivityDivozAdudozInterface::Scheme;
using ZurActivityLoopInterface::ActivityLoop;
using ZurActivityLoopInterface::RawLoop;
using End = Zur::LevelEndType;
using States = std::map<std::int32_t, std::string>;
using QxFramework::DateTime;
using QxFramework::DateTimeKind;

constexpr std::int64_t kNowMs = 1'798'761'600'000;  // 2027-01-01 00:00 UTC

// Adds seconds to the Unix epoch in 100 ns ticks, hence the factor of 10'000'000. At(-60) is
// 2026-12-31 23:59:00. The result is marked Local, which matches the UTC clock only because the
// fixture sets the local offset to zero.
DateTime At(std::int64_t secondsFromNow) {
    return DateTime::FromTicks(DateTime(1970, 1, 1).Ticks() + (kNowMs / 1000 + secondsFromNow) * 10'000'000,
                               DateTimeKind::Local);
}

// The fields are public and read on every call, so a test can flip a switch or the fail strategy
// in the middle of a run without relaunching.
class FlightConfig final : public ZurActivityDivozAdudozInterface::ZurActivityDivozAdudozInterfaceConfig {
public:
    bool on = true;
    // With 0 a loss drops the index to the sum of the tasks already reached; with 1 it drops to 0.
    // With requirements 2, 3, 4 a loss at 7 gives 5 or 0.
    std::int32_t failStrategy = 0;
    bool statusPopup = false, finishedPopup = false;
    bool ProgressChangedPopupSwitch() const override { return statusPopup; }
    bool FinishedPopupSwitch() const override { return finishedPopup; }
    std::int32_t ActivityId() const override { return 14; }
    bool Enabled() const override { return on; }
    std::optional<std::string> Name() const override { return "sweet_flight"; }
    std::int32_t FailStrategy() const override { return failStrategy; }
};

// Loops by id; a loop's text is its id.
class FakeLoopService final : public engine::Component,
                              public ZurActivityLoopInterface::IActivityLoopService {
public:
    std::map<std::int32_t, ActivityLoop> loops;
    // Empty means that no loop is on offer, which is answered as a success without a value, not as
    // an error.
    std::optional<std::int32_t> available;
    // Frames that the available-loop request stays unanswered; raise it to make requests overlap.
    int availableFrames = 0;

    engine::Routine GetAvailableRawLoop(Zur::ZurResultCallback<std::optional<RawLoop>> cb, Context,
                                        std::int32_t) override {
        for (int i = 0; i < availableFrames; ++i) co_yield engine::NextFrame;
        std::optional<RawLoop> raw;
        if (available) raw = RawLoop{*available, 14, 0, 0, 0, {}, {}, {}, 0};
        cb(nullptr, raw);
    }
    engine::Routine GetAllRawLoops(Zur::ZurResultCallback<std::vector<RawLoop>> cb, Context,
                                   std::int32_t) override {
        cb(nullptr, {});
        // Without a co_yield in the body, this co_return is what makes the function a coroutine;
        // the other immediate answers need theirs for the same reason.
        co_return;
    }
    engine::Routine GetRawLoop(Zur::ZurResultCallback<std::optional<RawLoop>> cb, Context,
                               std::int32_t) override {
        cb(nullptr, std::nullopt);
        co_return;
    }
    engine::Routine ParseActivityLoop(Zur::ZurResultCallback<std::optional<ActivityLoop>> cb, Context,
                                      std::string text) override {
        std::optional<ActivityLoop> loop;
        // The empty check must come first because std::stoi throws on an empty text. An id that is
        // not in the map answers with no loop and no error.
        if (!text.empty() && loops.count(std::stoi(text))) loop = loops.at(std::stoi(text));
        cb(nullptr, loop);
        co_return;
    }
    engine::Routine GetActivityLoopString(Zur::ZurResultCallback<std::optional<std::string>> cb, Context,
                                          std::optional<ActivityLoop> loop) override {
        cb(nullptr, loop ? std::optional<std::string>(std::to_string(loop->LoopId)) : std::nullopt);
        co_return;
    }
    engine::Routine GetActivityLoop(Zur::ZurResultCallback<ActivityLoop> cb, Context, RawLoop raw) override {
        // Throws for an unknown id, so a test must put the loop in the map before offering its id
        // as available.
        cb(nullptr, loops.at(raw.LoopId));
        co_return;
    }
};

// Builds a loop that began a minute ago and ends endsIn seconds from the pinned now; a negative
// value makes one that is already over. Task ids count from 1 and rewards follow them: {3, 2, 4}
// gives tasks 1 to 3 with rewards "1_10", "1_20" and "1_30", and MaxTaskIndex 3.
ActivityLoop MakeLoop(std::int32_t id, std::vector<std::int32_t> requirements, std::int64_t endsIn = 3600) {
    ActivityLoop loop;
    loop.LoopId = id;
    loop.RealStartTime = At(-60);
    loop.RealEndTime = At(endsIn);
    std::int32_t taskId = 0;
    for (std::int32_t requirement : requirements) {
        auto task = std::make_shared<ZurActivityLoopInterface::Task>();
        task->Id = ++taskId;
        task->Requirement = requirement;
        auto reward = std::make_shared<ZurRewardInterface::Reward>();
        reward->RewardStr = "1_" + std::to_string(10 * taskId);
        task->TaskRewards.push_back({reward, true});
        loop.Tasks.push_back(task);
    }
    loop.MaxTaskIndex = taskId;
    return loop;
}

class DivozAdudozRulesTest : public StreakTest {
protected:
    DivozAdudozRulesTest() {
        // The offset and the time are pinned before any component exists, so nothing created below
        // can read the real clock.
        QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::seconds(0));
        QxFramework::DateTimeUtils::SetUtcNowForTests(kNowMs);
        // The config, loop service and host sit on their own object, apart from the module, so
        // destroying the module to imitate a restart leaves them in place.
        engine::GameObject* configs = engine::GameObject::Create("ModuleConfigs", Root());
        config = configs->AddComponent<FlightConfig>();
        loops = configs->AddComponent<FakeLoopService>();
        host = configs->AddComponent<FakeTileTemp>();
        // The character class matches both report families, "zur.activity..." and "zur_act_...".
        reports = Record("^zur[._]act");
    }
    // The pinned clock is static state and would carry over into later tests if it were not reset.
    ~DivozAdudozRulesTest() override { QxFramework::DateTimeUtils::ResetClockForTests(); }

    // Creates the module and waits until its data is ready. A loop 1 or an available id set
    // earlier is kept, so a test can prepare its own; in that case the requirements argument has
    // no effect.
    void Launch(std::vector<std::int32_t> requirements = {3, 2, 4}) {
        if (!loops->loops.count(1)) loops->loops[1] = MakeLoop(1, std::move(requirements));
        if (!loops->available) loops->available = 1;
        module = engine::GameObject::Create("ZurActivityDivozAdudoz", Root());
        manager = module->AddComponent<DivozAdudozLoopManager>();
        logic = module->AddComponent<DivozAdudozDataLogic>();
        // The two components are linked before the first frame runs.
        logic->loopManager = manager;
        e.RunFrames(3);
        ASSERT_TRUE(Run(ZurActivityDivozAdudozInterface::Data()->WaitForReady()));
        e.RunFrames(3);
    }
    // Plays one level. A win is followed by the level index change, a loss or a quit is not. A
    // failed ASSERT here leaves only this helper, and the calling test goes on.
    void Play(End end) {
        ASSERT_TRUE(
            Run(Zur::IZurActService::GetInstance()->WaitForAct(Zur::ZurActTileLevelEnd{{}, end, {}})));
        if (end == End::Pass) {
            ASSERT_TRUE(
                Run(Zur::IZurActService::GetInstance()->WaitForAct(Zur::ZurActTileLevelIndexChange{})));
        }
    }
    void Claim(std::int32_t taskId) {
        ASSERT_TRUE(
            Run(Zur::IZurActService::GetInstance()->WaitForAct(ActDivozAdudozOnRewardClaimed{taskId})));
    }
    // Empties the shared vector in place, so recording continues into the same one and the next
    // count sees only newer reports. Tests that need a running total read *reports instead.
    std::vector<std::string> TakeReports() { return std::exchange(*reports, {}); }
    std::size_t Count(const std::vector<std::string>& seen, const std::string& name) {
        return static_cast<std::size_t>(std::count(seen.begin(), seen.end(), name));
    }

    FlightConfig* config = nullptr;
    FakeLoopService* loops = nullptr;
    FakeTileTemp* host = nullptr;
    engine::GameObject* module = nullptr;
    DivozAdudozLoopManager* manager = nullptr;
    DivozAdudozDataLogic* logic = nullptr;
    std::shared_ptr<std::vector<std::string>> reports;
};

// The status texts as they are kept in the stored task states.
constexpr const char* U = "Unavailable";
constexpr const char* A = "Available";
constexpr const char* C = "Claimed";

TEST_F(DivozAdudozRulesTest, ALoopStartsARunReportedOnce) {
    // Each lookup takes five frames, which leaves room for further requests to arrive before the
    // first is answered.
    loops->availableFrames = 5;
    Launch();
    // The foreground and a level change ask at once while the loop service is still answering.
    Zur::IZurActService::GetInstance()->Act(Zur::ZurActActivityHotStart{});
    Zur::IZurActService::GetInstance()->Act(Zur::ZurActTileLevelIndexChange{});
    e.RunFrames(20);
    EXPECT_EQ(Scheme().State.As(), 1);
    EXPECT_TRUE(Scheme().IsFirstOpen.As());
    EXPECT_EQ(Scheme().CurrentLoop.As(), "1");
    const auto seen = TakeReports();
    // Exact counts matter here: a request that began the run a second time would leave the state
    // at 1 but report twice.
    EXPECT_EQ(Count(seen, "zur.activity.pve.start"), 1u);
    EXPECT_EQ(Count(seen, "zur_act_activity_start"), 1u);
    EXPECT_EQ(Count(seen, "zur_act_activity_task_begin"), 1u);
}

TEST_F(DivozAdudozRulesTest, WinsClimbAndLossesFallBackByTheFailStrategy) {
    // One level and what must hold after it: the index, all stored task states and the two flags.
    struct Step {
        End end;
        std::int32_t index;
        States states;
        bool progressChanged;
        bool taskFinished;
    };
    struct Case {
        std::int32_t failStrategy;
        std::vector<Step> steps;
    };
    // The default requirements 3, 2, 4 put the tasks at 3, 5 and 9. A task's entry appears one win
    // before the task ahead of it is reached: task 2 at index 2, task 3 at index 4. A loss at 4
    // falls to 3 under strategy 0, where a further loss changes nothing, and to 0 under strategy
    // 1. Entries and reached tasks survive either fall.
    const std::vector<Case> cases{
        {0,
         {{End::Pass, 1, {{1, U}}, true, false},
          {End::Pass, 2, {{1, U}, {2, U}}, false, false},
          {End::Pass, 3, {{1, A}, {2, U}}, true, true},
          {End::Pass, 4, {{1, A}, {2, U}, {3, U}}, false, false},
          {End::Fail, 3, {{1, A}, {2, U}, {3, U}}, true, false},
          {End::Quit, 3, {{1, A}, {2, U}, {3, U}}, false, false}}},
        {1,
         {{End::Pass, 1, {{1, U}}, true, false},
          {End::Pass, 2, {{1, U}, {2, U}}, false, false},
          {End::Pass, 3, {{1, A}, {2, U}}, true, true},
          {End::Pass, 4, {{1, A}, {2, U}, {3, U}}, false, false},
          {End::Fail, 0, {{1, A}, {2, U}, {3, U}}, true, false},
          {End::Pass, 1, {{1, A}, {2, U}, {3, U}}, false, false},
          {End::Pass, 2, {{1, A}, {2, U}, {3, U}}, false, false},
          {End::Pass, 3, {{1, A}, {2, U}, {3, U}}, false, true}}},
    };
    Launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failStrategy);
        config->failStrategy = c.failStrategy;
        // Ends the run so that the next case counts from index 0 with no task states; state 1 then
        // reopens it without another launch.
        logic->OnActivityEnd(std::nullopt);
        Scheme().State.Set(nullptr, 1);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            // Cleared before each level so that the value read afterwards belongs to this level
            // alone.
            Scheme().ProgressChanged.Set(nullptr, false);
            TakeReports();
            Play(s.end);
            EXPECT_EQ(Scheme().CurrentIndex.As(), s.index) << "level " << i + 1;
            EXPECT_EQ(ReadTaskStates(), s.states) << "level " << i + 1;
            EXPECT_EQ(Scheme().ProgressChanged.As(), s.progressChanged) << "level " << i + 1;
            // Not cleared by the test, yet expected false on the level after a task was reached,
            // so the logic has to write it anew on every level.
            EXPECT_EQ(Scheme().NeedCheckTaskFinished.As(), s.taskFinished) << "level " << i + 1;
            // Only the third win may report task 1. Under strategy 1 the eighth level reaches
            // index 3 again and raises the finished flag, but must not report a second time.
            EXPECT_EQ(Count(TakeReports(), "zur_act_activity_task_end"),
                      s.states.at(1) == A && i == 2 ? 1u : 0u)
                << "task 1 is reported once, when first reached";
        }
    }
}

TEST_F(DivozAdudozRulesTest, TasksAreReachedAtTheSumsOfTheirRequirements) {
    for (std::int32_t failStrategy : {0, 1}) {
        SCOPED_TRACE(failStrategy);
        loops->loops.clear();
        loops->loops[1] = MakeLoop(1, {2, 3, 4});
        // Launch creates a new module each time, so the one from the previous pass has to go
        // first; the frame after it lets the destruction take effect.
        if (module) engine::Object::Destroy(module);
        e.RunFrames(1);
        // The scheme outlives the module. Without these resets the second pass would resume the
        // finished run of the first.
        Scheme().State.Set(nullptr, 0);
        Scheme().CurrentIndex.Set(nullptr, 0);
        Scheme().CurrentLoop.Set(nullptr, "");
        ZurActivityDivozAdudozInterface::WriteTaskStates({});
        config->failStrategy = failStrategy;
        Launch();
        std::vector<std::int32_t> reachedAt;
        for (int win = 1; win <= 7; ++win) {
            // Compares running totals instead of taking the reports, because the completion report
            // is counted only at the end.
            const std::size_t before = Count(*reports, "zur_act_activity_task_end");
            Play(End::Pass);
            if (Count(*reports, "zur_act_activity_task_end") > before)
                reachedAt.push_back(Scheme().CurrentIndex.As());
        }
        Play(End::Fail);
        // Two wins past the second task: strategy 0 keeps 2 + 3 = 5, strategy 1 keeps nothing.
        EXPECT_EQ(Scheme().CurrentIndex.As(), failStrategy == 1 ? 0 : 5) << "a loss at 7";
        // Starts from wherever the loss left the index, so it takes four wins from 5 or nine from
        // 0. The longer climb passes 2 and 5 again, and neither may be added to reachedAt twice.
        for (int win = Scheme().CurrentIndex.As(); win < 9; ++win) {
            const std::size_t before = Count(*reports, "zur_act_activity_task_end");
            Play(End::Pass);
            if (Count(*reports, "zur_act_activity_task_end") > before)
                reachedAt.push_back(Scheme().CurrentIndex.As());
        }
        EXPECT_EQ(reachedAt, (std::vector<std::int32_t>{2, 5, 9}));
        // Reaching the last task moves the run from 1, running, to 2, settling: rewards can still
        // be claimed but levels no longer count.
        EXPECT_EQ(Scheme().State.As(), 2);
        EXPECT_EQ(Count(TakeReports(), "zur.activity.pve.all.task.end"), 1u) << "complete";
        Play(End::Pass);
        Play(End::Fail);
        EXPECT_EQ(Scheme().CurrentIndex.As(), 9) << "a settling run does not move";
    }
}

TEST_F(DivozAdudozRulesTest, OnlyAnAvailableTaskPaysAndTheLastClaimWhileSettlingClosesTheRun) {
    Launch({1, 1});
    Play(End::Pass);  // task 1 reached
    ASSERT_EQ(ReadTaskStates(), (States{{1, A}}));
    struct Step {
        std::int32_t claim;
        States states;
        // Payouts so far, not for this claim alone, which is why the repeated claim of task 1
        // still expects 1.
        std::size_t paid;
    };
    // Not entered, not in the loop, a claim of an entered but unreached task: nothing.
    Scheme().State.Set(nullptr, 1);
    for (const Step& s :
         {Step{2, {{1, A}}, 0}, Step{9, {{1, A}}, 0}, Step{1, {{1, C}}, 1}, Step{1, {{1, C}}, 1}}) {
        Claim(s.claim);
        EXPECT_EQ(ReadTaskStates(), s.states) << "claim " << s.claim;
        EXPECT_EQ(host->claimed.size(), s.paid) << "claim " << s.claim;
    }
    // The reward text is the one MakeLoop gave task 1, and the second value is the config's name.
    EXPECT_EQ(host->claimed.front(), (std::pair<std::string, std::string>{"1_10", "sweet_flight"}));

    Play(End::Pass);  // the last task: settling
    ASSERT_EQ(Scheme().State.As(), 2);
    TakeReports();
    Claim(2);
    // Task 2 was the last reward outstanding, so paying it closes the run and clears the index and
    // the task states.
    EXPECT_EQ(Scheme().State.As(), 0);
    EXPECT_EQ(Scheme().CurrentIndex.As(), 0);
    EXPECT_TRUE(ReadTaskStates().empty());
    // The start count belongs to no single run and survives the closing.
    EXPECT_EQ(Scheme().LtStartCount.As(), 1);
    EXPECT_EQ(Count(TakeReports(), "zur_act_activity_finish"), 1u);
}

TEST_F(DivozAdudozRulesTest, ALoopEndingWithARewardUnclaimedSettlesUntilItIsClaimed) {
    Launch({1, 5});
    Play(End::Pass);
    ASSERT_EQ(Scheme().State.As(), 1);
    // The loop ends: the next tick finds it over.
    QxFramework::DateTimeUtils::AdvanceUtcNowForTests(3'700'000);
    // Nothing is on offer any more, so no new loop can take the place of the settling run. The
    // clock has moved 3,700 s, past the loop's 3,600.
    loops->available.reset();
    e.RunFrames(150);
    EXPECT_EQ(Scheme().State.As(), 2);
    EXPECT_EQ(Count(TakeReports(), "zur.activity.pve.all.task.end"), 1u) << "timeout";
    // A win while settling neither revives the run nor closes it; only the claim below does.
    Play(End::Pass);
    EXPECT_EQ(Scheme().State.As(), 2);
    Claim(1);
    EXPECT_EQ(Scheme().State.As(), 0) << "the late claim names the ended loop's task";
    EXPECT_EQ(host->claimed.size(), 1u);
}

TEST_F(DivozAdudozRulesTest, SwitchedOffTheRunFreezesButAClaimIsStillPaid) {
    Launch({1, 5});
    Play(End::Pass);
    Play(End::Pass);
    config->on = false;
    // Taken after the switch goes off, so that any change by the win and the loss below shows up
    // as a difference.
    const States before = ReadTaskStates();
    Play(End::Pass);
    Play(End::Fail);
    EXPECT_EQ(Scheme().CurrentIndex.As(), 2);
    EXPECT_EQ(ReadTaskStates(), before);
    // The switch stops progress only; a reward that was already reached is still paid.
    Claim(1);
    EXPECT_EQ(ReadTaskStates().at(1), C);
    EXPECT_EQ(host->claimed.size(), 1u);
}

TEST_F(DivozAdudozRulesTest, ARestartClearsOnlyTheProgressAndCollectFlags) {
    Launch({1, 5});
    Play(End::Pass);
    Play(End::Pass);
    Scheme().HasCollect.Set(nullptr, true);
    // Values other than the defaults, so that a restart which wiped them would be noticed.
    Scheme().LastShowIndex.Set(nullptr, 1);
    Scheme().FinishedIndex.Set(nullptr, 1);
    // Gathers the values that must survive a restart, read afresh on each call. ProgressChanged
    // and HasCollect are left out because they are the two expected to clear.
    auto keys = [] {
        auto& d = Scheme();
        return std::vector<std::string>{std::to_string(d.State.As()),
                                        std::to_string(d.CurrentIndex.As()),
                                        d.CurrentLoop.As(),
                                        std::to_string(d.IsFirstOpen.As()),
                                        std::to_string(d.LtStartCount.As()),
                                        std::to_string(d.LastShowIndex.As()),
                                        std::to_string(d.FinishedIndex.As()),
                                        std::to_string(d.NeedCheckTaskFinished.As()),
                                        std::to_string(ReadTaskStates().size())};
    };
    const auto before = keys();
    // Guards the check after the restart: had the flag never been set, finding it false there
    // would prove nothing.
    ASSERT_TRUE(Scheme().ProgressChanged.As());
    engine::Object::Destroy(module);
    e.RunFrames(1);
    module = nullptr;
    // Loop 1 is still in the fake service, so the saved text "1" resolves to the same loop with
    // the same end time.
    Launch({1, 5});
    EXPECT_EQ(keys(), before);
    EXPECT_FALSE(Scheme().ProgressChanged.As());
    EXPECT_FALSE(Scheme().HasCollect.As());
    // No reports were taken before this, so the count spans both launches and the single start is
    // the first one's.
    EXPECT_EQ(Count(TakeReports(), "zur.activity.pve.start"), 1u)
        << "the saved loop goes on, no second start";
}

TEST_F(DivozAdudozRulesTest, TheFlowEntriesFollowTheRunAndTheirSwitches) {
    Launch();
    auto* main = module->AddComponent<ZurActivityDivozAdudoz::DivozAdudozShowMainPopupFlowChancePlugin>();
    auto* reward = module->AddComponent<ZurActivityDivozAdudoz::DivozAdudozShowRewardPopupFlowChancePlugin>();
    EXPECT_EQ(main->FlowName(), "ShowDivozAdudozStatusPopup");
    EXPECT_EQ(reward->FlowName(), "ShowDivozAdudozRewardPopup");
    // One combination of switches and stored values, with whether each entry is due. The rows show
    // the status popup asking for its switch plus a change or a first opening, and the reward
    // popup asking for its switch and state 2. In the last row the activity is off and neither is
    // due.
    struct Case {
        bool on, changed, firstOpen, statusSwitch;
        std::int32_t state;
        bool finishedSwitch, mainDue, rewardDue;
    };
    const std::vector<Case> cases{
        {true, false, true, false, 1, false, false, false},  // a new run, the status switch off
        {true, false, true, true, 1, false, true, false},
        {true, true, false, true, 1, false, true, false},
        {true, false, false, true, 1, true, false, false},
        {true, false, false, false, 2, true, false, true},
        {true, false, false, false, 2, false, false, false},
        {false, true, true, true, 2, true, false, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        config->on = c.on;
        config->statusPopup = c.statusSwitch;
        config->finishedPopup = c.finishedSwitch;
        Scheme().ProgressChanged.Set(nullptr, c.changed);
        Scheme().IsFirstOpen.Set(nullptr, c.firstOpen);
        Scheme().State.Set(nullptr, c.state);
        EXPECT_EQ(main->CanShow(), c.mainDue) << "case " << i;
        EXPECT_EQ(reward->CanShow(), c.rewardDue) << "case " << i;
    }
    bool completed = false;
    reward->Show([&] { completed = true; });
    // Bounded, so a callback that never comes fails the check below instead of hanging the test.
    for (int frame = 0; frame < 600 && !completed; ++frame) e.RunFrames(1);
    EXPECT_TRUE(completed) << "a popup that cannot open lets the flow go on";
    EXPECT_TRUE(
        Logged("DivozAdudozShowRewardPopupFlowChancePlugin.OpenLogicPrefab OpenLogicPrefab error - "));
}

// Shares the fixture but does not call Launch: each test creates the manager itself, so what it
// sees is the manager's own work.
class DivozAdudozLoopManagerTest : public DivozAdudozRulesTest {};

TEST_F(DivozAdudozLoopManagerTest, AnEndedSavedLoopIsNotCurrentButIsStillTold) {
    // Ended ten seconds before the pinned now, while its id is still the saved one.
    loops->loops[7] = MakeLoop(7, {1}, -10);
    Scheme().CurrentLoop.Set(nullptr, "7");
    module = engine::GameObject::Create("ZurActivityDivozAdudoz", Root());
    manager = module->AddComponent<DivozAdudozLoopManager>();
    ASSERT_TRUE(Run(manager->LoadAlreadyLoop(std::make_shared<Zur::ZurContext>())));
    // The valid loop is filtered by time; the plain getter still returns the ended loop, which a
    // late claim needs in order to find its task.
    EXPECT_FALSE(manager->GetCurrentValidLoop());
    ASSERT_TRUE(manager->GetCurrentLoop());
    EXPECT_EQ(manager->GetCurrentLoop()->LoopId, 7);

    // A new loop saved drops the read-back.
    loops->loops[8] = MakeLoop(8, {1});
    loops->available = 8;
    ASSERT_TRUE(Run(manager->RefreshActivityLoop(nullptr, std::make_shared<Zur::ZurContext>())));
    EXPECT_EQ(Scheme().CurrentLoop.As(), "8");
    EXPECT_EQ(manager->GetCurrentLoop()->LoopId, 8);
    // Loop 8 ends as well, so the getter has to fall back again and must now give the newer loop.
    QxFramework::DateTimeUtils::AdvanceUtcNowForTests(3'700'000);
    e.RunFrames(150);
    ASSERT_FALSE(manager->GetCurrentValidLoop());
    EXPECT_EQ(manager->GetCurrentLoop()->LoopId, 8) << "not the loop read back before";
}

TEST_F(DivozAdudozLoopManagerTest, TheEndWatchFiresOnceWhenStartedTwice) {
    loops->loops[1] = MakeLoop(1, {1}, 2);
    loops->available = 1;
    module = engine::GameObject::Create("ZurActivityDivozAdudoz", Root());
    manager = module->AddComponent<DivozAdudozLoopManager>();
    std::vector<std::int32_t> ended;
    manager->AddLoopEnd([&](const ActivityLoop& loop) { ended.push_back(loop.LoopId); });
    ASSERT_TRUE(Run(manager->RefreshActivityLoop(nullptr, std::make_shared<Zur::ZurContext>())));
    // A second start on top of the watch already running after the refresh; the two must not both
    // report the end.
    manager->StartLoopCountDown();
    // The clock is still pinned before the loop's end, so running frames alone reports nothing.
    e.RunFrames(70);
    EXPECT_TRUE(ended.empty());
    QxFramework::DateTimeUtils::AdvanceUtcNowForTests(3'000);
    // Enough frames after the end for a second report to turn up if there were one; the comparison
    // allows exactly one.
    e.RunFrames(200);
    EXPECT_EQ(ended, (std::vector<std::int32_t>{1}));
}

TEST_F(DivozAdudozLoopManagerTest, SwitchedOffRefreshAnswersNothingAndSavesNothing) {
    config->on = false;
    loops->loops[1] = MakeLoop(1, {1});
    loops->available = 1;
    module = engine::GameObject::Create("ZurActivityDivozAdudoz", Root());
    manager = module->AddComponent<DivozAdudozLoopManager>();
    // Error and loop start out opposite to what is expected, so the checks below pass only if the
    // callback really wrote them.
    bool answered = false, error = true, loop = true;
    ASSERT_TRUE(Run(manager->RefreshActivityLoop(
        [&](std::exception_ptr e, std::optional<ActivityLoop> l) {
            answered = true;
            error = e != nullptr;
            loop = l.has_value();
        },
        std::make_shared<Zur::ZurContext>())));
    EXPECT_TRUE(answered);
    EXPECT_FALSE(error);
    EXPECT_FALSE(loop);
    EXPECT_EQ(Scheme().CurrentLoop.As(), "");
}

}  // namespace
}  // namespace streaktest
