#pragma once
// Measures shared by the scroll views: layout units, pointer pixels and the two smoothing rules
// (the rubber band beyond an edge and the critically damped spring back).
#include <cmath>
#include <limits>

#include "engine/ui/rect_transform.h"

namespace Corvane::UI {

using engine::ui::RectTransform;
using engine::ui::Vector2;

// The standard portrait screen is this many layout units wide.
inline constexpr float kStandardWidth = 11.7f;
inline constexpr float kStandardHeight = 25.32f;

// Screen pixels per layout unit: a pointer move of d pixels scrolls d / PixelsPerUnit() units.
float PixelsPerUnit();

// Screen pixels per unit of the content's space under a canvas, so the content keeps to the
// pointer on a canvas drawn in pixels as on one drawn in layout units; without a canvas,
// PixelsPerUnit().
float PixelsPerContentUnit(const RectTransform* content);

// How far a content position lies beyond the edges (±edge on each scrolling axis); zero inside.
inline Vector2 OffsetBeyondEdge(Vector2 p, Vector2 edge, bool horizontal, bool vertical) {
    Vector2 o{};
    if (horizontal) {
        if (p.x > edge.x)
            o.x = p.x - edge.x;
        else if (p.x < -edge.x)
            o.x = p.x + edge.x;
    }
    if (vertical) {
        if (p.y > edge.y)
            o.y = p.y - edge.y;
        else if (p.y < -edge.y)
            o.y = p.y + edge.y;
    }
    return o;
}

// Beyond an edge the content lags the pointer by this much, growing from 0 toward one view size.
inline float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    float s = over >= 0 ? 1.0f : -1.0f;
    return s * (1 - 1 / (std::fabs(over) * 0.95f / viewSize + 1)) * viewSize;
}

// One step of the critically damped spring toward target; updates velocity.
inline float Damp(float current, float target, float& velocity, float smoothTime, float dt,
                  float maxSpeed = std::numeric_limits<float>::infinity()) {
    smoothTime = std::fmax(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float maxChange = maxSpeed * smoothTime;
    if (change > maxChange) change = maxChange;
    if (change < -maxChange) change = -maxChange;
    float t = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = t + (change + temp) * e;
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

inline bool IsZero(Vector2 v) {
    return v.x * v.x + v.y * v.y < 9.9999994e-11f;
}

// A view's "sprite size" is its rect's size; anchors stay as the asset set them.
inline Vector2 SizeOf(const RectTransform* rect) {
    return rect ? rect->Size() : Vector2{};
}
inline void SetSize(RectTransform* rect, Vector2 size) {
    if (!rect) return;
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

}  // namespace Corvane::UI
