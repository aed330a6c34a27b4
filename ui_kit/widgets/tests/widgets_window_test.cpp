// A countdown and an event progress bar in a real window under a virtual display, probed by
// pixels. A machine without Xvfb skips the test, except in CI, where a missing Xvfb is a failure.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/pattern/singleton_registry.h"
#include "core/platform/date_time_utils.h"
#include "core/timer/game_timer.h"
#include "core/timer/grand_tick_timer.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/tests/window_fixture.h"
#include "engine/ui/text.h"
#include "ui_kit/widgets/countdown/art_countdown_tick_view.h"
#include "ui_kit/widgets/progress/art_progress_view.h"

namespace ArtCore {
namespace {

using QxFramework::DateTimeUtils;

// Packed as 0xRRGGBB, the form that Shot::At results are compared with.
constexpr std::uint32_t kGreen = 0x00FF00, kRed = 0xFF0000, kBlack = 0x000000;

class WidgetsWindowTest : public engine::testing::WindowFixture {
protected:
    void SetUp() override {
        // Leftover timers are dropped and the clock is pinned before the window fixture starts, so
        // time moves only when the test advances it.
        GameTimer::DestroyAll();
        DateTimeUtils::SetUtcNowForTests(1'700'000'000'000);
        WindowFixture::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before a canvas is built.
        if (IsSkipped() || HasFatalFailure()) return;
        canvas_ = engine::ui::RectTransform::Create("Canvas")->GetGameObject();
        canvas_->AddComponent<engine::ui::Canvas>();
    }
    // The window fixture is torn down first, then the shared state that the test touched:
    // singletons, timers and the replaced clock.
    void TearDown() override {
        WindowFixture::TearDown();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        GameTimer::DestroyAll();
        DateTimeUtils::ResetClockForTests();
    }

    // The 200 by 40 box matters to the probes: they count pixels inside the same area.
    engine::ui::Text* Label(const char* name, engine::ui::Vector2 at, engine::ui::Color color) {
        auto* text = Box(name, canvas_, at, {200, 40})->GetGameObject()->AddComponent<engine::ui::Text>();
        text->SetFontSize(32);
        text->SetColor(color);
        return text;
    }

    // How many pixels of the colour lie in the rectangle (pixels from the bottom-left).
    static int Count(const Shot& shot, int x0, int y0, int x1, int y1, std::uint32_t color) {
        // The upper bounds are exclusive, so 20,150 to 220,190 covers 200 by 40 pixels. Only exact
        // colour matches add 1; blended glyph edges do not count.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += shot.At(x, y) == color;
        return n;
    }

    // One second of wall clock, then frames until the tick.
    void Second() {
        DateTimeUtils::AdvanceUtcNowForTests(1000);
        // The target is fixed before any frame runs, so ticks counted earlier cannot satisfy the
        // wait.
        const int next = ticks_ + 1;
        engine_->RunUntil([&] { return ticks_ >= next; });
    }

    engine::GameObject* canvas_ = nullptr;
    int ticks_ = 0;
};

TEST_F(WidgetsWindowTest, ACountdownAndAProgressBarDrawTheirTextsAndWidth) {
    // The callback captures the fixture and is not removed in the test body; the counter it raises
    // is what Second() waits on.
    GrandTickTimer::Instance().AddCallback(TimerCallbackType::Data,
                                           [this](core::LocalDateTime) { ++ticks_; });
    // The box starts with width 0, so any green seen later comes from the width that the progress
    // view sets.
    auto* barRect = Box("bar", canvas_, {20, 40}, {0, 20});
    auto* bar = barRect->GetGameObject()->AddComponent<::ArtView::Progress::ArtProgressView>();
    auto* fill = barRect->GetGameObject()->AddComponent<engine::ui::Image>();
    fill->SetColor({0, 1, 0, 1});
    bar->spriteRenderer = fill;
    bar->maxWidth = 200;
    bar->progressText = Label("count", {20, 70}, {1, 1, 1, 1});
    auto routine = bar->SetProgress(5, 10);
    bar->StartRoutine(std::move(routine));

    auto* countdown = engine::GameObject::Create("countdown", canvas_)->AddComponent<ArtCountdownTickView>();
    // Both labels share one box and differ only in colour, so green pixels there mean the time
    // left and red ones the finished text.
    countdown->timerText = Label("timer", {20, 150}, {0, 1, 0, 1});
    countdown->stateText = Label("state", {20, 150}, {1, 0, 0, 1});
    countdown->SetFinishText("END");
    countdown->PlayCountdown(2);
    engine_->RunFrames(2);

    EXPECT_EQ(bar->progressText->GetText(), "5/10");
    EXPECT_EQ(countdown->timerText->GetText(), "00:00:02");
    Shot running = Screenshot("widgets_running.png");
    ASSERT_EQ(running.width, 320);
    // Progress 5 of 10 with maxWidth 200 gives a width of 100, so the bar spans x 20 to 120. 115
    // lies just inside and 130 just outside, and y 50 is the middle of the 20 pixel height.
    EXPECT_EQ(running.At(30, 50), kGreen) << "the bar's filled half";
    EXPECT_EQ(running.At(115, 50), kGreen);
    EXPECT_EQ(running.At(130, 50), kBlack) << "nothing past half the width";
    EXPECT_GT(Count(running, 20, 70, 220, 100, 0xFFFFFF), 20) << "the count is drawn";
    EXPECT_GT(Count(running, 20, 150, 220, 190, kGreen), 20) << "the time left is drawn";
    EXPECT_EQ(Count(running, 20, 150, 220, 190, kRed), 0);

    // Four ticks for a countdown of two seconds leave room for the tick that finishes it.
    for (int i = 0; i < 4; ++i) Second();
    EXPECT_TRUE(countdown->IsFinished());
    // One more frame draws the changed labels before the screenshot is taken.
    engine_->RunFrames(1);
    Shot finished = Screenshot("widgets_finished.png");
    EXPECT_EQ(Count(finished, 20, 150, 220, 190, kGreen), 0) << "the time left is hidden";
    EXPECT_GT(Count(finished, 20, 150, 220, 190, kRed), 20) << "the finished text shows";
}

}  // namespace
}  // namespace ArtCore
