// The window backend draws the canvas under a virtual display that the test starts itself. A
// machine without Xvfb skips the test, except in CI, where a missing Xvfb is a failure.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/texture2d.h"
#include "engine/tests/window_fixture.h"
#include "engine/window/window_renderer.h"

namespace {

using namespace engine;
using namespace engine::ui;

class UiWindowTest : public engine::testing::WindowFixture {};

// A solid-colour texture of 12 x 12 with a 4-pixel white border, for the sliced frame.
std::shared_ptr<Sprite> FrameSprite() {
    std::vector<std::uint8_t> rgba(12 * 12 * 4);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool edge = x < 4 || y < 4 || x >= 8 || y >= 8;
            auto* p = &rgba[static_cast<std::size_t>(y * 12 + x) * 4];
            p[0] = edge ? 255 : 0;
            p[1] = edge ? 255 : 0;
            p[2] = edge ? 255 : 255;
            p[3] = 255;
        }
    auto texture = std::make_shared<ui::Texture2D>(12, 12, std::move(rgba), "frame");
    SpriteBorder border{4, 4, 4, 4};
    return Sprite::Create(texture, Rect{0, 0, 12, 12}, {0.5f, 0.5f}, 100, border, "frame");
}

TEST_F(UiWindowTest, DrawsImagesASlicedFrameTextAndAMaskAndTakesAScreenshot) {
    auto* root = RectTransform::Create("canvas");
    root->GetGameObject()->AddComponent<Canvas>();

    // A red image, bottom-left of the window (canvas y runs up).
    auto* red = Box("red", root->GetGameObject(), {10, 10}, {60, 40});
    red->GetGameObject()->AddComponent<Image>()->SetColor({1, 0, 0, 1});

    // A sliced frame: white border, blue middle.
    auto* frame = Box("frame", root->GetGameObject(), {100, 10}, {80, 80});
    auto* frameImage = frame->GetGameObject()->AddComponent<Image>();
    frameImage->SetSprite(FrameSprite());
    frameImage->SetType(Image::Type::Sliced);

    // A mask of 40 x 40 holding a green image of 100 x 100: only the masked part shows.
    auto* maskBox = Box("mask", root->GetGameObject(), {200, 10}, {40, 40});
    maskBox->GetGameObject()->AddComponent<Image>()->SetColor({0, 0, 0, 1});
    maskBox->GetGameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    auto* green = Box("green", maskBox->GetGameObject(), {0, 0}, {100, 100});
    green->GetGameObject()->AddComponent<Image>()->SetColor({0, 1, 0, 1});

    // White text near the top.
    auto* label = Box("label", root->GetGameObject(), {10, 150}, {300, 60});
    auto* text = label->GetGameObject()->AddComponent<Text>();
    text->SetFont(Font::Default());
    text->SetFontSize(40);
    text->SetColor({1, 1, 1, 1});
    text->SetText("HELLO");

    engine_->RunFrames(2);
    int w = 0, h = 0;
    window_->ReadPixels(&w, &h);
    ASSERT_EQ(w, 320);
    ASSERT_EQ(h, 240);
    auto y = [h](int canvasY) { return h - 1 - canvasY; };

    EXPECT_EQ(PixelAt(30, y(30)), 0xFF0000FFu) << "inside the red image";
    EXPECT_EQ(PixelAt(5, y(5)), 0x000000FFu) << "beside it";
    EXPECT_EQ(PixelAt(102, y(12)), 0xFFFFFFFFu) << "the frame's border";
    EXPECT_EQ(PixelAt(140, y(50)), 0x0000FFFFu) << "the frame's middle";
    EXPECT_EQ(PixelAt(220, y(30)), 0x00FF00FFu) << "green inside the mask";
    EXPECT_EQ(PixelAt(260, y(30)), 0x000000FFu) << "green cut off outside the mask";
    EXPECT_EQ(PixelAt(220, y(80)), 0x000000FFu) << "green cut off above the mask";

    int lit = 0;
    for (int py = y(209); py <= y(150); ++py)
        for (int px = 10; px < 310; ++px) lit += (PixelAt(px, py) >> 8) != 0;
    EXPECT_GT(lit, 100) << "the text drew pixels";

    const auto file = std::filesystem::path(::testing::TempDir()) / "ui_window_test.png";
    window_->SaveScreenshot(file);
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto decoded = engine::DecodeImage(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 320);
    EXPECT_EQ(decoded->height, 240);
    std::filesystem::remove(file);
}

}  // namespace
