#pragma once
// What the canvas hands a drawing backend: textured, coloured quads in screen pixels (origin at
// the bottom-left, y up), grouped in batches that share a texture and a clip rectangle, back to
// front. A backend draws each quad as the triangles (0, 1, 2) and (0, 2, 3); a batch without a
// texture is plain colour. Texture coordinates run right and down from the texture's top-left;
// a texel (straight, not premultiplied alpha) is multiplied by the vertex colour. Glyph pages are
// white with coverage in alpha, so text takes its vertex colour.
#include <array>
#include <memory>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/texture2d.h"

namespace engine::ui {

struct UIVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

// Corners in order bottom-left, top-left, top-right, bottom-right for rectangles; any convex
// quad (a triangle repeats its last corner).
struct DrawQuad {
    std::array<UIVertex, 4> vertices;
};

struct DrawBatch {
    std::shared_ptr<Texture2D> texture;  // null: plain colour
    bool clipped = false;
    Rect clipRect{};  // screen pixels, when clipped
    std::vector<DrawQuad> quads;
};

struct DrawData {
    std::vector<DrawBatch> batches;

    // Appends to the last batch when it has the same texture and clip, else starts a new one.
    void AddQuad(const std::shared_ptr<Texture2D>& texture, const DrawQuad& quad);
    // An axis-aligned rectangle: `uvTopLeft`/`uvBottomRight` map to its top-left and
    // bottom-right corners.
    void AddRect(const std::shared_ptr<Texture2D>& texture, const Rect& rect, Vector2 uvTopLeft,
                 Vector2 uvBottomRight, Color color);
    std::size_t QuadCount() const;
    void Clear() { batches.clear(); }
};

// A quad of one graphic, its corners taken through the rect's transform to screen pixels.
DrawQuad TransformQuad(const DrawQuad& local, const Matrix2D& toScreen);

// The frame's draw data from the draw list: each visible graphic's geometry with its item's
// clip rectangle and with the item's alpha multiplied into its vertex colours.
DrawData BuildDrawData(const std::vector<DrawItem>& drawList);

}  // namespace engine::ui
