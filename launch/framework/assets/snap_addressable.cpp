/*
 * Loads content catalogs and, through them, assets, instances and scenes, as routines that report
 * by callback. A catalog load first brings in stored copies, then fetches the remote catalog once
 * the network is reachable; a catalog loaded from the web is copied to the store for later use.
 * The sets of loaded and loading catalogs live in one shared LoaderState, which waiters poll once
 * a frame, and their demand can shorten a retry delay. The asset routines share one order: check
 * the location, download dependencies, run the operation with progress, then report.
 */
#include "launch/framework/assets/snap_addressable.h"

#include <atomic>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include "core/regex.h"
#include "engine/content/catalog_types.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/ui/view/view_asset.h"
#include "launch/framework/assets/snap.h"
#include "launch/framework/assets/snap_catalog_store.h"
#include "launch/framework/assets/snap_sprite_atlas.h"

namespace Corvane::Assets {

namespace catalog = engine::catalog;
namespace fs = std::filesystem;
using catalog::ContentCatalogs;
using catalog::LocatorPtr;
using catalog::OperationStatus;

namespace {

struct LoaderState {
    // Catalogs that RemoteLoadContentCatalogAsync loaded; stored copies go to cacheLocators. Both
    // sets only grow until ResetForTests, which is what lets CatalogVersion serve as a change
    // counter.
    std::set<LocatorPtr> remoteLocators;
    std::set<LocatorPtr> cacheLocators;
    // Catalog paths from the start of their load until the remote load succeeds or finally fails.
    // While one is left, WaitForLoadContentCatalog does not end.
    std::set<std::string> loading;
    // Counts calls of WaitForLoadContentCatalog, not current waiters: it is never decremented. A
    // retry delay compares it with the value it saw at its start.
    std::int32_t waitForLoadContentCatalogCount = 0;
    // Catalogs whose current failure streak has already had its retry delay cut short.
    std::set<std::string> delayCutThisStreak;
    bool started = false;
    // Set by EnsureStarted and needed by ResetForTests to remove the handler.
    int atlasHandlerToken = -1;
};

// Shared, so that a routine still running after ResetForTests keeps writing into the state
// of its own run rather than into the next one.
std::shared_ptr<LoaderState>& StatePtr() {
    static std::shared_ptr<LoaderState> state = std::make_shared<LoaderState>();
    return state;
}

LoaderState& State() {
    return *StatePtr();
}

bool StartsWithHttp(const std::string& address) {
    // Searching backwards from position 0 can match only at the very start, so "http" and "https"
    // addresses both pass and a later "http" does not.
    return address.rfind("http", 0) == 0;
}

// Written once by the listing job, read once a frame by the waiting routine.
struct Listing {
    // Stored with release and loaded with acquire, so that once the routine sees true it also sees
    // the finished file list. The list must not be touched by the job after that.
    std::atomic<bool> done{false};
    std::vector<fs::path> files;
};

engine::Routine GetContentCatalogCacheAsync(std::function<void(std::vector<fs::path>)> onResult,
                                            std::string key) {
    auto listing = std::make_shared<Listing>();
    // A key that is not plain is not turned into a folder path; the list stays empty and the wait
    // below ends at once.
    if (!SnapCatalogStore::IsPlainKey(key)) {
        listing->done.store(true, std::memory_order_release);
    } else {
        fs::path folder = SnapCatalogStore::StoreFolder(SnapCatalogStore::StoreRoot(), key);
        // The job holds the listing by shared pointer, so it can finish its write even if the
        // waiting routine is gone.
        SnapCatalogStore::RunJob([listing, folder] {
            try {
                listing->files = SnapCatalogStore::ListGenerations(folder);
            } catch (...) {
                // An unreadable store only means no stored copies: the load goes on remotely.
                engine::Debug::LogException(std::current_exception(),
                                            "catalog store listing " + folder.string());
                listing->files.clear();
            }
            listing->done.store(true, std::memory_order_release);
        });
    }
    while (!listing->done.load(std::memory_order_acquire)) co_yield engine::NextFrame;
    if (onResult) onResult(std::move(listing->files));
}

void AddContentCatalogCacheAsync(const std::string& key) {
    // The folders are read here, on the main thread; only the file work runs in the job.
    fs::path cacheFolder = ContentCatalogs::CatalogCacheFolder();
    fs::path storeFolder = SnapCatalogStore::StoreFolder(SnapCatalogStore::StoreRoot(), key);
    SnapCatalogStore::RunJob([cacheFolder, storeFolder, key] {
        switch (SnapCatalogStore::StoreGeneration(cacheFolder, storeFolder, key)) {
            case SnapCatalogStore::StoreResult::RefusedHash:
                engine::Debug::LogWarning("Catalog store: the hash text of " + key +
                                          " is not a plain alphanumeric text; nothing stored");
                break;
            case SnapCatalogStore::StoreResult::RefusedKey:
                engine::Debug::LogWarning("Catalog store: " + key +
                                          " is not a plain catalog key; nothing stored");
                break;
            default:
                break;
        }
    });
}

// With automaticRetry, failures are logged and retried without a call to result, so result runs
// only on success. Without it, the first failure is reported and ends the routine.
engine::Routine RemoteLoadContentCatalogAsync(std::string catalogPath, std::string providerSuffix,
                                              SnapAddressable::LocatorResult result, bool automaticRetry) {
    auto state = StatePtr();
    engine::Routine network = Snap::WaitForNetwork();
    co_yield std::move(network);
    for (;;) {
        auto handle = ContentCatalogs::LoadContentCatalogAsync(catalogPath, false, providerSuffix);
        if (!handle.IsDone()) co_yield handle.Wait();
        // Success with a null locator is treated as a failure, so a successful result always
        // carries a catalog.
        if (handle.Status() == OperationStatus::Succeeded && handle.Result()) {
            LocatorPtr locator = handle.Result();
            if (StartsWithHttp(catalogPath))
                AddContentCatalogCacheAsync(ContentCatalogs::CatalogKey(catalogPath));
            // The shared state is brought up to date before result runs, so a callback sees the
            // catalog in the remote set and its path no longer loading.
            state->remoteLocators.insert(locator);
            SnapAddressable::InitSpriteAtlas(locator);
            state->loading.erase(catalogPath);
            // Ends the failure streak, so a later one may again have one delay cut short.
            state->delayCutThisStreak.erase(catalogPath);
            if (result) result(nullptr, locator);
            ContentCatalogs::Release(handle);
            co_return;
        }
        // Taken before the release below, because the text comes from the operation behind the
        // handle.
        const std::string message = handle.Status() == OperationStatus::Succeeded
                                        ? "catalog " + catalogPath + " loaded as nothing"
                                        : handle.OperationException();
        ContentCatalogs::Release(handle);
        // The path stays in the loading set during the delay, so routines waiting for catalogs
        // keep waiting across retries.
        if (automaticRetry) {
            engine::Debug::Log("Catalog " + catalogPath + " Loading failed. Try again in 6 seconds.");
            engine::Routine delay = SnapAddressable::WaitForLoadContentCatalogSeconds(catalogPath, 6.0f);
            co_yield std::move(delay);
            continue;
        }
        state->loading.erase(catalogPath);
        if (result) result(SnapError(message), nullptr);
        co_return;
    }
}

engine::Routine WaitForDownload(catalog::Handle<bool> download) {
    if (!download.IsDone()) co_yield download.Wait();
}

}  // namespace

void SnapAddressable::EnsureStarted() {
    auto& state = State();
    if (state.started) return;
    // Makes later calls do nothing, so the atlas handler is added once per state and the stored
    // token stays the right one to remove.
    state.started = true;
    state.atlasHandlerToken = SnapSpriteAtlas::AddHandler();
}

// Downloads what the location depends on and writes a failure into error, which is left alone on
// success. The location must not be null when downloadDependencies is set; callers check it
// beforehand.
engine::Routine SnapAddressable::DownloadFirst(catalog::LocationPtr location, bool downloadDependencies,
                                               std::shared_ptr<std::exception_ptr> error, bool keepHeld) {
    if (!downloadDependencies || !location->HasDependencies()) co_return;
    auto download = ContentCatalogs::DownloadDependenciesAsync({location}, false);
    engine::Routine waiting = WaitForDownload(download);
    co_yield std::move(waiting);
    const bool failed = download.Status() != OperationStatus::Succeeded;
    if (failed) *error = OperationError(*download.Operation());
    // A failed download is released in any case. A successful one stays held when keepHeld asks
    // for it, and is otherwise released here.
    if (failed || !keepHeld) ContentCatalogs::Release(download);
}

// Always returns a non-null error, with a general text when the operation has none. Callers rely
// on that, since a null error means success to their callbacks.
std::exception_ptr SnapAddressable::OperationError(const catalog::OperationBase& operation) {
    if (operation.Status() == OperationStatus::Failed && !operation.OperationException().empty())
        return SnapError(operation.OperationException());
    return SnapError("catalog operation failed");
}

engine::Routine SnapAddressable::InitializeAsync(std::function<void(std::exception_ptr)> result) {
    EnsureStarted();
    auto handle = ContentCatalogs::InitializeAsync(true);
    // The outcome is reported inside the completion callback, and result runs before the sprite
    // atlases of the catalog are set up.
    handle.Completed([result](const catalog::Handle<LocatorPtr>& done) {
        std::exception_ptr error;
        if (done.Status() != OperationStatus::Succeeded) error = OperationError(*done.Operation());
        if (result) result(error);
        if (done.Status() == OperationStatus::Succeeded && done.Result()) InitSpriteAtlas(done.Result());
    });
    if (!handle.IsDone()) co_yield handle.Wait();
}

engine::Routine SnapAddressable::LoadContentCatalogAsync(
    std::string catalogPath, std::string providerSuffix, LocatorResult result,
    std::function<void(engine::Routine)> afterRemoteUpdate, LocatorResult afterRemoteResult) {
    EnsureStarted();
    auto state = StatePtr();
    // Entered before the first wait, so a routine that asks for catalogs while stored copies are
    // still being listed already waits for this one.
    state->loading.insert(catalogPath);

    // Stored copies load newest generation first; the catalog reported as the latest stored
    // one is therefore the newest generation that loaded, not the last one tried.
    LocatorPtr latestStored;
    if (StartsWithHttp(catalogPath)) {
        std::vector<fs::path> files;
        // The callback may write to the local list by reference, because this routine stays
        // suspended, with its frame alive, until the listing has ended.
        engine::Routine listing =
            GetContentCatalogCacheAsync([&files](std::vector<fs::path> listed) { files = std::move(listed); },
                                        ContentCatalogs::CatalogKey(catalogPath));
        co_yield std::move(listing);
        for (const auto& file : files) {
            auto handle = ContentCatalogs::LoadContentCatalogAsync(file.string(), true);
            if (!handle.IsDone()) co_yield handle.Wait();
            // A stored copy that fails is skipped rather than reported, as older copies or the
            // remote load can still provide the catalog.
            if (handle.Status() != OperationStatus::Succeeded || !handle.Result()) continue;
            LocatorPtr locator = handle.Result();
            state->cacheLocators.insert(locator);
            InitSpriteAtlas(locator);
            // Keeps the first success only. If generations 3, 2 and 1 are listed and 3 fails, 2 is
            // reported, while 2 and 1 both join the cache set.
            if (!latestStored) latestStored = locator;
        }
    }

    // Without afterRemoteUpdate the routine lasts until the remote load ends, and result gets that
    // outcome alone, even when stored copies were loaded.
    if (!afterRemoteUpdate) {
        engine::Routine remote =
            RemoteLoadContentCatalogAsync(catalogPath, providerSuffix, std::move(result), false);
        co_yield std::move(remote);
        co_return;
    }
    // The remote load is handed over, not awaited. Whoever receives it must run it: the path
    // leaves the loading set only when that routine succeeds.
    afterRemoteUpdate(
        RemoteLoadContentCatalogAsync(catalogPath, providerSuffix, std::move(afterRemoteResult), true));
    // The locator is null when no stored copy loaded; the error is null as well, because the
    // remote load is still to come.
    if (result) result(nullptr, latestStored);
}

bool SnapAddressable::HasCatalogCached(const std::string& catalogPath) {
    const std::string key = ContentCatalogs::CatalogKey(catalogPath);
    if (!SnapCatalogStore::IsPlainKey(key)) return false;
    // The error code overload makes an unreadable folder count as not cached instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(ContentCatalogs::CatalogCacheFolder() / (key + ".hash"), ec);
}

// The number of distinct locators loaded so far, remote plus stored: one remote and two stored
// catalogs give 3. A changed value tells a caller that new catalogs have arrived.
std::int32_t SnapAddressable::CatalogVersion() {
    const auto& state = State();
    return static_cast<std::int32_t>(state.remoteLocators.size() + state.cacheLocators.size());
}

bool SnapAddressable::InRemoteLocatorSet(const LocatorPtr& locator) {
    return State().remoteLocators.count(locator) > 0;
}

bool SnapAddressable::InCacheLocatorSet(const LocatorPtr& locator) {
    return State().cacheLocators.count(locator) > 0;
}

const std::set<std::string>& SnapAddressable::LoadingContentCatalogSet() {
    return State().loading;
}

engine::Routine SnapAddressable::WaitForLoadContentCatalog() {
    auto state = StatePtr();
    // Raised before the wait and even when nothing is loading. This is the signal that lets a
    // pending retry delay end early.
    ++state->waitForLoadContentCatalogCount;
    while (!state->loading.empty()) co_yield engine::NextFrame;
}

// Demand for catalogs may cut a delay short only once per failure streak of the catalog: a
// caller that misses a key every frame would otherwise make the retry run every frame.
engine::Routine SnapAddressable::WaitForLoadContentCatalogSeconds(std::string catalogPath, float seconds) {
    auto state = StatePtr();
    // Only demand that comes after this point can cut the delay; calls made earlier are already in
    // the remembered count.
    const std::int32_t remembered = state->waitForLoadContentCatalogCount;
    double elapsed = 0;
    for (;;) {
        // At 0.5 seconds a frame, a delay of 6 seconds ends after 12 frames, unless new demand
        // cuts it short.
        if (elapsed >= seconds) co_return;
        if (state->waitForLoadContentCatalogCount != remembered &&
            !state->delayCutThisStreak.count(catalogPath)) {
            state->delayCutThisStreak.insert(catalogPath);
            co_return;
        }
        co_yield engine::NextFrame;
        elapsed += engine::Time::DeltaTime();
    }
}

std::optional<std::string> SnapAddressable::PackageOf(std::string_view key) {
    // The lazy group stops at the first slash that can end it, so "Packages/Foo/Default/Art/Bar"
    // gives "Foo". A key with no slash after the package name gives nothing.
    static const core::Regex pattern("^Packages/(.+?)/");
    auto match = pattern.Match(key);
    if (!match) return std::nullopt;
    return match.Group(1);
}

// Maps the operation's progress into the given range: half done between 0.2 and 0.6 reports 0.4.
// Reports stop once the operation is done, so the callback may not see maxProgress. A null
// operation ends at once.
engine::Routine SnapAddressable::Progress(std::shared_ptr<catalog::OperationBase> operation,
                                          Progression progress, float minProgress, float maxProgress) {
    if (!operation) co_return;
    if (!progress) {
        if (!operation->IsDone()) co_yield operation->Wait();
        co_return;
    }
    while (!operation->IsDone()) {
        progress(minProgress + operation->PercentComplete() * (maxProgress - minProgress));
        co_yield engine::NextFrame;
    }
}

engine::Routine SnapAddressable::PreloadAssetAsync(catalog::LocationPtr location,
                                                   std::function<void(std::exception_ptr)> result,
                                                   Progression progress) {
    EnsureStarted();
    if (!location) {
        if (result) result(SnapError("PreloadAssetAsync: no location"));
        co_return;
    }
    auto downloadError = std::make_shared<std::exception_ptr>();
    // Passes false for keepHeld: the download handle is released as soon as the dependencies are
    // fetched.
    engine::Routine downloading = DownloadFirst(location, true, downloadError, false);
    co_yield std::move(downloading);
    if (*downloadError) {
        if (result) result(*downloadError);
        co_return;
    }
    // A scene asset is not loaded as an asset: its downloaded bundles are what a preload gives.
    if (location->Type() == catalog::AssetType::Scene) {
        if (result) result(nullptr);
        co_return;
    }
    auto operation = ContentCatalogs::LoadAnyAssetAsync(location).Operation();
    engine::Routine waiting = Progress(operation, std::move(progress), 0.0f, 1.0f);
    co_yield std::move(waiting);
    // Worked out before the operation is released below, since status and text are read from it.
    std::exception_ptr error;
    if (operation->Status() != OperationStatus::Succeeded) error = OperationError(*operation);
    if (result) result(error);
    // The loaded asset is not passed to the caller, so the preload gives up its own hold on the
    // operation whether it succeeded or failed.
    ContentCatalogs::ReleaseOperation(operation);
}

engine::Routine SnapAddressable::InstantiateAsync(
    catalog::LocationPtr location, engine::GameObject* parent,
    std::function<void(std::exception_ptr, engine::GameObject*)> result, Progression progress,
    bool downloadDependencies) {
    EnsureStarted();
    if (!location) {
        if (result) result(SnapError("InstantiateAsync: no location"), nullptr);
        co_return;
    }
    auto downloadError = std::make_shared<std::exception_ptr>();
    engine::Routine downloading = DownloadFirst(location, downloadDependencies, downloadError);
    co_yield std::move(downloading);
    if (*downloadError) {
        if (result) result(*downloadError, nullptr);
        co_return;
    }
    auto handle = ContentCatalogs::InstantiateAsync(location, parent, false, true);
    engine::Routine waiting = Progress(handle.Operation(), std::move(progress), 0.0f, 1.0f);
    co_yield std::move(waiting);
    // On success the handle is not released here; the object goes back through
    // Snap::ReleaseInstance. A success without an object falls through to the error path, where
    // OperationError supplies its general text.
    if (handle.Status() == OperationStatus::Succeeded && handle.Result()) {
        if (result) result(nullptr, handle.Result());
        co_return;
    }
    auto error = OperationError(*handle.Operation());
    if (result) result(error, nullptr);
    ContentCatalogs::Release(handle);
}

engine::Routine SnapAddressable::LoadSceneAsync(
    catalog::LocationPtr location, engine::LoadSceneMode loadMode,
    std::function<void(std::exception_ptr, std::optional<catalog::SceneInstance>)> result,
    Progression progress, bool downloadDependencies) {
    EnsureStarted();
    if (!location) {
        if (result) result(SnapError("LoadSceneAsync: no location"), std::nullopt);
        co_return;
    }
    auto downloadError = std::make_shared<std::exception_ptr>();
    engine::Routine downloading = DownloadFirst(location, downloadDependencies, downloadError);
    co_yield std::move(downloading);
    if (*downloadError) {
        if (result) result(*downloadError, std::nullopt);
        co_return;
    }
    auto handle = ContentCatalogs::LoadSceneAsync(location, loadMode, true, 100);
    engine::Routine waiting = Progress(handle.Operation(), std::move(progress), 0.0f, 1.0f);
    co_yield std::move(waiting);
    // The scene instance is passed on and its handle left unreleased; only a failed load is
    // released here.
    if (handle.Status() == OperationStatus::Succeeded) {
        if (result) result(nullptr, handle.Result());
        co_return;
    }
    auto error = OperationError(*handle.Operation());
    if (result) result(error, std::nullopt);
    ContentCatalogs::Release(handle);
}

engine::GameObject* SnapAddressable::InstantiateGameObject(const engine::view::ViewAsset& asset,
                                                           engine::GameObject* parent) {
    return asset.Instantiate(parent, false);
}

void SnapAddressable::ResetForTests() {
    // Store jobs must be idle before the state is replaced, so that file work of one test does not
    // run into the next.
    SnapCatalogStore::WaitIdleForTests();
    auto& state = State();
    // Done while the old state is still in place, because the token is kept there. A state that
    // was never started has no handler to remove.
    if (state.started) SnapSpriteAtlas::RemoveHandler(state.atlasHandlerToken);
    StatePtr() = std::make_shared<LoaderState>();
    SnapSpriteAtlas::ResetTablesForTests();
}

}  // namespace Corvane::Assets
