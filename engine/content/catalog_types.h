#pragma once
// What a content catalog holds: asset types, locations and catalogs (locators), and the two
// plain asset kinds of the catalog system (text and settings).
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine::catalog {

// A catalog file, bundle or asset that cannot be used; the message names it.
class CatalogError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Type names in catalog files: "sprite", "atlas", "text", "settings", "audio", "view", "scene",
// "font".
enum class AssetType { Sprite, SpriteAtlas, Text, Settings, Audio, View, Scene, Font };
std::string_view AssetTypeName(AssetType type);
// Throws CatalogError for an unknown name.
AssetType ParseAssetType(std::string_view name);

// File extensions of the addressable content (keys keep them).
inline constexpr std::string_view kSpriteAtlasExtension = ".spriteatlas";
inline constexpr std::string_view kViewAssetExtension = ".view";
inline constexpr std::string_view kSceneExtension = ".scene";
inline constexpr std::string_view kSettingsExtension = ".settings";

// The catalog system's 32-bit string hash (over the UTF-8 bytes), stable across runs and
// machines: h = h * 31 + byte, starting from 0, wrapping, read as signed.
std::int32_t StringHash32(std::string_view text);

// A text asset: the file's bytes.
class TextAsset {
public:
    TextAsset(std::string name, std::string bytes) : name_(std::move(name)), bytes_(std::move(bytes)) {}
    const std::string& Name() const { return name_; }
    const std::string& Text() const { return bytes_; }
    const std::string& Bytes() const { return bytes_; }

private:
    std::string name_;
    std::string bytes_;
};

// A settings object: one JSON object with its fields (the JSON text; checked to be an object
// when loaded).
class SettingsAsset {
public:
    SettingsAsset(std::string name, std::string json) : name_(std::move(name)), json_(std::move(json)) {}
    const std::string& Name() const { return name_; }
    const std::string& Json() const { return json_; }

private:
    std::string name_;
    std::string json_;
};

// A scene asset as loaded (scenes are loaded with ContentCatalogs::LoadSceneAsync; this tag lets
// typed lookups ask for scenes). It holds the view asset its loader made (see asset_loaders.h).
struct SceneAsset {
    std::shared_ptr<const void> asset;
};

// The asset type of a loaded type. The types of the layers above (sprites, atlases, audio clips,
// view assets) are mapped beside their own declarations.
template <class T>
constexpr AssetType AssetTypeOf();
template <>
constexpr AssetType AssetTypeOf<TextAsset>() {
    return AssetType::Text;
}
template <>
constexpr AssetType AssetTypeOf<SettingsAsset>() {
    return AssetType::Settings;
}
template <>
constexpr AssetType AssetTypeOf<SceneAsset>() {
    return AssetType::Scene;
}

// A bundle: one downloadable zip archive of asset files.
struct BundleInfo {
    std::string name;  // plain name, unique in its catalog
    std::string url;   // absolute, or relative to the catalog's address
    std::int64_t size = 0;
    std::string hash;  // SHA-256 of the archive, lower-case hex
};

class ResourceLocation;
using LocationPtr = std::shared_ptr<const ResourceLocation>;

// One place from which one asset loads.
class ResourceLocation {
public:
    // The key the catalog lists the asset under.
    const std::string& PrimaryKey() const { return primaryKey_; }
    AssetType Type() const { return type_; }
    // The file: for an entry without bundle an absolute path; for a bundled entry its path
    // inside the bundle.
    const std::string& InternalId() const { return internalId_; }
    // The bundle the asset sits in, or null (shipped files).
    const std::shared_ptr<const BundleInfo>& Bundle() const { return bundle_; }
    // The bundles to download before this asset loads: its own first, then its dependencies.
    // Empty for shipped files.
    const std::vector<std::shared_ptr<const BundleInfo>>& Dependencies() const { return dependencies_; }
    bool HasDependencies() const { return !dependencies_.empty(); }
    // Id of the catalog that listed it.
    const std::string& LocatorId() const { return locatorId_; }
    // For an entry without bundle, the catalog's folder, which its file must really lie in (links
    // followed); empty for a bundled entry, whose file must lie in its bundle's folder.
    const std::string& BaseFolder() const { return baseFolder_; }
    // The SHA-256 (lower-case hex) the catalog lists for the asset file itself; empty when it
    // lists none.
    const std::string& ContentHash() const { return contentHash_; }

    ResourceLocation(std::string primaryKey, AssetType type, std::string internalId,
                     std::shared_ptr<const BundleInfo> bundle,
                     std::vector<std::shared_ptr<const BundleInfo>> dependencies, std::string locatorId,
                     std::string baseFolder = {}, std::string contentHash = {})
        : primaryKey_(std::move(primaryKey)),
          type_(type),
          internalId_(std::move(internalId)),
          bundle_(std::move(bundle)),
          dependencies_(std::move(dependencies)),
          locatorId_(std::move(locatorId)),
          baseFolder_(std::move(baseFolder)),
          contentHash_(std::move(contentHash)) {}

private:
    std::string primaryKey_;
    AssetType type_;
    std::string internalId_;
    std::shared_ptr<const BundleInfo> bundle_;
    std::vector<std::shared_ptr<const BundleInfo>> dependencies_;
    std::string locatorId_;
    std::string baseFolder_;
    std::string contentHash_;
};

// A loaded catalog.
class ResourceLocator {
public:
    virtual ~ResourceLocator() = default;
    // Unique among the catalogs loaded in this run, stable for the run.
    virtual const std::string& LocatorId() const = 0;
    // Every key, in catalog order.
    virtual const std::vector<std::string>& Keys() const = 0;
    // The locations of `key` for assets of `type`; false and nothing added when there are none.
    virtual bool Locate(const std::string& key, AssetType type,
                        std::vector<LocationPtr>& locations) const = 0;
};
using LocatorPtr = std::shared_ptr<const ResourceLocator>;

}  // namespace engine::catalog
