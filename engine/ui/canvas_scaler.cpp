/*
 * Sets the scale of the root canvas on the same object from the screen size and the chosen modes.
 * Each setter stores its value and calls Handle, which also runs on every canvas update and screen
 * change while the scaler is enabled.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/screen.h"

namespace engine::ui {

void CanvasScaler::SetUiScaleMode(ScaleMode m) {
    scaleMode_ = m;
    Handle();
}
void CanvasScaler::SetScaleFactor(float f) {
    scaleFactor_ = f > 0 ? f : 1;
    Handle();
}
void CanvasScaler::SetReferenceResolution(Vector2 r) {
    referenceResolution_ = r;
    Handle();
}
void CanvasScaler::SetScreenMatchMode(ScreenMatchMode m) {
    matchMode_ = m;
    Handle();
}
void CanvasScaler::SetMatchWidthOrHeight(float m) {
    match_ = std::clamp(m, 0.0f, 1.0f);
    Handle();
}
void CanvasScaler::SetReferencePixelsPerUnit(float v) {
    referencePixelsPerUnit_ = v;
    Handle();
}

float CanvasScaler::ComputeScaleFactor(float w, float h) const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
    // A degenerate reference gives the identity rather than an infinite or NaN canvas.
    if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0 || w <= 0 || h <= 0) return 1;
    float sx = w / referenceResolution_.x, sy = h / referenceResolution_.y;
    switch (matchMode_) {
        case ScreenMatchMode::Expand:
            return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            // Blending logarithms lets opposite ratios cancel: sx 2 and sy 0.5 at match 0.5 have
            // logs 1 and -1, which meet at 0 and give 1, where a plain average gives 1.25.
            float logW = std::log2(sx), logH = std::log2(sy);
            return std::exp2(logW + (logH - logW) * match_);
        }
    }
}

void CanvasScaler::Handle() {
    // On a disabled scaler the setters only store; OnEnable applies the values later.
    if (!IsActiveAndEnabled()) return;
    auto* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->IsRootCanvas()) return;
    canvas->SetScaleFactor(
        ComputeScaleFactor(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())));
    canvas->SetReferencePixelsPerUnit(referencePixelsPerUnit_);
}

void CanvasScaler::OnEnable() {
    // The callbacks capture `this`, so OnDisable needs both tokens to remove them.
    renderToken_ = Canvas::WillRenderCanvases().Add([this] { Handle(); });
    screenToken_ = Screen::Changed().Add([this] { Handle(); });
    Handle();
}

void CanvasScaler::OnDisable() {
    Canvas::WillRenderCanvases().Remove(renderToken_);
    Screen::Changed().Remove(screenToken_);
    if (auto* canvas = GetComponent<Canvas>()) canvas->SetScaleFactor(1);
}

}  // namespace engine::ui
