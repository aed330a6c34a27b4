/*
 * Finds the bundles that have no folder in the cache, fetches and verifies them and hands them to
 * the unpacker, with loads that want the same bundle joined onto one fetch. DownloadBundles adds a
 * waiter per bundle to a map keyed by hash and starts a fetch only for a hash not yet there. The
 * fetched bytes go to a background task, whose result returns through ToMain; there the waiters
 * run, and the last one completes the operation. The map has no lock, so its users must share one
 * thread.
 */
#include "engine/content/bundles.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <system_error>
#include <utility>

#include "engine/content/bundle_archive.h"
#include "engine/content/catalog_format.h"
#include "engine/content/content_catalogs.h"
#include "engine/content/fetch.h"
#include "engine/content/work_queue.h"

namespace engine::catalog::detail {

namespace {

// A limit on how long a download may take (a hostile server cannot hold it forever).
constexpr double kBundleTimeoutSeconds = 600;

struct BundleDownload {
    std::shared_ptr<std::atomic<std::int64_t>> received = std::make_shared<std::atomic<std::int64_t>>(0);
    std::vector<std::function<void(const std::string& error)>> waiters;
};

// By bundle hash.
std::map<std::string, std::shared_ptr<BundleDownload>>& Downloads() {
    static std::map<std::string, std::shared_ptr<BundleDownload>> downloads;
    return downloads;
}

}  // namespace

std::filesystem::path BundleFolder(const BundleInfo& bundle) {
    return ContentCatalogs::BundleCacheFolder() / bundle.hash;
}

bool BundlePresent(const BundleInfo& bundle) {
    std::error_code ec;
    // With the error code overload a failed lookup gives false instead of throwing, so the bundle
    // then counts as missing.
    return std::filesystem::is_directory(BundleFolder(bundle), ec);
}

BundlesByHash MissingBundles(const std::vector<LocationPtr>& locations) {
    BundlesByHash missing;  // by hash: one download per bundle
    for (const auto& location : locations) {
        if (!location) continue;
        for (const auto& dep : location->Dependencies()) {
            // emplace keeps the first entry for a hash, so of two bundles with the same hash but
            // different urls the first one met is downloaded.
            if (!BundlePresent(*dep)) missing.emplace(dep->hash, dep);
        }
    }
    return missing;
}

// Needs at least one bundle, because `op` is completed only from a waiter.
void DownloadBundles(const BundlesByHash& bundles, const std::shared_ptr<Operation<bool>>& op) {
    struct Progress {
        int pending = 0;
        std::string error;
        std::vector<std::pair<std::shared_ptr<std::atomic<std::int64_t>>, std::int64_t>> parts;
    };
    auto progress = std::make_shared<Progress>();
    progress->pending = static_cast<int>(bundles.size());
    auto folder = ContentCatalogs::BundleCacheFolder();
    int generation = Generation();
    for (const auto& [hash, bundle] : bundles) {
        // A hash not yet in the map gets a null pointer here, which is how a new download is told
        // from one to join.
        auto& download = Downloads()[hash];
        bool start = !download;
        if (start) download = std::make_shared<BundleDownload>();
        // A joined download shares its counter, so this load's progress includes bytes that
        // arrived before it asked.
        progress->parts.emplace_back(download->received, bundle->size);
        download->waiters.push_back([progress, op](const std::string& error) {
            if (!error.empty() && progress->error.empty()) progress->error = error;
            // Every waiter counts down, failed or not, so `op` ends only after the last bundle and
            // reports the first error kept above.
            if (--progress->pending > 0) return;
            if (progress->error.empty()) {
                op->Succeed(true);
            } else {
                op->Fail(progress->error);
            }
        });
        if (!start) continue;
        // A copy, since the callbacks below outlive this loop and the caller's map.
        auto info = *bundle;
        StartFetch(info.url, info.size, kBundleTimeoutSeconds, download->received,
                   [info, folder, generation](Fetched fetched) {
                       // Checking and unpacking are file work: off the web worker.
                       auto shared = std::make_shared<Fetched>(std::move(fetched));
                       InBackground([info, folder, generation, shared] {
                           // Reset meanwhile: the folder may belong to nobody now.
                           if (generation != Generation()) return;
                           const Fetched& got = *shared;
                           std::string error;
                           // The checks run in order and the first fault wins, so only bytes of
                           // the listed size and hash reach UnpackBundle.
                           if (!got.ok) {
                               error = "bundle \"" + info.name + "\": " + got.error;
                           } else if (static_cast<std::int64_t>(got.body.size()) != info.size) {
                               error = "bundle \"" + info.name + "\" has " + std::to_string(got.body.size()) +
                                       " bytes, not " + std::to_string(info.size);
                           } else if (Sha256Hex(got.body) != info.hash) {
                               error = "bundle \"" + info.name + "\" does not match its hash";
                           } else {
                               try {
                                   UnpackBundle(got.body, folder / info.hash, info.name);
                               } catch (const std::exception& e) {
                                   error = e.what();
                               }
                           }
                           ToMain(
                               [hash = info.hash, error] {
                                   auto& downloads = Downloads();
                                   auto it = downloads.find(hash);
                                   // The entry is gone if ForgetBundleDownloads ran in between.
                                   if (it == downloads.end()) return;
                                   // The waiters are taken out and the entry erased before any of
                                   // them runs, so a waiter that asks for this hash again starts a
                                   // new download instead of joining the finished one.
                                   auto waiters = std::move(it->second->waiters);
                                   downloads.erase(it);
                                   for (auto& waiter : waiters) waiter(error);
                               },
                               generation);
                       });
                   });
    }
    op->SetProgressSource([progress] {
        std::int64_t done = 0, total = 0;
        for (const auto& [received, size] : progress->parts) {
            // Capped at the listed size, so one oversized body cannot hide what others still lack:
            // 120 of 100 and 150 of 300 bytes give 250 / 400 = 0.625.
            done += std::min(received->load(), size);
            total += size;
        }
        return total > 0 ? static_cast<float>(static_cast<double>(done) / static_cast<double>(total)) : 0.0f;
    });
}

void ForgetBundleDownloads() {
    // The waiters are dropped without being called. A running fetch keeps its byte counter alive
    // through its own shared pointer.
    Downloads().clear();
}

}  // namespace engine::catalog::detail
