/*
 * Draws progress by resizing the fill sprite to a share of the background's width, and remembers
 * the last value drawn.
 */
#include "pull_pins/views/progress_view.h"

#include <cmath>

#include "engine/game_object.h"

namespace ArtPullPins::Art {

namespace {
constexpr float kRim = 0.11f;
constexpr float kSmallestStep = 0.001f;
}  // namespace

void ProgressView::Show() {
    GetGameObject()->SetActive(true);
}

void ProgressView::Hide() {
    GetGameObject()->SetActive(false);
}

void ProgressView::ResetProgress() {
    SetFill(0);
}

void ProgressView::UpdateProgress(float progress) {
    // Compared with the last value drawn, not the last one received, so small steps add up: after
    // 0.5, 0.5004 is skipped but 0.5012 is drawn.
    if (std::fabs(progress - last_) < kSmallestStep) return;
    SetFill(progress);
}

float ProgressView::GetTotalProgressBarLength() const {
    return bg ? bg->Size().x - kRim : 0;
}

float ProgressView::GetProgressBarHeight() const {
    return fg ? fg->Size().y : 0;
}

void ProgressView::SetFill(float progress) {
    last_ = progress;
    if (fg) fg->SetSize({GetTotalProgressBarLength() * progress, GetProgressBarHeight()});
}

}  // namespace ArtPullPins::Art
