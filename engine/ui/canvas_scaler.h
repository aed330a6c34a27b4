#pragma once
// Sets the scale factor of the root canvas on its object: constant, or from the screen size
// against a reference resolution.
#include "engine/behaviour.h"
#include "engine/signal.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class Canvas;

class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode UiScaleMode() const { return scaleMode_; }
    void SetUiScaleMode(ScaleMode m);
    // For ConstantPixelSize.
    float ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float f);
    // For ScaleWithScreenSize.
    Vector2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 r);
    ScreenMatchMode GetScreenMatchMode() const { return matchMode_; }
    void SetScreenMatchMode(ScreenMatchMode m);
    // 0 matches the width, 1 the height, in between blends them (logarithmically).
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m);
    float ReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float v);

    // The factor for a screen of this size.
    float ComputeScaleFactor(float screenWidth, float screenHeight) const;
    // Applies the factor to the canvas now (done on enable, on changes, and every canvas update).
    void Handle();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ScaleMode scaleMode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1;
    Vector2 referenceResolution_{800, 600};
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0;
    float referencePixelsPerUnit_ = 100;
    Signal<>::Token renderToken_ = 0, screenToken_ = 0;
};

}  // namespace engine::ui
