// View assets carry the widgets by name, with their fields; a bad field names itself.
#include "ui_kit/widgets/widget_components.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "testing/log_capture.h"
#include "ui_kit/widgets/bubble/bubble_displayers.h"
#include "ui_kit/widgets/fly/art_collider_2d_trigger.h"
#include "ui_kit/widgets/path/art_path_anim_change_position.h"
#include "ui_kit/widgets/tools/sort_layer_order.h"

namespace ArtCore {
namespace {

using engine::view::ViewAsset;

// Registration happens in the constructor, so the registry is filled before a test body parses its
// first asset. The destructor empties the registry again, which keeps these type names from
// leaking into other tests in the same process.
class WidgetComponentsTest : public ::testing::Test {
protected:
    WidgetComponentsTest() { RegisterWidgetComponents(); }
    ~WidgetComponentsTest() override { engine::view::ComponentRegistry::ResetForTests(); }

    // Wraps the given component list in a root named V with one child, Icon, whose Image has the
    // id "icon". A test can therefore write {"ref": "icon"} in a field and find the target again
    // as Child(0). Nothing is caught here: a field that is refused throws through to the caller.
    static engine::GameObject* Make(const std::string& components) {
        return ViewAsset::Parse(
                   R"({"format": 1, "root": {"name": "V", "rect": {}, "children": [{"name": "Icon", "rect": {},
                       "components": [{"type": "Image", "id": "icon"}]}], "components": [)" +
                       components + "]}}",
                   "V.view")
            ->Instantiate(nullptr);
    }

    // Members are constructed in this order and destroyed in reverse, so the log capture exists
    // before the engine starts and outlives it.
    corvane::testing::LogCapture log;
    engine::Engine engine;
};

TEST_F(WidgetComponentsTest, DisplayersTriggersHelpersAndStoredKeysComeWithTheirFields) {
    auto* view =
        Make(R"({"type": "ArtTextBubbleDisPlayer", "fields": {"triggerBoxCollider2D": {"ref": "icon"},
                             "bubbleParent": {"ref": "icon"}, "baseSortingOrderIndex": 30, "minPosY": 2}},
        {"type": "ArtCollider2DTrigger", "fields": {"key": "coin", "enterEvent": 2, "delay": 0.5}},
        {"type": "SortLayerOrderHelper", "fields": {"sortOrder": 100, "controlParticleSystem": false}},
        {"type": "ArtPathAnimChangePosition", "fields": {"AnimPathKeyframes": [
            {"path": "Icon", "propertyName": "m_LocalPosition.x", "time": 0.5, "value": 3, "weightedMode": 3}]}})");
    auto* displayer = view->GetComponent<ArtTextBubbleDisPlayer>();
    ASSERT_NE(displayer, nullptr);
    // The ref names an Image component, yet the field holds a transform: the reader goes from the
    // component to the transform of its object.
    EXPECT_EQ(displayer->bubbleParent.Get(), view->Child(0)->GetTransform());
    EXPECT_EQ(displayer->triggerBoxCollider2D.Get(), view->Child(0)->GetTransform());
    EXPECT_EQ(displayer->baseSortingOrderIndex, 30);
    // minEdgeDistance is absent from the JSON above, so this checks the fallback of 0.35 in the
    // registered reader.
    EXPECT_FLOAT_EQ(displayer->minEdgeDistance, 0.35f);
    auto* trigger = view->GetComponent<ArtCollider2DTrigger>();
    ASSERT_NE(trigger, nullptr);
    // The asset stores the event as a number; 2 passes the 0 to 3 check and becomes Destroy.
    EXPECT_EQ(trigger->enterEvent, TriggerEvent::Destroy);
    EXPECT_EQ(trigger->key, "coin");
    auto* sorter = view->GetComponent<Infrastructure::Component::SortLayerOrderHelper>();
    ASSERT_NE(sorter, nullptr);
    EXPECT_EQ(sorter->sortOrder, 100);
    EXPECT_FALSE(sorter->controlParticleSystem);
    auto* stored = view->GetComponent<ArtPathAnimChangePosition>();
    ASSERT_NE(stored, nullptr);
    // An ASSERT rather than an EXPECT, because the next line indexes element 0.
    ASSERT_EQ(stored->artPathAnimChangePositionSO->AnimPathKeyframes.size(), 1u);
    const auto& key = stored->artPathAnimChangePositionSO->AnimPathKeyframes[0];
    EXPECT_EQ(key.path, "Icon");
    EXPECT_EQ(key.weightedMode, engine::anim::WeightedMode::Both);
    // inWeight was left out of the keyframe, so it falls back to one third.
    EXPECT_FLOAT_EQ(key.inWeight, 1.0f / 3.0f);
}

// One refused field: `name` becomes the test's suffix, `component` is the JSON given to Make, and
// `field` is the text the error has to contain.
struct BadField {
    const char* name;
    const char* component;
    const char* field;
    // GoogleTest finds this by argument-dependent lookup and prints the case name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const BadField& c, std::ostream* os) { *os << c.name; }
};

class WidgetBadFieldTest : public WidgetComponentsTest, public ::testing::WithParamInterface<BadField> {};

TEST_P(WidgetBadFieldTest, TheErrorNamesTheField) {
    // Only ViewAssetError is caught. Another exception type would escape the body and fail the
    // test, so the kind of error is checked along with its text.
    try {
        Make(GetParam().component);
        FAIL() << "the view asset was made";
    } catch (const engine::view::ViewAssetError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().field), std::string::npos) << e.what();
    }
}

// The cases cover two enum numbers beyond 3, a clip path that leads out of the content, and a ref
// to an Image where an ArtPathAnimProvider is wanted. The last argument turns each name into a
// test suffix, so names must be unique and purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Fields, WidgetBadFieldTest,
    ::testing::Values(
        BadField{"UnknownTriggerEvent", R"({"type": "ArtCollider2DTrigger", "fields": {"enterEvent": 7}})",
                 "enterEvent"},
        BadField{
            "UnknownWeightedMode",
            R"({"type": "ArtPathAnimChangePosition", "fields": {"AnimPathKeyframes": [{"weightedMode": 9}]}})",
            "weightedMode"},
        BadField{"ClipOutsideTheContent",
                 R"({"type": "ArtPathAnimProvider", "fields": {"animationClip": "../x.json"}})",
                 "animationClip"},
        BadField{"ProviderOfAnotherKind",
                 R"({"type": "ArtPathAnimFollower", "fields": {"Provider": {"ref": "icon"}}})", "Provider"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ArtCore
