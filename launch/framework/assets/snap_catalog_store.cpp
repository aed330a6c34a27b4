/*
 * Copies a catalog and its hash text from the catalog system's cache into numbered generations,
 * lists them newest first, and runs background jobs one after another. The file names hold the
 * store's whole record: number and hash are written into them and read back by ParseFileName, so
 * nothing about generations is kept in memory. StoreGeneration checks key and hash first, then
 * looks for a duplicate, copies, and prunes last. It takes no lock, so two calls for one folder
 * must not overlap; running them through RunJob gives that order.
 */
#include "launch/framework/assets/snap_catalog_store.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <climits>
#include <exception>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <tuple>

#include "core/regex.h"
#include "core/routines/ruvel_task_queue.h"
#include "engine/atomic_file.h"
#include "engine/content/content_catalogs.h"
#include "engine/log.h"
#include "engine/read_file.h"
#include "engine/task.h"

namespace fs = std::filesystem;

namespace Corvane::Assets {
namespace {

const core::Regex& GenerationPattern() {
    static const core::Regex pattern("(\\d+)_([a-zA-Z0-9]+)");
    return pattern;
}

bool IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Turns an unreadable file into a filesystem_error, the exception StoreGeneration promises for
// file errors.
std::string ReadWhole(const fs::path& path) {
    std::optional<std::string> text = engine::ReadWholeFile(path);
    if (!text) throw fs::filesystem_error("cannot read", path, std::make_error_code(std::errc::io_error));
    return std::move(*text);
}

// Through a temporary name and a rename, so a generation is either whole or absent.
void CopyInto(const fs::path& from, const fs::path& to) {
    engine::CopyFileAtomically(from, to, {engine::Durability::Unsynced});
}

// A missing folder gives an empty list, but a folder that exists and cannot be opened throws from
// the iterator.
std::vector<fs::path> JsonFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::error_code fileError;
        if (entry.is_regular_file(fileError) && entry.path().extension() == ".json")
            files.push_back(entry.path());
    }
    return files;
}

// Counts jobs from before they are queued until they end, so Busy covers waiting jobs as well as
// the running one.
std::atomic<int>& PendingJobs() {
    static std::atomic<int> pending{0};
    return pending;
}

RuvelCoroutine::TaskQueue& Queue() {
    static RuvelCoroutine::TaskQueue queue;
    return queue;
}

}  // namespace

fs::path SnapCatalogStore::StoreRoot() {
    using engine::catalog::ContentCatalogs;
    return ContentCatalogs::CatalogCacheFolder().parent_path() /
           (ContentCatalogs::CatalogCacheFolderName() + ".cache");
}

fs::path SnapCatalogStore::StoreFolder(const fs::path& root, const std::string& key) {
    return root / key / "";
}

// "12_ab.json" gives number 12 and hash "ab", since the dot ends the match. With
// "99999999999_ab.json" the digits overflow 32 bits: the number stays empty but the hash is still
// returned, so the file can still be recognised as a duplicate.
std::optional<SnapCatalogStore::Generation> SnapCatalogStore::ParseFileName(std::string_view fileName) {
    auto match = GenerationPattern().Match(fileName);
    if (!match) return std::nullopt;
    const std::string digits = match.Group(1);
    Generation generation{std::nullopt, match.Group(2)};
    std::int32_t number = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (ec == std::errc() && end == digits.data() + digits.size()) generation.number = number;
    return generation;
}

// Having no '_' or '.' in the hash also lets ParseFileName read back exactly the text that was
// stored, which the duplicate check relies on.
bool SnapCatalogStore::IsPlainHash(std::string_view text) {
    if (text.empty() || text.size() > 128) return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// Without '.' and separators, a key cannot step out of the store's root when StoreFolder appends
// it.
bool SnapCatalogStore::IsPlainKey(std::string_view key) {
    if (key.empty() || key.size() > 64) return false;
    return std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    });
}

std::vector<fs::path> SnapCatalogStore::ListGenerations(const fs::path& folder) {
    struct Listed {
        fs::path path;
        std::optional<std::int32_t> generation;
    };
    std::vector<Listed> listed;
    for (auto& file : JsonFiles(folder)) {
        auto generation = ParseFileName(file.filename().string());
        std::optional<std::int32_t> number;
        if (generation) number = generation->number;
        listed.push_back({std::move(file), number});
    }
    // Newest first by number: a text sort would put generation 10 before 9.
    std::sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
        // Numbered files go before unnumbered ones; equal numbers, or two files without one, fall
        // through to the name so the order stays fixed.
        if (a.generation.has_value() != b.generation.has_value()) return a.generation.has_value();
        if (a.generation && *a.generation != *b.generation) return *a.generation > *b.generation;
        return a.path.filename().string() < b.path.filename().string();
    });
    std::vector<fs::path> files;
    files.reserve(listed.size());
    for (auto& item : listed) files.push_back(std::move(item.path));
    return files;
}

SnapCatalogStore::StoreResult SnapCatalogStore::StoreGeneration(const fs::path& cacheFolder,
                                                                const fs::path& storeFolder,
                                                                const std::string& key) {
    if (!IsPlainKey(key)) return StoreResult::RefusedKey;
    const fs::path engineHash = cacheFolder / (key + ".hash");
    const fs::path engineJson = cacheFolder / (key + ".json");
    if (!IsFile(engineHash) || !IsFile(engineJson)) return StoreResult::Missing;

    // The hash text becomes part of a file name: only a plain text may.
    const std::string hash = ReadWhole(engineHash);
    if (!IsPlainHash(hash)) return StoreResult::RefusedHash;

    // The ".json" goes last because generations are found by their ".json" files. If the second
    // copy fails, the lone ".hash" is not listed, and the next call takes the same number again.
    auto storeAs = [&](std::int32_t number) {
        const std::string stem = std::to_string(number) + "_" + hash;
        CopyInto(engineHash, storeFolder / (stem + ".hash"));
        CopyInto(engineJson, storeFolder / (stem + ".json"));
    };

    std::error_code ec;
    if (!fs::is_directory(storeFolder, ec)) {
        fs::create_directories(storeFolder);
        storeAs(1);
        return StoreResult::Stored;
    }

    struct Old {
        std::int32_t number;
        fs::path json;
    };
    std::vector<Old> olds;
    std::int32_t largest = 0;
    for (auto& file : JsonFiles(storeFolder)) {
        auto generation = ParseFileName(file.filename().string());
        if (!generation) continue;
        // Compared before the number is looked at, so a file whose number does not fit still
        // counts as a duplicate. Returning here leaves the folder untouched.
        if (generation->hash == hash) return StoreResult::AlreadyStored;
        if (!generation->number) continue;
        olds.push_back({*generation->number, std::move(file)});
        largest = std::max(largest, *generation->number);
    }
    // Checked before any copy, because adding 1 to INT32_MAX would overflow.
    if (largest == INT32_MAX)
        throw std::overflow_error("catalog store: generation number exhausted in " + storeFolder.string());
    storeAs(largest + 1);

    // Keep the newest old generation by number (10 after 9), delete the rest.
    std::sort(olds.begin(), olds.end(), [](const Old& a, const Old& b) {
        return std::tie(a.number, a.json) < std::tie(b.number, b.json);
    });
    // `olds` does not include the generation just stored, so one entry may stay. With 8, 9 and 10
    // on disk and 11 new, 8 and 9 go, and 10 and 11 remain.
    while (olds.size() >= 2) {
        fs::path hashFile = olds.front().json;
        hashFile.replace_extension(".hash");
        fs::remove(olds.front().json);
        // Removing a file that is not there is no error, so a generation without its ".hash" is
        // pruned too.
        fs::remove(hashFile);
        olds.erase(olds.begin());
    }
    return StoreResult::Stored;
}

void SnapCatalogStore::RunJob(std::function<void()> job) {
    // Raised before queueing: otherwise Busy could report false while the job is already queued.
    PendingJobs().fetch_add(1);
    Queue().Run([job = std::move(job)]() -> engine::Task {
        struct Done {
            // Lowered in a destructor so that a job that throws is also counted as finished;
            // otherwise Busy would stay true for good.
            ~Done() { PendingJobs().fetch_sub(1); }
        } done;
        job();
        return engine::Task::Completed();
    });
}

bool SnapCatalogStore::Busy() {
    return PendingJobs().load() > 0;
}

void SnapCatalogStore::WaitIdleForTests() {
    while (Busy()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace Corvane::Assets
