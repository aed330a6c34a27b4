#pragma once
// Rectangles of the UI: where a UI object sits inside its parent's rectangle, by anchors, pivot,
// anchored position and size delta, then rotation and scale. Coordinates of the screen (and so of
// every screen-space canvas) are pixels with the origin at the bottom-left and y up; a drawing
// backend with y down flips them.
#include <array>
#include <cmath>
#include <string>

#include "engine/component.h"
#include "engine/game_object.h"

namespace engine::ui {

struct Vector2 {
    float x = 0, y = 0;

    float operator[](int axis) const { return axis == 0 ? x : y; }
    float& operator[](int axis) { return axis == 0 ? x : y; }
    friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    // Component-wise.
    friend Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    friend bool operator==(const Vector2&, const Vector2&) = default;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }
    float XMin() const { return x; }
    float YMin() const { return y; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    // Edges included on both sides.
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool Overlaps(const Rect& o) const {
        return o.XMax() > x && o.x < XMax() && o.YMax() > y && o.y < YMax();
    }
    // The common part; zero-sized where they do not overlap.
    Rect Intersect(const Rect& o) const;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Where content sits inside a rectangle: rows upper, middle, lower; columns left, centre, right.
// clang-format off
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
// clang-format on

// A 2D affine transform: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Matrix2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix2D Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Matrix2D Scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Matrix2D Rotate(float degrees);
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The inverse; a singular matrix (a zero scale) maps everything to the origin.
    Matrix2D Inverse() const;
    friend Matrix2D operator*(const Matrix2D& m, const Matrix2D& n);
};

class Canvas;

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    // The object's RectTransform; a plain Transform is replaced by one first (keeping its
    // scale and rotation), as UI objects need one.
    static RectTransform* Ensure(GameObject* go);
    // A new UI object under `parent` (null: at the root of the active scene).
    static RectTransform* Create(std::string name, GameObject* parent = nullptr);

    Vector2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    // The pivot relative to the anchor reference point (the point between the anchors at the
    // pivot's ratio).
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 v);
    // The size less the part the anchors span of the parent.
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    // The lower-left corner relative to the lower-left anchor; the upper-right corner relative
    // to the upper-right anchor.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 v);

    // The rectangle in its own space, relative to the pivot.
    Rect GetRect() const;
    Vector2 Size() const { return GetRect().Size(); }
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Pins both anchors of one axis to a parent edge, `inset` from it, with this size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Placement in the parent's space (the pivot relative to the parent's pivot). On a
    // RectTransform the anchored position decides placement; the plain localPosition field
    // is not read.
    Vector2 LocalPosition() const;
    void SetLocalPosition(Vector2 p);

    // Own space to screen pixels.
    Matrix2D LocalToWorld() const;
    Vector2 TransformPoint(Vector2 local) const { return LocalToWorld().Apply(local); }
    Vector2 InverseTransformPoint(Vector2 world) const { return LocalToWorld().Inverse().Apply(world); }
    // Bottom-left, top-left, top-right, bottom-right, in screen pixels.
    std::array<Vector2, 4> GetWorldCorners() const;
    // The axis-aligned bounds of the world corners.
    Rect WorldRect() const;
    // Whether the screen point falls inside the (possibly rotated) rectangle.
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // The parent's RectTransform, or null under a plain Transform or at the root.
    RectTransform* ParentRect() const;
    // The canvas on this very object, if any.
    Canvas* OwnCanvas() const { return canvas_; }

    Component* CopyTo(GameObject& target) const override;

private:
    friend class Canvas;
    Vector2 ParentSize() const;
    bool DrivenByRootCanvas() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100, 100};
    Canvas* canvas_ = nullptr;
};

// An object's own space to the canvas's world (screen pixels under a canvas), through plain
// transforms and rectangles alike.
Matrix2D WorldMatrixOf(const Transform* transform);

}  // namespace engine::ui
