#include "ui_kit/components/progress_bar.h"

#include <string>

namespace Infrastructure::Component::Progress {

void ProgressBar::SetBarProgress(float progress, std::function<void()> onFinished) {
    if (progressText) progressText->SetText(std::to_string(static_cast<int>(progress * 100)) + "%");
    if (bg && fg)
        fg->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal, bg->Size().x * progress);
    if (onFinished) onFinished();
}

}  // namespace Infrastructure::Component::Progress
