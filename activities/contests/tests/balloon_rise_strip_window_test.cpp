// The balloon rise's strip in a real window under a virtual display, probed by pixels: after a
// won level at 2 of 3 the balloon stands at the top of its row, no longer at the second mark.
// A machine without Xvfb skips the test, except in CI, where a missing Xvfb is a failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "activities/contests/balloon_rise/balloon_rise_strip.h"
#include "activities/contests/tests/balloon_rise_strip_support.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/tests/window_fixture.h"

namespace {

using Corvane::Activity::BalloonRise::BalloonRiseClientTaskData;
using Corvane::Activity::BalloonRise::BalloonRiseLevelProgressView;
using Corvane::Activity::BalloonRise::BalloonRiseStrip;
using Corvane::Activity::BalloonRise::LevelPopupEnum;

class BalloonRiseStripWindowTest : public engine::testing::WindowFixture {
protected:
    void SetUp() override {
        width_ = 600;
        height_ = 600;
        screen_ = "800x800x24";
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        RuvelCoroutine::ResetForTests();
        canvas_ = engine::ui::RectTransform::Create("Canvas")->GetGameObject();
        canvas_->AddComponent<engine::ui::Canvas>();
        popup_ = Box("Popup", canvas_, {0, 0}, {600, 600})->GetGameObject();
    }
    void TearDown() override {
        strip_.reset();
        RuvelCoroutine::ResetForTests();
        WindowFixture::TearDown();
    }
    // The balloon is red: much more red than green or blue.
    static bool Red(std::uint32_t rgb) {
        const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
        return r > 0xC0 && g < 0x80 && b < 0x80;
    }
    static bool Gold(std::uint32_t rgb) {
        const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
        return r > 0xE0 && g > 0xB0 && b < 0x70;
    }
    // The canvas height of the balloon's centre at this progress of a row of `max` in the middle.
    static int BalloonAt(float progress, int max) {
        const float row = BalloonRiseLevelProgressView::RowHeight;
        return static_cast<int>(300 + row * progress / static_cast<float>(max) - row / 2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->RunFrames(1);
    }

    engine::GameObject* canvas_ = nullptr;
    engine::GameObject* popup_ = nullptr;
    std::unique_ptr<BalloonRiseStrip> strip_;
};

TEST_F(BalloonRiseStripWindowTest, AWinAtTwoOfThreeDrawsTheBalloonAtTheTop) {
    if (IsSkipped() || HasFatalFailure()) return;
    BalloonRiseClientTaskData task;
    task.NoxProgress = 2;
    task.MaxProgress = 3;
    strip_ = std::make_unique<BalloonRiseStrip>(
        popup_, [task] { return std::optional(task); }, balloonrisetest::PackagedStripView());
    // In the middle of the window for the probes.
    static_cast<engine::ui::RectTransform*>(strip_->Object()->GetTransform())->SetAnchoredPosition({0, 0});
    strip_->InitView(Corvane::Home::Level::LevelType::Normal);
    strip_->ShowView(true);
    strip_->SetShowAniDelay(0.2f);
    strip_->PlayShowAnimation(LevelPopupEnum::Pass);
    Frames(2);
    const Shot before = LastFrame();
    EXPECT_TRUE(Red(before.At(300, BalloonAt(2, 3)))) << "placed at the snapshot's 2 of 3";
    EXPECT_FALSE(Red(before.At(300, BalloonAt(3, 3))));
    Frames(90);
    const Shot after = LastFrame();
    EXPECT_TRUE(Red(after.At(300, BalloonAt(3, 3)))) << "risen to the top";
    EXPECT_FALSE(Red(after.At(300, BalloonAt(2, 3))));
    EXPECT_TRUE(strip_->FullPlayed());
    EXPECT_TRUE(Gold(after.At(300 + 38, BalloonAt(3, 3)))) << "the completed task's glow around it";
    EXPECT_FALSE(Gold(before.At(300 + 38, BalloonAt(2, 3))));
}

}  // namespace
