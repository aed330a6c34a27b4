/*
 * Loads sprite atlases from JSON index files and finds sprites by name. SpriteAtlas::Load reads an
 * index, loads the texture beside it and adds a sprite per entry, all sharing that texture.
 * SpriteResources keeps atlases in one process-wide registry, filled by AddAtlas or from a
 * folder's list by LoadAtlases, and searches it in order. Failures of the texture and sprite code
 * during a load are rethrown as SpriteAtlasError with the index's path. The registry takes no
 * lock, so calls from several threads need ordering by the caller.
 */
#include "engine/ui/sprite_atlas.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/file_name.h"
#include "engine/read_file.h"

namespace engine::ui {

namespace {

using json = nlohmann::json;

json ReadJson(const std::filesystem::path& file) {
    const std::optional<std::string> text = ReadWholeFile(file);
    if (!text) throw SpriteAtlasError("cannot open " + file.string());
    // With exceptions turned off, a syntax error comes back as a discarded value, so bad syntax
    // and a non-object document are reported alike.
    json doc = json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) throw SpriteAtlasError(file.string() + ": not a JSON object");
    return doc;
}

// A file name that stays in the index's folder.
std::filesystem::path PlainFileName(const json& value, const std::filesystem::path& index, const char* what) {
    if (!value.is_string()) throw SpriteAtlasError(index.string() + ": \"" + what + "\" must be a file name");
    const std::string name = value.get<std::string>();
    const std::filesystem::path path(name);
    if (!IsPlainFileName(name))
        throw SpriteAtlasError(index.string() + ": \"" + name + "\" is not a plain file name");
    return path;
}

// The texture's real place: a link beside the index may not lead out of the index's folder.
std::filesystem::path TextureBeside(const std::filesystem::path& index, const std::filesystem::path& name) {
    std::error_code ec;
    // weakly_canonical resolves links in the part of the path that exists and accepts a missing
    // end, so an absent texture is not refused here but left to LoadPng. An index given as a bare
    // name has no parent path, and the current folder stands in for it.
    const auto folder = std::filesystem::weakly_canonical(
        index.has_parent_path() ? index.parent_path() : std::filesystem::path("."), ec);
    std::filesystem::path real;
    if (!ec) real = std::filesystem::weakly_canonical(folder / name, ec);
    // Both sides are resolved, so real places are compared: a link to a file in a sibling folder
    // has that folder as its parent and is refused, and so is one into a subfolder.
    if (ec || real.parent_path() != folder)
        throw SpriteAtlasError(index.string() + ": the texture \"" + name.string() +
                               "\" lies outside the atlas's folder");
    return real;
}

std::vector<float> Numbers(const json& sprite, const char* key, std::size_t count, const std::string& where) {
    // at() throws the JSON library's own exception for a missing key, so callers check that the
    // key exists first.
    const json& v = sprite.at(key);
    if (!v.is_array() || v.size() != count)
        throw SpriteAtlasError(where + ": \"" + key + "\" needs " + std::to_string(count) + " numbers");
    std::vector<float> out;
    for (const auto& n : v) {
        if (!n.is_number()) throw SpriteAtlasError(where + ": \"" + key + "\" needs numbers");
        out.push_back(n.get<float>());
    }
    return out;
}

struct Registry {
    std::vector<std::shared_ptr<SpriteAtlas>> atlases;
};

Registry& TheRegistry() {
    // Built on first use, so it is ready however early it is called.
    static Registry registry;
    return registry;
}

}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const std::filesystem::path& indexFile) {
    const json doc = ReadJson(indexFile);
    const std::string where = indexFile.string();
    // contains comes first because operator[] on a const JSON object is undefined for a missing
    // key.
    if (!doc.contains("name") || !doc["name"].is_string() || doc["name"].get<std::string>().empty())
        throw SpriteAtlasError(where + ": the atlas needs a \"name\"");
    if (!doc.contains("texture")) throw SpriteAtlasError(where + ": the atlas needs a \"texture\"");
    if (!doc.contains("sprites") || !doc["sprites"].is_array())
        throw SpriteAtlasError(where + ": the atlas needs \"sprites\"");
    const auto textureFile = TextureBeside(indexFile, PlainFileName(doc["texture"], indexFile, "texture"));
    std::shared_ptr<Texture2D> texture;
    try {
        texture = Texture2D::LoadPng(textureFile);
    } catch (const TextureError& e) {
        throw SpriteAtlasError(where + ": " + e.what());
    }
    auto atlas = std::make_shared<SpriteAtlas>(doc["name"].get<std::string>());
    // The atlas is local until it is returned, so one bad entry discards the whole atlas.
    for (const auto& s : doc["sprites"]) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("rect"))
            throw SpriteAtlasError(where + ": every sprite needs a \"name\" and a \"rect\"");
        const std::string name = s["name"].get<std::string>();
        const std::string at = where + ", sprite \"" + name + "\"";
        const auto r = Numbers(s, "rect", 4, at);
        SpriteBorder border;
        if (s.contains("border")) {
            const auto b = Numbers(s, "border", 4, at);
            // The file gives the borders as left, bottom, right, top, the order in which
            // SpriteBorder declares them.
            border = {b[0], b[1], b[2], b[3]};
        }
        Vector2 pivot{0.5f, 0.5f};
        if (s.contains("pivot")) {
            const auto p = Numbers(s, "pivot", 2, at);
            pivot = {p[0], p[1]};
        }
        try {
            atlas->Add(Sprite::Create(texture, Rect{r[0], r[1], r[2], r[3]}, pivot, 100, border, name));
        } catch (const std::invalid_argument& e) {
            // Besides the checks in Sprite::Create, this catches Add refusing an empty or repeated
            // name.
            throw SpriteAtlasError(where + ": " + e.what());
        }
    }
    return atlas;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : sprites_[it->second];
}

// Returns a copy of the list, so callers may reorder theirs without upsetting the positions in
// byName_; the sprites themselves are shared.
std::vector<std::shared_ptr<Sprite>> SpriteAtlas::GetSprites() const {
    return sprites_;
}

void SpriteAtlas::Add(std::shared_ptr<Sprite> sprite) {
    if (!sprite || sprite->Name().empty())
        throw std::invalid_argument("atlas " + name_ + ": a sprite needs a name");
    if (byName_.count(sprite->Name()))
        throw std::invalid_argument("atlas " + name_ + ": two sprites named " + sprite->Name());
    // The size before the push is the new sprite's position: 0 for the first, 1 for the second.
    // Removing or reordering entries of sprites_ would make the stored positions wrong.
    byName_.emplace(sprite->Name(), sprites_.size());
    sprites_.push_back(std::move(sprite));
}

void SpriteResources::AddAtlas(std::shared_ptr<SpriteAtlas> atlas) {
    if (!atlas) throw std::invalid_argument("no atlas");
    auto& atlases = TheRegistry().atlases;
    for (auto& a : atlases) {
        if (a->Name() == atlas->Name()) {
            // Replacing in place keeps the atlas's rank in the search order. Sprites already
            // handed out from the old atlas live on through their shared pointers.
            a = std::move(atlas);
            return;
        }
    }
    atlases.push_back(std::move(atlas));
}

void SpriteResources::LoadAtlases(const std::filesystem::path& folder) {
    const auto listFile = folder / "atlases.json";
    const json doc = ReadJson(listFile);
    if (!doc.contains("atlases") || !doc["atlases"].is_array())
        throw SpriteAtlasError(listFile.string() + ": needs \"atlases\"");
    // All atlases are loaded before the first is registered, so a failure in one leaves the
    // registry as it was.
    std::vector<std::shared_ptr<SpriteAtlas>> loaded;
    for (const auto& entry : doc["atlases"])
        loaded.push_back(SpriteAtlas::Load(folder / PlainFileName(entry, listFile, "atlases")));
    for (auto& atlas : loaded) AddAtlas(std::move(atlas));
}

std::shared_ptr<Sprite> SpriteResources::GetSprite(std::string_view name) {
    const auto& atlases = TheRegistry().atlases;
    // Splits at the first slash: "ui/icons/ok" asks the atlas "ui" for "icons/ok". There is no
    // fallback to the other atlases when that fails.
    if (auto slash = name.find('/'); slash != std::string_view::npos) {
        auto atlas = GetAtlas(name.substr(0, slash));
        return atlas ? atlas->GetSprite(name.substr(slash + 1)) : nullptr;
    }
    // For a bare name found in several atlases, the one registered first wins.
    for (const auto& atlas : atlases)
        if (auto sprite = atlas->GetSprite(name)) return sprite;
    return nullptr;
}

std::shared_ptr<SpriteAtlas> SpriteResources::GetAtlas(std::string_view name) {
    for (const auto& atlas : TheRegistry().atlases)
        if (atlas->Name() == name) return atlas;
    return nullptr;
}

void SpriteResources::Clear() {
    // Only the registry's references go; atlases and sprites held elsewhere stay valid.
    TheRegistry().atlases.clear();
}

}  // namespace engine::ui
