#pragma once
// The loader's own store of downloaded catalogs: beside the catalog system's cache folder, a
// folder per catalog key holding generations "<n>_<hash>.json" and "<n>_<hash>.hash", copies of
// the catalog system's "<key>.json" and "<key>.hash" at the time of a download. At most two
// generations stay: the newest and the one before it, so the catalog that matches content
// already downloaded survives the next download.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Assets {

class SnapCatalogStore {
public:
    struct Generation {
        std::optional<std::int32_t> number;  // none when the digits make no 32-bit integer
        std::string hash;
    };
    enum class StoreResult {
        Missing,        // the catalog system has no copy of the key
        RefusedHash,    // its hash text is not a plain alphanumeric text
        RefusedKey,     // the key is not a plain name
        AlreadyStored,  // a generation with that hash exists
        Stored,
    };

    SnapCatalogStore() = delete;

    // CatalogCacheFolderName() + ".cache", beside the catalog system's cache folder.
    static std::filesystem::path StoreRoot();
    static std::filesystem::path StoreFolder(const std::filesystem::path& root, const std::string& key);

    // "(\d+)_([a-zA-Z0-9]+)", first match anywhere in the name.
    static std::optional<Generation> ParseFileName(std::string_view fileName);
    // Non-empty, letters and digits only, short enough for a file name.
    static bool IsPlainHash(std::string_view text);
    // A catalog key is used as a folder name: letters, digits and '-' only.
    static bool IsPlainKey(std::string_view key);

    // The ".json" files of the folder, newest generation first (by number), then the files
    // that carry no generation number, by name; empty when the folder does not exist.
    static std::vector<std::filesystem::path> ListGenerations(const std::filesystem::path& folder);
    // Copies "<key>.json" and "<key>.hash" of `cacheFolder` into `storeFolder` as a new
    // generation unless that hash is stored already, then keeps only the new generation and
    // the newest old one. File errors throw std::filesystem::filesystem_error.
    static StoreResult StoreGeneration(const std::filesystem::path& cacheFolder,
                                       const std::filesystem::path& storeFolder, const std::string& key);

    // The store's serial background queue: one job at a time, in order. Any thread.
    static void RunJob(std::function<void()> job);
    // Whether a queued job has not finished yet. Any thread.
    static bool Busy();
    // Tests: blocks until every queued job has finished.
    static void WaitIdleForTests();
};

}  // namespace Corvane::Assets
