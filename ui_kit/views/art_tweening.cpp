/*
 * Moves a scale, position, alpha or plain number from a start to an end value over time, as
 * routines the engine resumes frame by frame. The public methods pick the start value and hand
 * over to TransformTo or FadeFrom, or for ArtValue directly to Interpolate, which owns the clock
 * and calls back with a fraction. The callbacks hold weak refs and report whether the target still
 * exists, so the clock stops with it.
 */
#include "ui_kit/views/art_tweening.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/ref.h"
#include "engine/time.h"
#include "ui_kit/views/art_view_extend.h"

namespace ArtCore {

namespace {

engine::Vector3 Lerp(const engine::Vector3& a, const engine::Vector3& b, float p) {
    return {a.x + p * (b.x - a.x), a.y + p * (b.y - a.y), a.z + p * (b.z - a.z)};
}

// The shared step: t grows by the scaled frame delta and `apply` gets the fraction; once t has
// reached the duration it gets none, meaning "set the end value exactly". `apply` answers false
// when its target is gone, which ends the routine.
engine::Routine Interpolate(float duration, std::function<bool(std::optional<float>)> apply,
                            std::function<void()> onUpdate) {
    // With duration 0.12 and frames of 0.05 the fractions are about 0.42, 0.83 and 1 (0.15
    // clamped); the next resume sets the exact end. A duration of zero or less sets the end at
    // once, without onUpdate.
    float t = 0;
    for (;;) {
        if (t >= duration) {
            apply(std::nullopt);
            co_return;
        }
        t += static_cast<float>(engine::Time::DeltaTime());
        // The check above has already returned for a zero duration, so the division is by a
        // positive number.
        if (!apply(std::clamp(t / duration, 0.0f, 1.0f))) co_return;
        if (onUpdate) onUpdate();
        co_yield engine::NextFrame;
    }
}

enum class Field { Scale, Position };

engine::Vector3 Read(engine::Transform& transform, Field field) {
    return field == Field::Scale ? transform.localScale : ArtViewExtend::LocalPosition(&transform);
}

void Write(engine::Transform& transform, Field field, engine::Vector3 value) {
    if (field == Field::Scale)
        transform.localScale = value;
    else
        ArtViewExtend::SetLocalPosition(&transform, value);
}

// The start is read on the first step when none is given.
engine::Routine TransformTo(engine::Ref<engine::Transform> target, Field field,
                            std::optional<engine::Vector3> start, engine::Vector3 end, float duration,
                            std::function<void()> onUpdate) {
    // The target may have gone between the call that made the routine and its first step, when the
    // start value is read.
    if (!target) co_return;
    const engine::Vector3 from = start ? *start : Read(*target, field);
    // Captures the ref and values by copy, and tests the ref on each call because the target can
    // be destroyed between frames.
    auto apply = [target, field, from, end](std::optional<float> p) {
        if (!target) return false;
        Write(*target, field, p ? Lerp(from, end, *p) : end);
        return true;
    };
    auto steps = Interpolate(duration, std::move(apply), std::move(onUpdate));
    co_yield std::move(steps);
}

engine::Routine FadeFrom(engine::Ref<engine::ui::Graphic> target, std::optional<float> startAlpha,
                         float alpha, float duration) {
    if (!target) co_return;
    // Red, green and blue are captured once and written back each frame, so colour changes made
    // elsewhere during the fade are overwritten.
    const engine::ui::Color colour = target->GetColor();
    const float from = startAlpha ? *startAlpha : colour.a;
    // Applies the start alpha before the first interpolated step.
    ArtTweening::SetAlpha(target.Get(), from);
    auto write = [target, colour, from, alpha](std::optional<float> p) {
        if (!target) return false;
        target->SetColor({colour.r, colour.g, colour.b, p ? from + *p * (alpha - from) : alpha});
        return true;
    };
    auto fade = Interpolate(duration, std::move(write), {});
    co_yield std::move(fade);
    // Runs once the nested fade has ended and changes only the alpha of the current colour;
    // SetAlpha ignores a target that is gone.
    ArtTweening::SetAlpha(target.Get(), alpha);
}

}  // namespace

engine::Routine ArtTweening::ArtScale(engine::Transform* target, engine::Vector3 scale, float duration,
                                      std::function<void()> onUpdate) {
    // The raw pointer becomes a weak ref here, at the call, rather than when the routine first
    // runs.
    return TransformTo(target, Field::Scale, std::nullopt, scale, duration, std::move(onUpdate));
}

engine::Routine ArtTweening::ArtScale(engine::Transform* target, engine::Vector3 fromScale,
                                      engine::Vector3 scale, float duration) {
    return TransformTo(target, Field::Scale, fromScale, scale, duration, {});
}

engine::Routine ArtTweening::ArtPosition(engine::Transform* target, engine::Vector3 position,
                                         float duration) {
    return TransformTo(target, Field::Position, std::nullopt, position, duration, {});
}

engine::Routine ArtTweening::ArtPosition(engine::Transform* target, engine::Vector3 startPosition,
                                         engine::Vector3 position, float duration) {
    return TransformTo(target, Field::Position, startPosition, position, duration, {});
}

// There is no target to watch, so the routine runs its full duration unless stopped. Whatever
// `action` captures must outlive it. From 0 to 200, half the time gives 100.
engine::Routine ArtTweening::ArtValue(std::function<void(float)> action, float startValue, float endValue,
                                      float duration) {
    auto apply = [action = std::move(action), startValue, endValue](std::optional<float> p) {
        if (action) action(p ? startValue + *p * (endValue - startValue) : endValue);
        return true;
    };
    return Interpolate(duration, std::move(apply), {});
}

engine::Routine ArtTweening::ArtFade(engine::ui::Graphic* target, float alpha, float duration) {
    return FadeFrom(target, std::nullopt, alpha, duration);
}

engine::Routine ArtTweening::ArtFade(engine::ui::Graphic* target, float startAlpha, float alpha,
                                     float duration) {
    return FadeFrom(target, startAlpha, alpha, duration);
}

void ArtTweening::SetAlpha(engine::ui::Graphic* target, float alpha) {
    if (!target) return;
    auto colour = target->GetColor();
    colour.a = alpha;
    target->SetColor(colour);
}

}  // namespace ArtCore
