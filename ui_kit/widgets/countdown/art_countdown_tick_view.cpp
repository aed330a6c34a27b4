/*
 * Shows the time left until a stored end time and switches between a running and a finished look.
 * PlayCountdown sets the end time and writes the first text; after that the shared UI timer calls
 * the date overload of TimerTick, which works out the rest anew and passes it to the seconds
 * overload or to Finish(). Nothing is counted down in a variable, so a late or missed tick causes
 * no drift.
 */
#include "ui_kit/widgets/countdown/art_countdown_tick_view.h"

#include <chrono>
#include <cstdio>

#include "core/timer/grand_tick_timer.h"
#include "ui_kit/views/art_view_extend.h"

namespace ArtCore {

namespace {

// TimerTick is overloaded, so the cast picks the one that takes a date. Adding and removing both
// build the callback here, from the same view and method.
GrandTickTimer::TickCallback TickOf(ArtCountdownTickView* view) {
    return {view, static_cast<void (ArtCountdownTickView::*)(core::LocalDateTime)>(
                      &ArtCountdownTickView::TimerTick)};
}

void SetActive(const engine::Ref<engine::ui::Text>& text, bool active) {
    if (text) ArtViewExtend::CheckAndSetActive(text->GetGameObject(), active);
}

void Write(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

std::string ArtCountdownTickView::GetTimerStrForActivity(int seconds) {
    if (seconds >= 86400) {
        const int days = seconds / 86400;
        // 90000 seconds are 1 day and 25 whole hours, less 24, so "1d 1h"; the minutes are
        // dropped.
        const int hours = seconds / 3600 - 24 * days;
        return std::to_string(days) + "d " + std::to_string(hours) + "h";
    }
    const int hours = seconds / 3600;
    const int minutes = seconds / 60 - 60 * hours;
    // For 3725 the hour is 1, the minutes are 62 - 60 = 2 and the rest is 125 - 120 = 5.
    const int rest = seconds % 3600 - 60 * minutes;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, rest);
    return text;
}

void ArtCountdownTickView::PlayCountdown(int countDownTime) {
    if (countDownTime < 1) {
        UpdateTimerState(true);
        // An end time from an earlier countdown may still be stored; this flag keeps the next tick
        // from finishing it and calling the action.
        finished_ = true;
        return;
    }
    UpdateTimerState(false);
    finished_ = false;
    _endDateTime = core::LocalNow() + std::chrono::seconds(countDownTime);
    TimerTick(countDownTime);
}

void ArtCountdownTickView::SetFinishText(const std::string& finish) {
    Write(stateText, finish);
    Write(stateTextShadow, finish);
}

void ArtCountdownTickView::UpdateTimerState(bool isFinish) {
    SetActive(timerText, !isFinish);
    SetActive(timerTextShadow, !isFinish);
    SetActive(stateText, isFinish);
    SetActive(stateTextShadow, isFinish);
    if (clockAni) clockAni->SetEnabled(!isFinish);
}

void ArtCountdownTickView::TimerTick(int seconds) {
    const std::string text = GetTimerStrForActivity(seconds);
    Write(timerText, text);
    Write(timerTextShadow, text);
}

void ArtCountdownTickView::TimerTick(core::LocalDateTime dateTime) {
    // Nothing is counting before the first countdown, and a finished one finishes once.
    if (!_endDateTime || finished_) return;
    // The cast cuts toward zero: 9.7 seconds left show as 9, and 0.4 seconds past the end still
    // give 0. Finish() therefore comes only once the value reaches -1.
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(*_endDateTime - dateTime).count();
    if (left < 0) {
        Finish();
        return;
    }
    TimerTick(static_cast<int>(left));
}

void ArtCountdownTickView::Finish() {
    UpdateTimerState(true);
    // Set before the action runs, because the action may call PlayCountdown, which clears the flag
    // for the new countdown.
    finished_ = true;
    if (_finishAction) {
        // The action may set a new one.
        auto action = _finishAction;
        action();
    }
}

void ArtCountdownTickView::OnEnable() {
    ArtView::OnEnable();
    // Time spent disabled still counts, as the end time is a clock time; the first tick after
    // enabling corrects the text or finishes.
    GrandTickTimer::Instance().AddCallback(TimerCallbackType::UI, TickOf(this));
    ticking_ = true;
}

void ArtCountdownTickView::OnDisable() {
    if (ticking_) GrandTickTimer::Instance().RemoveCallback(TimerCallbackType::UI, TickOf(this));
    ticking_ = false;
    ArtView::OnDisable();
}

}  // namespace ArtCore
