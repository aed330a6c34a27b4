// View assets carry the toolkit's components by name, with their fields.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "testing/log_capture.h"
#include "ui_kit/components/circle_progress.h"
#include "ui_kit/components/ui_button.h"
#include "ui_kit/components/ui_kit_components.h"
#include "ui_kit/layout/auto_layout.h"

namespace {

using engine::view::ViewAsset;

// Registers the toolkit's components for each test and clears the registry afterwards, so one
// test's registrations can't reach the next. A test hands Make the JSON of the components it
// wants, Make builds a one-root view from it, and the test reads the resulting fields back through
// GetComponent. The engine and the log capture are members, so they exist before the constructor
// body registers and outlive the reset in the destructor.
class ComponentsAsset : public ::testing::Test {
protected:
    ComponentsAsset() { Infrastructure::Component::RegisterUiKitComponents(); }
    ~ComponentsAsset() override { engine::view::ComponentRegistry::ResetForTests(); }

    // The argument is spliced between the brackets of the root's components array, so it must be
    // comma-separated JSON objects without a trailing comma.
    static engine::GameObject* Make(const std::string& components) {
        return ViewAsset::Parse(
                   R"({"format": 1, "root": {"name": "V", "children": [{"name": "Light"}], "components": [)" +
                       components + "]}}",
                   "V.view")
            ->Instantiate(nullptr);
    }

    corvane::testing::LogCapture log;
    engine::Engine engine;
};

TEST_F(ComponentsAsset, AButtonAndAPinnedObjectComeWithTheirFields) {
    auto* view = Make(R"({"type": "Image", "id": "img"},
        {"type": "UiButton", "fields": {"onClickReducedScale": 0.9, "needButtonClickSound": false}},
        {"type": "CircleProgress", "fields": {"progress": {"ref": "img"}, "progressFrame": 30}},
        {"type": "AutoLayout", "fields": {"isFixedBottom": true, "aspectType": "AspectFill",
                                          "minScreenRatio": [9, 19.5]}})");
    auto* button = view->GetComponent<Infrastructure::Component::UiButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_FLOAT_EQ(button->onClickReducedScale, 0.9f);
    EXPECT_FALSE(button->needButtonClickSound);
    // The asset doesn't mention this field, so the component's own default must survive parsing.
    EXPECT_TRUE(button->needDefaultAnimation);
    auto* circle = view->GetComponent<Infrastructure::Component::CircleProgress>();
    ASSERT_NE(circle, nullptr);
    EXPECT_NE(circle->progress, nullptr);
    EXPECT_EQ(circle->progressFrame, 30);
    auto* layout = view->GetComponent<Infrastructure::Layout::AutoLayout>();
    ASSERT_NE(layout, nullptr);
    EXPECT_TRUE(layout->isFixedBottom);
    EXPECT_EQ(layout->aspectType, Infrastructure::Layout::ViewAspectType::AspectFill);
    // 19.5 has an exact float value, so plain equality holds here, unlike the 0.9 above.
    EXPECT_EQ(layout->minScreenRatio.y, 19.5f);
}

TEST_F(ComponentsAsset, AReferenceToTheWrongKindNamesTheField) {
    try {
        // The id does resolve, but to a Text, so the error has to come from the kind check.
        // Without a throw the test reaches FAIL.
        Make(
            R"({"type": "Text", "id": "t"}, {"type": "CircleProgress", "fields": {"progress": {"ref": "t"}}})");
        FAIL() << "a text is not a radial fill";
    } catch (const engine::view::ViewAssetError& e) {
        EXPECT_NE(std::string(e.what()).find("progress"), std::string::npos);
    }
}

}  // namespace
