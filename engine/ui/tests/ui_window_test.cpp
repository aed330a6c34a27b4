// The window backend draws the canvas under a virtual display that the test starts itself, fits
// its window to the display and shows dialogs in it. A machine without Xvfb skips the window
// tests, except in CI, where a missing Xvfb is a failure.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/platform/dialogs.h"
#include "engine/platform/url_opener.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/sprite.h"
#include "engine/ui/tests/window_fixture.h"
#include "engine/ui/text.h"
#include "engine/ui/texture.h"
#include "engine/ui/texture2d.h"
#include "engine/ui/window/window_dialogs.h"
#include "engine/ui/window/window_renderer.h"

namespace {

using namespace engine;
using namespace engine::ui;

class UiWindowTest : public engine::testing::WindowFixture {};

// A solid-colour texture of 12 x 12 with a 4-pixel white border, for the sliced frame.
std::shared_ptr<Sprite> FrameSprite() {
    std::vector<std::uint8_t> rgba(12 * 12 * 4);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            // The border takes columns and rows 0 to 3 and 8 to 11, which leaves a middle of 4 x
            // 4. Pixel (5, 2) is border because y is below 4; pixel (5, 5) is middle.
            const bool edge = x < 4 || y < 4 || x >= 8 || y >= 8;
            // Rows lie one after another with four bytes a pixel, so pixel (5, 5) starts at byte
            // (5 * 12 + 5) * 4 = 260.
            auto* p = &rgba[static_cast<std::size_t>(y * 12 + x) * 4];
            p[0] = edge ? 255 : 0;
            p[1] = edge ? 255 : 0;
            p[2] = edge ? 255 : 255;
            p[3] = 255;
        }
    auto texture = std::make_shared<ui::Texture2D>(12, 12, std::move(rgba), "frame");
    // Has to match the 4 pixels painted above, or the slices would cut through the white.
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
    // The mask's black image still gives the clip its shape but is not drawn itself.
    maskBox->GetGameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    // Reaches from 200 to 300 across and 10 to 110 up, while the mask ends at 240 and 50. The
    // samples at (260, 30) and (220, 80) would therefore be green without the clipping.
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
    const Shot shot = LastFrame();
    // Fatal on a mismatch, since the samples below are fixed positions that mean something else in
    // a window of another size.
    ASSERT_EQ(shot.width, 320);
    ASSERT_EQ(shot.height, 240);

    EXPECT_EQ(shot.At(30, 30), 0xFF0000u) << "inside the red image";
    EXPECT_EQ(shot.At(5, 5), 0x000000u) << "beside it";
    EXPECT_EQ(shot.At(102, 12), 0xFFFFFFu) << "the frame's border";
    EXPECT_EQ(shot.At(140, 50), 0x0000FFu) << "the frame's middle";
    EXPECT_EQ(shot.At(220, 30), 0x00FF00u) << "green inside the mask";
    EXPECT_EQ(shot.At(260, 30), 0x000000u) << "green cut off outside the mask";
    EXPECT_EQ(shot.At(220, 80), 0x000000u) << "green cut off above the mask";

    // Glyph shapes depend on the font, so the test only counts pixels that are not black in the
    // label's 300 x 60 area.
    int lit = 0;
    for (int y = 150; y < 210; ++y)
        for (int x = 10; x < 310; ++x) lit += shot.At(x, y) != 0;
    EXPECT_GT(lit, 100) << "the text drew pixels";

    const auto saved = Screenshot("ui_window_test.png");
    EXPECT_EQ(saved.width, 320);
    EXPECT_EQ(saved.height, 240);
}

// A phone-shaped window wanted on a display too small for it.
class UiWindowFitTest : public engine::testing::WindowFixture {
protected:
    // The constructor runs before SetUp, so these sizes are in place by then. Height is the
    // tighter limit: 600 / 1280 is less than 800 / 720.
    UiWindowFitTest() {
        width_ = 720;
        height_ = 1280;
        screen_ = "800x600x24";
    }
};

TEST_F(UiWindowFitTest, TheWindowShrinksToTheDisplayKeepingItsShapeAndTheCanvasFollows) {
    RedCanvas();

    engine_->RunFrames(1);
    const Shot frame = LastFrame();
    EXPECT_EQ(frame.height, 600) << "as tall as the display allows";
    // 720 * 600 / 1280 is 337.5, and the half pixel is dropped.
    EXPECT_EQ(frame.width, 337) << "720 x 1280 scaled by 600 / 1280";
    // Screen has to report the shrunken size, not the one asked for, or code that reads it would
    // lay out for 720 x 1280.
    EXPECT_EQ(Screen::Width(), frame.width);
    EXPECT_EQ(Screen::Height(), frame.height);
    // A canvas-filling image covers the window to its far corner.
    EXPECT_EQ(frame.At(0, 0), 0xFF0000u);
    EXPECT_EQ(frame.At(frame.width - 1, frame.height - 1), 0xFF0000u);
}

TEST_F(UiWindowTest, WhileTheWindowIsOpenDialogsGoToItsMessageBoxes) {
    EXPECT_NE(dynamic_cast<WindowDialogPresenter*>(Dialogs::Service().get()), nullptr);
    auto scripted = std::make_shared<ScriptedDialogService>();
    Dialogs::SetService(scripted);
    EXPECT_EQ(Dialogs::Service(), scripted) << "an installed service comes first";
    // Takes the scripted service out again; it would otherwise still come first once the window is
    // closed.
    Dialogs::SetService(nullptr);

    engine_.reset();  // closes the window
    EXPECT_NE(dynamic_cast<TerminalDialogService*>(Dialogs::Service().get()), nullptr);
}

// The window's presenter with the message box replaced: it answers from a script of buttons,
// -1 for a box closed without one and -2 for a box that cannot be shown.
class WindowDialogPresenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        presenter_ = std::make_shared<WindowDialogPresenter>(
            [this](const Dialog& dialog) {
                // Recorded before the answer is looked up, so the newest box's index is size - 1
                // and a box that then throws is counted too.
                boxes_.push_back(dialog.title);
                const int answer = script_.at(boxes_.size() - 1);
                if (answer == -2) throw std::runtime_error("no message boxes here");
                return answer;
            },
            fallback_);
    }
    // Runs even after a failed assertion. The presenter's lambda holds this fixture, so it must
    // not stay installed after the test.
    void TearDown() override { Dialogs::SetWindowPresenter(nullptr); }

    void Show(const std::string& title) {
        // Each answer is noted as title and button index, so LATER on the first box becomes "first
        // 1".
        presenter_->Show(
            {title, "Read <a href=\"https://p.example\">this</a>.", {"CONTINUE", "LATER"}, 0},
            [this, title](int button) { answers_.push_back(title + " " + std::to_string(button)); });
    }

    Engine engine_;
    std::vector<int> script_;
    std::vector<std::string> boxes_;
    std::vector<std::string> answers_;
    std::shared_ptr<ScriptedDialogService> fallback_ = std::make_shared<ScriptedDialogService>();
    std::shared_ptr<WindowDialogPresenter> presenter_;
};

TEST_F(WindowDialogPresenterTest, BoxesWaitForTheFrameAndAnswersComeInALaterOne) {
    // One entry for each box in the order shown: LATER, closed without a choice, and a box that
    // throws.
    script_ = {1, -1, -2};
    Show("first");
    Show("closed");
    Show("unshowable");
    EXPECT_TRUE(boxes_.empty()) << "never inside Show";
    EXPECT_EQ(presenter_->PendingCount(), 3u);

    presenter_->ShowPending();
    EXPECT_EQ(boxes_, (std::vector<std::string>{"first"})) << "one box a frame";
    EXPECT_TRUE(answers_.empty()) << "never inside the frame that showed it";
    // The Tick delivers the answer, so a dialog's callback runs outside the call that showed the
    // box.
    engine_.Tick(1 / 60.0);
    EXPECT_EQ(answers_, (std::vector<std::string>{"first 1"}));

    // The closed box leaves the queue, but its callback is not called.
    presenter_->ShowPending();
    engine_.Tick(1 / 60.0);
    EXPECT_EQ(answers_.size(), 1u) << "closing the box chooses nothing";

    // The third box throws; the presenter catches that and passes the dialog to the fallback,
    // whose choice still reaches the original callback.
    presenter_->ShowPending();
    ASSERT_EQ(fallback_->OpenCount(), 1u) << "a box that cannot be shown is asked elsewhere";
    fallback_->Choose(0);
    engine_.Tick(1 / 60.0);
    EXPECT_EQ(answers_, (std::vector<std::string>{"first 1", "unshowable 0"}));

    presenter_->ShowPending();
    // A fourth box would raise the count, so an empty queue has to be a no-op.
    EXPECT_EQ(boxes_.size(), 3u) << "nothing left to show";
    // A dialog without buttons could not be answered, so Show refuses it before it joins the
    // queue.
    EXPECT_THROW(presenter_->Show({"none", "m", {}, 0}, [](int) {}), std::invalid_argument);
    EXPECT_EQ(presenter_->PendingCount(), 0u);
}

// A message box holds no links: each is a button after the dialog's own, which opens the page
// and brings the box back.
TEST_F(WindowDialogPresenterTest, ALinksButtonOpensItsPageAndTheBoxComesBack) {
    auto opener = std::make_shared<ScriptedUrlOpener>();
    UrlOpener::SetService(opener);
    std::vector<std::vector<std::string>> buttons;
    presenter_ = std::make_shared<WindowDialogPresenter>(
        [&](const Dialog& dialog) {
            buttons.push_back(dialog.buttons);
            // Indexes run on from the dialog's own buttons: CONTINUE 0, LATER 1, the first link 2,
            // the second 3. The script thus opens the terms, then the policy, then answers
            // CONTINUE.
            return std::vector<int>{3, 2, 0}.at(buttons.size() - 1);
        },
        fallback_);
    presenter_->Show({"consent",
                      "Our <a href=\"file:///c/Legal/privacy.html\">Privacy Policy </a>and "
                      "<a href=\"file:///c/Legal/terms.html\">Terms of Service</a>.",
                      {"CONTINUE", "LATER"},
                      0},
                     [this](int button) { answers_.push_back(std::to_string(button)); });
    // A single call and Tick are enough for all three boxes, unlike separate dialogs, which take
    // one call each.
    presenter_->ShowPending();
    engine_.Tick(1 / 60.0);
    // Put back before the checks, because a failed ASSERT leaves the test early and the service is
    // shared by the whole process.
    UrlOpener::SetService(nullptr);

    ASSERT_EQ(buttons.size(), 3u);
    // The link's text ends in a space in the message, which its button drops.
    EXPECT_EQ(buttons[0],
              (std::vector<std::string>{"CONTINUE", "LATER", "Privacy Policy", "Terms of Service"}));
    // The pages come in the order of the presses, not of the links in the text.
    EXPECT_EQ(opener->Opened(),
              (std::vector<std::string>{"file:///c/Legal/terms.html", "file:///c/Legal/privacy.html"}));
    EXPECT_EQ(answers_, std::vector<std::string>{"0"}) << "only the dialog's own buttons answer";
}

TEST_F(WindowDialogPresenterTest, AWindowsPresenterIsUsedUntilItIsRemoved) {
    script_ = {0};
    Dialogs::SetWindowPresenter(presenter_);
    Dialogs::Show({"consent", "m", {"CONTINUE"}, 0},
                  [this](int b) { answers_.push_back(std::to_string(b)); });
    EXPECT_EQ(presenter_->PendingCount(), 1u);
    // Removed while its dialog is still pending: the next lookup already gives the terminal
    // service.
    Dialogs::SetWindowPresenter(nullptr);
    EXPECT_NE(dynamic_cast<TerminalDialogService*>(Dialogs::Service().get()), nullptr);
}

}  // namespace
