// Deleted table rows block input through the game's one counted full-screen mask once the
// toolkit's components are registered.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/ui/view/component_registry.h"
#include "testing/log_capture.h"
#include "ui_kit/components/ui_kit_components.h"
#include "ui_kit/layout/full_screen_click_mask.h"
#include "ui_kit/scroll/ui_table_view.h"

namespace componentstablemasktest {
namespace {

// Registering the components also installs the mask that tables use, and that mask passes its
// calls on to the full-screen one. The test shows and hides through the table's interface and
// reads the count on the screen's mask: two shows need two hides before it returns to 0.
TEST(TableClickMask, TheRegistrationInstallsTheCountedFullScreenMask) {
    corvane::testing::LogCapture log;
    engine::Engine engine;
    Infrastructure::Component::RegisterUiKitComponents();
    Corvane::UI::ITableClickMask* mask = Corvane::UI::TableClickMask();
    ASSERT_NE(mask, nullptr);
    auto* screen = Infrastructure::Layout::FullScreenClickMask::Instance();
    ASSERT_NE(screen, nullptr);
    mask->Show();
    mask->Show();
    EXPECT_EQ(screen->Count(), 2);
    mask->Hide();
    EXPECT_TRUE(screen->IsShown()) << "one row's hold still blocks";
    mask->Hide();
    EXPECT_EQ(screen->Count(), 0);
    // The installed mask is global state like the registry, so both are cleared for the tests that
    // follow.
    Corvane::UI::SetTableClickMask(nullptr);
    engine::view::ComponentRegistry::ResetForTests();
}

}  // namespace
}  // namespace componentstablemasktest
