#pragma once
// How a location's file becomes an asset. The catalog system decodes its own kinds (text and
// settings); the layer that owns the other asset types (the UI: sprites, atlases, audio clips,
// views and scenes) registers their loaders when the program starts, so that the catalog system
// names none of its types. Loaded assets travel untyped (std::shared_ptr<void>) and are typed
// again by ContentCatalogs::LoadAssetAsync<T>, so a loader must return the very type that
// AssetTypeOf<T> maps to its asset type.
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "engine/content/catalog_types.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace engine::catalog {

// The file of one load: the location's key, the asset's name (the key's file name without its
// extension) and the file, whose real path lies inside its bundle's or its catalog's folder.
struct AssetFile {
    const std::string& key;
    const std::string& name;
    const std::filesystem::path& file;
};

// One of the two: `load` reads the file by itself (types that read more files beside it),
// `decode` gets the file's bytes. Either throws with a message for a file it cannot use.
// `anyThread`: the decode makes plain data and touches nothing of the main thread, so a load
// reads and decodes the file on a pool thread while the main thread goes on.
struct AssetLoader {
    using Load = std::function<std::shared_ptr<void>(const AssetFile& file)>;
    using Decode = std::function<std::shared_ptr<void>(const AssetFile& file, std::string bytes)>;
    Load load;
    Decode decode;
    bool anyThread = false;

    static AssetLoader OfFile(Load load) { return {std::move(load), nullptr}; }
    static AssetLoader OfBytes(Decode decode) { return {nullptr, std::move(decode)}; }
    static AssetLoader OfFileOnAnyThread(Load load) { return {std::move(load), nullptr, true}; }
    static AssetLoader OfBytesOnAnyThread(Decode decode) { return {nullptr, std::move(decode), true}; }
};

// What InstantiateAsync and LoadSceneAsync do with a loaded view asset (the asset a View loader
// returned, or the one a SceneAsset holds).
struct ViewInstancing {
    std::function<std::string(const void* view)> name;
    std::function<GameObject*(const void* view, GameObject* parent, bool worldSpace)> instantiate;
    std::function<void(const void* view, Scene& scene)> instantiateInto;
};

class AssetLoaders {
public:
    // Before the first load; a second loader for a type replaces the first.
    static void Register(AssetType type, AssetLoader loader);
    static void RegisterViewInstancing(ViewInstancing instancing);

    // The loader of a type, or null when none was registered.
    static const AssetLoader* Find(AssetType type);
    // Empty functions when none was registered.
    static const ViewInstancing& Instancing();

    AssetLoaders() = delete;
};

namespace detail {
// Main thread: reads and decodes the asset of a location; a CatalogError names the key. A file
// is read only where its real path (links followed) lies inside its bundle's or its catalog's
// folder.
std::shared_ptr<void> DecodeAsset(const ResourceLocation& location, AssetType type);
// The two halves of DecodeAsset. The file's real path (main thread: it checks the bundles)...
std::filesystem::path AssetFileOf(const ResourceLocation& location);
// ...and its asset, decoded with `loader` (null: the catalog's own kinds); on any thread for a
// type that DecodesOnAnyThread.
std::shared_ptr<void> DecodeWith(const AssetLoader* loader, const std::string& key,
                                 const std::filesystem::path& file, AssetType type);
// Text, settings and the types whose loader is `anyThread`.
bool DecodesOnAnyThread(AssetType type);

// A DecodeWith begun on a pool thread. The main thread takes its outcome, and decodes the file
// itself when no pool thread has begun it yet, so it never waits behind a busy pool.
class OffMainDecode {
public:
    static std::shared_ptr<OffMainDecode> Start(std::string key, std::filesystem::path file, AssetType type);
    // Main thread, once: the asset, or null with why in `error`.
    std::shared_ptr<void> Take(std::string& error);

    OffMainDecode(std::string key, std::filesystem::path file, AssetType type);

private:
    void Decode();

    const std::string key_;
    const std::filesystem::path file_;
    const AssetType type_;
    std::optional<AssetLoader> loader_;
    std::atomic<bool> claimed_{false};
    std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;
    std::shared_ptr<void> asset_;
    std::string error_;
};
}  // namespace detail

}  // namespace engine::catalog
