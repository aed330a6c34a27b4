/*
 * Turns pointer positions into a value within the range, and the value into anchors for the fill
 * and the handle. Each change of the value goes through Set, which clamps it, ignores it if
 * nothing changed, redraws, and signals listeners when asked. Presses and drags reach it through
 * UpdateDrag and SetNormalizedValue, using the grab offset that OnPointerDown recorded.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void Slider::SetFillRect(RectTransform* rect) {
    fillRect_ = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetMinValue(float v) {
    minValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    // Redrawn below even if the value stays, because its fraction moves: 5 of 0..10 sits at 0.5,
    // but of 0..20 at 0.25.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    // The ends may be set in either order, and std::clamp requires the lower one first.
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    // NaN would pass through the clamp and never equal value_ in Set; it and both infinities
    // become the lower end.
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    float next = ClampValue(v);
    if (next == value_) return;
    // Stored and drawn before the signal, so listeners that read the slider see the new value.
    value_ = next;
    UpdateVisuals();
    if (notify) onValueChanged(value_);
}

float Slider::NormalizedValue() const {
    if (minValue_ == maxValue_) return 0;
    // Also works for a reversed range: 4 in 10..0 gives -6 / -10 = 0.6.
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) {
    if (!std::isfinite(v)) return;
    SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(v, 0.0f, 1.0f));
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    Set(value_, false);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    int axis = AxisIndex();
    float nv = NormalizedValue();
    if (auto* fill = fillRect_.Get()) {
        Vector2 min{0, 0}, max{1, 1};
        // At 0.25 the fill spans 0..0.25, or 0.75..1 when reversed; the other axis stays full.
        if (ReverseValue())
            min[axis] = 1 - nv;
        else
            max[axis] = nv;
        fill->SetAnchorMin(min);
        fill->SetAnchorMax(max);
    }
    if (auto* handle = handleRect_.Get()) {
        Vector2 min{0, 0}, max{1, 1};
        min[axis] = max[axis] = ReverseValue() ? 1 - nv : nv;
        handle->SetAnchorMin(min);
        handle->SetAnchorMax(max);
    }
}

bool Slider::MayDrag(const PointerEventData& e) const {
    return IsActiveAndEnabled() && IsInteractable() && e.button == InputButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* track = nullptr;
    // The handle's parent is the track, with the fill's parent as the fallback.
    if (auto* h = handleRect_.Get()) track = h->ParentRect();
    if (!track)
        if (auto* f = fillRect_.Get()) track = f->ParentRect();
    if (!track) return;
    int axis = AxisIndex();
    Rect r = track->GetRect();
    if (r.Size()[axis] <= 0) return;
    // With a track from -100 to 100, a pointer at 60 and an offset of 10, this gives 150 of 200,
    // so 0.75, or 0.25 when reversed.
    Vector2 local = track->InverseTransformPoint(e.position) - r.Min() - offset_;
    float v = std::clamp(local[axis] / r.Size()[axis], 0.0f, 1.0f);
    SetNormalizedValue(ReverseValue() ? 1 - v : v);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    Selectable::OnPointerDown(eventData);
    // Cleared so that the offset of an earlier grab does not shift this press.
    offset_ = {};
    auto* h = handleRect_.Get();
    if (h && h->ContainsScreenPoint(eventData.position)) {
        // Grabbed by the handle: keep the grab point under the finger.
        offset_ = h->InverseTransformPoint(eventData.position) - h->GetRect().Center();
    } else {
        UpdateDrag(eventData);
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (MayDrag(eventData)) UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

}  // namespace engine::ui
