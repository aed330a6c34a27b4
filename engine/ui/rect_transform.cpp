/*
 * Rectangles are resolved on demand from anchors, pivot, anchored position and size delta. Size
 * and placement both recurse through the parent rectangles, and an enabled root canvas ends the
 * recursion by taking its size and scale from the screen. Nothing is cached, so a change to a
 * parent shows in the next query, and each query costs a walk up the hierarchy. The matrices built
 * here carry points from an object's own space to screen pixels, and their inverses carry them
 * back for hit tests.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <numbers>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen.h"

namespace engine::ui {

Rect Rect::Intersect(const Rect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(XMax(), o.XMax()), y1 = std::min(YMax(), o.YMax());
    // Disjoint ranges collapse onto the larger minimum rather than giving a negative size: 0 to 10
    // against 20 to 30 yields 20 with width 0.
    if (x1 < x0) x1 = x0;
    if (y1 < y0) y1 = y0;
    return MinMax(x0, y0, x1, y1);
}

// Positive angles turn counter-clockwise with y up: 90 degrees takes (1, 0) to (0, 1).
Matrix2D Matrix2D::Rotate(float degrees) {
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

// The product applies n first and then m, so a parent's matrix belongs on the left.
Matrix2D operator*(const Matrix2D& m, const Matrix2D& n) {
    return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b,          m.a * n.c + m.c * n.d,
            m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
}

Matrix2D Matrix2D::Inverse() const {
    float det = a * d - b * c;
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The translation is undone through the inverted linear part: scale 2 with tx 10 gives 0.5 and
    // -5, taking 14 back to 2.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

RectTransform* RectTransform::Ensure(GameObject* go) {
    if (auto* rt = dynamic_cast<RectTransform*>(go->GetTransform())) return rt;
    auto owned = std::make_unique<RectTransform>();
    // The pointer is taken before ownership moves to the object, which keeps the new transform
    // alive.
    auto* rt = owned.get();
    go->ReplaceTransform(std::move(owned));
    return rt;
}

RectTransform* RectTransform::Create(std::string name, GameObject* parent) {
    return Ensure(GameObject::Create(std::move(name), parent));
}

void RectTransform::SetAnchorMin(Vector2 v) {
    anchorMin_ = v;
}
void RectTransform::SetAnchorMax(Vector2 v) {
    anchorMax_ = v;
}
void RectTransform::SetPivot(Vector2 v) {
    pivot_ = v;
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
}
void RectTransform::SetSizeDelta(Vector2 v) {
    sizeDelta_ = v;
}

Vector2 RectTransform::OffsetMin() const {
    return anchoredPosition_ - sizeDelta_ * pivot_;
}
Vector2 RectTransform::OffsetMax() const {
    return anchoredPosition_ + sizeDelta_ * (Vector2{1, 1} - pivot_);
}

// Moves the lower-left corner while the upper-right stays put. With size 100, pivot 0.5 and
// position 0, changing the offset from -50 to -30 gives size 80 and position 10, so the maximum is
// still 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - OffsetMin();
    sizeDelta_ = sizeDelta_ - offset;
    anchoredPosition_ = anchoredPosition_ + offset * (Vector2{1, 1} - pivot_);
}

// The mirror case: growth is shared out by the pivot so that the lower-left corner stays put.
void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - OffsetMax();
    sizeDelta_ = sizeDelta_ + offset;
    anchoredPosition_ = anchoredPosition_ + offset * pivot_;
}

RectTransform* RectTransform::ParentRect() const {
    auto* go = GetGameObject();
    auto* parent = go ? go->Parent() : nullptr;
    return parent ? dynamic_cast<RectTransform*>(parent->GetTransform()) : nullptr;
}

bool RectTransform::DrivenByRootCanvas() const {
    return canvas_ && canvas_->IsActiveAndEnabled() && canvas_->IsRootCanvas();
}

Vector2 RectTransform::ParentSize() const {
    auto* parent = ParentRect();
    return parent ? parent->GetRect().Size() : Vector2{};
}

Rect RectTransform::GetRect() const {
    Vector2 size;
    // A root canvas ignores its own anchors, pivot and size delta: it covers the screen in scaled
    // units, centred on its origin.
    if (DrivenByRootCanvas()) {
        float f = canvas_->ScaleFactor();
        size = {Screen::Width() / f, Screen::Height() / f};
        return {-size.x / 2, -size.y / 2, size.x, size.y};
    }
    // In a parent 400 wide, anchors 0 and 1 with a size delta of -20 give 380; a pivot of 0.5 then
    // puts the left edge at -190.
    size = ParentSize() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    // This solves the GetRect formula for the size delta: 250 wanted, with anchors spanning half
    // of a 400 parent, stores 50. A later change of parent size changes the result again.
    sizeDelta_[i] = size - ParentSize()[i] * (anchorMax_[i] - anchorMin_[i]);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchor = end ? 1.0f : 0.0f;
    anchorMin_[axis] = anchor;
    anchorMax_[axis] = anchor;
    sizeDelta_[axis] = size;
    // The position is that of the pivot, measured from the edge. Inset 10, size 100 and pivot 0.5
    // give 60 from the left edge and -60 from the right. The other axis is untouched.
    anchoredPosition_[axis] = end ? -inset - size * (1 - pivot_[axis]) : inset + size * pivot_[axis];
}

Vector2 RectTransform::LocalPosition() const {
    auto* parent = ParentRect();
    if (!parent) return anchoredPosition_;
    Rect pr = parent->GetRect();
    Vector2 ps = pr.Size();
    // The reference point lies between the anchors at the pivot's ratio, offset from the parent's
    // lower-left corner, so the result is relative to the parent's pivot.
    Vector2 anchorRef = pr.Min() + ps * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
    return anchorRef + anchoredPosition_;
}

void RectTransform::SetLocalPosition(Vector2 p) {
    // Only the difference is added, which leaves the anchors as they are.
    anchoredPosition_ = anchoredPosition_ + (p - LocalPosition());
}

Matrix2D RectTransform::LocalToWorld() const {
    // The canvas origin is the screen centre, matching the centred rectangle of GetRect;
    // transforms above it are not applied.
    if (DrivenByRootCanvas()) {
        float f = canvas_->ScaleFactor();
        return Matrix2D::Translate({Screen::Width() / 2.0f, Screen::Height() / 2.0f}) *
               Matrix2D::Scale({f, f});
    }
    // Walk up through plain transforms too; each contributes position, rotation and scale.
    Matrix2D local = Matrix2D::Translate(LocalPosition()) * Matrix2D::Rotate(localRotation) *
                     Matrix2D::Scale({localScale.x, localScale.y});
    auto* go = GetGameObject();
    auto* parent = go ? go->Parent() : nullptr;
    for (; parent; parent = parent->Parent()) {
        Transform* t = parent->GetTransform();
        // The nearest rectangle's own matrix already includes its ancestors, so continuing the
        // loop would apply them twice.
        if (auto* rt = dynamic_cast<RectTransform*>(t)) return rt->LocalToWorld() * local;
        local = Matrix2D::Translate({t->localPosition.x, t->localPosition.y}) *
                Matrix2D::Rotate(t->localRotation) * Matrix2D::Scale({t->localScale.x, t->localScale.y}) *
                local;
    }
    return local;
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    Rect r = GetRect();
    Matrix2D m = LocalToWorld();
    return {m.Apply({r.XMin(), r.YMin()}), m.Apply({r.XMin(), r.YMax()}), m.Apply({r.XMax(), r.YMax()}),
            m.Apply({r.XMax(), r.YMin()})};
}

Rect RectTransform::WorldRect() const {
    auto c = GetWorldCorners();
    // Starting from a real corner keeps the origin out of the bounds. A rotated rectangle gets
    // larger bounds: a square of 100 turned 45 degrees spans about 141.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Matrix2D m = LocalToWorld();
    // A singular inverse sends every point to the origin, which usually lies inside the rectangle,
    // so without this test a zero-scaled object would be hit everywhere.
    if (m.a * m.d - m.b * m.c == 0) return false;
    return GetRect().Contains(m.Inverse().Apply(screenPoint));
}

Matrix2D WorldMatrixOf(const Transform* t) {
    // A null transform yields the identity.
    if (!t) return {};
    if (auto* rect = dynamic_cast<const RectTransform*>(t)) return rect->LocalToWorld();
    const Matrix2D local = Matrix2D::Translate({t->localPosition.x, t->localPosition.y}) *
                           Matrix2D::Rotate(t->localRotation) *
                           Matrix2D::Scale({t->localScale.x, t->localScale.y});
    auto* parent = t->GetGameObject() ? t->GetGameObject()->Parent() : nullptr;
    return parent ? WorldMatrixOf(parent->GetTransform()) * local : local;
}

Component* RectTransform::CopyTo(GameObject& target) const {
    // The target's plain transform is replaced if necessary. The canvas pointer is not copied, as
    // it belongs to the source object.
    RectTransform* copy = Ensure(&target);
    copy->localPosition = localPosition;
    copy->localScale = localScale;
    copy->localRotation = localRotation;
    copy->SetAnchorMin(anchorMin_);
    copy->SetAnchorMax(anchorMax_);
    copy->SetPivot(pivot_);
    copy->SetSizeDelta(sizeDelta_);
    copy->SetAnchoredPosition(anchoredPosition_);
    return copy;
}

}  // namespace engine::ui
