// A logic written in a view asset: its bindings reach the writable properties of the engine's
// components, a property no component has is logged, and its child views are listed there.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "core/logic/object.h"
#include "core/logic/value.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "testing/log_capture.h"
#include "ui_binding/logic/ui_logic.h"
#include "ui_binding/logic/ui_logic_components.h"

namespace ui_binding_testing {
namespace {

using engine::view::ViewAsset;
using Logic::Object;
using Logic::Ui::UiLogic;

// Gives each test a running engine, a captured log and the registered logic component, and offers
// Make and Change for the usual case of one binding on one target.
class LogicAsset : public ::testing::Test {
protected:
    // Has to happen before an asset is instantiated, since the assets here name "UiLogic" as a
    // component type.
    LogicAsset() { Logic::Ui::RegisterUiLogicComponents(); }
    // The registry and the property setters are static, so they are reset for the next test. This
    // body runs before the members are destroyed, so the engine still exists at that point.
    ~LogicAsset() override {
        engine::view::ComponentRegistry::ResetForTests();
        UiLogic::ResetPropertySettersForTests();
    }

    // A root logic binding "{v}" to `property` of the child "Target", which carries `component`.
    engine::GameObject* Make(const std::string& component, const std::string& property) {
        // The two names are spliced into the JSON without escaping, so they must not contain
        // quotes or backslashes. The reference "t" in the binding points to the component with the
        // id "t" on the child, and that is how the binding finds its target.
        view = ViewAsset::Parse(R"({"format": 1, "root": {"name": "V", "rect": {}, "components": [
            {"type": "UiLogic", "fields": {"dataBind": [{"format": "{v}", "property": ")" +
                                    property + R"(", "targets": [{"ref": "t"}]}]}}],
            "children": [{"name": "Target", "rect": {}, "components": [{"type": ")" +
                                    component + R"(", "id": "t"}]}]}})",
                                "V.view")
                   ->Instantiate(nullptr);
        // The frame runs before a test makes its first change, so the logic has been through its
        // start when the value is announced.
        engine.RunFrames(1);
        return view->FindChild("Target");
    }
    // Writes "v" and announces it in one call. Tests check the property straight afterwards
    // without running another frame, so a binding has to take effect during the call. Make must
    // have been called first, because the view is null until then.
    void Change(Object value) {
        view->GetComponent<UiLogic>()->Data()->SetAndChange(nullptr, {"v"}, std::move(value));
    }

    // Declared before the engine, so it is set up first and destroyed last and can record what the
    // engine logs while starting and stopping.
    corvane::testing::LogCapture log;
    engine::Engine engine;
    // Set by Make. The fixture does not delete it.
    engine::GameObject* view = nullptr;
};

struct PropertyCase {
    const char* component;
    const char* property;
    // Often of another type than the property, such as the text "48" for a font size, so that the
    // conversion is checked along with the path to the component.
    Object value;
    // Reads the property back from the object itself, so the check does not depend on the code
    // that set it.
    std::function<std::string(engine::GameObject&)> read;
    // The text that read must return. Floats go through std::to_string, which prints six decimals,
    // so 0.25 is written as "0.250000".
    const char* shown;
};

void PrintTo(const PropertyCase& c, std::ostream* out) {
    *out << c.component << "." << c.property;
}

// LogicAsset is already a test fixture, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class AssetProperties : public LogicAsset, public ::testing::WithParamInterface<PropertyCase> {};

TEST_P(AssetProperties, AChangeOfTheTreeReachesTheProperty) {
    const PropertyCase& c = GetParam();
    engine::GameObject* target = Make(c.component, c.property);
    ASSERT_NE(target, nullptr);
    Change(c.value);
    EXPECT_EQ(c.read(*target), c.shown);
    // A property that is not found is logged as a warning, so an empty count shows that the value
    // really went through a setter and did not just match by chance.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0u);
}

std::string Flag(bool on) {
    return on ? "on" : "off";
}

INSTANTIATE_TEST_SUITE_P(
    EngineComponents, AssetProperties,
    ::testing::Values(PropertyCase{"Text", "text", Object(std::string("Hello")),
                                   [](engine::GameObject& g) {
                                       return g.GetComponent<engine::ui::Text>()->GetText();
                                   },
                                   "Hello"},
                      PropertyCase{"Text", "fontSize", Object(std::string("48")),
                                   [](engine::GameObject& g) {
                                       // The tree holds the text "48", which has to arrive as a
                                       // number.
                                       return std::to_string(g.GetComponent<engine::ui::Text>()->FontSize());
                                   },
                                   "48"},
                      PropertyCase{"Text", "color", Object(std::string("#ff000080")),
                                   [](engine::GameObject& g) {
                                       auto c = g.GetComponent<engine::ui::Text>()->GetColor();
                                       // "#ff000080" has full red and an alpha of hex 80, which is
                                       // 128 of 255. The half is added before the cut to int
                                       // because the float may come out slightly below 128 and
                                       // would then show as 127.
                                       return std::to_string(int(c.r * 255)) + "," +
                                              std::to_string(int(c.g * 255)) + "," +
                                              std::to_string(int(c.a * 255 + 0.5f));
                                   },
                                   "255,0,128"},
                      PropertyCase{"Image", "fillAmount", Object(0.25),
                                   [](engine::GameObject& g) {
                                       return std::to_string(
                                           g.GetComponent<engine::ui::Image>()->FillAmount());
                                   },
                                   "0.250000"},
                      PropertyCase{"Image", "raycastTarget", Object(false),
                                   [](engine::GameObject& g) {
                                       return Flag(g.GetComponent<engine::ui::Image>()->RaycastTarget());
                                   },
                                   "off"},
                      PropertyCase{"Image", "enabled", Object(0),
                                   [](engine::GameObject& g) {
                                       // The integer 0 switches the component off, so a number
                                       // works where a flag is expected.
                                       return Flag(g.GetComponent<engine::ui::Image>()->Enabled());
                                   },
                                   "off"},
                      PropertyCase{"Button", "interactable", Object(std::string("false")),
                                   [](engine::GameObject& g) {
                                       // The text "false" has to be read as a flag. Taking a text
                                       // as true because it is not empty would leave the button
                                       // on.
                                       return Flag(g.GetComponent<engine::ui::Button>()->Interactable());
                                   },
                                   "off"},
                      PropertyCase{"CanvasGroup", "alpha", Object(0.5),
                                   [](engine::GameObject& g) {
                                       return std::to_string(
                                           g.GetComponent<engine::ui::CanvasGroup>()->Alpha());
                                   },
                                   "0.500000"},
                      PropertyCase{"CanvasGroup", "interactable", Object(false),
                                   [](engine::GameObject& g) {
                                       return Flag(g.GetComponent<engine::ui::CanvasGroup>()->Interactable());
                                   },
                                   "off"},
                      PropertyCase{"Text", "active", Object(false),
                                   [](engine::GameObject& g) { return Flag(g.ActiveSelf()); }, "off"},
                      // The object's rectangle and transform come first on every object.
                      PropertyCase{"Image", "sizeDelta", Object(Logic::List{Object(120), Object(40.5)}),
                                   [](engine::GameObject& g) {
                                       auto size = engine::ui::RectTransform::Ensure(&g)->SizeDelta();
                                       // The width is cut to a whole number and the height printed
                                       // in full, so the list 120 and 40.5 reads "120x40.500000".
                                       return std::to_string(int(size.x)) + "x" + std::to_string(size.y);
                                   },
                                   "120x40.500000"},
                      PropertyCase{"Image", "anchoredPosition", Object(Logic::List{Object(-30)}),
                                   [](engine::GameObject& g) {
                                       // The list holds only -30, for x. A single number is
                                       // accepted and y reads 0.
                                       auto at = engine::ui::RectTransform::Ensure(&g)->AnchoredPosition();
                                       return std::to_string(int(at.x)) + "," + std::to_string(int(at.y));
                                   },
                                   "-30,0"},
                      PropertyCase{"Image", "localScale", Object(Logic::List{Object(2), Object(0.5)}),
                                   [](engine::GameObject& g) {
                                       // Two numbers are given for a scale of three. x and y
                                       // become 2 and 0.5, and z has to stay 1.
                                       auto scale = g.GetTransform()->localScale;
                                       return std::to_string(scale.x) + "," + std::to_string(scale.y) + "," +
                                              std::to_string(scale.z);
                                   },
                                   "2.000000,0.500000,1.000000"},
                      PropertyCase{"Canvas", "sortingOrder", Object(std::string("7")),
                                   [](engine::GameObject& g) {
                                       return std::to_string(
                                           g.GetComponent<engine::ui::Canvas>()->SortingOrder());
                                   },
                                   "7"}));

TEST_F(LogicAsset, SlidersAndTogglesTakeTheirValueFromTheTree) {
    // Built in code rather than from an asset, so the targets are named by pointer and the
    // bindings are entered by hand.
    auto* logic = engine::GameObject::Create("Root")->AddComponent<UiLogic>();
    auto* slider =
        engine::GameObject::Create("Slider", logic->GetGameObject())->AddComponent<engine::ui::Slider>();
    auto* toggle =
        engine::GameObject::Create("Toggle", logic->GetGameObject())->AddComponent<engine::ui::Toggle>();
    // The braces hold the format, the property and the list of targets. Both bindings are added
    // before the first frame runs, so they are in place when the logic starts.
    logic->dataBind.push_back({"{level}", "value", {slider->GetGameObject()}});
    logic->dataBind.push_back({"{on}", "isOn", {toggle->GetGameObject()}});
    engine.RunFrames(1);
    logic->Data()->SetAndChange(nullptr, {"level"}, Object(0.75));
    // The integer 1 turns the toggle on, again without a bool in the tree.
    logic->Data()->SetAndChange(nullptr, {"on"}, Object(1));
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    EXPECT_TRUE(toggle->IsOn());
}

TEST_F(LogicAsset, APropertyNoComponentHasIsLoggedAndSetsNothing) {
    // "txt" is no property of the target's components. The asset still loads, and the mistake
    // shows up as a warning in the log.
    engine::GameObject* target = Make("Text", "txt");
    Change(Object(std::string("Hello")));
    EXPECT_EQ(target->GetComponent<engine::ui::Text>()->GetText(), "");
    bool named = false;
    // Both names must stand in the same warning. Other entries may be in the log as well, so it is
    // searched instead of compared as a whole.
    for (const auto& entry : log.Entries())
        named |= entry.type == engine::LogType::Warning && entry.message.find("'txt'") != std::string::npos &&
                 entry.message.find("'Target'") != std::string::npos;
    EXPECT_TRUE(named) << "the warning names the property and the target";
}

TEST_F(LogicAsset, ABadColourIsLoggedAndLeavesTheColourAlone) {
    engine::GameObject* target = Make("Text", "color");
    auto* text = target->GetComponent<engine::ui::Text>();
    const auto before = text->GetColor();
    std::size_t warned = 0;
    // A word without "#", a code of five digits and one with letters outside hex. The counter is
    // raised inside the comparison, so each text must add exactly one warning: 1, 2, then 3.
    for (const char* bad : {"red", "#12345", "#gg0000"}) {
        Change(Object(std::string(bad)));
        EXPECT_EQ(text->GetColor(), before) << bad;
        EXPECT_EQ(log.Count(engine::LogType::Warning), ++warned) << bad;
    }
    // Null is what a tree gives for a value that is not there, so it must not be reported as a bad
    // colour.
    Change(Object());
    EXPECT_EQ(log.Count(engine::LogType::Warning), warned) << "a cleared value says nothing";
    // Three numbers are red, green and blue, and the alpha comes out as 1. It also shows that the
    // binding still works after the refused values.
    Change(Object(Logic::List{Object(0), Object(1), Object(0)}));
    EXPECT_EQ(text->GetColor(), (engine::ui::Color{0, 1, 0, 1}));
}

TEST_F(LogicAsset, ABadVectorIsLoggedAndLeavesTheRectangleAlone) {
    engine::GameObject* target = Make("Image", "sizeDelta");
    auto* rect = engine::ui::RectTransform::Ensure(target);
    const auto before = rect->SizeDelta();
    // Plain text, three numbers for a property with two, and an empty list. A single number would
    // be accepted, as the position -30 in the table shows, so the empty list marks the lower
    // limit.
    for (const Object& bad : {Object(std::string("wide")),
                              Object(Logic::List{Object(1), Object(2), Object(3)}), Object(Logic::List{})}) {
        Change(bad);
        EXPECT_EQ(rect->SizeDelta(), before) << Logic::Value::ToJson(bad);
    }
    // One warning for each of the three values. A partly applied list would already have failed
    // the comparison with the old size.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 3u);
    bool named = false;
    for (const auto& entry : log.Entries())
        named |= entry.message.find("'sizeDelta' of 'Target'") != std::string::npos;
    EXPECT_TRUE(named) << "the warning names the property and the target";
}

// The child views an asset's logic lists are what its OnPrefab opens, by name.
TEST_F(LogicAsset, ChildViewsListedInTheAssetOpenByName) {
    // The entry is listed as "tips" while the object it creates is called "Tips". The two names
    // differ in case, which lets the test tell which of them opens the view.
    engine::GameObject* root = ViewAsset::Parse(R"({"format": 1, "root": {"name": "Panel", "rect": {},
        "components": [{"type": "UiLogic", "fields": {"prefab": [{"name": "tips", "prefab":
          {"name": "Tips", "rect": {}, "components": [{"type": "UiLogic", "fields": {"dataBind": [
            {"format": "{data.title}", "property": "text", "targets": [{"ref": "title"}]}]}}],
           "children": [{"name": "Title", "rect": {}, "components": [{"type": "Text", "id": "title"}]}]}}]}}]}})",
                                                "Panel.view")
                                   ->Instantiate(nullptr);
    engine.RunFrames(2);
    auto* logic = root->GetComponent<UiLogic>();
    // The part before "?" is the listed name, and the rest hands over values that the opened view
    // finds under "data". "title=Hi" is therefore what its format "{data.title}" reads.
    logic->OnPrefab("tips?title=Hi");
    // Searches by the name of the object, hence the capital letter, and below the root, where the
    // opened view was placed.
    engine::GameObject* tips = root->FindChild("Tips");
    ASSERT_NE(tips, nullptr);
    // The opened view has a logic of its own, which gets its frames before the text is checked.
    engine.RunFrames(2);
    EXPECT_EQ(tips->FindChild("Title")->GetComponent<engine::ui::Text>()->GetText(), "Hi");

    EXPECT_THROW(logic->OnPrefab("Tips"), std::runtime_error) << "only the listed name opens it";
    // The entry has a name but no "prefab" to open. Parsing and instantiating both happen inside
    // the expectation below, so the error may come from either step.
    auto broken = [] {
        return ViewAsset::Parse(
            R"({"format": 1, "root": {"name": "V", "components": [{"type": "UiLogic", "fields": {"prefab": [{"name": "x"}]}}]}})",
            "V.view");
    };
    EXPECT_THROW(broken()->Instantiate(nullptr), engine::view::ViewAssetError);
}

}  // namespace
}  // namespace ui_binding_testing
