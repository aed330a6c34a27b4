/*
 * Resizes a bar sprite frame by frame against the fixed clock, in two views of the same name in
 * different namespaces. The first hands routines to its caller: the public methods reduce their
 * input to a fraction and go through Change or straight to Animate, which draws width and label
 * together. The second keeps its fraction and starts its own slide, which needs the sprite that
 * Start looks up.
 */
#include "ui_kit/widgets/progress/art_progress_view.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/time.h"
#include "ui_kit/components/progress_bar.h"

namespace ArtView::Progress {

namespace {

using Infrastructure::Component::Progress::BarWidth;
using Infrastructure::Component::Progress::SetBarWidth;

// The tolerance grows with the larger value, a millionth of it, and has a tiny floor so that two
// zeros still compare equal.
bool ApproximatelyEqual(float a, float b) {
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::min() * 8);
}

// 0 of 10 gives 0.0001 and 5 of 10 gives 0.5; nothing is clamped, so 12 of 10 gives 1.2.
float FractionOf(int curProgress, int maxProgress) {
    if (maxProgress <= 0) return 0;
    return (curProgress == 0 ? 0.001f : static_cast<float>(curProgress)) / static_cast<float>(maxProgress);
}

}  // namespace

std::string ArtProgressView::ProgressText(float width, float maxWidth, int maxProgress) {
    const float share = maxWidth > 0 ? width / maxWidth : 0;
    // A hair over the float error, so a bar drawn at 7 of 10 reads 7, not 6.
    const int count = static_cast<int>(std::floor(share * static_cast<float>(maxProgress) + 1e-4f));
    return std::to_string(count) + "/" + std::to_string(maxProgress);
}

engine::Routine ArtProgressView::SetProgress(int curProgress, int maxProgress) {
    return ChangeProgress(curProgress, maxProgress, 0);
}

engine::Routine ArtProgressView::ChangeProgress(int curProgress, int maxProgress, float duration) {
    return Change(engine::Ref<ArtProgressView>(this), FractionOf(curProgress, maxProgress), maxProgress,
                  duration);
}

engine::Routine ArtProgressView::SetProgress(float progress) {
    return ChangeProgress(progress, 0);
}

engine::Routine ArtProgressView::ChangeProgress(float progress, float duration) {
    return Change(engine::Ref<ArtProgressView>(this), progress, 0, duration);
}

// Goes straight to Animate, so unlike the other entry points it also runs on a view that is not
// active and enabled.
engine::Routine ArtProgressView::StartProgress(float progress, int maxProgress, float duration) {
    return Animate(engine::Ref<ArtProgressView>(this), progress, maxProgress, duration);
}

engine::Routine ArtProgressView::Change(engine::Ref<ArtProgressView> self, float progress, int maxProgress,
                                        float duration) {
    auto* view = self.Get();
    if (!view || !view->spriteRenderer || !view->IsActiveAndEnabled()) co_return;
    auto animation = Animate(self, progress, maxProgress, duration);
    co_yield std::move(animation);
}

engine::Routine ArtProgressView::Animate(engine::Ref<ArtProgressView> self, float progress, int maxProgress,
                                         float duration) {
    auto* view = self.Get();
    if (!view || !view->spriteRenderer) co_return;
    const float startWidth = BarWidth(view->spriteRenderer->GetRectTransform());
    const float toWidth = view->minWidth + (view->maxWidth - view->minWidth) * progress;
    // The time is the share of the full width still to grow: from 2.5 to 7.5 with maxWidth 12.5
    // and a duration of 1 takes 0.4 seconds. Shrinking makes it negative, which ends the loop
    // below before its first draw.
    const float time = ApproximatelyEqual(startWidth, toWidth) || view->maxWidth == 0
                           ? 0
                           : (toWidth - startWidth) / view->maxWidth * duration;
    const double start = engine::Time::FixedTime();
    for (;;) {
        const float elapsed = static_cast<float>(engine::Time::FixedTime() - start);
        if (!(time > 0 && time >= elapsed)) break;
        view->Draw(startWidth + (toWidth - startWidth) * view->progressCurve.Evaluate(elapsed / time),
                   maxProgress);
        co_yield engine::NextFrame;
        // The view or its sprite may have been destroyed while the routine waited, so both are
        // looked up again before the next draw.
        view = self.Get();
        if (!view || !view->spriteRenderer) co_return;
    }
    // Draws the exact target, since the last eased frame can fall short of it.
    view->Draw(toWidth, maxProgress);
}

void ArtProgressView::Draw(float width, int maxProgress) {
    SetBarWidth(spriteRenderer->GetRectTransform(), width);
    // The fraction overloads pass a maximum of 0, which leaves the label as it was.
    if (progressText && maxProgress > 0) progressText->SetText(ProgressText(width, maxWidth, maxProgress));
}

}  // namespace ArtView::Progress

namespace ArtView {

using Infrastructure::Component::Progress::BarWidth;
using Infrastructure::Component::Progress::SetBarWidth;

void ArtProgressView::SetProgress(float progress) {
    // Stored before the check, so a value set too early is picked up by Start or OnEnable.
    _progress = progress;
    if (_spriteRenderer && IsActiveAndEnabled()) SlideTo(progress, SlideSeconds);
}

void ArtProgressView::Start() {
    ArtCore::ArtView::Start();
    _spriteRenderer = GetComponent<engine::ui::Image>();
    // At once: the first look is the stored fraction.
    if (_spriteRenderer) SlideTo(_progress, 0.001f);
}

void ArtProgressView::OnEnable() {
    ArtCore::ArtView::OnEnable();
    if (_spriteRenderer) SlideTo(_progress, SlideSeconds);
}

void ArtProgressView::SlideTo(float progress, float duration) {
    // Starts from the width now drawn, so a change in the middle of a slide goes on from there
    // without a jump.
    const float from = BarWidth(_spriteRenderer->GetRectTransform());
    StartAnimation(Slide(_spriteRenderer, from, minWidth + (maxWidth - minWidth) * progress, duration),
                   "progress");
}

engine::Routine ArtProgressView::Slide(engine::Ref<engine::ui::Image> sprite, float from, float to,
                                       float duration) {
    const double start = engine::Time::FixedTime();
    for (;;) {
        auto* image = sprite.Get();
        if (!image) co_return;
        const float elapsed = static_cast<float>(engine::Time::FixedTime() - start);
        // Tested before the division below, so a duration of 0 goes straight to the end width.
        if (elapsed > duration || duration <= 0) {
            SetBarWidth(image->GetRectTransform(), to);
            co_return;
        }
        // From 0 to 12.5 over 0.3 seconds, the width at 0.15 seconds is 6.25.
        SetBarWidth(image->GetRectTransform(),
                    from + std::clamp(elapsed / duration, 0.0f, 1.0f) * (to - from));
        co_yield engine::NextFrame;
    }
}

}  // namespace ArtView
