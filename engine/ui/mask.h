#pragma once
// Clipping. A Mask clips its children to its rectangle and may hide its own graphic; a
// RectMask2D clips its children to its rectangle and has no graphic of its own. Nested masks
// intersect. Clipping is to the axis-aligned screen bounds of the rectangle, and applies to
// raycasts as to drawing; it does not reach into a nested canvas with override sorting.
#include "engine/behaviour.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class Mask : public Behaviour {
public:
    bool TakesPartInUiDrawing() const override { return true; }
    bool ShowMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool on) { showMaskGraphic_ = on; }
    Component* CopyTo(GameObject& target) const override;
    Rect ClipRect() const;

private:
    bool showMaskGraphic_ = true;
};

class RectMask2D : public Behaviour {
public:
    bool TakesPartInUiDrawing() const override { return true; }
    // Shrinks (positive) or grows (negative) the clip rectangle on each side, in pixels of the
    // screen.
    struct Padding {
        float left = 0, bottom = 0, right = 0, top = 0;
    };
    const Padding& GetPadding() const { return padding_; }
    void SetPadding(const Padding& p) { padding_ = p; }
    Component* CopyTo(GameObject& target) const override;
    Rect ClipRect() const;

private:
    Padding padding_{};
};

// The clip rectangle the enabled masks above `go` (not on it) impose, if any; an empty
// rectangle when they do not overlap.
bool ClipRectFor(const GameObject* go, Rect& out);

}  // namespace engine::ui
