/*
 * Converts catalogs between JSON text and CatalogFile, checks them, and builds from them the
 * locations that lookups return. ParseCatalog reads the bundles before the entries, so every
 * bundle an entry names is known to be listed; CatalogLocator relies on that when it looks the
 * names up. CheckDownloadedCatalog adds stricter rules for remote catalogs and judges bundle urls
 * after ResolveBundleUrl, which the locator also uses. Faults in a catalog's content are thrown as
 * CatalogError, with a message that gives the catalog and, where there is one, the bundle or
 * entry.
 */
#include "engine/content/catalog_format.h"

#include <openssl/evp.h>

#include <array>
#include <cctype>
#include <climits>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/file_name.h"
#include "engine/read_file.h"

namespace engine::catalog {

using json = nlohmann::json;

namespace {

// An empty `where` marks a fault of the whole document. Otherwise the message reads like: catalog
// "main", entry "a": unknown type "x".
[[noreturn]] void Fail(const std::string& catalog, const std::string& where, const std::string& what) {
    std::string message = "catalog \"" + catalog + "\"";
    if (!where.empty()) message += ", " + where;
    throw CatalogError(message + ": " + what);
}

// An optional field that is missing comes back as an empty text, the same as one that is present
// but empty; callers that must tell them apart also ask contains(). A JSON null counts as present
// and is refused as not a text.
std::string Text(const json& object, const char* name, const std::string& catalog, const std::string& where,
                 bool required) {
    auto it = object.find(name);
    if (it == object.end()) {
        if (required) Fail(catalog, where, std::string("\"") + name + "\" is missing");
        return {};
    }
    if (!it->is_string()) Fail(catalog, where, std::string("\"") + name + "\" is not a text");
    return it->get<std::string>();
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // The cast matters: std::tolower is undefined for negative values, which a plain char may
        // hold.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

constexpr std::string_view kFileScheme = "file://";

}  // namespace

bool IsPlainBundleName(std::string_view name) {
    // The two dot names consist of allowed characters, so the loop below would let them through.
    if (name.empty() || name == "." || name == "..") return false;
    for (unsigned char c : name) {
        if (!(std::isalnum(c) || c == '.' || c == '_' || c == '-')) return false;
    }
    return true;
}

bool IsSafeRelativePath(std::string_view path) {
    // The qualifier is needed: without it the call would find this function again and recurse
    // without end.
    return engine::IsSafeRelativePath(path);
}

bool IsSha256Hex(std::string_view text) {
    if (text.size() != 64) return false;
    for (char c : text) {
        // Upper-case digits are refused because hashes are compared as text with the lower-case
        // output of Sha256Hex.
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

bool IsAlphanumeric(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    }
    return true;
}

bool IsHttpAddress(std::string_view address) {
    return StartsWithIgnoringCase(address, "http://") || StartsWithIgnoringCase(address, "https://");
}

std::string FilePathOfAddress(std::string_view address) {
    if (StartsWithIgnoringCase(address, kFileScheme)) address.remove_prefix(kFileScheme.size());
    return std::string(address);
}

void CheckDownloadedCatalog(const CatalogFile& catalog, const std::string& address, const std::string& name) {
    for (const auto& e : catalog.entries) {
        if (e.bundle.empty())
            Fail(name, "entry " + Quoted(e.key), "a downloaded catalog must bundle every entry");
    }
    for (const auto& b : catalog.bundles) {
        // Refused from the text alone: the answer says nothing of what is on the device.
        if (!IsHttpAddress(ResolveBundleUrl(b.url, address))) {
            Fail(name, "bundle " + Quoted(b.name),
                 Quoted(b.url) + " is not allowed: a downloaded catalog names only http and https locations");
        }
    }
}

std::string Sha256Hex(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    // `digest` has room for the largest digest OpenSSL makes; `length` receives the bytes actually
    // written, 32 for SHA-256.
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) {
        throw CatalogError("SHA-256 failed");
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, so the byte 0xaf is written as "af".
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 0xf]);
    }
    return out;
}

std::string Sha256HexOfFile(const std::filesystem::path& file) {
    // The whole file is held in memory while it is hashed.
    const std::optional<std::string> bytes = ReadWholeFile(file);
    if (!bytes) throw CatalogError("cannot read " + file.string());
    return Sha256Hex(*bytes);
}

// Empty optional fields are left out rather than written as empty texts, because ParseCatalog
// refuses a "base", "bundle" or "hash" that is present but empty.
std::string WriteCatalog(const CatalogFile& catalog) {
    json doc = json::object();
    doc["format"] = kCatalogFormat;
    if (!catalog.base.empty()) doc["base"] = catalog.base;
    json bundles = json::array();
    for (const auto& b : catalog.bundles) {
        bundles.push_back({{"name", b.name}, {"url", b.url}, {"size", b.size}, {"hash", b.hash}});
    }
    doc["bundles"] = std::move(bundles);
    json entries = json::array();
    for (const auto& e : catalog.entries) {
        json entry = {{"key", e.key}, {"type", std::string(AssetTypeName(e.type))}, {"path", e.path}};
        if (!e.bundle.empty()) entry["bundle"] = e.bundle;
        if (!e.dependencies.empty()) entry["dependencies"] = e.dependencies;
        if (!e.hash.empty()) entry["hash"] = e.hash;
        entries.push_back(std::move(entry));
    }
    doc["entries"] = std::move(entries);
    // dump throws the JSON library's own exception, not a CatalogError, when a text is not valid
    // UTF-8.
    return doc.dump(2) + "\n";
}

CatalogFile ParseCatalog(std::string_view text, const std::string& name) {
    // The last argument turns parse exceptions off; malformed text gives a discarded value
    // instead, tested next.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) Fail(name, {}, "not valid JSON");
    if (!doc.is_object()) Fail(name, {}, "not a JSON object");
    auto format = doc.find("format");
    // The type is tested before the value is read, so "1" as a text and 1.0 are both refused.
    if (format == doc.end() || !format->is_number_integer() ||
        format->get<std::int64_t>() != kCatalogFormat) {
        Fail(name, {}, "unsupported \"format\" (expected " + std::to_string(kCatalogFormat) + ")");
    }
    CatalogFile out;
    out.base = Text(doc, "base", name, {}, false);
    if (!out.base.empty() && out.base != kContentBase) Fail(name, {}, "unknown \"base\" " + Quoted(out.base));
    // An empty "base" passes the test above, since Text returns the same for a missing one.
    if (doc.contains("base") && out.base.empty()) Fail(name, {}, "empty \"base\"");

    std::set<std::string, std::less<>> bundleNames;
    // The list may be absent, but then no entry can name a bundle or a dependency.
    if (auto it = doc.find("bundles"); it != doc.end()) {
        if (!it->is_array()) Fail(name, {}, "\"bundles\" is not a list");
        std::size_t index = 0;
        for (const auto& b : *it) {
            // Faults are reported by position, counted from 0, until the name has been read, and
            // by name from then on.
            std::string where = "bundle " + std::to_string(index++);
            if (!b.is_object()) Fail(name, where, "not an object");
            BundleInfo info;
            info.name = Text(b, "name", name, where, true);
            where = "bundle " + Quoted(info.name);
            if (!IsPlainBundleName(info.name)) Fail(name, where, "the name is not a plain name");
            if (!bundleNames.insert(info.name).second) Fail(name, where, "listed twice");
            info.url = Text(b, "url", name, where, true);
            if (info.url.empty()) Fail(name, where, "empty \"url\"");
            info.hash = Text(b, "hash", name, where, true);
            if (!IsSha256Hex(info.hash)) Fail(name, where, "\"hash\" is not 64 lower-case hex digits");
            auto size = b.find("size");
            if (size == b.end() || !size->is_number_integer())
                Fail(name, where, "\"size\" is not a whole number");
            // Tested before the conversion to a signed type, where 9223372036854775808 would wrap
            // to a negative number and be reported as such.
            if (size->is_number_unsigned() &&
                size->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
                Fail(name, where, "\"size\" is too large");
            }
            info.size = size->get<std::int64_t>();
            if (info.size < 0) Fail(name, where, "\"size\" is negative");
            out.bundles.push_back(std::move(info));
        }
    }

    auto entries = doc.find("entries");
    // Unlike "bundles" this list is required, though it may be empty. Keys may repeat; the locator
    // keeps all locations of a key.
    if (entries == doc.end() || !entries->is_array()) Fail(name, {}, "\"entries\" is not a list");
    std::size_t index = 0;
    for (const auto& e : *entries) {
        std::string where = "entry " + std::to_string(index++);
        if (!e.is_object()) Fail(name, where, "not an object");
        CatalogEntry entry;
        entry.key = Text(e, "key", name, where, true);
        if (entry.key.empty()) Fail(name, where, "empty \"key\"");
        where = "entry " + Quoted(entry.key);
        std::string type = Text(e, "type", name, where, true);
        // ParseAssetType knows neither the catalog nor the entry, so its error is replaced by one
        // that names both.
        try {
            entry.type = ParseAssetType(type);
        } catch (const CatalogError&) {
            Fail(name, where, "unknown type " + Quoted(type));
        }
        entry.path = Text(e, "path", name, where, true);
        if (!IsSafeRelativePath(entry.path)) Fail(name, where, "unsafe path " + Quoted(entry.path));
        entry.bundle = Text(e, "bundle", name, where, false);
        // Asks contains() so that an empty "bundle" is refused instead of passing for an entry
        // without one.
        if (e.contains("bundle") && !bundleNames.contains(entry.bundle)) {
            Fail(name, where, "unknown bundle " + Quoted(entry.bundle));
        }
        if (auto deps = e.find("dependencies"); deps != e.end()) {
            if (!deps->is_array()) Fail(name, where, "\"dependencies\" is not a list");
            for (const auto& d : *deps) {
                if (!d.is_string()) Fail(name, where, "a dependency is not a text");
                auto dep = d.get<std::string>();
                // Repeats and the entry's own bundle are accepted here; CatalogLocator drops them.
                if (!bundleNames.contains(dep)) Fail(name, where, "missing dependency " + Quoted(dep));
                entry.dependencies.push_back(std::move(dep));
            }
        }
        entry.hash = Text(e, "hash", name, where, false);
        if (e.contains("hash") && !IsSha256Hex(entry.hash))
            Fail(name, where, "\"hash\" is not 64 lower-case hex digits");
        out.entries.push_back(std::move(entry));
    }
    return out;
}

std::string ResolveBundleUrl(const std::string& url, const std::string& catalogAddress) {
    if (url.find("://") != std::string::npos) return url;
    auto query = catalogAddress.find('?');
    std::string address = catalogAddress.substr(0, query);
    if (!url.empty() && url.front() == '/') {
        // Rooted: on the catalog's server, or a file path as it stands.
        auto scheme = address.find("://");
        if (scheme == std::string::npos || StartsWithIgnoringCase(address, kFileScheme)) return url;
        auto hostEnd = address.find('/', scheme + 3);
        return address.substr(0, hostEnd) + url;
    }
    auto slash = address.rfind('/');
    // A bare file name has no folder part, so the url stays relative.
    if (slash == std::string::npos) return url;
    return address.substr(0, slash + 1) + url;
}

CatalogLocator::CatalogLocator(const CatalogFile& file, std::string locatorId,
                               const std::filesystem::path& baseFolder, std::string address,
                               std::string providerSuffix)
    : id_(std::move(locatorId)), address_(std::move(address)), providerSuffix_(std::move(providerSuffix)) {
    // One shared BundleInfo per name, with its url already resolved. All locations of this catalog
    // point to these same objects, which lets duplicates be found by comparing pointers.
    std::map<std::string, std::shared_ptr<const BundleInfo>, std::less<>> bundles;
    for (const auto& b : file.bundles) {
        auto info = std::make_shared<BundleInfo>(b);
        info->url = ResolveBundleUrl(b.url, address_);
        bundles[b.name] = std::move(info);
    }
    const std::filesystem::path folder =
        baseFolder.empty() ? std::filesystem::path(".") : baseFolder.lexically_normal();
    for (const auto& e : file.entries) {
        std::shared_ptr<const BundleInfo> bundle;
        std::vector<std::shared_ptr<const BundleInfo>> deps;
        std::string internalId;
        if (!e.bundle.empty()) {
            // at() throws std::out_of_range for an unlisted name, so `file` must keep the rule
            // ParseCatalog enforces.
            bundle = bundles.at(e.bundle);
            // The entry's own bundle goes first in its dependencies, so code that walks them, such
            // as MissingBundles, needs no separate step for it.
            deps.push_back(bundle);
            // The path stays as written for a bundled entry; only plain files are joined to the
            // base folder.
            internalId = e.path;
        } else {
            internalId = (folder / std::filesystem::path(e.path)).lexically_normal().string();
        }
        for (const auto& d : e.dependencies) {
            const auto& dep = bundles.at(d);
            bool seen = false;
            // An entry in b1 that lists b2, b1, b2 ends up with b1, b2.
            for (const auto& have : deps) seen = seen || have == dep;
            if (!seen) deps.push_back(dep);
        }
        auto location = std::make_shared<const ResourceLocation>(
            e.key, e.type, std::move(internalId), bundle, std::move(deps), id_,
            bundle ? std::string() : folder.string(), e.hash);
        auto& list = byKey_[e.key];
        // An empty list means the key is new, so keys_ holds each key once, in the order of first
        // appearance.
        if (list.empty()) keys_.push_back(e.key);
        list.push_back(location);
        all_.push_back(std::move(location));
    }
}

// Matches are appended and `locations` is not cleared, so results can be gathered over several
// calls. The return value tells whether this call added any; a key that exists only with other
// types gives false.
bool CatalogLocator::Locate(const std::string& key, AssetType type,
                            std::vector<LocationPtr>& locations) const {
    auto it = byKey_.find(key);
    if (it == byKey_.end()) return false;
    bool found = false;
    for (const auto& location : it->second) {
        if (location->Type() == type) {
            locations.push_back(location);
            found = true;
        }
    }
    return found;
}

}  // namespace engine::catalog
