/*
 * Turns the canvas's draw list into batches of quads for a backend. BuildDrawData first puts the
 * items in drawing order, then lets each visible graphic fill a scratch DrawData through AddQuad
 * and AddRect, and finally applies the item's alpha and clip before joining the result to the
 * frame. Batches are joined only with the last one in the frame, so saving batches does not change
 * what is drawn over what.
 */
#include "engine/ui/draw_data.h"

#include <algorithm>
#include <utility>

#include "engine/ui/canvas.h"
#include "engine/ui/sprite_renderer.h"

namespace engine::ui {

// Quads added here carry no clip, so a clipped last batch is closed to them even when the texture
// matches.
void DrawData::AddQuad(const std::shared_ptr<Texture2D>& texture, const DrawQuad& quad) {
    if (batches.empty() || batches.back().texture != texture || batches.back().clipped) {
        DrawBatch batch;
        batch.texture = texture;
        batches.push_back(std::move(batch));
    }
    batches.back().quads.push_back(quad);
}

void DrawData::AddRect(const std::shared_ptr<Texture2D>& texture, const Rect& rect, Vector2 uvTopLeft,
                       Vector2 uvBottomRight, Color color) {
    DrawQuad quad;
    // Positions grow upwards and texture coordinates downwards, so the bottom corners take
    // uvBottomRight.y. With y from 0 to 10 and v from 0 to 1, the corner at y 0 gets v 1.
    quad.vertices[0] = {{rect.XMin(), rect.YMin()}, {uvTopLeft.x, uvBottomRight.y}, color};
    quad.vertices[1] = {{rect.XMin(), rect.YMax()}, {uvTopLeft.x, uvTopLeft.y}, color};
    quad.vertices[2] = {{rect.XMax(), rect.YMax()}, {uvBottomRight.x, uvTopLeft.y}, color};
    quad.vertices[3] = {{rect.XMax(), rect.YMin()}, {uvBottomRight.x, uvBottomRight.y}, color};
    AddQuad(texture, quad);
}

std::size_t DrawData::QuadCount() const {
    std::size_t n = 0;
    for (const auto& b : batches) n += b.quads.size();
    return n;
}

DrawQuad TransformQuad(const DrawQuad& local, const Matrix2D& toScreen) {
    DrawQuad out = local;
    for (auto& v : out.vertices) v.position = toScreen.Apply(v.position);
    return out;
}

namespace {

// A scene sprite's place: its sorting layer's, then its order.
std::pair<int, int> SortingOf(const DrawItem& item) {
    auto* renderer = dynamic_cast<const SpriteRenderer*>(item.graphic);
    if (!renderer) return {0, 0};
    return {Canvas::SortingLayerValue(renderer->SortingLayerName()), renderer->SortingOrder()};
}

// The list in drawing order: scene sprites drawn next to each other follow their sorting layer and
// order, the rest the hierarchy's.
std::vector<const DrawItem*> DrawingOrder(const std::vector<DrawItem>& drawList) {
    std::vector<const DrawItem*> order;
    order.reserve(drawList.size());
    for (const auto& item : drawList) order.push_back(&item);
    auto isSprite = [](const DrawItem* item) { return dynamic_cast<const SpriteRenderer*>(item->graphic); };
    // Sorts each unbroken run of sprites on its own, so no sprite crosses another kind of graphic.
    // Sprites of orders 2 and 1, an image, then a sprite of order 0 come out as 1, 2, image, 0.
    for (auto run = order.begin(); run != order.end();) {
        if (!isSprite(*run)) {
            ++run;
            continue;
        }
        auto end = std::find_if_not(run, order.end(), isSprite);
        // The sort must be stable: sprites with equal layer and order keep their hierarchy order.
        std::stable_sort(run, end,
                         [](const DrawItem* a, const DrawItem* b) { return SortingOf(*a) < SortingOf(*b); });
        run = end;
    }
    return order;
}

}  // namespace

DrawData BuildDrawData(const std::vector<DrawItem>& drawList) {
    DrawData frame;
    DrawData one;
    for (const DrawItem* drawn : DrawingOrder(drawList)) {
        const DrawItem& item = *drawn;
        if (!item.visible || !item.graphic || item.alpha <= 0) continue;
        one.Clear();
        item.graphic->PopulateDrawData(one);
        for (auto& batch : one.batches) {
            if (batch.quads.empty()) continue;
            if (item.alpha < 1)
                for (auto& quad : batch.quads)
                    for (auto& v : quad.vertices) v.color.a *= item.alpha;
            batch.clipped = item.clipped;
            batch.clipRect = item.clipRect;
            DrawBatch* last = frame.batches.empty() ? nullptr : &frame.batches.back();
            // The clip rectangles matter only when both batches are clipped; between unclipped
            // ones they are ignored.
            if (last && last->texture == batch.texture && last->clipped == batch.clipped &&
                (!batch.clipped || last->clipRect == batch.clipRect)) {
                last->quads.insert(last->quads.end(), batch.quads.begin(), batch.quads.end());
            } else {
                frame.batches.push_back(std::move(batch));
            }
        }
    }
    return frame;
}

}  // namespace engine::ui
