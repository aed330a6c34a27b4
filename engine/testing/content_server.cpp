/*
 * Builds test assets into zip bundles and publishes them, with a catalog and its hash, on a local
 * HTTP server. Add prepares the bundle, its hashes and its address in memory; Publish then turns
 * all current assets into a catalog and hands the replies to the server. Changes to the asset list
 * therefore stay invisible to clients until the next Publish, while CorruptBundle alters the
 * served replies directly. WriteLocalCatalog is separate: it writes plain files and a catalog
 * without bundles to disk.
 */
#include "engine/testing/content_server.h"

#include <zip.h>

#include <algorithm>
#include <stdexcept>

#include "testing/files.h"
#include "testing/temp_dir.h"

namespace corvane::testing {

using engine::catalog::AssetType;

namespace {

// Replaces each byte other than an ASCII letter, digit, '-' or '_' with '_', so "Packages/a/x.txt"
// becomes "Packages_a_x_txt". An empty key gives "asset".
std::string PlainName(const std::string& key) {
    std::string out;
    for (char c : key) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_';
        out.push_back(plain ? c : '_');
    }
    return out.empty() ? std::string("asset") : out;
}

// A catalog that cannot be written would only show later, as a strange failure of the test.
void WriteAll(const std::filesystem::path& file, const std::string& bytes) {
    WriteFile(file, bytes);
    if (StateOf(file).size != static_cast<off_t>(bytes.size()))
        throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

ContentServer::ContentServer() = default;
ContentServer::~ContentServer() = default;

std::string ContentServer::MakeZip(const std::vector<ContentFile>& files) {
    const TempDir dir{"content-server"};
    const auto file = dir / "bundle.zip";
    int error = 0;
    zip_t* zip = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) throw std::runtime_error("zip_open failed");
    for (const auto& f : files) {
        if (f.path.ends_with("/")) {
            // The trailing slash is cut, "a/" becoming "a", because libzip adds it to directory
            // names itself.
            zip_dir_add(zip, f.path.substr(0, f.path.size() - 1).c_str(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, nullptr);
        zip_source_begin_write(source);
        zip_source_write(source, f.bytes.data(), f.bytes.size());
        zip_source_commit_write(source);
        // On success the archive owns the source; on failure it is still ours to free. With the
        // overwrite flag, a later file of the same path replaces the earlier one.
        if (zip_file_add(zip, f.path.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(source);
            zip_discard(zip);
            throw std::runtime_error("zip_file_add failed: " + f.path);
        }
    }
    // The archive is written to disk here, so the file can be read only afterwards. A failed close
    // leaves the handle open, hence the discard.
    if (zip_close(zip) != 0) {
        zip_discard(zip);
        throw std::runtime_error("zip_close failed");
    }
    return ReadFile(file);
}

std::string ContentServer::Add(const std::string& key, AssetType type, std::string bytes,
                               std::vector<ContentFile> extraFiles, std::vector<std::string> dependencies) {
    // Keeps keys unique in assets_. An asset added again moves to the end of the order and starts
    // with a fresh entry hash and list of served paths.
    Remove(key);
    Asset asset;
    asset.key = key;
    asset.type = type;
    asset.path = engine::catalog::IsSafeRelativePath(key) ? key : PlainName(key);
    asset.dependencies = std::move(dependencies);
    // Extra files go beside the asset: for "Packages/a/x.txt" the folder is "Packages/a/", and an
    // extra "t.png" is stored as "Packages/a/t.png". Without a slash the folder stays empty.
    std::string folder;
    if (auto slash = asset.path.rfind('/'); slash != std::string::npos)
        folder = asset.path.substr(0, slash + 1);
    // Must come before the bytes are moved into the file list. This hash covers the asset's own
    // bytes, whereas the bundle's hash covers the whole archive.
    asset.entryHash = engine::catalog::Sha256Hex(bytes);
    std::vector<ContentFile> files{{asset.path, std::move(bytes)}};
    for (auto& extra : extraFiles) files.push_back({folder + extra.path, std::move(extra.bytes)});
    asset.zip = MakeZip(files);
    asset.bundle.name = PlainName(key);
    asset.bundle.hash = engine::catalog::Sha256Hex(asset.zip);
    asset.bundle.size = static_cast<std::int64_t>(asset.zip.size());
    // The hash in the name: a changed bundle is a new address.
    asset.bundle.url = "bundles/" + asset.bundle.name + "-" + asset.bundle.hash.substr(0, 12) + ".zip";
    asset.serverPath = "/" + asset.bundle.url;
    asset.servedAt = {asset.serverPath};
    // Copied out because the asset is moved away on the next line.
    std::string name = asset.bundle.name;
    assets_.push_back(std::move(asset));
    return name;
}

void ContentServer::SetEntryHash(const std::string& key, std::string hash) {
    for (auto& a : assets_)
        if (a.key == key) a.entryHash = std::move(hash);
}

// Replies already handed to the server stay there; the asset is just left out of the next catalog.
void ContentServer::Remove(const std::string& key) {
    std::erase_if(assets_, [&](const Asset& a) { return a.key == key; });
}

void ContentServer::Clear() {
    assets_.clear();
}

// The reference points into assets_, so a later Add, Remove or Clear can invalidate it. The same
// holds for what BundleBytes returns.
const ContentServer::Asset& ContentServer::Find(const std::string& key) const {
    for (const auto& a : assets_) {
        if (a.key == key) return a;
    }
    throw std::out_of_range("no asset " + key);
}

void ContentServer::Publish(const std::string& catalogName) {
    engine::catalog::CatalogFile file;
    // Bundle addresses are relative to the catalog: a catalog in a folder finds them beside it.
    const std::string catalogPath = CatalogPath(catalogName);
    // "/remote.json" gives an empty folder, "/sub/remote.json" gives "/sub", and bundles are then
    // served under "/sub/bundles/" too. The search below keeps a repeated Publish from listing a
    // path twice.
    const std::string folder = catalogPath.substr(0, catalogPath.rfind('/'));
    for (auto& a : assets_) {
        if (!folder.empty() &&
            std::find(a.servedAt.begin(), a.servedAt.end(), folder + a.serverPath) == a.servedAt.end()) {
            a.servedAt.push_back(folder + a.serverPath);
        }
        file.bundles.push_back(a.bundle);
        engine::catalog::CatalogEntry entry;
        entry.key = a.key;
        entry.type = a.type;
        entry.path = a.path;
        entry.bundle = a.bundle.name;
        entry.dependencies = a.dependencies;
        entry.hash = a.entryHash;
        file.entries.push_back(std::move(entry));
        CannedReply reply;
        reply.body = a.zip;
        // Serves the bundle at every path gathered so far, so catalogs published earlier in other
        // folders keep working. It also puts the true bytes back after CorruptBundle.
        for (const auto& path : a.servedAt) http_.Serve(path, reply);
    }
    std::string text = engine::catalog::WriteCatalog(file);
    CannedReply catalog;
    catalog.contentType = "application/json";
    catalog.body = text;
    // The catalog goes out after its bundles, so a client that reads it finds them already served.
    http_.Serve(CatalogPath(catalogName), std::move(catalog));
    CannedReply hash;
    hash.contentType = "text/plain";
    hash.body = engine::catalog::Sha256Hex(text);
    http_.Serve(HashPath(catalogName), std::move(hash));
    published_[catalogName] = std::move(text);
}

std::string ContentServer::CatalogUrl(const std::string& catalogName) const {
    return http_.Url(CatalogPath(catalogName));
}
std::string ContentServer::HashUrl(const std::string& catalogName) const {
    return http_.Url(HashPath(catalogName));
}

// Gives an empty string for a name that was never published.
std::string ContentServer::CatalogText(const std::string& catalogName) const {
    auto it = published_.find(catalogName);
    return it == published_.end() ? std::string() : it->second;
}

std::string ContentServer::BundleName(const std::string& key) const {
    return Find(key).bundle.name;
}
std::string ContentServer::BundlePath(const std::string& key) const {
    return Find(key).serverPath;
}
const std::string& ContentServer::BundleBytes(const std::string& key) const {
    return Find(key).zip;
}

// Takes effect at once and leaves the stored archive alone, so BundleBytes still returns the true
// bytes. An unknown key throws from Find.
void ContentServer::CorruptBundle(const std::string& key, std::string bytes) {
    CannedReply reply;
    reply.body = std::move(bytes);
    for (const auto& path : Find(key).servedAt) http_.Serve(path, reply);
}

// Adds up all paths of the bundle, since clients of catalogs in different folders request it at
// different addresses.
int ContentServer::BundleRequests(const std::string& key) const {
    int count = 0;
    for (const auto& path : Find(key).servedAt) count += http_.RequestCount(path);
    return count;
}

std::filesystem::path ContentServer::WriteLocalCatalog(const std::filesystem::path& folder,
                                                       const std::string& catalogName,
                                                       const std::vector<LocalAsset>& assets) {
    engine::catalog::CatalogFile file;
    for (const auto& a : assets) {
        // The catalog entry records the same path the file is written to, relative to the folder.
        std::string path = a.path.empty() ? a.key : a.path;
        WriteAll(folder / path, a.bytes);
        engine::catalog::CatalogEntry entry;
        entry.key = a.key;
        entry.type = a.type;
        entry.path = path;
        file.entries.push_back(std::move(entry));
    }
    auto catalog = folder / (catalogName + ".json");
    WriteAll(catalog, engine::catalog::WriteCatalog(file));
    return catalog;
}

}  // namespace corvane::testing
