/*
 * Tests the step queue of FlowExecutor and the registry of FlowChanceManager that builds steps for
 * it. The fixtures turn whatever happens (step starts, input blocks, run ends, notifications) into
 * strings in one trace, and each test compares that trace with the exact order it expects. Steps
 * do not finish by themselves unless a test writes them so: they are held in a map, and the test
 * completes them by name. Time moves only through engine.RunFrames, at 60 frames to the second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "core/event_bus/event_bus.h"
#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "core/platform/coroutine_util.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/lifecycle.h"
#include "home/popup_stack/flow/flow_chance_manager.h"
#include "home/popup_stack/flow/flow_executor.h"
#include "state/config/client_config.h"
#include "state/config/client_tables.h"
#include "state/config/csv_table_source.h"
#include "testing/log/log_recorder.h"
#include "testing/log_capture.h"
#include "ui_kit/layout/full_screen_click_mask.h"

namespace {

using Corvane::FlowChance::FlowChanceManager;
using Infrastructure::Flow::AutoReleaseFlowAction;
using Infrastructure::Flow::FlowAction;
using Infrastructure::Flow::FlowExecutor;
using Infrastructure::Layout::FullScreenClickMask;
using Reason = FlowExecutor::FlowEndReason;
using Trace = std::vector<std::string>;

// Holds an executor whose callbacks all write to trace. Members are destroyed in reverse order, so
// trace, held and logged outlive the executor declared after them.
class FlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        engine::Lifecycle::ResetForTests();
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
        // Both notifications go into the same trace as the callbacks, which lets a test check
        // their order against the steps and the end reason.
        for (const char* name : {"NotificationFlowStart", "NotificationFlowFinish"}) {
            std::string event = name;
            Basic::EventBus::EventBus::AddListener(
                name, Basic::EventBus::EventCallback(
                          [this, event](Basic::EventBus::EventParam*) { trace.push_back(event); }));
        }
        executor = std::make_unique<FlowExecutor>();
        // The first callback lifts the input block and the second sets it; swapping them would
        // turn every expected trace around.
        executor->SetInteractionAction([this] { trace.push_back("unblock"); },
                                       [this] { trace.push_back("block"); });
        executor->AddCompleteWithReasonAction(FlowExecutor::CompleteWithReasonAction(
            [this](Reason r) { trace.push_back(r == Reason::Complete ? "end Complete" : "end Abort"); }));
    }
    // The executor goes first, while the fixture members its callbacks write to still exist.
    void TearDown() override {
        executor.reset();
        QxFramework::CoroutineUtil::ResetForTests();
        Basic::EventBus::EventBus::ResetForTests();
        engine::Lifecycle::ResetForTests();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }

    // A step that notes its start and keeps itself for a later Complete().
    std::shared_ptr<FlowAction> Step(const std::string& name, bool block = false) {
        // The step's name is copied into the lambda because the string passed in may be gone when
        // the step starts.
        auto step = AutoReleaseFlowAction::Get([this, name](FlowAction& self) {
            trace.push_back("start " + name);
            // Keeps the step alive after the executor has moved on, so that a test can also send a
            // late Complete().
            held[name] = self.shared_from_this();
        });
        step->SetName(name).SetDisableInteraction(block);
        return step;
    }
    // Returns the trace and leaves it empty, so the next check sees only what happened since this
    // one.
    Trace Take() { return std::exchange(trace, {}); }

    corvane::testing::LogCapture log;
    engine::Engine engine;
    Trace trace;
    std::map<std::string, std::shared_ptr<FlowAction>> held;
    std::vector<corvane::testing::LoggedLine> logged;
    std::unique_ptr<FlowExecutor> executor;
};

// With no steps the whole run happens inside Resume(), and the end callback comes before the
// finish notification.
TEST_F(FlowTest, AnEmptyRunStartsAndEndsAtOnce) {
    executor->Resume();
    EXPECT_EQ(Take(), (Trace{"NotificationFlowStart", "end Complete", "NotificationFlowFinish"}));
    EXPECT_EQ(executor->GetState(), FlowExecutor::State::Idle);
    executor->Abort();  // idle: nothing
    EXPECT_TRUE(Take().empty());
}

TEST_F(FlowTest, StepsRunOneAtATimeAndTheFirstOfCompletionDelayOrTimeOutMovesOn) {
    // The only step here that blocks input, so the trace has one block and one unblock.
    auto a = Step("a", true);
    a->SetDurationForNextAction(0.5f);
    auto b = Step("b");
    b->SetTimeoutForNextAction(1);
    auto c = AutoReleaseFlowAction::Get([this](FlowAction& self) {
        trace.push_back("start c");
        self.Complete();  // at once: the next starts within this call
    });
    executor->AppendFlow(a).AppendFlow(b).AppendFlow(c).AppendFlow(Step("d"));
    executor->Resume();
    EXPECT_EQ(Take(), (Trace{"NotificationFlowStart", "block", "start a"}));
    // The delay of 0.5 s is 30 frames, so 33 frames pass it with a small margin although a has not
    // completed.
    engine.RunFrames(33);  // 0.55 s: a's delay hands over
    EXPECT_EQ(Take(), (Trace{"unblock", "start b"}));
    // If this counted, b would be ended in a's place and c would start now.
    held["a"]->Complete();  // late: ignored
    EXPECT_TRUE(Take().empty());
    // 63 frames are 1.05 s, just over b's limit of 1 s. Since c completes inside its own start, d
    // starts in the same hand-over.
    engine.RunFrames(63);  // b's time-out
    EXPECT_EQ(Take(), (Trace{"start c", "start d"}));
    // b was already left by its time-out, so this adds nothing; the end comes from d, the last
    // step.
    held["b"]->Complete();
    held["d"]->Complete();
    EXPECT_EQ(Take(), (Trace{"end Complete", "NotificationFlowFinish"}));
}

TEST_F(FlowTest, AThrowingStepAbortsTheRunAndUnblocksInput) {
    // Throws from inside its start, after the executor has already blocked input for it.
    auto failing = AutoReleaseFlowAction::Get([](FlowAction&) { throw std::runtime_error("no art"); });
    failing->SetName("broken").SetDisableInteraction(true);
    executor->AppendFlow(Step("a")).AppendFlow(failing).AppendFlow(Step("never"));
    executor->Resume();
    held["a"]->Complete();
    // The block set for the broken step is lifted before the end callback runs, and the third step
    // never starts.
    EXPECT_EQ(Take(), (Trace{"NotificationFlowStart", "start a", "block", "unblock", "end Abort",
                             "NotificationFlowFinish"}));
    // Stops the test here if nothing was logged, because back() on an empty vector is undefined.
    ASSERT_FALSE(logged.empty());
    // The message ends with the step's name, which is why the step is given one above.
    EXPECT_EQ(logged.back().msg, "Flow - Flow执行异常: broken");
    EXPECT_EQ(logged.back().level, "P1");
    // The step that never ran is dropped from the queue, not kept for a later run.
    EXPECT_EQ(executor->PendingCount(), 0u);
}

TEST_F(FlowTest, AbortUnblocksOnceAndEmptiesTheQueue) {
    executor->AppendFlow(Step("a", true)).AppendFlow(Step("b"));
    executor->Resume();
    // Drops the start of the run, so the next check shows the effects of Abort alone.
    Take();
    executor->Abort();
    // One unblock for the one block of step a; b never starts.
    EXPECT_EQ(Take(), (Trace{"unblock", "end Abort", "NotificationFlowFinish"}));
    held["a"]->Complete();  // left behind: ignored
    EXPECT_TRUE(Take().empty());
}

TEST_F(FlowTest, StepsAppendedDuringARunJoinItsQueue) {
    executor->AppendFlow(Step("a"));
    executor->Resume();
    // The run is still going because a is held, so no second Resume() is needed and no end shows
    // up between the two steps.
    executor->AppendFlow(Step("late"));
    held["a"]->Complete();
    EXPECT_EQ(Take(), (Trace{"NotificationFlowStart", "start a", "start late"}));
}

TEST_F(FlowTest, TheHandOverWaitsWhileTheAppIsInTheBackground) {
    executor->AppendFlow(Step("a")).AppendFlow(Step("b"));
    executor->Resume();
    engine::Lifecycle::Pause(false);
    engine.RunFrames(1);
    // Clears the trace of the start, so what follows is only the hand-over from a to b.
    Take();
    held["a"]->Complete();
    // In the foreground b would start within Complete(); here it has not started even two frames
    // later.
    engine.RunFrames(2);
    EXPECT_TRUE(Take().empty());
    engine::Lifecycle::Resume(false);
    // The completion given while paused is not lost: b starts once the app is back, without
    // another Complete().
    engine.RunFrames(2);
    EXPECT_EQ(Take(), (Trace{"start b"}));
}

TEST_F(FlowTest, RemovedEndCallbacksDoNotRunAndOneThatThrowsStopsNothing) {
    FlowExecutor::CompleteAction removed([this] { trace.push_back("removed"); });
    // The same object is given to both calls, so the removal finds the callback that was added.
    executor->AddCompleteAction(removed).RemoveCompleteAction(removed);
    executor->AddCompleteAction(
        FlowExecutor::CompleteAction([] { throw std::runtime_error("bad callback"); }));
    executor->Resume();
    // The throwing callback neither turns the end into an abort nor holds back the finish
    // notification.
    EXPECT_EQ(Take(), (Trace{"NotificationFlowStart", "end Complete", "NotificationFlowFinish"}));
}

// --- the chance registry --------------------------------------------------------------------

class FlowChanceTest : public FlowTest {
protected:
    // Adds a small flow table and matching registrations to the base fixture. The text starts with
    // three heading lines (names, types, dashes), and data follows from the fourth. Each row
    // stands for one case: a shared group for the two offers, a false condition for hidden, a
    // throwing one for broken, and a handler with parameters for piggy.
    void SetUp() override {
        FlowTest::SetUp();
        tables = Corvane::Config::CsvTableSource::Install();
        tables->SetTableText("config_client_flow_chance",
                             "Id,Chance,Action,ActionGroup,Priority\n"
                             "int,string,string,string,int\n"
                             "-,-,-,-,-\n"
                             "1,home_page_show,coins,,3\n"
                             "2,home_page_show,offer_big,offers,5\n"
                             "3,home_page_show,offer_small,offers,2\n"
                             "4,home_page_show,hidden,,1\n"
                             "5,home_page_show,broken,,4\n"
                             "6,home_page_show,survey,,9\n"
                             "7,home_page_show,piggy,,1\n"
                             "8,level_win,coins,,1\n");
        auto& flows = FlowChanceManager::Instance();
        for (const char* name : {"coins", "offer_big", "offer_small"}) Register(name, true, false);
        Register("hidden", false, false);
        flows.RegisterFlowItem(
            "broken", [](std::function<void()>) {}, []() -> bool { throw std::runtime_error("no data"); },
            false);
        Register("survey", true, true);
        flows.RegisterFlowItem(
            "piggy",
            [this](const FlowChanceManager::FlowLuaParam& p, std::function<void()> done) {
                trace.push_back("show piggy " + p.Rule + " " + p.PopupScene);
                done();
            },
            false);
        // Reads the member at each call, so a test can change script after SetUp and the next
        // query sees it.
        flows.SetScriptSource([this](const std::string&) { return script; });
    }
    void Register(const std::string& name, bool can, bool interact) {
        FlowChanceManager::Instance().RegisterFlowItem(
            name,
            [this, name](std::function<void()> done) {
                trace.push_back("show " + name);
                // Keeps the callback uncalled, so the step stays current until the test calls it
                // or its time-out passes.
                dones[name] = std::move(done);
            },
            [can] { return can; }, interact);
    }
    // Gives each step as name:priority in the order returned, so one comparison checks selection,
    // order and priority together.
    std::vector<std::string> Names(const std::string& chance) {
        std::vector<std::string> names;
        for (const auto& step : FlowChanceManager::Instance().GetFlowActionsByChance(chance))
            names.push_back(step->Name + ":" + std::to_string(step->Priority));
        return names;
    }

    std::shared_ptr<Corvane::Config::CsvTableSource> tables;
    Logic::Object script;
    std::map<std::string, std::function<void()>> dones;
};

TEST_F(FlowChanceTest, TableAndScriptStepsAreGroupedFilteredAndSortedByPriority) {
    // Four script entries, two of which give steps. The entry named unknown has no registration,
    // and the one for coins has no rule, so coins appears once, with its table priority 3.
    script = Logic::Object(Logic::List{
        Logic::Object(Logic::Dictionary{
            {"popup_scene", "home"}, {"action_name", "piggy"}, {"rule", "full"}, {"priority", 7}}),
        Logic::Object(Logic::Dictionary{{"action_name", "hidden"}, {"rule", "r"}, {"priority", 8}}),
        Logic::Object(Logic::Dictionary{{"action_name", "unknown"}, {"rule", "r"}, {"priority", 1}}),
        Logic::Object(Logic::Dictionary{{"action_name", "coins"}, {"priority", 1}}),
    });
    // The condition that throws drops its own step only; the script's hidden step skips the
    // condition; the group keeps its lowest priority.
    EXPECT_EQ(Names("home_page_show"),
              (std::vector<std::string>{"offer_small:2", "coins:3", "piggy:7", "hidden:8", "survey:9"}));
    EXPECT_TRUE(std::any_of(logged.begin(), logged.end(), [](const auto& line) {
        return line.msg == "Flow - Flow condition failed: broken" && line.level == "P1";
    }));
    EXPECT_EQ(Names("level_win"), std::vector<std::string>{"coins:1"}) << "no script for other chances";

    script = Logic::Object(std::string("not an array"));
    // What remains is offer_small, coins and survey, the steps that come from the table.
    EXPECT_EQ(Names("home_page_show").size(), 3u);
}

TEST_F(FlowChanceTest, AScriptThatFailsGivesTheTableStepsOnly) {
    FlowChanceManager::Instance().SetScriptSource(
        [](const std::string&) -> Logic::Object { throw std::runtime_error("script broke"); });
    EXPECT_EQ(Names("home_page_show").size(), 3u);
    bool said = false;
    // Looks through all captured entries, since the message need not be the last one.
    for (const auto& entry : log.Entries()) said = said || entry.message == "Expect an Array: script broke";
    EXPECT_TRUE(said);
}

TEST_F(FlowChanceTest, AHomeFlowRunsItsStepsOneAtATimeUnderTheCountedMask) {
    script = Logic::Object(Logic::List{
        Logic::Object(Logic::Dictionary{
            {"popup_scene", "home"}, {"action_name", "piggy"}, {"rule", "full"}, {"priority", 7}}),
    });
    FullScreenClickMask* mask = FullScreenClickMask::Instance();
    // A second executor, wired to the real mask instead of the trace, so no block, unblock or end
    // strings appear below.
    FlowExecutor home;
    home.SetInteractionAction([mask] { mask->Hide(); }, [mask] { mask->Show(); });
    for (auto& step : FlowChanceManager::Instance().GetFlowActionsByChance("home_page_show"))
        home.AppendFlow(step);
    home.Resume();
    // offer_small and coins need no interaction: each blocks input while it runs.
    EXPECT_EQ(Take(), (Trace{"NotificationFlowStart", "show offer_small"}));
    // The mask counts its Show and Hide calls, so an unbalanced pair would show up as a number
    // other than 0 or 1.
    EXPECT_EQ(mask->Count(), 1);
    dones["offer_small"]();
    EXPECT_EQ(Take(), (Trace{"show coins"}));
    // Still 1 and not 2: the block of offer_small was lifted when coins set its own.
    EXPECT_EQ(mask->Count(), 1);
    // A step that never calls back is left after its time-out.
    engine.RunFrames(static_cast<int>(FlowChanceManager::DefaultNoInteractTimeoutSeconds * 60) + 5);
    // piggy completes inside its start; survey waits for the player and blocks nothing.
    EXPECT_EQ(Take(), (Trace{"show piggy full home", "show survey"}));
    // The block of coins, which only timed out, was lifted too, and so was any block set for
    // piggy.
    EXPECT_EQ(mask->Count(), 0);
    dones["survey"]();
    EXPECT_EQ(Take(), (Trace{"NotificationFlowFinish"}));
    EXPECT_EQ(mask->Count(), 0);
}

TEST_F(FlowChanceTest, CanSkipLiftsTheInputBlockOnlyWhenNoStepNeedsInteraction) {
    // Adds a setting that the registry reads when it builds steps; without it a step that needs no
    // interaction blocks input, as in the test above.
    tables->SetTableText(
        "config_client_game",
        "Key,Value,U0_0,U1_0,U2_0,U0_2\nstring,string,string,string,string,string\n-,-,-,-,-,-\n"
        "home_show_action_canskip,,true,true,true,true\n");
    auto blocking = [] {
        std::vector<bool> out;
        // level_win has the single table row coins, so the result holds one flag.
        for (const auto& step : FlowChanceManager::Instance().GetFlowActionsByChance("level_win"))
            out.push_back(step->DisableInteraction);
        return out;
    };
    // coins is registered as needing no interaction, so this false comes from the setting.
    EXPECT_EQ(blocking(), std::vector<bool>{false});
    FlowChanceManager::Instance().RegisterFlowItem(
        "coins", [](std::function<void()>) {}, [] { return true; }, true);
    EXPECT_EQ(blocking(), std::vector<bool>{false}) << "it needs interaction itself";
    // The condition may be left out through the other overload, as for piggy, but an explicit null
    // is refused.
    EXPECT_THROW(FlowChanceManager::Instance().RegisterFlowItem(
                     "x", [](std::function<void()>) {}, nullptr, false),
                 std::invalid_argument);
}

// The shipped table: numbered rows, each naming the chance it belongs to.
TEST_F(FlowChanceTest, TheShippedTableNumbersItsRowsAndEachNamesItsChance) {
    ASSERT_EQ(tables->LoadFolder(engine::AppPaths::ContentPath() / "config_tables"), tables->Tables().size());
    auto rows = Corvane::Config::ClientConfig::GetRawMetas<Corvane::Config::ConfigClientFlowChanceRawMeta>();
    ASSERT_TRUE(rows);
    // An empty table would let the loop below pass without checking a row.
    ASSERT_FALSE(rows->empty());
    for (const auto& row : *rows) {
        // Adds the row's action to a failure message, which otherwise would not tell which row
        // failed.
        SCOPED_TRACE(row->Action);
        EXPECT_TRUE(std::holds_alternative<std::int32_t>(row->GetKey()));
        // Needs at least one character that is not a digit: "home_enter" passes, while "42" or an
        // empty text fails.
        EXPECT_NE(row->Chance.find_first_not_of("0123456789"), std::string::npos) << "a chance is a name";
    }
    // The key is built from an int32 on purpose, the same alternative that the rows' keys are
    // checked for above.
    const auto daily =
        Corvane::Config::ClientConfig::GetRawMeta<Corvane::Config::ConfigClientFlowChanceRawMeta>(
            Corvane::Config::PrimaryKey(std::int32_t{100}));
    ASSERT_TRUE(daily);
    EXPECT_EQ(daily->Chance, "home_enter");
}

}  // namespace
