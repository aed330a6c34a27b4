#pragma once
// A test with a real window: a virtual display of its own, DISPLAY pointed at it, a fresh
// engine drawing into a software-rendered window that keeps its last frame. A machine without
// Xvfb skips the test, except in CI, where a missing Xvfb is a failure. A fixture that needs
// more set-up overrides SetUp, calls WindowFixture::SetUp() and stops when the test was skipped
// or failed (IsSkipped(), HasFatalFailure()). One that opens its window itself sets openWindow_
// to false in its constructor.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/tests/virtual_display.h"
#include "engine/ui/texture.h"
#include "engine/ui/window/window_renderer.h"
#include "testing/files.h"
#include "testing/temp_dir.h"

namespace engine::testing {

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OnPath("Xvfb")) {
            if (std::getenv("CI")) FAIL() << "Xvfb is missing; the set-up script installs it";
            GTEST_SKIP() << "Xvfb is not installed";
        }
        std::string why;
        display_ = VirtualDisplay::Start(&why, screen_);
        ASSERT_TRUE(display_) << why;
        oldDisplay_ = Env("DISPLAY");
        ::setenv("DISPLAY", display_->Name().c_str(), 1);
        engine_ = std::make_unique<Engine>();
        if (!openWindow_) return;
        WindowOptions options;
        options.width = width_;
        options.height = height_;
        options.software = true;
        auto window = WindowRenderer::TryOpen(options, &why);
        ASSERT_TRUE(window) << why;
        window_ = window.get();
        window_->SetKeepLastFrame(true);
        engine_->SetRenderer(std::move(window));
    }
    void TearDown() override {
        engine_.reset();
        ui::Screen::Reset();
        SetOrRestore("DISPLAY", oldDisplay_);
        display_.reset();
    }

    // A canvas whose one image covers it in red.
    static void RedCanvas() {
        auto* root = ui::RectTransform::Create("canvas");
        root->GetGameObject()->AddComponent<ui::Canvas>();
        auto* fill = ui::RectTransform::Create("fill", root->GetGameObject());
        fill->SetAnchorMin({0, 0});
        fill->SetAnchorMax({1, 1});
        fill->SetSizeDelta({0, 0});
        fill->GetGameObject()->AddComponent<ui::Image>()->SetColor({1, 0, 0, 1});
    }

    // A rect of `size` whose bottom-left corner sits at `position` in its parent.
    static ui::RectTransform* Box(const std::string& name, GameObject* parent, ui::Vector2 position,
                                  ui::Vector2 size) {
        auto* rt = ui::RectTransform::Create(name, parent);
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition(position);
        rt->SetSizeDelta(size);
        return rt;
    }

    struct Shot {
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgba;
        // RGB at (x, y) from the bottom-left, as the canvas counts; 0 outside the shot.
        std::uint32_t At(int x, int canvasY) const {
            const int y = height - 1 - canvasY;
            if (x < 0 || y < 0 || x >= width || y >= height) return 0;
            const auto* p = &rgba[static_cast<std::size_t>(y * width + x) * 4];
            return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
        }
        // How many colours are drawn within w and h of (x, y), probed at every second pixel.
        std::size_t ColoursAround(int x, int canvasY, int w, int h) const {
            std::set<std::uint32_t> colours;
            for (int dx = -w; dx <= w; dx += 2)
                for (int dy = -h; dy <= h; dy += 2) colours.insert(At(x + dx, canvasY + dy));
            return colours.size();
        }
    };

    // The last kept frame, copied once: probe it as often as needed.
    Shot LastFrame() const {
        Shot shot;
        shot.rgba = window_->ReadPixels(&shot.width, &shot.height);
        return shot;
    }

    // Saves the last frame as a PNG and reads it back, as a player's screenshot would be. The file
    // stays in CORVANE_SCREENSHOT_DIR as "Suite.Test-name" when that is set, else in a temporary
    // folder.
    Shot Screenshot(const std::string& name) const {
        std::optional<corvane::testing::TempDir> temp;
        std::filesystem::path file;
        if (const char* kept = std::getenv("CORVANE_SCREENSHOT_DIR"); kept && *kept) {
            const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
            std::string stem = test ? std::string(test->test_suite_name()) + "." + test->name() + "-" : "";
            for (char& c : stem)
                if (c == '/') c = '_';
            std::error_code ec;
            std::filesystem::create_directories(kept, ec);
            file = std::filesystem::path(kept) / (stem + name);
        } else {
            temp.emplace("window-shot");
            file = *temp / name;
        }
        window_->SaveScreenshot(file);
        auto decoded = engine::DecodeImage(corvane::testing::ReadFile(file));
        Shot shot;
        if (!decoded) return shot;
        shot.width = decoded->width;
        shot.height = decoded->height;
        shot.rgba = std::move(decoded->rgba);
        return shot;
    }

    // The window's wanted size, and the virtual display's screen (width x height x depth).
    int width_ = 320;
    int height_ = 240;
    std::string screen_ = "640x480x24";
    // False for a test that opens its window itself.
    bool openWindow_ = true;
    std::unique_ptr<VirtualDisplay> display_;
    std::optional<std::string> oldDisplay_;
    std::unique_ptr<Engine> engine_;
    WindowRenderer* window_ = nullptr;
};

}  // namespace engine::testing
