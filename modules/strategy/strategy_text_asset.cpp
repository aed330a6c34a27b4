/*
 * Keeps one script text per asset key in memory and swaps it when a newer catalog chooses another
 * location. IsReady answers from the cache or runs the first load, and a cache hit goes through
 * TryGetValue, whose Update may start StartLoading in the background. First loads and refreshes
 * both read through LoadTrustedText, so CheckTrusted has passed on a text before an asset holds
 * it. Callbacks hand results back through shared holders that the coroutines read after a yield.
 * The maps and loading flags have no lock, so calls belong on one thread.
 */
#include "modules/strategy/strategy_text_asset.h"

#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/log/fatal_level.h"
#include "core/log/log_manager.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/content/catalog_format.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/assets/snap_asset_info.h"
#include "launch/framework/assets/snap_asset_location.h"
#include "launch/framework/assets/snap_error.h"

namespace ZurStrategy {

namespace {

using Corvane::Assets::SnapAddressable;
using Corvane::Assets::SnapAssetLocation;
using Corvane::Assets::SnapAssetLocationType;
using engine::catalog::TextAsset;

// Filled only by a successful first load in IsReady, so a key found here has a non-null asset.
std::map<std::string, std::shared_ptr<StrategyTextAsset>>& TextAssetSet() {
    static std::map<std::string, std::shared_ptr<StrategyTextAsset>> set;
    return set;
}

// An entry marks a first load in progress. Even an empty list counts: later callers of the key
// queue up instead of loading again.
std::map<std::string, std::vector<StrategyTextAsset::Result>>& LoadingSet() {
    static std::map<std::string, std::vector<StrategyTextAsset::Result>> set;
    return set;
}

void LogRefused(const std::string& message) {
    Basic::Log::LogManager::LogFatal(message, nullptr, "LuaFatal", Basic::Log::Interface::FatalLevel::P1);
}

// What one text load answered.
struct Loaded {
    // Null on success. On failure it is set and `text` is null, which is what callers test.
    std::exception_ptr error;
    std::shared_ptr<TextAsset> text;
    engine::catalog::LocationPtr location;
};

// Loads the text of the info's chosen location and checks that it may run.
engine::Routine LoadTrustedText(std::shared_ptr<StrategyTextAsset::Info> info, std::shared_ptr<Loaded> out) {
    const SnapAssetLocation* chosen = info->GetAssetLocation();
    if (!chosen) {
        out->error = Corvane::Assets::SnapError("not found location " + info->Key());
        co_return;
    }
    // A copy, so that the check and the recorded location after the yield rest on the same choice
    // instead of a pointer held across it.
    const SnapAssetLocation location = *chosen;
    engine::Routine loading =
        info->LoadAssetAsync([out](std::exception_ptr error, std::shared_ptr<TextAsset> text) {
            out->error = std::move(error);
            out->text = std::move(text);
        });
    co_yield std::move(loading);
    // A load that reports no error but gives no text becomes an error too, so callers can go by
    // `text` alone.
    if (out->error || !out->text) {
        if (!out->error) out->error = Corvane::Assets::SnapError("no text for " + info->Key());
        out->text = nullptr;
        co_return;
    }
    std::string why = StrategyTextAsset::CheckTrusted(location, out->text->Text());
    if (!why.empty()) {
        std::string message = "refused script " + info->Key() + ": " + why;
        LogRefused(message);
        out->error = std::make_exception_ptr(std::runtime_error(message));
        // Dropping the text is what enforces the refusal, since both callers take whatever text is
        // left here.
        out->text = nullptr;
        co_return;
    }
    out->location = location.Location();
}

}  // namespace

StrategyTextAsset::StrategyTextAsset(std::shared_ptr<Info> info, std::string text,
                                     engine::catalog::LocationPtr location, std::int32_t catalogVersion)
    : _info(std::move(info)),
      _text(std::move(text)),
      _location(std::move(location)),
      _catalogVersion(catalogVersion) {}

const std::string& StrategyTextAsset::Key() const {
    return _info->Key();
}

// A version mismatch answers true without asking the info, because that info was resolved under
// another catalog.
bool StrategyTextAsset::IsNeedsPreload() const {
    if (_catalogVersion != SnapAddressable::CatalogVersion()) return true;
    return _info->IsNeedsPreload();
}

std::string StrategyTextAsset::CheckTrusted(const SnapAssetLocation& location, std::string_view text) {
    const engine::catalog::LocationPtr& place = location.Location();
    // Comes first because the steps below read through `place`.
    if (!place) return "no location";
    // The shipped catalog lists only files of the packaged content.
    if (location.Type() == SnapAssetLocationType::Local && !place->Bundle()) return {};
    const std::string& listed = place->ContentHash();
    if (listed.empty()) return "its catalog lists no hash for it";
    // A plain string comparison, so the listed hash must be spelled as Sha256Hex spells it, letter
    // case included.
    if (engine::catalog::Sha256Hex(text) != listed)
        return "its bytes do not match the hash its catalog lists";
    return {};
}

std::shared_ptr<StrategyTextAsset> StrategyTextAsset::TryGetValue(const std::string& key) {
    auto& set = TextAssetSet();
    auto found = set.find(key);
    if (found == set.end()) return nullptr;
    std::shared_ptr<StrategyTextAsset> asset = found->second;
    // The refresh may still be running when the asset is returned, so the caller can see the old
    // text for now.
    asset->Update();
    return asset;
}

void StrategyTextAsset::Update() {
    if (_loading || !IsNeedsPreload()) return;
    _loading = true;
    // at() throws for a key that is not cached, so only cached assets may be refreshed this way.
    // The shared pointer keeps the asset alive while the coroutine runs.
    std::shared_ptr<StrategyTextAsset> self = TextAssetSet().at(Key());
    RuvelCoroutine::StartCoroutine(StartLoading(std::move(self)));
}

engine::Routine StrategyTextAsset::WaitForUpdate(std::shared_ptr<StrategyTextAsset> self) {
    while (self->_loading) co_yield engine::NextFrame;
    // If the refresh just waited for could not download everything, one more attempt runs here.
    if (!self->_info->IsNeedsPreload()) co_return;
    // StartLoading only clears the flag, so whoever starts it sets the flag first.
    self->_loading = true;
    engine::Routine refresh = StartLoading(self);
    co_yield std::move(refresh);
}

engine::Routine StrategyTextAsset::StartLoading(std::shared_ptr<StrategyTextAsset> self) {
    // However the refresh ends, the flag goes with it.
    struct Clear {
        std::shared_ptr<StrategyTextAsset> asset;
        // Runs on every co_return and also when a suspended frame is destroyed. Without it a stuck
        // flag would block later refreshes and keep WaitForUpdate waiting.
        ~Clear() { asset->_loading = false; }
    } clear{self};
    // Read before the yield: if the catalog changes meanwhile, the older number is stored and the
    // asset still counts as outdated.
    const std::int32_t catalogVersion = SnapAddressable::CatalogVersion();
    if (catalogVersion != self->_catalogVersion) {
        auto found = std::make_shared<std::shared_ptr<Info>>();
        engine::Routine resolving = SnapAddressable::GetAssetInfo<TextAsset>(
            self->Key(),
            [found](std::shared_ptr<Info> info, std::exception_ptr) { *found = std::move(info); });
        co_yield std::move(resolving);
        // A failed resolve keeps both the old info and the old version, so the next Update tries
        // again.
        if (*found) {
            self->_info = std::move(*found);
            self->_catalogVersion = catalogVersion;
        }
    }
    // A failed download leaves the location as it was: the text stays.
    if (self->_info->IsNeedsPreload()) {
        engine::Routine preloading = self->_info->PreloadAssetAsync([](std::exception_ptr) {});
        co_yield std::move(preloading);
    }
    const SnapAssetLocation* chosen = self->_info->GetAssetLocation();
    if (!chosen || chosen->Location() == self->_location) co_return;
    auto loaded = std::make_shared<Loaded>();
    engine::Routine loading = LoadTrustedText(self->_info, loaded);
    co_yield std::move(loading);
    // A refresh that loads no text keeps the old one.
    if (!loaded->text) co_return;
    // No yield stands between these three changes, so other routines on the thread never see new
    // text under an old version.
    self->_location = loaded->location;
    self->_text = loaded->text->Text();
    ++self->_ver;
}

// `key` and `onResult` are taken by value because the coroutine frame must own them across yields.
// An empty `onResult` is allowed; the caller then just waits.
engine::Routine StrategyTextAsset::IsReady(std::string key, Result onResult, bool forceWaitUpdate) {
    if (std::shared_ptr<StrategyTextAsset> cached = TryGetValue(key)) {
        if (forceWaitUpdate) {
            engine::Routine refresh = WaitForUpdate(cached);
            co_yield std::move(refresh);
        }
        if (onResult) onResult(nullptr, cached);
        co_return;
    }
    auto& loading = LoadingSet();
    if (auto running = loading.find(key); running != loading.end()) {
        // Shared, because the queued callback may outlive this frame.
        auto done = std::make_shared<bool>(false);
        running->second.push_back(
            [onResult, done](std::exception_ptr error, std::shared_ptr<StrategyTextAsset> asset) {
                *done = true;
                if (onResult) onResult(std::move(error), std::move(asset));
            });
        while (!*done) co_yield engine::NextFrame;
        co_return;
    }
    // Entered before the first yield; otherwise a second caller could start a load of its own.
    loading[key] = onResult ? std::vector<Result>{onResult} : std::vector<Result>{};

    auto resolved = std::make_shared<std::pair<std::shared_ptr<Info>, std::exception_ptr>>();
    const std::int32_t catalogVersion = SnapAddressable::CatalogVersion();
    engine::Routine resolving = SnapAddressable::GetAssetInfo<TextAsset>(
        key, [resolved](std::shared_ptr<Info> found, std::exception_ptr failure) {
            resolved->first = std::move(found);
            resolved->second = std::move(failure);
        });
    co_yield std::move(resolving);
    std::shared_ptr<Info> info = resolved->first;
    std::exception_ptr error = resolved->second;
    std::shared_ptr<StrategyTextAsset> asset;
    if (info) {
        auto loaded = std::make_shared<Loaded>();
        engine::Routine loadingText = LoadTrustedText(info, loaded);
        co_yield std::move(loadingText);
        if (loaded->text) {
            asset = std::make_shared<StrategyTextAsset>(info, loaded->text->Text(), loaded->location,
                                                        catalogVersion);
            // Cached before the callbacks run, so a callback that asks for the key again gets a
            // hit.
            TextAssetSet()[asset->Key()] = asset;
        } else {
            error = loaded->error;
        }
    }
    if (!asset && !error) error = Corvane::Assets::SnapError("not found resource: " + key);
    // The list is moved out and the entry erased before any callback runs. A callback that retries
    // after a failure then starts a new load instead of joining a finished one, and cannot change
    // the list being walked.
    std::vector<Result> waiting = std::move(loading[key]);
    loading.erase(key);
    for (const Result& callback : waiting) callback(error, asset);
}

void StrategyTextAsset::ResetForTests() {
    TextAssetSet().clear();
    LoadingSet().clear();
}

}  // namespace ZurStrategy
