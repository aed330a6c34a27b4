/*
 * Takes objects back from callers: one that fits is told it was recycled and queued last, one that
 * does not is told of its destruction and deleted.
 */
#include "ui_kit/pools/recyclable_pool.h"

#include <utility>

namespace Infrastructure::Recyclable {

void RecyclablePool::RecycleObject(std::unique_ptr<IRecyclable> obj) {
    if (!obj) return;
    if (!Keeps(Objects.size())) {
        DestroyObject(std::move(obj));
        return;
    }
    obj->OnRecyclableRecycled();
    Objects.push_back(std::move(obj));
}

void RecyclablePool::ClearPool() {
    Objects.clear();
}

void RecyclablePool::DestroyObject(std::unique_ptr<IRecyclable> obj) {
    obj->OnRecyclableDestroy();
}

}  // namespace Infrastructure::Recyclable
