#pragma once
// Small frame-driven interpolations the toolkit's views run themselves (press scaling, cover
// fades, counting values): linear in scaled time, the end value set exactly at the end. Targets
// are read through weak refs, so a routine whose target is gone simply ends.
//
//   view->StartAnimation(ArtTweening::ArtScale(transform, {0.95f, 0.95f, 1}, 0.12f), "scale");
#include <functional>

#include "engine/component.h"
#include "engine/routine.h"
#include "engine/ui/graphic.h"

namespace ArtCore {

class ArtTweening {
public:
    // From the scale read on the first step; onUpdate after every intermediate step.
    static engine::Routine ArtScale(engine::Transform* target, engine::Vector3 scale, float duration,
                                    std::function<void()> onUpdate = {});
    static engine::Routine ArtScale(engine::Transform* target, engine::Vector3 fromScale,
                                    engine::Vector3 scale, float duration);
    static engine::Routine ArtPosition(engine::Transform* target, engine::Vector3 position, float duration);
    static engine::Routine ArtPosition(engine::Transform* target, engine::Vector3 startPosition,
                                       engine::Vector3 position, float duration);
    static engine::Routine ArtValue(std::function<void(float)> action, float startValue, float endValue,
                                    float duration);
    // From the target's alpha when the routine starts.
    static engine::Routine ArtFade(engine::ui::Graphic* target, float alpha, float duration);
    static engine::Routine ArtFade(engine::ui::Graphic* target, float startAlpha, float alpha,
                                   float duration);
    static void SetAlpha(engine::ui::Graphic* target, float alpha);
};

}  // namespace ArtCore
