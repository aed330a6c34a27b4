#pragma once
// Internal to the catalog system: what the operation handles hold. A loaded asset is shared by
// every load of its location (its cache key) and counted by the handles that hold it; an instance
// made by InstantiateAsync holds its load; every operation is listed, so that a reset can end the
// unfinished ones.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/catalog_types.h"
#include "engine/content/operation.h"
#include "engine/content/work_queue.h"
#include "engine/ref.h"

namespace engine {
class GameObject;
}

namespace engine::catalog::detail {

using AssetOp = Operation<std::shared_ptr<void>>;

struct CachedAsset {
    std::shared_ptr<void> asset;
    int refs = 0;
    bool loading = false;
    std::vector<std::shared_ptr<AssetOp>> waiters;
};

struct Instance {
    Ref<GameObject> object;
    std::shared_ptr<OperationBase> load;
};

// Lists an operation for the reset.
void TrackOperation(const std::shared_ptr<OperationBase>& op);

template <class T>
std::shared_ptr<Operation<T>> NewOperation(bool autoRelease) {
    auto op = std::make_shared<Operation<T>>();
    op->SetBlockingPump(&PumpOnce);
    op->SetAutoRelease(autoRelease);
    TrackOperation(op);
    return op;
}

std::string CacheKeyOf(const ResourceLocation& location, AssetType type);
// The assets loaded or loading, by cache key.
std::map<std::string, CachedAsset>& Assets();
// Gives each waiter a hold on the asset, then completes them; without an asset they fail.
void FinishAssetLoad(const std::string& cacheKey, std::shared_ptr<void> asset, const std::string& error);
// Assets held by at least one handle.
int HeldAssetCount();
int HoldCount(const std::string& cacheKey);

void TrackInstance(GameObject* instance, std::shared_ptr<OperationBase> load);
// The entry of an instance this system made, taken out of the table.
std::optional<Instance> TakeInstance(GameObject* instance);
// Drops the holds of instances destroyed by other means.
void SweepDeadInstances();

// Forgets every asset and instance (a reset) and hands over the listed operations, to be ended.
std::vector<std::weak_ptr<OperationBase>> ForgetHandles();

}  // namespace engine::catalog::detail
