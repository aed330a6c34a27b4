#pragma once
// The content-catalog system: addressed assets, view assets and scenes from shipped, cached and
// downloaded catalogs. A catalog (JSON, see catalog_format.h) lists keys; each key has one or
// more locations from which its asset loads. Remote content comes in bundles (zip archives)
// that are downloaded into the cache folder ahead of use. Every operation reports through an
// operation handle (status, error, result, progress, done flag, a blocking completion) and holds
// a reference on what it loaded until it is released. Main thread only.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/catalog_types.h"
#include "engine/content/operation.h"
#include "engine/scene.h"

namespace engine {
class GameObject;
}

namespace engine::catalog {

// A loaded scene: the scene the catalog system made from a scene asset.
struct SceneInstance {
    Scene* scene = nullptr;
    std::string name;
};

class ContentCatalogs {
public:
    // Reads the shipped catalog (ShippedCatalogPath) and makes it the first catalog. Completes
    // on a later frame; the result is the shipped catalog. A second call answers with the same
    // catalog. A missing or broken shipped catalog fails the operation and loads nothing.
    static Handle<LocatorPtr> InitializeAsync(bool autoReleaseHandle = true);

    // Loads one more catalog. An http or https address (the scheme in any case) is downloaded:
    // its hash file (the address with ".json" replaced by ".hash") is fetched first; when it
    // equals the stored copy's hash the stored "<key>.json" is used, otherwise the catalog is
    // downloaded, checked against the hash and stored as "<key>.json" and "<key>.hash" in
    // CatalogCacheFolder(). The stored copy names its bundles by absolute address, so it also
    // loads as a plain file. A hash text that is not plain alphanumeric, a catalog that does not
    // match its hash or fails its checks, an entry without bundle or a bundle whose address is
    // not http or https fails the load and leaves the stored copy as it was; when the hash file
    // cannot be fetched at all the stored copy is used if it passes the same checks. Any other
    // address is a file path (a "file://" prefix is allowed), loaded directly and never copied.
    // Each successful load adds a new catalog (with its own id) to Locators(). `providerSuffix`
    // is kept on the catalog and otherwise unused.
    static Handle<LocatorPtr> LoadContentCatalogAsync(const std::string& address, bool autoReleaseHandle,
                                                      const std::string& providerSuffix = {});

    // Every loaded catalog: the shipped one first, later loads after earlier ones.
    static std::vector<LocatorPtr> Locators();

    // Bytes of the location's bundles that are not yet in the bundle cache (0 when nothing is
    // missing or the location needs no bundle).
    static Handle<std::int64_t> GetDownloadSizeAsync(const LocationPtr& location);
    // Downloads every bundle that the locations need (each location's own bundle and its
    // dependencies), checks size and hash, and unpacks it into the bundle cache.
    static Handle<bool> DownloadDependenciesAsync(const std::vector<LocationPtr>& locations,
                                                  bool autoReleaseHandle = false);

    // Loads the asset of a location, typed: TextAsset, SettingsAsset, SceneAsset or a type of a
    // layer above that AssetTypeOf maps and whose loader that layer registered (asset_loaders.h).
    // The loaded asset is shared between every load of the same location while any handle holds it.
    template <class T>
    static Handle<std::shared_ptr<T>> LoadAssetAsync(const LocationPtr& location) {
        auto untyped = LoadAssetUntyped(location, AssetTypeOf<T>());
        return Handle<std::shared_ptr<T>>::Convert(
            untyped, [](const std::shared_ptr<void>& p) { return std::static_pointer_cast<T>(p); });
    }

    // Loads the asset as the location's own type, untyped: for callers that only need it
    // downloaded and decoded (preloads).
    static Handle<std::shared_ptr<void>> LoadAnyAssetAsync(const LocationPtr& location);

    // Instantiates a view asset under `parent` (null: a root of the active scene), in the
    // parent's space unless `instantiateInWorldSpace`. With `trackHandle` the instance holds
    // the load until ReleaseInstance.
    static Handle<GameObject*> InstantiateAsync(const LocationPtr& location, GameObject* parent,
                                                bool instantiateInWorldSpace = false,
                                                bool trackHandle = true);

    // Loads a scene asset as a scene of the engine's scene manager (named by its key), singly or
    // additively. Scenes always activate on load; `priority` is not used. Needs a frame to
    // complete (WaitForCompletion cannot finish it).
    static Handle<SceneInstance> LoadSceneAsync(const LocationPtr& location, LoadSceneMode loadMode,
                                                bool activateOnLoad = true, int priority = 100);

    // Drops the handle's hold; the asset is unloaded when no handle holds it any more.
    template <class T>
    static void Release(const Handle<T>& handle) {
        ReleaseOperation(handle.Operation());
    }
    static void ReleaseOperation(const std::shared_ptr<OperationBase>& operation);
    // Destroys an instance made by InstantiateAsync and drops its hold. False (and nothing
    // done) for an object this system did not make.
    static bool ReleaseInstance(GameObject* instance);

    // The catalog key of a downloaded catalog's address: ".json" replaced by ".hash", cut
    // before the first "?", then the 32-bit string hash (StringHash32) in decimal.
    static std::string CatalogKey(const std::string& address);
    // Where downloaded catalogs are stored ("<key>.json", "<key>.hash"): a folder named
    // CatalogCacheFolderName() in the cache folder.
    static std::filesystem::path CatalogCacheFolder();
    static std::string CatalogCacheFolderName();
    // Where downloaded bundles are unpacked.
    static std::filesystem::path BundleCacheFolder();
    // The shipped catalog: $CORVANE_CATALOG, else "catalog.json" in the content folder.
    static std::filesystem::path ShippedCatalogPath();
    // An empty path goes back to the default.
    static void SetShippedCatalogPath(std::filesystem::path path);

    // How many loaded assets are held, and by how many handles (tests and the debug panel).
    static int LoadedAssetCount();
    static int ReferenceCount(const LocationPtr& location);

    // Forgets every catalog, loaded asset and setting. Unfinished operations end as failed
    // without calling their callbacks (which hold them, so that none outlives the program);
    // late results of earlier work are dropped. A program calls it when it quits.
    static void Shutdown();
    // The same, between tests.
    static void ResetForTests() { Shutdown(); }

    ContentCatalogs() = delete;

private:
    static Handle<std::shared_ptr<void>> LoadAssetUntyped(const LocationPtr& location, AssetType type);
};

}  // namespace engine::catalog
