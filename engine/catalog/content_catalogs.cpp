/*
 * Loads catalogs, downloads the bundles they name and turns locations into shared assets,
 * instances and scenes. Requests start on the main thread and return an operation; fetching,
 * bundle checks and unpacking run on worker threads, whose results come back through ToMain into
 * one queue that Drain empties. The state behind S() has no lock and belongs to the main thread,
 * so workers get copies of what they need. An asset stays cached while an operation holds it, and
 * onRelease gives the hold back. g_generation makes results from before a reset fall away.
 */
#include "engine/catalog/content_catalogs.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/app_paths.h"
#include "engine/atomic_file.h"
#include "engine/audio/audio_clip.h"
#include "engine/catalog/bundle_archive.h"
#include "engine/catalog/catalog_format.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/ref.h"
#include "engine/thread_pool.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/texture2d.h"
#include "engine/view/view_asset.h"
#include "engine/web_request.h"

namespace engine::catalog {

namespace {

// Limits on what a download may bring (a hostile server cannot fill the memory).
constexpr std::int64_t kMaxHashBytes = 1024;
// 64 times 2^20 is 67,108,864 bytes; a body of exactly that size still passes, one byte more is
// refused.
constexpr std::int64_t kMaxCatalogBytes = 64ll << 20;
constexpr double kCatalogTimeoutSeconds = 60;
// Ten minutes for a bundle against one for a catalog or hash text. These times apply to http
// addresses alone, since reading a file takes no timeout.
constexpr double kBundleTimeoutSeconds = 600;

// --- main-thread work queue ------------------------------------------------------------------
// Background work hands its result back through this queue: drained at the start of a frame
// (through MainThread::Post) and by WaitForCompletion, which may not wait for a frame.

struct WorkQueue {
    // Guards calls and inFlight. It is not recursive, so no queued call or callback may run while
    // it is held.
    std::mutex mutex;
    std::condition_variable cv;
    std::deque<std::function<void()>> calls;
    // Raised before a job is handed over and lowered after its answer is queued, so zero with an
    // empty queue means nothing more is coming. A job that starts another raises the count for the
    // second before its own is lowered, so a chain does not touch zero halfway.
    int inFlight = 0;  // background jobs that will still queue a call
};

WorkQueue& Queue() {
    static WorkQueue queue;
    return queue;
}

std::atomic<int> g_generation{0};  // raised by ResetForTests: late results of older runs are dropped

// Swaps the whole batch out and runs it unlocked, since a call may queue more through ToMain,
// which takes the same mutex; those wait for the next Drain. A call that throws is logged and the
// rest still run. The result tells PumpOnce whether there was anything to run.
bool Drain() {
    std::deque<std::function<void()>> calls;
    {
        std::lock_guard lock(Queue().mutex);
        calls.swap(Queue().calls);
    }
    for (auto& call : calls) {
        try {
            call();
        } catch (...) {
            Debug::LogException(std::current_exception(), "content catalogs");
        }
    }
    return !calls.empty();
}

// Any thread: runs `call` on the main thread at the next frame (or the next blocking wait).
void ToMain(std::function<void()> call, int generation) {
    // Tested here and again when the call runs, since a reset may come between the two.
    if (generation != g_generation.load()) return;
    auto& q = Queue();
    {
        std::lock_guard lock(q.mutex);
        q.calls.push_back([call = std::move(call), generation] {
            if (generation == g_generation.load()) call();
        });
    }
    // The notify wakes a main thread blocked in PumpOnce, the post serves one that is running
    // frames. If one of them has already emptied the queue, the other's Drain does nothing.
    q.cv.notify_all();
    MainThread::Post([] { Drain(); });
}

// Main thread: one step of blocking work; false when nothing more can happen without a frame.
bool PumpOnce() {
    if (Drain()) return true;
    auto& q = Queue();
    std::unique_lock lock(q.mutex);
    // An answer may have been queued between Drain and taking the lock; without this look the wait
    // would sleep with work at hand.
    if (!q.calls.empty()) return true;
    if (q.inFlight == 0) return false;
    // Ends after about 20 ms even without a signal and still reports true, so the caller can look
    // at its operation again and pump once more.
    q.cv.wait_for(lock, std::chrono::milliseconds(20));
    return true;
}

// Runs `work` on a pool thread; it must queue its answer with ToMain.
void InBackground(std::function<void()> work) {
    {
        // Counted before the pool gets the job; otherwise PumpOnce could see zero in between and
        // give up although an answer is coming.
        std::lock_guard lock(Queue().mutex);
        ++Queue().inFlight;
    }
    ThreadPool::Run([work = std::move(work)] {
        try {
            work();
        } catch (...) {
            Debug::LogException(std::current_exception(), "content catalogs background work");
        }
        {
            // Lowered after work() has queued its answer, and also when it threw, so the count
            // cannot stay up and keep a blocking wait going.
            std::lock_guard lock(Queue().mutex);
            --Queue().inFlight;
        }
        Queue().cv.notify_all();
    });
}

// --- fetching ---------------------------------------------------------------------------------

struct Fetched {
    bool ok = false;
    std::string body;
    std::string error;
};

// Gives nullopt when the file cannot be opened or a read fails; an empty file gives an empty
// string, which counts as read.
std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// Keeps the body up to a limit and hands the outcome on from the web worker's thread.
class FetchReceiver final : public WebReceiver {
public:
    FetchReceiver(std::string address, std::int64_t limit,
                  std::shared_ptr<std::atomic<std::int64_t>> received, std::function<void(Fetched)> done)
        : address_(std::move(address)),
          limit_(limit),
          received_(std::move(received)),
          done_(std::move(done)) {}
    void OnResponse(long status, const std::vector<WebHeader>&, std::int64_t) override { status_ = status; }
    bool OnData(const char* data, std::size_t size) override {
        // Tested before appending: with a limit of 1024 and 1000 bytes kept, 24 more fit and 25
        // are refused. refused_ records that this side ended the transfer, so OnFinished can name
        // the limit.
        if (static_cast<std::int64_t>(body_.size() + size) > limit_) {
            refused_ = true;
            return false;
        }
        body_.append(data, size);
        // Atomic because the main thread reads it for progress while the web worker is still
        // appending.
        if (received_) received_->store(static_cast<std::int64_t>(body_.size()));
        return true;
    }
    std::string Error() const override { return "more than " + std::to_string(limit_) + " bytes"; }
    void OnFinished(WebResult result, bool aborted) override {
        Fetched out;
        // A refusal is tested before the other failures, so a body that is too long is reported by
        // its limit whatever result the request ended with.
        if (result == WebResult::Success) {
            out.ok = true;
            out.body = std::move(body_);
        } else if (refused_) {
            out.error = address_ + ": " + Error();
        } else if (result == WebResult::ProtocolError) {
            out.error = address_ + ": HTTP " + std::to_string(status_);
        } else {
            out.error = address_ + (aborted ? ": aborted" : ": connection failed or timed out");
        }
        // Moved out and cleared before the call, so the outcome is handed on once and what the
        // callback captured is let go when this method ends.
        auto done = std::move(done_);
        done_ = nullptr;
        if (done) done(std::move(out));
        {
            // Comes after done(), which has by then queued the answer or counted a follow-up job;
            // the other order would let PumpOnce see zero too early.
            std::lock_guard lock(Queue().mutex);
            --Queue().inFlight;
        }
        Queue().cv.notify_all();
    }

private:
    std::string address_;
    std::int64_t limit_;
    std::shared_ptr<std::atomic<std::int64_t>> received_;
    std::function<void(Fetched)> done_;
    std::string body_;
    long status_ = 0;
    bool refused_ = false;
};

// Fetches an http address (through the web worker, no thread waits on it) or reads a file (on a
// pool thread); `onWorker` gets the outcome on a background thread and must queue its answer
// with ToMain or InBackground.
void StartFetch(const std::string& address, std::int64_t limit, double timeout,
                std::shared_ptr<std::atomic<std::int64_t>> received, std::function<void(Fetched)> onWorker) {
    if (!IsHttpAddress(address)) {
        // onWorker runs inside this job, so the job's own count covers it until the answer is
        // queued. The file is read in one go, so received jumps from 0 to the full size.
        InBackground([address, limit, received = std::move(received), onWorker = std::move(onWorker)] {
            Fetched out;
            auto bytes = ReadFile(FilePathOfAddress(address));
            if (!bytes) {
                out.error = "cannot read " + address;
            } else if (static_cast<std::int64_t>(bytes->size()) > limit) {
                out.error = address + " is larger than " + std::to_string(limit) + " bytes";
            } else {
                if (received) received->store(static_cast<std::int64_t>(bytes->size()));
                out.ok = true;
                out.body = std::move(*bytes);
            }
            onWorker(std::move(out));
        });
        return;
    }
    WebRequestSpec spec;
    spec.url = address;
    spec.timeoutSeconds = timeout;
    spec.connectTimeoutSeconds = 30;
    {
        // FetchReceiver::OnFinished is the counterpart that lowers this count.
        std::lock_guard lock(Queue().mutex);
        ++Queue().inFlight;
    }
    WebRequests::Send(
        spec, std::make_shared<FetchReceiver>(address, limit, std::move(received), std::move(onWorker)));
}

void Fetch(std::string address, std::int64_t limit, double timeout,
           std::shared_ptr<std::atomic<std::int64_t>> received, std::function<void(Fetched)> onMain) {
    // Taken when the fetch starts, so after a reset in the meantime ToMain drops the answer and
    // onMain does not run.
    int generation = g_generation.load();
    StartFetch(address, limit, timeout, std::move(received),
               [onMain = std::move(onMain), generation](Fetched fetched) {
                   // std::function needs a callable that can be copied, and copying it would copy
                   // the body, up to 64 MiB for a catalog. Behind the shared pointer the body
                   // stays in one place and is moved out when onMain runs.
                   auto shared = std::make_shared<Fetched>(std::move(fetched));
                   ToMain([onMain, shared] { onMain(std::move(*shared)); }, generation);
               });
}

// Blanks inside the text stay: " ab cd\n" gives "ab cd". A text of nothing but blanks comes out
// empty.
std::string Trim(std::string text) {
    auto isSpace = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(static_cast<unsigned char>(text.back()))) text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && isSpace(static_cast<unsigned char>(text[start]))) ++start;
    return text.substr(start);
}

// Changes A to Z alone, so the result does not depend on the locale.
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
    // An error here is not reported by itself: if the folder really is missing, the write below
    // fails and supplies the message.
    std::filesystem::create_directories(file.parent_path(), ec);
    auto failure = TryWriteFileAtomically(file, bytes, {Durability::Unsynced});
    if (!failure) return true;
    // A failed rename is told with the target's name, an earlier step with the path that the
    // failure carries.
    error = failure->step == "rename" ? "cannot replace " + file.string()
                                      : "cannot write " + failure->path.string();
    return false;
}

// --- state ------------------------------------------------------------------------------------

using AssetOp = Operation<std::shared_ptr<void>>;

// One asset under its cache key. refs counts the operations that hold it; waiters are those that
// asked and have no answer yet, and they enter refs only in FinishAssetLoad. While loading is set,
// ReleaseAsset leaves the entry in place so that the waiters are still found.
struct CachedAsset {
    std::shared_ptr<void> asset;
    int refs = 0;
    bool loading = false;
    std::vector<std::shared_ptr<AssetOp>> waiters;
};

// One running download, shared by the operations that want the bundle. The waiters get an empty
// text for success. received is shared on its own, so progress can still be read after the entry
// has left the map.
struct BundleDownload {
    std::shared_ptr<std::atomic<std::int64_t>> received = std::make_shared<std::atomic<std::int64_t>>(0);
    std::vector<std::function<void(const std::string& error)>> waiters;
};

// A tracked instance and the load operation that keeps its asset cached. The Ref tells whether the
// object still lives, which the raw pointer used as the map's key cannot.
struct Instance {
    Ref<GameObject> object;
    std::shared_ptr<OperationBase> load;
};

struct State {
    std::optional<std::filesystem::path> shippedPath;
    // The latest load of the shipped catalog, kept so that callers who arrive while it runs share
    // one operation.
    std::shared_ptr<Operation<LocatorPtr>> initOp;
    LocatorPtr shipped;
    // In the order in which they finished loading, except that the shipped catalog goes to the
    // front whenever it arrives.
    std::vector<LocatorPtr> locators;
    int nextLocator = 1;
    std::map<std::string, CachedAsset> assets;
    std::map<std::string, std::shared_ptr<BundleDownload>> downloads;  // by bundle hash
    std::map<const GameObject*, Instance> instances;
    std::vector<std::weak_ptr<OperationBase>> operations;  // to end the unfinished ones on reset
};

State& S() {
    static State state;
    return state;
}

// Makes the operation that a public call returns. With PumpOnce as its pump, a blocking wait works
// the queue itself instead of waiting for a frame. The list of weak pointers serves ResetForTests;
// finished and freed entries are swept out only once it holds 64 or more, so a short list is not
// walked on each request.
template <class T>
std::shared_ptr<Operation<T>> NewOperation(bool autoRelease) {
    auto op = std::make_shared<Operation<T>>();
    op->SetBlockingPump(&PumpOnce);
    op->SetAutoRelease(autoRelease);
    auto& ops = S().operations;
    if (ops.size() >= 64) {
        std::erase_if(ops, [](const std::weak_ptr<OperationBase>& w) {
            auto o = w.lock();
            return !o || o->IsDone();
        });
    }
    ops.push_back(op);
    return op;
}

void AddLocator(const LocatorPtr& locator, bool first) {
    auto& list = S().locators;
    if (first) {
        list.insert(list.begin(), locator);
    } else {
        list.push_back(locator);
    }
}

// The running number keeps two loads of one address apart: cat.json loaded twice can give
// "1:cat.json" and "2:cat.json", and their assets are then cached separately.
std::string NextLocatorId(const std::string& address) {
    return std::to_string(S().nextLocator++) + ":" + address;
}

// Main thread: the catalog of a file (shipped, local or, `downloaded`, a stored copy of a download).
LocatorPtr LocatorFromFile(const std::filesystem::path& file, const std::string& address,
                           const std::string& suffix, bool downloaded = false) {
    auto bytes = ReadFile(file);
    if (!bytes) throw CatalogError("catalog \"" + address + "\": cannot read " + file.string());
    CatalogFile parsed = ParseCatalog(*bytes, address);
    // The stored copy meets the same check as a fresh download, so a file changed on disk since
    // then is not taken over unchecked.
    if (downloaded) CheckDownloadedCatalog(parsed, file.string(), address);
    // A catalog whose base is kContentBase has its files in the content folder; for the others the
    // base is the folder that holds the catalog file.
    std::filesystem::path base = parsed.base == kContentBase ? AppPaths::ContentPath() : file.parent_path();
    return std::make_shared<CatalogLocator>(parsed, NextLocatorId(address), base, file.string(), suffix);
}

// Named by the hash alone, so two catalogs that list the same bundle share one folder.
std::filesystem::path BundleFolder(const BundleInfo& bundle) {
    return ContentCatalogs::BundleCacheFolder() / bundle.hash;
}

// The folder's existence is enough, because UnpackBundle renames it into place only when it is
// complete. An error in the query counts as not present.
bool BundlePresent(const BundleInfo& bundle) {
    std::error_code ec;
    return std::filesystem::is_directory(BundleFolder(bundle), ec);
}

// The line breaks keep neighbouring parts from running together, as "a" + "bc" and "ab" + "c"
// would. Loading and ReferenceCount both build the key here and so meet in the same entry.
std::string CacheKeyOf(const ResourceLocation& location, AssetType type) {
    return location.LocatorId() + '\n' + location.PrimaryKey() + '\n' + std::string(AssetTypeName(type)) +
           '\n' + location.InternalId();
}

// Where the file really is (links followed), when that lies inside the real `folder`; otherwise a
// CatalogError naming the key. The resolved path is what gets read, so no link is followed later.
std::filesystem::path ConfinedPath(const std::filesystem::path& file, const std::filesystem::path& folder,
                                   const std::string& key, const char* folderName) {
    std::error_code ec;
    // weakly_canonical also accepts a path whose last parts do not exist, so a missing file gets
    // through here and fails at the read with its own message.
    auto realFolder = std::filesystem::weakly_canonical(folder, ec);
    std::filesystem::path realFile;
    if (!ec) realFile = std::filesystem::weakly_canonical(file, ec);
    if (ec) throw CatalogError("\"" + key + "\": cannot resolve its path (" + ec.message() + ")");
    // A trailing slash leaves an empty last component that would match nothing in the file's path,
    // so "/c/ab/" is cut to "/c/ab".
    if (!realFolder.has_filename()) realFolder = realFolder.parent_path();
    // Compared by component, not as text: with the folder /c/ab, the file /c/ab/x.png matches to
    // the folder's end, while /c/abc/x.png parts at "ab" against "abc" although its text begins
    // the same.
    auto [inFolder, inFile] =
        std::mismatch(realFolder.begin(), realFolder.end(), realFile.begin(), realFile.end());
    // The folder must be used up and the file must have something left, which also turns down a
    // path that is the folder itself.
    if (inFolder != realFolder.end() || inFile == realFile.end()) {
        throw CatalogError("\"" + key + "\": its file lies outside " + folderName +
                           " once links are followed");
    }
    return realFile;
}

// "icons/star.png" gives "star"; when the stem is empty, as for a key that ends in a slash, the
// whole key serves.
std::string AssetName(const std::string& key) {
    auto name = std::filesystem::path(key).stem().string();
    return name.empty() ? key : name;
}

// Main thread: reads and decodes one asset. Throws with a message naming the key.
std::shared_ptr<void> Decode(const ResourceLocation& location, AssetType type) {
    std::filesystem::path file;
    if (location.Bundle()) {
        // LoadAssetUntyped has seen to the downloads before this runs, so this test catches a
        // folder that vanished since, and the message can name the bundle. It covers each
        // dependency, not only the bundle that holds the file.
        for (const auto& dep : location.Dependencies()) {
            if (!BundlePresent(*dep)) {
                throw CatalogError("\"" + location.PrimaryKey() + "\": bundle \"" + dep->name +
                                   "\" is not downloaded");
            }
        }
        file = ConfinedPath(BundleFolder(*location.Bundle()) / std::filesystem::path(location.InternalId()),
                            BundleFolder(*location.Bundle()), location.PrimaryKey(), "its bundle's folder");
    } else if (!location.BaseFolder().empty()) {
        file = ConfinedPath(location.InternalId(), location.BaseFolder(), location.PrimaryKey(),
                            "the catalog's folder");
    } else {
        file = location.InternalId();  // a location made by hand, not by a catalog
    }
    const std::string& key = location.PrimaryKey();
    auto where = [&](const std::string& what) { return "\"" + key + "\" (" + file.string() + "): " + what; };
    // The atlas loader takes a path and does its own reading, so it branches off before the common
    // ReadFile; its errors still get the key and path in front.
    if (type == AssetType::SpriteAtlas) {
        try {
            return ui::SpriteAtlas::Load(file);
        } catch (const std::exception& e) {
            throw CatalogError(where(e.what()));
        }
    }
    auto bytes = ReadFile(file);
    if (!bytes) throw CatalogError(where("cannot read the file"));
    // What a decoder throws is caught below and thrown again with the key and path in front, so
    // the messages inside the cases can be short.
    try {
        switch (type) {
            case AssetType::Sprite: {
                auto texture = ui::Texture2D::FromPng(*bytes, AssetName(key));
                return ui::Sprite::Create(std::move(texture), AssetName(key));
            }
            case AssetType::Text:
                return std::make_shared<TextAsset>(AssetName(key), std::move(*bytes));
            case AssetType::Settings: {
                // Parsed without exceptions, only to turn down what is not a JSON object; an array
                // or a number fails too. The parsed tree is dropped and the asset keeps the text.
                auto doc = nlohmann::json::parse(*bytes, nullptr, false);
                if (doc.is_discarded() || !doc.is_object()) throw CatalogError("not a JSON object");
                return std::make_shared<SettingsAsset>(AssetName(key), std::move(*bytes));
            }
            case AssetType::Audio:
                return audio::AudioClip::FromWav(*bytes, AssetName(key));
            case AssetType::View: {
                // Views and scenes come from the same parser, so a scene asked for as a view has
                // to be turned away by its flag. The const comes off below because
                // shared_ptr<void> cannot take a pointer to const.
                auto asset = view::ViewAsset::Parse(*bytes, key);
                if (asset->IsScene()) throw CatalogError("a scene asset, not a view asset");
                return std::const_pointer_cast<view::ViewAsset>(asset);
            }
            case AssetType::Scene: {
                auto scene = std::make_shared<SceneAsset>();
                scene->asset = view::ViewAsset::Parse(*bytes, key);
                return scene;
            }
            case AssetType::SpriteAtlas:
                break;
        }
    } catch (const std::exception& e) {
        throw CatalogError(where(e.what()));
    }
    throw CatalogError(where("unknown asset type"));
}

// Gives back one hold. A hold from before a reset is ignored, since the same key may by now count
// other holders. At zero the entry goes, unless a load is running: its waiters are still in the
// entry, and FinishAssetLoad then decides.
void ReleaseAsset(const std::string& cacheKey, int generation) {
    if (generation != g_generation.load()) return;
    auto& assets = S().assets;
    auto it = assets.find(cacheKey);
    if (it == assets.end()) return;
    if (--it->second.refs <= 0 && !it->second.loading) assets.erase(it);
}

// Gives each waiter a hold on the asset, then completes them.
void FinishAssetLoad(const std::string& cacheKey, std::shared_ptr<void> asset, const std::string& error) {
    auto& assets = S().assets;
    auto it = assets.find(cacheKey);
    if (it == assets.end()) return;
    // Taken out first, because Fail and Succeed run callbacks that may ask for this key again or
    // release it, and neither may disturb the list being walked.
    auto waiters = std::move(it->second.waiters);
    it->second.waiters.clear();
    it->second.loading = false;
    int generation = g_generation.load();
    if (!asset) {
        // An entry that other operations still hold outlives a failed load; only one without
        // holders goes.
        if (it->second.refs <= 0) assets.erase(it);
        for (auto& op : waiters) op->Fail(error);
        return;
    }
    it->second.asset = asset;
    // All holds are counted before the first completion. Otherwise a callback that releases at
    // once could bring refs to zero and erase the entry while other waiters are still uncounted;
    // with three valid waiters and no earlier holder, refs is 3 before the first Succeed.
    for (auto& op : waiters) {
        if (!op->IsValid()) continue;  // released while loading: it holds nothing
        ++it->second.refs;
        op->onRelease = [cacheKey, generation] { ReleaseAsset(cacheKey, generation); };
    }
    // When each waiter was released during the load, nothing holds the asset and the entry goes;
    // the parameter keeps the object alive for the calls below.
    bool held = it->second.refs > 0;
    if (!held) assets.erase(it);
    for (auto& op : waiters) op->Succeed(asset);
}

// Finds tracked objects that were destroyed without ReleaseInstance and gives back their assets.
// InstantiateAsync calls it, so until the next instantiation such assets stay cached. The loads
// are released after the walk, so nothing a release sets off can change the map under the
// iterator.
void SweepDeadInstances() {
    auto& instances = S().instances;
    std::vector<std::shared_ptr<OperationBase>> loads;
    for (auto it = instances.begin(); it != instances.end();) {
        if (!it->second.object.Get()) {
            loads.push_back(it->second.load);
            it = instances.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& load : loads) ContentCatalogs::ReleaseOperation(load);
}

// --- remote catalogs --------------------------------------------------------------------------

struct RemoteLoad {
    std::string address;
    std::string suffix;
    std::string key;
    std::filesystem::path jsonFile;
    std::filesystem::path hashFile;
    std::shared_ptr<Operation<LocatorPtr>> op;
};

// Swaps each ".json" in the address, also within a query: "cat.json?v=2" gives "cat.hash?v=2". The
// search resumes 5 characters on, the length of both endings.
std::string HashAddress(const std::string& address) {
    std::string out = address;
    for (std::size_t at = out.find(".json"); at != std::string::npos; at = out.find(".json", at + 5)) {
        out.replace(at, 5, ".hash");
    }
    return out;
}

// The stored copy, when its hash text is `hash` (any stored copy when `hash` is empty).
LocatorPtr StoredCopy(const RemoteLoad& load, const std::string& hash) {
    auto storedHash = ReadFile(load.hashFile);
    if (!storedHash || !std::filesystem::exists(load.jsonFile)) return nullptr;
    // Trimmed and lowered just as OnHashFetched treats the fetched text, so a difference in case
    // or a final line break does not cause a new download.
    std::string text = Lower(Trim(*storedHash));
    if (!IsAlphanumeric(text) || (!hash.empty() && text != hash)) return nullptr;
    try {
        return LocatorFromFile(load.jsonFile, load.address, load.suffix, true);
    } catch (const std::exception& e) {
        // Only a warning, because null is an ordinary answer here: with a fetched hash it leads to
        // a new download, and without one the load fails with the fetch error.
        Debug::LogWarning(std::string("stored catalog is not usable, downloading again: ") + e.what());
        return nullptr;
    }
}

// A stored copy and a new download both end here. The locator joins the list before Succeed, so a
// completion callback already finds it in Locators().
void FinishRemote(const RemoteLoad& load, const LocatorPtr& locator) {
    AddLocator(locator, false);
    load.op->Succeed(locator);
}

// The hash, the parse and the check all come before the cache is touched, so a bad download leaves
// the stored copy as it was. The hash is taken over the bytes as received and compared with the
// text that was fetched before them.
void OnCatalogDownloaded(const RemoteLoad& load, const std::string& hash, Fetched fetched) {
    if (!fetched.ok) {
        load.op->Fail("catalog \"" + load.address + "\": " + fetched.error);
        return;
    }
    if (Sha256Hex(fetched.body) != hash) {
        load.op->Fail("catalog \"" + load.address + "\" does not match its hash");
        return;
    }
    CatalogFile parsed;
    try {
        parsed = ParseCatalog(fetched.body, load.address);
        CheckDownloadedCatalog(parsed, load.address, load.address);
    } catch (const std::exception& e) {
        load.op->Fail(e.what());
        return;
    }
    // Stored with absolute bundle addresses, so the copy loads as a plain file later.
    CatalogFile stored = parsed;
    for (auto& b : stored.bundles) b.url = ResolveBundleUrl(b.url, load.address);
    std::string error;
    std::error_code ec;
    // The old hash goes first: a copy whose hash file is missing is never taken for current.
    std::filesystem::remove(load.hashFile, ec);
    // The hash file is written last and so marks the pair as complete. A failed write costs only
    // the cache: it is logged, and the locator below is built from the catalog in memory.
    if (!WriteAtomically(load.jsonFile, WriteCatalog(stored), error) ||
        !WriteAtomically(load.hashFile, hash, error)) {
        Debug::LogWarning("catalog \"" + load.address + "\" is not stored: " + error);
    }
    auto locator = std::make_shared<CatalogLocator>(parsed, NextLocatorId(load.address),
                                                    std::filesystem::path(), load.address, load.suffix);
    FinishRemote(load, locator);
}

void OnHashFetched(const RemoteLoad& load, Fetched fetched) {
    // Any failed fetch counts here: an HTTP error or a text of more than 1024 bytes as much as a
    // lost connection.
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
    std::string hash = Trim(fetched.body);
    // The hash text names files in the cache folder.
    if (!IsAlphanumeric(hash)) {
        load.op->Fail("catalog \"" + load.address + "\": the hash text is not plain alphanumeric");
        return;
    }
    hash = Lower(hash);
    // An equal hash saves fetching the catalog. Null covers no copy, a copy with another hash and
    // one that cannot be used, and each of these leads to the fetch below.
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
    // Callers who come while a load runs share its operation, and the first caller's
    // autoReleaseHandle applies. A finished operation is not reused: after a failure the next call
    // tries again, after a success it gets a new operation that is already complete.
    if (s.initOp && !s.initOp->IsDone()) return Handle<LocatorPtr>(s.initOp);
    auto op = NewOperation<LocatorPtr>(autoReleaseHandle);
    if (s.shipped) {
        op->Succeed(s.shipped);
        return Handle<LocatorPtr>(op);
    }
    s.initOp = op;
    // Read now, so a later SetShippedCatalogPath does not change a load that is under way.
    auto path = ShippedCatalogPath();
    int generation = g_generation.load();
    ToMain(
        [op, path] {
            auto& state = S();
            if (state.shipped) {
                op->Succeed(state.shipped);
                return;
            }
            try {
                auto locator = LocatorFromFile(path, path.string(), {});
                state.shipped = locator;
                // Goes in front even when other catalogs finished loading first.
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
    int generation = g_generation.load();
    // A local catalog involves no hash file and no stored copy; each load reads it from its own
    // place, through the queue rather than inside this call.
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
    load.key = CatalogKey(address);
    load.jsonFile = CatalogCacheFolder() / (load.key + ".json");
    load.hashFile = CatalogCacheFolder() / (load.key + ".hash");
    load.op = op;
    // The small hash text comes first, and OnHashFetched decides from it whether the catalog
    // itself is needed. The callbacks carry a copy of load, which keeps the operation alive until
    // the answer is in.
    Fetch(HashAddress(address), kMaxHashBytes, kCatalogTimeoutSeconds, nullptr,
          [load](Fetched fetched) { OnHashFetched(load, std::move(fetched)); });
    return Handle<LocatorPtr>(op);
}

// Returns a copy, so a caller can walk it while further catalogs are added.
std::vector<LocatorPtr> ContentCatalogs::Locators() {
    return S().locators;
}

Handle<std::int64_t> ContentCatalogs::GetDownloadSizeAsync(const LocationPtr& location) {
    auto op = NewOperation<std::int64_t>(false);
    std::int64_t size = 0;
    if (location) {
        for (const auto& dep : location->Dependencies()) {
            // Adds up the size of the archives, not of the unpacked files. With bundles of 100 and
            // 300 bytes, of which the first is present, the result is 300; a null location gives
            // 0.
            if (!BundlePresent(*dep)) size += dep->size;
        }
    }
    op->Succeed(size);
    return Handle<std::int64_t>(op);
}

Handle<bool> ContentCatalogs::DownloadDependenciesAsync(const std::vector<LocationPtr>& locations,
                                                        bool autoReleaseHandle) {
    auto op = NewOperation<bool>(autoReleaseHandle);
    std::map<std::string, std::shared_ptr<const BundleInfo>> missing;  // by hash: one download per bundle
    for (const auto& location : locations) {
        if (!location) continue;
        for (const auto& dep : location->Dependencies()) {
            if (!BundlePresent(*dep)) missing.emplace(dep->hash, dep);
        }
    }
    // With nothing to fetch the operation completes at once, which also covers an empty list and
    // one of null locations.
    if (missing.empty()) {
        op->Succeed(true);
        return Handle<bool>(op);
    }
    // Shared by the waiters and the progress source of one call. pending counts the bundles
    // without an answer and error keeps the first failure; the operation ends only when the last
    // bundle has answered, even if an earlier one failed.
    struct Progress {
        int pending = 0;
        std::string error;
        std::vector<std::pair<std::shared_ptr<std::atomic<std::int64_t>>, std::int64_t>> parts;
    };
    auto progress = std::make_shared<Progress>();
    // The full count is set before any download starts, because each waiter lowers it by one and
    // the last one ends the operation.
    progress->pending = static_cast<int>(missing.size());
    auto folder = BundleCacheFolder();
    int generation = g_generation.load();
    for (const auto& [hash, bundle] : missing) {
        // A new map entry is null, which tells starting from joining: a bundle that another call
        // is already fetching just gets one more waiter, and its counter is shared.
        auto& download = S().downloads[hash];
        bool start = !download;
        if (start) download = std::make_shared<BundleDownload>();
        progress->parts.emplace_back(download->received, bundle->size);
        download->waiters.push_back([progress, op](const std::string& error) {
            if (!error.empty() && progress->error.empty()) progress->error = error;
            if (--progress->pending > 0) return;
            if (progress->error.empty()) {
                op->Succeed(true);
            } else {
                op->Fail(progress->error);
            }
        });
        if (!start) continue;
        auto info = *bundle;
        // info.size is also the limit of the fetch, so a longer body is refused there, and the
        // size test below catches a shorter one.
        StartFetch(info.url, info.size, kBundleTimeoutSeconds, download->received,
                   [info, folder, generation](Fetched fetched) {
                       // Checking and unpacking are file work: off the web worker.
                       auto shared = std::make_shared<Fetched>(std::move(fetched));
                       InBackground([info, folder, generation, shared] {
                           // Reset meanwhile: the folder may belong to nobody now.
                           if (generation != g_generation.load()) return;
                           const Fetched& got = *shared;
                           // Stays empty on success, which is how the waiters tell the two
                           // outcomes apart. It is also empty when the folder was already there,
                           // since UnpackBundle then returns without work.
                           std::string error;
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
                                   auto& downloads = S().downloads;
                                   auto it = downloads.find(hash);
                                   if (it == downloads.end()) return;
                                   auto waiters = std::move(it->second->waiters);
                                   // Erased before the waiters run, so a callback that asks for
                                   // the bundle again starts a new download instead of joining one
                                   // whose waiters were already called.
                                   downloads.erase(it);
                                   for (auto& waiter : waiters) waiter(error);
                               },
                               generation);
                       });
                   });
    }
    // Weighted by size: bundles of 100 and 300 bytes with 100 and 50 received give 150 / 400 =
    // 0.375. min keeps one bundle from counting for more than its size, and a total of 0 gives 0
    // instead of a division by zero.
    op->SetProgressSource([progress] {
        std::int64_t done = 0, total = 0;
        for (const auto& [received, size] : progress->parts) {
            done += std::min(received->load(), size);
            total += size;
        }
        return total > 0 ? static_cast<float>(static_cast<double>(done) / static_cast<double>(total)) : 0.0f;
    });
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
    // The result is a shared_ptr<void>, which no longer shows its type, so the match is settled
    // here before anything is loaded.
    if (location->Type() != type) {
        op->Fail("\"" + location->PrimaryKey() + "\" is a " + std::string(AssetTypeName(location->Type())) +
                 " asset, not a " + std::string(AssetTypeName(type)) + " asset");
        return Handle<std::shared_ptr<void>>(op);
    }
    std::string cacheKey = CacheKeyOf(*location, type);
    // The first request creates the entry. The operation becomes a waiter before loading is
    // tested, so a request that arrives during a load is answered by the same FinishAssetLoad.
    auto& entry = S().assets[cacheKey];
    entry.waiters.push_back(op);
    if (entry.loading) return Handle<std::shared_ptr<void>>(op);
    entry.loading = true;
    int generation = g_generation.load();
    // Decoded on the main thread at the next frame: the asset types are main-thread objects.
    auto decode = [cacheKey, location, type] {
        auto& assets = S().assets;
        auto it = assets.find(cacheKey);
        if (it == assets.end()) return;
        // Already decoded and still held: the new waiters get the same object and the file is not
        // read again.
        if (it->second.asset) {
            FinishAssetLoad(cacheKey, it->second.asset, {});
            return;
        }
        try {
            FinishAssetLoad(cacheKey, Decode(*location, type), {});
        } catch (const std::exception& e) {
            FinishAssetLoad(cacheKey, nullptr, e.what());
        }
    };
    bool missing = false;
    for (const auto& dep : location->Dependencies()) missing = missing || !BundlePresent(*dep);
    if (!missing) {
        ToMain(decode, generation);
        return Handle<std::shared_ptr<void>>(op);
    }
    // Bundles not on the device yet are fetched first, as any load from a downloaded catalog does.
    auto download = DownloadDependenciesAsync({location}, false);
    // The load shows the progress of its download alone; decoding adds no share of its own.
    op->SetProgressSource([source = download.Operation()] { return source->PercentComplete(); });
    download.Completed([cacheKey, decode, generation](const Handle<bool>& done) {
        auto downloadOp = done.Operation();
        std::string error =
            done.Status() == OperationStatus::Succeeded ? std::string() : done.OperationException();
        // The error text is copied out before this release. The download was made without
        // auto-release, so it is given back here, whether it succeeded, failed or was overtaken by
        // a reset.
        ReleaseOperation(downloadOp);
        // Locator numbers start at 1 again after a reset, so the same cache key may belong to a
        // new entry that this result must not complete.
        if (generation != g_generation.load()) return;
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
    SweepDeadInstances();
    auto op = NewOperation<GameObject*>(false);
    auto load = LoadAssetAsync<view::ViewAsset>(location);
    op->SetProgressSource([source = load.Operation()] { return source->PercentComplete(); });
    // Loading may take many frames. The Ref notices a parent destroyed in that time, and hadParent
    // tells this case from a call that named no parent, where null is expected.
    Ref<GameObject> parentRef(parent);
    bool hadParent = parent != nullptr;
    int generation = g_generation.load();
    load.Completed([op, parentRef, hadParent, instantiateInWorldSpace, trackHandle,
                    generation](const Handle<std::shared_ptr<view::ViewAsset>>& done) {
        // Each way out of this callback gives the load back, except a tracked success, where the
        // instances entry takes it over.
        auto loadOp = done.Operation();
        if (done.Status() != OperationStatus::Succeeded) {
            ReleaseOperation(loadOp);
            op->Fail(done.OperationException());
            return;
        }
        GameObject* under = parentRef.Get();
        if (hadParent && (!under || under->DestroyPending())) {
            ReleaseOperation(loadOp);
            op->Fail("the parent of \"" + done.Result()->Name() + "\" was destroyed before it loaded");
            return;
        }
        GameObject* instance = nullptr;
        try {
            instance = done.Result()->Instantiate(under, instantiateInWorldSpace);
        } catch (const std::exception& e) {
            ReleaseOperation(loadOp);
            op->Fail(e.what());
            return;
        }
        if (trackHandle) {
            // The load operation lives on in this entry, so the asset stays cached for as long as
            // the instance is tracked.
            S().instances[instance] = Instance{Ref<GameObject>(instance), loadOp};
            // Releasing the operation of a tracked instance releases the instance.
            op->onRelease = [instance, generation] {
                // If ReleaseInstance was called directly before, the entry is gone and this second
                // call just returns false.
                if (generation == g_generation.load()) ReleaseInstance(instance);
            };
        } else {
            // Without tracking, the object no longer holds its asset in the cache, and destroying
            // it is left to the caller.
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
    // The asset makes up the first half: loaded to 60 percent it shows as 0.3, and fully loaded as
    // 0.5 while the scene itself still has to load.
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
        std::shared_ptr<const view::ViewAsset> asset = done.Result()->asset;
        const std::string name = asset->Name();
        // Shared, because the scene builder and the completion callback below may both run after
        // this callback has returned: the first leaves its error text here, the second reads it.
        auto error = std::make_shared<std::string>();
        engine->Scenes().Register(name, [asset, error](Scene& scene) {
            try {
                asset->InstantiateInto(scene);
            } catch (const std::exception& e) {
                *error = e.what();
            }
        });
        auto sceneOp = engine->Scenes().LoadScene(name, loadMode);
        // The asset stays held until the scene's operation is released, also when the scene load
        // fails below.
        op->onRelease = [loadOp] { ReleaseOperation(loadOp); };
        sceneOp->OnCompleted([op, name, error](AsyncOperation& finished) {
            Engine* current = Engine::Current();
            // Two kinds of failure are told apart: the scene load's own, and an exception from
            // InstantiateInto, which the builder caught and left in error, so that finished does
            // not show it.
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
    auto& instances = S().instances;
    auto it = instances.find(instance);
    if (it == instances.end()) return false;
    // Moved out and erased before anything is released, so whatever the releases set off no longer
    // finds this entry, and a second call for the same instance returns false.
    Instance entry = std::move(it->second);
    instances.erase(it);
    // The object at this address is not ours once ours was destroyed.
    GameObject* alive = entry.object.Get();
    // The hold on the asset is given back even when the object is already gone, although the
    // result is then false.
    ReleaseOperation(entry.load);
    if (alive != instance) return false;
    Object::Destroy(alive);
    return true;
}

// The query is cut off, so "cat.json?v=1" and "cat.json?v=2" share one stored copy, and its hash
// text decides whether that copy is current. Written as a decimal number, the 32-bit hash makes a
// plain file name.
std::string ContentCatalogs::CatalogKey(const std::string& address) {
    std::string hashAddress = HashAddress(address);
    auto query = hashAddress.find('?');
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
    // A path set in code wins over the environment variable, and that over the content folder. A
    // variable that is set but empty counts as not set.
    if (S().shippedPath) return *S().shippedPath;
    if (const char* env = std::getenv("CORVANE_CATALOG"); env && *env) return env;
    return AppPaths::ContentPath() / "catalog.json";
}

void ContentCatalogs::SetShippedCatalogPath(std::filesystem::path path) {
    // An empty path goes back to the default.
    if (path.empty()) {
        S().shippedPath.reset();
    } else {
        S().shippedPath = std::move(path);
    }
}

int ContentCatalogs::LoadedAssetCount() {
    int count = 0;
    // The condition adds 0 or 1: an entry counts once it is decoded and held, so one still loading
    // for the first time does not.
    for (const auto& [key, entry] : S().assets) count += entry.asset && entry.refs > 0;
    return count;
}

int ContentCatalogs::ReferenceCount(const LocationPtr& location) {
    if (!location) return 0;
    // Looked up with find, so asking does not create an entry. Operations still waiting for their
    // load are not in the count yet.
    auto it = S().assets.find(CacheKeyOf(*location, location->Type()));
    return it == S().assets.end() ? 0 : it->second.refs;
}

void ContentCatalogs::ResetForTests() {
    // Raised before anything is cleared, so a worker that finishes during the reset fails the
    // generation test, either in ToMain or when its call runs.
    g_generation.fetch_add(1);
    {
        std::lock_guard lock(Queue().mutex);
        // inFlight is left alone: jobs still running will each lower it, and setting it to zero
        // here would take it below zero.
        Queue().calls.clear();
    }
    // Taken out before the state is replaced and abandoned after it, so callbacks that run from
    // Abandon meet the new, empty state. Holds from before the reset then do nothing when
    // released, because their generation is old.
    auto operations = std::move(S().operations);
    S() = State{};
    for (const auto& weak : operations) {
        if (auto op = weak.lock()) op->Abandon("the content catalogs were reset");
    }
}

}  // namespace engine::catalog
