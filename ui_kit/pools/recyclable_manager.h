#pragma once
// The pools of plain objects by name. Misuse is reported ("Recyclable" "P2") and answered with
// false or null.
//
//   auto& pools = RecyclableManager::Instance();
//   pools.InitObjectPool(HintMark{}, 10, false);           // the element only names the pool
//   std::unique_ptr<HintMark> mark = pools.GetObject<HintMark>(RecyclablePoolName::TileTipsPool);
//   ...
//   pools.RecycleObject(RecyclablePoolName::TileTipsPool, std::move(mark));
//
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>

#include "core/pattern/singleton.h"
#include "ui_kit/pools/recyclable_pool.h"

namespace Infrastructure::Recyclable {

class RecyclableManager : public QxLib::Basic::Pattern::Singleton<RecyclableManager> {
public:
    bool InitObjectPool(const IRecyclable& originalObject, std::int32_t countLimit, bool isAlwaysNew);

    template <class T>
    void WarmObjectPool(RecyclablePoolName poolName, std::int32_t count) {
        if (auto* pool = TryGetPool(poolName)) {
            pool->WarmPool<T>(count);
            return;
        }
        BaseRecyclablePool::Report("RecyclableManager warm action pool not exist", PoolNameText(poolName));
    }

    template <class T>
    std::unique_ptr<T> GetObject(RecyclablePoolName poolName) {
        if (auto* pool = TryGetPool(poolName)) return pool->GetObject<T>();
        BaseRecyclablePool::Report("RecyclableManager get action pool not exist", PoolNameText(poolName));
        return nullptr;
    }

    // An object of a name without pool is dropped.
    void RecycleObject(RecyclablePoolName poolName, std::unique_ptr<IRecyclable> obj);
    bool IsPoolExist(RecyclablePoolName poolName) const;
    RecyclablePool* TryGetPool(RecyclablePoolName poolName) const;
    void ClearPoolByName(RecyclablePoolName poolName);
    void ClearAllPool();
    void DestroyPoolByName(RecyclablePoolName poolName);
    void DestroyAllPool();

private:
    std::map<RecyclablePoolName, std::unique_ptr<RecyclablePool>> _recyclablePools;
};

}  // namespace Infrastructure::Recyclable
