#pragma once
// A content server for tests: assets in bundles of their own, remote catalogs and their hash
// files served over a LocalHttpServer, and local catalogs written into a folder.
//   ContentServer server;
//   server.Add("Packages/a/x.txt", engine::catalog::AssetType::Text, "hello");
//   server.Publish("remote");   // serves /remote.json, /remote.hash and the bundles
//   ContentCatalogs::LoadContentCatalogAsync(server.CatalogUrl("remote"), false);
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/catalog_format.h"
#include "engine/content/catalog_types.h"
#include "engine/testing/local_http_server.h"

namespace corvane::testing {

// A file of a bundle or a local catalog: a path (relative, "/"-separated) and its bytes.
struct ContentFile {
    std::string path;
    std::string bytes;
};

class ContentServer {
public:
    ContentServer();
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    LocalHttpServer& Http() { return http_; }

    // Puts the asset in a bundle of its own (replacing an earlier Add of the same key) and
    // returns the bundle's name. `extraFiles` go into the same bundle, their paths relative to
    // the asset's folder (an atlas's texture beside its index). `dependencies` are bundle names
    // returned by earlier Adds. Takes effect at the next Publish.
    std::string Add(const std::string& key, engine::catalog::AssetType type, std::string bytes,
                    std::vector<ContentFile> extraFiles = {}, std::vector<std::string> dependencies = {});
    void Remove(const std::string& key);
    void Clear();
    // The catalog lists each asset file's SHA-256 beside its bundle; this lists another (empty:
    // none) for the key. Takes effect at the next Publish.
    void SetEntryHash(const std::string& key, std::string hash);

    // Writes the catalog of every added asset and serves "/<name>.json", "/<name>.hash" (the
    // catalog's SHA-256) and each bundle. A later Publish under the same name replaces them.
    void Publish(const std::string& catalogName);
    std::string CatalogUrl(const std::string& catalogName) const;
    std::string HashUrl(const std::string& catalogName) const;
    // The published catalog text and its server path.
    std::string CatalogText(const std::string& catalogName) const;
    static std::string CatalogPath(const std::string& catalogName) { return "/" + catalogName + ".json"; }
    static std::string HashPath(const std::string& catalogName) { return "/" + catalogName + ".hash"; }

    // The asset's bundle: its name, server path ("/bundles/..."), archive bytes and size.
    std::string BundleName(const std::string& key) const;
    std::string BundlePath(const std::string& key) const;
    const std::string& BundleBytes(const std::string& key) const;
    // Serves other bytes for a bundle (the catalog keeps the true size and hash): a damaged download.
    void CorruptBundle(const std::string& key, std::string bytes);
    // Requests for the asset's bundle so far.
    int BundleRequests(const std::string& key) const;

    // A zip archive of these files, in order (names are taken as given, hostile ones included);
    // a name ending in "/" is a folder entry.
    static std::string MakeZip(const std::vector<ContentFile>& files);

    // Writes a local catalog: each asset as a plain file under `folder` (its path is the key)
    // and "<catalogName>.json" without "base" (paths relative to the folder). Returns its path.
    struct LocalAsset {
        std::string key;
        engine::catalog::AssetType type;
        std::string bytes;
        std::string path;  // empty: the key
    };
    static std::filesystem::path WriteLocalCatalog(const std::filesystem::path& folder,
                                                   const std::string& catalogName,
                                                   const std::vector<LocalAsset>& assets);

private:
    struct Asset {
        std::string key;
        engine::catalog::AssetType type;
        std::string path;  // inside the bundle
        std::vector<std::string> dependencies;
        std::string entryHash;
        engine::catalog::BundleInfo bundle;
        std::string zip;
        std::string serverPath;
        // Every path the bundle is served at: serverPath, and beside each nested catalog that lists it.
        std::vector<std::string> servedAt;
    };
    const Asset& Find(const std::string& key) const;

    LocalHttpServer http_;
    std::vector<Asset> assets_;  // in Add order
    std::map<std::string, std::string> published_;
};

}  // namespace corvane::testing
