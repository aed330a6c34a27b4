#pragma once
// A pool of plain objects: idle ones are kept and reused first in, first out. The caller owns an
// object while it uses it and hands it back to RecycleObject.
#include <cstdint>
#include <deque>
#include <memory>

#include "core/pattern/type_name.h"
#include "ui_kit/pools/base_recyclable_pool.h"

namespace Infrastructure::Recyclable {

class RecyclablePool : public BaseRecyclablePool {
public:
    using BaseRecyclablePool::BaseRecyclablePool;

    template <class T>
    void WarmPool(std::int32_t count) {
        const std::size_t target = WarmTarget(count);
        while (Objects.size() < target && Keeps(Objects.size())) RecycleObject(GetNewObject<T>());
    }

    // The oldest idle object, else a new T. An idle object of another type stays idle and none
    // is handed out (reported), so a wrong request cannot throw into its caller.
    template <class T>
    std::unique_ptr<T> GetObject() {
        std::unique_ptr<T> obj;
        if (!IsAlwaysNew && !Objects.empty()) {
            auto* typed = dynamic_cast<T*>(Objects.front().get());
            if (!typed) {
                Report("RecyclableManager get action type mismatch " + PoolNameText(PoolName),
                       "an idle object of the pool is not a " + core::TypeName<T>());
                return nullptr;
            }
            Objects.front().release();
            Objects.pop_front();
            obj.reset(typed);
        } else {
            obj = GetNewObject<T>();
        }
        obj->OnRecyclableFetched();
        return obj;
    }

    void RecycleObject(std::unique_ptr<IRecyclable> obj);
    // Drops the idle objects without telling them.
    void ClearPool();
    void DestroyPool() { ClearPool(); }

    std::deque<std::unique_ptr<IRecyclable>> Objects;

private:
    template <class T>
    static std::unique_ptr<T> GetNewObject() {
        return std::make_unique<T>();
    }
    static void DestroyObject(std::unique_ptr<IRecyclable> obj);
};

}  // namespace Infrastructure::Recyclable
