/*
 * Keeps a map from pool name to pool and routes each request to the pool it names. InitObjectPool
 * has to come first for a name; until then, warming and fetching are reported, and returned
 * objects are destroyed. The pools get this manager's object as the holder for their idle objects.
 * Clearing a pool keeps it usable, while destroying it also frees its name.
 */
#include "ui_kit/pools/recyclable_game_object_manager.h"

#include <utility>

namespace Infrastructure::Recyclable {

engine::Ref<engine::Transform> RecyclableGameObjectManager::_tHolder;

void RecyclableGameObjectManager::OnCreate() {
    // Idle objects are inactive anyway; far away they cannot show even when a parent is drawn.
    GetTransform()->localPosition = {9999, 9999, 9999};
}

void RecyclableGameObjectManager::OnClean() {
    // Dropping the pools does not destroy their idle objects; those are children of this object
    // and go with it.
    _recyclablePools.clear();
}

engine::Transform* RecyclableGameObjectManager::Trans() {
    // The transform is cached and looked up again once the reference is empty. The result is null
    // when Instance gives no manager.
    if (!_tHolder) {
        if (auto* manager = Instance()) _tHolder = manager->GetTransform();
    }
    return _tHolder.Get();
}

bool RecyclableGameObjectManager::InitObjectPool(RecyclableOriginal originalObject,
                                                 RecyclableType recyclableMonoType, std::int32_t countLimit,
                                                 bool isAlwaysNew) {
    // Read before originalObject is moved into the pool below; the reports need the name too.
    const RecyclablePoolName name = originalObject.GetPoolId();
    if (_recyclablePools.contains(name)) {
        BaseRecyclablePool::Report("RecyclableManager pool name duplicate", PoolNameText(name));
        return false;
    }
    if (!originalObject) {
        BaseRecyclablePool::Report("RecyclableManager pool original is not exist", PoolNameText(name));
        return false;
    }
    _recyclablePools.emplace(name, std::make_unique<RecyclableGameObjectPool>(
                                       name, std::move(originalObject), std::move(recyclableMonoType),
                                       countLimit, isAlwaysNew, GetGameObject()));
    return true;
}

void RecyclableGameObjectManager::WarmObjectPool(RecyclablePoolName poolName, std::int32_t count) {
    auto* pool = TryGetPool(poolName);
    if (!pool) {
        BaseRecyclablePool::Report("RecyclableManager warm action pool not exist", PoolNameText(poolName));
        return;
    }
    pool->WarmPool(count);
}

engine::GameObject* RecyclableGameObjectManager::GetObject(RecyclablePoolName poolName,
                                                           engine::GameObject* parent) {
    auto* pool = TryGetPool(poolName);
    if (!pool) {
        BaseRecyclablePool::Report("RecyclableManager get action pool not exist", PoolNameText(poolName));
        return nullptr;
    }
    // Checked before the pool is touched, so a refused call takes no idle object out of the queue.
    if (!parent) {
        BaseRecyclablePool::Report("RecyclableManager GetObject parent == null " + PoolNameText(poolName),
                                   "");
        return nullptr;
    }
    return pool->GetGameObject(parent);
}

void RecyclableGameObjectManager::RecycleObject(RecyclablePoolName poolName, engine::GameObject* obj) {
    if (!obj) return;
    if (auto* pool = TryGetPool(poolName)) {
        pool->RecycleObject(obj);
    } else {
        // The component type is known to the pool alone, so without one the object is destroyed
        // with no OnRecyclableDestroy call.
        BaseRecyclablePool::StaticDestroyObject(obj);
    }
}

bool RecyclableGameObjectManager::IsPoolExist(RecyclablePoolName poolName) const {
    return _recyclablePools.contains(poolName);
}

RecyclableGameObjectPool* RecyclableGameObjectManager::TryGetPool(RecyclablePoolName poolName) const {
    auto found = _recyclablePools.find(poolName);
    return found == _recyclablePools.end() ? nullptr : found->second.get();
}

void RecyclableGameObjectManager::ClearPoolByName(RecyclablePoolName poolName) {
    if (auto* pool = TryGetPool(poolName)) pool->ClearPool();
}

void RecyclableGameObjectManager::ClearAllPool() {
    // The pools stay in the map with their originals, so later fetches make new objects.
    for (auto& [name, pool] : _recyclablePools) pool->ClearPool();
}

void RecyclableGameObjectManager::DestroyPoolByName(RecyclablePoolName poolName) {
    auto found = _recyclablePools.find(poolName);
    if (found == _recyclablePools.end()) return;
    // Must come before the erase: the pool's destructor leaves idle objects alone, and they would
    // stay under the manager with nothing tracking them.
    found->second->DestroyPool();
    _recyclablePools.erase(found);
}

void RecyclableGameObjectManager::DestroyAllPool() {
    for (auto& [name, pool] : _recyclablePools) pool->DestroyPool();
    // After this each name can be given to InitObjectPool again, with another original or limit.
    _recyclablePools.clear();
}

}  // namespace Infrastructure::Recyclable
