/*
 * Keeps what a sprite in the scene looks like and turns it into world-space quads. The setters
 * store a value and mark the vertices dirty; PopulateDrawData builds a rectangle around the origin
 * and moves its quads by the object's world matrix.
 */
#include "engine/ui/sprite_renderer.h"

#include "engine/game_object.h"
#include "engine/ui/draw_data.h"
#include "engine/ui/sprite.h"

namespace engine::ui {

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    SetVerticesDirty();
}

void SpriteRenderer::SetAlpha(float alpha) {
    Color c = GetColor();
    c.a = alpha;
    SetColor(c);
}

void SpriteRenderer::SetSize(Vector2 size) {
    size_ = size;
    SetVerticesDirty();
}

void SpriteRenderer::SetSortingOrder(int order) {
    sortingOrder_ = order;
    SetVerticesDirty();
}

void SpriteRenderer::SetSortingLayerName(std::string name) {
    sortingLayerName_ = std::move(name);
    SetVerticesDirty();
}

void SpriteRenderer::PopulateDrawData(DrawData& out) const {
    if (size_.x <= 0 || size_.y <= 0 || GetColor().a <= 0) return;
    DrawData local;
    // Centred on the origin: size (2, 1) gives a rectangle starting at (-1, -0.5), so the object's
    // position is the sprite's middle.
    const Rect r{-size_.x / 2, -size_.y / 2, size_.x, size_.y};
    local.AddRect(sprite_ ? sprite_->Texture() : nullptr, r, sprite_ ? sprite_->UvTopLeft() : Vector2{0, 0},
                  sprite_ ? sprite_->UvBottomRight() : Vector2{1, 1}, GetColor());
    const Matrix2D m = WorldMatrixOf(GetTransform());
    for (const auto& batch : local.batches)
        for (const auto& quad : batch.quads) out.AddQuad(batch.texture, TransformQuad(quad, m));
}

Component* SpriteRenderer::CopyTo(GameObject& target) const {
    auto* copy = target.AddComponent<SpriteRenderer>();
    // Carries over the part held by Graphic; a field added to this class needs its own line below.
    // Both renderers then share one Sprite.
    CopyGraphicTo(*copy);
    copy->SetSprite(sprite_);
    copy->SetSize(size_);
    copy->SetSortingOrder(sortingOrder_);
    copy->SetSortingLayerName(sortingLayerName_);
    return copy;
}

}  // namespace engine::ui
