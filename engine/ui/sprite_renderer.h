#pragma once
// A sprite drawn at its object in the scene (not laid out by a rectangle): a colour with alpha
// over the sprite, a size in the object's units, and a sorting order among the scene's
// renderers. Tweens reach colour and alpha through the accessors.
#include <memory>

#include "engine/behaviour.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class Sprite;

class SpriteRenderer : public Behaviour {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }
    // The drawn size; (1, 1) unless set.
    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size) { size_ = size; }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::White();
    Vector2 size_{1, 1};
    int sortingOrder_ = 0;
};

}  // namespace engine::ui
