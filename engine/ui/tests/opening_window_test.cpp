// A window opened on a thread of its own while the game starts: under a virtual display of the
// test's own, its GL context is made on that thread and drawn with on the main one. A machine
// without Xvfb skips these tests, except in CI, where a missing Xvfb is a failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/engine.h"
#include "engine/platform/dialogs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/tests/window_fixture.h"
#include "engine/ui/window/window_dialogs.h"
#include "engine/ui/window/window_renderer.h"

namespace {

using namespace engine;
using namespace engine::ui;

class OpeningWindowTest : public engine::testing::WindowFixture {
protected:
    OpeningWindowTest() { openWindow_ = false; }
    void SetUp() override {
        WindowFixture::SetUp();
        options_.width = width_;
        options_.height = height_;
    }
    void TearDown() override {
        engine_.reset();
        Dialogs::SetWindowPresenter(nullptr);
        WindowFixture::TearDown();
    }

    WindowOptions options_;
};

// The renderer SDL picks under Xvfb draws through GL: the context the opening thread made is
// let go there and taken up by the thread that draws.
TEST_F(OpeningWindowTest, TheScreenTakesTheWindowsSizeAndFramesAfterTheOpeningDrawInIt) {
    auto opening = std::make_unique<OpeningWindow>(options_);
    EXPECT_NE(dynamic_cast<WindowDialogPresenter*>(Dialogs::Service().get()), nullptr)
        << "a dialog asked for while the window opens waits for it, not on the terminal";
    std::string why;
    ASSERT_TRUE(opening->WaitForSize(&why)) << why;
    EXPECT_EQ(Screen::Width(), 320);
    EXPECT_EQ(Screen::Height(), 240);

    OpeningWindow* raw = opening.get();
    engine_->SetRenderer(std::move(opening));
    RedCanvas();
    engine_->RunFrames(1);  // drawn in the window or nowhere, as the opening goes
    WindowRenderer* window = raw->Wait(&why);
    ASSERT_NE(window, nullptr) << why;
    EXPECT_EQ(raw->Wait(), window) << "one window, however often it is waited for";
    window->SetKeepLastFrame(true);
    engine_->RunFrames(2);

    int width = 0, height = 0;
    const auto rgba = window->ReadPixels(&width, &height);
    ASSERT_EQ(width, 320);
    ASSERT_EQ(height, 240);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{160, 120}, std::pair{319, 239}}) {
        const auto* p = &rgba[static_cast<std::size_t>(y * width + x) * 4];
        EXPECT_EQ((std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2], 0xFF0000u)
            << "at " << x << ", " << y;
    }
    EXPECT_GE(window->LastQuadCount(), 1u);
    EXPECT_NE(dynamic_cast<WindowDialogPresenter*>(Dialogs::Service().get()), nullptr);

    engine_.reset();  // closes the window
    EXPECT_NE(dynamic_cast<TerminalDialogService*>(Dialogs::Service().get()), nullptr);
}

TEST_F(OpeningWindowTest, AWindowNeverDrawnInClosesWithItAndAnotherOpensAfter) {
    std::make_unique<OpeningWindow>(options_).reset();  // still opening when it goes
    {
        OpeningWindow sized(options_);
        ASSERT_TRUE(sized.WaitForSize());
    }
    EXPECT_NE(dynamic_cast<TerminalDialogService*>(Dialogs::Service().get()), nullptr);

    options_.software = true;
    std::string why;
    auto again = WindowRenderer::TryOpen(options_, &why);
    ASSERT_TRUE(again) << why;
    again->SetKeepLastFrame(true);
    engine_->SetRenderer(std::move(again));
    RedCanvas();
    engine_->RunFrames(1);
}

TEST_F(OpeningWindowTest, WithoutADisplayItSaysWhyAndFramesGoNowhere) {
    ::unsetenv("DISPLAY");
    auto opening = std::make_unique<OpeningWindow>(options_);
    std::string why;
    EXPECT_FALSE(opening->WaitForSize(&why));
    EXPECT_EQ(why, "no display");
    why.clear();
    EXPECT_EQ(opening->Wait(&why), nullptr);
    EXPECT_EQ(why, "no display");
    EXPECT_NE(dynamic_cast<TerminalDialogService*>(Dialogs::Service().get()), nullptr)
        << "dialogs no longer wait for a window that is not coming";

    engine_->SetRenderer(std::move(opening));
    RedCanvas();
    engine_->RunFrames(2);
    EXPECT_EQ(Screen::Width(), 1080) << "the screen keeps its size";
}

}  // namespace
