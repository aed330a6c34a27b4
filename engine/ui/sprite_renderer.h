#pragma once
// A sprite drawn at its object in the scene (not laid out by a rectangle): a colour with alpha
// over the sprite (plain colour without one), a size in the object's units centred on it, and a
// sorting layer and order among the renderers drawn next to each other (by the layer's place in
// the canvases' sorting layers, then the order, as canvases sort). It takes no pointer: clicks go
// through to what lies under it (scene colliders). Tweens reach colour and alpha through the
// accessors.
#include <memory>
#include <string>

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
    // "Default" unless set; an unknown name sorts as "Default".
    const std::string& SortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name);

    void PopulateDrawData(DrawData& out) const override;
    Component* CopyTo(GameObject& target) const override;

protected:
    bool LaidOutByRect() const override { return false; }

private:
    std::shared_ptr<Sprite> sprite_;
    Vector2 size_{1, 1};
    int sortingOrder_ = 0;
    std::string sortingLayerName_ = "Default";
};

}  // namespace engine::ui
