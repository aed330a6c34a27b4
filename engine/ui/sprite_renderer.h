#pragma once
// A sprite drawn at its object in the scene (not laid out by a rectangle): a colour with alpha
// over the sprite (plain colour without one), a size in the object's units centred on it, and a
// sorting order among the renderers drawn next to each other. It takes no pointer: clicks go
// through to what lies under it (scene colliders). Tweens reach colour and alpha through the
// accessors.
#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class Sprite;

class SpriteRenderer : public Graphic {
public:
    SpriteRenderer() { SetRaycastTarget(false); }

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    float Alpha() const { return GetColor().a; }
    void SetAlpha(float alpha);
    // The drawn size; (1, 1) unless set.
    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size);
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

    void PopulateDrawData(DrawData& out) const override;

protected:
    bool LaidOutByRect() const override { return false; }

private:
    std::shared_ptr<Sprite> sprite_;
    Vector2 size_{1, 1};
    int sortingOrder_ = 0;
};

}  // namespace engine::ui
