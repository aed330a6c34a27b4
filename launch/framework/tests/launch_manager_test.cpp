/*
 * Drives the launch sequence frame by frame through a real engine loop, with scripted modules in
 * place of real ones. The fixture collects modules in a graph, Launch hands them to a TestManager
 * and runs the first frame, and the tests then move frames and the real-time clock by hand. What
 * happened is read from module states, start frames, recorded log lines, captured events and the
 * ended list. Time limits and frame pacing follow the real-time clock, while ordering is checked
 * in frame numbers. The all-done flag is static, so the fixture resets it around each test.
 */
#include "launch/framework/manager/launch_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/log/console_logger.h"
#include "engine/engine.h"
#include "engine/frame_pacer.h"
#include "engine/game_object.h"
#include "engine/platform/dialogs.h"
#include "engine/time.h"
#include "engine/ui/window/window_dialogs.h"
#include "launch/framework/manager/launch_module_base.h"
#include "launch/framework/manager/sequence_scheduler.h"
#include "launch/framework/tests/launch_test_support.h"
#include "testing/log/log_recorder.h"

namespace {

using Basic::Launch::ILaunchModule;
using Basic::Launch::LaunchManager;
using Basic::Launch::LaunchModuleBase;
using Basic::Launch::LaunchModuleFinishCallback;
using Basic::Launch::LaunchModulePtr;
using Basic::Launch::LaunchState;
using Basic::Launch::SequenceScheduler;
using corvane::testing::LoggedLine;

std::string FrameText(std::int64_t frame) {
    return std::to_string(frame);
}

// How a test module does its work.
enum class Work {
    Immediate,             // reports in its first step
    TwoFrames,             // reports after waiting two frames
    Later,                 // lets its routine end and reports when the test calls Report()
    Throws,                // its routine throws in its first step
    ThrowsAfterAFrame,     // its routine throws in its second step
    ThrowsBeforeRoutine,   // DoLaunchCoroutine itself throws
    ForeignRoutineThrows,  // yields another object's routine, which throws, then reports
    NeverEnds,             // its routine waits a frame at a time for ever
};

// The co_return after the throw is never reached, but it makes this a coroutine. Without it the
// function would be a plain one that throws at the call, inside the calling module's own step, and
// the module would be the one to fail.
engine::Routine ForeignRoutine() {
    throw std::runtime_error("boom");
    co_return;
}

// A module whose behaviour is chosen by a Work value. It notes its uid in a list owned by the test
// when its routine begins, so that list is the real start order and must outlive the module's
// routine.
class TestModule final : public LaunchModuleBase {
public:
    TestModule(std::string uid, bool mainThread, Work work, std::vector<std::string>* started)
        : uid_(std::move(uid)), mainThread_(mainThread), work_(work), started_(started) {}

    std::string Uid() const override { return uid_; }
    bool RunOnMainThread() const override { return mainThread_; }
    bool WaitsForPlayer() const override { return waitsForPlayer; }
    // Not a coroutine itself: it runs at once when called and returns the routine made by Run.
    // That lets ThrowsBeforeRoutine throw with no routine in existence, in which case the uid is
    // not added to the started list and the start frame stays -1.
    engine::Routine DoLaunchCoroutine(LaunchModuleFinishCallback callback) override {
        if (work_ == Work::ThrowsBeforeRoutine) throw std::runtime_error("boom");
        return Run(std::move(callback));
    }

    // The later callback of a module that waits on a service.
    void Report() { Finish(callback_); }
    std::int64_t StartFrame() const { return startFrame_; }

    // Read afresh on each WaitsForPlayer call, so a test can switch it in the middle of a launch.
    bool waitsForPlayer = false;

private:
    // Takes the callback by value so that it lives in the coroutine's own frame and does not
    // depend on the caller's argument.
    engine::Routine Run(LaunchModuleFinishCallback callback) {
        Begin();
        startFrame_ = engine::Time::FrameCount();
        started_->push_back(uid_);
        // Kept in the module before any work is done, because in the Later case Report needs it
        // after this routine has ended.
        callback_ = std::move(callback);
        switch (work_) {
            case Work::Immediate:
                break;
            case Work::TwoFrames:
                co_yield engine::NextFrame;
                co_yield engine::NextFrame;
                break;
            case Work::Later:
                // Leaves without reaching Report below, so the routine is over while the module is
                // still Ongoing. It stays so until the test reports or the time limit passes.
                co_return;
            case Work::Throws:
                throw std::runtime_error("boom");
            case Work::ThrowsAfterAFrame:
                co_yield engine::NextFrame;
                throw std::runtime_error("boom");
            case Work::ForeignRoutineThrows:
                co_yield ForeignRoutine();
                break;
            case Work::NeverEnds:
                // Has no exit, so control cannot fall into the next case. The module ends only
                // from outside, by its time limit.
                for (;;) co_yield engine::NextFrame;
            // Not reached, since DoLaunchCoroutine throws before it calls Run; listed so that the
            // switch names every Work value.
            case Work::ThrowsBeforeRoutine:
                break;
        }
        Report();
    }

    std::string uid_;
    bool mainThread_;
    Work work_;
    std::vector<std::string>* started_;
    LaunchModuleFinishCallback callback_;
    // Stays -1 until Run begins, which tells a module that never started from one started in a
    // known frame.
    std::int64_t startFrame_ = -1;
};

// A manager whose hooks are set by plain fields and which records when they ran. The fields have
// to be set before the first tick after it is created, because that tick runs the hooks.
class TestManager final : public LaunchManager {
public:
    std::vector<LaunchModulePtr> graph;
    bool throwBefore = false;
    bool throwAfter = false;
    int splashFrames = 0;
    int afterCalls = 0;
    bool allDoneInAfter = false;
    std::int64_t startFrame = -1;
    std::int64_t afterFrame = -1;

protected:
    void BeforeLaunch() override {
        // Recorded before the possible throw, so the frame is known even when the hook fails.
        startFrame = engine::Time::FrameCount();
        if (throwBefore) throw std::runtime_error("before");
    }
    engine::Routine ShowSplash() override {
        // With splashFrames at 0 the loop never yields and the splash ends in the frame it began,
        // so modules can start in that same frame.
        for (int i = 0; i < splashFrames; ++i) co_yield engine::NextFrame;
    }
    // Copies the shared pointers. The manager's later reordering changes its own list and leaves
    // the graph in the order the test gave.
    void SetupLaunchModulesAndTheirDependency() override { Modules() = graph; }
    void AfterLaunch() override {
        ++afterCalls;
        // Sampled inside the hook to show that the flag is already set by the time the hook runs,
        // and not just after it.
        allDoneInAfter = AllDone();
        afterFrame = engine::Time::FrameCount();
        if (throwAfter) throw std::runtime_error("after");
    }
};

class LaunchManagerTest : public ::testing::Test {
protected:
    // The flag is static and would otherwise leak from one test to the next. It is cleared on both
    // sides, so tests that do not use this fixture start clean as well.
    LaunchManagerTest() { LaunchManager::ResetAllDoneForTests(); }
    ~LaunchManagerTest() override { LaunchManager::ResetAllDoneForTests(); }

    // Dependencies must have been added earlier, as they are passed as pointers from previous
    // calls. The returned pointer does not own the module; the fixture's graph keeps it alive,
    // even after the manager is destroyed.
    TestModule* Add(const std::string& uid, bool mainThread, Work work,
                    std::vector<TestModule*> dependencies = {}) {
        auto module = std::make_shared<TestModule>(uid, mainThread, work, &started);
        module->DependentModules({dependencies.begin(), dependencies.end()});
        graph.push_back(module);
        return module.get();
    }
    // Places the manager; the engine starts it in the next frame, which this runs.
    TestManager& Launch(double timeLimitSeconds = 10, bool unpaced = true) {
        // Creating the component does not start the launch. The logger, time limit, callback and
        // graph are therefore all set before the tick below, which runs the first launch frame.
        manager = engine::GameObject::Create("launch")->AddComponent<TestManager>();
        manager->UnpacedLaunch(unpaced);
        manager->Logger(std::make_shared<corvane::testing::LogRecorder>(&lines));
        manager->ModuleTimeLimitSeconds(timeLimitSeconds);
        // Copies the uid and the end record, so the list can be read after the launch without
        // going back to the module.
        manager->OnModuleEnded([this](const ILaunchModule& module, const SequenceScheduler::ModuleEnd& end) {
            ended.push_back({module.Uid(), end});
        });
        manager->graph = graph;
        engine.Tick(1.0 / 60);
        return *manager;
    }
    std::vector<std::string> Info() const {
        std::vector<std::string> info;
        for (const auto& line : lines)
            if (!line.fatal) info.push_back(line.msg);
        return info;
    }
    std::vector<LoggedLine> Fatal() const {
        std::vector<LoggedLine> fatal;
        for (const auto& line : lines)
            if (line.fatal) fatal.push_back(line);
        return fatal;
    }
    bool InfoStartsWith(const std::string& prefix) const {
        for (const auto& line : Info())
            if (line.rfind(prefix, 0) == 0) return true;
        return false;
    }
    std::vector<std::string> Uids() const {
        std::vector<std::string> uids;
        // Reads the manager's list, not the fixture's graph, so it shows the order after
        // partitioning. It needs a manager made by Launch or assigned by the test.
        for (const auto& module : manager->Modules()) uids.push_back(module->Uid());
        return uids;
    }

    engine::Engine engine;
    launchtest::LaunchProcess process;
    std::vector<LoggedLine> lines;
    std::vector<std::string> started;
    std::vector<LaunchModulePtr> graph;
    TestManager* manager = nullptr;
    std::vector<std::pair<std::string, SequenceScheduler::ModuleEnd>> ended;
};

// The beginnings of the two summary lines, up to the frame number. The first is logged once the
// main-thread modules have ended, the second once the background modules have ended too.
const std::string kSyncLine = "Launch - 所有同步module 在第";
const std::string kAsyncLine = "Launch - 所有异步module 在第";

// With no modules there is nothing to wait for, yet both summary lines, the total-time event and
// the AfterLaunch hook still come, all within the starting frame.
TEST_F(LaunchManagerTest, EmptyListCompletesInTheFrameItStarts) {
    EXPECT_FALSE(LaunchManager::AllDone());
    Launch();
    EXPECT_TRUE(LaunchManager::AllDone());
    EXPECT_EQ(manager->afterCalls, 1);
    EXPECT_TRUE(manager->allDoneInAfter);
    EXPECT_EQ(manager->afterFrame, manager->startFrame);
    ASSERT_EQ(Info().size(), 2u);
    EXPECT_EQ(Info()[0].rfind(kSyncLine + FrameText(manager->startFrame) + "帧完成，共耗时", 0), 0u)
        << Info()[0];
    EXPECT_EQ(Info()[1].rfind(kAsyncLine + FrameText(manager->startFrame) + "帧完成，共耗时", 0), 0u)
        << Info()[1];
    ASSERT_EQ(process.Named("launch_total_time").size(), 1u);
    EXPECT_TRUE(Fatal().empty());
}

TEST_F(LaunchManagerTest, ModulesThatDoNotWaitRunInOneFrameInPartitionOrder) {
    Add("A", true, Work::Immediate);
    Add("B", false, Work::Immediate);
    Add("C", true, Work::Immediate);
    Add("D", false, Work::Immediate);
    Launch();
    // Background modules move to the front and each group keeps its own order: A and C run on the
    // main thread, B and D do not, so A, B, C, D becomes B, D, A, C.
    EXPECT_EQ(started, (std::vector<std::string>{"B", "D", "A", "C"}));
    // The manager's own list is the one reordered.
    EXPECT_EQ(Uids(), (std::vector<std::string>{"B", "D", "A", "C"}));
    const std::string frame = FrameText(manager->startFrame);
    const std::vector<std::string> info = Info();
    // Four modules with a start and a finish line each make 8, and the two summary lines make 10.
    ASSERT_EQ(info.size(), 10u);
    const std::vector<std::string> moduleLines(info.begin(), info.begin() + 8);
    for (std::size_t i = 0; i < moduleLines.size(); ++i) {
        const std::string& uid = started[i / 2];
        const std::string expected = i % 2 == 0
                                         ? "Launch - " + uid + " 在第" + frame + "帧初始化开始"
                                         : "Launch - " + uid + " 在第" + frame + "帧初始化完成, 模块耗时";
        EXPECT_EQ(moduleLines[i].rfind(expected, 0), 0u) << moduleLines[i];
    }
    EXPECT_TRUE(LaunchManager::AllDone());
    EXPECT_EQ(manager->afterFrame, manager->startFrame);
    EXPECT_EQ(process.Named("launch_module_time").size(), 4u);
}

// Next depends on nothing and is ready from the first frame, but a main-thread module waits for
// the routine running before it. Slow yields twice, so if it starts in frame N, Next starts in N +
// 2.
TEST_F(LaunchManagerTest, SecondReadyModuleStartsWhenTheFirstRoutineEnds) {
    auto* slow = Add("Slow", true, Work::TwoFrames);
    auto* next = Add("Next", true, Work::Immediate);
    Launch();
    EXPECT_EQ(started, (std::vector<std::string>{"Slow"}));
    engine.RunFrames(2);
    EXPECT_EQ(started, (std::vector<std::string>{"Slow", "Next"}));
    EXPECT_EQ(next->StartFrame(), slow->StartFrame() + 2);
    EXPECT_EQ(slow->State(), LaunchState::Success);
    EXPECT_EQ(next->State(), LaunchState::Success);
    // The launch routine's turn came before the scheduler's, but it looks again in the frame.
    EXPECT_TRUE(LaunchManager::AllDone());
    EXPECT_EQ(manager->afterFrame, next->StartFrame());
}

// Ends a module from outside the launch, as a service's callback does: in the update after
// the routines, or in a routine of its own, which runs after the launch's routines.
struct Finisher : engine::Behaviour {
    // Borrowed from the fixture's graph. It must be set before atFrame comes up, since it is used
    // without a check.
    TestModule* module = nullptr;
    std::int64_t atFrame = 0;
    // Read in Start to decide whether a routine is needed, so it has to be set before the first
    // tick after the component is added.
    bool inLateUpdate = false;
    // Also the guard against a second report: once it is no longer -1, FinishIfDue does nothing.
    std::int64_t finishedFrame = -1;

    void Start() override {
        if (!inLateUpdate) StartRoutine(FinishAtTheFrame());
    }
    void LateUpdate() override {
        if (inLateUpdate) FinishIfDue();
    }
    engine::Routine FinishAtTheFrame() {
        for (;;) {
            FinishIfDue();
            co_yield engine::NextFrame;
        }
    }
    void FinishIfDue() {
        // Compares for equality, so atFrame has to lie ahead when it is set; a frame already past
        // is never matched and the module is never reported.
        if (finishedFrame >= 0 || engine::Time::FrameCount() != atFrame) return;
        finishedFrame = atFrame;
        module->Report();
    }
};

// The parameter picks the place of the report: true for LateUpdate, false for a routine of the
// Finisher's own.
class LaunchManagerSameFrameTest : public LaunchManagerTest, public ::testing::WithParamInterface<bool> {};

// One report releases a chain: Service lets Dependant run, whose end lets Last run. All of it,
// including AfterLaunch, must fit in the reporting frame, although the launch's routines have
// already had their turn by then.
TEST_P(LaunchManagerSameFrameTest, AModuleMadeReadyByAnotherModulesFinishStartsInThatFrame) {
    auto* service = Add("Service", true, Work::Later);
    auto* dependant = Add("Dependant", true, Work::Immediate, {service});
    auto* last = Add("Last", true, Work::Immediate, {dependant});
    Launch();
    auto* finisher = engine::GameObject::Create("service")->AddComponent<Finisher>();
    finisher->module = service;
    finisher->inLateUpdate = GetParam();
    // Three frames ahead leaves time for Start to run first, and falls within the five frames run
    // below.
    finisher->atFrame = engine::Time::FrameCount() + 3;
    engine.RunFrames(5);
    ASSERT_EQ(finisher->finishedFrame, finisher->atFrame);
    EXPECT_EQ(dependant->StartFrame(), finisher->finishedFrame);
    EXPECT_EQ(last->StartFrame(), finisher->finishedFrame);
    // And the launch routine saw it end in that frame too.
    EXPECT_TRUE(LaunchManager::AllDone());
    EXPECT_EQ(manager->afterFrame, finisher->finishedFrame);
}

INSTANTIATE_TEST_SUITE_P(Cases, LaunchManagerSameFrameTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "FinishedInLateUpdate"
                                                           : "FinishedByALaterRoutine");
                         });

TEST_F(LaunchManagerTest, FramesAreUnpacedFromTheStartToTheEndOfTheLaunch) {
    auto* service = Add("Service", true, Work::Later);
    EXPECT_FALSE(engine::FramePacing::Unpaced());
    Launch();
    EXPECT_TRUE(engine::FramePacing::Unpaced());
    engine.RunFrames(3);
    EXPECT_TRUE(engine::FramePacing::Unpaced());
    service->Report();
    // The report is made between frames, so a tick is needed before the launch notices it,
    // completes and restores the pacing.
    engine.Tick(1.0 / 60);
    ASSERT_TRUE(LaunchManager::AllDone());
    EXPECT_FALSE(engine::FramePacing::Unpaced());
}

TEST_F(LaunchManagerTest, FramesArePacedWhileAModuleWaitsForThePlayer) {
    auto* dialog = Add("Dialog", true, Work::Later);
    Launch();
    dialog->waitsForPlayer = true;
    // The flag changes nothing by itself; the launch looks at it during a tick. The same holds
    // below when it is cleared.
    engine.Tick(1.0 / 60);
    EXPECT_FALSE(engine::FramePacing::Unpaced());
    engine.RunFrames(3);
    EXPECT_FALSE(engine::FramePacing::Unpaced());
    dialog->waitsForPlayer = false;  // answered; the module goes on with its work
    engine.Tick(1.0 / 60);
    EXPECT_TRUE(engine::FramePacing::Unpaced());
}

// The stall clock counts from the last start or end of a module, not from the start of the launch.
// The reports between the time jumps are what starts it again.
TEST_F(LaunchManagerTest, FramesArePacedWhileNoModuleStartsOrEndsForTooLong) {
    auto* config = Add("Config", true, Work::Later);
    auto* network = Add("Network", true, Work::Later, {config});
    Add("Last", true, Work::Immediate, {network});
    Launch();
    const double half = LaunchManager::StalledLaunchSeconds / 2;
    engine.AdvanceRealtime(half);
    engine.Tick(1.0 / 60);
    EXPECT_TRUE(engine::FramePacing::Unpaced());
    config->Report();  // the launch moves on
    engine.AdvanceRealtime(half);
    engine.Tick(1.0 / 60);
    EXPECT_TRUE(engine::FramePacing::Unpaced());
    // With S for the stall limit, this brings the launch to about 1.5 S in total, but only about
    // half of S after the tick in which it moved on to Network, so frames are still unpaced.
    engine.AdvanceRealtime(half);
    engine.Tick(1.0 / 60);
    EXPECT_TRUE(engine::FramePacing::Unpaced());
    engine.AdvanceRealtime(LaunchManager::StalledLaunchSeconds);  // stalled on the network
    engine.Tick(1.0 / 60);
    EXPECT_FALSE(engine::FramePacing::Unpaced());
    // Ends the stall and, through Last, the whole launch in one tick; the pacing must then stay as
    // it is in normal play.
    network->Report();
    engine.Tick(1.0 / 60);
    EXPECT_TRUE(LaunchManager::AllDone());
    EXPECT_FALSE(engine::FramePacing::Unpaced());
}

TEST_F(LaunchManagerTest, APacedLaunchHoldsNoFrame) {
    Add("Service", true, Work::Later);
    Launch(10, /*unpaced=*/false);
    engine.RunFrames(3);
    EXPECT_FALSE(engine::FramePacing::Unpaced());
}

struct FailureCase {
    const char* name;
    Work work;
    // The state expected of the failing module itself; its dependant and the unrelated module must
    // succeed in each case.
    LaunchState endState;
};

class LaunchManagerFailureTest : public LaunchManagerTest,
                                 public ::testing::WithParamInterface<FailureCase> {};

// A failure counts as an end, so the dependant still runs. Whatever the place of the throw, there
// is exactly one fatal line, with the same text and with the original exception attached.
TEST_P(LaunchManagerFailureTest, FailureIsLoggedOnceAndTheLaunchGoesOn) {
    auto* failing = Add("Failing", true, GetParam().work);
    auto* dependant = Add("Dependant", true, Work::Immediate, {failing});
    auto* other = Add("Other", true, Work::Immediate);
    Launch();
    ASSERT_TRUE(engine.RunUntil([] { return LaunchManager::AllDone(); }, 10));
    EXPECT_EQ(failing->State(), GetParam().endState);
    EXPECT_EQ(dependant->State(), LaunchState::Success);
    EXPECT_EQ(other->State(), LaunchState::Success);
    ASSERT_EQ(Fatal().size(), 1u);
    EXPECT_EQ(Fatal()[0].msg, "Launch - throw exception boom");
    EXPECT_EQ(Fatal()[0].module, "Launch");
    EXPECT_EQ(Fatal()[0].level, "P0");
    EXPECT_EQ(corvane::testing::WhatOf(Fatal()[0].exception), "boom");
    EXPECT_EQ(manager->afterCalls, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchManagerFailureTest,
    ::testing::Values(FailureCase{"ThrowsInItsFirstStep", Work::Throws, LaunchState::Fail},
                      FailureCase{"ThrowsAfterAFrame", Work::ThrowsAfterAFrame, LaunchState::Fail},
                      FailureCase{"ThrowsBeforeItsRoutine", Work::ThrowsBeforeRoutine, LaunchState::Fail},
                      // Another object's routine marks no module; the module's routine goes on.
                      FailureCase{"ForeignRoutineThrows", Work::ForeignRoutineThrows, LaunchState::Success}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// Failing ends within its first step, and the scheduler goes on to Dependant without waiting for
// another frame.
TEST_F(LaunchManagerTest, ThrowingModuleStartsItsDependantInTheSameFrame) {
    auto* failing = Add("Failing", true, Work::Throws);
    auto* dependant = Add("Dependant", true, Work::Immediate, {failing});
    Launch();
    EXPECT_EQ(failing->State(), LaunchState::Fail);
    EXPECT_EQ(dependant->StartFrame(), manager->startFrame);
    EXPECT_EQ(started, (std::vector<std::string>{"Failing", "Dependant"}));
}

// Separates the end of a routine from the end of a module. Dialog's routine returns at once, which
// frees the main thread for Other, but Dialog is still Ongoing until it reports. AfterDialog,
// listed before Other, is passed over rather than blocking it.
TEST_F(LaunchManagerTest, ModuleWaitingOnACallbackHoldsOnlyItsDependants) {
    auto* waiting = Add("Dialog", true, Work::Later);
    auto* dependant = Add("AfterDialog", true, Work::Immediate, {waiting});
    auto* other = Add("Other", true, Work::Immediate);
    Launch();
    engine.RunFrames(5);
    EXPECT_EQ(waiting->State(), LaunchState::Ongoing);
    EXPECT_EQ(other->State(), LaunchState::Success);
    EXPECT_EQ(dependant->State(), LaunchState::Waiting);
    EXPECT_FALSE(LaunchManager::AllDone());
    // The main-thread summary line needs every main-thread module ended, and both Dialog and
    // AfterDialog are still open here.
    EXPECT_FALSE(InfoStartsWith(kSyncLine));

    waiting->Report();
    const std::int64_t reported = engine::Time::FrameCount();
    engine.Tick(1.0 / 60);
    EXPECT_EQ(dependant->State(), LaunchState::Success);
    // Allows a start during the report itself or in the next frame, but no later.
    EXPECT_LE(dependant->StartFrame(), reported + 1);
    engine.Tick(1.0 / 60);
    EXPECT_TRUE(LaunchManager::AllDone());
    EXPECT_EQ(manager->afterCalls, 1);
}

// The two summary lines are independent steps: Main's end is enough for the first, in the starting
// frame, while Download holds back the second along with the all-done flag and AfterLaunch.
TEST_F(LaunchManagerTest, BackgroundModulesStillRunningHoldOnlyTheSecondLine) {
    auto* background = Add("Download", false, Work::Later);
    Add("Main", true, Work::Immediate);
    Launch();
    engine.RunFrames(3);
    EXPECT_TRUE(InfoStartsWith(kSyncLine + FrameText(manager->startFrame)));
    EXPECT_FALSE(InfoStartsWith(kAsyncLine));
    EXPECT_FALSE(LaunchManager::AllDone());
    EXPECT_EQ(manager->afterCalls, 0);

    background->Report();
    engine.Tick(1.0 / 60);
    EXPECT_TRUE(InfoStartsWith(kAsyncLine));
    EXPECT_TRUE(LaunchManager::AllDone());
    EXPECT_TRUE(manager->allDoneInAfter);
}

TEST_F(LaunchManagerTest, ThrowingHooksAreLoggedAndTheLaunchCompletes) {
    Add("A", true, Work::Immediate);
    // This test sets the manager up by hand, because Launch would run the first frame before the
    // throwing flags could be set. The shared pointer field stays null, so helpers that read it
    // cannot be used here.
    manager = nullptr;
    auto* object = engine::GameObject::Create("launch");
    auto* throwing = object->AddComponent<TestManager>();
    throwing->Logger(std::make_shared<corvane::testing::LogRecorder>(&lines));
    throwing->graph = graph;
    throwing->throwBefore = true;
    throwing->throwAfter = true;
    engine.Tick(1.0 / 60);

    std::vector<std::string> fatal;
    for (const auto& line : Fatal()) {
        EXPECT_EQ(line.module, "Launch");
        EXPECT_EQ(line.level, "P0");
        fatal.push_back(line.msg + ":" + corvane::testing::WhatOf(line.exception));
    }
    // Comparing the whole list checks the order as well, and that nothing else was logged as
    // fatal. A throw from either hook must not stop module A or the total-time event.
    EXPECT_EQ(fatal, (std::vector<std::string>{"Launch - before launch throw exception:before",
                                               "Launch - after launch throw exception:after"}));
    EXPECT_EQ(started, (std::vector<std::string>{"A"}));
    EXPECT_TRUE(LaunchManager::AllDone());
    EXPECT_EQ(process.Named("launch_total_time").size(), 1u);
}

TEST_F(LaunchManagerTest, NullModuleIsReportedWithoutCrashing) {
    // Put straight into the graph, since Add always makes a real module.
    graph.push_back(nullptr);
    Launch();
    engine.RunFrames(2);
    ASSERT_EQ(Fatal().size(), 1u);
    // The prefix appears twice because the exception's own text already begins with "Launch - "
    // and is appended to the usual failure message.
    EXPECT_EQ(Fatal()[0].msg, "Launch - throw exception Launch - the module list holds a null module");
}

TEST_F(LaunchManagerTest, ModulesStartOnceTheSplashHasEnded) {
    auto* module = Add("A", true, Work::Immediate);
    manager = engine::GameObject::Create("launch")->AddComponent<TestManager>();
    manager->graph = graph;
    // If the splash begins in frame N, it yields in N and N + 1 and ends in N + 2, the frame in
    // which module A has to start.
    manager->splashFrames = 2;
    engine.Tick(1.0 / 60);
    EXPECT_EQ(module->State(), LaunchState::Waiting);
    engine.RunFrames(2);
    EXPECT_EQ(module->StartFrame(), manager->startFrame + 2);
}

// No frame is run, so the settings are read as they are before any launch.
TEST_F(LaunchManagerTest, DefaultsAreAConsoleLoggerAndTenSeconds) {
    auto* object = engine::GameObject::Create("launch");
    auto* launch = object->AddComponent<TestManager>();
    auto* console = dynamic_cast<Basic::Log::Implementation::ConsoleLogger*>(launch->Logger().get());
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(console->Type(), 0);
    EXPECT_EQ(launch->ModuleTimeLimitSeconds(), 10.0);
    // A limit must be finite and above zero. A rejected value leaves the previous one in force,
    // which the last check confirms.
    for (double bad : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_THROW(launch->ModuleTimeLimitSeconds(bad), std::invalid_argument) << bad;
    EXPECT_EQ(launch->ModuleTimeLimitSeconds(), 10.0);
}

struct TimeoutCase {
    const char* name;
    bool mainThread;
    Work work;
};

class LaunchManagerTimeoutTest : public LaunchManagerTest,
                                 public ::testing::WithParamInterface<TimeoutCase> {};

// The limit is 1 s of real time. Half a second leaves the module Ongoing; the second half brings
// it to the limit and it is failed, which releases its dependant. In the RoutineNeverEnds case the
// routine also occupies the main thread, so the launch can go on only if the time-out takes that
// away too.
TEST_P(LaunchManagerTimeoutTest, ModuleOverItsTimeIsFailedAndTheLaunchGoesOn) {
    auto* stuck = Add("Stuck", GetParam().mainThread, GetParam().work);
    auto* dependant = Add("Dependant", true, Work::Immediate, {stuck});
    Launch(1.0);
    engine.AdvanceRealtime(0.5);
    engine.RunFrames(3);
    EXPECT_EQ(stuck->State(), LaunchState::Ongoing);
    EXPECT_EQ(dependant->State(), LaunchState::Waiting);
    EXPECT_TRUE(Fatal().empty());

    engine.AdvanceRealtime(0.5);
    engine.RunFrames(2);
    EXPECT_EQ(stuck->State(), LaunchState::Fail);
    EXPECT_EQ(dependant->State(), LaunchState::Success);
    EXPECT_TRUE(LaunchManager::AllDone());
    EXPECT_EQ(manager->afterCalls, 1);
    ASSERT_EQ(Fatal().size(), 1u);
    // The message gives the configured limit, not the time the module really ran.
    EXPECT_EQ(Fatal()[0].msg, "Launch - module Stuck timed out after 1 s");
    EXPECT_EQ(Fatal()[0].module, "Launch");
    EXPECT_EQ(Fatal()[0].level, "P0");
}

INSTANTIATE_TEST_SUITE_P(Cases, LaunchManagerTimeoutTest,
                         ::testing::Values(TimeoutCase{"MainThreadModuleNeverReports", true, Work::Later},
                                           TimeoutCase{"BackgroundModuleNeverReports", false, Work::Later},
                                           TimeoutCase{"RoutineNeverEnds", true, Work::NeverEnds}),
                         [](const ::testing::TestParamInfo<TimeoutCase>& info) {
                             return std::string(info.param.name);
                         });

// First runs from 0 to 0.8 s and reports in time. Second starts at 0.8 s, so at 1.5 s it has used
// 0.7 s and goes on, and at 2.0 s it has used 1.2 s and fails.
TEST_F(LaunchManagerTest, TimeLimitCountsFromWhenTheModuleStarted) {
    auto* first = Add("First", true, Work::Later);
    auto* second = Add("Second", true, Work::Later, {first});
    Launch(1.0);
    engine.AdvanceRealtime(0.8);
    first->Report();
    engine.Tick(1.0 / 60);
    ASSERT_EQ(second->State(), LaunchState::Ongoing);

    engine.AdvanceRealtime(0.7);  // 1.5 s into the launch, not yet 1 s into Second
    engine.Tick(1.0 / 60);
    EXPECT_EQ(second->State(), LaunchState::Ongoing);
    engine.AdvanceRealtime(0.5);
    engine.Tick(1.0 / 60);
    EXPECT_EQ(second->State(), LaunchState::Fail);
    EXPECT_EQ(first->State(), LaunchState::Success);
    EXPECT_TRUE(LaunchManager::AllDone());
}

// A window's dialog box holds the main thread until the player answers: the consent dialog
// read for half a minute at a first start must not fail the modules that were running beside it.
TEST_F(LaunchManagerTest, TheTimeADialogBoxHoldsTheMainThreadCountsForNoModule) {
    auto* beside = Add("Beside", true, Work::Later);
    Launch(1.0);
    engine.AdvanceRealtime(0.5);
    engine.Tick(1.0 / 60);
    engine::WindowDialogPresenter presenter(
        [this](const engine::Dialog&) {
            // Moves the clock while the box is open, as a blocking dialog would. Counted against
            // Beside, these 30 s would be far over its 1 s limit.
            engine.AdvanceRealtime(30.0);  // the player reads
            return 0;
        },
        nullptr);
    // Starts at a value that is no button index, so a 0 afterwards proves that the callback ran.
    int answered = -1;
    presenter.Show(engine::Dialog{"Consent", "Read me", {"Continue"}},
                   [&](int button) { answered = button; });
    presenter.ShowPending();
    engine.RunFrames(2);
    EXPECT_EQ(answered, 0);
    EXPECT_EQ(beside->State(), LaunchState::Ongoing);
    EXPECT_TRUE(Fatal().empty());

    // 0.5 s before the dialog and 0.6 s after it make 1.1 s. The failure shows that the module's
    // clock was held during the dialog and not switched off for good.
    engine.AdvanceRealtime(0.6);  // 1.1 s of the launch's own time
    engine.Tick(1.0 / 60);
    EXPECT_EQ(beside->State(), LaunchState::Fail);
}

TEST_F(LaunchManagerTest, EachEndedModuleIsToldOnceWithItsStateAndTheReasonOfAFailure) {
    Add("Fine", true, Work::Immediate);
    Add("Thrower", true, Work::Throws);
    Add("Stuck", true, Work::Later);
    Add("Slow", false, Work::TwoFrames);
    Launch(1.0);
    // Lets Slow get through its two waits before the clock jumps; otherwise it would pass the 1 s
    // limit together with Stuck.
    engine.RunFrames(3);
    engine.AdvanceRealtime(1.5);
    engine.RunFrames(2);
    ASSERT_TRUE(LaunchManager::AllDone());
    std::map<std::string, SequenceScheduler::ModuleEnd> byUid;
    // emplace refuses a uid that is already in the map, so a second notice for the same module
    // fails the test here.
    for (const auto& [uid, end] : ended) EXPECT_TRUE(byUid.emplace(uid, end).second) << uid << " told twice";
    // Checked before the lookups below, because operator[] would quietly add a default entry for a
    // missing uid.
    ASSERT_EQ(byUid.size(), 4u);
    EXPECT_EQ(byUid["Fine"].state, LaunchState::Success);
    EXPECT_EQ(byUid["Fine"].reason, "");
    EXPECT_EQ(byUid["Slow"].state, LaunchState::Success);
    EXPECT_EQ(byUid["Thrower"].state, LaunchState::Fail);
    EXPECT_EQ(byUid["Thrower"].reason, "threw: boom");
    EXPECT_EQ(byUid["Stuck"].state, LaunchState::Fail);
    EXPECT_EQ(byUid["Stuck"].reason, "timed out after 1 s");
    EXPECT_GE(byUid["Stuck"].milliseconds, 1000.0);
}

// A module that has been failed by its time limit may still have its callback called by the
// service it waited on. That call must not reopen the launch, log another fatal line or run
// AfterLaunch again.
TEST_F(LaunchManagerTest, LateCallbackOfATimedOutModuleChangesNothing) {
    auto* late = Add("Late", true, Work::Later);
    Launch(1.0);
    engine.AdvanceRealtime(2.0);
    engine.Tick(1.0 / 60);
    ASSERT_TRUE(LaunchManager::AllDone());
    const auto fatalBefore = Fatal().size();
    const auto afterCalls = manager->afterCalls;

    late->Report();
    engine.RunFrames(2);
    // Requires the state to be one of the ended ones, without saying which.
    EXPECT_TRUE(IsEnded(late->State()));
    EXPECT_EQ(Fatal().size(), fatalBefore);
    EXPECT_EQ(manager->afterCalls, afterCalls);
    EXPECT_EQ(process.Named("launch_total_time").size(), 1u);

    // Even once the manager and its scheduler are gone.
    engine::Object::Destroy(manager->GetGameObject());
    engine.Tick(1.0 / 60);
    // The module itself is still alive through the fixture's graph, so what is tested is a
    // callback that outlives the scheduler behind it.
    late->Report();
    EXPECT_EQ(process.Named("launch_module_time").size(), 2u);
}

// Readiness on its own, without an engine.
TEST(SequenceSchedulerTest, ReadinessNeedsEveryDependencyEnded) {
    std::vector<std::string> started;
    TestModule dependency("Dep", true, Work::Immediate, &started);
    TestModule module("Mod", true, Work::Immediate, &started);
    // A module with no dependencies is ready as long as it is still Waiting.
    EXPECT_TRUE(SequenceScheduler::IsModuleReadyToGo(module));
    module.DependentModules({&dependency});
    for (auto [state, ready] : std::vector<std::pair<LaunchState, bool>>{{LaunchState::Waiting, false},
                                                                         {LaunchState::Ongoing, false},
                                                                         {LaunchState::Success, true},
                                                                         {LaunchState::Fail, true}}) {
        // States are set by hand and no routine is run. Fail counts as ended just like Success,
        // which is why a failed module does not block those after it.
        dependency.State(state);
        EXPECT_EQ(SequenceScheduler::IsModuleReadyToGo(module), ready) << static_cast<int>(state);
    }
    // The loop left the dependency at Fail, which satisfies the module, so the refusal here comes
    // from the module's own state: one already started must not be started again.
    module.State(LaunchState::Ongoing);
    EXPECT_FALSE(SequenceScheduler::IsModuleReadyToGo(module));
}

}  // namespace
