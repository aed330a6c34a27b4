#pragma once
// A resolved key: every location that lists it, one per loaded catalog, and the operations
// that load, preload, instantiate or open it from the best of them. Including this header
// gives every lookup and operation by key of SnapAddressable and Snap. Main thread only.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/catalog_types.h"
#include "engine/content/content_catalogs.h"
#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "launch/framework/assets/snap.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/assets/snap_asset_location.h"
#include "launch/framework/assets/snap_error.h"

namespace Corvane::Assets {

namespace detail {

// Asks every loaded catalog, in the catalog system's order, for `key` as `type`; `found` gets
// one location per catalog that lists it (empty when none does).
engine::Routine ResolveKey(std::string key, engine::catalog::AssetType type,
                           std::function<void(std::vector<SnapAssetLocation>)> found);

std::exception_ptr NotFoundResource(const std::string& key);
std::exception_ptr NotFoundLocation(const std::string& key);

// Whether the parent an operation was given is gone (a null parent never is).
inline bool ParentLost(engine::GameObject* given, const engine::Ref<engine::GameObject>& held) {
    return given != nullptr && !held;
}

}  // namespace detail

template <class T>
class SnapAssetInfo : public std::enable_shared_from_this<SnapAssetInfo<T>> {
public:
    using InstantiateResult = std::function<void(std::exception_ptr, engine::GameObject*)>;
    using SceneResult =
        std::function<void(std::exception_ptr, std::optional<engine::catalog::SceneInstance>)>;
    using AssetResult = std::function<void(std::exception_ptr, std::shared_ptr<T>)>;
    using PreloadResult = std::function<void(std::exception_ptr)>;
    using Progression = std::function<void(float)>;

    SnapAssetInfo(std::string key, std::vector<SnapAssetLocation> locations)
        : key_(std::move(key)), locations_(std::move(locations)) {}

    const std::string& Key() const { return key_; }
    const std::vector<SnapAssetLocation>& Locations() const { return locations_; }

    // First shipped (Local) entry.
    engine::catalog::LocationPtr Location() const {
        const SnapAssetLocation* entry = FirstOf(SnapAssetLocationType::Local);
        return entry ? entry->Location() : nullptr;
    }
    engine::catalog::LocatorPtr Locator() const {
        const SnapAssetLocation* entry = FirstOf(SnapAssetLocationType::Local);
        return entry ? entry->Locator() : nullptr;
    }
    // First downloaded (Remote) entry.
    engine::catalog::LocationPtr RemoteLocation() const {
        const SnapAssetLocation* entry = FirstOf(SnapAssetLocationType::Remote);
        return entry ? entry->Location() : nullptr;
    }
    engine::catalog::LocatorPtr RemoteLocator() const {
        const SnapAssetLocation* entry = FirstOf(SnapAssetLocationType::Remote);
        return entry ? entry->Locator() : nullptr;
    }
    std::int64_t DownloadSize() const {
        const SnapAssetLocation* entry = FirstOf(SnapAssetLocationType::Remote);
        return entry ? entry->DownloadSize() : 0;
    }
    bool IsNeedsPreload() const {
        for (const auto& entry : locations_) {
            if (entry.Type() == SnapAssetLocationType::Remote && entry.DownloadSize() > 0) return true;
        }
        return false;
    }
    bool IsLoaded() const {
        for (const auto& entry : locations_) {
            if (entry.Type() == SnapAssetLocationType::Local || entry.DownloadSize() == 0) return true;
        }
        return false;
    }

    // The last entry with nothing left to download (the newest catalog whose content is on the
    // device), else the first entry; null when there is none.
    const SnapAssetLocation* GetAssetLocation() const {
        if (locations_.empty()) return nullptr;
        const SnapAssetLocation* chosen = &locations_.front();
        for (const auto& entry : locations_) {
            if (entry.DownloadSize() == 0) chosen = &entry;
        }
        return chosen;
    }

    // Binds the chosen catalog's atlases, then makes one instance under `parent`, downloading
    // the bundles first when the chosen entry still misses bytes.
    engine::Routine InstantiateAsync(InstantiateResult result, engine::GameObject* parent,
                                     Progression progress = {}) {
        return InstantiateRoutine(this->weak_from_this().lock(), this, std::move(result), parent,
                                  std::move(progress));
    }
    engine::Routine LoadSceneAsync(SceneResult result, engine::LoadSceneMode loadMode,
                                   Progression progress = {}) {
        return LoadSceneRoutine(this->weak_from_this().lock(), this, std::move(result), loadMode,
                                std::move(progress));
    }
    engine::Routine LoadAssetAsync(AssetResult result, Progression progress = {}) {
        return LoadAssetRoutine(this->weak_from_this().lock(), this, std::move(result), std::move(progress));
    }
    // Downloads the content of the last remote entry when it still misses bytes and marks it
    // downloaded. `result` is called in every case, with no error when nothing was missing, so
    // a caller may always wait for it.
    engine::Routine PreloadAssetAsync(PreloadResult result, Progression progress = {}) {
        return PreloadRoutine(this->weak_from_this().lock(), this, std::move(result), std::move(progress));
    }

private:
    using Keep = std::shared_ptr<SnapAssetInfo>;

    const SnapAssetLocation* FirstOf(SnapAssetLocationType type) const {
        for (const auto& entry : locations_) {
            if (entry.Type() == type) return &entry;
        }
        return nullptr;
    }

    // `keep` holds a shared info alive while its routine runs; an info owned otherwise must
    // outlive the routine.
    static engine::Routine InstantiateRoutine(Keep keep, SnapAssetInfo* self, InstantiateResult result,
                                              engine::GameObject* parent, Progression progress) {
        (void)keep;
        const SnapAssetLocation* chosen = self->GetAssetLocation();
        if (!chosen) {
            if (result) result(detail::NotFoundLocation(self->key_), nullptr);
            co_return;
        }
        const engine::catalog::LocationPtr location = chosen->Location();
        const bool download = chosen->DownloadSize() > 0;
        engine::Ref<engine::GameObject> held(parent);
        engine::Routine binding = SnapAddressable::LoadSpriteAtlasByLocator(chosen->Locator());
        co_yield std::move(binding);
        if (detail::ParentLost(parent, held)) {
            if (result)
                result(SnapError("the parent of " + self->key_ + " was destroyed before it was made"),
                       nullptr);
            co_return;
        }
        engine::Routine making = SnapAddressable::InstantiateAsync(location, parent, std::move(result),
                                                                   std::move(progress), download);
        co_yield std::move(making);
    }

    static engine::Routine LoadSceneRoutine(Keep keep, SnapAssetInfo* self, SceneResult result,
                                            engine::LoadSceneMode loadMode, Progression progress) {
        (void)keep;
        const SnapAssetLocation* chosen = self->GetAssetLocation();
        if (!chosen) {
            if (result) result(detail::NotFoundLocation(self->key_), std::nullopt);
            co_return;
        }
        const engine::catalog::LocationPtr location = chosen->Location();
        const bool download = chosen->DownloadSize() > 0;
        engine::Routine binding = SnapAddressable::LoadSpriteAtlasByLocator(chosen->Locator());
        co_yield std::move(binding);
        engine::Routine loading = SnapAddressable::LoadSceneAsync(location, loadMode, std::move(result),
                                                                  std::move(progress), download);
        co_yield std::move(loading);
    }

    static engine::Routine LoadAssetRoutine(Keep keep, SnapAssetInfo* self, AssetResult result,
                                            Progression progress) {
        (void)keep;
        const SnapAssetLocation* chosen = self->GetAssetLocation();
        if (!chosen) {
            if (result) result(detail::NotFoundLocation(self->key_), nullptr);
            co_return;
        }
        engine::Routine loading =
            SnapAddressable::LoadAssetAsync<T>(chosen->Location(), std::move(result), std::move(progress));
        co_yield std::move(loading);
    }

    static engine::Routine PreloadRoutine(Keep keep, SnapAssetInfo* self, PreloadResult result,
                                          Progression progress) {
        (void)keep;
        std::size_t index = self->locations_.size();
        while (index > 0 && self->locations_[index - 1].Type() != SnapAssetLocationType::Remote) --index;
        if (index == 0 || self->locations_[index - 1].DownloadSize() <= 0) {
            if (result) result(nullptr);
            co_return;
        }
        const std::size_t remote = index - 1;
        auto done = [self, remote, result = std::move(result)](std::exception_ptr error) {
            if (!error) self->locations_[remote].SetDownloadSize(0);
            if (result) result(error);
        };
        engine::Routine preloading = SnapAddressable::PreloadAssetAsync(self->locations_[remote].Location(),
                                                                        std::move(done), std::move(progress));
        co_yield std::move(preloading);
    }

    std::string key_;
    std::vector<SnapAssetLocation> locations_;
};

namespace detail {

// Resolves `key`; when nothing lists it, waits once for the catalogs in flight and resolves
// again. `info` and `error` belong to the caller's routine, which outlives this one.
template <class T>
engine::Routine ResolveOrWait(std::string key, std::shared_ptr<SnapAssetInfo<T>>& info,
                              std::exception_ptr& error) {
    auto keepAnswer = [&info, &error](std::shared_ptr<SnapAssetInfo<T>> found, std::exception_ptr failure) {
        info = std::move(found);
        error = std::move(failure);
    };
    engine::Routine first = SnapAddressable::GetAssetInfo<T>(key, keepAnswer);
    co_yield std::move(first);
    if (info) co_return;
    engine::Routine waiting = SnapAddressable::WaitForLoadContentCatalog();
    co_yield std::move(waiting);
    engine::Routine second = SnapAddressable::GetAssetInfo<T>(key, keepAnswer);
    co_yield std::move(second);
}

}  // namespace detail

template <class T>
engine::Routine SnapAddressable::GetAssetInfo(
    std::string key, std::function<void(std::shared_ptr<SnapAssetInfo<T>>, std::exception_ptr)> result) {
    std::vector<SnapAssetLocation> locations;
    auto keep = [&locations](std::vector<SnapAssetLocation> found) { locations = std::move(found); };
    engine::Routine resolving = detail::ResolveKey(key, engine::catalog::AssetTypeOf<T>(), keep);
    co_yield std::move(resolving);
    if (locations.empty()) {
        if (result) result(nullptr, detail::NotFoundResource(key));
        co_return;
    }
    auto info = std::make_shared<SnapAssetInfo<T>>(std::move(key), std::move(locations));
    if (result) result(std::move(info), nullptr);
}

template <class T>
engine::Routine SnapAddressable::LoadAssetAsync(
    std::string key, std::function<void(std::exception_ptr, std::shared_ptr<T>)> result,
    Progression progress) {
    std::shared_ptr<SnapAssetInfo<T>> info;
    std::exception_ptr error;
    engine::Routine resolving = detail::ResolveOrWait<T>(std::move(key), info, error);
    co_yield std::move(resolving);
    if (!info) {
        if (result) result(error, nullptr);
        co_return;
    }
    engine::Routine loading = info->LoadAssetAsync(std::move(result), std::move(progress));
    co_yield std::move(loading);
}

template <class T>
engine::Routine SnapAddressable::PreloadAssetAsync(std::string key,
                                                   std::function<void(std::exception_ptr)> result,
                                                   Progression progress) {
    std::shared_ptr<SnapAssetInfo<T>> info;
    std::exception_ptr error;
    engine::Routine resolving = detail::ResolveOrWait<T>(std::move(key), info, error);
    co_yield std::move(resolving);
    if (!info) {
        if (result) result(error);
        co_return;
    }
    engine::Routine preloading = info->PreloadAssetAsync(std::move(result), std::move(progress));
    co_yield std::move(preloading);
}

template <class T>
engine::Routine Snap::GetAssetInfo(
    std::string name, std::string path,
    std::function<void(std::shared_ptr<SnapAssetInfo<T>>, std::exception_ptr)> result) {
    return SnapAddressable::GetAssetInfo<T>("Packages/" + name + "/" + path, std::move(result));
}

}  // namespace Corvane::Assets
