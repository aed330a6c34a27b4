/*
 * Moves a content rectangle within a view in answer to drags, the wheel and its own momentum. The
 * pointer handlers set the content's anchored position; LateUpdate then springs it back or lets it
 * coast, samples the speed of a drag and reports changes. Limits come from the cached view and
 * content bounds, so the handlers call UpdateBounds before CalculateOffset reads them. While a
 * drag is on, LateUpdate leaves the position alone.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/time.h"
#include "engine/ui/layout_rebuilder.h"

namespace engine::ui {

// A critically damped spring; velocity is both read and updated, so the caller must keep it
// between frames. From rest, 100 above the target, with smoothTime and step both 0.1, x is 2 and
// decay 1/6.8: the output is about 44.1 above the target and the velocity about -588.
float ScrollRect::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                             float deltaTime) {
    // Keeps the division below from hitting zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) and stays between 0 and 1 for a non-negative step, however long the
    // frame.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

// Gives the stretch to show for a pull past the edge; it approaches viewSize but flattens as the
// pull grows. A pull of 100 in a view of 100 shows 100 * (1 - 1/1.55), about 35.5.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    float sign = overStretching < 0 ? -1.0f : 1.0f;
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}

RectTransform* ScrollRect::ViewRect() const {
    if (auto* v = viewport_.Get()) return v;
    return dynamic_cast<RectTransform*>(GetTransform());
}

ScrollRect::Bounds ScrollRect::ContentBoundsInView() const {
    RectTransform* view = ViewRect();
    RectTransform* content = content_.Get();
    if (!view || !content) return {};
    Matrix2D toView = view->LocalToWorld().Inverse() * content->LocalToWorld();
    Rect r = content->GetRect();
    Vector2 corners[4] = {
        {r.XMin(), r.YMin()}, {r.XMin(), r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.YMin()}};
    // Starts from a real corner, since a zero box would pull the bounds towards the origin. All
    // four corners are needed because a rotated content can have its extremes at any of them.
    Bounds b{toView.Apply(corners[0]), toView.Apply(corners[0])};
    for (auto& c : corners) {
        Vector2 p = toView.Apply(c);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

void ScrollRect::ComputeBounds(Bounds& view, Bounds& content) const {
    RectTransform* viewRect = ViewRect();
    if (!viewRect) return;
    Rect vr = viewRect->GetRect();
    view = {vr.Min(), vr.Max()};
    content = ContentBoundsInView();
    if (!content_) return;
    // Content smaller than the view sits as its pivot places it, so it has no range to scroll.
    Vector2 pivot = content_->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = view.Size()[axis] - content.Size()[axis];
        if (excess <= 0) continue;
        // Widens the box to the view's size while the edge at the pivot stays put. With a view of
        // 0..100, content at 60..100 and pivot 1, the excess is 60 and the center 80 - 30 = 50, so
        // the box becomes 0..100 and needs no correction.
        float center = (content.min[axis] + content.max[axis]) / 2 - excess * (pivot[axis] - 0.5f);
        content.min[axis] = center - view.Size()[axis] / 2;
        content.max[axis] = center + view.Size()[axis] / 2;
    }
}

// Returns the correction to add after a planned move of delta. With a view of 0..100 and content
// at 0..300, a move of +20 on x opens a gap at the left and gives -20. Gaps within 0.001 are taken
// as rounding.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    if (movementType_ == MovementType::Unrestricted) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!AxisOn(axis)) continue;
        float min = contentBounds_.min[axis] + delta[axis];
        float max = contentBounds_.max[axis] + delta[axis];
        float maxOffset = viewBounds_.max[axis] - max;
        float minOffset = viewBounds_.min[axis] - min;
        // The content's top (and left) edge wins when both are inside.
        if (axis == 0) {
            if (minOffset < -0.001f)
                offset.x = minOffset;
            else if (maxOffset > 0.001f)
                offset.x = maxOffset;
        } else {
            if (maxOffset > 0.001f)
                offset.y = maxOffset;
            else if (minOffset < -0.001f)
                offset.y = minOffset;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = content_.Get();
    if (!content) return;
    Vector2 current = content->AnchoredPosition();
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (position == current) return;
    content->SetAnchoredPosition(position);
    // Refreshed at once, so that code later in the same frame measures the content where it now
    // is.
    UpdateBounds();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button == InputButton::Left) velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !IsActiveAndEnabled() || !content_ || !ViewRect()) return;
    UpdateBounds();
    // Pointer and content are both remembered at the start, and OnDrag measures from there.
    // Summing steps instead would lose the pointer once the content is held at an edge.
    pointerStartLocalCursor_ = ViewRect()->InverseTransformPoint(eventData.position);
    contentStartPosition_ = content_->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || eventData.button != InputButton::Left || !IsActiveAndEnabled() || !content_ ||
        !ViewRect())
        return;
    Vector2 localCursor = ViewRect()->InverseTransformPoint(eventData.position);
    UpdateBounds();
    Vector2 position = contentStartPosition_ + (localCursor - pointerStartLocalCursor_);
    Vector2 offset = CalculateOffset(position - content_->AnchoredPosition());
    // Puts the content exactly at the edge; the elastic case below then gives back part of the
    // pull. An offset of -100 in a view of 100 ends about 35.5 past the edge.
    position = position + offset;
    if (movementType_ == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], viewBounds_.Size()[axis]);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    // The velocity is kept, and LateUpdate carries on with it as momentum.
    if (eventData.button == InputButton::Left) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActiveAndEnabled() || !content_) return;
    UpdateBounds();
    Vector2 delta = eventData.scrollDelta;
    // Wheel up moves the content down to show what is above.
    delta.y *= -1;
    if (vertical_ && !horizontal_) {
        // With one axis enabled, the stronger wheel direction drives it, so a sideways wheel can
        // scroll a vertical list.
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal_ && !vertical_) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    // Makes the spring in LateUpdate three times slower for that frame; LateUpdate clears it at
    // its end.
    if (eventData.IsScrolling()) scrolling_ = true;
    Vector2 position = content_->AnchoredPosition() + delta * scrollSensitivity_;
    if (movementType_ == MovementType::Clamped)
        position = position + CalculateOffset(position - content_->AnchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.Get();
    if (!content) return;
    // Pending layout must be applied before measuring, or the bounds would come from outdated
    // sizes.
    if (LayoutRebuilder::AnyDirty()) LayoutRebuilder::RebuildDirty();
    UpdateBounds();
    float dt = static_cast<float>(Time::UnscaledDeltaTime());
    Vector2 offset = CalculateOffset({});
    if (dt > 0 && !dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // Decided per axis: one can spring back while the other still coasts.
            if (movementType_ == MovementType::Elastic && offset[axis] != 0) {
                float speed = velocity_[axis];
                float smoothTime = scrolling_ ? elasticity_ * 3 : elasticity_;
                position[axis] =
                    SmoothDamp(position[axis], position[axis] + offset[axis], speed, smoothTime, dt);
                // Decay alone would never quite reach zero; below one unit per second the motion
                // is ended.
                if (std::abs(speed) < 1) speed = 0;
                velocity_[axis] = speed;
            } else if (inertia_) {
                // The rate is the share of velocity kept per second, whatever the frame rate: at
                // 0.25, two frames of 0.5 s each keep half, together a quarter.
                velocity_[axis] *= std::pow(decelerationRate_, dt);
                if (std::abs(velocity_[axis]) < 1) velocity_[axis] = 0;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0;
            }
        }
        if (movementType_ == MovementType::Clamped) {
            offset = CalculateOffset(position - content->AnchoredPosition());
            position = position + offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_ && dt > 0) {
        // Needs the position of the previous frame, so this has to run before prevPosition_ is
        // updated below.
        Vector2 newVelocity = (content->AnchoredPosition() - prevPosition_) * (1 / dt);
        // Blends in part of the new speed to even out jerky input: a frame of 0.02 s takes a
        // fifth, one of 0.1 s or longer takes all.
        float t = std::min(1.0f, dt * 10);
        velocity_ = velocity_ + (newVelocity - velocity_) * t;
    }
    Vector2 now = content->AnchoredPosition();
    if (!hasPrev_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
        now != prevPosition_) {
        // The first pass after enabling only records the state. Later the state is stored before
        // the callback, so a listener that moves the content causes another report in the next
        // frame.
        bool report = hasPrev_;
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
        prevPosition_ = now;
        hasPrev_ = true;
        if (report) onValueChanged(NormalizedPosition());
    }
    scrolling_ = false;
}

float ScrollRect::NormalizedOn(int axis) const {
    Bounds view, content;
    ComputeBounds(view, content);
    float hidden = content.Size()[axis] - view.Size()[axis];
    if (hidden <= 0) return view.min[axis] > content.min[axis] ? 1.0f : 0.0f;
    // With a view of 0..100 and content at -50..250, 200 are hidden, 50 of them below the view's
    // minimum, giving 0.25.
    return (view.min[axis] - content.min[axis]) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* content = content_.Get();
    // Infinity or NaN would otherwise end up in the content's position.
    if (!content || !std::isfinite(value)) return;
    UpdateBounds();
    float hidden = contentBounds_.Size()[axis] - viewBounds_.Size()[axis];
    // The inverse of NormalizedOn: 0.25 with 200 hidden puts the content's minimum 50 below the
    // view's. Values outside 0..1 are not clamped.
    float targetMin = viewBounds_.min[axis] - value * hidden;
    float move = targetMin - contentBounds_.min[axis];
    if (std::abs(move) <= 0.01f) return;
    Vector2 position = content->AnchoredPosition();
    position[axis] += move;
    content->SetAnchoredPosition(position);
    // Stops momentum on this axis, which would carry the content away from the position just set.
    velocity_[axis] = 0;
    UpdateBounds();
}

void ScrollRect::OnEnable() {
    hasPrev_ = false;
}

void ScrollRect::OnDisable() {
    // Left set, this would let a later OnDrag continue from the old start once the component is
    // enabled again.
    dragging_ = false;
    scrolling_ = false;
    velocity_ = {};
}

}  // namespace engine::ui
