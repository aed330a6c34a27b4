// The shipped text bubble drawn in a real window under a virtual display: near the right edge
// and near the top-left it stays on screen, shows its text and points its arrow at the anchor.
// A machine without Xvfb skips the test, except in CI.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/pattern/singleton_registry.h"
#include "engine/ui/tests/window_fixture.h"
#include "home/bubbles/tests/tile_bubble_fixture.h"
#include "home/bubbles/text_bubble.h"
#include "ui_kit/widgets/bubble/bubble_params.h"

namespace ArtTile::ArtBubble::Bubble {
namespace {

using namespace tilebubble_testing;

class TextBubbleWindowTest : public engine::testing::WindowFixture {
protected:
    TextBubbleWindowTest() {
        width_ = 270;
        height_ = 480;
    }
    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        ArtCore::RegisterArtViewComponents();
        RegisterTileBubbleComponents();
        BubbleManager::Instance().RegisterPrefabPath("ArtTextBubble", FileProvider());
    }
    void TearDown() override {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        WindowFixture::TearDown();
    }

    TextBubbleBodyView* ShowAt(Vector2 at, const std::string& text) {
        auto* anchor = AnchorAt(at);
        BubbleManager::Instance().ShowBubble(
            std::make_shared<ArtCore::ArtTextBubbleParam>(text, 0, 0, anchor, nullptr, 0.35f));
        engine_->RunFrames(3);
        auto* bubble = dynamic_cast<ArtTextBubble*>(BubbleManager::Instance().Controller().CurrentBubble());
        return bubble ? bubble->bubble.Get() : nullptr;
    }

    // The body's colour (cream) and the text's (dark brown), with room for blending.
    static bool IsBody(std::uint32_t rgb) { return (rgb >> 16) > 0xF0 && ((rgb >> 8) & 0xFF) > 0xE8; }
    static bool IsInk(std::uint32_t rgb) { return (rgb >> 16) < 0xA0 && (rgb & 0xFF) < 0x90; }

    // Pixels of the body's rectangle on the shot, inset by a pixel.
    struct PixelRect {
        int x0, y0, x1, y1;
    };
    static PixelRect OnShot(const engine::Component* body) {
        const auto r = dynamic_cast<const engine::ui::RectTransform*>(body->GetTransform())->WorldRect();
        return {static_cast<int>(r.x) + 1, static_cast<int>(r.y) + 1, static_cast<int>(r.x + r.width) - 1,
                static_cast<int>(r.y + r.height) - 1};
    }
    static int Count(const Shot& shot, const PixelRect& r, bool (*what)(std::uint32_t)) {
        int n = 0;
        for (int y = r.y0; y <= r.y1; ++y)
            for (int x = r.x0; x <= r.x1; ++x) n += what(shot.At(x, y));
        return n;
    }
    // The columns with a body pixel in the body's middle rows (the arrow sticks out of its edges).
    static void BodyColumns(const Shot& shot, const PixelRect& r, int& first, int& last) {
        first = shot.width;
        last = -1;
        const int third = (r.y1 - r.y0) / 3;
        for (int x = 0; x < shot.width; ++x)
            for (int y = r.y0 + third; y <= r.y1 - third; ++y)
                if (IsBody(shot.At(x, y))) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                    break;
                }
    }
};

TEST_F(TextBubbleWindowTest, NearTheRightEdgeAndTheTopItStaysOnScreenWithItsText) {
    const float unit = static_cast<float>(width_) / 11.7f;
    const int margin = static_cast<int>(0.35f * unit);
    struct Case {
        const char* shot;
        Vector2 anchor;
    };
    for (const Case c :
         {Case{"text_bubble_right_edge.png", {5.6f, -3}}, Case{"text_bubble_top_left.png", {-5.5f, 9.6f}}}) {
        SCOPED_TRACE(c.shot);
        auto* body = ShowAt(c.anchor, "Match three tiles");
        ASSERT_NE(body, nullptr);
        const Shot shot = Screenshot(c.shot);
        ASSERT_EQ(shot.width, width_);
        const PixelRect r = OnShot(body);
        const int area = (r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1);
        EXPECT_GT(Count(shot, r, &IsBody), area / 2) << "the body is drawn";
        EXPECT_GT(Count(shot, r, &IsInk), 20) << "the text is drawn on it";
        int first = 0, last = 0;
        BodyColumns(shot, r, first, last);
        EXPECT_GE(first, margin - 1) << "clear of the left edge";
        EXPECT_LE(last, width_ - margin) << "clear of the right edge";
        EXPECT_GE(r.y0, 0);
        EXPECT_LE(r.y1, height_ - 1) << "inside the top";
        // The arrow sits on the body's near edge at the anchor's x.
        const Vector2 anchor = ToWorld(c.anchor);
        const bool below = c.anchor.y >= 0;
        const int edgeY = below ? r.y1 + 2 : r.y0 - 2;
        EXPECT_TRUE(IsBody(shot.At(static_cast<int>(anchor.x), edgeY))) << "the arrow at the anchor";
        BubbleManager::Instance().Controller()._HideBubble();
        engine_->RunFrames(1);
    }
}

}  // namespace
}  // namespace ArtTile::ArtBubble::Bubble
