/*
 * Moves a bar by tweening its anchored position to an offset from the remembered place.
 */
#include "home/view/bar_slide.h"

#include "engine/ui/tween/tween.h"
#include "engine/ui/tween/tweener.h"

namespace Corvane::Home::View {

void BarSlide::Remember(engine::ui::RectTransform* rect) {
    rect_ = rect;
    if (rect) shown_ = rect->AnchoredPosition();
}

// The target is measured from the shown place, not from where the bar is now: shown at y 100, an
// offset of -300 ends at -200 however often it is called.
void BarSlide::SlideTo(float offsetY, float duration, engine::tween::Ease ease, float delay) {
    Stop();
    auto* rect = rect_.Get();
    if (!rect) return;
    auto tween = engine::tween::DOAnchorPos(rect, {shown_.x, shown_.y + offsetY}, duration);
    tween->SetEase(ease).SetDelay(delay);
    tween_ = tween;
}

void BarSlide::PutAt(float offsetY) {
    Stop();
    if (auto* rect = rect_.Get()) rect->SetAnchoredPosition({shown_.x, shown_.y + offsetY});
}

void BarSlide::Stop() {
    if (tween_) tween_->Kill();
    tween_ = nullptr;
}

bool BarSlide::Sliding() const {
    return tween_ && tween_->IsPlaying();
}

}  // namespace Corvane::Home::View
