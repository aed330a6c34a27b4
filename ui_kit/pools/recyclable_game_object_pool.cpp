/*
 * Makes view objects from an original and reuses returned ones through a queue of idle objects.
 * Fetching takes the oldest idle object or instantiates a new one, then tells its RecyclableMono;
 * returning tells it again, deactivates the object and parks it under the holder. Objects beyond
 * what Keeps allows are destroyed instead. The queue holds references, so an entry may have become
 * null by the time it is taken.
 */
#include "ui_kit/pools/recyclable_game_object_pool.h"

#include "engine/ui/view/view_asset.h"

namespace Infrastructure::Recyclable {

RecyclableOriginal RecyclableOriginal::FromViewAsset(RecyclablePoolName poolId,
                                                     std::shared_ptr<const engine::view::ViewAsset> asset) {
    if (!asset) return {};
    // The closure shares ownership of the asset, which therefore lives as long as the pool keeps
    // its original.
    return {poolId,
            [asset = std::move(asset)](engine::GameObject* parent) { return asset->Instantiate(parent); }};
}

RecyclableGameObjectPool::RecyclableGameObjectPool(RecyclablePoolName poolName, RecyclableOriginal original,
                                                   RecyclableType type, std::int32_t countLimit,
                                                   bool isAlwaysNew, engine::GameObject* holder)
    : BaseRecyclablePool(poolName, countLimit, isAlwaysNew),
      _originalObject(std::move(original)),
      _type(std::move(type)),
      holder_(holder) {}

// The idle objects lie under the manager's object, which takes them along when it goes.
RecyclableGameObjectPool::~RecyclableGameObjectPool() = default;

void RecyclableGameObjectPool::WarmPool(std::int32_t count) {
    // The count is a total, not an addition: with 10 idle and a limit of 30, a count of 20 makes
    // 10 more.
    const std::size_t target = WarmTarget(count);
    while (_objects.size() < target && Keeps(_objects.size())) {
        const std::size_t before = _objects.size();
        // Goes through the normal return path, so a warmed object gets OnRecyclableRecycled before
        // its first fetch.
        RecycleObject(GetNewObject(holder_.Get()));
        if (_objects.size() == before) break;  // the original made nothing
    }
}

engine::GameObject* RecyclableGameObjectPool::GetGameObject(engine::GameObject* parent) {
    engine::GameObject* obj = IsAlwaysNew ? nullptr : GetOldObject();
    if (obj) {
        obj->SetParent(parent);
    } else {
        obj = GetNewObject(parent);
        if (!obj) return nullptr;
    }
    // Called once the object is under its new parent but still inactive, for new and reused
    // objects alike.
    if (auto* mono = GetRecyclableMono(obj)) mono->OnRecyclableFetched();
    return obj;
}

void RecyclableGameObjectPool::RecycleObject(engine::GameObject* obj) {
    if (!obj) return;
    // With a limit of 2 and 2 idle, a third object is destroyed; a pool with IsAlwaysNew destroys
    // each one returned.
    if (!Keeps(_objects.size())) {
        DestroyObject(obj);
        return;
    }
    // Told first, while the object still has its old parent and active state.
    if (auto* mono = GetRecyclableMono(obj)) mono->OnRecyclableRecycled();
    obj->SetActive(false);
    obj->SetParent(holder_.Get());
    _objects.emplace_back(obj);
}

void RecyclableGameObjectPool::ClearPool() {
    while (!_objects.empty()) {
        StaticDestroyObject(_objects.front().Get());
        _objects.pop_front();
    }
}

void RecyclableGameObjectPool::DestroyPool() {
    ClearPool();
    // Lets go of the original, and with it the pool's share of the view asset.
    _originalObject = {};
}

engine::GameObject* RecyclableGameObjectPool::GetNewObject(engine::GameObject* parent) {
    engine::GameObject* obj = _originalObject.Instantiate(parent);
    // Matches the state of reused objects, so callers activate both kinds the same way.
    if (obj) obj->SetActive(false);
    return obj;
}

engine::GameObject* RecyclableGameObjectPool::GetOldObject() {
    // An idle object destroyed by someone else is skipped.
    while (!_objects.empty()) {
        engine::GameObject* obj = _objects.front().Get();
        _objects.pop_front();
        if (obj) return obj;
    }
    return nullptr;
}

RecyclableMono* RecyclableGameObjectPool::GetRecyclableMono(engine::GameObject* obj) const {
    // GetOrAdd attaches the component when the object lacks it, so originals need not carry it
    // themselves.
    return obj ? _type.GetOrAdd(*obj) : nullptr;
}

void RecyclableGameObjectPool::DestroyObject(engine::GameObject* obj) {
    // The callback has to run before the destruction, while the object can still release what it
    // holds.
    if (auto* mono = GetRecyclableMono(obj)) mono->OnRecyclableDestroy();
    StaticDestroyObject(obj);
}

}  // namespace Infrastructure::Recyclable
