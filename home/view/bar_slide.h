#pragma once
// The vertical slide of one home bar between its shown place (remembered once laid out) and a
// hidden place at an offset from it. One slide at a time: a new one stops the running one.
#include <memory>

#include "engine/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tween/ease.h"

namespace engine::tween {
class Tween;
}

namespace Corvane::Home::View {

class BarSlide {
public:
    void Remember(engine::ui::RectTransform* rect);
    // Tweens to the shown place moved by `offsetY` (0: the shown place).
    void SlideTo(float offsetY, float duration, engine::tween::Ease ease, float delay = 0);
    // Stops the slide and puts the bar there at once.
    void PutAt(float offsetY);
    void Stop();
    bool Sliding() const;
    engine::ui::Vector2 ShownPosition() const { return shown_; }

private:
    engine::Ref<engine::ui::RectTransform> rect_;
    engine::ui::Vector2 shown_{};
    std::shared_ptr<engine::tween::Tween> tween_;
};

}  // namespace Corvane::Home::View
