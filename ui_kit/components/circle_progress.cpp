/*
 * Animates a fill amount towards a progress value over several frames, turning an optional light
 * with it. UpdateProgress starts one coroutine per changed value, and the callback runs once the
 * target is shown.
 */
#include "ui_kit/components/circle_progress.h"

#include <algorithm>

#include "core/platform/coroutine_util.h"
#include "engine/ref.h"

namespace Infrastructure::Component {

void CircleProgress::SetAngle(int angle) {
    angle_ = angle;
    if (progress) progress->SetFillAmount(static_cast<float>(angle) / TotalAngle);
}

void CircleProgress::UpdateProgress(float value, std::function<void()> onFinished) {
    if (value == _lastProgress) {
        if (onFinished) onFinished();
        return;
    }
    spriteCenter_ = {0.5f, 0.5f};
    // Progress never runs backwards: going from 0.8 to 0.3 restarts at 0 and fills up to 0.3.
    if (value < _lastProgress) {
        _lastProgress = 0;
        if (lightTransform) lightTransform->localRotation = 0;
        SetAngle(0);
    }
    QxFramework::CoroutineUtil::StartCoroutine(Run(this, value, std::move(onFinished)));
}

engine::Routine CircleProgress::Run(CircleProgress* self, float value, std::function<void()> onFinished) {
    // Checked after each wait, since the component may be destroyed meanwhile; the callback is
    // then not called.
    engine::Ref<CircleProgress> alive(self);
    const float last = self->_lastProgress;
    const float max = value * TotalAngle;
    const int frames = static_cast<int>(self->progressFrame * (value - last));
    // The extra 1 reaches the target early and min holds it there. A change too small for one
    // frame skips the loop and jumps to the final SetAngle.
    const float step = frames > 0 ? (value - last) * TotalAngle / static_cast<float>(frames) + 1 : 0;
    float angle = last * TotalAngle;
    self->_lastProgress = value;
    for (int i = 0; i < frames; ++i) {
        angle = std::min(angle + step, max);
        auto* circle = alive.Get();
        if (!circle) co_return;
        circle->SetAngle(static_cast<int>(angle));
        if (circle->lightTransform)
            circle->lightTransform->localRotation =
                LightInitAngle - static_cast<float>(static_cast<int>(angle));
        co_yield engine::NextFrame;
    }
    auto* circle = alive.Get();
    if (!circle) co_return;
    circle->SetAngle(static_cast<int>(max));
    if (onFinished) onFinished();
}

}  // namespace Infrastructure::Component
