// The activity entrance in a real window under a virtual display: event icons in the top row and
// in both columns where their slots are, and an item flying towards one of them. A machine
// without Xvfb skips the test, except in CI.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "activities/entrance/activity_entrance_view.h"
#include "engine/ui/tests/window_fixture.h"
#include "engine/ui/tween/tweener.h"
#include "launch/scene/tests/activity_entrance_support.h"
#include "ui_kit/widgets/world_space.h"

namespace {

using entrancescene::IconPlugin;

class ActivityEntranceWindowTest : public engine::testing::WindowFixture {
protected:
    void SetUp() override {
        width_ = 360;
        height_ = 640;
        screen_ = "800x700x24";
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        home_ = std::make_unique<homescene::HomeSceneHarness>(*engine_);
        home_->UseGameActions();
        plugins_ = std::make_unique<entrancescene::EntrancePlugins>();
    }
    void TearDown() override {
        plugins_.reset();
        home_.reset();
        WindowFixture::TearDown();
    }
    static int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }
    // Pixels around `object`'s centre within 40 of the colour on every channel.
    static int Near(const Shot& shot, const engine::GameObject* object, int r, int g, int b) {
        const auto at = ArtCore::WorldSpace::Position(object->GetTransform());
        int n = 0;
        for (int dx = -5; dx <= 5; ++dx)
            for (int dy = -5; dy <= 5; ++dy) {
                const std::uint32_t rgb = shot.At(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
                n += std::abs(Channel(rgb, 16) - r) < 40 && std::abs(Channel(rgb, 8) - g) < 40 &&
                             std::abs(Channel(rgb, 0) - b) < 40
                         ? 1
                         : 0;
            }
        return n;
    }
    IconPlugin* Icon(std::int32_t id, engine::ui::Color colour) {
        auto* plugin = plugins_->Plugin<IconPlugin>(id);
        plugin->colour = colour;
        return plugin;
    }

    std::unique_ptr<homescene::HomeSceneHarness> home_;
    std::unique_ptr<entrancescene::EntrancePlugins> plugins_;
};

TEST_F(ActivityEntranceWindowTest, TheEventIconsAreDrawnInTheirSlotsAndAnItemFliesToOne) {
    if (IsSkipped() || HasFatalFailure()) return;
    Icon(5, {1, 0, 1, 1});      // top: magenta
    Icon(13, {0, 1, 0, 1});     // left: green
    Icon(41, {0, 0.4f, 1, 1});  // right: blue
    home_->OpenHome();
    if (HasFatalFailure()) return;
    home_->RunFor(1);

    // An item on its way from the screen's centre to the left icon.
    auto* leftSlot = home_->Find("LeftSlot1");
    ASSERT_TRUE(leftSlot);
    auto* item = engine::ui::RectTransform::Create("FlyingItem", home_->Find("ActivityEntrance"));
    item->SetSizeDelta({40, 40});
    item->GetGameObject()->AddComponent<engine::ui::Image>()->SetColor({1, 0.6f, 0, 1});
    home_->RunFor(0.1);
    const Shot shot = Screenshot("activity_entrance.png");

    EXPECT_GT(Near(shot, home_->Find("TopSlot1"), 255, 0, 255), 60) << "the top icon";
    EXPECT_GT(Near(shot, leftSlot, 0, 255, 0), 60) << "the left icon";
    EXPECT_GT(Near(shot, home_->Find("RightSlot1"), 0, 102, 255), 60) << "the right icon";
    EXPECT_LT(Near(shot, home_->Find("LeftSlot2"), 0, 255, 0), 10) << "the next left slot is empty";
    EXPECT_GT(Near(shot, item->GetGameObject(), 255, 153, 0), 60) << "the flying item";
}

}  // namespace
