#pragma once
// The base of everything a canvas draws (images, raw images, texts). A graphic has a colour and
// may be a raycast target; what it draws it appends to a backend-neutral DrawData.
#include "engine/behaviour.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static Color White() { return {1, 1, 1, 1}; }
    static Color Black() { return {0, 0, 0, 1}; }
    static Color Clear() { return {0, 0, 0, 0}; }
    friend Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend bool operator==(const Color&, const Color&) = default;
};

struct DrawData;  // engine/ui/draw_data.h
class Canvas;

class Graphic : public Behaviour {
public:
    bool TakesPartInUiDrawing() const override { return true; }
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color);
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    RectTransform* GetRectTransform() const;
    // The nearest enabled canvas on this object or above it; null when none (nothing drawn).
    Canvas* GetCanvas() const;
    // The position in the last built draw list (0 drawn first), -1 when not drawn.
    int Depth() const { return depth_; }

    // Whether a pointer at this screen point hits the graphic: active and enabled, a raycast
    // target, inside its rectangle and every clipping mask above, under no canvas group that
    // blocks raycasts off, and accepted by IsRaycastLocationValid.
    bool Raycast(Vector2 screenPoint) const;

    // Its size or content changed in a way the layout reads (preferred sizes).
    void SetLayoutDirty();
    // Its geometry or colours changed; backends that cache draw data rebuild it.
    void SetVerticesDirty() { verticesDirty_ = true; }
    void SetAllDirty() {
        SetLayoutDirty();
        SetVerticesDirty();
    }
    bool VerticesDirty() const { return verticesDirty_; }
    void ClearVerticesDirty() { verticesDirty_ = false; }

    // Appends this graphic's geometry, in screen pixels, to `out`. The caller applies the
    // draw item's clip rectangle and inherited alpha.
    virtual void PopulateDrawData(DrawData& /*out*/) const {}
    // A finer hit test inside the rectangle (alpha threshold, shape); the default accepts.
    virtual bool IsRaycastLocationValid(Vector2 /*screenPoint*/) const { return true; }

protected:
    Graphic() = default;
    // Colour and raycast target, onto a copy.
    void CopyGraphicTo(Graphic& to) const;
    // Graphics laid out by a rectangle get one when enabled; one drawn at its transform does not.
    virtual bool LaidOutByRect() const { return true; }
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Canvas;
    Color color_{};
    bool raycastTarget_ = true;
    bool verticesDirty_ = true;
    int depth_ = -1;
};

}  // namespace engine::ui
