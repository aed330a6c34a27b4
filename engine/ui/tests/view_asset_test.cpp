/*
 * Turns JSON view assets into live objects and checks both the result and what is left after a
 * failure. Parse checks the structure and gives a reusable template; Instantiate then makes the
 * nodes, gets components from the registry by type name, applies their fields and binds refs by
 * id, all before anything wakes. InstantiateInto does the same for the several roots of a scene
 * asset. The Probe component records what it held when it woke, which makes that order visible.
 * The registry, the sprite atlases and Probe's counter are static, so the fixture resets them
 * around each test.
 */
#include "engine/ui/view/view_asset.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/scene.h"
#include "engine/tests/test_support.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/fx/particles.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_linear_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/sprite_atlas_manager.h"
#include "engine/ui/text.h"
#include "engine/ui/texture2d.h"
#include "engine/ui/view/component_registry.h"

namespace engine::testing {
namespace {

using ::testing::HasSubstr;
using view::ComponentFields;
using view::ComponentRegistry;
using view::ViewAsset;
using view::ViewAssetError;

// A component that keeps what its fields said and what it saw when it woke.
struct Probe : Behaviour {
    // Shared by all probes, so a test can count wakes without holding the objects, even for trees
    // that were thrown away.
    static inline int awakes = 0;
    double speed = 0;
    std::string label;
    std::vector<std::string> tags;
    Component* other = nullptr;
    std::vector<Component*> others;
    // No asset here sets a speed of -1, so finding it still in place means that Awake has not run.
    double speedAtAwake = -1;
    Component* otherAtAwake = nullptr;
    // Set by OnEnable rather than Awake, so it stays false on a component that is created
    // disabled.
    bool enabledAtAwake = false;
    void Awake() override {
        ++awakes;
        // Copies taken at this moment, so fields applied only after waking would show as a
        // difference.
        speedAtAwake = speed;
        otherAtAwake = other;
    }
    void OnEnable() override { enabledAtAwake = true; }
};

// Runs once for each component made under a name registered with it. The cast is unchecked, so
// such a name must always create a Probe.
void ApplyProbe(Component& c, const ComponentFields& f) {
    auto& p = static_cast<Probe&>(c);
    p.speed = f.Number("speed");
    p.label = f.String("label", "none");
    p.tags = f.Strings("tags");
    p.other = f.Ref("other");
    p.others = f.Refs("others");
    // Added to speed rather than stored: speed 1 with count 2.0 gives 3, while a count of 1.5
    // makes Int throw.
    if (f.Has("count")) p.speed += f.Int("count");
}

class ViewAssetTest : public EngineTest {
protected:
    ViewAssetTest() {
        ui::Screen::SetSize(800, 600);
        // Has to come before Register, since a reset afterwards would take Probe out again.
        Reset();
        ComponentRegistry::Register<Probe>("Probe", ApplyProbe);
        Probe::awakes = 0;
    }
    // Some tests register lambdas that refer to their local variables, so no registration may
    // outlast its test.
    ~ViewAssetTest() override { Reset(); }
    static void Reset() {
        ComponentRegistry::ResetForTests();
        ui::SpriteAtlasManager::ResetForTests();
        ui::SpriteResources::Clear();
    }
};

// Adds the smallest valid envelope. The text goes in as it is, so a broken root gives a broken
// asset.
std::string Wrap(const std::string& root) {
    return R"({"format": 1, "root": )" + root + "}";
}

// --- damaged assets ------------------------------------------------------------------------------

struct BadCase {
    const char* label;
    std::string json;
    // True if Parse itself must throw; false if Parse must succeed and Instantiate must throw.
    bool failsAtParse;
    // Each of these must occur somewhere in the message, in any order.
    std::vector<std::string> inMessage;
};

// The root counts as a node too, so Wide(kMaxNodes) is exactly one node over the limit.
std::string Wide(std::size_t children) {
    std::string s = R"({"name": "Root", "children": [)";
    // The comma goes before each child but the first, as JSON allows none at the end of a list.
    for (std::size_t i = 0; i < children; ++i) s += std::string(i ? "," : "") + R"({"name": "n"})";
    return s + "]}";
}

// Gives a chain of depth nodes, the root included. Nested(3) is n0 holding n1 holding n2, so
// kMaxDepth + 1 is one level too many.
std::string Nested(int depth) {
    std::string s = R"({"name": "n0")";
    // Each object is left open so that the next round can add its children; the second loop closes
    // them all.
    for (int i = 1; i < depth; ++i) s += R"(, "children": [{"name": "n)" + std::to_string(i) + "\"";
    for (int i = 1; i < depth; ++i) s += "}]";
    return s + "}";
}

TEST_F(ViewAssetTest, DamagedAssetsFailWithTheirPlaceAndLeaveNothingMade) {
    // Structural faults are found by Parse. Unknown types, wrong field kinds and dangling refs
    // show only in Instantiate, because they depend on what is registered by then. The limit cases
    // go one past the limit, and the 100000 open brackets must be refused by depth rather than use
    // up the stack.
    const std::vector<BadCase> cases = {
        {"bad json", R"({"format": 1, "root": {"name": )", true, {"Bad", "not valid JSON"}},
        {"not an object", "[1, 2]", true, {"Bad", "JSON object"}},
        {"no format", R"({"root": {"name": "A"}})", true, {"\"format\""}},
        {"missing root", R"({"format": 1})", true, {"\"root\""}},
        {"root and roots", R"({"format": 1, "root": {"name": "A"}, "roots": []})", true, {"exactly one"}},
        {"node without name",
         Wrap(R"({"name": "Root", "children": [{"active": true}]})"),
         true,
         {"Root/?", "\"name\""}},
        {"bad rect", Wrap(R"({"name": "Root", "rect": {"pivot": [1]}})"), true, {"node 'Root'", "pivot"}},
        {"number beyond a float",
         Wrap(R"({"name": "Root", "rect": {"pivot": [1e300, 0]}})"),
         true,
         {"pivot"}},
        {"children not a list", Wrap(R"({"name": "Root", "children": {}})"), true, {"children"}},
        {"component without type",
         Wrap(R"({"name": "Root", "components": [{"id": "x"}]})"),
         true,
         {"\"type\""}},
        {"id twice",
         Wrap(
             R"({"name": "Root", "components": [{"type": "Probe", "id": "p"}, {"type": "Probe", "id": "p"}]})"),
         true,
         {"used twice"}},
        {"too deep", Wrap(Nested(ViewAsset::kMaxDepth + 1)), true, {"deeper than"}},
        {"too many nodes", Wrap(Wide(ViewAsset::kMaxNodes)), true, {"more than"}},
        {"hostile nesting", Wrap(std::string(100000, '[') + std::string(100000, ']')), true, {"too deep"}},
        {"unknown type",
         Wrap(
             R"({"name": "Root", "components": [{"type": "Probe"}], "children": [{"name": "Kid", "components": [{"type": "Wobble"}]}]})"),
         false,
         {"Bad", "node 'Root/Kid'", "component 'Wobble'", "unknown component type"}},
        {"wrong field kind",
         Wrap(
             R"({"name": "Root", "components": [{"type": "Probe", "id": "p", "fields": {"speed": "fast"}}]})"),
         false,
         {"node 'Root'", "component 'Probe#p'", "field 'speed'", "number", "a text"}},
        {"wrong kind in an engine type",
         Wrap(
             R"({"name": "Root", "components": [{"type": "Probe"}, {"type": "Image", "fields": {"color": "red"}}]})"),
         false,
         {"component 'Image'", "field 'color'"}},
        {"not a whole number",
         Wrap(R"({"name": "Root", "components": [{"type": "Probe", "fields": {"count": 1.5}}]})"),
         false,
         {"field 'count'"}},
        {"field beyond a float",
         Wrap(R"({"name": "Root", "components": [{"type": "Image", "fields": {"fillAmount": -1e300}}]})"),
         false,
         {"field 'fillAmount'", "out of range"}},
        {"unknown enum value",
         Wrap(R"({"name": "Root", "components": [{"type": "Text", "fields": {"alignment": "Sideways"}}]})"),
         false,
         {"field 'alignment'", "Sideways"}},
        {"particle range upside down",
         Wrap(
             R"({"name": "Root", "components": [{"type": "ParticleSystem", "fields": {"startSpeed": [3, 1]}}]})"),
         false,
         {"component 'ParticleSystem'", "field 'startSpeed'", "[min, max]"}},
        {"negative burst",
         Wrap(
             R"({"name": "Root", "components": [{"type": "ParticleSystem", "fields": {"bursts": [{"count": -4}]}}]})"),
         false,
         {"field 'count'", "negative"}},
        {"negative particle cap",
         Wrap(
             R"({"name": "Root", "components": [{"type": "ParticleSystem", "fields": {"maxParticles": -1}}]})"),
         false,
         {"field 'maxParticles'"}},
        {"dangling ref",
         Wrap(
             R"({"name": "Root", "components": [{"type": "Probe", "fields": {"other": {"ref": "ghost"}}}]})"),
         false,
         {"component 'Probe'", "ghost"}},
        {"dangling ref in a list",
         Wrap(
             R"({"name": "Root", "components": [{"type": "Probe", "id": "a", "fields": {"others": [{"ref": "a"}, {"ref": "b"}]}}]})"),
         false,
         {"'b'"}},
    };
    // One parent for all cases, so anything a failed case leaves behind is seen at once.
    auto* parent = GameObject::Create("Parent");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::string message;
        try {
            // A case that parses against expectation still goes on to Instantiate, so both faults
            // are reported. Only ViewAssetError is caught; another exception type ends the test as
            // failed.
            auto asset = ViewAsset::Parse(c.json, "Bad");
            EXPECT_FALSE(c.failsAtParse) << "parsed";
            asset->Instantiate(parent);
            ADD_FAILURE() << "instantiated";
        } catch (const ViewAssetError& e) {
            message = e.what();
        }
        // If nothing was thrown the message is empty, and these checks fail as well.
        for (auto& part : c.inMessage) EXPECT_THAT(message, HasSubstr(part));
        // Gone at once, not at the end of the frame.
        EXPECT_EQ(parent->ChildCount(), 0u);
        // In the unknown type case the root's Probe is valid and only the child fails. Even so it
        // may not wake, as its tree is about to be discarded.
        EXPECT_EQ(Probe::awakes, 0);
    }
    // A wake or a removal put off to the next frame would show up only now.
    engine.RunFrames(1);
    EXPECT_EQ(parent->ChildCount(), 0u);
    EXPECT_EQ(Probe::awakes, 0);
}

// A pool makes one asset a hundred times: every copy is whole, its refs bound within itself, and
// an asset refused for a type not yet registered is refused again until the type is there.
TEST_F(ViewAssetTest, AnAssetMadeAgainAndAgainGivesWholeCopiesAndKeepsRefusingUnknownTypes) {
    // Every copy carries the same ids p and q, so a ref has to be looked up within its own copy
    // and not in a table shared between copies.
    auto asset = ViewAsset::Parse(
        Wrap(
            R"({"name": "Root", "components": [{"type": "Probe", "id": "p", "fields": {"other": {"ref": "q"}}}], "children": [{"name": "Kid", "components": [{"type": "Probe", "id": "q", "fields": {"speed": 2}}]}]})"),
        "Pooled");
    auto* parent = GameObject::Create("Parent");
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        GameObject* copy = asset->Instantiate(parent);
        ASSERT_NE(copy, nullptr);
        auto* kid = copy->FindChild("Kid");
        ASSERT_NE(kid, nullptr);
        // Compares addresses: a second copy bound to the first one's Kid would hold an equal speed
        // but fail here.
        EXPECT_EQ(copy->GetComponent<Probe>()->other, kid->GetComponent<Probe>());
        EXPECT_EQ(kid->GetComponent<Probe>()->speed, 2);
    }
    EXPECT_EQ(parent->ChildCount(), 3u);
    // Two probes in each of three copies.
    EXPECT_EQ(Probe::awakes, 6);

    // Parsing succeeds because type names are looked up only when a copy is made.
    auto later = ViewAsset::Parse(Wrap(R"({"name": "Root", "components": [{"type": "Later"}]})"), "Later");
    // The second try must fail like the first, so a failed attempt may not leave the asset marked
    // as checked.
    for (int i = 0; i < 2; ++i) {
        try {
            later->Instantiate(parent);
            ADD_FAILURE() << "made with an unknown type";
        } catch (const ViewAssetError& e) {
            EXPECT_THAT(e.what(), HasSubstr("unknown component type"));
        }
        EXPECT_EQ(parent->ChildCount(), 3u);
    }
    // The same asset object works from here on without being parsed again. One C++ type may be
    // registered under several names.
    ComponentRegistry::Register<Probe>("Later", ApplyProbe);
    EXPECT_NE(later->Instantiate(parent), nullptr);
    EXPECT_EQ(parent->ChildCount(), 4u);
}

// A template written inline in another asset's field is read from that asset's JSON; the
// outer asset keeps its fields for the next copy.
TEST_F(ViewAssetTest, ATreeReadFromParsedJsonMakesWhatItsTextMakesAndLeavesTheJsonWhole) {
    const std::string root =
        R"({"name": "Row", "components": [{"type": "Probe", "id": "p", "fields": {"label": "cell", "other": {"ref": "q"}}}], "children": [{"name": "Kid", "components": [{"type": "Probe", "id": "q", "fields": {"speed": 3}}]}]})";
    const nlohmann::json parsed = nlohmann::json::parse(root);
    auto* parent = GameObject::Create("Parent");
    // Both ParseRoot calls read the same parsed value before the loop starts. If the first moved
    // fields out of it, the second asset would lack its label and refs.
    for (auto asset : {ViewAsset::Parse(Wrap(root), "Row"), ViewAsset::ParseRoot(parsed, "Row"),
                       ViewAsset::ParseRoot(parsed, "Row")}) {
        GameObject* copy = asset->Instantiate(parent);
        ASSERT_NE(copy, nullptr);
        auto* probe = copy->GetComponent<Probe>();
        EXPECT_EQ(probe->label, "cell");
        EXPECT_EQ(probe->other, copy->FindChild("Kid")->GetComponent<Probe>());
        EXPECT_EQ(copy->FindChild("Kid")->GetComponent<Probe>()->speed, 3);
    }
    // Compared with a fresh parse after all copies were made, so a change during Instantiate would
    // be seen too.
    EXPECT_EQ(parsed, nlohmann::json::parse(root));
    // A text, an empty name and null are all valid JSON but no node. The error has to carry the
    // asset name passed in, since an inline template has no file of its own.
    for (const char* bad : {R"("text")", R"({"name": ""})", "null"}) {
        SCOPED_TRACE(bad);
        try {
            ViewAsset::ParseRoot(nlohmann::json::parse(bad), "Shop/prefab");
            ADD_FAILURE() << "read";
        } catch (const ViewAssetError& e) {
            EXPECT_THAT(e.what(), HasSubstr("view asset 'Shop/prefab'"));
        }
    }
}

TEST_F(ViewAssetTest, AnyPrefixOfAnAssetParsesOrFailsCleanly) {
    const std::string full = Wrap(
        R"({"name": "Root", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]}, "components": [{"type": "Probe", "fields": {"label": "a\"b", "tags": ["x"]}}], "children": [{"name": "Kid", "active": false}]})");
    // Runs from the empty text to all but the last character. The outermost brace closes only at
    // that last character, so no shorter piece can be valid.
    for (std::size_t n = 0; n < full.size(); ++n) {
        try {
            // The view ends at the cut, but the rest of the text still follows it in memory, so
            // the parser has to respect the length it is given.
            ViewAsset::Parse(std::string_view(full).substr(0, n), "Cut");
            ADD_FAILURE() << "a cut at " << n << " parsed";
        } catch (const ViewAssetError& e) {
            EXPECT_THAT(e.what(), HasSubstr("'Cut'"));
        }
    }
    // Shows that the failures above come from the cuts and not from the sample. The inactive Kid
    // counts as a node.
    EXPECT_EQ(ViewAsset::Parse(full, "Whole")->NodeCount(), 2u);
}

TEST_F(ViewAssetTest, AParentBeingDestroyedGetsNothing) {
    auto asset = ViewAsset::Parse(Wrap(R"({"name": "Root", "components": [{"type": "Probe"}]})"), "P");
    auto* doomed = GameObject::Create("Doomed");
    // Destroy only marks the object until the frame ends, so the pointer can still be used below
    // although the parent no longer takes children.
    Object::Destroy(doomed);
    try {
        asset->Instantiate(doomed);
        ADD_FAILURE() << "instantiated";
    } catch (const ViewAssetError& e) {
        EXPECT_THAT(e.what(), HasSubstr("'Doomed' is being destroyed"));
    }
    EXPECT_EQ(doomed->ChildCount(), 0u);
    EXPECT_EQ(Probe::awakes, 0);
}

TEST_F(ViewAssetTest, LoadNamesAMissingFile) {
    // An unreadable file gives the same exception type as bad content, so a caller has one type to
    // catch.
    EXPECT_THROW(ViewAsset::Load("/nonexistent/Missing.view"), ViewAssetError);
}

// --- instantiation -------------------------------------------------------------------------------

const char* kPanel = R"({"format": 1, "root": {
  "name": "Panel", "active": true,
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
  "components": [
    {"type": "Canvas", "fields": {"sortingOrder": 7, "renderMode": "ScreenSpaceOverlay"}},
    {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}},
    {"type": "Probe", "id": "probe", "fields": {"speed": 2.5, "tags": ["a", "b"], "other": {"ref": "title"}, "others": [{"ref": "bg"}, {"ref": "title"}]}}
  ],
  "children": [
    {"name": "Background",
     "rect": {"anchorMin": [0.1, 0.2], "anchorMax": [0.9, 0.8], "pivot": [0, 1], "anchoredPosition": [5, -6], "sizeDelta": [10, 20]},
     "components": [{"type": "Image", "id": "bg", "fields": {"color": [1, 0, 0, 0.5], "raycastTarget": false, "type": "Sliced", "fillAmount": 0.25}}]},
    {"name": "Row", "rect": {}, "components": [{"type": "HorizontalLayoutGroup", "fields": {"spacing": 4, "padding": [1, 2, 3, 4], "childAlignment": 4, "childControlWidth": true}}],
     "children": [
       {"name": "Title", "components": [{"type": "Text", "id": "title", "fields": {"text": "Hello", "fontSize": 30, "alignment": "MiddleCenter", "bestFit": true}}]},
       {"name": "Close", "components": [{"type": "Image", "id": "closeImage"}, {"type": "Button", "fields": {"interactable": false, "targetGraphic": {"ref": "closeImage"}}}]}
     ]},
    {"name": "Hidden", "active": false, "position": [1, 2, 3], "scale": [2, 2, 1],
     "components": [{"type": "Probe", "id": "hiddenProbe", "fields": {"speed": 9}}]},
    {"name": "Quiet", "components": [{"type": "Probe", "enabled": false, "fields": {"label": "off"}}]}
  ]}})";

TEST_F(ViewAssetTest, ATreeIsMadeWithItsTransformsComponentsAndFields) {
    auto asset = ViewAsset::Parse(kPanel, "Panel.view");
    EXPECT_FALSE(asset->IsScene());
    // Panel, Background, Row, Title, Close, Hidden and Quiet: inactive nodes count as well.
    EXPECT_EQ(asset->NodeCount(), 7u);
    auto* parent = GameObject::Create("Parent");
    GameObject* panel = asset->Instantiate(parent);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Parent(), parent);
    EXPECT_TRUE(panel->ActiveInHierarchy());

    auto* canvas = panel->GetComponent<ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->SortingOrder(), 7);
    auto* scaler = panel->GetComponent<ui::CanvasScaler>();
    EXPECT_EQ(scaler->UiScaleMode(), ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->ReferenceResolution(), (ui::Vector2{1080, 1920}));
    EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight(), 0.5f);

    auto* bg = panel->FindChild("Background");
    // The cast tells a RectTransform from a plain Transform, which has no anchors to check.
    auto* rt = dynamic_cast<ui::RectTransform*>(bg->GetTransform());
    ASSERT_NE(rt, nullptr);
    // The two numbers of each pair differ, so x and y read in the wrong order would fail.
    EXPECT_EQ(rt->AnchorMin(), (ui::Vector2{0.1f, 0.2f}));
    EXPECT_EQ(rt->AnchorMax(), (ui::Vector2{0.9f, 0.8f}));
    EXPECT_EQ(rt->Pivot(), (ui::Vector2{0, 1}));
    EXPECT_EQ(rt->AnchoredPosition(), (ui::Vector2{5, -6}));
    EXPECT_EQ(rt->SizeDelta(), (ui::Vector2{10, 20}));
    auto* image = bg->GetComponent<ui::Image>();
    EXPECT_EQ(image->GetColor(), (ui::Color{1, 0, 0, 0.5f}));
    EXPECT_FALSE(image->RaycastTarget());
    EXPECT_EQ(image->GetType(), ui::Image::Type::Sliced);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.25f);

    auto* row = panel->FindChild("Row");
    auto* group = row->GetComponent<ui::HorizontalLayoutGroup>();
    EXPECT_FLOAT_EQ(group->Spacing(), 4);
    // Four different numbers, so two swapped sides would be noticed.
    EXPECT_EQ(group->Padding(), (ui::RectOffset{1, 2, 3, 4}));
    // The asset gives this alignment as the number 4 and the Title's as the name MiddleCenter;
    // both forms must lead to the same value.
    EXPECT_EQ(group->ChildAlignment(), ui::TextAnchor::MiddleCenter);
    EXPECT_TRUE(group->ChildControlWidth());
    auto* text = row->FindChild("Title")->GetComponent<ui::Text>();
    EXPECT_EQ(text->GetText(), "Hello");
    EXPECT_EQ(text->FontSize(), 30);
    EXPECT_EQ(text->Alignment(), ui::TextAnchor::MiddleCenter);
    EXPECT_TRUE(text->ResizeTextForBestFit());
    auto* close = row->FindChild("Close");
    auto* button = close->GetComponent<ui::Button>();
    EXPECT_FALSE(button->Interactable());
    // The ref names an id on the same node, where the Image and the Button are separate
    // components.
    EXPECT_EQ(button->TargetGraphic(), close->GetComponent<ui::Image>());

    // Components that Awake on a live object saw their fields and refs already applied.
    auto* probe = panel->GetComponent<Probe>();
    EXPECT_DOUBLE_EQ(probe->speedAtAwake, 2.5);
    // Title lies deeper in the tree than the panel's probe. Its text being there at Awake means
    // the whole tree was made and bound before the first component woke.
    EXPECT_EQ(probe->otherAtAwake, text);
    EXPECT_THAT(probe->tags, ::testing::ElementsAre("a", "b"));
    // The order of the list in the asset is kept: bg, then title.
    EXPECT_THAT(probe->others, ::testing::ElementsAre(image, text));
    // The asset gives no label, so this is the default passed in ApplyProbe.
    EXPECT_EQ(probe->label, "none");

    // Inactive nodes and disabled components keep their flags and do not wake.
    auto* hidden = panel->FindChild("Hidden");
    EXPECT_FALSE(hidden->ActiveSelf());
    EXPECT_EQ(hidden->GetTransform()->localPosition, (Vector3{1, 2, 3}));
    EXPECT_EQ(hidden->GetTransform()->localScale, (Vector3{2, 2, 1}));
    // Its asset speed is 9, so -1 shows that Awake never took its copy.
    EXPECT_DOUBLE_EQ(hidden->GetComponent<Probe>()->speedAtAwake, -1);
    auto* quiet = panel->FindChild("Quiet")->GetComponent<Probe>();
    // On an active object a disabled component still gets Awake but not OnEnable, which is why it
    // counts among the wakes below while enabledAtAwake stays false.
    EXPECT_FALSE(quiet->Enabled());
    EXPECT_FALSE(quiet->enabledAtAwake);
    EXPECT_EQ(quiet->label, "off");
    EXPECT_EQ(Probe::awakes, 2);  // the panel's and the quiet one's, not the hidden one's

    // The template is reusable: a second instance is independent of the first.
    GameObject* second = asset->Instantiate(parent);
    EXPECT_NE(second, panel);
    // The ref leads to the second copy's own Title, not to that of the first.
    EXPECT_EQ(second->GetComponent<Probe>()->other,
              second->FindChild("Row")->FindChild("Title")->GetComponent<ui::Text>());
}

// A burst set up in the asset waits for its play, fires its count once and takes no tap.
TEST_F(ViewAssetTest, AParticleSystemIsMadeFromItsModulesAndWaitsToBePlayed) {
    auto asset = ViewAsset::Parse(Wrap(R"({"name": "Burst", "components": [
        {"type": "ParticleSystem", "id": "ps", "fields": {"duration": 0.5, "loop": false,
            "playOnAwake": false, "startLifetime": [0.3, 0.5], "startSpeed": 2, "startSize": 12,
            "startColor": [1, 0.8, 0.2], "maxParticles": 20, "rateOverTime": 0,
            "bursts": [{"time": 0, "count": 9}], "shapeRadius": 4, "sizeOverLifetime": [1, 0.2],
            "colorOverLifetimeEnd": [1, 1, 1, 0]}},
        {"type": "ParticleSystemRenderer"}]})"),
                                  "Burst.view");
    GameObject* go = asset->Instantiate(GameObject::Create("Parent"));
    auto* system = go->GetComponent<fx::ParticleSystem>();
    auto* renderer = go->GetComponent<fx::ParticleSystemRenderer>();
    ASSERT_TRUE(system);
    ASSERT_TRUE(renderer);
    EXPECT_FALSE(renderer->RaycastTarget());
    EXPECT_FALSE(system->Main().loop);
    // A pair of numbers gives the two ends of a range, while a single number, as for startSpeed,
    // gives a range with equal ends.
    EXPECT_FLOAT_EQ(system->Main().startLifetime.min, 0.3f);
    EXPECT_FLOAT_EQ(system->Main().startLifetime.max, 0.5f);
    EXPECT_FLOAT_EQ(system->Main().startSpeed.min, 2.0f);
    EXPECT_FLOAT_EQ(system->Main().startColor2.g, 0.8f) << "one start colour is both ends";
    // The asset has no separate switch for these modules; naming one of their fields turns them
    // on.
    EXPECT_TRUE(system->SizeOverLifetime().enabled);
    EXPECT_TRUE(system->ColorOverLifetime().enabled);
    // Only the end colour was given, with alpha 0, so particles fade from the default alpha of 1.
    EXPECT_FLOAT_EQ(system->ColorOverLifetime().startColor.a, 1.0f) << "an unnamed end keeps its default";

    engine.RunFrames(5);
    EXPECT_EQ(system->ParticleCount(), 0) << "not played on awake";
    system->Play();
    engine.RunFrames(3);
    // The burst at time 0 gives nine and the rate of 0 adds none. The cap of 20 is not reached,
    // and three frames are shorter than the shortest lifetime of 0.3 s.
    EXPECT_EQ(system->ParticleCount(), 9);
    // Has to cover the duration of 0.5 s and the longest lifetime of 0.5 s; at 60 frames a second
    // it is a full second.
    engine.RunFrames(60);
    EXPECT_TRUE(system->IsStopped()) << "a one-shot burst runs out";
}

TEST_F(ViewAssetTest, AnInactiveRootStaysInactiveAndWakesNothing) {
    auto asset = ViewAsset::Parse(
        Wrap(
            R"({"name": "Sleeper", "active": false, "components": [{"type": "Probe", "fields": {"speed": 1, "count": 2.0}}]})"),
        "S");
    // Without a parent the node becomes a root of its own.
    GameObject* go = asset->Instantiate(nullptr);
    EXPECT_FALSE(go->ActiveSelf());
    // Speed 1 plus count 2. The fields are applied although the object is inactive, so only the
    // waking is put off.
    EXPECT_DOUBLE_EQ(go->GetComponent<Probe>()->speed,
                     3);  // a whole number written with a point is still whole
    EXPECT_EQ(Probe::awakes, 0);
    // The first activation runs the Awake that was held back, and runs it once.
    go->SetActive(true);
    EXPECT_EQ(Probe::awakes, 1);
}

TEST_F(ViewAssetTest, WorldPositionStaysKeepsTheAuthoredPlacementInTheWorld) {
    auto asset =
        ViewAsset::Parse(Wrap(R"({"name": "Thing", "position": [30, 10, 0], "scale": [4, 4, 1]})"), "T");
    auto* parent = GameObject::Create("Parent");
    parent->GetTransform()->localPosition = {10, 0, 0};
    parent->GetTransform()->localScale = {2, 2, 1};
    GameObject* local = asset->Instantiate(parent, false);
    // With false the asset's numbers become local values, so the parent's offset and scale come on
    // top of them.
    EXPECT_EQ(local->GetTransform()->localPosition, (Vector3{30, 10, 0}));
    // With true they are world values and are converted into the parent's space: (30 - 10) / 2 =
    // 10, 10 / 2 = 5, and a scale of 4 / 2 = 2.
    GameObject* world = asset->Instantiate(parent, true);
    EXPECT_EQ(world->GetTransform()->localPosition, (Vector3{10, 5, 0}));
    EXPECT_EQ(world->GetTransform()->localScale, (Vector3{2, 2, 1}));
}

TEST_F(ViewAssetTest, ALaterRegistrationReplacesTheType) {
    int created = 0;
    // Replaces both halves of the fixture's registration, the function that creates and the one
    // that applies. The counter shows that the new creator ran, the prefixed label that the new
    // applier did.
    ComponentRegistry::Register(
        "Probe",
        [&created](GameObject& go) -> Component* {
            ++created;
            return go.AddComponent<Probe>();
        },
        [](Component& c, const ComponentFields& f) {
            static_cast<Probe&>(c).label = "replaced " + f.String("label");
        });
    EXPECT_TRUE(ComponentRegistry::IsRegistered("Probe"));
    // An engine type is still there after the fixture's reset. The next check shows that names are
    // case-sensitive.
    EXPECT_TRUE(ComponentRegistry::IsRegistered("RectMask2D"));
    EXPECT_FALSE(ComponentRegistry::IsRegistered("probe"));
    auto asset = ViewAsset::Parse(
        Wrap(R"({"name": "R", "components": [{"type": "Probe", "fields": {"label": "x"}}]})"), "R");
    auto* go = asset->Instantiate(nullptr);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(go->GetComponent<Probe>()->label, "replaced x");
}

TEST_F(ViewAssetTest, AMarkedTypeIsAppliedAfterTheOthersInnermostFirst) {
    // "Outer" records the order of applies; a marked one sees every unmarked one applied.
    std::vector<std::string> order;
    // ApplyProbe has to run first, since it sets the label that is recorded; before it the label
    // is still empty.
    const auto recording = [&order](Component& c, const ComponentFields& f) {
        ApplyProbe(c, f);
        order.push_back(static_cast<Probe&>(c).label);
    };
    ComponentRegistry::Register<Probe>("Probe", recording);
    ComponentRegistry::Register<Probe>("Outer", recording);
    // The mark belongs to the registered name, not to the C++ type: both names create a Probe, but
    // only Outer is put last.
    ComponentRegistry::ApplyInnermostFirst("Outer");
    // Registering again keeps the mark.
    ComponentRegistry::Register<Probe>("Outer", recording);
    ASSERT_TRUE(ComponentRegistry::Find("Outer") && ComponentRegistry::Find("Probe"));
    EXPECT_TRUE(ComponentRegistry::Find("Outer")->innermostFirst);
    EXPECT_FALSE(ComponentRegistry::Find("Probe")->innermostFirst);
    // A name that is not registered is refused rather than remembered for a later registration.
    EXPECT_THROW(ComponentRegistry::ApplyInnermostFirst("NoSuchType"), std::invalid_argument);

    auto asset = ViewAsset::Parse(Wrap(R"({"name": "R", "components": [
        {"type": "Outer", "fields": {"label": "row"}}, {"type": "Probe", "fields": {"label": "p0"}}],
      "children": [
        {"name": "L", "components": [{"type": "Outer", "fields": {"label": "left"}}],
         "children": [{"name": "T", "components": [{"type": "Probe", "fields": {"label": "p1"}}]}]},
        {"name": "Rt", "components": [{"type": "Outer", "fields": {"label": "right"}}]}]})"),
                                  "R");
    asset->Instantiate(nullptr);
    // Unmarked components come first in document order, p0 and then p1. The marked ones follow in
    // reverse document order, so children come before their parent and the later sibling, right,
    // comes before left.
    EXPECT_EQ(order, (std::vector<std::string>{"p0", "p1", "right", "left", "row"}));
}

// --- scene assets --------------------------------------------------------------------------------

const char* kScene = R"({"format": 1, "roots": [
  {"name": "World", "components": [{"type": "Probe", "id": "w", "fields": {"other": {"ref": "u"}}}]},
  {"name": "UI", "rect": {}, "components": [{"type": "Canvas"}, {"type": "Probe", "id": "u", "fields": {"speed": 1}}]}
]})";

TEST_F(ViewAssetTest, ASceneAssetMakesItsRootsInTheGivenScene) {
    auto asset = ViewAsset::Parse(kScene, "Level.scene");
    EXPECT_TRUE(asset->IsScene());
    // An asset with several roots has no single object to return, so Instantiate refuses it.
    EXPECT_THROW(asset->Instantiate(nullptr), ViewAssetError);

    std::vector<GameObject*> roots;
    // The loader runs when the scene is loaded, not when it is registered, so roots stays empty
    // until then. It refers to local variables, which have to outlive the load.
    engine.Scenes().Register("Level", [&](Scene& scene) { roots = asset->InstantiateInto(scene); });
    engine.Scenes().LoadScene("Level", LoadSceneMode::Additive);
    engine.RunFrames(1);
    Scene* level = engine.Scenes().GetScene("Level");
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(level->FindRoot("World"), roots[0]);
    EXPECT_EQ(level->FindRoot("UI"), roots[1]);
    // The ref crosses from one root to another, so ids are shared by the whole asset. World comes
    // first, yet UI's probe was already bound when it woke.
    EXPECT_EQ(roots[0]->GetComponent<Probe>()->otherAtAwake, roots[1]->GetComponent<Probe>());

    // Into a loaded scene that is not the active one, with and without roots of its own.
    engine.Scenes().Register("Empty", [](Scene&) {});
    engine.Scenes().LoadScene("Empty", LoadSceneMode::Additive);
    engine.RunFrames(1);
    Scene* empty = engine.Scenes().GetScene("Empty");
    // A precondition of the next call: if level were the active scene, the test could not tell
    // whether the argument was used or ignored.
    ASSERT_EQ(engine.Scenes().ActiveScene(), empty);
    auto again = asset->InstantiateInto(*level);
    EXPECT_EQ(again[0]->GetScene(), level);
    EXPECT_EQ(again[0]->Parent(), nullptr);
    // Two roots from loading and two more from the second call.
    EXPECT_EQ(level->RootCount(), 4u);
    // Now the other way round: level is active and the target is a scene without roots.
    ASSERT_TRUE(engine.Scenes().SetActiveScene(level));
    auto intoEmpty = asset->InstantiateInto(*empty);
    EXPECT_EQ(intoEmpty[1]->GetScene(), empty);
    // Making objects in another scene may not change which scene is active.
    EXPECT_EQ(engine.Scenes().ActiveScene(), level);
    EXPECT_EQ(empty->RootCount(), 2u);
}

// --- late-bound sprites --------------------------------------------------------------------------

std::shared_ptr<ui::SpriteAtlas> MakeAtlas(const std::string& tag, const std::string& sprite) {
    // Gives an atlas with a single sprite, which assets then name as tag/sprite, for example
    // icons/star.
    auto atlas = std::make_shared<ui::SpriteAtlas>(tag);
    auto texture = std::make_shared<ui::Texture2D>(4, 4, tag + ".png");
    atlas->Add(ui::Sprite::Create(texture, sprite));
    return atlas;
}

TEST_F(ViewAssetTest, AnImageSpriteFromALaterAtlasBindsWhenTheAtlasIsRegistered) {
    std::vector<std::string> asked;
    // Keeps the callback instead of calling it at once, so the atlas can arrive after the images
    // have been made.
    ui::SpriteAtlasManager::RegisterAtlas later;
    int token = ui::SpriteAtlasManager::AddAtlasRequested([&](const std::string& tag, auto registerAtlas) {
        asked.push_back(tag);
        later = registerAtlas;
    });
    auto asset = ViewAsset::Parse(Wrap(R"({"name": "Icons", "rect": {}, "children": [
            {"name": "A", "components": [{"type": "Image", "fields": {"sprite": "icons/star"}}]},
            {"name": "B", "components": [{"type": "Image", "fields": {"sprite": "icons/star"}}]},
            {"name": "C", "components": [{"type": "Image", "fields": {"sprite": "icons/star"}}]}]})"),
                                  "Icons.view");
    GameObject* go = asset->Instantiate(nullptr);
    auto* a = go->FindChild("A")->GetComponent<ui::Image>();
    auto* b = go->FindChild("B")->GetComponent<ui::Image>();
    EXPECT_EQ(a->GetSprite(), nullptr);
    // Fixes which tag is asked for but not how often, as three images want the same atlas.
    EXPECT_THAT(asked, ::testing::Each("icons"));
    // Requests are counted per image, not per atlas or sprite.
    EXPECT_EQ(ui::SpriteAtlasManager::PendingCount(), 3u);
    // Destroyed while its request is pending, and the frames below let the removal finish. The
    // later delivery may then not touch the dead image.
    Object::Destroy(go->FindChild("C"));  // gone before its atlas arrives
    engine.RunFrames(2);

    ASSERT_TRUE(later);
    // One delivery answers every waiting request for this tag.
    later(MakeAtlas("icons", "star"));
    ASSERT_NE(a->GetSprite(), nullptr);
    EXPECT_EQ(a->GetSprite()->Name(), "star");
    EXPECT_EQ(b->GetSprite(), a->GetSprite());
    // The delivered atlas is also kept among the resources, which is why the next copy needs no
    // request.
    EXPECT_NE(ui::SpriteResources::GetAtlas("icons"), nullptr);
    // The destroyed image's request is gone too, not left waiting.
    EXPECT_EQ(ui::SpriteAtlasManager::PendingCount(), 0u);

    // Now the atlas is there: served at once, without asking.
    asked.clear();
    GameObject* more = asset->Instantiate(nullptr);
    EXPECT_NE(more->FindChild("A")->GetComponent<ui::Image>()->GetSprite(), nullptr);
    EXPECT_TRUE(asked.empty());
    // The handler refers to this test's local variables, so it is taken out before they go.
    ui::SpriteAtlasManager::RemoveAtlasRequested(token);
}

TEST_F(ViewAssetTest, SpriteRequestsAreAnsweredByTheHandlerThatHasTheAtlas) {
    std::vector<std::string> calls;
    // Does not call its register function, which passes the request on to the next handler.
    int first = ui::SpriteAtlasManager::AddAtlasRequested(
        [&](const std::string& tag, auto) { calls.push_back("first " + tag); });
    int second = ui::SpriteAtlasManager::AddAtlasRequested([&](const std::string& tag, auto registerAtlas) {
        calls.push_back("second " + tag);
        // Registers within the request, so the sprite has already been handed over when
        // RequestSprite returns.
        registerAtlas(MakeAtlas(tag, "gem"));
    });
    std::vector<std::shared_ptr<ui::Sprite>> got;
    ui::SpriteAtlasManager::RequestSprite("shop/gem", [&](auto s) { got.push_back(s); });
    // The shop atlas is there by now, so no handler is asked again: two requests leave only two
    // calls. A missing sprite is still answered, with null.
    ui::SpriteAtlasManager::RequestSprite("shop/missing", [&](auto s) { got.push_back(s); });
    EXPECT_THAT(calls, ::testing::ElementsAre("first shop", "second shop"));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NE(got[0], nullptr);
    EXPECT_EQ(got[1], nullptr);  // the atlas has no such sprite

    // A removed handler is not asked again; a plain name is looked up at once.
    ui::SpriteAtlasManager::RemoveAtlasRequested(second);
    calls.clear();
    ui::SpriteAtlasManager::RequestSprite("other/x", [&](auto s) { got.push_back(s); });
    EXPECT_THAT(calls, ::testing::ElementsAre("first other"));
    // Nobody supplied the atlas, so the callback was not called and the request stays unanswered.
    EXPECT_EQ(got.size(), 2u);
    // Without a slash there is no atlas to ask for; the name is searched in the atlases already
    // registered and finds the gem from shop.
    ui::SpriteAtlasManager::RequestSprite("gem", [&](auto s) { got.push_back(s); });
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[2], got[0]);
    ui::SpriteAtlasManager::RemoveAtlasRequested(first);
}

}  // namespace
}  // namespace engine::testing
