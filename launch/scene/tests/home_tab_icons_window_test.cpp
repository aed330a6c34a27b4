// The tab bar's section icons in a real window under a virtual display: each tab shows its
// section's icon from the shipped image package, in the selected look on the home tab and the
// unselected look on the others. A machine without Xvfb skips the test, except in CI.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/tests/window_fixture.h"
#include "launch/scene/tests/home_scene_support.h"
#include "ui_binding/assets/art_default_assets_service.h"
#include "ui_binding/assets/i_art_assets_service.h"
#include "ui_kit/scroll/ui_section_manager.h"
#include "ui_kit/widgets/world_space.h"

namespace {

class HomeTabIconsWindowTest : public engine::testing::WindowFixture {
protected:
    void SetUp() override {
        width_ = 360;
        height_ = 640;
        screen_ = "800x700x24";
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        home_ = std::make_unique<homescene::HomeSceneHarness>(*engine_);
        ASSERT_NO_FATAL_FAILURE(home_->UseCatalog());
        // The views' own asset service over the shipped catalogs, as the launch installs it.
        ArtCore::IArtAssetsService::Instance(std::make_shared<ArtCore::ArtDefaultAssetsService>());
    }
    void TearDown() override {
        home_.reset();
        WindowFixture::TearDown();
    }

    static int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }
    struct Tone {
        const char* tag;
        int r, g, b;
    };
    // Pixels near `at` within 40 of the icon's colour on every channel.
    static int Near(const Shot& shot, engine::ui::Vector2 at, const Tone& tone) {
        int n = 0;
        for (int dx = -6; dx <= 6; ++dx)
            for (int dy = -6; dy <= 6; ++dy) {
                const std::uint32_t rgb = shot.At(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
                n += std::abs(Channel(rgb, 16) - tone.r) < 40 && std::abs(Channel(rgb, 8) - tone.g) < 40 &&
                             std::abs(Channel(rgb, 0) - tone.b) < 40
                         ? 1
                         : 0;
            }
        return n;
    }

    std::unique_ptr<homescene::HomeSceneHarness> home_;
};

TEST_F(HomeTabIconsWindowTest, EveryTabShowsItsSectionsIcon) {
    if (IsSkipped() || HasFatalFailure()) return;
    home_->OpenHome();
    if (HasFatalFailure()) return;
    home_->RunFor(1);
    const Shot shot = Screenshot("home_tab_icons.png");

    auto* sections = home_->Find("Sections");
    ASSERT_TRUE(sections);
    auto* manager = sections->GetComponent<Corvane::UI::UiSectionManager>();
    ASSERT_TRUE(manager && manager->InitFinished());
    // The placeholder art's tab icons: shop green, ranks purple, cards blue, home red, teams
    // orange, settings slate.
    const std::vector<Tone> tones = {{"shop", 51, 191, 77},   {"leaderboard", 153, 77, 217},
                                     {"card", 64, 140, 242},  {"home", 230, 51, 64},
                                     {"teams", 255, 128, 26}, {"settings", 77, 77, 97}};
    const auto& buttons = manager->SectionButtons();
    ASSERT_EQ(buttons.size(), tones.size());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        auto* button = buttons[i];
        EXPECT_EQ(button->GetSectionTag(), tones[i].tag);
        const bool selected = button->IsSelected();
        EXPECT_EQ(selected, std::string(tones[i].tag) == "home");
        auto& icon = selected ? button->selectIcon : button->unSelectIcon;
        ASSERT_TRUE(icon);
        ASSERT_TRUE(icon->GetSprite()) << tones[i].tag << ": the icon is loaded";
        const auto at = ArtCore::WorldSpace::Position(icon->GetTransform());
        EXPECT_GT(Near(shot, {at.x, at.y}, tones[i]), 30) << tones[i].tag << ": its icon is drawn";
    }
}

}  // namespace
