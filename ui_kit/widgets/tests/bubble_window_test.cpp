// A bubble over the button that opened it, drawn in a real window under a virtual display and
// probed by its pixels. A machine without Xvfb skips the test, except in CI.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/ui/tests/window_fixture.h"
#include "engine/ui/tween/tween.h"
#include "ui_kit/widgets/tests/bubble_fixture.h"

namespace ArtCore::testing {
namespace {

constexpr std::uint32_t kBlue = 0x0000FF, kYellow = 0xFFFF00, kBlack = 0x000000;

class BubbleWindowTest : public engine::testing::WindowFixture, public BubbleFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        MakeScreen();
    }
    void TearDown() override {
        engine::tween::Tweens::Clear();
        WindowFixture::TearDown();
    }
    static std::uint32_t At(const Shot& shot, Vector2 pixels) {
        return shot.At(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
    }
    // The button's tint fades back after a press: blue, perhaps a little darker.
    static bool IsBlue(std::uint32_t rgb) { return (rgb & 0xFFFF00) == 0 && (rgb & 0xFF) > 200; }
};

TEST_F(BubbleWindowTest, TheBubbleShowsOverItsButtonAndGoesOnATapElsewhere) {
    // A 320 x 240 window: the button's centre at (80, 80), the bubble's body two layout units
    // (of 11.7 across) above it.
    auto* button = TipButton({-80, -40});
    engine_->RunFrames(2);
    const float unit = Unit();
    const Vector2 onButton = ScreenPoint(button), onBody{onButton.x, onButton.y + 2 * unit};
    Shot before = Screenshot("bubble_window_before.png");
    ASSERT_EQ(before.width, 320);
    EXPECT_EQ(At(before, onButton), kBlue);
    EXPECT_EQ(At(before, onBody), kBlack) << "no bubble yet";

    Tap(*engine_, onButton);
    engine_->RunFrames(2);
    Shot shown = Screenshot("bubble_window_shown.png");
    EXPECT_EQ(At(shown, onBody), kYellow) << "the bubble above its button";
    EXPECT_EQ(At(shown, {onBody.x - 0.9f * unit, onBody.y + 0.5f * unit}), kYellow) << "its body's corner";
    EXPECT_EQ(At(shown, {onBody.x + 1.5f * unit, onBody.y}), kBlack) << "nothing beside it";
    EXPECT_TRUE(IsBlue(At(shown, onButton))) << "the button stays visible";

    Tap(*engine_, {300, 20});
    engine_->RunFrames(2);
    Shot hidden = Screenshot("bubble_window_hidden.png");
    EXPECT_EQ(At(hidden, onBody), kBlack) << "a tap elsewhere hides it";
    EXPECT_TRUE(IsBlue(At(hidden, onButton)));
}

}  // namespace
}  // namespace ArtCore::testing
