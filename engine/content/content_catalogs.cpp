/*
 * Loads content catalogs and hands out their assets, view instances and scenes through operation
 * handles. A catalog comes from a file or from a download with a stored copy; either way it
 * becomes a CatalogLocator in the one State behind S(), and its locations feed the load calls. An
 * asset load goes through an entry shared by cache key, which fetches absent bundles first,
 * decodes, and then ends in FinishAssetLoad. Instances and scenes are built in the completion of
 * such a load and keep its operation held. Deferred work carries the generation it began in, which
 * Shutdown advances.
 */
#include "engine/content/content_catalogs.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>

#include "engine/app_paths.h"
#include "engine/atomic_file.h"
#include "engine/content/asset_loaders.h"
#include "engine/content/bundles.h"
#include "engine/content/catalog_format.h"
#include "engine/content/fetch.h"
#include "engine/content/handle_table.h"
#include "engine/content/work_queue.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/read_file.h"

namespace engine::catalog {

using namespace detail;

namespace {

// Limits on what a download may bring (a hostile server cannot fill the memory).
constexpr std::int64_t kMaxHashBytes = 1024;
// 64 shifted left by 20 bits is 67,108,864 bytes, so 64 MiB.
constexpr std::int64_t kMaxCatalogBytes = 64ll << 20;
// Applies to each fetch on its own: the hash file and the catalog each get up to 60 seconds.
constexpr double kCatalogTimeoutSeconds = 60;

// Strips both ends, so a hash file holding "ab12\r\n" yields "ab12". White space inside the text
// stays, and a text of nothing but white space becomes empty.
std::string Trim(std::string text) {
    auto isSpace = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(static_cast<unsigned char>(text.back()))) text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && isSpace(static_cast<unsigned char>(text[start]))) ++start;
    return text.substr(start);
}

// Changes ASCII letters only and does not depend on the locale; other bytes pass through as they
// are.
std::string Lower(std::string text) {
    for (auto& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Temp file then rename: a reader sees the old file or the new one, never half of one. A cache,
// so a power cut may cost it.
bool WriteAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
    std::error_code ec;
    // The error code is not read here: if the folder could not be made, the write below fails and
    // reports it.
    std::filesystem::create_directories(file.parent_path(), ec);
    auto failure = TryWriteFileAtomically(file, bytes, {Durability::Unsynced});
    if (!failure) return true;
    // A failed rename means the new bytes were written but the old file could not be replaced, so
    // the message names the target; for other steps it names the path the failure reports.
    error = failure->step == "rename" ? "cannot replace " + file.string()
                                      : "cannot write " + failure->path.string();
    return false;
}

// --- catalogs --------------------------------------------------------------------------------

struct State {
    // Set by SetShippedCatalogPath; while it is empty, ShippedCatalogPath looks at the environment
    // and then at the content folder.
    std::optional<std::filesystem::path> shippedPath;
    // The latest initialisation that had to read the file. While it is not done, further
    // InitializeAsync calls return this same operation.
    std::shared_ptr<Operation<LocatorPtr>> initOp;
    // Set only once the shipped catalog has loaded, so after a failure it is still null and the
    // next InitializeAsync tries again.
    LocatorPtr shipped;
    std::vector<LocatorPtr> locators;
    // Goes up with each id handed out and starts from 1 again after Shutdown.
    int nextLocator = 1;
};

// The state is built on first use, so it does not depend on the initialisation order of other
// statics.
State& S() {
    static State state;
    return state;
}

// With `first` the catalog goes to the front even if others were loaded before it; this keeps the
// shipped catalog at the head of Locators() whenever it arrives.
void AddLocator(const LocatorPtr& locator, bool first) {
    auto& list = S().locators;
    if (first) {
        list.insert(list.begin(), locator);
    } else {
        list.push_back(locator);
    }
}

// The counter keeps ids apart when one address is loaded twice: "1:main.json" and then
// "2:main.json".
std::string NextLocatorId(const std::string& address) {
    return std::to_string(S().nextLocator++) + ":" + address;
}

// Main thread: the catalog of a file (shipped, local or, `downloaded`, a stored copy of a download).
LocatorPtr LocatorFromFile(const std::filesystem::path& file, const std::string& address,
                           const std::string& suffix, bool downloaded = false) {
    // Failures here and in the parsing leave as exceptions, which the callers turn into a failed
    // operation or, for a stored copy, into a new download. The locator id is taken last, so a
    // catalog that fails uses up no number.
    auto bytes = ReadWholeFile(file);
    if (!bytes) throw CatalogError("catalog \"" + address + "\": cannot read " + file.string());
    CatalogFile parsed = ParseCatalog(*bytes, address);
    // A stored copy goes through the same checks as a fresh download, since the file may have
    // changed on disk since it was written.
    if (downloaded) CheckDownloadedCatalog(parsed, file.string(), address);
    // Decides where the files of entries without bundle are looked for: the content folder if the
    // catalog names that base, otherwise the folder the catalog file lies in.
    std::filesystem::path base = parsed.base == kContentBase ? AppPaths::ContentPath() : file.parent_path();
    return std::make_shared<CatalogLocator>(parsed, NextLocatorId(address), base, file.string(), suffix);
}

// --- remote catalogs --------------------------------------------------------------------------

struct RemoteLoad {
    // The record is copied into each fetch callback, so it outlives the call that started the
    // load; the copies share the one operation in `op`.
    std::string address;
    std::string suffix;
    std::string key;
    std::filesystem::path jsonFile;
    std::filesystem::path hashFile;
    std::shared_ptr<Operation<LocatorPtr>> op;
};

std::string HashAddress(const std::string& address) {
    std::string out = address;
    // ".json" and ".hash" are both five characters, so the search resumes right after the
    // replacement. Every occurrence is replaced: "main.json?from=old.json" becomes
    // "main.hash?from=old.hash".
    for (std::size_t at = out.find(".json"); at != std::string::npos; at = out.find(".json", at + 5)) {
        out.replace(at, 5, ".hash");
    }
    return out;
}

// The stored copy, when its hash text is `hash` (any stored copy when `hash` is empty).
LocatorPtr StoredCopy(const RemoteLoad& load, const std::string& hash) {
    auto storedHash = ReadWholeFile(load.hashFile);
    // Both files are needed. OnCatalogDownloaded removes the hash file before it rewrites the
    // catalog, so a catalog without one may come from an interrupted store.
    if (!storedHash || !std::filesystem::exists(load.jsonFile)) return nullptr;
    std::string text = Lower(Trim(*storedHash));
    // `hash` must already be lower case, because only the stored text is lowered here. The stored
    // JSON itself is not hashed: it was rewritten with absolute bundle addresses and so need not
    // match the hash of the downloaded bytes.
    if (!IsAlphanumeric(text) || (!hash.empty() && text != hash)) return nullptr;
    try {
        return LocatorFromFile(load.jsonFile, load.address, load.suffix, true);
    } catch (const std::exception& e) {
        // A copy that no longer parses or passes its checks counts as no copy, so the caller goes
        // on as if nothing were stored.
        Debug::LogWarning(std::string("stored catalog is not usable, downloading again: ") + e.what());
        return nullptr;
    }
}

void FinishRemote(const RemoteLoad& load, const LocatorPtr& locator) {
    // The catalog is listed before the operation succeeds, so code that reacts to the success
    // already finds it in Locators().
    AddLocator(locator, false);
    load.op->Succeed(locator);
}

void OnCatalogDownloaded(const RemoteLoad& load, const std::string& hash, Fetched fetched) {
    if (!fetched.ok) {
        load.op->Fail("catalog \"" + load.address + "\": " + fetched.error);
        return;
    }
    // The hash is taken over the exact bytes received, before any parsing. `hash` was trimmed and
    // lowered in OnHashFetched, so the case used in the hash file does not matter.
    if (Sha256Hex(fetched.body) != hash) {
        load.op->Fail("catalog \"" + load.address + "\" does not match its hash");
        return;
    }
    CatalogFile parsed;
    // Parsing and checks come before anything on disk is touched, so a catalog that is turned down
    // leaves the earlier stored copy in place.
    try {
        parsed = ParseCatalog(fetched.body, load.address);
        CheckDownloadedCatalog(parsed, load.address, load.address);
    } catch (const std::exception& e) {
        load.op->Fail(e.what());
        return;
    }
    // Stored with absolute bundle addresses, so the copy loads as a plain file later.
    CatalogFile stored = parsed;
    // The stored file lies in the cache folder, where a bundle address relative to the catalog's
    // own address would no longer resolve. `parsed` keeps the addresses as they were listed.
    for (auto& b : stored.bundles) b.url = ResolveBundleUrl(b.url, load.address);
    std::string error;
    std::error_code ec;
    // The old hash goes first: a copy whose hash file is missing is never taken for current.
    std::filesystem::remove(load.hashFile, ec);
    // The catalog is written before its hash, and the hash is skipped if the catalog fails. The
    // hash file thus appears last and marks the pair as complete.
    if (!WriteAtomically(load.jsonFile, WriteCatalog(stored), error) ||
        !WriteAtomically(load.hashFile, hash, error)) {
        // A failed store costs only the reuse next time; this load goes on with the catalog in
        // memory.
        Debug::LogWarning("catalog \"" + load.address + "\" is not stored: " + error);
    }
    // Built from the downloaded catalog and not from the stored file, with an empty base folder
    // and the web address in the place of a file name.
    auto locator = std::make_shared<CatalogLocator>(parsed, NextLocatorId(load.address),
                                                    std::filesystem::path(), load.address, load.suffix);
    FinishRemote(load, locator);
}

void OnHashFetched(const RemoteLoad& load, Fetched fetched) {
    if (!fetched.ok) {
        // Offline: the stored copy is still what the downloaded content matches.
        if (auto stored = StoredCopy(load, {})) {
            Debug::LogWarning("catalog \"" + load.address + "\": " + fetched.error +
                              "; using the stored copy");
            FinishRemote(load, stored);
            return;
        }
        load.op->Fail("catalog \"" + load.address + "\": cannot read its hash file: " + fetched.error);
        return;
    }
    // Trimmed first, because a line end after the hash would fail the alphanumeric check.
    std::string hash = Trim(fetched.body);
    // The hash text names files in the cache folder.
    if (!IsAlphanumeric(hash)) {
        load.op->Fail("catalog \"" + load.address + "\": the hash text is not plain alphanumeric");
        return;
    }
    // Lowered once here for both later comparisons: with the stored hash text and with the SHA-256
    // of the download.
    hash = Lower(hash);
    // An equal hash saves the whole catalog download. Otherwise, or if the copy cannot be used,
    // the catalog is fetched and must match this same hash.
    if (auto stored = StoredCopy(load, hash)) {
        FinishRemote(load, stored);
        return;
    }
    Fetch(load.address, kMaxCatalogBytes, kCatalogTimeoutSeconds, nullptr,
          [load, hash](Fetched catalog) { OnCatalogDownloaded(load, hash, std::move(catalog)); });
}

}  // namespace

// --- ContentCatalogs -------------------------------------------------------------------------

Handle<LocatorPtr> ContentCatalogs::InitializeAsync(bool autoReleaseHandle) {
    auto& s = S();
    // Callers that come while the first read is still pending share its operation, so the file is
    // read once; their own `autoReleaseHandle` has no effect.
    if (s.initOp && !s.initOp->IsDone()) return Handle<LocatorPtr>(s.initOp);
    auto op = NewOperation<LocatorPtr>(autoReleaseHandle);
    // Once loaded, each call gets a new operation that is already complete, and the file is not
    // read again.
    if (s.shipped) {
        op->Succeed(s.shipped);
        return Handle<LocatorPtr>(op);
    }
    s.initOp = op;
    auto path = ShippedCatalogPath();
    // Taken now and not when the work runs, so that work queued before a Shutdown can be told from
    // work queued after it.
    int generation = Generation();
    ToMain(
        [op, path] {
            auto& state = S();
            // Looked at again when the work runs, so a catalog that is already in place is neither
            // read nor listed twice.
            if (state.shipped) {
                op->Succeed(state.shipped);
                return;
            }
            try {
                auto locator = LocatorFromFile(path, path.string(), {});
                state.shipped = locator;
                AddLocator(locator, true);
                op->Succeed(locator);
            } catch (const std::exception& e) {
                op->Fail(std::string("shipped catalog: ") + e.what());
            }
        },
        generation);
    return Handle<LocatorPtr>(op);
}

Handle<LocatorPtr> ContentCatalogs::LoadContentCatalogAsync(const std::string& address,
                                                            bool autoReleaseHandle,
                                                            const std::string& providerSuffix) {
    auto op = NewOperation<LocatorPtr>(autoReleaseHandle);
    int generation = Generation();
    // A file address is read in work handed to ToMain, not inside this call, so even an unreadable
    // file shows up as a failed operation and not as an exception to the caller.
    if (!IsHttpAddress(address)) {
        std::filesystem::path file = FilePathOfAddress(address);
        ToMain(
            [op, file, address, providerSuffix] {
                try {
                    auto locator = LocatorFromFile(file, address, providerSuffix);
                    AddLocator(locator, false);
                    op->Succeed(locator);
                } catch (const std::exception& e) {
                    op->Fail(e.what());
                }
            },
            generation);
        return Handle<LocatorPtr>(op);
    }
    RemoteLoad load;
    load.address = address;
    load.suffix = providerSuffix;
    // The key names both stored files. It leaves out the query, so "main.json?v=1" and
    // "main.json?v=2" share one stored copy, and the hash text decides whether it is current.
    load.key = CatalogKey(address);
    load.jsonFile = CatalogCacheFolder() / (load.key + ".json");
    load.hashFile = CatalogCacheFolder() / (load.key + ".hash");
    load.op = op;
    // The hash file goes first because it is small, at most 1024 bytes, and may make the catalog
    // download needless. OnHashFetched takes over from here.
    Fetch(HashAddress(address), kMaxHashBytes, kCatalogTimeoutSeconds, nullptr,
          [load](Fetched fetched) { OnHashFetched(load, std::move(fetched)); });
    return Handle<LocatorPtr>(op);
}

std::vector<LocatorPtr> ContentCatalogs::Locators() {
    // Returned by value, so a caller may load further catalogs while it walks the list.
    return S().locators;
}

Handle<std::int64_t> ContentCatalogs::GetDownloadSizeAsync(const LocationPtr& location) {
    auto op = NewOperation<std::int64_t>(false);
    // The answer is ready before the call returns. With a present bundle of 300 bytes and an
    // absent one of 200, the result is 200; a null location gives 0.
    std::int64_t size = 0;
    if (location) {
        for (const auto& dep : location->Dependencies()) {
            if (!BundlePresent(*dep)) size += dep->size;
        }
    }
    op->Succeed(size);
    return Handle<std::int64_t>(op);
}

Handle<bool> ContentCatalogs::DownloadDependenciesAsync(const std::vector<LocationPtr>& locations,
                                                        bool autoReleaseHandle) {
    auto op = NewOperation<bool>(autoReleaseHandle);
    BundlesByHash missing = MissingBundles(locations);
    // With nothing to fetch the operation succeeds at once, without starting a download.
    if (missing.empty()) {
        op->Succeed(true);
        return Handle<bool>(op);
    }
    DownloadBundles(missing, op);
    return Handle<bool>(op);
}

Handle<std::shared_ptr<void>> ContentCatalogs::LoadAnyAssetAsync(const LocationPtr& location) {
    // A missing location fails inside, whatever type is asked for.
    return LoadAssetUntyped(location, location ? location->Type() : AssetType::Text);
}

Handle<std::shared_ptr<void>> ContentCatalogs::LoadAssetUntyped(const LocationPtr& location, AssetType type) {
    auto op = NewOperation<std::shared_ptr<void>>(false);
    if (!location) {
        op->Fail("no location to load");
        return Handle<std::shared_ptr<void>>(op);
    }
    // LoadAssetAsync later casts the untyped pointer to the type it asked for without any check,
    // so a mismatch has to be stopped here.
    if (location->Type() != type) {
        op->Fail("\"" + location->PrimaryKey() + "\" is a " + std::string(AssetTypeName(location->Type())) +
                 " asset, not a " + std::string(AssetTypeName(type)) + " asset");
        return Handle<std::shared_ptr<void>>(op);
    }
    std::string cacheKey = CacheKeyOf(*location, type);
    auto& entry = Assets()[cacheKey];
    // The operation joins the waiters before the check for a running load, so a second request for
    // the same key starts no work of its own and is answered with the first.
    entry.waiters.push_back(op);
    if (entry.loading) return Handle<std::shared_ptr<void>>(op);
    entry.loading = true;
    int generation = Generation();
    bool missing = false;
    for (const auto& dep : location->Dependencies()) missing = missing || !BundlePresent(*dep);
    // An asset that is already held skips the pool: `decode` below finds it and hands it over
    // without decoding again.
    if (!missing && !entry.asset && DecodesOnAnyThread(type)) {
        // Decoded on a pool thread from now on and handed over at the next frame, as a
        // main-thread decode would be: loads started together decode side by side.
        std::shared_ptr<OffMainDecode> decoding;
        try {
            decoding = OffMainDecode::Start(location->PrimaryKey(), AssetFileOf(*location), type);
        } catch (const std::exception& e) {
            // The failure is posted instead of reported here, so the caller has its handle before
            // the operation ends, and every waiter on the entry gets the error.
            ToMain([cacheKey, error = std::string(e.what())] { FinishAssetLoad(cacheKey, nullptr, error); },
                   generation);
            return Handle<std::shared_ptr<void>>(op);
        }
        ToMain(
            [cacheKey, decoding] {
                std::string error;
                std::shared_ptr<void> asset = decoding->Take(error);
                FinishAssetLoad(cacheKey, std::move(asset), error);
            },
            generation);
        return Handle<std::shared_ptr<void>>(op);
    }
    // Decoded on the main thread at the next frame: the asset types are main-thread objects.
    auto decode = [cacheKey, location, type] {
        auto& assets = Assets();
        // The entry is looked up again by key, since the table may have changed between the
        // request and this frame. If the entry is gone, there is nobody left to answer.
        auto it = assets.find(cacheKey);
        if (it == assets.end()) return;
        if (it->second.asset) {
            FinishAssetLoad(cacheKey, it->second.asset, {});
            return;
        }
        try {
            FinishAssetLoad(cacheKey, DecodeAsset(*location, type), {});
        } catch (const std::exception& e) {
            FinishAssetLoad(cacheKey, nullptr, e.what());
        }
    };
    if (!missing) {
        ToMain(decode, generation);
        return Handle<std::shared_ptr<void>>(op);
    }
    // Bundles not on the device yet are fetched first, as any load from a downloaded catalog does.
    auto download = DownloadDependenciesAsync({location}, false);
    // While the bundles download, the load reports the download's progress as its own.
    op->SetProgressSource([source = download.Operation()] { return source->PercentComplete(); });
    download.Completed([cacheKey, decode, generation](const Handle<bool>& done) {
        auto downloadOp = done.Operation();
        // The error text is copied before the release, as the download operation is not kept after
        // it.
        std::string error =
            done.Status() == OperationStatus::Succeeded ? std::string() : done.OperationException();
        ReleaseOperation(downloadOp);
        // This callback does not pass through ToMain with a generation, so it compares the
        // generation itself; a download that began before a Shutdown must not touch the new table.
        if (generation != Generation()) return;
        if (error.empty()) {
            decode();
        } else {
            FinishAssetLoad(cacheKey, nullptr, error);
        }
    });
    return Handle<std::shared_ptr<void>>(op);
}

Handle<GameObject*> ContentCatalogs::InstantiateAsync(const LocationPtr& location, GameObject* parent,
                                                      bool instantiateInWorldSpace, bool trackHandle) {
    // Drops records of instances destroyed by other means than ReleaseInstance before a new one is
    // added.
    SweepDeadInstances();
    auto op = NewOperation<GameObject*>(false);
    // Loaded as any view asset load is, and made by the view assets' own instancing.
    auto load = Handle<std::shared_ptr<void>>::Convert(LoadAssetUntyped(location, AssetType::View),
                                                       [](const std::shared_ptr<void>& p) { return p; });
    op->SetProgressSource([source = load.Operation()] { return source->PercentComplete(); });
    Ref<GameObject> parentRef(parent);
    // Remembers whether a parent was asked for. After the wait a null reference alone could mean
    // either "make a root" or "the parent is gone", and only the second is an error.
    bool hadParent = parent != nullptr;
    int generation = Generation();
    load.Completed([op, parentRef, hadParent, instantiateInWorldSpace, trackHandle,
                    generation](const Handle<std::shared_ptr<void>>& done) {
        const ViewInstancing& views = AssetLoaders::Instancing();
        auto loadOp = done.Operation();
        if (done.Status() != OperationStatus::Succeeded) {
            ReleaseOperation(loadOp);
            op->Fail(done.OperationException());
            return;
        }
        GameObject* under = parentRef.Get();
        // A parent already marked for destruction counts as gone, since the new instance would be
        // destroyed along with it.
        if (hadParent && (!under || under->DestroyPending())) {
            ReleaseOperation(loadOp);
            op->Fail("the parent of \"" + views.name(done.Result().get()) +
                     "\" was destroyed before it loaded");
            return;
        }
        GameObject* instance = nullptr;
        try {
            instance = views.instantiate(done.Result().get(), under, instantiateInWorldSpace);
        } catch (const std::exception& e) {
            ReleaseOperation(loadOp);
            op->Fail(e.what());
            return;
        }
        if (trackHandle) {
            // The record keeps the load operation, and with it the asset, held for as long as the
            // instance is tracked.
            TrackInstance(instance, loadOp);
            // Releasing the operation of a tracked instance releases the instance.
            op->onRelease = [instance, generation] {
                // An operation may be released after a Shutdown has emptied the records; the
                // generation check keeps it from acting on a later object.
                if (generation == Generation()) ReleaseInstance(instance);
            };
        } else {
            // Without tracking nothing holds the load for this instance, and the caller has to
            // destroy the instance itself.
            ReleaseOperation(loadOp);
        }
        op->Succeed(instance);
    });
    return Handle<GameObject*>(op);
}

Handle<SceneInstance> ContentCatalogs::LoadSceneAsync(const LocationPtr& location, LoadSceneMode loadMode,
                                                      bool activateOnLoad, int priority) {
    // Scenes always activate on load and loads are not prioritised in this engine.
    (void)activateOnLoad;
    (void)priority;
    auto op = NewOperation<SceneInstance>(false);
    auto load = LoadAssetAsync<SceneAsset>(location);
    // Loading the asset counts as the first half of the work: an asset load at 0.8 shows as 0.4
    // for the scene.
    op->SetProgressSource([source = load.Operation()] { return 0.5f * source->PercentComplete(); });
    load.Completed([op, loadMode](const Handle<std::shared_ptr<SceneAsset>>& done) {
        auto loadOp = done.Operation();
        if (done.Status() != OperationStatus::Succeeded) {
            ReleaseOperation(loadOp);
            op->Fail(done.OperationException());
            return;
        }
        Engine* engine = Engine::Current();
        if (!engine) {
            ReleaseOperation(loadOp);
            op->Fail("no engine is running to load the scene");
            return;
        }
        std::shared_ptr<const void> asset = done.Result()->asset;
        const ViewInstancing& views = AssetLoaders::Instancing();
        const std::string name = views.name(asset.get());
        // Shared between the builder, which the scene manager runs later, and the completion
        // below. An exception while building is kept as text and fails the operation there instead
        // of passing through the scene manager.
        auto error = std::make_shared<std::string>();
        // The registered builder holds its own pointer to the asset, so it can still run when the
        // load operation has been released.
        engine->Scenes().Register(name, [asset, error, into = views.instantiateInto](Scene& scene) {
            try {
                into(asset.get(), scene);
            } catch (const std::exception& e) {
                *error = e.what();
            }
        });
        auto sceneOp = engine->Scenes().LoadScene(name, loadMode);
        // The load stays held until the scene's operation is released, so the asset remains loaded
        // along with the scene.
        op->onRelease = [loadOp] { ReleaseOperation(loadOp); };
        sceneOp->OnCompleted([op, name, error](AsyncOperation& finished) {
            // The engine is asked for again, because it may have ended between the start of the
            // scene load and its completion.
            Engine* current = Engine::Current();
            if (finished.Failed() || !current) {
                op->Fail("scene \"" + name + "\": " + (finished.Failed() ? finished.Error() : "no engine"));
                return;
            }
            if (!error->empty()) {
                op->Fail("scene \"" + name + "\": " + *error);
                return;
            }
            SceneInstance instance;
            // The loaded scene becomes the active one.
            instance.scene = current->Scenes().ActiveScene();
            instance.name = name;
            op->Succeed(instance);
        });
    });
    return Handle<SceneInstance>(op);
}

void ContentCatalogs::ReleaseOperation(const std::shared_ptr<OperationBase>& operation) {
    if (operation) operation->Release();
}

bool ContentCatalogs::ReleaseInstance(GameObject* instance) {
    if (!instance) return false;
    // Taking the record out first makes a second call for the same instance return false and
    // release nothing twice.
    std::optional<Instance> entry = TakeInstance(instance);
    if (!entry) return false;
    // The object at this address is not ours once ours was destroyed.
    GameObject* alive = entry->object.Get();
    // The hold is dropped even when the object was already destroyed elsewhere; in that case the
    // result is false and no object is touched.
    ReleaseOperation(entry->load);
    if (alive != instance) return false;
    Object::Destroy(alive);
    return true;
}

std::string ContentCatalogs::CatalogKey(const std::string& address) {
    std::string hashAddress = HashAddress(address);
    auto query = hashAddress.find('?');
    // The query is cut after the replacement and before hashing. For example, a remaining text
    // "ab" would give 97 * 31 + 98 = 3105, so the key "3105". The hash is signed, so a key may
    // begin with a minus sign.
    if (query != std::string::npos) hashAddress.resize(query);
    return std::to_string(StringHash32(hashAddress));
}

std::string ContentCatalogs::CatalogCacheFolderName() {
    return "ContentCatalogs";
}

std::filesystem::path ContentCatalogs::CatalogCacheFolder() {
    return AppPaths::CachePath() / CatalogCacheFolderName();
}

std::filesystem::path ContentCatalogs::BundleCacheFolder() {
    return AppPaths::CachePath() / "ContentBundles";
}

std::filesystem::path ContentCatalogs::ShippedCatalogPath() {
    // A path set in code wins over the environment variable, and a variable that is set but empty
    // counts as not set.
    if (S().shippedPath) return *S().shippedPath;
    if (const char* env = std::getenv("CORVANE_CATALOG"); env && *env) return env;
    return AppPaths::ContentPath() / "catalog.json";
}

void ContentCatalogs::SetShippedCatalogPath(std::filesystem::path path) {
    // An empty path goes back to the default.
    if (path.empty()) {
        S().shippedPath.reset();
    } else {
        // Takes effect the next time the shipped catalog is read; one that is already loaded stays
        // until Shutdown.
        S().shippedPath = std::move(path);
    }
}

int ContentCatalogs::LoadedAssetCount() {
    return HeldAssetCount();
}

int ContentCatalogs::ReferenceCount(const LocationPtr& location) {
    if (!location) return 0;
    // Uses the location's own type, the only one LoadAssetUntyped accepts, so the key is the one
    // its entry was stored under.
    return HoldCount(CacheKeyOf(*location, location->Type()));
}

void ContentCatalogs::Shutdown() {
    // The generation moves on first, so work still queued or downloading already counts as late
    // while the rest is cleared.
    NextGeneration();
    ForgetBundleDownloads();
    auto operations = ForgetHandles();
    // Clears the catalogs, the pending initialisation, the id counter and the path set in code
    // together.
    S() = State{};
    for (const auto& weak : operations) {
        // Abandoned last, when the tables are already empty. The pointers are weak because
        // clearing the state may have ended some of these operations.
        if (auto op = weak.lock()) op->Abandon("the content catalogs were reset");
    }
}

}  // namespace engine::catalog
