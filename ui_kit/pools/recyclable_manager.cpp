/*
 * Keeps the pools of plain objects in a map with one entry per name and passes requests on to the
 * pool found there. InitObjectPool has to add a pool first; before that, and again after its
 * destruction, the lookup answers null and an object handed back under the name is deleted.
 */
#include "ui_kit/pools/recyclable_manager.h"

#include <utility>

namespace Infrastructure::Recyclable {

bool RecyclableManager::InitObjectPool(const IRecyclable& originalObject, std::int32_t countLimit,
                                       bool isAlwaysNew) {
    const RecyclablePoolName name = originalObject.GetPoolId();
    // A name already taken keeps its first pool, along with that pool's limit and idle objects.
    if (_recyclablePools.contains(name)) {
        BaseRecyclablePool::Report("RecyclableManager pool name duplicate", PoolNameText(name));
        return false;
    }
    _recyclablePools.emplace(name, std::make_unique<RecyclablePool>(name, countLimit, isAlwaysNew));
    return true;
}

void RecyclableManager::RecycleObject(RecyclablePoolName poolName, std::unique_ptr<IRecyclable> obj) {
    if (!obj) return;
    if (auto* pool = TryGetPool(poolName)) pool->RecycleObject(std::move(obj));
    // else: the object is dropped, as a destroyed one
}

bool RecyclableManager::IsPoolExist(RecyclablePoolName poolName) const {
    return _recyclablePools.contains(poolName);
}

RecyclablePool* RecyclableManager::TryGetPool(RecyclablePoolName poolName) const {
    auto found = _recyclablePools.find(poolName);
    return found == _recyclablePools.end() ? nullptr : found->second.get();
}

void RecyclableManager::ClearPoolByName(RecyclablePoolName poolName) {
    if (auto* pool = TryGetPool(poolName)) pool->ClearPool();
}

void RecyclableManager::ClearAllPool() {
    for (auto& [name, pool] : _recyclablePools) pool->ClearPool();
}

void RecyclableManager::DestroyPoolByName(RecyclablePoolName poolName) {
    auto found = _recyclablePools.find(poolName);
    if (found == _recyclablePools.end()) return;
    found->second->DestroyPool();
    // Erasing deletes the pool, so pointers obtained earlier from TryGetPool dangle from here on,
    // and the name can be initialised again.
    _recyclablePools.erase(found);
}

void RecyclableManager::DestroyAllPool() {
    for (auto& [name, pool] : _recyclablePools) pool->DestroyPool();
    _recyclablePools.clear();
}

}  // namespace Infrastructure::Recyclable
