// The screen metrics and the anchored test layout in a real window under a virtual display: the
// same numbers as headless, and the objects drawn where those numbers put them. A machine
// without Xvfb skips the test, except in CI, where a missing Xvfb is a failure.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen.h"
#include "engine/ui/tests/window_fixture.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/views/art_view_extend.h"
#include "ui_kit/views/tests/screen_layout_scene.h"

namespace ArtCore::testing {
namespace {

constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kYellow = 0xFFFF00,
                        kMagenta = 0xFF00FF, kCyan = 0x00FFFF, kWhite = 0xFFFFFF, kBlack = 0x000000;

class ArtScreenWindowTest : public engine::testing::WindowFixture {
protected:
    void SetUp() override {
        width_ = kWindowWidth;
        height_ = kWindowHeight;
        screen_ = "640x640x24";
        Infrastructure::Layout::LayoutControl::ResetForTests();
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        engine::ui::Screen::SetSafeArea(
            {0, kWindowBottom, kWindowWidth, kWindowHeight - kWindowTop - kWindowBottom});
    }
    void TearDown() override {
        WindowFixture::TearDown();
        Infrastructure::Layout::LayoutControl::ResetForTests();
    }

    // Window pixels of a point in world units, the origin at the window's centre.
    Vector2 Pixels(Vector2 units) const {
        return {units.x * unit_ + kWindowWidth / 2.0f, units.y * unit_ + kWindowHeight / 2.0f};
    }
    static std::uint32_t At(const Shot& shot, Vector2 pixels) {
        return shot.At(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
    }

    float unit_ = 1;
};

TEST_F(ArtScreenWindowTest, TheWindowGivesTheHeadlessNumbersAndDrawsTheLayoutThere) {
    ASSERT_EQ(engine::ui::Screen::Width(), kWindowWidth);
    ASSERT_EQ(engine::ui::Screen::Height(), kWindowHeight);
    // The canvas shows world units as the scene camera does: its height is twice the camera's
    // orthographic size. It is made before the screen, which lays out what is in the scene.
    auto* canvas = engine::ui::RectTransform::Create("Canvas")->GetGameObject();
    auto* drawn = canvas->AddComponent<engine::ui::Canvas>();
    const auto t = BuildTestLayout(canvas);
    const auto& m = kWindowMetrics;
    EXPECT_NEAR(t.screen->screenCamera->OrthographicSize(), m.orthographicSize, 1e-3);
    unit_ = kWindowHeight / (2 * t.screen->screenCamera->OrthographicSize());
    drawn->SetScaleFactor(unit_);
    EXPECT_EQ(t.screen->IsPad(), m.pad);
    EXPECT_NEAR(t.screen->GetScreenWidth(), m.width, 1e-3);
    EXPECT_NEAR(t.screen->GetScreenHeight(), m.height, 1e-3);
    EXPECT_NEAR(t.screen->GetSafeAreaTop(), m.top, 1e-3);
    EXPECT_NEAR(t.screen->GetSafeAreaBottom(), m.bottom, 1e-3);
    EXPECT_NEAR(t.screen->GetSafeAreaCenterY(), m.centerY, 1e-3);
    const auto header = ArtViewExtend::GetLocalXY(t.header->GetTransform());
    EXPECT_NEAR(header.x, kHeaderAt.x, 1e-3);
    EXPECT_NEAR(header.y, kHeaderAt.y, 1e-3);
    const auto column = ArtViewExtend::GetLocalXY(t.column->GetTransform());
    EXPECT_NEAR(column.y, kColumnAt.y, 1e-3);
    engine_->RunFrames(2);

    Shot shot = Screenshot("art_screen_layout.png");
    ASSERT_EQ(shot.width, kWindowWidth);
    EXPECT_EQ(At(shot, Pixels(kHeaderAt)), kRed) << "the header under the safe top";
    EXPECT_EQ(At(shot, Pixels({kHeaderAt.x + 5.5f, kHeaderAt.y})), kRed) << "across the whole width";
    EXPECT_EQ(At(shot, Pixels({0, m.height / 2 - m.top / 2})), kBlack) << "nothing in the top inset";
    EXPECT_EQ(At(shot, Pixels(kBadgeAt)), kGreen);
    EXPECT_EQ(At(shot, Pixels(kColumnAt)), kBlue);
    EXPECT_EQ(At(shot, Pixels({kColumnAt.x, kColumnAt.y + kColumnSize.y / 2 - 0.2f})), kBlue);
    EXPECT_EQ(At(shot, Pixels({kColumnAt.x, kColumnAt.y + kColumnSize.y / 2 + 0.2f})), kBlack)
        << "the column ends 2 below the safe top";
    EXPECT_EQ(At(shot, Pixels(kCardAt + kCardTopAt)), kYellow) << "top rule: the card's upper part";
    EXPECT_EQ(At(shot, Pixels(kCardAt + kCardBottomAt)), kMagenta) << "bottom rule: its lower part";
    EXPECT_EQ(At(shot, Pixels(kCardAt + kCardLeftAt)), kCyan) << "left rule: inside its left edge";
    EXPECT_EQ(At(shot, Pixels({kCardAt.x - 2.3f, kCardAt.y + 2.8f})), kWhite) << "the card's corner";
    EXPECT_EQ(At(shot, Pixels({kCardAt.x - 2.7f, kCardAt.y})), kBlack) << "nothing left of the card";
}

}  // namespace
}  // namespace ArtCore::testing
