/*
 * Draws the changing parts of the icon: the progress bar, the countdown and the animator states.
 * The progress view stores its two counts and redraws from both after either is set. The countdown
 * stores an end date and works out the time left on each UI timer tick while it is enabled.
 * References that are not set are skipped, so an icon may leave out parts. Registration ties each
 * class to its asset name and fills those references.
 */
#include "home/tile_art/art_activity_icon_parts.h"

#include <chrono>
#include <cstdio>

#include "core/timer/grand_tick_timer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/view/component_registry.h"
#include "home/tile_art/icon_data.h"
#include "ui_kit/views/art_view_extend.h"

namespace ArtTile::ArtActivityIcon {

namespace {

engine::ui::RectTransform* RectOf(const engine::Ref<engine::ui::Image>& image) {
    return image ? dynamic_cast<engine::ui::RectTransform*>(image->GetTransform()) : nullptr;
}

void Write(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

GrandTickTimer::TickCallback TickOf(ArtCountdownTimeView* view) {
    // The cast picks the date overload of TimerTick. Adding and removing both build the callback
    // here, so they name the same view and method.
    return {view, static_cast<void (ArtCountdownTimeView::*)(core::LocalDateTime)>(
                      &ArtCountdownTimeView::TimerTick)};
}

}  // namespace

// ---- ArtActivityIconProgressView

void ArtActivityIconProgressView::SetCurrentProgress(std::int32_t count) {
    _currentCount = count;
    Redraw();
}

void ArtActivityIconProgressView::SetMaxProgress(std::int32_t count) {
    _maxCount = count;
    Redraw();
}

void ArtActivityIconProgressView::Redraw() {
    // Avoids a division by zero. A current count set before the maximum is kept and drawn once the
    // maximum arrives.
    if (_maxCount < 1) return;
    auto* back = RectOf(bg);
    auto* fill = RectOf(fg);
    if (back && fill) {
        // A sliver shows even at nothing.
        const float current = _currentCount == 0 ? 0.001f : static_cast<float>(_currentCount);
        auto size = fill->SizeDelta();
        // A full bar is 0.09 narrower than its background. With a background of 2.09, 5 of 10
        // gives 0.5 * 2 = 1.
        size.x = current / static_cast<float>(_maxCount) * (back->SizeDelta().x - 0.09f);
        fill->SetSizeDelta(size);
    }
    SetProgressText();
}

void ArtActivityIconProgressView::SetProgressText() {
    if (!progressText || _maxCount < 1) return;
    // Uses the real count, so nothing reads "0%" despite the sliver. The fraction is cut, not
    // rounded: 2 of 3 shows "66%".
    const float percent = static_cast<float>(_currentCount) / static_cast<float>(_maxCount) * 100.0f;
    std::string text = std::to_string(static_cast<std::int32_t>(percent));
    text += "%";
    progressText->SetText(text);
}

// ---- ArtCountdownTimeView

std::string ArtCountdownTimeView::GetTimerStrForActivity(std::int32_t seconds) {
    // From a full day on only days and hours show: 90000 seconds are 1 day and 25 - 24 = 1 hour,
    // "1d 1h".
    if (seconds > 86399) {
        const std::int32_t days = seconds / 86400;
        std::string text = std::to_string(days);
        text += "d ";
        text += std::to_string(seconds / 3600 - 24 * days);
        text += "h";
        return text;
    }
    const std::int32_t hours = seconds / 3600;
    const std::int32_t minutes = seconds / 60 - 60 * hours;
    // For 7325 seconds: 2 hours, 122 - 120 = 2 minutes and 125 - 120 = 5 seconds, "02:02:05".
    const std::int32_t rest = seconds % 3600 - 60 * minutes;
    char text[40];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, rest);
    return text;
}

void ArtCountdownTimeView::PlayCountdown(std::int32_t countDownTime) {
    // Despite its name, the value is the end itself, in seconds since the epoch, not a duration. A
    // negative one leaves an earlier end in force.
    if (countDownTime < 0) return;
    // The end is a wall-clock date: no time-zone conversion.
    _endDateTime = core::LocalDateTime{} + std::chrono::seconds(countDownTime);
    // Shows the time at once instead of at the next tick.
    TimerTick(core::LocalNow());
}

void ArtCountdownTimeView::TimerTick(core::LocalDateTime now) {
    if (!_endDateTime) return;
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(*_endDateTime - now).count();
    // Past the end the last text stays.
    if (left < 0) return;
    TimerTick(static_cast<std::int32_t>(left));
}

void ArtCountdownTimeView::TimerTick(std::int32_t seconds) {
    const std::string text = GetTimerStrForActivity(seconds);
    Write(timerText, text);
    Write(timerTextShadow, text);
}

void ArtCountdownTimeView::OnEnable() {
    ArtView::OnEnable();
    GrandTickTimer::Instance().AddCallback(TimerCallbackType::UI, TickOf(this));
    ticking_ = true;
}

void ArtCountdownTimeView::OnDisable() {
    // Removes the callback only if OnEnable added it.
    if (ticking_) GrandTickTimer::Instance().RemoveCallback(TimerCallbackType::UI, TickOf(this));
    ticking_ = false;
    ArtView::OnDisable();
}

// ---- ArtActivityIconAnim

void ArtActivityIconAnim::PlayAnimation(const std::string& state) {
    // Stop and idle go to one animator, collect to the other; any other state does nothing.
    if (state == IconData::IconAnimatorStateStop || state == IconData::IconAnimatorStateIdle) {
        if (normalAni) normalAni->Play(state);
    } else if (state == IconData::IconAnimatorStateCollect) {
        if (collectAni) collectAni->Play(state);
    }
}

void RegisterActivityIconPartComponents() {
    using engine::view::ComponentFields;
    using engine::view::ComponentRegistry;
    ComponentRegistry::Register<ArtActivityIconProgressView>(
        "ArtActivityIconProgressView", [](engine::Component& c, const ComponentFields& f) {
            auto& v = dynamic_cast<ArtActivityIconProgressView&>(c);
            // A field missing from the asset leaves its reference empty, which the drawing code
            // accepts.
            if (auto* i = f.RefAs<engine::ui::Image>("bg")) v.bg = engine::Ref<engine::ui::Image>(i);
            if (auto* i = f.RefAs<engine::ui::Image>("fg")) v.fg = engine::Ref<engine::ui::Image>(i);
            if (auto* t = f.RefAs<engine::ui::Text>("progressText"))
                v.progressText = engine::Ref<engine::ui::Text>(t);
        });
    ComponentRegistry::Register<ArtCountdownTimeView>(
        "ArtCountdownTimeView", [](engine::Component& c, const ComponentFields& f) {
            auto& v = dynamic_cast<ArtCountdownTimeView&>(c);
            if (auto* t = f.RefAs<engine::ui::Text>("timerText"))
                v.timerText = engine::Ref<engine::ui::Text>(t);
            if (auto* t = f.RefAs<engine::ui::Text>("timerTextShadow"))
                v.timerTextShadow = engine::Ref<engine::ui::Text>(t);
        });
    ComponentRegistry::Register<ArtActivityIconAnim>(
        "ArtActivityIconAnim", [](engine::Component& c, const ComponentFields& f) {
            auto& v = dynamic_cast<ArtActivityIconAnim&>(c);
            if (auto* a = f.RefAs<engine::anim::Animator>("normalAni"))
                v.normalAni = engine::Ref<engine::anim::Animator>(a);
            if (auto* a = f.RefAs<engine::anim::Animator>("collectAni"))
                v.collectAni = engine::Ref<engine::anim::Animator>(a);
        });
}

}  // namespace ArtTile::ArtActivityIcon
