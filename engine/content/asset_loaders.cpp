/*
 * Turns a catalog location into a loaded asset: it resolves the file, checks the folder it lies
 * in, then uses the loader registered for the type or the built-in text and settings cases. The
 * loaders sit in one registry without a lock, so registration and lookup belong to the main
 * thread. DecodeAsset does the whole job in one call. OffMainDecode gets a file path and lets a
 * pool thread and the main thread compete for the decode, handing failures back as a message
 * instead of an exception.
 */
#include "engine/content/asset_loaders.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/content/bundles.h"
#include "engine/read_file.h"
#include "engine/thread_pool.h"

namespace engine::catalog {

namespace {

struct Registry {
    std::map<AssetType, AssetLoader> loaders;
    ViewInstancing instancing;
};

// Built on the first call, so a loader can be registered during static initialization whatever the
// order of the source files.
Registry& R() {
    static Registry registry;
    return registry;
}

// Where the file really is (links followed), when that lies inside the real `folder`; otherwise a
// CatalogError naming the key. The resolved path is what gets read, so no link is followed later.
std::filesystem::path ConfinedPath(const std::filesystem::path& file, const std::filesystem::path& folder,
                                   const std::string& key, const char* folderName) {
    std::error_code ec;
    // The weak form accepts a path whose last parts don't exist, so a missing file is reported
    // later, by the read.
    auto realFolder = std::filesystem::weakly_canonical(folder, ec);
    std::filesystem::path realFile;
    if (!ec) realFile = std::filesystem::weakly_canonical(file, ec);
    if (ec) throw CatalogError("\"" + key + "\": cannot resolve its path (" + ec.message() + ")");
    // A path like "/data/ui/" ends in an empty element, which would match no file's element and
    // get every file refused.
    if (!realFolder.has_filename()) realFolder = realFolder.parent_path();
    // Compares whole elements, not characters: with the folder /data/ui, /data/ui/a.png passes,
    // but /data/ui2/a.png stops at "ui" against "ui2". A path equal to the folder itself is
    // refused too.
    auto [inFolder, inFile] =
        std::mismatch(realFolder.begin(), realFolder.end(), realFile.begin(), realFile.end());
    if (inFolder != realFolder.end() || inFile == realFile.end()) {
        throw CatalogError("\"" + key + "\": its file lies outside " + folderName +
                           " once links are followed");
    }
    return realFile;
}

// "icons/star.png" gives "star"; a key without a file name, such as "icons/", is used whole.
std::string AssetName(const std::string& key) {
    auto name = std::filesystem::path(key).stem().string();
    return name.empty() ? key : name;
}

}  // namespace

void AssetLoaders::Register(AssetType type, AssetLoader loader) {
    R().loaders[type] = std::move(loader);
}

void AssetLoaders::RegisterViewInstancing(ViewInstancing instancing) {
    R().instancing = std::move(instancing);
}

// The pointer stays valid while other types are registered, as map nodes don't move; registering
// the same type again changes the loader behind it.
const AssetLoader* AssetLoaders::Find(AssetType type) {
    auto it = R().loaders.find(type);
    return it == R().loaders.end() ? nullptr : &it->second;
}

const ViewInstancing& AssetLoaders::Instancing() {
    return R().instancing;
}

namespace detail {

std::filesystem::path AssetFileOf(const ResourceLocation& location) {
    std::filesystem::path file;
    if (location.Bundle()) {
        for (const auto& dep : location.Dependencies()) {
            if (!BundlePresent(*dep)) {
                throw CatalogError("\"" + location.PrimaryKey() + "\": bundle \"" + dep->name +
                                   "\" is not downloaded");
            }
        }
        // An absolute InternalId replaces the folder in this join and ".." can climb out of it, so
        // the check runs on the joined path.
        file = ConfinedPath(BundleFolder(*location.Bundle()) / std::filesystem::path(location.InternalId()),
                            BundleFolder(*location.Bundle()), location.PrimaryKey(), "its bundle's folder");
    } else if (!location.BaseFolder().empty()) {
        file = ConfinedPath(location.InternalId(), location.BaseFolder(), location.PrimaryKey(),
                            "the catalog's folder");
    } else {
        file = location.InternalId();  // a location made by hand, not by a catalog
    }
    return file;
}

bool DecodesOnAnyThread(AssetType type) {
    // A registered loader's flag decides even for text and settings.
    if (const AssetLoader* loader = AssetLoaders::Find(type)) return loader->anyThread;
    return type == AssetType::Text || type == AssetType::Settings;
}

std::shared_ptr<void> DecodeAsset(const ResourceLocation& location, AssetType type) {
    return DecodeWith(AssetLoaders::Find(type), location.PrimaryKey(), AssetFileOf(location), type);
}

std::shared_ptr<void> DecodeWith(const AssetLoader* loader, const std::string& key,
                                 const std::filesystem::path& file, AssetType type) {
    const std::string name = AssetName(key);
    const AssetFile in{key, name, file};
    auto where = [&](const std::string& what) { return "\"" + key + "\" (" + file.string() + "): " + what; };
    // Comes before the built-in kinds, so a registered `load` replaces them as well.
    if (loader && loader->load) {
        try {
            return loader->load(in);
        } catch (const std::exception& e) {
            throw CatalogError(where(e.what()));
        }
    }
    auto bytes = ReadWholeFile(file);
    if (!bytes) throw CatalogError(where("cannot read the file"));
    try {
        switch (type) {
            case AssetType::Text:
                return std::make_shared<TextAsset>(name, std::move(*bytes));
            case AssetType::Settings: {
                // With exceptions off, bad syntax yields a discarded value, so it and a valid
                // "[1]" get the same message. The parsed document only serves this check; the
                // asset keeps the raw text.
                auto doc = nlohmann::json::parse(*bytes, nullptr, false);
                if (doc.is_discarded() || !doc.is_object()) throw CatalogError("not a JSON object");
                return std::make_shared<SettingsAsset>(name, std::move(*bytes));
            }
            default:
                if (loader && loader->decode) return loader->decode(in, std::move(*bytes));
                break;
        }
    } catch (const std::exception& e) {
        throw CatalogError(where(e.what()));
    }
    throw CatalogError(where("no loader for " + std::string(AssetTypeName(type)) + " assets"));
}

OffMainDecode::OffMainDecode(std::string key, std::filesystem::path file, AssetType type)
    : key_(std::move(key)), file_(std::move(file)), type_(type) {
    // A copy: the registry is the main thread's.
    if (const AssetLoader* loader = AssetLoaders::Find(type)) loader_ = *loader;
}

std::shared_ptr<OffMainDecode> OffMainDecode::Start(std::string key, std::filesystem::path file,
                                                    AssetType type) {
    auto decode = std::make_shared<OffMainDecode>(std::move(key), std::move(file), type);
    // The captured pointer keeps the object alive if the caller drops its own before the job runs.
    ThreadPool::Run([decode] {
        // exchange returns the old value, so just one of this job and Take sees false and decodes.
        if (decode->claimed_.exchange(true)) return;
        decode->Decode();
        {
            // Set under the mutex so that Take can't miss the wake-up between its test and its
            // sleep; the lock also makes the finished asset_ and error_ visible to it.
            std::lock_guard lock(decode->mutex_);
            decode->done_ = true;
        }
        decode->finished_.notify_all();
    });
    return decode;
}

// Winning the claim means decoding right here, with done_ left false; losing it means waiting for
// the job. The results are moved out, hence the single call.
std::shared_ptr<void> OffMainDecode::Take(std::string& error) {
    if (!claimed_.exchange(true)) {
        Decode();
    } else {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [this] { return done_; });
    }
    error = std::move(error_);
    return std::move(asset_);
}

// Lets no exception out: on the pool thread one would skip setting done_ and leave Take waiting.
void OffMainDecode::Decode() {
    try {
        asset_ = DecodeWith(loader_ ? &*loader_ : nullptr, key_, file_, type_);
    } catch (const std::exception& e) {
        error_ = e.what();
    } catch (...) {
        error_ = "\"" + key_ + "\": the decode failed";
    }
}

}  // namespace detail

}  // namespace engine::catalog
