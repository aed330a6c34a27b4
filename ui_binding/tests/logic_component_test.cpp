// The logic component: a page root binding a label to its tree, a button reporting through an
// action, the deferral pass, action texts and setters that never outlive what they set.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/logic/object.h"
#include "core/logic/value.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "testing/log_capture.h"
#include "ui_binding/logic/ui_logic.h"

namespace ui_binding_testing {
namespace {

using engine::ui::RectTransform;
using engine::ui::Vector2;
using Logic::Dictionary;
using Logic::Object;
using Logic::Value;
using Logic::Ui::LogicDataBind;
using Logic::Ui::UiLogic;

// A screen-wide canvas whose root carries a logic, an event system, and a way to click.
class LogicScreen : public ::testing::Test {
protected:
    // The members below are already built when this body runs, so the engine exists before the
    // first object is created in it. Canvas, raycaster and logic share the root object, and the
    // event system sits on an object of its own.
    LogicScreen() {
        root = RectTransform::Create("Root");
        root->GetGameObject()->AddComponent<engine::ui::Canvas>();
        root->GetGameObject()->AddComponent<engine::ui::GraphicRaycaster>();
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        logic = root->GetGameObject()->AddComponent<UiLogic>();
    }
    // Property setters are registered statically, outside any one logic, so a setter that one test
    // adds would still be in force for the next. This body runs before the engine member is
    // destroyed.
    ~LogicScreen() override { UiLogic::ResetPropertySettersForTests(); }

    // With both anchors on the same point the size delta is the size itself, and the position
    // counts from that corner. A click at the numbers passed as center therefore lands on the
    // rect.
    RectTransform* MakeRect(const std::string& name, Vector2 center, Vector2 size) {
        auto* rt = RectTransform::Create(name, root->GetGameObject());
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetAnchoredPosition(center);
        rt->SetSizeDelta(size);
        return rt;
    }

    // The labels of one test all lie on the same spot, which is fine as long as no test tries to
    // click one.
    engine::ui::Text* MakeLabel(const std::string& name) {
        return MakeRect(name, {540, 1500}, {400, 100})->GetGameObject()->AddComponent<engine::ui::Text>();
    }

    // Press and release go in at the same point before a single tick, and callers check the effect
    // of the click as soon as this returns.
    void Click(Vector2 at) {
        events->InjectPointerDown(at);
        events->InjectPointerUp(at);
        engine.Tick(1 / 60.0);
    }

    // The braces make a path of one segment, so a dotted key would not be split. Unlike a plain
    // Set, this also announces the change, and tests expect bound setters to have run when it
    // returns.
    void Change(const std::string& key, Object value) {
        logic->Data()->SetAndChange(nullptr, {key}, std::move(value));
    }

    // Declared before the engine so that it is destroyed after it and still captures what the
    // engine logs while shutting down.
    corvane::testing::LogCapture log;
    engine::Engine engine;
    RectTransform* root = nullptr;
    engine::ui::EventSystem* events = nullptr;
    UiLogic* logic = nullptr;
};

TEST_F(LogicScreen, LabelFollowsTheTreeThroughAConverter) {
    auto* label = MakeLabel("Count");
    label->SetText("before");
    // Value and binding are both in place before the first frame, because that is when the logic
    // takes up its bindings. The label then shows 4 + 1 = 5 in place of "before".
    logic->Data()->Set({"count"}, 4);
    logic->dataBind.push_back({"{count:add(1)}", "text", {label->GetGameObject()}});
    engine.RunFrames(1);
    EXPECT_EQ(label->GetText(), "5");

    // No frame runs between the change and the check: the setter is called from within the change
    // itself, and 9 + 1 gives "10".
    Change("count", 9);
    EXPECT_EQ(label->GetText(), "10");
}

TEST_F(LogicScreen, ButtonClickWritesTheActionMapAtItsName) {
    logic->Data()->Set({"item", "id"}, 7);
    // Centered on {540, 400} with size {300, 120}, the button spans x 390 to 690 and y 340 to 460,
    // so the second click at {100, 100} misses it.
    auto* rect = MakeRect("Select", {540, 400}, {300, 120});
    rect->GetGameObject()->AddComponent<engine::ui::Image>();
    auto* button = rect->GetGameObject()->AddComponent<engine::ui::Button>();
    // The dotted name becomes the path menu, select. A value that is a lone template keeps its
    // type, so id stays the number 7, while tab is the text "2". Both %20 and + decode to a space.
    button->onClick.Add([this] { logic->OnAction("menu.select?id={item.id}&tab=2&label=a%20b+c"); });
    std::vector<std::string> heard;
    logic->Data()->On(
        {"menu", "select"},
        Logic::Data::OnDataObserver([&heard](const Logic::Data::ContextPtr&, Logic::Data::IDataObserver&,
                                             const Logic::Data::KeyPath&) { heard.push_back("select"); }));
    engine.RunFrames(2);

    Click({540, 400});
    ASSERT_EQ(heard, std::vector<std::string>{"select"});
    const Dictionary* written = logic->Data()->Get({"menu", "select"}).As<Dictionary>();
    ASSERT_NE(written, nullptr);
    // The expected text lists the keys alphabetically, not in the order of the query.
    EXPECT_EQ(Value::ToJson(Object(*written)), R"({"id":7,"label":"a b c","tab":"2"})");

    Click({100, 100});  // beside the button
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(LogicScreen, NullAtStartSetsNothingButALaterNullReachesTheSetter) {
    auto* label = MakeLabel("Name");
    label->SetText("placeholder");
    // Nothing is stored under "name" yet, so the first evaluation gives null and the placeholder
    // survives. Once the binding is live, null is a value like any other and clears the text.
    logic->dataBind.push_back({"{name}", "text", {label->GetGameObject()}});
    engine.RunFrames(1);
    EXPECT_EQ(label->GetText(), "placeholder");

    Change("name", std::string("Ada"));
    EXPECT_EQ(label->GetText(), "Ada");
    Change("name", nullptr);
    EXPECT_EQ(label->GetText(), "");
}

TEST_F(LogicScreen, ActiveShowsAndHidesTheTargetByTruth) {
    auto* badge = MakeRect("Badge", {100, 100}, {50, 50})->GetGameObject();
    logic->Data()->Set({"shown"}, true);
    logic->dataBind.push_back({"{shown}", "active", {badge}});
    engine.RunFrames(1);
    EXPECT_TRUE(badge->ActiveSelf());
    for (const Object& hidden : {Object(std::string("false")), Object(0), Object(nullptr)}) {
        // Each round shows the badge again first. Without that, the second and third values would
        // find it already hidden and the check would prove nothing.
        Change("shown", true);
        Change("shown", hidden);
        EXPECT_FALSE(badge->ActiveSelf()) << Value::ToJson(hidden);
    }
}

TEST_F(LogicScreen, FirstAcceptingComponentIsBoundAndOthersAreSkipped) {
    auto* label = MakeLabel("Label");
    auto* nothing = MakeRect("Nothing", {10, 10}, {5, 5})->GetGameObject();
    std::vector<std::string> set;
    // This adds a second factory for "text" beside the built-in one. The number 1 reaches it
    // unconverted, hence the StringValue call. The label staying empty shows that only one of the
    // two setters was bound.
    UiLogic::RegisterProperty<engine::ui::Text>("text", [&set](engine::ui::Text&, const Object& value) {
        set.push_back(*Value::StringValue(value));
    });
    logic->Data()->Set({"n"}, 1);
    // The first target has no Text component, so no factory accepts it. It must be passed over
    // without stopping the binding of the target after it.
    logic->dataBind.push_back({"{n}", "text", {nothing, label->GetGameObject()}});
    logic->dataBind.push_back({"{n}", "", {label->GetGameObject()}});  // no property: not bound
    engine.RunFrames(1);
    EXPECT_EQ(set, std::vector<std::string>{"1"});  // the later factory is asked first
    EXPECT_EQ(label->GetText(), "");
}

// Destroying the label, or the logic with its object, leaves no setter behind.
TEST_F(LogicScreen, NoSetterRunsOnADestroyedObject) {
    auto* label = MakeLabel("Count");
    auto* other = MakeLabel("Other");
    logic->dataBind.push_back({"{count}", "text", {label->GetGameObject(), other->GetGameObject()}});
    engine.RunFrames(1);
    // The frame after Destroy lets the destruction take effect before the change. The surviving
    // target of the same binding must still be set.
    engine::Object::Destroy(label->GetGameObject());
    engine.RunFrames(1);
    Change("count", 3);
    EXPECT_EQ(other->GetText(), "3");

    // Holding the tree here keeps it usable after the root, its logic and the remaining label are
    // gone. The test passes if the last change reaches no setter and nothing crashes.
    auto data = logic->Data();
    engine::Object::Destroy(root->GetGameObject());
    engine.RunFrames(1);
    data->SetAndChange(nullptr, {"count"}, 4);  // the tree outlived its logic
    SUCCEED();
}

TEST_F(LogicScreen, DeferredWorkRunsOneFrameLaterActionsFirst) {
    std::vector<std::string> order;
    engine.RunFrames(2);  // started and loaded
    // A routine that ends at once costs no frame: "routine 1" still starts in the same pass.
    logic->Defer([]() -> engine::Routine { co_return; }());
    // The list goes in as a parameter: a coroutine keeps its parameters, not a temporary
    // lambda's captures.
    logic->Defer([](std::vector<std::string>* out) -> engine::Routine {
        out->push_back("routine 1");
        co_yield engine::NextFrame;
        out->push_back("routine 1 again");
    }(&order));
    logic->Defer([](std::vector<std::string>* out) -> engine::Routine {
        out->push_back("routine 2");
        co_return;
    }(&order));
    // Queued last but run first, since pending actions go before pending routines. A plain
    // callable may capture, as no coroutine frame has to outlive it.
    logic->Defer([&order] { order.push_back("action"); });
    EXPECT_TRUE(order.empty());
    engine.RunFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"action", "routine 1"}));
    engine.RunFrames(1);
    // Routines run one after another: "routine 2" waits until "routine 1" has finished after its
    // yield, then starts in that same frame.
    EXPECT_EQ(order, (std::vector<std::string>{"action", "routine 1", "routine 1 again", "routine 2"}));
}

TEST_F(LogicScreen, WorkQueuedWhileDisabledRunsOnceEnabledAgain) {
    std::vector<std::string> order;
    engine.RunFrames(2);
    // The throwing action is first in the queue, so the later entries show that one failure
    // neither drops the rest nor ends the pass.
    logic->Defer([] { throw std::runtime_error("broken action"); });
    logic->Defer([&order] { order.push_back("first"); });
    root->GetGameObject()->SetActive(false);  // stops the pass
    // Queuing works while the object is inactive. The entry joins the ones left from before and
    // keeps its place behind them.
    logic->Defer([&order] { order.push_back("while hidden"); });
    engine.RunFrames(2);
    EXPECT_TRUE(order.empty());
    root->GetGameObject()->SetActive(true);
    engine.RunFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "while hidden"}));  // a throwing action is logged
    EXPECT_EQ(log.Count(engine::LogType::Exception), 1u);
    // Proves that the pass goes on after an exception and after being stopped and restarted.
    logic->Defer([&order] { order.push_back("second"); });
    engine.RunFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "while hidden", "second"}));
}

TEST_F(LogicScreen, EditorParentGivesTheTreeItsParent) {
    auto* childObject = MakeRect("Child", {1, 1}, {1, 1})->GetGameObject();
    auto* child = childObject->AddComponent<UiLogic>();
    // Set before the first frame, when the tree is linked to its parent.
    child->parent = logic;
    engine.RunFrames(1);
    EXPECT_EQ(child->Data()->Parent(), logic->Data());
    EXPECT_NE(child->Id(), logic->Id());
    EXPECT_EQ(UiLogic::GetUiLogic(childObject), child);
    EXPECT_EQ(child->Name(), "Child");
}

TEST_F(LogicScreen, ParentActionWritesIntoTheLogicAboveTheParent) {
    auto* panel = MakeRect("Panel", {1, 1}, {1, 1})->GetGameObject();  // no logic of its own
    auto* row = RectTransform::Create("Row", panel)->GetGameObject();
    auto* rowLogic = row->AddComponent<UiLogic>();
    rowLogic->Data()->Set({"id"}, 3);
    engine.RunFrames(1);
    // The template is evaluated against the row's own tree, where id is 3, but the result is
    // written to the root's tree. The search upward passes over the panel, and GetData on the
    // panel resolves to the root in the same way.
    rowLogic->OnParentAction("picked?id={id}");
    EXPECT_EQ(Value::ToJson(logic->Data()->Get({"picked"})), R"({"id":3})");
    EXPECT_TRUE(rowLogic->Data()->Get({"picked"}).IsNull());
    EXPECT_EQ(UiLogic::GetData(panel), logic->Data());

    logic->OnParentAction("orphan");  // the root has no parent: nothing is written
    EXPECT_TRUE(logic->Data()->Get({"orphan"}).IsNull());
}

// The uri is the input; event and json are the name and the data expected from it.
struct ActionCase {
    std::string name;
    std::string uri;
    std::string event;
    std::string json;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const ActionCase& c, std::ostream* os) {
    *os << c.name;
}

class ActionTexts : public ::testing::TestWithParam<ActionCase> {};

TEST_P(ActionTexts, ParseAndEvaluate) {
    Logic::Data::DataObserver tree;
    // The only value in the tree, so {item.id} gives 7 and {item.gone} gives null. No engine is
    // needed, because CreateEvent is static and works on a bare observer.
    tree.Set({"item", "id"}, 7);
    const auto event = UiLogic::CreateEvent(tree, GetParam().uri);
    EXPECT_EQ(event.name, GetParam().event);
    EXPECT_EQ(Value::ToJson(Object(event.data)), GetParam().json);
}

// Splitting on "=" comes before decoding: "a=b=c" keeps only "b", yet "id%3D{item.id}" comes out
// whole as "id=7". A template mixed with text always gives text. The last argument names the
// tests, so case names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    LogicComponent, ActionTexts,
    ::testing::Values(
        ActionCase{"TypedAndText", "select?id={item.id}&tab=2", "select", R"({"id":7,"tab":"2"})"},
        ActionCase{"MissingValueDropsKey", "select?id={item.gone}&tab=2", "select", R"({"tab":"2"})"},
        ActionCase{"NoQuery", "actionOnClose", "actionOnClose", "{}"},
        ActionCase{"ExtraEqualsIgnored", "a?a=b=c", "a", R"({"a":"b"})"},
        ActionCase{"PartWithoutEqualsDropped", "a?x&y=1", "a", R"({"y":"1"})"},
        ActionCase{"LaterDuplicateWins", "a?y=1&y=2", "a", R"({"y":"2"})"},
        ActionCase{"MixedTemplateDecoded", "a?t=id%3D{item.id}", "a", R"({"t":"id=7"})"},
        ActionCase{"BadEscapeKept", "a?t=100%", "a", R"({"t":"100%"})"}),
    [](const ::testing::TestParamInfo<ActionCase>& info) { return info.param.name; });

// A change above a binding may replace its value, and a change below alters part of it, so both
// count. Sibling paths do not match, and neither does an absent path.
TEST(LogicChangeKeys, PrefixEitherWayMatches) {
    EXPECT_TRUE(UiLogic::IsChangeKeys({"user"}, Logic::Data::KeyPath{"user", "name"}));
    EXPECT_TRUE(UiLogic::IsChangeKeys({"user", "name", "first"}, Logic::Data::KeyPath{"user", "name"}));
    EXPECT_FALSE(UiLogic::IsChangeKeys({"team"}, Logic::Data::KeyPath{"user"}));
    EXPECT_FALSE(UiLogic::IsChangeKeys({"user"}, std::nullopt));
}

}  // namespace
}  // namespace ui_binding_testing
