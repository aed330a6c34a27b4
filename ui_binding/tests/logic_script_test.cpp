// Logic scripts: calls by action text and their argument binding, automatic and start calls
// batched at the end of the frame, callers, a failing method, the page route, and nothing that
// outlives the script.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/logic/object.h"
#include "core/logic/pb/context.h"
#include "core/logic/value.h"
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "testing/log_capture.h"
#include "ui_binding/data/key_path.h"
#include "ui_binding/logic/ui_logic.h"
#include "ui_binding/logic/ui_logic_behaviour.h"
#include "ui_binding/select/ui_animation.h"
#include "ui_binding/select/ui_animator.h"
#include "ui_binding/tests/app_pages_fixture.h"

namespace ui_binding_testing {
namespace {

using Logic::Dictionary;
using Logic::Value;
using Logic::Ui::UiAnimation;
using Logic::Ui::UiAnimationAttribute;
using Logic::Ui::UiAnimator;
using Logic::Ui::UiLogicBehaviour;
using Logic::Ui::UiLogicCallAttribute;
using Logic::Ui::UiLogicCaller;
using Logic::Ui::UiLogicCallFlags;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Calls = std::vector<std::string>;

// Writes every call it receives, as "name(arguments)".
class Recorder : public UiLogicBehaviour {
public:
    Calls* out = &own_;

    engine::Routine OnState(std::int32_t a, std::string b) {
        return Write("onState(" + std::to_string(a) + "," + b + ")");
    }
    engine::Routine Both(std::int32_t c) { return Write("both(" + std::to_string(c) + ")"); }
    // The context takes no key path: the two paths registered for this method fill n and text. For
    // a call made through OnCall its name is the text as passed, braces included.
    engine::Routine Bind(std::shared_ptr<Logic::Pb::IContext> ctx, std::int32_t n, std::string text) {
        return Write("bind(" + std::to_string(n) + "," + text + ") in " + (ctx ? ctx->Name() : "none"));
    }
    // Registered with two paths for six parameters, the second path being empty. Parameters
    // without a usable path get a default and do not stop the call: false, 0, a null object, an
    // empty string and an empty dictionary. With n=4 that writes "extra(4,false,0,null,,0)", even
    // if the query has a text.
    engine::Routine Extra(std::int32_t n, bool flag, double ratio, Logic::Object any, std::string text,
                          Dictionary map) {
        return Write("extra(" + std::to_string(n) + "," + (flag ? "true" : "false") + "," +
                     Value::StringValue(ratio).value_or("?") + "," + (any.IsNull() ? "null" : "set") + "," +
                     text + "," + std::to_string(map.Count()) + ")");
    }
    engine::Routine Select(std::int32_t id, std::string tab) {
        return Write("select(" + std::to_string(id) + "," + tab + ")");
    }
    // Without a co_ keyword in the body this is an ordinary function, so the exception leaves the
    // call itself, before there is a routine to step.
    engine::Routine Broken(std::int32_t) { throw std::runtime_error("no sprite"); }
    engine::Routine AfterBroken(std::int32_t x) { return Write("afterBroken(" + std::to_string(x) + ")"); }
    // Asks for itself again by changing its own argument, up to 3.
    engine::Routine Echo(std::int32_t e) {
        // The change is made before the line is written, so a call that ran inside SetAndChange
        // would put echo(2) ahead of echo(1). The rising order the test expects holds because the
        // new call waits for a later frame.
        if (e < 3) Logic::Ui::UiLogic::GetData(GetGameObject())->SetAndChange(nullptr, {"loop", "e"}, e + 1);
        return Write("echo(" + std::to_string(e) + ")");
    }
    // A routine that writes once a frame for as long as it runs.
    engine::Routine Tick() { return Ticks(out); }

protected:
    void RegisterCalls() override {
        using Flags = UiLogicCallFlags;
        Register(UiLogicCallAttribute(Flags::Automatic, "", {"data.a", "data.b"}), "OnState",
                 &Recorder::OnState);
        Register(UiLogicCallAttribute(Flags::Start | Flags::Automatic, "both", {"state.c"}), "Both",
                 &Recorder::Both);
        // These paths lead into the entry that a call stores in the logic's data:
        // "bind?n=1&text=a" puts its query under call.data, and the arguments are read back from
        // there.
        Register(UiLogicCallAttribute(Flags::None, "bind", {"call.data.n", "call.data.text"}), "Bind",
                 &Recorder::Bind);
        Register(UiLogicCallAttribute(Flags::None, "extra", {"call.data.n", ""}), "Extra", &Recorder::Extra);
        Register(UiLogicCallAttribute(Flags::None, "select", {"call.data.id", "call.data.tab"}), "Select",
                 &Recorder::Select);
        Register(UiLogicCallAttribute(Flags::Automatic, "", {"data.x"}), "Broken", &Recorder::Broken);
        Register(UiLogicCallAttribute(Flags::Automatic, "", {"data.x"}), "AfterBroken",
                 &Recorder::AfterBroken);
        Register(UiLogicCallAttribute(Flags::None, "tick"), "Tick", &Recorder::Tick);
        Register(UiLogicCallAttribute(Flags::Automatic, "", {"loop.e"}), "Echo", &Recorder::Echo);
    }

private:
    // Records during the call and returns an empty routine, so nothing is left to run later. That
    // is why tests can read the list directly after OnCall, with no frame in between.
    engine::Routine Write(std::string call) {
        out->push_back(std::move(call));
        return {};
    }
    // Static, with the list passed in: the coroutine keeps a copy of the pointer and no reference
    // to the script, so a step does not touch the script object. The loop has no exit, so the
    // ticks end when the routine is no longer stepped.
    static engine::Routine Ticks(Calls* out) {
        for (;;) {
            out->push_back("tick");
            co_yield engine::NextFrame;
        }
    }

    Calls own_;
};

// Runs what a test gives it once, in its next Update or LateUpdate.
struct FrameHook : engine::Behaviour {
    std::function<void()> update;
    std::function<void()> late;
    void Update() override {
        // exchange empties the member before the function runs, so it runs once, and a function
        // that it assigns to the same member is kept for a later frame.
        if (auto run = std::exchange(update, {})) run();
    }
    void LateUpdate() override {
        if (auto run = std::exchange(late, {})) run();
    }
};

// A root object with a logic component, and the script on a child of it.
class LogicScript : public ::testing::Test {
protected:
    LogicScript() {
        root = engine::GameObject::Create("Panel");
        logic = root->AddComponent<Logic::Ui::UiLogic>();
        child = engine::GameObject::Create("Tabs", root);
        script = child->AddComponent<Recorder>();
        script->out = &calls;
        hook = engine::GameObject::Create("Hook")->AddComponent<FrameHook>();
    }

    // Started and loaded, with what the start called forgotten.
    void StartScript() {
        engine.RunFrames(2);
        calls.clear();
    }
    // Stores the value and also announces it, with no context. Where a value must be in the tree
    // without waking the observers, the tests use Data()->Set.
    void Change(const std::string& path, Object value) {
        logic->Data()->SetAndChange(nullptr, Logic::Data::SplitKeys(path), std::move(value));
    }
    void Frame() { engine.Tick(1 / 60.0); }
    Calls Selects() const {
        Calls selects;
        for (const auto& call : calls)
            if (call.rfind("select(", 0) == 0) selects.push_back(call);
        return selects;
    }

    corvane::testing::LogCapture log;
    engine::Engine engine;
    Calls calls;
    engine::GameObject* root = nullptr;
    engine::GameObject* child = nullptr;
    Logic::Ui::UiLogic* logic = nullptr;
    Recorder* script = nullptr;
    FrameHook* hook = nullptr;
};

TEST_F(LogicScript, AutomaticCallRunsOnceAtTheEndOfTheFrameWithItsNewValues) {
    StartScript();
    // Three announcements in one Update, two of them for data.a. The 1 is overwritten before the
    // batch runs and must not show up: arguments are read when the call is made, not when a change
    // is announced.
    hook->update = [this] {
        Change("data.a", 1);
        Change("data.b", "x");
        Change("data.a", 2);
    };
    // Marks LateUpdate in the same list, so the call has to come behind it.
    hook->late = [this] { calls.push_back("late"); };
    Frame();
    EXPECT_THAT(calls, ElementsAre("late", "onState(2,x)"));
    engine.RunFrames(2);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(LogicScript, StartCallRunsOnceAtTheEndOfTheFirstFrameEvenWhenItsPathChanges) {
    // StartScript is not used, since the first frame is what is tested. The change falls in the
    // same frame as the start, so the method is due for two reasons; it must run once, with the 5
    // that is in the tree by then.
    hook->update = [this] { Change("state.c", 5); };
    hook->late = [this] { calls.push_back("late"); };
    Frame();
    EXPECT_THAT(calls, ElementsAre("late", "both(5)"));
    engine.RunFrames(3);
    EXPECT_THAT(calls, ElementsAre("late", "both(5)"));
}

struct CallCase {
    std::string name;
    std::string uri;
    Calls expected;
};

void PrintTo(const CallCase& c, std::ostream* os) {
    *os << c.name;
}

class LogicScriptCalls : public LogicScript, public ::testing::WithParamInterface<CallCase> {};

TEST_P(LogicScriptCalls, BindArgumentsFromTheCallsKeyPaths) {
    StartScript();
    // Set does not announce, so the automatic OnState stays asleep and the cases with an empty
    // list can expect no line at all.
    logic->Data()->Set({"data", "b"}, "B");
    script->OnCall(GetParam().uri);
    EXPECT_EQ(calls, GetParam().expected);
    engine.RunFrames(2);
    EXPECT_EQ(calls, GetParam().expected);
}

// A registered path without a value is treated by type: a missing number reads 0 and the call goes
// on, while a missing string cancels it. In FormatsReadTheTree the argument gets "B" for {data.b},
// yet the context keeps the text as written. "onState" without a query takes 0 for the absent
// data.a and "B" from data.b.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogicScriptCalls,
    ::testing::Values(
        CallCase{"ContextAndEveryArgument", "bind?n=3&text=hi", {"bind(3,hi) in bind?n=3&text=hi"}},
        CallCase{"MissingTextIsNoCall", "bind?n=3", {}},
        CallCase{"MissingNumberReadsZero", "bind?text=hi", {"bind(0,hi) in bind?text=hi"}},
        CallCase{"FormatsReadTheTree", "bind?n=7&text={data.b}", {"bind(7,B) in bind?n=7&text={data.b}"}},
        CallCase{
            "MoreParametersThanPathsReadZeroOrNothing", "extra?n=4&text=t", {"extra(4,false,0,null,,0)"}},
        CallCase{"EmptyNameIsTheMethodNameLowerFirst", "onState", {"onState(0,B)"}},
        CallCase{"TheMethodNameItselfIsNoCallName", "OnState", {}},
        CallCase{"UnknownName", "nothing?n=1", {}}),
    [](const ::testing::TestParamInfo<CallCase>& info) { return info.param.name; });

TEST_F(LogicScript, TwoCallsInOneFrameEachReadTheirOwnCallEntry) {
    StartScript();
    script->OnCall("bind?n=1&text=a");
    script->OnCall("bind?n=2&text=b");
    EXPECT_THAT(calls, ElementsAre("bind(1,a) in bind?n=1&text=a", "bind(2,b) in bind?n=2&text=b"));
    // Both calls use the same entry under CallKey. The first has already read its 1 and a when the
    // second overwrites them, so the last call is what remains. Query values stay strings here;
    // "2" becomes a number when it is bound to n.
    EXPECT_EQ(Value::ToJson(logic->Data()->Get(UiLogicBehaviour::CallKey)),
              R"({"name":"bind","data":{"n":"2","text":"b"}})");
}

// The announcement of "data" also wakes the automatic calls: only the caller's calls are looked at.
TEST_F(LogicScript, CallerCallsOnlyWhenItsValuesArePresentAndOneIsNew) {
    script->callers.push_back(UiLogicCaller{"select?id={data.id}&tab={data.tab}"});
    logic->Data()->Set({"data"}, Dictionary{{"id", 1}, {"tab", "home"}});
    engine.RunFrames(3);  // the logic's load announces "data"
    EXPECT_THAT(Selects(), ElementsAre("select(1,home)"));

    Change("data.tab", "home");
    engine.RunFrames(2);
    EXPECT_THAT(Selects(), ElementsAre("select(1,home)")) << "nothing new";

    // Remove takes the value away silently, so ChangeKeys has to announce the path by hand; the
    // caller then looks again and finds the id missing.
    logic->Data()->Remove({"data", "id"});
    logic->Data()->ChangeKeys(nullptr, {"data", "id"});
    engine.RunFrames(2);
    EXPECT_THAT(Selects(), ElementsAre("select(1,home)")) << "a value is missing";

    logic->Data()->Set({"data", "id"}, 1);
    Change("data.tab", "shop");
    EXPECT_THAT(Selects(), ElementsAre("select(1,home)")) << "deferred";
    Frame();
    EXPECT_THAT(Selects(), ElementsAre("select(1,home)", "select(1,shop)"));
}

TEST_F(LogicScript, AThrowingMethodIsLoggedAndTheBatchGoesOn) {
    StartScript();
    Change("data.x", 7);
    Frame();
    EXPECT_THAT(calls, ElementsAre("afterBroken(7)"));
    int logged = 0;
    for (const auto& entry : log.Entries())
        if (entry.message == "[Logic] [UiLogicBehaviour] [OnDataObserver] no sprite") ++logged;
    EXPECT_EQ(logged, 1);
}

TEST_F(LogicScript, AMethodThatChangesItsOwnArgumentRunsOnceAFrame) {
    StartScript();
    // With e at 1 the method sets 2 and is due again in the next frame, then sets 3, and at 3 it
    // changes nothing. The last three frames therefore add a single line.
    Change("loop.e", 1);
    Frame();
    EXPECT_THAT(calls, ElementsAre("echo(1)"));
    Frame();
    EXPECT_THAT(calls, ElementsAre("echo(1)", "echo(2)"));
    engine.RunFrames(3);
    EXPECT_THAT(calls, ElementsAre("echo(1)", "echo(2)", "echo(3)"));
}

TEST_F(LogicScript, AScriptWithNoLogicAboveTakesPartInNothing) {
    Calls aloneCalls;
    auto* alone = engine::GameObject::Create("Alone")->AddComponent<Recorder>();
    alone->out = &aloneCalls;
    engine.RunFrames(2);
    alone->OnCall("bind?n=1&text=a");
    engine.RunFrames(1);
    EXPECT_THAT(alone->CallInfos(), IsEmpty());
    EXPECT_THAT(aloneCalls, IsEmpty());
}

TEST_F(LogicScript, CallsWaitingWhileTheScriptIsDisabledRunOnceItIsEnabled) {
    logic->Data()->Set({"data", "b"}, "y");
    StartScript();
    Change("data.a", 3);
    // Disabled after the change, so the call for 3 is already waiting. It is held and not dropped,
    // and the change to 4 after enabling joins it: one run with 4, none with 3.
    script->SetEnabled(false);
    engine.RunFrames(2);
    EXPECT_THAT(calls, IsEmpty());
    script->SetEnabled(true);
    Change("data.a", 4);
    Frame();
    EXPECT_THAT(calls, ElementsAre("onState(4,y)"));
}

TEST_F(LogicScript, NothingRunsOnceTheScriptIsDestroyed) {
    script->callers.push_back(UiLogicCaller{"select?id={data.id}&tab=t"});
    StartScript();
    script->OnCall("tick");
    // Created here but not stepped by the test until the script is gone; that first step must then
    // end without reaching Bind.
    engine::Routine pending = script->Call(logic->NewContext("later"), "bind?n=1&text=a");
    hook->update = [this] {
        // The order matters: the change makes Both due first, then the destruction is asked for in
        // the same Update, so a call is waiting when the script goes away.
        Change("state.c", 1);
        engine::Object::Destroy(child);
    };
    Frame();
    EXPECT_THAT(calls, ElementsAre("tick", "tick")) << "the automatic call of the frame is dropped";

    // The logic is on the root and still alive, so these changes are announced. The id also
    // completes the caller's values, so an observer left behind would add a line.
    Change("state.c", 2);
    Change("data.id", 9);
    engine.RunFrames(3);
    EXPECT_FALSE(pending.MoveNext());
    EXPECT_THAT(calls, ElementsAre("tick", "tick"));
}

// Opened as a page, the script is reached through the page route and leaves it when destroyed.
class LogicScriptPage : public AppPages {
protected:
    // Plays its own animation table.
    class Animated : public Recorder {
    public:
        Animated() { Animator() = UiAnimator(*this); }
        engine::Routine Show(std::string title) {
            out->push_back("show(" + title + ")");
            return {};
        }
        static std::vector<UiAnimation<Animated>> UiAnimations() {
            return {{UiAnimationAttribute("show", {"title"}), &Animated::Show}};
        }
    };

    void SetUp() override {
        AppPages::SetUp();
        Scenes().Register("Tabs", [](engine::Scene&) {
            auto* tabs = engine::GameObject::Create("tabs");
            tabs->AddComponent<UiLogic>();
            tabs->AddComponent<Animated>();
        });
        Answer opened = Send("app:///open/Tabs");
        ASSERT_FALSE(opened.error);
        page = UiPage::GetPage(opened.PageId());
        engine.RunFrames(2);
        script = Scenes().ActiveScene()->FindRoot("tabs")->GetComponent<Animated>();
        // Redirected after the start, so what the script wrote while starting went to its own list
        // and calls begins empty.
        script->out = &calls;
    }
    std::string CallUri(const std::string& text) const {
        return "app:///page/" + std::to_string(page->Id()) + "/" + std::to_string(script->Id()) + "/call/" +
               text;
    }

    Calls calls;
    std::shared_ptr<UiPage> page;
    Animated* script = nullptr;
};

TEST_F(LogicScriptPage, TheRouteCallsARegisteredScriptUntilItIsDestroyed) {
    ASSERT_EQ(page->GetLogicScript(script->Id()), script);
    EXPECT_EQ(script->Page(), page);
    Answer called = Send(CallUri("bind?n=5&text=tab"));
    ASSERT_FALSE(called.error);
    EXPECT_EQ(called.Json(), "null");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_THAT(calls[0], ::testing::StartsWith("bind(5,tab) in "));

    // The uri and the id are taken while the script exists, because its pointer must not be used
    // once it is destroyed.
    const std::string uri = CallUri("bind?n=6&text=tab");
    const int id = script->Id();
    engine::Object::Destroy(script);
    engine.RunFrames(1);
    EXPECT_EQ(page->GetLogicScript(id), nullptr);
    EXPECT_EQ(Send(uri).Errno(), 404);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(LogicScriptPage, PlayRunsTheScriptsOwnAnimationsWithTheQueryValues) {
    script->OnPlay("show?title=Hi");
    engine.RunFrames(1);
    EXPECT_THAT(calls, ElementsAre("show(Hi)"));
}

}  // namespace
}  // namespace ui_binding_testing
