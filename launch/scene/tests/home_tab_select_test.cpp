// The home page's tab bar on the shipped scene: a tapped tab takes its selected look, which pops
// in with its "SelectedItem_cutover" clip and settles at its own size, while the tab left behind
// goes back to its plain look.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/anim/animator.h"
#include "launch/scene/tests/home_scene_support.h"
#include "ui_kit/scroll/ui_section_bar.h"
#include "ui_kit/scroll/ui_section_manager.h"
#include "ui_kit/widgets/world_space.h"

namespace {

// Taps the shop tab on the opened home page and follows the switch in two stages: first which icon
// objects are active on both tabs, then how the scale of the shop tab's selected look changes.
// Time is moved on with RunFor, so the readings fall at chosen points of the clip. Bases are built
// in the order listed, which puts HeadlessScreen in place before the harness is built on
// ownEngine.
class HomeTabSelectTest : public ::testing::Test,
                          protected homescene::HeadlessScreen,
                          public homescene::HomeSceneHarness {
protected:
    HomeTabSelectTest() : HomeSceneHarness(ownEngine) {}

    // Searches the section manager's buttons by tag and gives nullptr for an unknown one. It needs
    // the Sections object in the scene, so call it after OpenHome.
    Corvane::UI::UiSectionButton* Tab(const std::string& tag) const {
        auto* sections = Find("Sections")->GetComponent<Corvane::UI::UiSectionManager>();
        for (auto* button : sections->SectionButtons())
            if (button->GetSectionTag() == tag) return button;
        return nullptr;
    }
};

TEST_F(HomeTabSelectTest, ATappedTabPopsInItsSelectedLookAndTheOldOneTurnsPlain) {
    ASSERT_NO_FATAL_FAILURE(UseCatalog());
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    auto* home = Tab("home");
    auto* shop = Tab("shop");
    ASSERT_TRUE(home && shop);
    ASSERT_TRUE(home->selectedIcon && shop->selectedIcon && shop->nonSelectedIcon);
    EXPECT_TRUE(home->selectedIcon->ActiveSelf()) << "the page opens on the home tab";
    EXPECT_FALSE(shop->selectedIcon->ActiveSelf());

    const auto at = ArtCore::WorldSpace::Position(shop->GetTransform());
    press({at.x, at.y});
    RunFor(0.02);
    EXPECT_TRUE(shop->selectedIcon->ActiveSelf());
    EXPECT_FALSE(shop->nonSelectedIcon->ActiveSelf());
    EXPECT_FALSE(home->selectedIcon->ActiveSelf());
    EXPECT_TRUE(home->nonSelectedIcon->ActiveSelf());

    auto* animator = shop->selectedIcon->GetComponent<engine::anim::Animator>();
    ASSERT_TRUE(animator);
    EXPECT_TRUE(
        animator->GetCurrentAnimatorStateInfo(0).IsName(Corvane::UI::UiSectionButton::SelectAnimName));
    auto* look = shop->selectedIcon->GetTransform();
    // Both extremes start from the scale at 0.02 s. The twenty steps of 0.02 s then follow the
    // look to about 0.42 s, by which time it must be back at 1.
    float smallest = look->localScale.x, largest = look->localScale.x;
    for (int i = 0; i < 20; ++i) {
        RunFor(0.02);
        smallest = std::min(smallest, look->localScale.x);
        largest = std::max(largest, look->localScale.x);
    }
    EXPECT_LT(smallest, 0.98f) << "it starts small";
    EXPECT_GT(largest, 1.04f) << "and overshoots";
    EXPECT_NEAR(look->localScale.x, 1, 1e-3) << "then settles";
}

}  // namespace
