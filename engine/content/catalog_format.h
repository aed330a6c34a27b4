#pragma once
// The catalog file: its model, its reader (with every check) and its one writer.
//   {"format": 1, "base": "content",
//    "bundles": [{"name": "b1", "url": "bundles/b1.zip", "size": 1234, "hash": "<sha-256 hex>"}],
//    "entries": [{"key": "Assets/Views/Demo.view", "type": "view", "path": "Catalog/Assets/Views/Demo.view",
//                 "bundle": "b1", "dependencies": ["b2"], "hash": "<sha-256 hex>"}]}
// "base" is optional ("content": paths resolve against the content folder; absent: against the
// catalog file's folder); "bundle", "dependencies" and "hash" (of the asset file's own bytes,
// for readers that check one file apart from its bundle) are optional.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/catalog_types.h"

namespace engine::catalog {

inline constexpr int kCatalogFormat = 1;
inline constexpr std::string_view kContentBase = "content";

struct CatalogEntry {
    std::string key;
    AssetType type = AssetType::Text;
    std::string path;
    std::string bundle;  // empty: a file under the base
    std::vector<std::string> dependencies;
    std::string hash;  // empty, or the SHA-256 of the asset file, lower-case hex
};

struct CatalogFile {
    std::string base;  // "" or "content"
    std::vector<BundleInfo> bundles;
    std::vector<CatalogEntry> entries;
};

// The catalog as JSON text (format 1), entries and bundles in the given order.
std::string WriteCatalog(const CatalogFile& catalog);
// Parses and checks a catalog; every fault is a CatalogError naming `catalogName` and the entry.
// Never crashes on any bytes.
CatalogFile ParseCatalog(std::string_view json, const std::string& catalogName);

// SHA-256 of the bytes, 64 lower-case hex digits.
std::string Sha256Hex(std::string_view bytes);
// SHA-256 of a file's bytes; throws CatalogError when it cannot be read.
std::string Sha256HexOfFile(const std::filesystem::path& file);

// Checks used by the reader (and by the catalog system for downloaded hash texts).
bool IsPlainBundleName(std::string_view name);   // [A-Za-z0-9._-]+, not "." or ".."
bool IsSafeRelativePath(std::string_view path);  // relative, "/"-separated, no "", "." or ".." segment
bool IsSha256Hex(std::string_view text);         // 64 lower-case hex digits
bool IsAlphanumeric(std::string_view text);      // non-empty, [A-Za-z0-9]+

// An "http://" or "https://" address, the scheme in any case.
bool IsHttpAddress(std::string_view address);
// The path of a "file://" address (the scheme in any case); any other address as it stands.
std::string FilePathOfAddress(std::string_view address);
// What a downloaded catalog must hold beyond ParseCatalog's checks: every entry in a bundle and
// every bundle at an http or https address once resolved against `address` (so that no remote
// catalog can make the game read a file of the device). Throws CatalogError naming `catalogName`.
void CheckDownloadedCatalog(const CatalogFile& catalog, const std::string& address,
                            const std::string& catalogName);

// A catalog loaded into the catalog system: its locations are made once, here.
class CatalogLocator final : public ResourceLocator {
public:
    // `baseFolder` resolves plain entries (ignored for bundled ones); `address` is where the
    // catalog came from, against which relative bundle urls resolve.
    CatalogLocator(const CatalogFile& file, std::string locatorId, const std::filesystem::path& baseFolder,
                   std::string address, std::string providerSuffix = {});

    const std::string& LocatorId() const override { return id_; }
    const std::vector<std::string>& Keys() const override { return keys_; }
    bool Locate(const std::string& key, AssetType type, std::vector<LocationPtr>& locations) const override;

    const std::string& Address() const { return address_; }
    const std::string& ProviderSuffix() const { return providerSuffix_; }
    // Every location, in catalog order.
    const std::vector<LocationPtr>& AllLocations() const { return all_; }

private:
    std::string id_;
    std::string address_;
    std::string providerSuffix_;
    std::vector<std::string> keys_;
    std::vector<LocationPtr> all_;
    std::map<std::string, std::vector<LocationPtr>, std::less<>> byKey_;
};

// A bundle url as an absolute address: absolute urls stay, others resolve against the folder of
// `catalogAddress` (an http address, a "file://" address or a file path).
std::string ResolveBundleUrl(const std::string& url, const std::string& catalogAddress);

}  // namespace engine::catalog
