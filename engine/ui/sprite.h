#pragma once
// Sprites: a rectangle of a texture with a pivot and the borders that nine-slice drawing keeps
// unscaled.
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/content/catalog_types.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/texture2d.h"

namespace engine::ui {

// Pixel widths of the unscaled edges of a sliced sprite.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    friend bool operator==(const SpriteBorder&, const SpriteBorder&) = default;
};

class Sprite {
public:
    // `rect` is in texture pixels from the top-left corner (the order the pixels are stored
    // in) and must lie inside the texture; the borders must fit inside it. Throws
    // std::invalid_argument otherwise.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100,
                                          SpriteBorder border = {}, std::string name = {});
    // The whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, std::string name = {});

    const std::string& Name() const { return name_; }
    const std::shared_ptr<Texture2D>& Texture() const { return texture_; }
    const Rect& GetRect() const { return rect_; }
    Vector2 Pivot() const { return pivot_; }  // 0..1 of the rect, from its bottom-left
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    const SpriteBorder& Border() const { return border_; }
    bool HasBorder() const { return border_ != SpriteBorder{}; }

    // Texture coordinates of the rect's corners: u right, v down, both 0..1 of the texture.
    Vector2 UvTopLeft() const;
    Vector2 UvBottomRight() const;

    // Made by Create only.
    class Key {
        friend class Sprite;
        Key() = default;
    };
    explicit Sprite(Key) {}

private:
    std::string name_;
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_ = 100;
    SpriteBorder border_;
};

}  // namespace engine::ui

// Loaded through the content catalogs as sprite assets.
namespace engine::catalog {
template <>
constexpr AssetType AssetTypeOf<ui::Sprite>() {
    return AssetType::Sprite;
}
}  // namespace engine::catalog
