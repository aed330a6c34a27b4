/*
 * Draws a bar and its label from a current and a maximum value, and plays the current value from a
 * start to an end. SetProgressData either draws the end at once or starts Score, which writes the
 * shared values each frame and calls UpdateAll. _targetProgress is what SkipAnim jumps to, so both
 * of those paths set it.
 */
#include "ui_kit/widgets/progress/art_sprite_progress_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/game_object.h"
#include "engine/time.h"
#include "ui_kit/components/progress_bar.h"

namespace ArtView {

namespace {

// Writes 10 as "10" and 2.5 as "2.5", without trailing zeros, to six significant digits.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

}  // namespace

void ArtSpriteProgressView::SetProgressData(const ProgressParam* param) {
    if (!param) return;
    const int max = std::max(param->MaxProgress, 1);
    // With a maximum of 10, a start of 12 and an end of 15 both become 10, and the bar is drawn at
    // once. Negative values pass unchanged.
    const int start = std::min(param->StartProgress, max);
    const int end = std::min(param->AnimEndProgress, max);
    // A score still running would overwrite the new values on its next frame.
    StopAllRoutines();
    if (start == end) {
        _targetProgress = end;
        _nowProgress = static_cast<float>(end);
        _maxProgress = static_cast<float>(max);
        UpdateAll();
        setProgressFinish();
        return;
    }
    if (GetGameObject()->ActiveInHierarchy())
        StartRoutine(Score(engine::Ref<ArtSpriteProgressView>(this), start, end, max));
}

void ArtSpriteProgressView::SetProgress(float nowProgress, float maxProgress) {
    _nowProgress = nowProgress;
    _maxProgress = maxProgress;
    UpdateAll();
}

void ArtSpriteProgressView::UpdateAll() {
    // The current value is cut to its whole part, so 4.9 of 10 reads "4/10" while the bar shows
    // 0.49 of its size.
    if (progressText)
        progressText->SetText(std::to_string(static_cast<int>(std::trunc(_nowProgress))) + "/" +
                              Number(_maxProgress));
    if (!spriteRenderer) return;
    // No maximum, no share.
    const float share = _maxProgress > 0 ? _nowProgress / _maxProgress : 0;
    auto* bar = spriteRenderer->GetRectTransform();
    if (isWidthChange) {
        Infrastructure::Component::Progress::SetBarWidth(bar, maxWidth * share);
        Infrastructure::Component::Progress::SetBarHeight(bar, maxHeight);
    } else {
        Infrastructure::Component::Progress::SetBarWidth(bar, maxWidth);
        Infrastructure::Component::Progress::SetBarHeight(bar, maxHeight * share);
    }
}

void ArtSpriteProgressView::SkipAnim() {
    StopAllRoutines();
    _nowProgress = static_cast<float>(_targetProgress);
    UpdateAll();
}

void ArtSpriteProgressView::OnDisable() {
    SkipAnim();
    ArtCore::ArtView::OnDisable();
}

engine::Routine ArtSpriteProgressView::Score(engine::Ref<ArtSpriteProgressView> self, int start, int end,
                                             int max) {
    auto* view = self.Get();
    if (!view) co_return;
    view->_startProgress = start;
    view->_targetProgress = end;
    view->_nowDuration = 0;
    // A duration of 0 skips the loop, so nothing is divided by it and the end is drawn at once.
    while (view->_nowDuration < view->duration) {
        // Time is added before drawing, so the first frame already shows some progress. From 2 to
        // 6 on a linear curve, half the duration gives 4.
        view->_nowDuration += static_cast<float>(engine::Time::DeltaTime());
        view->_nowProgress =
            static_cast<float>(start) + view->progressCurve.Evaluate(view->_nowDuration / view->duration) *
                                            static_cast<float>(end - start);
        view->_maxProgress = static_cast<float>(max);
        view->UpdateAll();
        co_yield engine::NextFrame;
        view = self.Get();
        if (!view) co_return;
    }
    // The last pass may evaluate the curve past 1, so the exact end is set here before the event
    // is raised.
    view->_nowProgress = static_cast<float>(end);
    view->_maxProgress = static_cast<float>(max);
    view->UpdateAll();
    view->animEndAction();
}

}  // namespace ArtView
