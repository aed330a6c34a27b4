/*
 * Keeps one table of shared assets with their reference counts, of instances with the load each
 * one holds, and of weak references to operations. FinishAssetLoad ends a load by giving each
 * valid waiter a reference and an onRelease that leads to ReleaseAsset, which drops the entry once
 * nothing needs it. The table has no lock, so calls must not overlap.
 */
#include "engine/content/handle_table.h"

#include <utility>

#include "engine/content/content_catalogs.h"
#include "engine/game_object.h"

namespace engine::catalog::detail {

namespace {

struct Table {
    std::map<std::string, CachedAsset> assets;
    std::map<const GameObject*, Instance> instances;
    std::vector<std::weak_ptr<OperationBase>> operations;
};

Table& T() {
    static Table table;
    return table;
}

void ReleaseAsset(const std::string& cacheKey, int generation) {
    // A release from before a reset must not lower the count of a newer entry with the same key.
    if (generation != Generation()) return;
    auto& assets = T().assets;
    auto it = assets.find(cacheKey);
    if (it == assets.end()) return;
    // A loading entry stays even at zero references, because FinishAssetLoad must still find its
    // waiters.
    if (--it->second.refs <= 0 && !it->second.loading) assets.erase(it);
}

}  // namespace

void TrackOperation(const std::shared_ptr<OperationBase>& op) {
    auto& ops = T().operations;
    if (ops.size() >= 64) {
        std::erase_if(ops, [](const std::weak_ptr<OperationBase>& w) {
            auto o = w.lock();
            return !o || o->IsDone();
        });
    }
    ops.push_back(op);
}

std::string CacheKeyOf(const ResourceLocation& location, AssetType type) {
    return location.LocatorId() + '\n' + location.PrimaryKey() + '\n' + std::string(AssetTypeName(type)) +
           '\n' + location.InternalId();
}

std::map<std::string, CachedAsset>& Assets() {
    return T().assets;
}

void FinishAssetLoad(const std::string& cacheKey, std::shared_ptr<void> asset, const std::string& error) {
    auto& assets = T().assets;
    auto it = assets.find(cacheKey);
    if (it == assets.end()) return;
    // Taken out before any waiter completes, as completion runs callbacks that may change the map.
    auto waiters = std::move(it->second.waiters);
    it->second.waiters.clear();
    it->second.loading = false;
    int generation = Generation();
    if (!asset) {
        if (it->second.refs <= 0) assets.erase(it);
        for (auto& op : waiters) op->Fail(error);
        return;
    }
    it->second.asset = asset;
    // All holds are given before any waiter completes. With two waiters refs is 2 at the first
    // Succeed; in a single loop, a first waiter releasing in its callback would take it from 1 to
    // 0 and erase the entry before the second got its hold.
    for (auto& op : waiters) {
        if (!op->IsValid()) continue;  // released while loading: it holds nothing
        ++it->second.refs;
        op->onRelease = [cacheKey, generation] { ReleaseAsset(cacheKey, generation); };
    }
    bool held = it->second.refs > 0;
    if (!held) assets.erase(it);
    // Released waiters complete too; the parameter keeps the asset alive even when the entry is
    // gone.
    for (auto& op : waiters) op->Succeed(asset);
}

int HeldAssetCount() {
    int count = 0;
    for (const auto& [key, entry] : T().assets) count += entry.asset && entry.refs > 0;
    return count;
}

int HoldCount(const std::string& cacheKey) {
    auto it = T().assets.find(cacheKey);
    return it == T().assets.end() ? 0 : it->second.refs;
}

void TrackInstance(GameObject* instance, std::shared_ptr<OperationBase> load) {
    T().instances[instance] = Instance{Ref<GameObject>(instance), std::move(load)};
}

std::optional<Instance> TakeInstance(GameObject* instance) {
    auto& instances = T().instances;
    auto it = instances.find(instance);
    if (it == instances.end()) return std::nullopt;
    Instance entry = std::move(it->second);
    instances.erase(it);
    return entry;
}

void SweepDeadInstances() {
    auto& instances = T().instances;
    // Collected here and released after the loop, so no release runs while the map is being
    // walked.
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

std::vector<std::weak_ptr<OperationBase>> ForgetHandles() {
    auto operations = std::move(T().operations);
    T() = Table{};
    return operations;
}

}  // namespace engine::catalog::detail
