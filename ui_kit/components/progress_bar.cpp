/*
 * Reads and writes bar sizes for any RectTransform, and sets a progress bar's label and fill from
 * one share. A null bar measures 0 and ignores a new size.
 */
#include "ui_kit/components/progress_bar.h"

#include <string>

namespace Infrastructure::Component::Progress {

float BarWidth(const engine::ui::RectTransform* bar) {
    return bar ? bar->Size().x : 0;
}

void SetBarWidth(engine::ui::RectTransform* bar, float width) {
    if (bar) bar->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal, width);
}

float BarHeight(const engine::ui::RectTransform* bar) {
    return bar ? bar->Size().y : 0;
}

void SetBarHeight(engine::ui::RectTransform* bar, float height) {
    if (bar) bar->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical, height);
}

void ProgressBar::SetBarProgress(float progress, std::function<void()> onFinished) {
    // The cast drops the fraction: on a background 200 wide, 0.456 shows "45%" while the fill
    // becomes 91.2 wide.
    if (progressText) progressText->SetText(std::to_string(static_cast<int>(progress * 100)) + "%");
    if (bg && fg) SetBarWidth(fg, BarWidth(bg) * progress);
    // Nothing is animated here, so the callback runs before this call returns.
    if (onFinished) onFinished();
}

}  // namespace Infrastructure::Component::Progress
