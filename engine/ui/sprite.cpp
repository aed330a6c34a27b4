/*
 * Builds sprites after checking their rectangle, borders and pixel density, and converts the
 * rectangle to texture coordinates. Both Create overloads end in the same checks, so their sprites
 * have a texture and a non-empty rectangle inside it, which the divisions in the UV methods rely
 * on.
 */
#include "engine/ui/sprite.h"

#include <cmath>

namespace engine::ui {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, SpriteBorder border, std::string name) {
    if (!texture) throw std::invalid_argument("sprite " + name + " has no texture");
    // NaN makes each comparison below false and would slip through them, so it is ruled out first.
    const bool finite = std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) &&
                        std::isfinite(rect.height);
    if (!finite || rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 ||
        rect.XMax() > float(texture->Width()) || rect.YMax() > float(texture->Height()))
        throw std::invalid_argument("sprite " + name + ": rect lies outside its texture");
    // Negating the >= tests rejects NaN borders as well.
    if (!(border.left >= 0 && border.right >= 0 && border.top >= 0 && border.bottom >= 0) ||
        border.left + border.right > rect.width || border.top + border.bottom > rect.height)
        throw std::invalid_argument("sprite " + name + ": borders do not fit its rect");
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit))
        throw std::invalid_argument("sprite " + name + ": pixels per unit must be positive");
    auto sprite = std::make_shared<Sprite>(Key{});
    sprite->name_ = std::move(name);
    sprite->texture_ = std::move(texture);
    sprite->rect_ = rect;
    sprite->pivot_ = pivot;
    sprite->pixelsPerUnit_ = pixelsPerUnit;
    sprite->border_ = border;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, std::string name) {
    // Tested here too, because the size is read before the other overload runs.
    if (!texture) throw std::invalid_argument("sprite " + name + " has no texture");
    const Rect whole{0, 0, float(texture->Width()), float(texture->Height())};
    return Create(std::move(texture), whole, {0.5f, 0.5f}, 100, {}, std::move(name));
}

Vector2 Sprite::UvTopLeft() const {
    // In a texture 64 wide, a rect at x 16 with width 32 runs from u 0.25 to 0.75.
    return {rect_.x / float(texture_->Width()), rect_.y / float(texture_->Height())};
}

Vector2 Sprite::UvBottomRight() const {
    return {rect_.XMax() / float(texture_->Width()), rect_.YMax() / float(texture_->Height())};
}

}  // namespace engine::ui
