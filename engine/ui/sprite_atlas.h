#pragma once
// Atlases: sprites of one texture found by name, read from a JSON index beside the texture:
//   {"name": "ui", "texture": "ui.png",
//    "sprites": [{"name": "button_green", "rect": [x, y, w, h], "border": [l, b, r, t], "pivot": [x, y]}]}
// (rects in pixels from the texture's top-left corner; "border" and "pivot" optional). SpriteResources is the
// game's lookup of sprites by name over every atlas it was given.
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/catalog_types.h"
#include "engine/ui/sprite.h"

namespace engine::ui {

// An index or texture that cannot be used; the message names the file.
class SpriteAtlasError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SpriteAtlas {
public:
    explicit SpriteAtlas(std::string name) : name_(std::move(name)) {}
    // Reads the index and its texture; nothing is kept from a file with any fault.
    static std::shared_ptr<SpriteAtlas> Load(const std::filesystem::path& indexFile);

    const std::string& Name() const { return name_; }
    // The sprite of that name, or null.
    std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
    std::vector<std::shared_ptr<Sprite>> GetSprites() const;
    std::size_t SpriteCount() const { return sprites_.size(); }
    // Throws std::invalid_argument for an unnamed sprite or a name already taken.
    void Add(std::shared_ptr<Sprite> sprite);

private:
    std::string name_;
    std::vector<std::shared_ptr<Sprite>> sprites_;  // in index order
    std::map<std::string, std::size_t, std::less<>> byName_;
};

// Main thread only.
class SpriteResources {
public:
    // An atlas with the same name is replaced.
    static void AddAtlas(std::shared_ptr<SpriteAtlas> atlas);
    // Every atlas listed in the folder's "atlases.json" ({"atlases": ["tiles.json", ...]});
    // when any of them fails, none is added and the error names it.
    static void LoadAtlases(const std::filesystem::path& folder);
    // "atlas/sprite" looks in that atlas; a plain name in every atlas, first added first.
    static std::shared_ptr<Sprite> GetSprite(std::string_view name);
    static std::shared_ptr<SpriteAtlas> GetAtlas(std::string_view name);
    static void Clear();
};

}  // namespace engine::ui

// Loaded through the content catalogs as atlas assets.
namespace engine::catalog {
template <>
constexpr AssetType AssetTypeOf<ui::SpriteAtlas>() {
    return AssetType::SpriteAtlas;
}
}  // namespace engine::catalog
