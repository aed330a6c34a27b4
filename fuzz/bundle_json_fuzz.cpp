// Feeds arbitrary bytes to the readers of the JSON files that bundles carry. A settings asset
// decodes to exactly its bytes when they are a JSON object and fails with CatalogError
// otherwise. A sprite-atlas index beside an 8x8 texture ("t.png") loads or fails with
// SpriteAtlasError; a loaded atlas is named and its sprites have names of their own and rects
// inside the texture. Anything else, or a crash, is a fault.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <system_error>

#include "engine/content/asset_loaders.h"
#include "engine/content/catalog_types.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_atlas.h"

namespace {

namespace fs = std::filesystem;

// An 8x8 RGBA PNG.
constexpr unsigned char kTexture[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
    0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x08, 0x08, 0x06, 0x00, 0x00, 0x00, 0xc4, 0x0f, 0xbe, 0x8b, 0x00,
    0x00, 0x00, 0x5e, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x15, 0xca, 0x31, 0x01, 0x04, 0x31, 0x08, 0x00,
    0xb0, 0x2a, 0xa9, 0x12, 0x94, 0xa0, 0x84, 0xf1, 0x55, 0xa0, 0x04, 0x25, 0x18, 0xba, 0x4f, 0x87, 0x6c,
    0x39, 0xe7, 0xfc, 0xbe, 0x4b, 0x90, 0x14, 0xcd, 0xb0, 0x9c, 0x73, 0x05, 0x82, 0xa4, 0x68, 0x86, 0xbd,
    0x2f, 0x84, 0x40, 0x90, 0x14, 0xcd, 0xb0, 0xf1, 0x42, 0x0a, 0x04, 0x49, 0xd1, 0x0c, 0x9b, 0x2f, 0x94,
    0x40, 0x90, 0x14, 0xcd, 0xb0, 0xf5, 0x42, 0x0b, 0x04, 0x49, 0xd1, 0x0c, 0xdb, 0x2f, 0x8c, 0x40, 0x90,
    0x14, 0xcd, 0xb0, 0xf3, 0xc2, 0x0a, 0x04, 0x49, 0xd1, 0x0c, 0xcb, 0x1f, 0x8a, 0x22, 0x94, 0x41, 0xa2,
    0x3d, 0x4e, 0x1d, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

void Check(bool holds) {
    if (!holds) std::abort();
}

void Write(const fs::path& file, const void* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// The bundle's folder with the texture in it; gone when the fuzzer ends.
struct FolderHolder {
    fs::path folder;
    FolderHolder() {
        fs::path dir = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        folder = dir / ("bundle_json_fuzz-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        Write(folder / "t.png", kTexture, sizeof(kTexture));
    }
    ~FolderHolder() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

const fs::path& Folder() {
    static const FolderHolder holder;
    return holder.folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace engine;
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const fs::path settings = Folder() / "settings.json";
    Write(settings, data, size);
    const bool isObject = [&] {
        auto doc = nlohmann::json::parse(bytes, nullptr, false);
        return !doc.is_discarded() && doc.is_object();
    }();
    const catalog::ResourceLocation location("Config/settings.json", catalog::AssetType::Settings,
                                             settings.string(), nullptr, {}, "fuzz");
    try {
        auto asset = std::static_pointer_cast<catalog::SettingsAsset>(
            catalog::detail::DecodeAsset(location, catalog::AssetType::Settings));
        Check(isObject);
        Check(asset && asset->Json() == bytes && asset->Name() == "settings");
    } catch (const catalog::CatalogError&) {
        Check(!isObject);
    }

    const fs::path index = Folder() / "atlas.json";
    Write(index, data, size);
    std::shared_ptr<ui::SpriteAtlas> atlas;
    try {
        atlas = ui::SpriteAtlas::Load(index);
    } catch (const ui::SpriteAtlasError&) {
        return 0;
    }
    Check(atlas && !atlas->Name().empty());
    std::set<std::string> names;
    for (const auto& sprite : atlas->GetSprites()) {
        Check(sprite && !sprite->Name().empty() && names.insert(sprite->Name()).second);
        Check(atlas->GetSprite(sprite->Name()) == sprite);
        const auto& r = sprite->GetRect();
        Check(r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && r.XMax() <= 8 && r.YMax() <= 8);
    }
    return 0;
}
