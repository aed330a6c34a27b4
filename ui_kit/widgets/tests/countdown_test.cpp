// The countdown views on the one-second tick, under the manual clock and a fixed wall clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/pattern/singleton_registry.h"
#include "core/platform/date_time_utils.h"
#include "core/timer/game_timer.h"
#include "core/timer/grand_tick_timer.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"
#include "testing/log_capture.h"
#include "ui_kit/widgets/countdown/art_countdown.h"
#include "ui_kit/widgets/countdown/art_countdown_tick_view.h"

namespace ArtCore {
namespace {

using QxFramework::DateTimeUtils;

// Checks the text format of a countdown, the view that runs on the one-second tick, and an older
// view that runs on engine time. For the tick view a test starts a countdown, calls Second() to
// move the fixed wall clock and run frames until the tick arrives, and then reads the labels
// through Shown(). The finish action of every view adds to one shared counter, so double or late
// finishes show up as a wrong count.
struct TextCase {
    std::string name;
    int seconds;
    std::string text;
};

class TimeTextTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(TimeTextTable, DaysAndHoursFromOneDayElseHoursMinutesSeconds) {
    EXPECT_EQ(ArtCountdownTickView::GetTimerStrForActivity(GetParam().seconds), GetParam().text);
}

// The form changes at 86400 seconds. 3725 is 1 x 3600 + 2 x 60 + 5 and gives 01:02:05, while 90061
// is a day, an hour, a minute and a second, of which only 1d 1h is written.
INSTANTIATE_TEST_SUITE_P(
    Seconds, TimeTextTable,
    ::testing::Values(TextCase{"Zero", 0, "00:00:00"}, TextCase{"Mixed", 3725, "01:02:05"},
                      TextCase{"LastSecondOfADay", 86399, "23:59:59"}, TextCase{"OneDay", 86400, "1d 0h"},
                      TextCase{"DayAndHour", 90000, "1d 1h"}, TextCase{"DayHourMinute", 90061, "1d 1h"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

class CountdownTest : public ::testing::Test {
protected:
    // Timers left by an earlier test are dropped first. The clock is set in milliseconds to a
    // whole second, and the fixed offset keeps local time independent of the machine's zone.
    CountdownTest() {
        GameTimer::DestroyAll();
        DateTimeUtils::SetUtcNowForTests(1'700'000'000'000);
        DateTimeUtils::SetLocalOffsetForTests(std::chrono::hours(2));
    }
    // The engine is released in the body because members are destroyed only after it, by which
    // time the singletons would be gone. The real clock comes back last, when nothing under test
    // can still read it.
    ~CountdownTest() override {
        // Views leave the tick as the engine goes: before the tick itself goes.
        owned_.reset();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        GameTimer::DestroyAll();
        DateTimeUtils::ResetClockForTests();
    }

    static engine::ui::Text* Label(const char* name, engine::GameObject* parent) {
        return engine::ui::RectTransform::Create(name, parent)
            ->GetGameObject()
            ->AddComponent<engine::ui::Text>();
    }

    ArtCountdownTickView* TickView() {
        auto* object = engine::GameObject::Create("countdown");
        auto* view = object->AddComponent<ArtCountdownTickView>();
        view->timerText = Label("timer", object);
        view->timerTextShadow = Label("timerShadow", object);
        view->stateText = Label("state", object);
        view->stateTextShadow = Label("stateShadow", object);
        view->clockAni = object->AddComponent<engine::anim::Animator>();
        view->SetFinishText("Ended");
        // The action captures the fixture, so it must not outlive it, and all views of one test
        // count into the same number.
        view->SetFinishAction([this] { ++finished; });
        return view;
    }

    // One second on the wall clock, then frames until the tick that second brings.
    void Second() {
        // The counter joins the tick on the first call only; a second registration would count
        // every tick twice.
        if (!counting_) {
            GrandTickTimer::Instance().AddCallback(TimerCallbackType::Data,
                                                   [this](core::LocalDateTime) { ++ticks_; });
            counting_ = true;
        }
        // The wall clock moves before any frame runs, so the tick being waited for already sees
        // the new second.
        DateTimeUtils::AdvanceUtcNowForTests(1000);
        const int next = ticks_ + 1;
        engine.RunUntil([&] { return ticks_ >= next; });
    }

    // What shows: the timer text while running, "[state]" when finished.
    static std::string Shown(const ArtCountdownTickView* v) {
        // The main label decides whether the countdown counts as running, and the shadows, state
        // labels and clock animation must agree with it. Each call therefore checks the whole view
        // as well as reading it.
        const bool running = v->timerText->GetGameObject()->ActiveSelf();
        EXPECT_EQ(v->timerTextShadow->GetGameObject()->ActiveSelf(), running);
        EXPECT_EQ(v->stateText->GetGameObject()->ActiveSelf(), !running);
        EXPECT_EQ(v->stateTextShadow->GetGameObject()->ActiveSelf(), !running);
        EXPECT_EQ(v->clockAni->Enabled(), running);
        EXPECT_EQ(v->timerTextShadow->GetText(), v->timerText->GetText());
        return running ? v->timerText->GetText() : "[" + v->stateText->GetText() + "]";
    }

    corvane::testing::LogCapture log;
    // Held by pointer so the destructor can end it early. The reference below binds to it and so
    // must be declared after it.
    std::unique_ptr<engine::Engine> owned_ = std::make_unique<engine::Engine>();
    engine::Engine& engine = *owned_;
    int finished = 0;

private:
    bool counting_ = false;
    int ticks_ = 0;
};

TEST_F(CountdownTest, CountsDownOnTheTickAndFinishesOnceAFullSecondPastTheEnd) {
    auto* view = TickView();
    // The first text is written by this call, before any tick.
    view->PlayCountdown(5);
    std::vector<std::string> shown{Shown(view)};
    for (int i = 0; i < 8; ++i) {
        Second();
        shown.push_back(Shown(view));
    }
    // The fifth second brings 00:00:00 and only the sixth brings the finished state, so zero stays
    // visible for a full second.
    EXPECT_EQ(shown, (std::vector<std::string>{"00:00:05", "00:00:04", "00:00:03", "00:00:02", "00:00:01",
                                               "00:00:00", "[Ended]", "[Ended]", "[Ended]"}));
    EXPECT_EQ(finished, 1) << "once, not on every later tick";

    view->PlayCountdown(90061);
    EXPECT_EQ(Shown(view), "1d 1h");
    // This replaces the long countdown. Two seconds finish on the third tick, and the two further
    // ticks would expose a second call.
    view->PlayCountdown(2);
    for (int i = 0; i < 5; ++i) Second();
    EXPECT_EQ(finished, 2) << "a new countdown finishes again";
}

TEST_F(CountdownTest, NoFinishActionForAZeroCountdownNorBeforeTheFirstOne) {
    auto* idle = TickView();
    for (int i = 0; i < 3; ++i) Second();
    EXPECT_EQ(finished, 0) << "nothing counts before the first countdown";

    auto* view = TickView();
    view->PlayCountdown(30);
    Second();
    // Zero and negative lengths go straight to the finished state without calling the action, and
    // they also cancel the 30 seconds still running.
    for (int seconds : {0, -4}) {
        view->PlayCountdown(seconds);
        EXPECT_EQ(Shown(view), "[Ended]");
    }
    // The cancelled countdown would have finished within 30 more seconds, so 40 are enough to
    // reveal it.
    for (int i = 0; i < 40; ++i) Second();
    EXPECT_EQ(finished, 0) << "the stopped countdown never finishes later";
    EXPECT_FALSE(idle->IsFinished());
}

TEST_F(CountdownTest, ADisabledViewDoesNotTickAndResumesFromTheSameEnd) {
    auto* view = TickView();
    view->PlayCountdown(10);
    Second();
    EXPECT_EQ(Shown(view), "00:00:09");
    view->GetGameObject()->SetActive(false);
    for (int i = 0; i < 4; ++i) Second();
    EXPECT_EQ(view->timerText->GetText(), "00:00:09") << "no tick while disabled";
    view->GetGameObject()->SetActive(true);
    // One second before the pause, four during it and this one make six, and 10 - 6 leaves
    // 00:00:04. The view works from the end time, not from the number of ticks it received.
    Second();
    EXPECT_EQ(Shown(view), "00:00:04") << "the time away counts";
    view->GetGameObject()->SetActive(false);
    for (int i = 0; i < 10; ++i) Second();
    view->GetGameObject()->SetActive(true);
    // The end passed while the view was disabled, so the first tick after the return finishes it,
    // once.
    Second();
    EXPECT_EQ(Shown(view), "[Ended]");
    EXPECT_EQ(finished, 1);

    view->PlayCountdown(2);
    engine::Object::Destroy(view->GetGameObject());
    // The countdown would have finished on the third of these seconds had the view still been on
    // the tick.
    for (int i = 0; i < 4; ++i) Second();
    EXPECT_EQ(finished, 1) << "a destroyed view has left the tick";
}

TEST_F(CountdownTest, TheOlderCountdownWritesEveryLabelAndOnlyItsNewestRun) {
    auto* object = engine::GameObject::Create("older");
    auto* view = object->AddComponent<ArtCountdown>();
    auto* a = Label("a", object);
    auto* b = Label("b", object);
    view->countdownTexts = {a, b};
    view->SetSeconds(3);
    // No frame runs between the two calls, so both runs are pending and only the later one may
    // write.
    view->SetSeconds(10);
    engine.RunFrames(2);
    EXPECT_EQ(a->GetText(), "00:00:10");
    EXPECT_EQ(b->GetText(), "00:00:10");
    // Just over three seconds of frames take 10 down to 7. The wall clock is not moved here: this
    // view counts engine time.
    engine.RunFrames(60 * 3 + 5);
    EXPECT_EQ(a->GetText(), "00:00:07") << "the first run stopped at its next step";
    view->SetSeconds(0);
    engine.RunFrames(2);
    EXPECT_EQ(a->GetText(), "00:00:00");
    // Two more seconds show that neither the replaced run nor a count below zero changes the text.
    engine.RunFrames(120);
    EXPECT_EQ(a->GetText(), "00:00:00");
    // Hours are not turned into days here: 360000 / 3600 is 100, written in full.
    EXPECT_EQ(ArtCountdown::TimeText(360000), "100:00:00");
}

}  // namespace
}  // namespace ArtCore
