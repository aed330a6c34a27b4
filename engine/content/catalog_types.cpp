/*
 * Maps asset types to their catalog names and back through one table, and hashes texts to 32 bits.
 */
#include "engine/content/catalog_types.h"

#include <array>
#include <utility>

namespace engine::catalog {

namespace {
// Both directions search this table, so a new type needs a row here and a larger array size.
constexpr std::array<std::pair<AssetType, std::string_view>, 8> kTypeNames{{
    {AssetType::Sprite, "sprite"},
    {AssetType::SpriteAtlas, "atlas"},
    {AssetType::Text, "text"},
    {AssetType::Settings, "settings"},
    {AssetType::Audio, "audio"},
    {AssetType::View, "view"},
    {AssetType::Scene, "scene"},
    {AssetType::Font, "font"},
}};
}  // namespace

std::string_view AssetTypeName(AssetType type) {
    for (const auto& [t, name] : kTypeNames) {
        if (t == type) return name;
    }
    return "unknown";
}

// The match is exact, so "Sprite" throws.
AssetType ParseAssetType(std::string_view name) {
    for (const auto& [t, n] : kTypeNames) {
        if (n == name) return t;
    }
    throw CatalogError("unknown asset type \"" + std::string(name) + "\"");
}

// Unsigned arithmetic makes overflow wrap instead of being undefined. "ab" gives 97 * 31 + 98 =
// 3105, and an empty text gives 0.
std::int32_t StringHash32(std::string_view text) {
    std::uint32_t h = 0;
    for (unsigned char c : text) h = h * 31u + c;
    return static_cast<std::int32_t>(h);
}

}  // namespace engine::catalog
