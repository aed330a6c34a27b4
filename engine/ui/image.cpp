/*
 * Turns a sprite, or a plain colour when there is none, into quads in a DrawData. PopulateDrawData
 * picks a builder by type; the builder takes its local rectangle from DrawingRect, gives the
 * corners texture coordinates and colour, and transforms them by the LocalToWorld matrix. Simple
 * and filled shapes are worked out in a unit square with y up, which SquareMap places on the
 * rectangle. Setters ignore an unchanged value and otherwise flag the vertices, some of them the
 * layout too.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_data.h"

namespace engine::ui {

namespace {

constexpr float kMinFill = 0.001f;

// Maps points of the unit square onto a local rectangle and its texture coordinates.
struct SquareMap {
    Rect rect;
    Vector2 uvTopLeft, uvBottomRight;
    Color color;

    // The square's y runs up while the texture's v is taken from the bottom edge, so s.y = 0 gives
    // uvBottomRight.y and s.y = 1 gives uvTopLeft.y.
    UIVertex At(Vector2 s) const {
        return {{rect.x + s.x * rect.width, rect.y + s.y * rect.height},
                {uvTopLeft.x + s.x * (uvBottomRight.x - uvTopLeft.x),
                 uvBottomRight.y - s.y * (uvBottomRight.y - uvTopLeft.y)},
                color};
    }
};

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}
float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}
// A quarter turn with y up: (0, 1) becomes (1, 0) here and (-1, 0) in RotateCcw.
Vector2 RotateCw(Vector2 d) {
    return {d.y, -d.x};
}
Vector2 RotateCcw(Vector2 d) {
    return {-d.y, d.x};
}

// The angle, in the sweep's sense and in [0, 2 pi), from `start` to `w`.
float SweepAngle(Vector2 start, Vector2 w, bool clockwise) {
    // Swapping the operands of the cross product flips its sign, which makes clockwise angles
    // positive. From (0, 1) to (1, 0) clockwise the cross is 1 and the dot 0, giving pi / 2;
    // counter-clockwise atan2 gives -pi / 2, raised to 3 pi / 2 below.
    float a = std::atan2(clockwise ? Cross(w, start) : Cross(start, w), Dot(start, w));
    if (a < 0) a += 2 * std::numbers::pi_v<float>;
    return a;
}

// Rotates d by the angle; a clockwise turn only negates the sine.
Vector2 Turn(Vector2 d, float angle, bool clockwise) {
    const float c = std::cos(angle), s = clockwise ? -std::sin(angle) : std::sin(angle);
    return {d.x * c - d.y * s, d.x * s + d.y * c};
}

// Where a ray from `p` (inside the unit square or on its edge) leaves the square.
Vector2 Exit(Vector2 p, Vector2 u) {
    // Each side the ray heads for gives a distance, and the nearest one wins: from (0.5, 0.5)
    // along (1, 0) t is 0.5 and the exit (1, 0.5). Components within eps of zero are skipped, as
    // dividing by them would be meaningless; the final clamp removes rounding error.
    constexpr float eps = 1e-6f;
    float t = 1e9f;
    if (u.x > eps) t = std::min(t, (1 - p.x) / u.x);
    if (u.x < -eps) t = std::min(t, -p.x / u.x);
    if (u.y > eps) t = std::min(t, (1 - p.y) / u.y);
    if (u.y < -eps) t = std::min(t, -p.y / u.y);
    return {std::clamp(p.x + t * u.x, 0.0f, 1.0f), std::clamp(p.y + t * u.y, 0.0f, 1.0f)};
}

void AddTriangle(DrawData& out, const std::shared_ptr<Texture2D>& texture, const SquareMap& map,
                 const Matrix2D& m, Vector2 a, Vector2 b, Vector2 c) {
    // DrawData takes quads, so the last corner is repeated and the second half has no area.
    DrawQuad quad{{map.At(a), map.At(b), map.At(c), map.At(c)}};
    out.AddQuad(texture, TransformQuad(quad, m));
}

}  // namespace

// For setters whose value may matter to the layout as well as to the geometry. Changes that leave
// the preferred size alone, such as the fill amount, call SetVerticesDirty directly.
void Image::Changed() {
    SetVerticesDirty();
    SetLayoutDirty();
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    Changed();
}

void Image::SetType(Type type) {
    if (type == type_) return;
    type_ = type;
    Changed();
}

void Image::SetPreserveAspect(bool on) {
    if (on == preserveAspect_) return;
    preserveAspect_ = on;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool on) {
    if (on == fillCenter_) return;
    fillCenter_ = on;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
    if (method == fillMethod_) return;
    fillMethod_ = method;
    // An origin number means a different side or corner under each method, and the two straight
    // methods have only two origins, so an old value cannot be carried over.
    fillOrigin_ = 0;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    // NaN would pass through clamp unchanged and never equal the stored amount, so it is turned
    // into 0 first.
    amount = std::isnan(amount) ? 0 : std::clamp(amount, 0.0f, 1.0f);
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool on) {
    if (on == fillClockwise_) return;
    fillClockwise_ = on;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
    const int count = fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical ? 2 : 4;
    origin = std::clamp(origin, 0, count - 1);
    if (origin == fillOrigin_) return;
    fillOrigin_ = origin;
    SetVerticesDirty();
}

void Image::SetPixelsPerUnitMultiplier(float v) {
    // AddSliced divides by this, so zero and negative values are raised to a small positive one.
    v = std::max(v, 0.01f);
    if (v == pixelsPerUnitMultiplier_) return;
    pixelsPerUnitMultiplier_ = v;
    Changed();
}

// Both sides fall back to 100 when there is no sprite or no usable canvas reference. A sprite at
// 200 on a canvas at 100 gives 2, so 100 sprite pixels cover 50 canvas units.
float Image::PixelsPerUnit() const {
    const float spritePpu = sprite_ ? sprite_->PixelsPerUnit() : 100;
    const Canvas* canvas = GetCanvas();
    const float reference =
        canvas && canvas->ReferencePixelsPerUnit() > 0 ? canvas->ReferencePixelsPerUnit() : 100;
    return spritePpu / reference;
}

void Image::SetNativeSize() {
    auto* rt = GetRectTransform();
    if (!sprite_ || !rt) return;
    const float ppu = PixelsPerUnit();
    // The anchors are brought together first so that the size delta alone sets the size, whatever
    // the parent measures.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta({sprite_->GetRect().width / ppu, sprite_->GetRect().height / ppu});
    SetAllDirty();
}

float Image::PreferredWidth() const {
    if (!sprite_) return 0;
    // A sliced image can stretch its middle, so only the two borders ask for room.
    if (type_ == Type::Sliced) return (sprite_->Border().left + sprite_->Border().right) / PixelsPerUnit();
    return sprite_->GetRect().width / PixelsPerUnit();
}

float Image::PreferredHeight() const {
    if (!sprite_) return 0;
    if (type_ == Type::Sliced) return (sprite_->Border().bottom + sprite_->Border().top) / PixelsPerUnit();
    return sprite_->GetRect().height / PixelsPerUnit();
}

Rect Image::DrawingRect() const {
    auto* rt = GetRectTransform();
    if (!rt) return {};
    Rect r = rt->GetRect();
    // Empty rectangles leave here too, before the ratio below divides by the height.
    if (!preserveAspect_ || !sprite_ || type_ == Type::Sliced || r.width <= 0 || r.height <= 0) return r;
    const float spriteRatio = sprite_->GetRect().width / sprite_->GetRect().height;
    const float rectRatio = r.width / r.height;
    const Vector2 pivot = rt->Pivot();
    // Narrowed around the pivot, so a pivot at a side keeps the picture against that side.
    if (spriteRatio > rectRatio) {
        const float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        // For a square sprite in a 200 by 100 rectangle the ratios are 1 and 2, so w is 100. The
        // spare 100 is split by the pivot: x moves by 50 at pivot 0.5 and stays put at pivot 0.
        const float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::PopulateDrawData(DrawData& out) const {
    auto* rt = GetRectTransform();
    if (!rt) return;
    const Matrix2D m = rt->LocalToWorld();
    switch (type_) {
        case Type::Simple:
            AddSimple(out, m);
            break;
        case Type::Sliced:
            // AddSliced uses the sprite without checking it, so this test must stay in front of
            // it; without borders there is nothing to slice anyway.
            if (sprite_ && sprite_->HasBorder())
                AddSliced(out, m);
            else
                AddSimple(out, m);
            break;
        case Type::Filled:
            AddFilled(out, m);
            break;
    }
}

void Image::AddSimple(DrawData& out, const Matrix2D& m) const {
    const Rect r = DrawingRect();
    if (r.width <= 0 || r.height <= 0) return;
    const SquareMap map{r, sprite_ ? sprite_->UvTopLeft() : Vector2{0, 0},
                        sprite_ ? sprite_->UvBottomRight() : Vector2{1, 1}, GetColor()};
    DrawQuad quad{{map.At({0, 0}), map.At({0, 1}), map.At({1, 1}), map.At({1, 0})}};
    out.AddQuad(sprite_ ? sprite_->Texture() : nullptr, TransformQuad(quad, m));
}

void Image::AddSliced(DrawData& out, const Matrix2D& m) const {
    const Rect r = DrawingRect();
    if (r.width <= 0 || r.height <= 0) return;
    const SpriteBorder& px = sprite_->Border();
    // Turns border pixels into local units: 20 pixels at 2 pixels per unit and a multiplier of 1
    // become 10 units.
    const float scale = 1 / (PixelsPerUnit() * pixelsPerUnitMultiplier_);
    float left = px.left * scale, right = px.right * scale, bottom = px.bottom * scale, top = px.top * scale;
    // A rect smaller than its borders shrinks them in proportion, so the slices never overlap.
    if (left + right > r.width) {
        // Borders of 30 and 10 in a width of 20 give k = 0.5 and become 15 and 5, leaving the
        // middle column with no width.
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height) {
        const float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const auto& texture = sprite_->Texture();
    const float tw = float(texture->Width()), th = float(texture->Height());
    const Vector2 tl = sprite_->UvTopLeft(), br = sprite_->UvBottomRight();
    const std::array<float, 4> xs = {r.XMin(), r.XMin() + left, r.XMax() - right, r.XMax()};
    const std::array<float, 4> ys = {r.YMin(), r.YMin() + bottom, r.YMax() - top, r.YMax()};
    // Texture cuts use the unscaled pixel borders, so a shrunken slice still shows its whole
    // border, only smaller. The v values start at the bottom edge to match ys, which runs upwards.
    const std::array<float, 4> us = {tl.x, tl.x + px.left / tw, br.x - px.right / tw, br.x};
    const std::array<float, 4> vs = {br.y, br.y - px.bottom / th, tl.y + px.top / th, tl.y};
    const Color color = GetColor();
    for (int iy = 0; iy < 3; ++iy) {
        for (int ix = 0; ix < 3; ++ix) {
            if (ix == 1 && iy == 1 && !fillCenter_) continue;
            // A side without a border, or a middle squeezed out by the shrinking above, gives an
            // empty slice.
            if (xs[ix + 1] - xs[ix] <= 0 || ys[iy + 1] - ys[iy] <= 0) continue;
            DrawQuad quad{{UIVertex{{xs[ix], ys[iy]}, {us[ix], vs[iy]}, color},
                           UIVertex{{xs[ix], ys[iy + 1]}, {us[ix], vs[iy + 1]}, color},
                           UIVertex{{xs[ix + 1], ys[iy + 1]}, {us[ix + 1], vs[iy + 1]}, color},
                           UIVertex{{xs[ix + 1], ys[iy]}, {us[ix + 1], vs[iy]}, color}}};
            out.AddQuad(texture, TransformQuad(quad, m));
        }
    }
}

void Image::AddFilled(DrawData& out, const Matrix2D& m) const {
    if (fillAmount_ < kMinFill) return;
    const Rect r = DrawingRect();
    if (r.width <= 0 || r.height <= 0) return;
    const SquareMap map{r, sprite_ ? sprite_->UvTopLeft() : Vector2{0, 0},
                        sprite_ ? sprite_->UvBottomRight() : Vector2{1, 1}, GetColor()};
    const auto texture = sprite_ ? sprite_->Texture() : nullptr;
    const float a = fillAmount_;

    // Takes corners in the unit square, so the texture is cropped along with the shape: a
    // horizontal fill of 0.25 from the right draws x from 0.75 to 1 with the matching quarter of
    // the picture.
    auto addBox = [&](float x0, float y0, float x1, float y1) {
        DrawQuad quad{{map.At({x0, y0}), map.At({x0, y1}), map.At({x1, y1}), map.At({x1, y0})}};
        out.AddQuad(texture, TransformQuad(quad, m));
    };
    if (fillMethod_ == FillMethod::Horizontal) {
        if (fillOrigin_ == int(OriginHorizontal::Right))
            addBox(1 - a, 0, 1, 1);
        else
            addBox(0, 0, a, 1);
        return;
    }
    if (fillMethod_ == FillMethod::Vertical) {
        if (fillOrigin_ == int(OriginVertical::Top))
            addBox(0, 1 - a, 1, 1);
        else
            addBox(0, 0, 1, a);
        return;
    }
    if (a >= 1) {
        addBox(0, 0, 1, 1);
        return;
    }

    // A radial fill is the part of the square swept by a hand turning about a centre point from
    // a start direction, measured in the unit square so that it does not depend on the aspect.
    const bool cw = fillClockwise_;
    Vector2 centre, start;
    float sweep = 0;
    constexpr float pi = std::numbers::pi_v<float>;
    if (fillMethod_ == FillMethod::Radial90) {
        static constexpr std::array<Vector2, 4> corners = {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
        centre = corners[std::size_t(fillOrigin_)];
        const Vector2 alongX{centre.x == 0 ? 1.0f : -1.0f, 0}, alongY{0, centre.y == 0 ? 1.0f : -1.0f};
        // Start on the edge from which the sweep turns into the square.
        const Vector2 turned = cw ? RotateCw(alongX) : RotateCcw(alongX);
        // From the bottom left corner turning clockwise, alongX (1, 0) would turn to (0, -1), out
        // of the square, so the sweep starts along the left edge at (0, 1) instead.
        start = turned == alongY ? alongX : alongY;
        sweep = pi / 2;
    } else if (fillMethod_ == FillMethod::Radial180) {
        static constexpr std::array<Vector2, 4> mids = {{{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}}};
        static constexpr std::array<Vector2, 4> inward = {{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};
        centre = mids[std::size_t(fillOrigin_)];
        const Vector2 n = inward[std::size_t(fillOrigin_)];
        // The hand starts along the edge holding the centre. For the bottom origin clockwise it
        // points left, passes up through the inward direction and ends pointing right.
        start = cw ? RotateCcw(n) : RotateCw(n);
        sweep = pi;
    } else {
        static constexpr std::array<Vector2, 4> towards = {{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};
        centre = {0.5f, 0.5f};
        start = towards[std::size_t(fillOrigin_)];
        sweep = 2 * pi;
    }
    const float end = sweep * a;

    // Points on the square's outline paired with their sweep angle; neighbours form a fan of
    // triangles with the centre.
    std::vector<std::pair<float, Vector2>> rim;
    rim.emplace_back(0.0f, Exit(centre, start));
    static constexpr std::array<Vector2, 4> squareCorners = {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
    for (Vector2 c : squareCorners) {
        const Vector2 w = c - centre;
        // In a 90 degree fill the centre is itself a corner and has no direction to measure.
        if (std::abs(w.x) < 1e-6f && std::abs(w.y) < 1e-6f) continue;
        const float angle = SweepAngle(start, w, cw);
        // Only corners strictly inside the sweep bend the outline. One lying on the first or last
        // ray is already covered by that ray's Exit point and would add an empty triangle.
        if (angle > 1e-5f && angle < end - 1e-5f) rim.emplace_back(angle, c);
    }
    rim.emplace_back(end, Exit(centre, Turn(start, end, cw)));
    // Corners were added in the square's order, not the sweep's. A 360 degree fill of 0.25 from
    // the top, clockwise, ends up with (0.5, 1) at 0, (1, 1) at pi / 4 and (1, 0.5) at pi / 2: two
    // triangles covering the top right quarter.
    std::sort(rim.begin(), rim.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (std::size_t i = 0; i + 1 < rim.size(); ++i)
        AddTriangle(out, texture, map, m, centre, rim[i].second, rim[i + 1].second);
}

Component* Image::CopyTo(GameObject& target) const {
    auto* copy = target.AddComponent<Image>();
    CopyGraphicTo(*copy);
    copy->SetSprite(sprite_);
    copy->SetType(type_);
    copy->SetPreserveAspect(preserveAspect_);
    copy->SetFillCenter(fillCenter_);
    // The method must be set before the origin: changing it resets the origin to 0, and
    // SetFillOrigin clamps to the range of the method in force.
    copy->SetFillMethod(fillMethod_);
    copy->SetFillAmount(fillAmount_);
    copy->SetFillClockwise(fillClockwise_);
    copy->SetFillOrigin(fillOrigin_);
    copy->SetPixelsPerUnitMultiplier(pixelsPerUnitMultiplier_);
    return copy;
}

}  // namespace engine::ui
